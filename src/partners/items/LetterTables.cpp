/*
 * Fills and reads the tables that the invoice and dunning reports print from. LetterReads fetches
 * a debtor's address and open items through shared column maps. InvoiceTables and DunningTables
 * are emptied with clear. Each then takes one master row per debtor, that debtor's detail rows and
 * a closing update of totals, and remembers the order in which the debtors came. registerDataSets
 * gives the report closures that read the tables on demand, with the master rows sorted back into
 * that order. LetterSender reads the book's own header row.
 */
#include "partners/items/LetterTables.h"

#include "books/datamodule/OpenItemColumns.h"
#include "books/generators/Generators.h"
#include "books/partners/PartnerColumns.h"
#include "partners/items/Salutation.h"
#include "platform/db/ColumnMap.h"
#include "platform/report/ReportDataSet.h"

#include <algorithm>

namespace partners {

using platform::Money;
using platform::db::Statement;

namespace {

// Built once on first use. The open-item columns are narrowed to the ten a letter reads, and
// Mahnstufe maps onto LetterItem itself rather than onto the nested item.
const platform::db::ColumnMap<LetterItem>& letterItemColumns()
{
    static const auto columns = [] {
        static const QStringList read{QStringLiteral("OP_Nr"),         QStringLiteral("Debitor_Nr"),
                                      QStringLiteral("Beleg"),         QStringLiteral("BelegDatum"),
                                      QStringLiteral("MahnDatum"),     QStringLiteral("Text1"),
                                      QStringLiteral("OffenerBetrag"), QStringLiteral("MwSt_Prozent"),
                                      QStringLiteral("Status_Sign"),   QStringLiteral("SkontoDatum")};
        platform::db::ColumnMap<LetterItem> m;
        m.addNested(books::openItemColumns(books::AccountKind::Debtor).only(read), &LetterItem::item)
            .add("Mahnstufe", &LetterItem::Mahnstufe);
        return m;
    }();
    return columns;
}

// The debtor's columns a letter addresses it with.
const platform::db::ColumnMap<books::PartnerRecord>& letterAddressColumns()
{
    // Built once. QryDebitor takes both its select list and its read from this map, so the two
    // stay in step.
    static const auto columns = books::partnerRecordColumns(books::AccountKind::Debtor)
                                    .only({QStringLiteral("Debitor_Nr"), QStringLiteral("Anrede"), QStringLiteral("Vorname"),
                                           QStringLiteral("Name"), QStringLiteral("VName"), QStringLiteral("Strasse"),
                                           QStringLiteral("PLZ"), QStringLiteral("Ort"), QStringLiteral("Land"),
                                           QStringLiteral("Waehrung"), QStringLiteral("SkontoTage"),
                                           QStringLiteral("SkontoSatz"), QStringLiteral("MahnenNach")});
    return columns;
}

// "<columns> from Debitoren_OP ", the start of every item read after its "select".
QString itemColumnsFrom()
{
    // Select list and reader come from one map, so every item query yields exactly the fields that
    // readAll fills.
    return letterItemColumns().selectList() + QStringLiteral(" from Debitoren_OP ");
}

void bindOptionalDate(Statement& statement, const QString& name, const std::optional<QDate>& date)
{
    // A missing date goes in as SQL null rather than as some default date.
    if (date)
        statement.setDate(name, *date);
    else
        statement.setNull(name);
}

// Every row of a statement, the rows of the master table in the order the run wrote them (rows
// the run did not write last, by number).
platform::report::ReportDataSet rowsInRunOrder(const QString& name, Statement& select, const std::vector<int>& order)
{
    // The statement is executed before its rows are taken over into the data set.
    select.execute();
    platform::report::ReportDataSet read = platform::report::ReportDataSet::fromStatement(name, select);
    // A result without a Debitor_Nr field falls back to column 0 as the key.
    const int key = read.fieldIndex(QStringLiteral("Debitor_Nr")).value_or(0);
    const auto place = [&](const std::vector<platform::db::Value>& row) {
        // A null or non-integer key leaves nr null, and such a row sorts after every listed debtor
        // with number 0.
        const auto* nr = std::get_if<std::int64_t>(&row[static_cast<std::size_t>(key)]);
        const auto it = nr ? std::find(order.begin(), order.end(), static_cast<int>(*nr)) : order.end();
        // The sort key is the position in the run order, then the number. An unlisted debtor gets
        // position order.size(). Example: order {300, 100} and rows 100, 200, 300 give keys
        // (1,100), (2,200), (0,300), so the rows print 300, 100, 200.
        return std::pair(it - order.begin(), nr ? *nr : 0);
    };
    std::vector<std::vector<platform::db::Value>> rows = read.rows();
    // stable_sort keeps the statement's own order between rows with equal keys, such as two rows
    // of one debtor.
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) { return place(a) < place(b); });
    // A fresh data set with the same fields, filled in sorted order.
    platform::report::ReportDataSet sorted(name, read.fields());
    for (auto& row : rows)
        sorted.addRow(std::move(row));
    return sorted;
}

