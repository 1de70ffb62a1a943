/*
 * Reads the statements' figure catalogues, sums ledger rows per figure, and writes the result row
 * a VAT statement prints, all through statements prepared once per store on one connection.
 * figureAccounts maps each account to its figure and column; sums and sumsByTax both start from
 * that map, and sumsByTax then reads rows per account and looks up vouchers to find each row's tax
 * figure. write binds every column of the method's insert, then replaces the result row and the
 * title in one transaction. Opening rows of balance accounts are dropped in both summing paths,
 * through SQL subtotals in one and row by row in the other.
 */
#include "books/datamodule/VatFigureStore.h"

#include "books/VatRateLines.h"
#include "platform/core/NoneMarker.h"
#include "platform/db/TransactionGuard.h"

namespace books {

using platform::Money;

namespace {

// The saldo method's rates beside its figures.
const QStringList kSaldoRateColumns{QStringLiteral("Satz1"), QStringLiteral("Satz2"), QStringLiteral("SatzBezug")};

// Builds an insert whose parameters carry the column names. For table "T", figures {200, 205} and
// extra {"Satz1"} it gives "Insert into T (Ziffer200, Ziffer205, Satz1) values (:Ziffer200,
// :Ziffer205, :Satz1)", which are the names write binds.
QString insertSql(const QString& table, const std::vector<int>& figures, const QStringList& extraColumns)
{
    QStringList columns;
    QStringList values;
    for (int figure : figures) {
        columns << QStringLiteral("Ziffer%1").arg(figure);
        values << QStringLiteral(":Ziffer%1").arg(figure);
    }
    for (const QString& column : extraColumns) {
        columns << column;
        values << QLatin1Char(':') + column;
    }
    // The multi-argument arg fills %1 to %3 in one pass, so a percent sign inside a name is not
    // substituted again.
    return QStringLiteral("Insert into %1 (%2) values (%3)").arg(table, columns.join(QStringLiteral(", ")),
                                                                 values.join(QStringLiteral(", ")));
}

}  // namespace

// The vectors are static, so the reference stays valid. Their order fixes the column order of the
// insert statements built in the constructor; any method other than Effektiv gets the saldo list.
const std::vector<int>& VatFigureStore::resultFigures(Method method)
{
    static const std::vector<int> effektiv{200,  205,  220,  221,  225,  230,  235, 280, 289, 299, 302, 303, 312,
                                           313,  342,  343,  382,  383,  399,  3025, 3035, 3125, 3135, 3425, 3435,
                                           3825, 3835, 400,  405,  410,  415,  420, 479, 500, 510, 900, 910};
    static const std::vector<int> saldo{200, 220, 221,  225,  230,  235, 280, 289, 299, 321, 331, 383,
                                        3215, 3315, 3835, 399, 470, 471, 479, 500, 510, 900, 910};
    return method == Method::Effektiv ? effektiv : saldo;
}

// Every statement is prepared here once. The two inserts are built from resultFigures, so their
// parameters match what write binds for the same method.
VatFigureStore::VatFigureStore(platform::db::Connection& connection)
    : connection_(connection)
    , QryKennziffern(connection, QStringLiteral("Select Kennziffer from Kennziffern"))
    , QryKennziffern2(connection, QStringLiteral("Select Kennziffer from Kennziffern2"))
    , QryFigureAccounts(connection, QStringLiteral(
          "Select Konto_Nr, Kennzahl, Spalten_Nr from Konto where Konto_Nr <> 0 and Kennzahl <> '' and Kennzahl <> '0'"))
    , QrySumAccounts(connection, QStringLiteral(
          "Select Konto_Nr, sum(SHBasis) as Summe, sum(iif(Text1 = :Eroeffnung, SHBasis, 0)) as SummeEroeffnung,"
          " sum(Rundungen) as Zeilen, sum(iif(Text1 = :Eroeffnung, Rundungen, 0)) as ZeilenEroeffnung from KontoPosition"
          " where BelegDatum >= :Von and BelegDatum <= :Bis group by Konto_Nr"))
    // By the account's index alone: with the date index beside it Firebird reads every row of the
    // period once per account.
    , QryAccountRows(connection, QStringLiteral(
          "Select Buchung_Nr, Beleg_Nr, SHBasis, Text1, MwStID, Gegenkonto_Nr, Minderung_Prozent from KontoPosition"
          " where Konto_Nr = :K and BelegDatum + 0 >= :Von and BelegDatum + 0 <= :Bis"))
    , QryVoucherRows(connection, QStringLiteral(
          "Select Buchung_Nr, Konto_Nr, Gegenkonto_Nr from KontoPosition where Beleg_Nr = :B"))
    , DeleteKennziffernWert(connection, QStringLiteral("Delete from Kennziffern_Wert"))
    , DeleteKennziffernWert2(connection, QStringLiteral("Delete from Kennziffern_Wert2"))
    , InsertKennziffernWert(connection, insertSql(QStringLiteral("Kennziffern_Wert"), resultFigures(Method::Effektiv), {}))
    , InsertKennziffernWert2(connection, insertSql(QStringLiteral("Kennziffern_Wert2"), resultFigures(Method::Saldo),
                                                   kSaldoRateColumns))
    , UpdateMwStTitle(connection, QStringLiteral("Update Buchhaltung set MwStTitle = :MwStTitle"))
{
}

QStringList VatFigureStore::catalogue(Method method)
{
    // The method picks the catalogue table; the query runs again on every call.
    platform::db::Statement& query = method == Method::Effektiv ? QryKennziffern : QryKennziffern2;
    QStringList figures;
    query.execute();
    while (query.next())
        figures << query.getString(0).trimmed();
    return figures;
}

// Keyed by Konto_Nr. The SQL filters only the texts '' and '0'; texts such as " 0", "00" or
// non-numbers are dropped here by the parse and the zero check.
std::map<int, VatFigureStore::FigureAccount> VatFigureStore::figureAccounts()
{
    std::map<int, FigureAccount> accounts;
    QryFigureAccounts.execute();
    while (QryFigureAccounts.next()) {
        bool number = false;
        const int figure = QryFigureAccounts.getString(1).trimmed().toInt(&number);
        if (number && figure != 0)
            accounts[static_cast<int>(QryFigureAccounts.getInt(0))] = {figure,
                                                                        static_cast<int>(QryFigureAccounts.getInt(2))};
    }
    return accounts;
}

namespace {

// `SHBasis` counts up on the account's own side: debits for assets and expenses, credits for
// liabilities and revenue.
Money netCredit(int spalte, Money shBasis)
{
    // Columns 2 and 4 keep the sign; every other column is negated. A debit of 100 on a column-1
    // account therefore gives -100.
    return spalte == 2 || spalte == 4 ? shBasis : -shBasis;
}

const QString kEroeffnung = QStringLiteral("Eröffnung");

// A ledger row's `MwStID`: "", "0" and the none-marker "e" name no code.
bool hasVatCode(const QString& mwStId)
{
    const QString code = mwStId.trimmed();
    // " 0 " trims to "0" and so counts as no code.
    return !code.isEmpty() && code != QLatin1String("0") && !platform::NoneMarker::isNone(code);
}

// The opening rows of balance accounts carry last year's balances, not this year's turnover or tax.
bool isOpeningRow(int spalte, const QString& text1)
{
    // The text must equal "Eröffnung" exactly, untrimmed; column 3 and 4 accounts never have
    // opening rows.
    return (spalte == 1 || spalte == 2) && text1 == kEroeffnung;
}

}  // namespace

// One grouped query sums the period per account. Accounts without a figure are skipped, and the
// rest are folded into their figure's total.
std::map<int, VatFigureStore::FigureSum> VatFigureStore::sums(const QDate& von, const QDate& bis)
{
    const std::map<int, FigureAccount> accounts = figureAccounts();
    // Summed per account by date alone, the way the ledger's period reads go; the accounts'
    // figures are matched here.
    std::map<int, FigureSum> sums;
    // The SQL returns the opening part of each sum and row count separately, so only balance
    // accounts subtract it below; for columns 3 and 4 it stays in, as isOpeningRow also decides.
    QrySumAccounts.setDate(QStringLiteral("Von"), von)
        .setDate(QStringLiteral("Bis"), bis)
        .setString(QStringLiteral("Eroeffnung"), kEroeffnung)
        .execute();
    while (QrySumAccounts.next()) {
        const auto account = accounts.find(static_cast<int>(QrySumAccounts.getInt(QStringLiteral("Konto_Nr"))));
        if (account == accounts.end())
            continue;
        const int spalte = account->second.spalte;
        Money sum = QrySumAccounts.getMoney(QStringLiteral("Summe"));
        auto rows = static_cast<int>(QrySumAccounts.getInt(QStringLiteral("Zeilen")));
        if (spalte == 1 || spalte == 2) {
            sum -= QrySumAccounts.getMoney(QStringLiteral("SummeEroeffnung"));
            rows -= static_cast<int>(QrySumAccounts.getInt(QStringLiteral("ZeilenEroeffnung")));
        }
        // Several accounts may carry one figure; operator[] starts each figure from a default
        // FigureSum, and the accounts' amounts add up there.
        FigureSum& figure = sums[account->second.figure];
        figure.amount += netCredit(spalte, sum);
        figure.rows += rows;
    }
    return sums;
}

// Works in three passes: collect the period's rows of the chosen accounts, read each needed
// voucher once to gather its tax figures, then file every row's amount under (figure, tax figure,
// account).
std::map<VatFigureStore::TaxShare, Money> VatFigureStore::sumsByTax(const QDate& von, const QDate& bis,
                                                                     const std::set<int>& figures,
                                                                     const std::set<int>& taxFigures,
                                                                     const std::set<int>& ownCodeOnly,
                                                                     TaxSource source)
{
    const std::map<int, FigureAccount> accounts = figureAccounts();
    // 0 when the account has no figure or its figure is not one of taxFigures.
    const auto taxFigureOf = [&](int kontoNr) {
        const auto account = accounts.find(kontoNr);
        return account != accounts.end() && taxFigures.count(account->second.figure) ? account->second.figure : 0;
    };
    // The one tax figure among rows, 0 for none or several.
    const auto onlyTaxFigure = [](const std::set<int>& found) { return found.size() == 1 ? *found.begin() : 0; };

    // The tax figure of the rate line a reduction records (`Minderung_Prozent`): of the lines of
    // `taxFigures`, the one whose rate in the period is the rate reduced, the older line where
    // two have it; 0 for none.
    const auto recordedTaxFigure = [&](Money rate) {
        // The set is walked in ascending order, so the first figure whose rate matches is
        // returned.
        for (const int taxFigure : taxFigures)
            if (vatLineRate(taxFigure / 10, von) == rate)
                return taxFigure;
        return 0;
    };

    struct Row {
        int figure;
        int kontoNr;
        int buchungNr;
        QString belegNr;
        Money amount;
        bool untaxed;  // no VAT code of its own where only its own code counts
        int gegenkontoNr;
        Money reducedRate;  // the rate a reduction records; 0 for a row that records none
    };
    // Rows are kept with their figure and account so the later passes need no more account
    // lookups.
    std::vector<Row> rows;
    for (const auto& [kontoNr, account] : accounts) {
        if (!figures.count(account.figure))
            continue;
        QryAccountRows.setInt(QStringLiteral("K"), kontoNr)
            .setDate(QStringLiteral("Von"), von)
            .setDate(QStringLiteral("Bis"), bis)
            .execute();
        while (QryAccountRows.next()) {
            // Only balance accounts lose their opening rows, as in sums.
            if (isOpeningRow(account.spalte, QryAccountRows.getString(3)))
                continue;
            // A reduction that records its rate is one, on whichever figure its account stands.
            const Money reducedRate = QryAccountRows.getMoney(6);
            // A row that records a rate is never untaxed, even on an ownCodeOnly figure.
            rows.push_back({account.figure, kontoNr, static_cast<int>(QryAccountRows.getInt(0)), QryAccountRows.getString(1),
                            netCredit(account.spalte, QryAccountRows.getMoney(2)),
                            reducedRate.isZero() && ownCodeOnly.count(account.figure) != 0
                                && !hasVatCode(QryAccountRows.getString(4)),
                            static_cast<int>(QryAccountRows.getInt(5)), reducedRate});
        }
    }
    // With no tax figures there is nothing to match; every row, including those recording a rate,
    // goes under tax figure 0, and no voucher is read.
    if (taxFigures.empty()) {
        std::map<TaxShare, Money> untaxed;
        for (const Row& row : rows)
            untaxed[{row.figure, 0, row.kontoNr}] += row.amount;
        return untaxed;
    }

    // The tax figures of each voucher of those rows, by booking, for the whole voucher and by the
    // counter-account of the tax rows; only rows that record no rate (written before it was kept)
    // need them.
    std::map<int, std::set<int>> byBooking;
    std::map<QString, std::set<int>> byVoucher;
    std::map<std::pair<QString, int>, std::set<int>> byCounter;
    for (const Row& row : rows) {
        // Vouchers are queried only for rows that need them, and at most once each; a row with a
        // blank voucher number finds nothing in the maps and ends at 0.
        if (row.untaxed || !row.reducedRate.isZero() || row.belegNr.trimmed().isEmpty() || byVoucher.count(row.belegNr))
            continue;
        // The entry is made before the query, so a voucher without tax rows is remembered as read,
        // with an empty set.
        std::set<int>& voucher = byVoucher[row.belegNr];
        QryVoucherRows.setString(QStringLiteral("B"), row.belegNr).execute();
        while (QryVoucherRows.next())
            if (const int taxFigure = taxFigureOf(static_cast<int>(QryVoucherRows.getInt(1)))) {
                voucher.insert(taxFigure);
                byBooking[static_cast<int>(QryVoucherRows.getInt(0))].insert(taxFigure);
                byCounter[{row.belegNr, static_cast<int>(QryVoucherRows.getInt(2))}].insert(taxFigure);
            }
    }

    std::map<TaxShare, Money> shares;
    for (const Row& row : rows) {
        if (row.untaxed) {
            shares[{row.figure, 0, row.kontoNr}] += row.amount;
            continue;
        }
        if (!row.reducedRate.isZero()) {
            shares[{row.figure, recordedTaxFigure(row.reducedRate), row.kontoNr}] += row.amount;
            continue;
        }
        const auto booking = byBooking.find(row.buchungNr);
        const auto voucher = byVoucher.find(row.belegNr);
        // The row's counter-account is matched against the counter-accounts of the voucher's tax
        // rows.
        const auto counter = byCounter.find({row.belegNr, row.gegenkontoNr});
        // Here a row whose booking has no tax rows gets 0, even when its voucher has some.
        if (source == TaxSource::OwnBooking) {
            shares[{row.figure, booking != byBooking.end() ? onlyTaxFigure(booking->second) : 0, row.kontoNr}] += row.amount;
            continue;
        }
        // A booking with tax rows decides alone, even when it has several and gives 0. Otherwise
        // the voucher decides.
        int taxFigure = booking != byBooking.end()   ? onlyTaxFigure(booking->second)
                        : voucher != byVoucher.end() ? onlyTaxFigure(voucher->second)
                                                     : 0;
        // Example: the voucher has 303 against 1100 and 313 against 2000, so the voucher gives 0;
        // a row against 1100 then finds {303} and gets 303.
        if (taxFigure == 0 && booking == byBooking.end() && counter != byCounter.end())
            taxFigure = onlyTaxFigure(counter->second);
        shares[{row.figure, taxFigure, row.kontoNr}] += row.amount;
    }
    return shares;
}

// All parameters are bound before the transaction begins; inside it, delete, insert and title
// update run in that order and are committed together.
void VatFigureStore::write(Method method, const std::map<int, Money>& figures, const QString& title,
                           const std::map<QString, Money>& rates)
{
    const bool effektiv = method == Method::Effektiv;
    platform::db::Statement& insert = effektiv ? InsertKennziffernWert : InsertKennziffernWert2;
    for (int figure : resultFigures(method)) {
        const auto found = figures.find(figure);
        // Every result column is bound; a figure missing from the map gets a default Money.
        insert.setMoney(QStringLiteral("Ziffer%1").arg(figure), found == figures.end() ? Money() : found->second);
    }
    // Only the saldo insert has the rate columns, so the effektiv one binds none.
    if (!effektiv)
        for (const QString& column : kSaldoRateColumns) {
            const auto found = rates.find(column);
            insert.setMoney(column, found == rates.end() ? Money() : found->second);
        }
    platform::db::TransactionGuard transaction(connection_);
    (effektiv ? DeleteKennziffernWert : DeleteKennziffernWert2).execute();
    insert.execute();
    UpdateMwStTitle.setString(QStringLiteral("MwStTitle"), title).execute();
    transaction.commit();
}

}  // namespace books
