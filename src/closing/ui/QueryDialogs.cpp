/*
 * Builds the Qt dialogs for the income-statement, balance-sheet and trial-balance queries. Each
 * dialog sits over a logic object that holds its values, enabled flags and button handlers.
 * Controls are bound to the logic's fields through a FormBinder, and clicks go to the matching
 * logic method. After a change, refresh pushes the bound values back into the controls and
 * reapplies the logic's enabled flags. PeriodChoiceBox is shared by the balance-sheet and
 * trial-balance dialogs and reports the chosen range to its owner as an int. OK runs the logic's
 * confirm handler and closes only when the logic sets Closed, while Abbrechen, Escape and closing
 * the window all reach reject, which tells the logic first.
 */
#include "closing/ui/QueryDialogs.h"

#include "closing/TBilanzQuery.h"
#include "closing/TERQuery.h"
#include "closing/TSaldenQuery.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace closing {

namespace {

// Twelve month names in calendar order, so radio index 0 to 11 stands for months 1 to 12, spelled
// with umlauts.
QStringList monthCaptions()
{
    QStringList months;
    for (int month = 1; month <= 12; ++month)
        months << PeriodBuilder::monthName(month, MonthSpelling::Umlaut);
    return months;
}

// Captions of the quarter radio group; their order fixes the index stored in cxRadioGroup2.
const QStringList kQuarters{QStringLiteral("1. Quartal"), QStringLiteral("2. Quartal"), QStringLiteral("3. Quartal"),
                            QStringLiteral("4. Quartal")};

// "OK" and "Abbrechen" at the foot of a dialog; OK runs `ok` and closes when the logic did.
QHBoxLayout* okCancel(QDialog* dialog, std::function<void()> ok, std::function<bool()> closed)
{
    auto* okButton = new QPushButton(QStringLiteral("OK"), dialog);
    okButton->setObjectName(QStringLiteral("cxButton1"));
    // Default button, so Enter in the dialog triggers OK.
    okButton->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), dialog);
    cancel->setObjectName(QStringLiteral("cxButton2"));
    QObject::connect(okButton, &QPushButton::clicked, dialog, [dialog, ok = std::move(ok), closed = std::move(closed)] {
        // Closed is read only after the handler returns, so if the logic leaves it false the
        // dialog stays open with its inputs unchanged.
        ok();
        if (closed())
            dialog->accept();
    });
    // QDialog::reject is virtual, so this reaches each dialog's reject override and with it the
    // logic's cancel handler.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancel);
    return buttons;
}

// "Design-Datei" with its ellipsis button.
QHBoxLayout* designFileRow(QDialog* dialog, QLineEdit*& edit, QPushButton*& button, std::function<void()> choose)
{
    // Edit and button come back through the reference parameters, so the caller's refresh can
    // later set the path text and the enabled state of both.
    edit = new QLineEdit(dialog);
    edit->setObjectName(QStringLiteral("beDesignDatei"));
    // Read-only: the path changes only through the ellipsis button's handler and is shown again on
    // the next refresh.
    edit->setReadOnly(true);
    button = new QPushButton(QStringLiteral("…"), dialog);
    QObject::connect(button, &QPushButton::clicked, dialog, std::move(choose));
    auto* row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(button);
    return row;
}

}  // namespace

