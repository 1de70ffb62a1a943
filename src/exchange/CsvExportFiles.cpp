#include "exchange/CsvExportFiles.h"

#include "books/collection/TContoCollection.h"
#include "posting/ExchangeRateLookup.h"
#include "posting/ItemReference.h"
#include "posting/VatAmounts.h"
#include "platform/core/MoneyError.h"
#include "platform/core/NoneMarker.h"
#include "platform/csv/CsvWriter.h"
#include "platform/db/ColumnMap.h"

#include <QLocale>
#include <QStringList>

#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace exchange {

using platform::Money;
using platform::csv::CsvWriter;
using platform::db::Statement;

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

void header(CsvWriter& writer, const char* names)
{
    for (const QString& name : QString::fromLatin1(names).split(QLatin1Char(';')))
        writer.value(name);
    writer.endRecord();
}

// The typed cells of a row by column name; NULL is an empty value.
class RowCells {
public:
    RowCells(CsvWriter& writer, const Statement& row) : writer_(writer), row_(row) {}

    RowCells& integer(const QString& column)
    {
        const int index = row_.columnIndex(column);
        writer_.value(row_.isNull(index) ? QString() : QString::number(row_.getInt(index)));
        return *this;
    }
    RowCells& text(const QString& column)
    {
        const int index = row_.columnIndex(column);
        writer_.text(row_.isNull(index) ? QString() : platform::NoneMarker::shown(row_.getString(index)));
        return *this;
    }
    RowCells& date(const QString& column)
    {
        const int index = row_.columnIndex(column);
        writer_.value(row_.isNull(index) ? QString() : row_.getDate(index).toString(kDateFormat));
        return *this;
    }
    RowCells& amount(const QString& column)
    {
        const int index = row_.columnIndex(column);
        writer_.value(row_.isNull(index) ? QString() : plainAmount(row_.getMoney(index)));
        return *this;
    }

private:
    CsvWriter& writer_;
    const Statement& row_;
};

// Every row of a query, its cells written by `cells`.
template <typename Cells>
QByteArray rowsOf(platform::db::Connection& connection, const QString& sql, const char* names, Cells cells)
{
    CsvWriter writer;
    header(writer, names);
    Statement select(connection, sql);
    select.execute();
    while (select.next()) {
        RowCells row(writer, select);
        cells(row);
        writer.endRecord();
    }
    select.close();
    return writer.bytes();
}

QByteArray partners(platform::db::Connection& connection, bool creditors)
{
    const QString table = creditors ? QStringLiteral("Kreditoren") : QStringLiteral("Debitoren");
    const QString key = creditors ? QStringLiteral("Kreditor_Nr") : QStringLiteral("Debitor_Nr");
    const QString sql = QStringLiteral("select %1, Name, Strasse, PLZ, Ort, MahnenNach, SkontoTage, SkontoSatz, Waehrung "
                                       "from %2 order by %1").arg(key, table);
    CsvWriter writer;
    header(writer, creditors ? "KREDITORID;NAME;STRASSE;PLZ;ORT;MAHNENNACH;SKONTOTAGE;SKONTOSATZ;WAEHRUNG"
                             : "DEBITORID;NAME;STRASSE;PLZ;ORT;MAHNENNACH;SKONTOTAGE;SKONTOSATZ;WAEHRUNG");
    Statement select(connection, sql);
    select.execute();
    while (select.next()) {
        RowCells(writer, select)
            .integer(key)
            .text(QStringLiteral("Name"))
            .text(QStringLiteral("Strasse"))
            .text(QStringLiteral("PLZ"))
            .text(QStringLiteral("Ort"))
            .integer(QStringLiteral("MahnenNach"))
            .integer(QStringLiteral("SkontoTage"));
        // A rate in percent, kept as a double: written in its shortest decimal form.
        const QString rate = QStringLiteral("SkontoSatz");
        writer.value(select.isNull(rate) ? QString() : plainAmount(Money::fromDouble(select.getDouble(rate))));
        RowCells(writer, select).text(QStringLiteral("Waehrung"));
        writer.endRecord();
    }
    select.close();
    return writer.bytes();
}

