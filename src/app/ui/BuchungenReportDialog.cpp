/*
 * Shows the TBuchungenReport logic: a choice of all bookings or a subset, bound to Auswahl, and
 * two date fields bound to cxDateEdit1 and cxDateEdit2. Switching the choice runs the logic's
 * handler for that option, then showEnabling refreshes the bound widgets and enables the dates
 * only while DatesEnabled is set; the constructor calls it once so the first state matches too. OK
 * runs cxButton1Click and closes only when the logic sets Closed, so a refused entry keeps the
 * dialog open.
 */
#include "app/ui/BuchungenReportDialog.h"

#include "app/print/TBuchungenReport.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

BuchungenReportDialog::BuchungenReportDialog(TBuchungenReport& logic, QWidget* parent)
    : QDialog(parent), logic_(logic), binder_(this)
{
    setWindowTitle(logic_.Caption);
    QGroupBox* choice = binder_.radioGroup(QStringLiteral("Buchungen"), {QStringLiteral("Alle"), QStringLiteral("Teilmenge")},
                                           logic_.Auswahl, [this] {
                                               // The handler relies on Auswahl already holding the
                                               // new choice when the group calls it.
                                               if (logic_.Auswahl == TBuchungenReport::Buchungen::Alle)
                                                   logic_.cxRadioButton1Click();
                                               else
                                                   logic_.cxRadioButton2Click();
                                               showEnabling();
                                           });
    von_ = binder_.dateEdit(logic_.cxDateEdit1);
    bis_ = binder_.dateEdit(logic_.cxDateEdit2);
    von_->setObjectName(QStringLiteral("cxDateEdit1"));
    bis_->setObjectName(QStringLiteral("cxDateEdit2"));
    auto* dates = new QFormLayout;
    dates->addRow(QStringLiteral("Von"), von_);
    dates->addRow(QStringLiteral("Bis"), bis_);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cxButton1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cxButton2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(choice);
    layout->addLayout(dates);
    layout->addLayout(buttons);
    // The dialog stays at its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, [this] {
        logic_.cxButton1Click();
        if (logic_.Closed)
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &BuchungenReportDialog::reject);
    showEnabling();
}

void BuchungenReportDialog::reject()
{
    // Escape and the frame's close reach this as well as "Abbrechen", so cxButton2Click runs on
    // each.
    logic_.cxButton2Click();
    QDialog::reject();
}

void BuchungenReportDialog::showEnabling()
{
    // The refresh comes first, so the date fields show values a handler has just set before they
    // are enabled or disabled.
    binder_.refresh();
    von_->setEnabled(logic_.DatesEnabled);
    bis_->setEnabled(logic_.DatesEnabled);
}

}  // namespace app
