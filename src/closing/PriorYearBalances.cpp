/*
 * Carries the balances of a closed prior period into the open one after the fact.
 * `Vorjahressaldibernehmen1Click` checks the source, offers the change in distributed profit for
 * distribution, and lists differing open items. `changes` turns each carried account into an
 * opening delta, and `carry` posts all of them. In the same two-phase commit, `carry` stamps the
 * closed file, so a later run books only what changed since.
 */
#include "closing/PriorYearBalances.h"

#include "closing/EquityAccounts.h"
#include "closing/OpeningBookings.h"
#include "closing/PriorPeriodSource.h"

#include "books/BookkeepingState.h"
#include "books/BooksChanged.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/collection/ContoCollectionLoader.h"
#include "books/datamodule/AccountStore.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/core/DateText.h"
#include "platform/core/MoneyError.h"
#include "platform/db/ColumnMap.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "platform/db/TwoPhaseCommit.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Prompts.h"

#include <map>

namespace closing {

using platform::Money;
using platform::db::Statement;

struct PriorYearBalances::Change {
    OpeningBalance balance;  // the change to book
    // Written to the open file's `Vorjahres_Saldo` and `Vorjahres_FW_Saldo`.
    Money closedSaldo;       // the closed period's balances, the prior-year values of the open one
    Money closedFwSaldo;
};

namespace {

// A carried account of the closed period.
struct ClosedAccount {
    int Konto_Nr = 0;
    QString Name;
    int Spalten_Nr = 0;
    Money Saldo;
    Money LastSaldo;   // the balance at the last carry
    Money FW_Saldo;
    QString Fremdwaehrung;
};

const platform::db::ColumnMap<ClosedAccount>& closedAccountColumns()
{
    static const auto columns = platform::db::ColumnMap<ClosedAccount>()
        .add("Konto_Nr", &ClosedAccount::Konto_Nr)
        .add("Name", &ClosedAccount::Name)
        .add("Spalten_Nr", &ClosedAccount::Spalten_Nr)
        .add("Saldo", &ClosedAccount::Saldo)
        .add("LastSaldo", &ClosedAccount::LastSaldo)
        .add("FW_Saldo", &ClosedAccount::FW_Saldo)
        .add("Fremdwaehrung", &ClosedAccount::Fremdwaehrung);
    return columns;
}

}  // namespace

QString PriorYearBalances::differingItemsMessage(const QStringList& items)
{
    return QStringLiteral("Diese offenen Posten haben in der Vorperiode einen anderen offenen Betrag und wurden nicht "
                          "geändert:\n%1")
        .arg(items.join(QLatin1Char('\n')));
}

PriorYearBalances::PriorYearBalances(books::Context& context, YearEndShell& shell, TNewPeriod& newPeriod)
    : context_(context)
    , shell_(shell)
    , newPeriod_(newPeriod)
{
}

// The source must be marked "NewPeriod" and end before the open period begins; an unparsable date
// on either side refuses it.
bool PriorYearBalances::isPriorPeriod(const QString& status, const QString& bis) const
{
    const auto end = platform::DateText::parse(bis);
    const auto begin = platform::DateText::parse(context_.State().Periode_Beginn);
    return status == QStringLiteral("NewPeriod") && end && begin && *end < *begin;
}

bool PriorYearBalances::Vorjahressaldibernehmen1Click()
{
    platform::Prompts& prompts = context_.prompts();
    if (!context_.State().BH_Opened)
        return false;
    PriorPeriodSource source(context_);
    if (!source.choose(shell_))
        return false;
    if (!isPriorPeriod(source.Status, source.Bis)) {
        prompts.message(NotPriorPeriodMessage, platform::MessageKind::Warning);
        return false;
    }
    platform::db::Connection& closed = context_.UniDBConnection2();
    try {
        // Only the profit not yet distributed is offered. A profit of 1200 with a stored
        // `DiffBetrag` of 1000 gives a change of 200 to distribute; a zero change skips the
        // dialog.
        const Money profit = balanceSheetProfit(closed);
        Statement distributed(closed, QStringLiteral("select DiffBetrag from Buchhaltung"));
        distributed.execute();
        distributed.next();
        const Money change = profit - distributed.getMoney(0);
        distributed.close();
        TKontoNrArray shares{};
        if (!change.isZero()) {
            newPeriod_.prepare(change, readEquityAccounts(closed), false);
            newPeriod_.FormShow();
            context_.dialogs().showModal(newPeriod_);
            if (newPeriod_.NewPeriodExit)
                return false;
            shares = newPeriod_.Konto_Nr_Array;
        }
        // Read before `carry`, so the comparison sees the open items as they were before the
        // carry; the warning follows only after a successful carry.
        const QStringList items = differingItems();
        carry(changes(shares), profit);
        if (!items.isEmpty())
            prompts.message(differingItemsMessage(items), platform::MessageKind::Warning);
    } catch (const ClosingFailure& failure) {
        prompts.message(failure.message(), platform::MessageKind::Error);
        return false;
    } catch (const platform::db::DbError& error) {
        prompts.message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return false;
    } catch (const platform::MoneyError&) {
        prompts.message(books::messages::kAmountTooLarge, platform::MessageKind::Error);
        return false;
    }
    // The collections are reloaded only after the commit, so they hold the carried balances.
    context_.ContoLoader().LoadInCS();
    context_.ContoLoader().LoadInEroeffnungList();
    if (shell_.showBalanceSheet)
        shell_.showBalanceSheet();
    prompts.message(DoneMessage);
    return true;
}

// Accounts by number; classes 1, 2 and 6 as in the opening. A balance gone to 0 counts.
std::vector<PriorYearBalances::Change> PriorYearBalances::changes(const TKontoNrArray& shares)
{
    // The open file's prior foreign balances. An account of the closed period missing here stops
    // the whole carry before anything is posted.
    std::map<int, Money> priorForeign;
    {
        Statement open(context_.UniDBConnection1(), QStringLiteral("select Konto_Nr, Vorjahres_FW_Saldo from Konto "
                                                                   "where Spalten_Nr in (1, 2, 6) and Konto_Nr <> 0"));
        open.execute();
        while (open.next())
            priorForeign[static_cast<int>(open.getInt(0))] = open.getMoney(1);
    }
    Statement query(context_.UniDBConnection2(),
                    QStringLiteral("select %1 from Konto where Spalten_Nr in (1, 2, 6) and Konto_Nr <> 0 order by Konto_Nr")
                        .arg(closedAccountColumns().selectList()));
    std::vector<Change> result;
    for (const ClosedAccount& closed : closedAccountColumns().readAll(query)) {
        Money share;
        // Shares for the same account add up, each rounded to cents.
        for (const TGewinnverteilungKonto_Data& target : shares) {
            if (target.Konto_Nr == closed.Konto_Nr && closed.Konto_Nr != 0)
                share += target.Betrag.roundedToCents();
        }
        const auto prior = priorForeign.find(closed.Konto_Nr);
        if (prior == priorForeign.end())
            throw ClosingFailure(QStringLiteral("Das Konto %1 %2 der Vorperiode fehlt in dieser Buchhaltung!")
                                     .arg(closed.Konto_Nr)
                                     .arg(closed.Name));
        const auto spalte = books::columnClassFromDatabase(closed.Spalten_Nr);
        // Books only what moved since the last carry, plus any share. Saldo 500, LastSaldo 450 and
        // a share of 20 post 70. An unknown column class falls back to assets.
        const OpeningBalance balance{closed.Konto_Nr, closed.Name, spalte.value_or(books::ColumnClass::Assets),
                                     closed.Saldo - closed.LastSaldo + share, closed.FW_Saldo - prior->second,
                                     closed.Fremdwaehrung};
        result.push_back({balance, closed.Saldo, closed.FW_Saldo});
    }
    return result;
}

// Both files change in their own transactions and commit together. `Reset` clears `BH_NewPeriod`
// on every exit, including exceptions.
void PriorYearBalances::carry(const std::vector<Change>& changes, Money profit)
{
    platform::db::Connection& open = context_.UniDBConnection1();
    platform::db::Connection& closed = context_.UniDBConnection2();
    // The postings report inside the transaction; listeners hear of them once it committed.
    books::HeldChanges held(context_.booksChanged());
    platform::db::TransactionGuard openTransaction(open);
    platform::db::TransactionGuard closedTransaction(closed);
    books::BookkeepingState& state = context_.State();
    state.BH_NewPeriod = true;
    struct Reset {
        books::BookkeepingState& state;
        ~Reset() { state.BH_NewPeriod = false; }
    } reset{state};

    OpeningBookings opening(context_);
    Statement prior(open, QStringLiteral("update Konto set Vorjahres_Saldo = :Saldo, Vorjahres_FW_Saldo = :FW_Saldo "
                                         "where Konto_Nr = :Konto_Nr"));
    for (const Change& change : changes) {
        opening.postBalance(change.balance);
        prior.setMoney(QStringLiteral("Saldo"), change.closedSaldo)
            .setMoney(QStringLiteral("FW_Saldo"), change.closedFwSaldo)
            .setInt(QStringLiteral("Konto_Nr"), change.balance.Konto_Nr)
            .execute();
    }
    context_.DataModule1().Accounts().UpdateSaldoPM();
    // `LastSaldo` becomes the balance just carried, so the next carry's delta starts from here.
    // `DiffBetrag` becomes the full profit for the same reason.
    closed.execute(QStringLiteral("update Konto set LastSaldo = Saldo where Spalten_Nr in (1, 2, 6)"));
    closed.execute(QStringLiteral("update Konto set FinalContoChanged = 0 where FinalContoChanged = 1"));
    Statement stamp(closed, QStringLiteral("update Buchhaltung set DiffBetrag = :DiffBetrag"));
    stamp.setMoney(QStringLiteral("DiffBetrag"), profit).execute();
    platform::db::commitTogether(open, closed);
    // Listeners hear of the postings only after both commits succeeded.
    held.release();
}

// Open items by number whose open base amounts differ between the closed and the open period.
QStringList PriorYearBalances::differingItems()
{
    QStringList found;
    // Maps each item number to its document and open base amount; duplicate numbers keep the last
    // row.
    const auto read = [](platform::db::Connection& connection, const QString& table) {
        std::map<std::int64_t, std::pair<QString, Money>> items;
        Statement query(connection, QStringLiteral("select OP_Nr, Beleg, OffenerBasisBetrag from %1").arg(table));
        query.execute();
        while (query.next())
            items[query.getInt(0)] = {query.getString(1), query.getMoney(2)};
        return items;
    };
    for (const QString& table : {QStringLiteral("Debitoren_OP"), QStringLiteral("Kreditoren_OP")}) {
        const auto closedItems = read(context_.UniDBConnection2(), table);
        const auto openItems = read(context_.UniDBConnection1(), table);
        for (const auto& [nr, item] : closedItems) {
            const auto now = openItems.find(nr);
            // Listed with the closed period's amount, both when the item is missing in the open
            // period and when its amount differs.
            if (now == openItems.end() || now->second.second != item.second)
                found << QStringLiteral("%1 %2 %3: %4").arg(table).arg(nr).arg(item.first, item.second.toDisplayString());
        }
        // An item settled in full in the closed period may be gone there.
        for (const auto& [nr, item] : openItems) {
            // Items missing in the closed period are listed with an amount of 0.
            if (!closedItems.contains(nr))
                found << QStringLiteral("%1 %2 %3: %4").arg(table).arg(nr).arg(item.first, Money().toDisplayString());
        }
    }
    return found;
}

}  // namespace closing