QByteArray openItems(platform::db::Connection& connection, bool creditors)
{
    const QString key = creditors ? QStringLiteral("Kreditor_Nr") : QStringLiteral("Debitor_Nr");
    const QString sql = QStringLiteral("select %1, BelegDatum, Beleg, Text1, SkontoDatum, MahnDatum, MwSt_Konto_Nr, "
                                       "OffenerBetrag from %2 order by OP_Nr")
                            .arg(key, creditors ? QStringLiteral("Kreditoren_OP") : QStringLiteral("Debitoren_OP"));
    return rowsOf(connection, sql,
                  creditors ? "KREDITORID;BELEGDATUM;BELEG;TEXT;SKONTODATUM;MAHNDATUM;USTKONTOID;OFFENERBETRAG"
                            : "DEBITORID;BELEGDATUM;BELEG;TEXT;SKONTODATUM;MAHNDATUM;USTKONTOID;OFFENERBETRAG",
                  [&key](RowCells& row) {
                      row.integer(key)
                          .date(QStringLiteral("BelegDatum"))
                          .text(QStringLiteral("Beleg"))
                          .text(QStringLiteral("Text1"))
                          .date(QStringLiteral("SkontoDatum"))
                          .date(QStringLiteral("MahnDatum"))
                          .integer(QStringLiteral("MwSt_Konto_Nr"))
                          .amount(QStringLiteral("OffenerBetrag"));
                  });
}

QByteArray sachkonten(platform::db::Connection& connection)
{
    return rowsOf(connection,
                  QStringLiteral("select Konto_Nr, Name, Kategorie, Spalten_Nr from Konto "
                                 "order by Konto_Nr, Spalten_Nr, StructA_Nr, StructAB_Nr"),
                  "KONTOID;NAME;KATEGORIE;KLASSE", [](RowCells& row) {
                      row.integer(QStringLiteral("Konto_Nr"))
                          .text(QStringLiteral("Name"))
                          .integer(QStringLiteral("Kategorie"))
                          .integer(QStringLiteral("Spalten_Nr"));
                  });
}

QByteArray kostenstellen(platform::db::Connection& connection)
{
    return rowsOf(connection, QStringLiteral("select KS_Nr, KS_Name from Kosten_ST where ST = 0 order by KS_Nr"),
                  "KOSTENSTELLENNR;BEZEICHNUNG",
                  [](RowCells& row) { row.integer(QStringLiteral("KS_Nr")).text(QStringLiteral("KS_Name")); });
}

QByteArray kostenbuchungen(platform::db::Connection& connection)
{
    return rowsOf(connection,
                  QStringLiteral("select b.BelegDatum, b.KostenArt_Nr, b.Beleg_Nr, p.KostenStelle_Nr, p.Betrag "
                                 "from KostenBuchung b join KostenBuchung_Positionen p on p.KBuchung_Nr = b.KBuchung_Nr "
                                 "where b.Stapel = 0 and p.KostenStelle_Nr <> 0 order by b.KBuchung_Nr, p.ID"),
                  "BELEGDATUM;KOSTENART;BELEG;KOSTENSTELLE;BETRAG",
                  [](RowCells& row) {
                      row.date(QStringLiteral("BelegDatum"))
                          .integer(QStringLiteral("KostenArt_Nr"))
                          .text(QStringLiteral("Beleg_Nr"))
                          .integer(QStringLiteral("KostenStelle_Nr"))
                          .amount(QStringLiteral("Betrag"));
                  });
}

// A position of a merged split booking.
struct Position {
    int bookingNr = 0;
    int gegenKonto = 0;
    QString text;
    Money betrag;
    StoredAmounts amounts;
    QString code;
};

// MWSTCODE of a line: the code, or "0" for none. The booking import reads an empty code as "take
// the accounts' proposal", so "no VAT" must be said, and the stored marker "e" is never shown.
QString exportedVatCode(const QString& stored)
{
    const QString code = platform::NoneMarker::shown(stored).trimmed();
    return code.isEmpty() ? QStringLiteral("0") : code;
}

const platform::db::ColumnMap<Position>& positionColumns()
{
    static const auto columns = platform::db::ColumnMap<Position>()
        .add("Booking_Nr", &Position::bookingNr)
        .add("GegenKonto_Nr", &Position::gegenKonto)
        .add("Text", &Position::text)
        .add("Betrag", &Position::betrag)
        .addAccess(QStringLiteral("BasisBetrag"), [](Position& row) -> Money& { return row.amounts.basisBetrag; })
        .addAccess(QStringLiteral("Netto"), [](Position& row) -> Money& { return row.amounts.netto; })
        .addAccess(QStringLiteral("MwSt"), [](Position& row) -> Money& { return row.amounts.mwst; })
        .add("MwSt_Code", &Position::code);
    return columns;
}

