/*
 * Builds the posting window over a TBuchungsErfassung engine, with each field made by the form
 * binder from one engine input. The binder is refreshed after each engine action so the fields
 * show what the engine changed. The two followers refresh it when the VAT codes or the account
 * collection are read anew. Show and close run the engine's logic before the refresh, and both the
 * Save button and Enter in the VAT code run the engine's OK handler.
 */
#include "posting/ui/BuchungsErfassungDialog.h"

#include "books/Context.h"

#include "posting/Poster.h"
#include "posting/TBuchungsErfassung.h"

#include "platform/ui/DialogButtons.h"
#include "platform/ui/EnterFieldTag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace posting {
using platform::named;
using platform::plainButton;

BuchungsErfassungDialog::BuchungsErfassungDialog(TBuchungsErfassung& engine, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
    , engine_(engine)
    , binder_(this)
    , vatCodes_(engine.context(), [this] { binder_.refresh(); })
    , collection_(engine.context().ContoLoader(), [this] { binder_.refresh(); })
{
    setWindowTitle(TBuchungsErfassung::Caption);
    binder_.tellThrough(engine_.context().prompts());
    // Created in the order of the form, which is the tab order.
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Belegdatum"), named(binder_.dateEdit(engine_.cxDateEdit1), "cxDateEdit1"));
    form->addRow(QStringLiteral("Text1"), named(binder_.textCombo(engine_.cbStammText), "cbStammText"));
    // The debit and credit pickers are built alike and get the same text for an unknown account.
    for (const auto& [caption, picker, name] : {std::tuple{"Soll", &engine_.cbSoll, "cbSoll"},
                                                std::tuple{"Haben", &engine_.cbHaben, "cbHaben"}}) {
        platform::PickerBox* box = named(binder_.picker(*picker), name);
        box->nameUnknown(UnknownAccountText);
        form->addRow(QString::fromLatin1(caption), box);
    }
    form->addRow(QStringLiteral("Beleg"), named(binder_.lineEdit(engine_.eBeleg_Nr), "eBeleg_Nr"));
    form->addRow(QStringLiteral("OPBeleg"), named(binder_.textEdit(engine_.eOPBeleg_Nr), "eOPBeleg_Nr"));
    // Leaving the foreign amount runs the engine's exit reaction through foreignAmountLeft().
    form->addRow(QStringLiteral("Kursbetrag"),
                 named(binder_.amountEdit(engine_.eFWBetrag, [this] { foreignAmountLeft(); }), "eFWBetrag"));
    auto* eWaehrung = named(binder_.lineEdit(engine_.eWaehrung), "eWaehrung");
    // The currency is only shown, never entered.
    eWaehrung->setReadOnly(true);
    form->addRow(QStringLiteral("Währung"), eWaehrung);
    // Kept as a member so that foreignAmountLeft() can move the focus to it.
    eBasisBetrag_ = named(binder_.amountEdit(engine_.eBasisBetrag), "eBasisBetrag");
    form->addRow(QStringLiteral("Basisbetrag"), eBasisBetrag_);
    cbMwSt_ = named(binder_.picker(engine_.cbMwSt), "cbMwSt");
    cbMwSt_->nameUnknown(UnknownVatCodeText);
    form->addRow(QStringLiteral("Mehrwertsteuer"), cbMwSt_);
    form->addRow(QString(), named(binder_.checkBox(QStringLiteral("Stapel-Buchung"), engine_.cxCheckBox1), "cxCheckBox1"));

    auto* saveButton = plainButton(QStringLiteral("Speichern"), this);
    auto* closeButton = plainButton(QStringLiteral("Schliessen"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(saveButton, &QPushButton::clicked, this, &BuchungsErfassungDialog::save);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

    // Enter in the VAT code, the last field of a booking, posts it (the application's Enter filter).
    platform::EnterFieldTag::registerField(cbMwSt_, platform::EnterField::PostingVatCode, [this] { save(); });
}

void BuchungsErfassungDialog::save()
{
    // The engine refuses an unreadable amount itself ("Ungültiger Betrag!").
    engine_.OKBtnClick();
    // Shows whatever the OK handler changed or cleared in the inputs.
    binder_.refresh();
}

void BuchungsErfassungDialog::showEvent(QShowEvent* event)
{
    // The engine counts as visible and runs its show logic first, so the refresh shows the values
    // FormShow set.
    engine_.Visible = true;
    engine_.FormShow();
    binder_.refresh();
    // Centres the window on its screen's available area; without a screen it keeps its place.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void BuchungsErfassungDialog::closeEvent(QCloseEvent* event)
{
    // The engine's close logic runs while Visible is still true; Visible is cleared only
    // afterwards.
    engine_.FormClose();
    engine_.Visible = false;
    binder_.refresh();
    QDialog::closeEvent(event);
}

void BuchungsErfassungDialog::foreignAmountLeft()
{
    engine_.eFWBetragExit();
    // Focus jumps to the base amount only when the exit reaction left a non-zero rate; otherwise
    // it follows the tab order.
    if (engine_.Engine().Kurs != 0.0)
        eBasisBetrag_->setFocus();
}

}  // namespace posting
