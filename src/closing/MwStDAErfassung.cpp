/*
 * Edits one VAT code row. startNew or startEdit resets the form through empty, refills the five
 * account pickers from the VAT code store and, when editing, loads the row into the fields.
 * cxButton1Click runs checked, builds the row with edited on top of the held row_, then inserts or
 * updates it in the current chart type and reports the change. cxButton2Click and FormClose leave
 * without writing. inserting_ decides both whether the code field is editable and whether insert
 * or update runs.
 */
#include "closing/MwStDAErfassung.h"

#include "books/Messages.h"
#include "books/BooksChanged.h"
#include "books/BookkeepingState.h"
#include "books/ChartType.h"
#include "books/Context.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/core/NoneMarker.h"
#include "platform/db/DbError.h"
#include "platform/ui/Prompts.h"

namespace closing {

using platform::Money;

namespace {

// Builds one item per account, labelled by accountLabel and carrying the account itself, then
// replaces the picker's whole content with them.
void fill(AccountPicker& picker, const std::vector<books::VatCodeStore::AccountChoice>& accounts)
{
    std::vector<AccountPicker::Item> items;
    for (const auto& account : accounts)
        items.push_back({TMwStDAErfassung::accountLabel(account.Konto_Nr, account.Name), account});
    picker.clear();
    picker.addItems(std::move(items));
}

// The selection is cleared first, so a number 0, or one not among the items, leaves nothing
// chosen. When several items share the number, the last one stays selected.
void select(AccountPicker& picker, int kontoNr)
{
    picker.setItemIndex(-1);
    if (kontoNr == 0)
        return;
    for (int i = 0; i < picker.count(); ++i)
        if (picker.item(i).object.Konto_Nr == kontoNr)
            picker.setItemIndex(i);
}

// A negative index means no account is chosen, as after select with 0 or an unknown number.
bool chosen(const AccountPicker& picker)
{
    return picker.ItemIndex() >= 0;
}

// A chosen account into its number and name; an empty picker keeps what the row holds.
void take(const AccountPicker& picker, int& kontoNr, QString& name)
{
    if (!chosen(picker))
        return;
    const auto& account = picker.item(picker.ItemIndex()).object;
    kontoNr = account.Konto_Nr;
    name = account.Name;
}

}  // namespace

// Pads to four digits only from two or three digits: 123 gives "0123 name" and 45 gives "0045
// name". A one-digit number stays as it is, so 7 gives "7 name", and so does a number of four or
// more digits.
QString TMwStDAErfassung::accountLabel(int kontoNr, const QString& name)
{
    QString number = QString::number(kontoNr);
    if (number.size() == 3)
        number.prepend(QLatin1Char('0'));
    else if (number.size() == 2)
        number.prepend(QStringLiteral("00"));
    return number + QLatin1Char(' ') + name;
}

TMwStDAErfassung::TMwStDAErfassung(books::Context& context) : context_(context)
{
}

// inserting_ is set before empty, which reads it for the read-only flag. fillPickers comes after
// empty because empty clears the pickers.
void TMwStDAErfassung::startNew()
{
    inserting_ = true;
    row_ = books::MwStRow{};
    empty();
    fillPickers();
}

// The date is parsed as dd.MM.yyyy after trimming, so an absent or unparsable Ab leaves the date
// invalid. Netto and Skonto count as set only when stored as 1.
void TMwStDAErfassung::startEdit(const books::MwStRow& row)
{
    inserting_ = false;
    row_ = row;
    empty();
    fillPickers();
    eMwSt_Code = row.Code;
    eMwSt_CodeReadOnly = true;
    eBeschreibung = row.Beschreibung;
    eProzent_Aktuell.setValue(Money::fromDouble(row.MwSt_Prozent));
    eProzent_Neu.setValue(Money::fromDouble(row.MwSt_Prozent_Neu));
    eNaS_Prozent.setValue(Money::fromDouble(row.NaS_Prozent));
    cxDateEdit1 = QDate::fromString(row.Ab.value_or(QString()).trimmed(), QStringLiteral("dd.MM.yyyy"));
    eBeschreibungNeu = platform::NoneMarker::fromStored(row.Beschreibung_Neu);
    select(cxComboBox1, row.Vorsteuer_Konto_Nr);
    select(cxComboBox2, row.USt_Konto_Nr);
    select(cxComboBox3, row.NaS_Konto_Nr);
    select(cxComboBox4, row.Vorsteuer_Konto_Nr_Neu);
    select(cxComboBox5, row.USt_Konto_Nr_Neu);
    cxCheckBox1 = row.Netto == 1;
    cxCheckBox2 = row.Skonto == 1;
}

// Both outcome flags are reset, so the caller reads only this showing's result.
void TMwStDAErfassung::FormShow()
{
    Closed = false;
    Saved = false;
}

// The current and new input-tax pickers share one account list, as do the two output-tax pickers.
// The non-deductible picker gets the Aufwand accounts.
void TMwStDAErfassung::fillPickers()
{
    auto& store = context_.DataModule1().VatCodes();
    using Kind = books::VatCodeStore::TaxAccounts;
    const auto vorsteuer = store.accounts(Kind::Vorsteuer);
    const auto umsatzsteuer = store.accounts(Kind::Umsatzsteuer);
    fill(cxComboBox1, vorsteuer);
    fill(cxComboBox4, vorsteuer);
    fill(cxComboBox2, umsatzsteuer);
    fill(cxComboBox5, umsatzsteuer);
    fill(cxComboBox3, store.accounts(Kind::Aufwand));
}

void TMwStDAErfassung::empty()
{
    eMwSt_Code.clear();
    // An edited code stays locked because edited keeps row_.Code on update.
    eMwSt_CodeReadOnly = !inserting_;
    eBeschreibung.clear();
    eBeschreibungNeu.clear();
    for (platform::AmountEdit* rate : {&eProzent_Aktuell, &eNaS_Prozent, &eProzent_Neu})
        rate->setValue(Money());
    for (AccountPicker* picker : {&cxComboBox1, &cxComboBox2, &cxComboBox3, &cxComboBox4, &cxComboBox5})
        picker->clear();
    cxCheckBox1 = false;
    cxCheckBox2 = false;
    cxDateEdit1 = QDate();
}

// Stops at the first failed rule and shows its message. The order is the accounts, Netto/Skonto,
// the non-deductible part, the rates, the new rate with its date, the code, the description and,
// for a new code, uniqueness.
bool TMwStDAErfassung::checked()
{
    auto refuse = [this](const QString& message) {
        context_.prompts().message(message);
        return false;
    };
    const bool input = chosen(cxComboBox1);
    const bool output = chosen(cxComboBox2);
    if (!input && !output)
        return refuse(NoTaxAccountMessage);
    // With both accounts only Skonto is refused. With one account, Netto and Skonto together are
    // refused.
    if (input && output) {
        if (cxCheckBox2)
            return refuse(SkontoWithBothMessage);
    } else {
        if (cxCheckBox1 && cxCheckBox2)
            return refuse(NettoOrSkontoMessage);
        // A non-deductible part, meaning a chosen account or a nonzero percentage, needs the
        // input-tax account alone. A chosen output account is cleared from its picker before the
        // refusal.
        if (chosen(cxComboBox3) || !eNaS_Prozent.Value().isZero()) {
            if (output) {
                cxComboBox2.setItemIndex(-1);
                return refuse(OnlyInputTaxMessage);
            }
            if (cxCheckBox2)
                return refuse(NoSkontoHereMessage);
        }
    }
    // The current rate must be above zero: -1 is refused with NegativeMessage, and 0 with
    // RateMissingMessage.
    if (eProzent_Aktuell.Value() < Money())
        return refuse(NegativeMessage);
    if (eProzent_Aktuell.Value().isZero())
        return refuse(RateMissingMessage);
    if (eProzent_Neu.Value() < Money() || eNaS_Prozent.Value() < Money())
        return refuse(NegativeMessage);
    // The opening activates a new rate by its date: one without the other would never or wrongly apply.
    if (eProzent_Neu.Value().isZero() != !cxDateEdit1.isValid())
        return refuse(RateWithDateMessage);
    if (eMwSt_Code.trimmed().isEmpty())
        return refuse(CodeMissingMessage);
    if (eBeschreibung.trimmed().isEmpty())
        return refuse(DescriptionMissingMessage);
    // Only a new code is checked for duplicates, by its trimmed text in the current chart type.
    if (inserting_ && context_.DataModule1().VatCodes().hasCode(context_.State().Kontenplan_ID, eMwSt_Code.trimmed()))
        return refuse(DuplicateMessage.arg(eMwSt_Code.trimmed()));
    return true;
}

books::MwStRow TMwStDAErfassung::edited() const
{
    // Starting from row_ keeps columns the form does not show. An invalid date leaves Ab as held,
    // and an unchosen picker leaves its number and name as held.
    books::MwStRow row = row_;
    row.Code = inserting_ ? eMwSt_Code.trimmed() : row_.Code;
    row.Beschreibung = eBeschreibung;
    row.MwSt_Prozent = eProzent_Aktuell.Value().toDouble();
    row.MwSt_Prozent_Neu = eProzent_Neu.Value().toDouble();
    row.NaS_Prozent = eNaS_Prozent.Value().toDouble();
    row.Beschreibung_Neu = eBeschreibungNeu;
    if (cxDateEdit1.isValid())
        row.Ab = cxDateEdit1.toString(QStringLiteral("dd.MM.yyyy"));
    take(cxComboBox1, row.Vorsteuer_Konto_Nr, row.Vorsteuer_Konto_Name);
    take(cxComboBox2, row.USt_Konto_Nr, row.USt_Konto_Name);
    take(cxComboBox3, row.NaS_Konto_Nr, row.NaS_Konto_Name);
    take(cxComboBox4, row.Vorsteuer_Konto_Nr_Neu, row.Vorsteuer_Konto_Neu_Name);
    take(cxComboBox5, row.USt_Konto_Nr_Neu, row.USt_Konto_Neu_Name);
    row.Netto = cxCheckBox1 ? 1 : 0;
    row.Skonto = cxCheckBox2 ? 1 : 0;
    return row;
}

void TMwStDAErfassung::cxButton1Click()
{
    auto& store = context_.DataModule1().VatCodes();
    const books::ChartType chart = context_.State().Kontenplan_ID;
    books::MwStRow row;
    // checked runs inside the try, so a database error from its duplicate lookup is also caught.
    try {
        if (!checked())
            return;
        row = edited();
        if (inserting_)
            store.insertMwSt(chart, row);
        else
            store.updateMwSt(chart, row);
    } catch (const platform::db::TextTooLong& tooLong) {
        // TextTooLong shows its own message. Any other DbError shows the general database message.
        context_.prompts().message(tooLong.message(), platform::MessageKind::Error);
        return;
    } catch (const platform::db::DbError&) {
        context_.prompts().message(books::messages::kDbError, platform::MessageKind::Error);
        return;
    }
    // When chartTables yields nothing for the chart type, no change is reported.
    if (const auto tables = books::chartTables(chart))
        context_.booksChanged().report(books::BooksChange{{}, {tables->vatCodes}, {}});
    // row_ becomes the saved row, so savedCode returns its code. The form is then emptied for the
    // next entry with the code field editable.
    row_ = row;
    Saved = true;
    empty();
    eMwSt_CodeReadOnly = false;
}

void TMwStDAErfassung::cxButton2Click()
{
    // The "Gültig ab" date is kept across empty, which clears it.
    const QDate date = cxDateEdit1;
    empty();
    cxDateEdit1 = date;
    eMwSt_CodeReadOnly = false;
    Closed = true;
}

void TMwStDAErfassung::FormClose()
{
    // The dialog is cancelled here only if it was neither saved nor already cancelled.
    if (!Saved && !Closed)
        cxButton2Click();
}

}  // namespace closing