// The positions of every split booking, read once.
std::unordered_map<int, std::vector<Position>> bookingPositions(platform::db::Connection& connection)
{
    // qryBookingPositions, for all bookings at once.
    Statement qryBookingPositions(connection, QStringLiteral("select %1 from BookingPositions order by Booking_Nr, ID")
                                                  .arg(positionColumns().selectList()));
    std::unordered_map<int, std::vector<Position>> positions;
    for (Position& position : positionColumns().readAll(qryBookingPositions))
        positions[position.bookingNr].push_back(std::move(position));
    return positions;
}

// The numbers of a list of the collection, looked up once per row of the journal.
std::unordered_set<int> numbersOf(const books::KontoList& list)
{
    std::unordered_set<int> numbers;
    for (const auto& konto : list)
        numbers.insert(konto->Konto_Nr);
    return numbers;
}

// What a journal row or a split position keeps of its amounts, with its code.
struct KeptAmounts {
    Money foreign;          // the foreign amount; 0 for none
    double kurs = 0.0;      // the rate that converted it; 0 for none
    StoredAmounts stored;
    QString code;
};

// BETRAG, BASISBETRAG and KURS of a line: the entered amount alone; on an account kept in a
// foreign currency without a foreign amount (a revaluation), foreign 0 beside the base amount;
// else the foreign amount with the entered base amount and the rate beside it.
struct LineAmounts {
    QString betrag;
    QString basisBetrag;
    QString kurs;
};

LineAmounts lineAmounts(const CsvExportLookups& lookups, const KeptAmounts& kept, bool foreignAccount)
{
    const auto known = lookups.codes.find(kept.code);
    const ExportedVatCode* vat = known == lookups.codes.end() ? nullptr : &known->second;
    const Money enteredBase = enteredAmount(kept.stored, vat);
    const QString entered = plainAmount(enteredBase);
    if (kept.foreign.isZero())
        return foreignAccount ? LineAmounts{QStringLiteral("0"), entered, {}} : LineAmounts{entered, {}, {}};
    if (kept.kurs <= 0.0)
        return {plainAmount(enteredForeignAmount(kept.foreign, vat)), entered, {}};
    return {plainAmount(enteredForeignAmount(kept.foreign, vat, KeptConversion{kept.kurs, enteredBase})), entered,
            QString::number(kept.kurs, 'g', QLocale::FloatingPointShortest)};
}

void writeAmounts(CsvWriter& writer, const LineAmounts& amounts, const QString& beleg, const QString& code,
                  const QString& buchungsBeleg)
{
    writer.value(amounts.betrag);
    writer.text(beleg);
    writer.text(exportedVatCode(code));
    writer.text(buchungsBeleg);
    writer.value(amounts.basisBetrag);
    writer.value(amounts.kurs);
}

// The tax a reduction's booking carries beside its net (a discount of an item of several rates, at
// one of them): on which tax account, at which rate, its amount, and its foreign amount on the
// partner's own account.
struct TaxBeside {
    int konto = 0;
    Money rate;
    Money base;
    Money foreign;
};