// The debtor's address columns, which both letters' master tables carry.
void bindAddress(Statement& insert, const books::PartnerRecord& debtor)
{
    // Both master inserts name these ten parameters, so each can share this binding.
    insert.setInt(QStringLiteral("Debitor_Nr"), debtor.Nr)
        .setString(QStringLiteral("Anrede"), debtor.Anrede)
        .setString(QStringLiteral("Vorname"), debtor.Vorname)
        .setString(QStringLiteral("Name"), debtor.Name)
        .setString(QStringLiteral("VName"), debtor.VName)
        .setString(QStringLiteral("Strasse"), debtor.Strasse)
        .setString(QStringLiteral("PLZ"), debtor.PLZ)
        .setString(QStringLiteral("Ort"), debtor.Ort)
        .setString(QStringLiteral("Land"), debtor.Land)
        .setString(QStringLiteral("Waehrung"), debtor.Waehrung);
}

platform::report::ReportDataSet allRows(const QString& name, Statement& select)
{
    select.execute();
    return platform::report::ReportDataSet::fromStatement(name, select);
}

}  // namespace

// A stored second currency of 'e' comes out as an empty string; any other value comes out as
// stored.
LetterSender::LetterSender(platform::db::Connection& connection)
    : QryBH_(connection, QStringLiteral(
          "Select Firma, Bezeichnung, Steuernummer, Ref_Nr, MwStTitle, ERFilterTitle, Strasse, PLZ, Ort, Land, BasisWaehrung,"
          " case when ZweitWaehrung = 'e' then '' else ZweitWaehrung end as ZweitWaehrung from Buchhaltung"))
{
}

platform::report::ReportDataSet LetterSender::QryBH()
{
    // Each call runs the query again.
    return allRows(QStringLiteral("BH"), QryBH_);
}

LetterReads::LetterReads(platform::db::Connection& connection)
    : QryDebitor_(connection, QStringLiteral(
          "select %1 from Debitoren where Debitor_Nr = :Debitor_Nr").arg(letterAddressColumns().selectList()))
    , QryRechnung_(connection, QStringLiteral("select ") + itemColumnsFrom() +
          QStringLiteral("where Debitor_Nr = :Debitor_Nr and Status_Sign in ('A', 'R') order by BelegDatum, OP_Nr"))
    , QryMofDebitor_(connection, QStringLiteral("select ") + itemColumnsFrom() +
          QStringLiteral("where Debitor_Nr = :D_Nr and Status_Sign = 'M' order by Mahnstufe desc, BelegDatum, OP_Nr"))
    , item_(connection, QStringLiteral("select ") + itemColumnsFrom() + QStringLiteral("where OP_Nr = :OP_Nr"))
    , itemsOfDebtor_(connection, QStringLiteral("select ") + itemColumnsFrom() + QStringLiteral("where Debitor_Nr = :Debitor_Nr"))
{
}

