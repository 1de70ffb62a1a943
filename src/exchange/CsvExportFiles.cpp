#include "exchange/CsvExportFiles.h"

#include "books/collection/TContoCollection.h"
#include "platform/csv/CsvWriter.h"
#include "platform/db/Statement.h"

#include <QStringList>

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

// The typed cells of a row; NULL is an empty value.
class RowCells {
public:
    RowCells(CsvWriter& writer, const Statement& row) : writer_(writer), row_(row) {}

    RowCells& integer(int column)
    {
        writer_.value(row_.isNull(column) ? QString() : QString::number(row_.getInt(column)));
        return *this;
    }
    RowCells& text(int column)
    {
        writer_.text(row_.isNull(column) ? QString() : row_.getString(column));
        return *this;
    }
    RowCells& date(int column)
    {
        writer_.value(row_.isNull(column) ? QString() : row_.getDate(column).toString(kDateFormat));
        return *this;
    }
    RowCells& amount(int column)
    {
        writer_.value(row_.isNull(column) ? QString() : plainAmount(row_.getMoney(column)));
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
    const QString sql = QStringLiteral("select %1, Name, Strasse, PLZ, Ort, MahnenNach, SkontoTage, SkontoSatz from %2 "
                                       "order by %1").arg(key, table);
    CsvWriter writer;
    header(writer, creditors ? "KREDITORID;NAME;STRASSE;PLZ;ORT;MAHNENNACH;SKONTOTAGE;SKONTOSATZ"
                             : "DEBITORID;NAME;STRASSE;PLZ;ORT;MAHNENNACH;SKONTOTAGE;SKONTOSATZ");
    Statement select(connection, sql);
    select.execute();
    while (select.next()) {
        RowCells(writer, select).integer(0).text(1).text(2).text(3).text(4).integer(5).integer(6);
        // A rate in percent, kept as a double: written in its shortest decimal form.
        writer.value(select.isNull(7) ? QString() : plainAmount(Money::fromDouble(select.getDouble(7))));
        writer.endRecord();
    }
    select.close();
    return writer.bytes();
}

QByteArray openItems(platform::db::Connection& connection, bool creditors)
{
    const QString sql = QStringLiteral("select %1, BelegDatum, Beleg, Text1, SkontoDatum, MahnDatum, MwSt_Konto_Nr, "
                                       "OffenerBetrag from %2 order by OP_Nr")
                            .arg(creditors ? QStringLiteral("Kreditor_Nr") : QStringLiteral("Debitor_Nr"),
                                 creditors ? QStringLiteral("Kreditoren_OP") : QStringLiteral("Debitoren_OP"));
    return rowsOf(connection, sql,
                  creditors ? "KREDITORID;BELEGDATUM;BELEG;TEXT;SKONTODATUM;MAHNDATUM;USTKONTOID;OFFENERBETRAG"
                            : "DEBITORID;BELEGDATUM;BELEG;TEXT;SKONTODATUM;MAHNDATUM;USTKONTOID;OFFENERBETRAG",
                  [](RowCells& row) { row.integer(0).date(1).text(2).text(3).date(4).date(5).integer(6).amount(7); });
}

QByteArray sachkonten(platform::db::Connection& connection)
{
    return rowsOf(connection,
                  QStringLiteral("select Konto_Nr, Name, Kategorie, Spalten_Nr from Konto "
                                 "order by Konto_Nr, Spalten_Nr, StructA_Nr, StructAB_Nr"),
                  "KONTOID;NAME;KATEGORIE;KLASSE", [](RowCells& row) { row.integer(0).text(1).integer(2).integer(3); });
}

// A position of a merged split booking.
struct Position {
    int gegenKonto = 0;
    QString text;
    Money betrag;
    Money basisBetrag;
};

// The positions of every split booking, read once.
std::unordered_map<int, std::vector<Position>> bookingPositions(platform::db::Connection& connection)
{
    // qryBookingPositions, for all bookings at once.
    Statement qryBookingPositions(connection, QStringLiteral(
        "select Booking_Nr, GegenKonto_Nr, Text, Betrag, BasisBetrag from BookingPositions order by Booking_Nr, ID"));
    std::unordered_map<int, std::vector<Position>> positions;
    qryBookingPositions.execute();
    while (qryBookingPositions.next()) {
        positions[static_cast<int>(qryBookingPositions.getInt(0))].push_back(
            {static_cast<int>(qryBookingPositions.getInt(1)), qryBookingPositions.getString(2),
             qryBookingPositions.getMoney(3), qryBookingPositions.getMoney(4)});
    }
    qryBookingPositions.close();
    return positions;
}

QString amountOf(Money betrag, Money basisBetrag)
{
    return plainAmount(betrag.isZero() ? basisBetrag : betrag);
}

// The numbers of a list of the collection, looked up once per row of the journal.
std::unordered_set<int> numbersOf(const books::KontoList& list)
{
    std::unordered_set<int> numbers;
    for (const auto& konto : list)
        numbers.insert(konto->Konto_Nr);
    return numbers;
}

QByteArray buchungen(platform::db::Connection& connection, const CsvExportLookups& lookups)
{
    const std::unordered_set<int> debtors = numbersOf(lookups.collection.Debitoren_KList);
    const std::unordered_set<int> creditors = numbersOf(lookups.collection.Kreditoren_KList);
    const std::unordered_map<int, std::vector<Position>> positions = bookingPositions(connection);
    CsvWriter writer;
    header(writer, "BELEGDATUM;BUCHUNGSDATUM;TEXT;SOLLKONTO;HABENKONTO;BETRAG;BELEG;MWSTCODE");
    Statement select(connection, QStringLiteral(
        "select Buchung_Nr, BelegDatum, BuchungsDatum, Text1, SollKonto_Nr, HabenKonto_Nr, coalesce(Betrag, 0), "
        "coalesce(BasisBetrag, 0), Beleg_Nr, OPBeleg_Nr, MwSt_Code, Netto from Buchung "
        "where not (MwSt_Typ = 'TAB' and BuchungsTyp = 'KursDiffBuchung') order by Buchung_Nr"));
    select.execute();
    while (select.next()) {
        const int soll = static_cast<int>(select.getInt(4));
        const int haben = static_cast<int>(select.getInt(5));
        if (soll != 0 && haben != 0) {
            const bool settles = debtors.contains(haben) || creditors.contains(soll);
            RowCells(writer, select).date(1).date(2).text(3).integer(4).integer(5);
            const Money betrag = select.getMoney(6);
            const bool net = betrag.isZero() && lookups.netCodes.contains(select.getString(10));
            writer.value(net ? plainAmount(select.getMoney(11)) : amountOf(betrag, select.getMoney(7)));
            RowCells(writer, select).text(settles ? 9 : 8).text(10);
            writer.endRecord();
            continue;
        }
        const auto found = positions.find(static_cast<int>(select.getInt(0)));
        if (found == positions.end())
            continue;
        for (const Position& position : found->second) {
            RowCells(writer, select).date(1).date(2);
            writer.text(position.text);
            writer.value(QString::number(soll == 0 ? position.gegenKonto : soll));
            writer.value(QString::number(soll == 0 ? haben : position.gegenKonto));
            writer.value(amountOf(position.betrag, position.basisBetrag));
            RowCells(writer, select).text(8);
            writer.value(QString());
            writer.endRecord();
        }
    }
    select.close();
    return writer.bytes();
}

}  // namespace

QString fileNameOf(CsvExportFile file)
{
    static const QStringList names{QStringLiteral("Buchungen.csv"),   QStringLiteral("Debitoren.csv"),
                                   QStringLiteral("Kreditoren.csv"),  QStringLiteral("Sachkonten.csv"),
                                   QStringLiteral("OPDebitoren.csv"), QStringLiteral("OPKreditoren.csv")};
    return names[static_cast<int>(file)];
}

QString plainAmount(Money amount)
{
    QString text = amount.toExactString();
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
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
    }
    return {};
}

}  // namespace exchange