// The partners of the collection, and which rows of the journal a settlement wrote beside its payment.
class JournalPartners {
public:
    JournalPartners(platform::db::Connection& connection, const CsvExportLookups& lookups)
        : debtors_(numbersOf(lookups.collection.Debitoren_KList))
        , creditors_(numbersOf(lookups.collection.Kreditoren_KList))
        , exchangeAccounts_(lookups.exchangeAccounts)
        , interimAccounts_(lookups.interimAccounts)
        , lookups_(lookups)
    {
        const books::TContoCollection& c = lookups.collection;
        // The partner lists first: they decide which side of a row is a partner.
        for (const books::KontoList* list : {&c.Debitoren_KList, &c.Kreditoren_KList, &c.Aktiven_KList, &c.Passiven_KList,
                                             &c.Aufwand_KList, &c.Ertrag_KList, &c.Eroeffnung_KList}) {
            for (const auto& konto : *list) {
                accounts_.emplace(konto->Konto_Nr, konto.get());
                if (list != &c.Eroeffnung_KList && konto->isForeignCurrency() && konto->FremdWaehrung != lookups.baseCurrency)
                    foreign_.insert(konto->Konto_Nr);
            }
        }
        Statement items(connection, QStringLiteral(
            "select Beleg_Nr, OP_Nr, SollKonto_Nr, HabenKonto_Nr from Buchung where OP_Nr <> 0"));
        for (items.execute(); items.next();) {
            const int soll = static_cast<int>(items.getInt(QStringLiteral("SollKonto_Nr")));
            const int haben = static_cast<int>(items.getInt(QStringLiteral("HabenKonto_Nr")));
            const QString beleg = items.getString(QStringLiteral("Beleg_Nr"));
            if (settles(soll, haben) && !exchangeAccounts_.contains(debtors_.contains(haben) ? soll : haben))
                payments_.insert({beleg, static_cast<int>(items.getInt(QStringLiteral("OP_Nr")))});
            if (namesItem(soll, haben))
                itemVouchers_.insert(beleg);
        }
        items.close();
        readTaxBeside(connection);
    }

    // The tax a discount's booking of a partner carries beside its net; none for any other booking.
    std::optional<TaxBeside> taxBeside(int buchungNr, int soll, int haben) const
    {
        const bool debtorReduced = debtors_.contains(haben) && soll == lookups_.debtorDiscountKonto;
        const bool creditorReduced = creditors_.contains(soll) && haben == lookups_.creditorDiscountKonto;
        const auto found = taxBeside_.find(buchungNr);
        if ((!debtorReduced && !creditorReduced) || found == taxBeside_.end() || found->second.konto == 0)
            return std::nullopt;
        return found->second;
    }

    // The account a reduction's line names for `konto`, one of its journal row's: the interim
    // account the row stood parked on under the cash basis (a write-off, a discount line: no money
    // came in), so that the import parks it again; else `konto` itself.
    int parkedOr(int buchungNr, int konto) const
    {
        const auto booking = parked_.find(buchungNr);
        if (booking == parked_.end())
            return konto;
        const auto found = booking->second.find(konto);
        return found == booking->second.end() ? konto : found->second;
    }

    // A discount code of the chart at that rate that books the tax on that account on the
    // partner's side (the output tax of a debtor's, the input tax of a creditor's): the import books
    // a discount line with it at that rate alone.
    std::optional<QString> codeOf(const TaxBeside& tax, bool debtor) const
    {
        for (const auto& [code, vat] : lookups_.codes) {
            if (vat.discount && !vat.netBased && vat.rate == tax.rate
                && (debtor ? vat.outputTaxKonto : vat.inputTaxKonto) == tax.konto)
                return code;
        }
        return std::nullopt;
    }
    // A debtor credited or a creditor debited.
    bool settles(int soll, int haben) const { return debtors_.contains(haben) || creditors_.contains(soll); }
    // A payment naming the item it settles or a refund the credit item it pays back: its line
    // carries the item's voucher in BELEG and its own in BUCHUNGSBELEG.
    bool namesItem(int soll, int haben) const
    {
        return posting::ItemReferenceOf(account(soll), account(haben)).has_value();
    }
    // Whether one of the accounts is kept in a foreign currency, so the line names its foreign amount.
    bool foreignAccount(int soll, int haben) const { return foreign_.contains(soll) || foreign_.contains(haben); }
    // The exchange difference a payment of an item booked between the partner and the gain or loss
    // account: importing the payment books it again.
    bool isExchangeDifference(int soll, int haben, const QString& beleg, int opNr) const
    {
        const bool partnerDebit = debtors_.contains(soll) || creditors_.contains(soll);
        const bool partnerCredit = debtors_.contains(haben) || creditors_.contains(haben);
        const bool toExchange = (partnerDebit && exchangeAccounts_.contains(haben))
                                || (partnerCredit && exchangeAccounts_.contains(soll));
        return toExchange && opNr != 0 && payments_.contains({beleg, opNr});
    }