std::optional<books::PartnerRecord> LetterReads::QryDebitor(int debitorNr)
{
    QryDebitor_.setInt(QStringLiteral("Debitor_Nr"), debitorNr);
    // No debtor with that number gives an empty result, and no text is changed.
    std::optional<books::PartnerRecord> debtor = letterAddressColumns().readFirst(QryDebitor_);
    if (debtor) {
        // The stored salutation is passed through letterSalutation before any letter uses it.
        debtor->Anrede = letterSalutation(debtor->Anrede);
        // A name without first name is stored behind a blank, which the address line drops.
        debtor->VName = debtor->VName.trimmed();
    }
    return debtor;
}

std::vector<LetterItem> LetterReads::readItems(Statement& select)
{
    const platform::db::ClosingRows closing(select);
    return letterItemColumns().readAll(select);
}

std::vector<LetterItem> LetterReads::QryRechnung(int debitorNr)
{
    QryRechnung_.setInt(QStringLiteral("Debitor_Nr"), debitorNr);
    return readItems(QryRechnung_);
}

std::vector<LetterItem> LetterReads::QryMofDebitor(int debitorNr)
{
    QryMofDebitor_.setInt(QStringLiteral("D_Nr"), debitorNr);
    return readItems(QryMofDebitor_);
}

std::optional<LetterItem> LetterReads::item(int opNr)
{
    item_.setInt(QStringLiteral("OP_Nr"), opNr);
    std::vector<LetterItem> found = readItems(item_);
    // No match gives an empty result; if several rows match, the first is kept.
    return found.empty() ? std::nullopt : std::optional<LetterItem>(std::move(found.front()));
}

std::vector<LetterItem> LetterReads::itemsOfDebtor(int debitorNr)
{
    itemsOfDebtor_.setInt(QStringLiteral("Debitor_Nr"), debitorNr);
    return readItems(itemsOfDebtor_);
}

InvoiceTables::InvoiceTables(platform::db::Connection& connection)
    : deleteRechnung_(connection, QStringLiteral("delete from Rechnung"))
    , deletePositionen_(connection, QStringLiteral("delete from RechnungPositionen"))
    , insertRechnung_(connection, QStringLiteral(
          "insert into Rechnung (Debitor_Nr, Anrede, Vorname, Name, VName, Strasse, PLZ, Ort, Land, USt_ID, Waehrung, "
          "RechnungsText, SkontoSatz, SkontoTage) values (:Debitor_Nr, :Anrede, :Vorname, :Name, :VName, :Strasse, :PLZ, "
          ":Ort, :Land, :USt_ID, :Waehrung, :RechnungsText, :SkontoSatz, :SkontoTage)"))
    , insertPosition_(connection, QStringLiteral(
          "insert into RechnungPositionen (Debitor_Nr, Beleg, BelegDatum, Text1, OffenerBetrag, MwSt_Prozent, MwStBetrag) "
          "values (:Debitor_Nr, :Beleg, :BelegDatum, :Text1, :OffenerBetrag, :MwSt_Prozent, :MwStBetrag)"))
    , update_(connection, QStringLiteral(
          "Update Rechnung Set SkontoBetrag = :SB, Betrag = :B where Debitor_Nr = :Debitor_Nr"))
    , Rechnung_(connection, QStringLiteral("select * from Rechnung"))
    , RechnungPositionen_(connection, QStringLiteral("select * from RechnungPositionen order by Debitor_Nr, BelegDatum, Beleg"))
{
}

void InvoiceTables::clear()
{
    // Detail rows go before master rows. Clearing order_ makes the next run's master order start
    // empty.
    deletePositionen_.execute();
    deleteRechnung_.execute();
    order_.clear();
}

