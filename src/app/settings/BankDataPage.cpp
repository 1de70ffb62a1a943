/*
 * Handles the bank-data page. Choosing an account clears the inputs and loads that account's
 * ZahlBank row. Saving checks the inputs, then stores them with an update-or-insert keyed on the
 * account number. checkedInputs reports the first problem through fieldMessages_, which sends the
 * keyboard to the refused input, and returns the postal number in its stored form. Database errors
 * while loading or storing are shown as messages, not thrown.
 */
#include "app/settings/BankDataPage.h"

#include "books/partners/BankChecks.h"
#include "books/Messages.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Prompts.h"

#include <algorithm>

namespace app {
namespace {

// Bank account numbers are written with dots, hyphens and blanks between their digits; only the
// digits count.
qsizetype digitCount(const QString& text)
{
    // E.g. "1100-1234.567" counts 11 digits.
    return std::count_if(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QString textOrEmpty(const platform::db::Statement& row, const QString& column)
{
    // A null column reads as an empty string, so the input shows nothing.
    return row.isNull(column) ? QString() : row.getString(column);
}

}  // namespace

BankDataPage::BankDataPage(platform::db::Connection& connection, platform::Prompts& prompts)
    : connection_(connection)
    , prompts_(prompts)
    , fieldMessages_(prompts)
{
    // The handler is set once here, so each selection change the list reports reloads the inputs.
    cbKontoBankDatas.onChange([this] { cbKontoBankDatasPropertiesEditValueChanged(); });
}

void BankDataPage::reset(const std::vector<TKontoInfo>& bankAccounts)
{
    cbKontoBankDatas.clear();
    cbKontoBankDatas.addItems(accountItems(bankAccounts));
    clearInputs();
}

void BankDataPage::clearInputs()
{
    for (QString* input : {&eBank, &eKonto_Nr, &ePostkonto, &eIBAN, &eBIC, &cbWaehrung})
        input->clear();
}

void BankDataPage::cbKontoBankDatasPropertiesEditValueChanged()
{
    // Clearing first means an account without a ZahlBank row shows empty inputs, not the previous
    // account's data.
    clearInputs();
    const TKontoInfo* konto = cbKontoBankDatas.current();
    if (!konto)
        return;
    try {
        platform::db::Statement select(connection_, QStringLiteral(
            "select Bank, Bankkonto_Nr, Postkonto, Waehrung, SWIFT, IBAN from ZahlBank where Konto_Nr = :Konto_Nr"));
        select.setInt(QStringLiteral("Konto_Nr"), konto->Konto_Nr).execute();
        if (!select.next())
            return;
        eBank = textOrEmpty(select, QStringLiteral("Bank"));
        eKonto_Nr = textOrEmpty(select, QStringLiteral("Bankkonto_Nr"));
        ePostkonto = textOrEmpty(select, QStringLiteral("Postkonto"));
        cbWaehrung = textOrEmpty(select, QStringLiteral("Waehrung"));
        eBIC = textOrEmpty(select, QStringLiteral("SWIFT"));
        eIBAN = textOrEmpty(select, QStringLiteral("IBAN"));
        select.close();
    } catch (const platform::db::DbError& error) {
        prompts_.message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
}

std::optional<QString> BankDataPage::checkedInputs()
{
    // Each refusal returns nullopt after its message; the caller reads nullopt as refused.
    const auto refuse = [this](const char* control, const QString& message) -> std::optional<QString> {
        fieldMessages_.about(QLatin1String(control), message, platform::MessageKind::Warning);
        return std::nullopt;
    };
    if (!cbKontoBankDatas.current())
        return refuse("cbKontoBankDatas", NoAccountMessage);
    // The IBAN is checked in its normalised form, and that form is what gets stored.
    const QString iban = books::normalisedIban(eIBAN);
    // The inputs still empty, in the order of the page; the first gets the keyboard.
    struct Required {
        const char* control;
        QString caption;
        bool empty;
    };
    // The BIC counts as missing only when it is empty and books::bicOptional does not excuse it
    // for this IBAN and currency.
    const Required required[] = {
        {"eBank", QStringLiteral("Bank"), eBank.trimmed().isEmpty()},
        {"cbWaehrung", QStringLiteral("Währung"), cbWaehrung.trimmed().isEmpty()},
        {"eIBAN", QStringLiteral("IBAN"), iban.isEmpty()},
        {"eBIC", QStringLiteral("BIC"),
         eBIC.trimmed().isEmpty() && !books::bicOptional(iban, cbWaehrung.trimmed())},
    };
    QStringList missing;
    const char* first = nullptr;
    // All empty inputs go into one message, e.g. Bank and IBAN empty lists both captions. The
    // keyboard goes to eBank, the first of them.
    for (const Required& input : required) {
        if (!input.empty)
            continue;
        missing << input.caption;
        if (!first)
            first = input.control;
    }
    if (first)
        return refuse(first, books::messages::withMissing(IncompleteMessage, missing));
    // The remaining checks stop at the first failure, in this order: digits of the bank account
    // number, IBAN length, IBAN check digits, postal form, postal check digit.
    if (digitCount(eKonto_Nr) > kMaxKontoNrDigits)
        return refuse("eKonto_Nr", KontoNrMessage);
    if (iban.size() > 34)
        return refuse("eIBAN", IbanMessage);
    if (!books::ibanCheckDigitsValid(iban))
        return refuse("eIBAN", books::kIbanCheckText);
    const std::optional<QString> postkonto = books::postalAccountForm(ePostkonto);
    // nullopt means the postal number is unreadable. An empty result passes without a check-digit
    // test.
    if (!postkonto)
        return refuse("ePostkonto", PostkontoMessage);
    if (!postkonto->isEmpty() && !books::postalAccountCheckDigitValid(*postkonto))
        return refuse("ePostkonto", books::kPostkontoCheckText);
    // The inputs change only after every check passes; a refusal leaves them as typed.
    eIBAN = iban;
    return postkonto;
}

bool BankDataPage::cxButton2Click()
{
    const std::optional<QString> postkonto = checkedInputs();
    if (!postkonto)
        return false;
    // The input shows the stored postal form even if the store below fails.
    ePostkonto = *postkonto;
    try {
        // "update or insert ... matching (Konto_Nr)" updates the row with this account number if
        // one exists, otherwise inserts it.
        platform::db::Statement store(connection_, QStringLiteral(
            "update or insert into ZahlBank (Konto_Nr, Bank, Bankkonto_Nr, Postkonto, IBAN, SWIFT, Waehrung) "
            "values (:Konto_Nr, :Bank, :Bankkonto_Nr, :Postkonto, :IBAN, :SWIFT, :Waehrung) matching (Konto_Nr)"));
        // current() is non-null here, because checkedInputs refuses when no account is chosen.
        store.setInt(QStringLiteral("Konto_Nr"), cbKontoBankDatas.current()->Konto_Nr)
            .setString(QStringLiteral("Bank"), eBank)
            .setString(QStringLiteral("Bankkonto_Nr"), eKonto_Nr)
            .setString(QStringLiteral("Postkonto"), ePostkonto)
            .setString(QStringLiteral("IBAN"), eIBAN)
            .setString(QStringLiteral("SWIFT"), eBIC)
            .setString(QStringLiteral("Waehrung"), cbWaehrung)
            .execute();
        return true;
    } catch (const platform::db::DbError& error) {
        prompts_.message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return false;
    }
}

}  // namespace app