    // What a booking naming an item released apart under the cash basis: importing the booking
    // settles the item and releases it again.
    bool isRelease(int soll, int haben, const QString& beleg) const
    {
        return (interimAccounts_.contains(soll) || interimAccounts_.contains(haben)) && itemVouchers_.contains(beleg);
    }

private:
    bool isTaxAccount(int nr) const
    {
        return std::any_of(lookups_.codes.begin(), lookups_.codes.end(), [nr](const auto& code) {
            return nr != 0 && (code.second.outputTaxKonto == nr || code.second.inputTaxKonto == nr);
        });
    }

    // The rows of the reductions of partners' items that record their rate: the tax row (on its real
    // account, also where the cash basis parked it) and the partner's own row beside it.
    void readTaxBeside(platform::db::Connection& connection)
    {
        Statement rows(connection, QStringLiteral(
            "select p.Buchung_Nr, p.Konto_Nr, p.UStKonto_Nr, p.Gegenkonto_Nr, p.Minderung_Prozent, "
            "p.HabenBasis - p.SollBasis, p.Haben - p.Soll, p.ErtragsKonto_Nr from KontoPosition p "
            "where p.Minderung_Prozent <> 0 and exists (select 1 from Buchung b where b.Buchung_Nr = p.Buchung_Nr "
            "and b.OP_Nr <> 0)"));
        for (rows.execute(); rows.next();) {
            const int buchungNr = static_cast<int>(rows.getInt(0));
            const int konto = static_cast<int>(rows.getInt(1));
            const int ust = static_cast<int>(rows.getInt(2));
            const int ertrag = static_cast<int>(rows.getInt(7));
            const int real = ust != 0 ? ust : konto;
            if (interimAccounts_.contains(konto) && (ust != 0 || ertrag != 0))
                parked_[buchungNr][ust != 0 ? ust : ertrag] = konto;
            TaxBeside& tax = taxBeside_[buchungNr];
            if (debtors_.contains(konto) || creditors_.contains(konto)) {
                if (isTaxAccount(static_cast<int>(rows.getInt(3))))
                    tax.foreign = rows.getMoney(6).abs();
            } else if (isTaxAccount(real)) {
                tax.konto = real;
                tax.rate = rows.getMoney(4);
                tax.base = rows.getMoney(5).abs();
            }
        }
        rows.close();
    }

    const books::TKonto* account(int nr) const
    {
        const auto found = accounts_.find(nr);
        return found == accounts_.end() ? nullptr : found->second;
    }

    std::unordered_map<int, const books::TKonto*> accounts_;
    std::unordered_set<int> debtors_;
    std::unordered_set<int> creditors_;
    std::unordered_set<int> foreign_;
    const std::set<int>& exchangeAccounts_;
    const std::set<int>& interimAccounts_;
    std::set<std::pair<QString, int>> payments_;
    std::unordered_set<QString> itemVouchers_;
    const CsvExportLookups& lookups_;
    std::unordered_map<int, TaxBeside> taxBeside_;
    std::unordered_map<int, std::map<int, int>> parked_;   // booking → real account → interim account
};

// BELEGDATUM and BUCHUNGSDATUM of a journal line.
RowCells dates(RowCells cells)
{
    cells.date(QStringLiteral("BelegDatum")).date(QStringLiteral("BuchungsDatum"));
    return cells;
}