void InvoiceTables::insertRechnung(const books::PartnerRecord& debtor, const QString& rechnungsText, const QString& ustId)
{
    // The address comes first, then the columns only an invoice has.
    bindAddress(insertRechnung_, debtor);
    insertRechnung_.setString(QStringLiteral("USt_ID"), ustId)
        .setTextBlob(QStringLiteral("RechnungsText"), rechnungsText)
        .setDouble(QStringLiteral("SkontoSatz"), debtor.SkontoSatz)
        .setInt(QStringLiteral("SkontoTage"), debtor.SkontoTage)
        .execute();
    // The debtor's place in order_ decides where its invoice appears in the "Rechnung" data set.
    order_.push_back(debtor.Nr);
}

void InvoiceTables::insertPosition(int debitorNr, const LetterItem& line)
{
    // A position is tied to its invoice only by Debitor_Nr. MwStBetrag is the VAT that vatIncluded
    // finds in the line, rounded to cents.
    insertPosition_.setInt(QStringLiteral("Debitor_Nr"), debitorNr)
        .setString(QStringLiteral("Beleg"), line.item.Beleg)
        .setString(QStringLiteral("Text1"), line.item.Text1)
        .setMoney(QStringLiteral("OffenerBetrag"), line.item.OffenerBetrag.roundedToCents())
        .setDouble(QStringLiteral("MwSt_Prozent"), line.item.MwSt_Prozent)
        .setMoney(QStringLiteral("MwStBetrag"), line.vatIncluded().roundedToCents());
    // The date is bound after the chained setters because it may be null.
    bindOptionalDate(insertPosition_, QStringLiteral("BelegDatum"), line.item.BelegDatum);
    insertPosition_.execute();
}

void InvoiceTables::QryUpdateRechnung(int debitorNr, Money skontoBetrag, Money betrag)
{
    // Both totals are rounded to cents. The update sets every Rechnung row of that debtor.
    update_.setMoney(QStringLiteral("SB"), skontoBetrag.roundedToCents())
        .setMoney(QStringLiteral("B"), betrag.roundedToCents())
        .setInt(QStringLiteral("Debitor_Nr"), debitorNr)
        .execute();
}

void InvoiceTables::registerDataSets(platform::report::ReportDataSets& dataSets)
{
    // The closures capture this, so the tables object must outlive the data sets. Each read runs
    // its select again, and only the master rows are sorted into run order.
    dataSets.add(QStringLiteral("Rechnung"), [this] { return rowsInRunOrder(QStringLiteral("Rechnung"), Rechnung_, order_); });
    dataSets.add(QStringLiteral("RPositionsDataSet"),
                 [this] { return allRows(QStringLiteral("RPositionsDataSet"), RechnungPositionen_); });
}

DunningTables::DunningTables(platform::db::Connection& connection)
    : connection_(connection)
    , deleteMahnung_(connection, QStringLiteral("delete from Mahnung"))
    , deleteStufen_(connection, QStringLiteral("delete from MahnungStufen"))
    , deletePositionen_(connection, QStringLiteral("delete from MahnungPositionen"))
    , insertMahnung_(connection, QStringLiteral(
          "insert into Mahnung (Debitor_Nr, Anrede, Vorname, Name, VName, Strasse, PLZ, Ort, Land, Waehrung) "
          "values (:Debitor_Nr, :Anrede, :Vorname, :Name, :VName, :Strasse, :PLZ, :Ort, :Land, :Waehrung)"))
    , insertStufe_(connection, QStringLiteral(
          "insert into MahnungStufen (ID, Debitor_Nr, Mahnstufe, Mahntext, Mahnkosten) "
          "values (:ID, :Debitor_Nr, :Mahnstufe, :Mahntext, :Mahnkosten)"))
    , insertPosition_(connection, QStringLiteral(
          "insert into MahnungPositionen (Mahnstufe_ID, Beleg, BelegDatum, MahnDatum, Text1, OffenerBetrag) "
          "values (:Mahnstufe_ID, :Beleg, :BelegDatum, :MahnDatum, :Text1, :OffenerBetrag)"))
    , update_(connection, QStringLiteral(
          "Update Mahnung Set SumDebitorBetrag = :SumDebitorBetrag, Verzugszins = :Verzugszins where Debitor_Nr = :Debitor_Nr"))
    , Mahnung_(connection, QStringLiteral("select * from Mahnung"))
    , MahnungStufen_(connection, QStringLiteral("select * from MahnungStufen order by ID"))
    , MahnungPositionen_(connection, QStringLiteral("select * from MahnungPositionen order by Mahnstufe_ID, BelegDatum, Beleg"))
{
}

