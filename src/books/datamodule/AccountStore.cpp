/*
 * Applies balance changes to `Konto` rows and reads balances and chart rows. All statements are
 * prepared in the constructor and reused. Both balance increments go through
 * `incrementExactlyOne`, which retries lock conflicts that come back quickly and reruns an update
 * that touched no row. It throws unless exactly one row changed. `UpdateKontoSaldo` returns the
 * new balances through the update's `returning` clause. `readKonto` builds its select from one
 * column map, in the load order the chart rules expect.
 */
#include "books/datamodule/AccountStore.h"

#include "platform/db/ColumnMap.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QElapsedTimer>

namespace books {
namespace {

using platform::Money;
using platform::db::DbError;
using platform::db::Statement;

// A conflict that comes before the lock timeout means the other writer has committed: in read
// committed the increment run again at once applies on top of it. One that comes with the timeout
// means the row is still held (Firebird reports both alike), and so does one that keeps coming:
// those go to the caller, which runs its whole transaction again. A row passed over because a
// concurrent writer committed it while the update ran is found when the update runs again.
constexpr int kStatementAttempts = 5;
// Half the lock timeout, in milliseconds. With a timeout of T seconds, a conflict reported within
// T × 500 ms counts as prompt and is retried.
constexpr qint64 kPromptConflictMs = platform::db::kLockTimeoutSeconds * 1000 / 2;

// Spalten_Nr 0 marks a placeholder row, which has no column class.
platform::db::ColumnMap<KontoRow>::Column spalteColumn()
{
    return {QStringLiteral("Spalten_Nr"),
            [](const Statement& statement, int index, KontoRow& row) {
                // Spalten_Nr 0 is read as no class; a row without a class is written back as 0.
                row.Spalte = columnClassFromDatabase(static_cast<int>(statement.getInt(index)));
            },
            [](const KontoRow& row) {
                return platform::db::Value(std::int64_t{row.Spalte ? toDatabase(*row.Spalte) : 0});
            },
            [](const KontoRow&) { return true; }};
}

const platform::db::ColumnMap<KontoRow>& kontoColumns()
{
    // The order here sets the column order of the select list that `readKonto` builds.
    static const auto columns = platform::db::ColumnMap<KontoRow>()
                                    .add("Konto_Nr", &KontoRow::Konto_Nr)
                                    .add("Name", &KontoRow::Name)
                                    .addColumn(spalteColumn())
                                    .add("StructA_Nr", &KontoRow::StructA_Nr)
                                    .add("StructAB_Nr", &KontoRow::StructAB_Nr)
                                    .add("StructAB_Name", &KontoRow::StructAB_Name)
                                    .add("MwSt_Konto", &KontoRow::MwSt_Konto)
                                    .add("Kurs_Konto", &KontoRow::Kurs_Konto)
                                    .add("Fremdwaehrung", &KontoRow::Fremdwaehrung)
                                    .add("Saldo", &KontoRow::Saldo)
                                    .add("FW_Saldo", &KontoRow::FW_Saldo)
                                    .add("Kennzahl", &KontoRow::Kennzahl)
                                    .add("Kategorie", &KontoRow::Kategorie)
                                    .add("MwSt_Satz", &KontoRow::MwSt_Satz)
                                    .add("EKostenStelle", &KontoRow::EKostenStelle)
                                    .add("KostenVerteilungs_Nr", &KontoRow::KostenVerteilungs_Nr);
    return columns;
}

}  // namespace

AccountStore::AccountStore(platform::db::Connection& connection)
    : connection_(connection)
    , QryUpdateKontoSaldo(connection, QStringLiteral(
          "Update Konto Set Saldo = Saldo + :Differenz, FinalContoChanged = 1 where Konto_Nr = :Konto_Nr "
          "returning Saldo, FW_Saldo"))
    , QryUpdateKontoFWSaldo(connection, QStringLiteral(
          "Update Konto Set FW_Saldo = FW_Saldo + :Differenz where Konto_Nr = :Konto_Nr"))
    , QryUpdateSaldoP(connection, QStringLiteral(
          "Update Konto Set SaldoPM = Saldo where (Spalten_Nr = 1) or (Spalten_Nr = 4)"))
    , QryUpdateSaldoM(connection, QStringLiteral(
          "Update Konto Set SaldoPM = -Saldo where (Spalten_Nr = 2) or (Spalten_Nr = 3)"))
    , QryGetKontoBetrag(connection, QStringLiteral("Select Saldo, FW_Saldo from Konto where Konto_Nr = :Konto_Nr"))
    , QrySumMonth(connection, QStringLiteral(
          "Select Sum(SHBasis) as Summe from KontoPosition "
          "where (Konto_Nr = :K_Nr) and (BelegDatum >= :Von) and (BelegDatum <= :Bis)"))
{
}

void AccountStore::incrementExactlyOne(Statement& statement, int kontoNr, Money differenz)
{
    // An account number of 0 is refused before the database is touched.
    if (kontoNr == 0)
        throw DbError(QStringLiteral("Kein Konto für die Saldoänderung angegeben."));
    // The parameters are bound once; every attempt re-executes the same binding.
    statement.setMoney(QStringLiteral("Differenz"), differenz).setInt(QStringLiteral("Konto_Nr"), kontoNr);
    for (int attempt = 1;; ++attempt) {
        // The timer restarts each attempt, so only the wait of the current attempt decides whether
        // a conflict is prompt.
        QElapsedTimer waited;
        waited.start();
        try {
            statement.execute();
        } catch (const DbError& error) {
            // A non-lock error, a conflict that waited half the timeout or longer, or a conflict
            // on the fifth attempt all go to the caller.
            if (!error.isLockConflict() || waited.elapsed() >= kPromptConflictMs || attempt == kStatementAttempts)
                throw;
            continue;
        }
        // A run that changed no row is repeated up to the fifth attempt. It stops as soon as
        // exactly one row changed, or when the attempts are used up.
        if (statement.rowsAffected() == 1 || attempt == kStatementAttempts)
            break;
    }
    // This is reached with 0 rows after five empty runs, or with more than one row. For example,
    // five runs that find nothing report "0 Mal".
    if (statement.rowsAffected() != 1) {
        throw DbError(QStringLiteral("Das Konto %1 wurde %2 Mal gefunden; die Saldoänderung ist nicht möglich.")
                          .arg(kontoNr)
                          .arg(statement.rowsAffected()));
    }
}

KontoSaldi AccountStore::UpdateKontoSaldo(int kontoNr, Money differenz)
{
    incrementExactlyOne(QryUpdateKontoSaldo, kontoNr, differenz);
    const platform::db::ClosingRows closing(QryUpdateKontoSaldo);
    KontoSaldi saldi;
    // With no returned row, the default-constructed balances are returned.
    if (QryUpdateKontoSaldo.next())
        saldi = KontoSaldi{QryUpdateKontoSaldo.getMoney(0), QryUpdateKontoSaldo.getMoney(1)};
    return saldi;
}

void AccountStore::UpdateKontoFWSaldo(int kontoNr, Money differenz)
{
    incrementExactlyOne(QryUpdateKontoFWSaldo, kontoNr, differenz);
}

void AccountStore::UpdateSaldoPM()
{
    // Classes 1 and 4 copy the balance and classes 2 and 3 copy its negation; the two updates
    // touch disjoint rows.
    QryUpdateSaldoP.execute();
    QryUpdateSaldoM.execute();
}

std::optional<Money> AccountStore::GetKontoBetrag(int kontoNr)
{
    // Only the base-currency balance is passed on; an unknown account gives nullopt.
    const std::optional<KontoSaldi> saldi = GetKontoSaldi(kontoNr);
    return saldi ? std::optional<Money>(saldi->Saldo) : std::nullopt;
}

std::optional<KontoSaldi> AccountStore::GetKontoSaldi(int kontoNr)
{
    QryGetKontoBetrag.setInt(QStringLiteral("Konto_Nr"), kontoNr).execute();
    const platform::db::ClosingRows closing(QryGetKontoBetrag);
    std::optional<KontoSaldi> saldi;
    if (QryGetKontoBetrag.next())
        saldi = KontoSaldi{QryGetKontoBetrag.getMoney(0), QryGetKontoBetrag.getMoney(1)};
    return saldi;
}

Money AccountStore::SumMonth(int kontoNr, const QDate& von, const QDate& bis)
{
    QrySumMonth.setInt(QStringLiteral("K_Nr"), kontoNr).setDate(QStringLiteral("Von"), von).setDate(QStringLiteral("Bis"), bis);
    QrySumMonth.execute();
    const platform::db::ClosingRows closing(QrySumMonth);
    Money sum;
    // A sum over no postings comes back as SQL null and leaves the result at zero.
    if (QrySumMonth.next() && !QrySumMonth.isNull(0))
        sum = QrySumMonth.getMoney(0);
    return sum;
}

std::vector<KontoRow> AccountStore::readKonto(std::optional<ColumnClass> spalte)
{
    // Spalten_Nr, StructA_Nr, StructAB_Nr, Konto_Nr is the load order the numbering rules read the
    // chart lists in.
    static const QString order = QStringLiteral(" order by Spalten_Nr, StructA_Nr, StructAB_Nr, Konto_Nr");
    const auto& columns = kontoColumns();
    Statement select(connection_, QStringLiteral("select ") + columns.selectList() + QStringLiteral(" from Konto")
                                       + (spalte ? QStringLiteral(" where Spalten_Nr = :Spalten_Nr") : QString())
                                       + order);
    // The class parameter is bound only when the filter was added to the statement text.
    if (spalte)
        select.setInt(QStringLiteral("Spalten_Nr"), toDatabase(*spalte));
    return columns.readAll(select);
}

}  // namespace books
