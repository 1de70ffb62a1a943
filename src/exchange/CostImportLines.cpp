/*
 * Defines the CSV import kinds for cost centres and cost bookings, and the line handlers that
 * check and write their lines. Cost centres go through a CostInstanceWriter; a number already in
 * Kosten_ST, or one repeated in the file, is reported as existing instead of inserted. At the end
 * the change is reported and the centre list is reloaded. Cost bookings are written by filling the
 * cost booking capture's fields and calling its insert, so check keeps only lines whose cost type
 * and centre appear in that capture's lists. prepare initialises the capture and end closes it.
 */
#include "exchange/CostImportLines.h"

#include "exchange/CsvImportTexts.h"

#include "books/BooksChanged.h"
#include "books/Context.h"
#include "books/collection/ContoCollectionLoader.h"
#include "journal/costs/CostDistribution.h"
#include "journal/costs/TKostenBuchungsErfassung.h"
#include "platform/db/Statement.h"
#include "platform/ui/Prompts.h"

namespace exchange {

using platform::Money;

const CsvImportKind& costCentreImportKind()
{
    // Built once, on the first call. The lambda lets the alternative names be set after the brace
    // initialisation.
    static const CsvImportKind kind = [] {
        CsvImportKind kind{
            QStringLiteral("Kostenstellen importieren aus CSV-File"),
            QStringLiteral("Öffnen Buchungen"),
            10,
            {
                {QStringLiteral("Kostenstellen-Nr"), CsvValueType::Integer, 0, true,
                 requiredValueText(QStringLiteral("Kostenstelle Nr"))},
                {QStringLiteral("Bezeichnung"), CsvValueType::Text, 100, true, requiredValueText(QStringLiteral("Bezeichnung"))},
            },
            CsvEmptyLines::Skip,
            CsvHeaderNames::AddToLists,
            QStringLiteral("Kostenstellen wurden erfolgreich importiert"),
        };
        // The export's "Kostenstellen.csv" names the labels; these are the table's columns.
        kind.fields[0].otherNames = {QStringLiteral("KS_Nr")};
        // The indices follow the order of the fields above: 0 is the number, 1 the name.
        kind.fields[1].otherNames = {QStringLiteral("KS_Name")};
        return kind;
    }();
    return kind;
}

const CsvImportKind& costBookingImportKind()
{
    static const CsvImportKind kind = [] {
        CsvImportKind kind{
            QStringLiteral("Kostenbuchungen importieren aus CSV-File"),
            QStringLiteral("Öffnen Buchungen"),
            5,
            {
                {QStringLiteral("Belegdatum"), CsvValueType::Date, 0, true, requiredValueText(QStringLiteral("Belegdatum"))},
                {QStringLiteral("Kostenart"), CsvValueType::Text, 20, true, requiredValueText(QStringLiteral("Kostenart"))},
                {QStringLiteral("Beleg"), CsvValueType::Text, 100},
                {QStringLiteral("Kostenstelle"), CsvValueType::Integer, 0, true,
                 requiredValueText(QStringLiteral("Kostenstelle"))},
                {QStringLiteral("Betrag"), CsvValueType::Amount, 0, true, requiredValueText(QStringLiteral("Betrag"))},
            },
            CsvEmptyLines::Skip,
            CsvHeaderNames::AddToLists,
            QStringLiteral("Kostenbuchungen wurden erfolgreich importiert"),
        };
        // The export's "Kostenbuchungen.csv" names the labels; these are the tables' columns.
        kind.fields[1].otherNames = {QStringLiteral("KostenArt_Nr")};
        kind.fields[2].otherNames = {QStringLiteral("Beleg_Nr")};
        // Index 1 is Kostenart, 2 Beleg and 3 Kostenstelle; Belegdatum and Betrag keep their
        // labels only.
        kind.fields[3].otherNames = {QStringLiteral("KostenStelle_Nr")};
        return kind;
    }();
    return kind;
}

CostCentreImportLines::CostCentreImportLines(books::Context& context)
    : context_(context)
    , writer_(context.UniDBConnection1())
{
}

bool CostCentreImportLines::prepare()
{
    lines_.clear();
    taken_.clear();
    // taken_ starts with every number already in the table.
    platform::db::Statement numbers(context_.UniDBConnection1(), QStringLiteral("select KS_Nr from Kosten_ST"));
    numbers.execute();
    while (numbers.next())
        taken_.insert(static_cast<int>(numbers.getInt(0)));
    numbers.close();
    return true;
}

void CostCentreImportLines::check(const CsvLine& line, CsvProblems&)
{
    Line kept;
    kept.centre.KS_Nr = line.cells[CentreNr].integer();
    kept.centre.KS_Name = line.cells[CentreName].textValue();
    // The insert fails for a number that is already taken, whether in the table or earlier in the
    // file. If the file names centre 5 twice, the second line is marked as existing.
    kept.exists = !taken_.insert(kept.centre.KS_Nr).second;
    lines_.push_back(std::move(kept));
}

std::optional<QString> CostCentreImportLines::write(int index)
{
    const Line& line = lines_[static_cast<std::size_t>(index)];
    // An existing centre, or one the writer finds in use, only shows a message; the line still
    // counts as written.
    if (line.exists || writer_.insert(line.centre) == books::CostInstanceWriter::InsertResult::NumberInUse)
        context_.prompts().message(kKostenstelleExistiertText.arg(line.centre.KS_Nr), platform::MessageKind::Information);
    return std::nullopt;
}

void CostCentreImportLines::writeEnd()
{
    // Reports the Kosten_ST table as changed, once after all lines.
    books::BooksChange change;
    change.tables.insert(QStringLiteral("Kosten_ST"));
    context_.booksChanged().report(change);
}

void CostCentreImportLines::finish()
{
    // Reloads the centre list so that the new centres can be chosen.
    context_.ContoLoader().LoadInKSList();
}

CostBookingImportLines::CostBookingImportLines(books::Context& context, journal::TKostenBuchungsErfassung& capture)
    : context_(context)
    , capture_(capture)
{
}

bool CostBookingImportLines::prepare()
{
    lines_.clear();
    capture_.Init();
    // Set after Init, so the capture knows it is being driven by the import.
    capture_.CSVKBookingsImport = true;
    return true;
}

void CostBookingImportLines::end()
{
    lines_.clear();
    capture_.FormClose();
}

void CostBookingImportLines::check(const CsvLine& line, CsvProblems& problems)
{
    const auto cell = [&line](CostBookingField field) -> const CsvCell& { return line.cells[field]; };
    const books::TContoCollection& collection = *context_.ContoCollection();
    Line kept;
    // The cost type as the file writes it: "0400" names no item of "400 …".
    const QString kostenArt = cell(CostKostenart).textValue().trimmed();
    bool isNumber = false;
    const int kostenArtNr = kostenArt.toInt(&isNumber);
    // "0400" reads as 400 and is found, giving the label "0400 <name>". Text that is not a number,
    // or 0, leaves the label empty, and that fails the list check below.
    if (const books::TKonto* konto = isNumber && kostenArtNr != 0 ? collection.FindKonto(kostenArtNr) : nullptr)
        kept.kostenArt = kostenArt + QLatin1Char(' ') + konto->Konto_Name;
    const int centreNr = cell(CostKostenstelle).integer();
    if (const books::TKostenKonto* centre = collection.FindKostenKonto(centreNr))
        kept.kostenStelle = QString::number(centreNr) + QLatin1Char(' ') + centre->KostenKonto_Name;
    kept.belegDatum = cell(CostBelegdatum).date();
    // An empty voucher is written as "e".
    kept.beleg = cell(CostBeleg).isEmpty() ? QStringLiteral("e") : cell(CostBeleg).textValue();
    kept.betrag = cell(CostBetrag).amount();
    // Both labels must be entries of the capture's lists, and the amount must not round to zero;
    // 0.004 rounds to 0.00 and is refused.
    const bool complete = capture_.cbPKostenArt.IndexOf(kept.kostenArt) >= 0
                          && capture_.cbKostenStelle.IndexOf(kept.kostenStelle) >= 0
                          && !kept.betrag.roundedToCents().isZero();
    if (!complete) {
        // Column 0 marks the line as a whole.
        problems.add(line.line, 0, journal::kDatenVervollstaendigenText);
        return;
    }
    lines_.push_back(std::move(kept));
}

std::optional<QString> CostBookingImportLines::write(int index)
{
    const Line& line = lines_[static_cast<std::size_t>(index)];
    // The fields are filled in the same order in which the capture is used by hand, and then
    // inserted.
    capture_.cbPKostenArt.selectText(line.kostenArt);
    capture_.cxDateEdit1 = line.belegDatum;
    capture_.ceBelegNr = line.beleg;
    // The total and the line amount are the same, so each file line is a booking with a single
    // line.
    capture_.ceGesamtBetrag.setValue(line.betrag);
    capture_.cbKostenStelle.selectText(line.kostenStelle);
    capture_.ceBetrag.setValue(line.betrag);
    capture_.bInsertClick();
    // The dialog said why it kept the booking; its message is held with the line.
    if (!capture_.KBuchung_OK)
        return kKostenbuchungNichtGespeichertText;
    return std::nullopt;
}

}  // namespace exchange