void DunningTables::clear()
{
    // Positions, then levels, then master rows, each child table before its parent.
    deletePositionen_.execute();
    deleteStufen_.execute();
    deleteMahnung_.execute();
    order_.clear();
}

void DunningTables::insertMahnung(const books::PartnerRecord& debtor)
{
    bindAddress(insertMahnung_, debtor);
    insertMahnung_.execute();
    // As with invoices, order_ fixes where this debtor's letter appears in "MahnungDataSet".
    order_.push_back(debtor.Nr);
}

int DunningTables::insertStufe(int debitorNr, int mahnstufe, const QString& mahntext, Money mahnkosten)
{
    // The level ID comes from the MahnungStufeNr generator, and the returned id is what
    // insertPosition takes as stufeId.
    const int id = books::GetNextID(connection_, books::Generator::MahnungStufeNr);
    insertStufe_.setInt(QStringLiteral("ID"), id)
        .setInt(QStringLiteral("Debitor_Nr"), debitorNr)
        .setInt(QStringLiteral("Mahnstufe"), mahnstufe)
        .setTextBlob(QStringLiteral("Mahntext"), mahntext)
        .setMoney(QStringLiteral("Mahnkosten"), mahnkosten.roundedToCents())
        .execute();
    return id;
}

void DunningTables::insertPosition(int stufeId, const LetterItem& line, std::optional<QDate> mahnDatum)
{
    // The dunning date is the caller's argument, not the item's stored MahnDatum, and it is bound
    // as null when absent.
    insertPosition_.setInt(QStringLiteral("Mahnstufe_ID"), stufeId)
        .setString(QStringLiteral("Beleg"), line.item.Beleg)
        .setString(QStringLiteral("Text1"), line.item.Text1)
        .setMoney(QStringLiteral("OffenerBetrag"), line.item.OffenerBetrag.roundedToCents());
    bindOptionalDate(insertPosition_, QStringLiteral("BelegDatum"), line.item.BelegDatum);
    bindOptionalDate(insertPosition_, QStringLiteral("MahnDatum"), mahnDatum);
    insertPosition_.execute();
}

void DunningTables::QryUpdVerzugszinsDebitor(int debitorNr, Money sumDebitorBetrag, Money verzugszins)
{
    // Both amounts are rounded to cents before being written into every Mahnung row of that
    // debtor.
    update_.setMoney(QStringLiteral("SumDebitorBetrag"), sumDebitorBetrag.roundedToCents())
        .setMoney(QStringLiteral("Verzugszins"), verzugszins.roundedToCents())
        .setInt(QStringLiteral("Debitor_Nr"), debitorNr)
        .execute();
}

void DunningTables::registerDataSets(platform::report::ReportDataSets& dataSets)
{
    dataSets.add(QStringLiteral("MahnungDataSet"),
                 [this] { return rowsInRunOrder(QStringLiteral("MahnungDataSet"), Mahnung_, order_); });
    // Levels print in ID order, so in the order the generator handed out their IDs. Positions are
    // grouped by level ID, then by document date and document.
    dataSets.add(QStringLiteral("MahnStufenDataSet"), [this] { return allRows(QStringLiteral("MahnStufenDataSet"), MahnungStufen_); });
    dataSets.add(QStringLiteral("MahnPositionDataSet"),
                 [this] { return allRows(QStringLiteral("MahnPositionDataSet"), MahnungPositionen_); });
}

}  // namespace partners