QByteArray buchungen(platform::db::Connection& connection, const CsvExportLookups& lookups)
{
    const JournalPartners partners(connection, lookups);
    const std::unordered_map<int, std::vector<Position>> positions = bookingPositions(connection);
    CsvWriter writer;
    header(writer, "BELEGDATUM;BUCHUNGSDATUM;TEXT;SOLLKONTO;HABENKONTO;BETRAG;BELEG;MWSTCODE;BUCHUNGSBELEG;BASISBETRAG;KURS");
    Statement select(connection, QStringLiteral(
        "select Buchung_Nr, BelegDatum, BuchungsDatum, Text1, SollKonto_Nr, HabenKonto_Nr, coalesce(Betrag, 0) as Betrag, "
        "coalesce(BasisBetrag, 0) as BasisBetrag, Beleg_Nr, OPBeleg_Nr, MwSt_Code, coalesce(Netto, 0) as Netto, "
        "coalesce(MwSt, 0) as MwSt, OP_Nr, coalesce(Kurs, 0) as Kurs "
        "from Buchung where not (MwSt_Typ = 'TAB' and BuchungsTyp = 'KursDiffBuchung') order by Buchung_Nr"));
    select.execute();
    const QString beleg = QStringLiteral("Beleg_Nr");
    const auto text = [&select](const QString& column) {
        return select.isNull(column) ? QString() : platform::NoneMarker::shown(select.getString(column));
    };
    while (select.next()) {
        const int soll = static_cast<int>(select.getInt(QStringLiteral("SollKonto_Nr")));
        const int haben = static_cast<int>(select.getInt(QStringLiteral("HabenKonto_Nr")));
        const double kurs = select.getDouble(QStringLiteral("Kurs"));
        if (soll != 0 && haben != 0) {
            const QString voucher = select.getString(beleg);
            if (partners.isExchangeDifference(soll, haben, voucher, static_cast<int>(select.getInt(QStringLiteral("OP_Nr"))))
                || partners.isRelease(soll, haben, voucher))
                continue;
            const bool namesItem = partners.namesItem(soll, haben);
            const QString codeColumn = QStringLiteral("MwSt_Code");
            const QString code = select.isNull(codeColumn) ? QString() : select.getString(codeColumn);
            const KeptAmounts kept{select.getMoney(QStringLiteral("Betrag")), kurs,
                                   {select.getMoney(QStringLiteral("BasisBetrag")), select.getMoney(QStringLiteral("Netto")),
                                    select.getMoney(QStringLiteral("MwSt"))},
                                   code};
            const QString lineBeleg = text(namesItem ? QStringLiteral("OPBeleg_Nr") : beleg);
            const QString ownBeleg = namesItem ? text(beleg) : QString();
            const auto line = [&](int lineSoll, int lineHaben, const LineAmounts& amounts, const QString& lineCode) {
                dates(RowCells(writer, select)).text(QStringLiteral("Text1"));
                writer.value(QString::number(lineSoll));
                writer.value(QString::number(lineHaben));
                writeAmounts(writer, amounts, lineBeleg, lineCode, ownBeleg);
                writer.endRecord();
            };
            const int buchungNr = static_cast<int>(select.getInt(QStringLiteral("Buchung_Nr")));
            if (const std::optional<TaxBeside> tax = partners.taxBeside(buchungNr, soll, haben)) {
                // Net and tax of one rate: with a code of that rate as one line, else the tax apart.
                const bool debtor = soll == lookups.debtorDiscountKonto;
                const Money net = kept.stored.basisBetrag;
                const auto amountsOf = [&kept](Money base, Money foreign) {
                    return kept.foreign.isZero() ? LineAmounts{plainAmount(base), {}, {}}
                                                 : LineAmounts{plainAmount(foreign), plainAmount(base), {}};
                };
                if (const std::optional<QString> rateCode = partners.codeOf(*tax, debtor)) {
                    line(partners.parkedOr(buchungNr, soll), haben, amountsOf(net + tax->base, kept.foreign + tax->foreign),
                         *rateCode);
                } else {
                    line(soll, haben, amountsOf(net, kept.foreign), QString());
                    line(debtor ? tax->konto : soll, debtor ? haben : tax->konto, amountsOf(tax->base, tax->foreign),
                         QString());
                }
                continue;
            }
            line(namesItem ? partners.parkedOr(buchungNr, soll) : soll, haben,
                 lineAmounts(lookups, kept, partners.foreignAccount(soll, haben)), code);
            continue;
        }
        const auto found = positions.find(static_cast<int>(select.getInt(QStringLiteral("Buchung_Nr"))));
        if (found == positions.end())
            continue;
        for (const Position& position : found->second) {
            dates(RowCells(writer, select));
            writer.text(platform::NoneMarker::shown(position.text));
            const int lineSoll = soll == 0 ? position.gegenKonto : soll;
            const int lineHaben = soll == 0 ? haben : position.gegenKonto;
            writer.value(QString::number(lineSoll));
            writer.value(QString::number(lineHaben));
            const KeptAmounts kept{position.betrag, kurs, position.amounts, position.code};
            // The voucher again: the import posts such lines as one split voucher.
            writeAmounts(writer, lineAmounts(lookups, kept, partners.foreignAccount(lineSoll, lineHaben)), text(beleg),
                         position.code, text(beleg));
            writer.endRecord();
        }
    }
    select.close();
    return writer.bytes();
}