PeriodChoiceBox::PeriodChoiceBox(PeriodChoice& choice, std::function<void(int)> chosen, QWidget* parent)
    : QWidget(parent), choice_(choice), binder_(this)
{
    // The radio index follows the caption order and is stored in Auswahl. On a change, the owner
    // first receives the new index as an int, and then this box re-reads its own flags.
    QGroupBox* range = binder_.radioGroup(
        QString(), {QStringLiteral("Gesamter Zeitraum"), QStringLiteral("Filter Monate"), QStringLiteral("Filter Quartale")},
        choice_.Auswahl, [this, chosen = std::move(chosen)] {
            chosen(static_cast<int>(choice_.Auswahl));
            refresh();
        });
    months_ = binder_.radioGroup(QStringLiteral("Monat"), monthCaptions(), choice_.cxRadioGroup1);
    months_->setObjectName(QStringLiteral("cxRadioGroup1"));
    quarters_ = binder_.radioGroup(QStringLiteral("Quartal"), kQuarters, choice_.cxRadioGroup2);
    quarters_->setObjectName(QStringLiteral("cxRadioGroup2"));
    year_ = binder_.editableTextCombo(choice_.Year.cbJahrItems, choice_.Year.cbJahr);
    year_->setObjectName(QStringLiteral("cbJahr"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(range);
    auto* groups = new QHBoxLayout;
    groups->addWidget(months_);
    groups->addWidget(quarters_);
    layout->addLayout(groups);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Jahr"), year_);
    layout->addLayout(form);
}

void PeriodChoiceBox::refresh()
{
    binder_.refresh();
    // Enabled states come from the PeriodChoice itself, after binder_.refresh has written the
    // bound values into the controls.
    months_->setEnabled(choice_.MonthsEnabled);
    quarters_->setEnabled(choice_.QuartersEnabled);
    year_->setEnabled(choice_.Year.cbJahrEnabled);
}

ERQueryDialog::ERQueryDialog(TERQuery& logic, QWidget* parent) : QDialog(parent), logic_(logic), binder_(this)
{
    setWindowTitle(logic_.Caption);
    months_ = binder_.radioGroup(QStringLiteral("Monat und Kumulierte Werte bis Monat"), monthCaptions(),
                                 logic_.cxRadioGroup1);
    months_->setObjectName(QStringLiteral("cxRadioGroup1"));
    year_ = binder_.editableTextCombo(logic_.Year.cbJahrItems, logic_.Year.cbJahr);
    year_->setObjectName(QStringLiteral("cbJahr"));
    konten_ = binder_.checkBox(QStringLiteral("Konten"), logic_.cKonten);
    konten_->setObjectName(QStringLiteral("cKonten"));
    // Handlers that can change enabled flags or the design path are followed by refresh; the
    // layout combo's handler below is not.
    standard_ = binder_.checkBox(QStringLiteral("Standard"), logic_.cStandard, [this] {
        logic_.cStandardPropertiesEditValueChanged();
        refresh();
    });
    standard_->setObjectName(QStringLiteral("cStandard"));
    QWidget* whole = binder_.checkBox(QStringLiteral("Gesamte Buchungsperiode"), logic_.cGesamtPeriode, [this] {
        logic_.cGesamtPeriodeClick();
        refresh();
    });
    whole->setObjectName(QStringLiteral("cGesamtPeriode"));
    // Layout names in the order of cbGuVBWADatas, so the combo index stored in cbGuVBWADatasIndex
    // addresses the same entry.
    QStringList layouts;
    for (const TAufbau& aufbau : logic_.cbGuVBWADatas)
        layouts << aufbau.Bezeichnung;
    layouts_ = binder_.indexCombo(layouts, logic_.cbGuVBWADatasIndex,
                                  [this] { logic_.cbGuVBWADatasPropertiesEditValueChanged(); });
    layouts_->setObjectName(QStringLiteral("cbGuVBWADatas"));
    QHBoxLayout* design = designFileRow(this, design_, designButton_, [this] {
        logic_.beDesignDateiPropertiesButtonClick();
        refresh();
    });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Jahr"), year_);
    form->addRow(QString(), konten_);
    form->addRow(QString(), standard_);
    form->addRow(QString(), whole);
    form->addRow(QStringLiteral("Daten-Aufbau"), layouts_);
    form->addRow(QStringLiteral("Design-Datei"), design);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(months_);
    layout->addLayout(form);
    layout->addLayout(okCancel(this, [this] { logic_.cxButton1Click(); }, [this] { return logic_.Closed; }));
    // First refresh applies the logic's enabled flags and design path before the dialog is shown.
    refresh();
}

void ERQueryDialog::refresh()
{
    binder_.refresh();
    months_->setEnabled(logic_.MonthEnabled);
    year_->setEnabled(logic_.Year.cbJahrEnabled);
    konten_->setEnabled(logic_.cKontenEnabled);
    standard_->setEnabled(logic_.cStandardEnabled);
    layouts_->setEnabled(logic_.cbGuVBWADatasEnabled);
    // The design path is not bound through the binder; it is copied from beDesignDatei on each
    // refresh, and the ellipsis button shares the edit's enabled flag.
    design_->setText(logic_.beDesignDatei);
    design_->setEnabled(logic_.beDesignDateiEnabled);
    designButton_->setEnabled(logic_.beDesignDateiEnabled);
}

void ERQueryDialog::reject()
{
    // The logic's cancel handler runs before the dialog actually closes.
    logic_.cxButton2Click();
    QDialog::reject();
}

BilanzQueryDialog::BilanzQueryDialog(TBilanzQuery& logic, QWidget* parent)
    : QDialog(parent), logic_(logic), binder_(this)
{
    setWindowTitle(logic_.Caption);
    // Maps the period box's range index to the logic's three radio-button handlers. Any value
    // other than the first two goes to the third handler, and refresh then updates the whole
    // dialog, including the period box.
    period_ = new PeriodChoiceBox(logic_.Period, [this](int range) {
        const auto chosen = static_cast<PeriodChoice::Range>(range);
        if (chosen == PeriodChoice::Range::GesamterZeitraum)
            logic_.cxRadioButton1Click();
        else if (chosen == PeriodChoice::Range::FilterMonate)
            logic_.cxRadioButton2Click();
        else
            logic_.cxRadioButton3Click();
        refresh();
    }, this);
    QWidget* saldos = binder_.checkBox(QStringLiteral("Saldos <> 0"), logic_.cSaldos);
    saldos->setObjectName(QStringLiteral("cSaldos"));
    output_ = binder_.radioGroup(QStringLiteral("Ausgabe"),
                                 {QStringLiteral("Report-Design-Datei"), QStringLiteral("Standard")}, logic_.rgStandard,
                                 [this] {
                                     logic_.rgStandardPropertiesEditValueChanged();
                                     refresh();
                                 });
    output_->setObjectName(QStringLiteral("rgStandard"));
    QHBoxLayout* design = designFileRow(this, design_, designButton_, [this] {
        logic_.beDesignDateiPropertiesButtonClick();
        refresh();
    });
    auto* form = new QFormLayout;
    form->addRow(QString(), saldos);
    form->addRow(QStringLiteral("Design-Datei"), design);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(period_);
    layout->addWidget(output_);
    layout->addLayout(form);
    layout->addLayout(okCancel(this, [this] { logic_.cxButton1Click(); }, [this] { return logic_.Closed; }));
    refresh();
}

void BilanzQueryDialog::refresh()
{
    binder_.refresh();
    // period_ has its own binder, so it is refreshed separately after this dialog's bindings.
    period_->refresh();
    output_->setEnabled(logic_.rgStandardEnabled);
    design_->setText(logic_.beDesignDatei);
    design_->setEnabled(logic_.beDesignDateiEnabled);
    designButton_->setEnabled(logic_.beDesignDateiEnabled);
}

void BilanzQueryDialog::reject()
{
    logic_.cxButton2Click();
    QDialog::reject();
}

SaldenQueryDialog::SaldenQueryDialog(TSaldenQuery& logic, QWidget* parent) : QDialog(parent), logic_(logic)
{
    setWindowTitle(logic_.Caption);
    period_ = new PeriodChoiceBox(logic_.Period, [this](int range) {
        // The range goes straight to PeriodChoice::choose instead of click handlers, and only the
        // period box is refreshed because the dialog has no other bound controls.
        logic_.Period.choose(static_cast<PeriodChoice::Range>(range));
        period_->refresh();
    }, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(period_);
    layout->addLayout(okCancel(this, [this] { logic_.cxButton1Click(); }, [this] { return logic_.Closed; }));
    period_->refresh();
}

void SaldenQueryDialog::reject()
{
    logic_.cxButton2Click();
    QDialog::reject();
}

}  // namespace closing
