/*
 * Builds the debtor and creditor CSV import kinds and implements the line handler that inserts or
 * updates partners. prepare reads the side's existing partners into partners_ and opens the
 * currency list. check validates a line, builds its record from the partner as the file has left
 * it so far, and stores that record back, so later lines build on earlier ones. write inserts or
 * updates each kept record through the partner writer. writeEnd reports the changed table, finish
 * reloads the side's list in the account loader, and end drops the state.
 */
#include "exchange/PartnerImportLines.h"

#include "exchange/CsvImportTexts.h"

#include "books/BookkeepingState.h"
#include "books/BooksChanged.h"
#include "books/Context.h"
#include "books/collection/ContoCollectionLoader.h"
#include "partners/PartnerEntryCurrencies.h"
#include "partners/PartnerSide.h"

namespace exchange {

namespace {

// The kind of a side; the two differ in their table's names and texts only.
CsvImportKind makeKind(books::AccountKind side)
{
    // Any side other than Debtor gets the creditor names and texts.
    const bool debtors = side == books::AccountKind::Debtor;
    const QString partner = debtors ? QStringLiteral("Debitor") : QStringLiteral("Kreditor");
    const QString plural = debtors ? QStringLiteral("Debitoren") : QStringLiteral("Kreditoren");
    // The fields follow PartnerField's order because recordOf and check index cells by that enum.
    // Only the number and the name are required.
    CsvImportKind kind{
        plural + QStringLiteral(" importieren aus CSV-File (Konsolidierung)"),
        QStringLiteral("Öffnen ") + plural,
        10,
        {
            {partner + QStringLiteral("_Nr"), CsvValueType::Integer, 0, true,
             requiredValueText(partner + QStringLiteral(" Nr"))},
            {QStringLiteral("Name"), CsvValueType::Text, 100, true, requiredValueText(partner + QStringLiteral(" Name"))},
            {QStringLiteral("Mahn-Tage"), CsvValueType::Integer},
            {QStringLiteral("Skonto-Tage"), CsvValueType::Integer},
            {QStringLiteral("Skonto-Satz"), CsvValueType::Rate},
            {QStringLiteral("Strasse"), CsvValueType::Text, 100},
            {QStringLiteral("PLZ"), CsvValueType::Text, 20},
            {QStringLiteral("Ort"), CsvValueType::Text, 100},
            {QStringLiteral("Währung"), CsvValueType::Text, 10},
        },
        CsvEmptyLines::Skip,
        CsvHeaderNames::AddToLists,
        plural + QStringLiteral(" wurden erfolgreich importiert"),
    };
    // The names of the export's "Debitoren.csv" / "Kreditoren.csv" and the table's columns.
    kind.fields[0].otherNames = {partner.toUpper() + QStringLiteral("ID")};
    // MahnenNach is the record's column that receives the Mahn-Tage value in recordOf.
    kind.fields[2].otherNames = {QStringLiteral("MahnenNach")};
    // Waehrung is the enum's last value, index 8, so it addresses the same entry as a literal
    // index would.
    kind.fields[Waehrung].otherNames = {QStringLiteral("Waehrung")};
    return kind;
}

const partners::PartnerSide& partnerSide(books::AccountKind side)
{
    // Any side other than Creditor uses the debtor side's texts.
    return side == books::AccountKind::Creditor ? partners::creditorSide() : partners::debtorSide();
}

// A text column: empty is "e".
QString textOr(const CsvCell& cell)
{
    return cell.isEmpty() ? QStringLiteral("e") : cell.textValue();
}

}  // namespace

const CsvImportKind& partnerImportKind(books::AccountKind side)
{
    static const CsvImportKind debtors = makeKind(books::AccountKind::Debtor);
    static const CsvImportKind creditors = makeKind(books::AccountKind::Creditor);
    // Function-local statics build each kind once, and every later call returns the same
    // reference.
    return side == books::AccountKind::Creditor ? creditors : debtors;
}

PartnerImportLines::PartnerImportLines(books::Context& context, books::AccountKind side)
    : context_(context)
    , side_(side)
    , writer_(context.UniDBConnection1())
    , icons_(context.programFolder())
{
}

bool PartnerImportLines::prepare()
{
    lines_.clear();
    partners_.clear();
    // The currency list is rebuilt from the context at each prepare, so a run sees the currencies
    // known at its start.
    currencies_.emplace(context_);
    for (books::PartnerRecord& record : writer_.readAll(side_))
        partners_.emplace(record.Nr, std::move(record));
    return true;
}

void PartnerImportLines::end()
{
    lines_.clear();
    partners_.clear();
    currencies_.reset();
}

books::PartnerRecord PartnerImportLines::recordOf(const CsvLine& line, const books::PartnerRecord& before,
                                                  const std::optional<QString>& waehrung) const
{
    const auto cell = [&line](PartnerField field) -> const CsvCell& { return line.cells[field]; };
    const auto integerOr0 = [&cell](PartnerField field) { return cell(field).isEmpty() ? 0 : cell(field).integer(); };
    // Starting from the previous record keeps every column the file does not map.
    books::PartnerRecord record = before;
    record.Nr = cell(PartnerNr).integer();
    record.Name = cell(PartnerName).textValue();
    // The composed name combines the record's existing first name with the new name.
    record.VName = books::composedVName(record.Vorname, record.Name);
    // Unmapped and empty differ: a file without Mahn-Tage leaves MahnenNach untouched, while a
    // mapped but empty cell sets it to 0.
    if (cell(MahnTage).mapped)
        record.MahnenNach = integerOr0(MahnTage);
    if (cell(SkontoTage).mapped)
        record.SkontoTage = integerOr0(SkontoTage);
    if (cell(SkontoSatz).mapped)
        record.SkontoSatz = cell(SkontoSatz).isEmpty() ? 0.0 : cell(SkontoSatz).amount().toDouble();
    // Each mapped text column is overwritten, and an empty cell becomes "e".
    for (const auto& [field, text] : {std::pair{Strasse, &record.Strasse}, std::pair{PLZ, &record.PLZ},
                                      std::pair{Ort, &record.Ort}}) {
        if (cell(field).mapped)
            *text = textOr(cell(field));
    }
    // Without a currency from the line, the record keeps the currency it started with, which is
    // the base currency for a new partner.
    if (waehrung)
        record.Waehrung = *waehrung;
    return record;
}

std::optional<QString> PartnerImportLines::currencyOf(const CsvLine& line, CsvProblems& problems) const
{
    // A file of the older layout, or an empty value, keeps the currency.
    const CsvCell& cell = line.cells[Waehrung];
    if (cell.isEmpty())
        return std::nullopt;
    const books::BookkeepingState& state = context_.State();
    // Without foreign currencies every partner is kept in the base currency: any other code is
    // refused, not dropped unseen.
    if (!state.KPandFW) {
        // The codes are compared in normalised form, so a base currency written differently is
        // accepted. Even then, nullopt is returned and the record keeps its currency.
        if (partners::PartnerEntryCurrencies::normalised(cell.textValue())
            != partners::PartnerEntryCurrencies::normalised(state.AktBasisWaehrung))
            problems.add(line.line, cell.column,
                         kPartnerNurBasiswaehrungText.arg(quotedValue(cell.textValue()), state.AktBasisWaehrung));
        return std::nullopt;
    }
    // known gives the stored form of a known code and nullopt for an unknown one, which is then
    // reported.
    const std::optional<QString> known = currencies_->known(cell.textValue());
    if (!known)
        problems.add(line.line, cell.column, partners::kWaehrungUnbekanntText.arg(quotedValue(cell.textValue())));
    return known;
}

void PartnerImportLines::check(const CsvLine& line, CsvProblems& problems)
{
    // The count before the checks tells whether this line added problems, independent of earlier
    // lines.
    const int before = problems.count();
    const CsvCell& number = line.cells[PartnerNr];
    const int nr = number.integer();
    // A number of 0 or less is refused. Checking continues, so one line lists all of its problems.
    if (nr <= 0)
        problems.add(line.line, number.column, kPartnerNummerText);
    for (const PartnerField days : {MahnTage, SkontoTage}) {
        const CsvCell& cell = line.cells[days];
        if (!cell.isEmpty() && cell.integer() < 0)
            problems.add(line.line, cell.column, kPartnerTageText);
    }
    const CsvCell& rate = line.cells[SkontoSatz];
    // The discount rate must lie between 0 and 100, both ends included.
    if (!rate.isEmpty() && (rate.amount() < platform::Money() || rate.amount() > platform::Money::fromWhole(100)))
        problems.add(line.line, rate.column, kPartnerSkontoSatzText);
    const auto known = partners_.find(nr);
    const bool insert = known == partners_.end();
    // Only new numbers are checked against taken account numbers. An existing partner already owns
    // its account.
    if (insert && nr > 0 && writer_.kontoNumberTaken(nr))
        problems.add(line.line, number.column, partners::kKontoVergebenText);
    const std::optional<QString> waehrung = currencyOf(line, problems);
    // As the list refuses it: the partner's bookings are in its currency.
    if (!insert && waehrung && *waehrung != known->second.Waehrung && writer_.hasBookings(side_, nr))
        problems.add(line.line, line.cells[Waehrung].column,
                     partnerSide(side_).currencyChangeRefusal
                         + kCsvStattText.arg(quotedValue(line.cells[Waehrung].textValue()), known->second.Waehrung));
    // A line with any problem of its own is dropped and leaves partners_ unchanged.
    if (problems.count() > before)
        return;
    books::PartnerRecord fresh;
    fresh.Waehrung = context_.State().AktBasisWaehrung;
    // A new partner starts in the base currency, with "e" in the address columns the file may not
    // map.
    fresh.Strasse = fresh.PLZ = fresh.Ort = QStringLiteral("e");
    Line kept{recordOf(line, insert ? fresh : known->second, waehrung), insert};
    // A later line of the same number updates what this one writes.
    partners_[nr] = kept.record;
    lines_.push_back(std::move(kept));
}

std::optional<QString> PartnerImportLines::write(int index)
{
    const Line& line = lines_[static_cast<std::size_t>(index)];
    // The base currency goes along to the writer for both inserts and updates.
    const QString& base = context_.State().AktBasisWaehrung;
    if (line.insert)
        writer_.insert(side_, line.record, icons_.icon(books::StatusIcons::Empty), base);
    else
        writer_.update(side_, line.record, base);
    return std::nullopt;
}

void PartnerImportLines::writeEnd()
{
    books::BooksChange change;
    change.tables.insert(side_ == books::AccountKind::Creditor ? QStringLiteral("Kreditoren") : QStringLiteral("Debitoren"));
    context_.booksChanged().report(change);
}

void PartnerImportLines::finish()
{
    // Reloads the side's list from the database, so the account collection sees the imported
    // partners.
    books::ContoCollectionLoader& loader = context_.ContoLoader();
    if (side_ == books::AccountKind::Creditor)
        loader.LoadInKreditorenList();
    else
        loader.LoadInDebitorenList();
}

}  // namespace exchange