// The parts the engine keeps of an amount entered with a code, from its split at four decimals:
// the net and the whole rounded to cents, the VAT taking the rest.
posting::VatSplit keptParts(Money entered, const posting::VatSplit& split, bool netBased)
{
    const Money net = split.Netto.roundedToCents();
    return {net, (netBased ? split.Netto + split.MwSt : entered).roundedToCents() - net};
}

// Of the amounts `guess` ± k × `step` (k up to `steps`), the nearest that `gives` accepts.
template <typename Gives>
std::optional<Money> nearestEntered(Money guess, Money step, int steps, Gives gives)
{
    for (int k = 0; k <= steps; ++k) {
        for (const Money candidate : {guess - step * k, guess + step * k}) {
            if (gives(candidate))
                return candidate;
        }
    }
    return std::nullopt;
}

// Whether the import, converting `foreign` at the line's rate, enters the base amount booked.
bool convertsTo(Money foreign, const KeptConversion& conversion)
{
    try {
        return posting::ExchangeRate::ofKurs(conversion.kurs).toBase(foreign).roundedToCents() == conversion.enteredBase;
    } catch (const platform::MoneyError&) {
        return false;
    }
}

}  // namespace

QString fileNameOf(CsvExportFile file)
{
    static const QStringList names{QStringLiteral("Buchungen.csv"),   QStringLiteral("Debitoren.csv"),
                                   QStringLiteral("Kreditoren.csv"),  QStringLiteral("Sachkonten.csv"),
                                   QStringLiteral("OPDebitoren.csv"), QStringLiteral("OPKreditoren.csv"),
                                   QStringLiteral("Kostenstellen.csv"), QStringLiteral("Kostenbuchungen.csv")};
    return names[static_cast<int>(file)];
}

QString plainAmount(Money amount)
{
    return amount.toShortestString();
}

Money enteredAmount(const StoredAmounts& stored, const ExportedVatCode* code)
{
    // A row without its parts (written without the split) keeps what it has.
    if (!code || (stored.netto.isZero() && stored.mwst.isZero()))
        return stored.basisBetrag;
    return code->netBased ? stored.netto : stored.netto + stored.mwst;
}

Money enteredForeignAmount(Money stored, const ExportedVatCode* code, std::optional<KeptConversion> conversion)
{
    if (!code)
        return stored;
    // What the journal keeps of a foreign amount entered with the code: the net where the code
    // names both tax accounts, else the whole.
    const auto kept = [code](Money entered) {
        const posting::VatSplit parts =
            keptParts(entered, posting::SplitForeignAmount(entered, code->rate, code->netBased), code->netBased);
        return code->bothTaxAccounts ? parts.Netto : parts.Netto + parts.MwSt;
    };
    Money guess = stored;
    if (code->netBased && !code->bothTaxAccounts)
        guess = posting::CalculateNettoBetrag(stored, code->rate).roundedToCents();
    else if (!code->netBased && code->bothTaxAccounts)
        guess = (stored + posting::CalculateMwStausNettoBetrag(stored, code->rate)).roundedToCents();
    const auto keeps = [&](Money entered) { return kept(entered) == stored; };
    // Of the amounts the journal row cannot tell apart, the one the base amount was converted from.
    if (conversion) {
        if (const auto found = nearestEntered(guess, Money::fromCents(1), 3, [&](Money entered) {
                return keeps(entered) && convertsTo(entered, *conversion);
            }))
            return *found;
    }
    // Booked at another rate than the code's today: as kept.
    return nearestEntered(guess, Money::fromCents(1), 3, keeps).value_or(stored);
}

QByteArray exportFile(CsvExportFile file, platform::db::Connection& connection, const CsvExportLookups& lookups)
{
    switch (file) {
    case CsvExportFile::Buchungen:
        return buchungen(connection, lookups);
    case CsvExportFile::Debitoren:
        return partners(connection, false);
    case CsvExportFile::Kreditoren:
        return partners(connection, true);
    case CsvExportFile::Sachkonten:
        return sachkonten(connection);
    case CsvExportFile::OPDebitoren:
        return openItems(connection, false);
    case CsvExportFile::OPKreditoren:
        return openItems(connection, true);
    case CsvExportFile::Kostenstellen:
        return kostenstellen(connection);
    case CsvExportFile::Kostenbuchungen:
        return kostenbuchungen(connection);
    }
    return {};
}

}  // namespace exchange
