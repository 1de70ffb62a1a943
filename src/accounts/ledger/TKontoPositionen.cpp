/*
 * Drives the ledger window. `load` chooses the account list by `Source` (all accounts, accounts
 * with rows, or those of one searched booking number) and asks the window to redisplay. `rowsOf`
 * gives each account's rows either from the database or, during a search, filtered from rows
 * already read. The budget buttons first require a focused real account and copy it into the
 * `BudgetAccount` that `TSollWerte` also reads. The window is reached only through the optional
 * `LedgerWindow` callbacks, each checked before it is called.
 */
#include "accounts/ledger/TKontoPositionen.h"

#include "books/Context.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Prompts.h"

namespace accounts {

using platform::grid::GridData;

namespace {

const QString kKontoNr = QStringLiteral("KONTO_NR");

// Only the 64-bit integer alternative counts. Any other value, null included, gives nullopt, so
// `rowsOf` then returns an empty grid.
std::optional<std::int64_t> integerOf(const platform::db::Value& value)
{
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return *number;
    return std::nullopt;
}

// The window's hourglass for the lifetime of the object, also when the work throws.
class BusyCursor {
public:
    explicit BusyCursor(const LedgerWindow& window)
        : window_(window)
    {
        // Without a `setBusy` callback the guard does nothing.
        if (window_.setBusy)
            window_.setBusy(true);
    }
    ~BusyCursor()
    {
        if (window_.setBusy)
            window_.setBusy(false);
    }
    // Copying is deleted so that `setBusy(false)` runs just once for each `setBusy(true)`.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    const LedgerWindow& window_;
};

}  // namespace

TKontoPositionen::TKontoPositionen(books::Context& context)
    : context_(context)
    , reads_(context.UniDBConnection1())
    , store_(context.UniDBConnection1())
    , entwicklung_(context.prompts())
    , sollWerte_(context, store_, budget_, entwicklung_)
    , range_(context)
    , accounts_(std::make_shared<GridData>())
{
}

TKontoPositionen::~TKontoPositionen() = default;

QString TKontoPositionen::notAnIntegerMessage(const QString& text)
{
    return QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(text);
}

std::shared_ptr<GridData> TKontoPositionen::rowsOf(const platform::db::Value& kontoNr)
{
    const std::optional<std::int64_t> number = integerOf(kontoNr);
    if (!number)
        return std::make_shared<GridData>();
    // Outside a search each account's rows come from `LedgerReads`. During a search they come from
    // `searchRows_`, which `load` filled with `bookingNrDetails`.
    if (source_ != Source::BookingNr)
        return reads_.rowsOf(static_cast<int>(*number));
    // The result keeps every column of the search rows in their order. A row joins only when its
    // `KONTO_NR` is an integer equal to the asked number: for 4400 only rows with `KONTO_NR` 4400
    // are kept.
    auto rows = std::make_shared<GridData>(searchRows_->columnNames());
    const int column = searchRows_->columnIndex(kKontoNr);
    for (int row = 0; row < searchRows_->rowCount(); ++row) {
        if (integerOf(searchRows_->value(row, column)) != number)
            continue;
        std::vector<platform::db::Value> values;
        for (int c = 0; c < searchRows_->columnCount(); ++c)
            values.push_back(searchRows_->value(row, c));
        rows->appendRow(std::move(values));
    }
    return rows;
}

// `source_` is set before `showData`, so a `rowsOf` call made during the redisplay already sees
// the new source. Entering or leaving a booking-number search forces `rowsChanged`, because
// `rowsOf` then switches between database reads and `searchRows_`.
void TKontoPositionen::load(Source source, bool expandAll, bool rowsChanged)
{
    // The rows read so far stay valid while only the account list changes.
    rowsChanged = rowsChanged || source == Source::BookingNr || source_ == Source::BookingNr;
    switch (source) {
    case Source::AllAccounts:
        accounts_ = reads_.accounts();
        break;
    case Source::AccountsWithRows:
        accounts_ = reads_.accountsWithRows();
        break;
    case Source::BookingNr:
        accounts_ = reads_.bookingNrAccounts(searchedBookingNr_);
        // `searchRows_` is kept after a search ends, but `rowsOf` uses it only while the source is
        // `BookingNr`.
        searchRows_ = reads_.bookingNrDetails(searchedBookingNr_);
        break;
    }
    source_ = source;
    if (window_.showData)
        window_.showData(expandAll, rowsChanged);
}

void TKontoPositionen::sbKontoClick()
{
    // Reloads with the current source on every call, then either raises a window that is already
    // showing or runs `FormShow` and shows it.
    load(source_, false, true);
    if (window_.isShowing && window_.isShowing()) {
        if (window_.raise)
            window_.raise();
        return;
    }
    FormShow();
    if (window_.show)
        window_.show();
}

void TKontoPositionen::closeWindow()
{
    if (window_.close)
        window_.close();
}

void TKontoPositionen::FormShow()
{
    MasterDetail = false;
    FocusedRecordIndex = -1;
    // Only a filter that was on forces another reload; otherwise the list just loaded by
    // `sbKontoClick` stays.
    if (cFilter) {
        cFilter = false;
        load(Source::AllAccounts, false, false);
    }
}

void TKontoPositionen::FormClose()
{
    if (closedHook_)
        closedHook_();
}

void TKontoPositionen::cxButton1Click()
{
    // "Neu laden" expands every account only inside a booking-number search.
    load(source_, source_ == Source::BookingNr, true);
}

void TKontoPositionen::cFilterPropertiesChange()
{
    load(cFilter ? Source::AccountsWithRows : Source::AllAccounts, false, false);
}

void TKontoPositionen::bSearchBookingNrClick()
{
    bool ok = false;
    // " 42 " trims to 42 and is searched. "4a" is refused with a message quoting the untrimmed
    // text, and the previous source stays.
    const int number = eSearchBookingNr.trimmed().toInt(&ok);
    if (!ok) {
        context_.prompts().message(notAnIntegerMessage(eSearchBookingNr), platform::MessageKind::Error);
        return;
    }
    searchedBookingNr_ = number;
    load(Source::BookingNr, true, true);
}

void TKontoPositionen::bResetClick()
{
    cFilter = false;
    load(Source::AllAccounts, false, false);
}

void TKontoPositionen::cxButtonRepClick()
{
    context_.dialogs().showModal(range_);
}

void TKontoPositionen::cxGrid4DBTableView3FocusedItemChanged(int row, std::optional<FocusedAccount> account)
{
    FocusedRecordIndex = row;
    Focused = std::move(account);
}

// Besides checking, it copies the focused account into `budget_`, the account under which
// `TSollWerte` and `BudgetStore` work.
bool TKontoPositionen::focusedAccountChosen()
{
    // A placeholder row (number 0) is a group, not an account.
    if (!Focused || Focused->Konto_Nr == 0) {
        context_.prompts().message(AccountMessage, platform::MessageKind::Warning);
        return false;
    }
    budget_.AktKonto_Nr = Focused->Konto_Nr;
    budget_.AktKonto_Name = Focused->Name;
    return true;
}

void TKontoPositionen::bBudgetClick()
{
    if (!focusedAccountChosen())
        return;
    // For account 4400 named X the caption reads "4400 X".
    sollWerte_.Caption = QString::number(budget_.AktKonto_Nr) + QLatin1Char(' ') + budget_.AktKonto_Name;
    context_.dialogs().showModal(sollWerte_);
    // `EExit` stays true unless "Speichern" saved, so a cancel leaves both the budget mark and the
    // list untouched.
    if (sollWerte_.EExit)
        return;
    store_.setBudgetSetted(budget_.AktKonto_Nr, true);
    // `rowsChanged` is false because only the account list, with its budget mark, can have
    // changed.
    load(source_, source_ == Source::BookingNr, false);
}

MonthValues TKontoPositionen::monthlyActuals(int kontoNr, int year)
{
    MonthValues actuals;
    // Each month is summed from day 1 to its last day; February 2024 ends on the 29th, since
    // `daysInMonth` knows leap years.
    for (int month = 1; month <= 12; ++month) {
        const QDate von(year, month, 1);
        actuals[static_cast<std::size_t>(month - 1)] =
            context_.DataModule1().SumMonth(kontoNr, von, QDate(year, month, von.daysInMonth()));
    }
    return actuals;
}

void TKontoPositionen::bSollIstClick()
{
    if (!focusedAccountChosen())
        return;
    const std::optional<QString> jahr = store_.yearOf(budget_.AktKonto_Nr);
    if (!jahr) {
        context_.prompts().message(NoBudgetMessage, platform::MessageKind::Warning);
        return;
    }
    bool ok = false;
    const int year = jahr->toInt(&ok);
    // The year text must parse as an integer and have four characters: "2023" passes, "23" is
    // refused.
    if (!ok || jahr->size() != 4) {
        context_.prompts().message(TSollWerte::YearMessage, platform::MessageKind::Warning);
        return;
    }
    budget_.AktJahr = *jahr;
    {
        // The hourglass covers only the summing and saving, and the destructor clears it even if
        // they throw, before the report opens.
        const BusyCursor busy(window_);
        store_.saveActualsForReport(budget_.AktKonto_Nr, monthlyActuals(budget_.AktKonto_Nr, year));
    }
    context_.Reports().showStandard(QStringLiteral("SollWerteReport"), QStringLiteral("SWReport.fr3"));
}

void TKontoPositionen::BudgetResetClick()
{
    if (!focusedAccountChosen())
        return;
    store_.reset(budget_.AktKonto_Nr);
    load(source_, source_ == Source::BookingNr, false);
}

TKontoPositionen::F7Target TKontoPositionen::FormKeyDownF7(int shownRows, int records)
{
    // Each F7 flips the mode. One press focuses the master filter row. The next press focuses the
    // detail filter row only when a row is focused and the list shows as many rows as it has
    // records; otherwise it focuses nothing.
    MasterDetail = !MasterDetail;
    if (MasterDetail)
        return F7Target::MasterFilterRow;
    if (FocusedRecordIndex <= -1 || shownRows != records)
        return F7Target::Nothing;
    return F7Target::DetailFilterRow;
}

}  // namespace accounts
