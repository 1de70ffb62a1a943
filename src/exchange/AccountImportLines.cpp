/*
 * Imports accounts from a CSV file into table `Konto`, either added to the chart (integration) or
 * replacing its classes 1 to 4 (re-creation). `AccountImportLines` is driven through the
 * `CsvLineHandler` steps. `prepare` loads the account numbers that will remain and the known
 * category codes, and in re-creation it refuses when bookings exist. `check` turns each line into
 * a `Line` that carries either problems, a skip text or group marks. `writeStart`, `write` and
 * `writeEnd` delete, insert and complete the chart, and `finish` reloads the account lists.
 * `taken_` is shared by these steps: filled in `prepare`, grown by `check`, and read in
 * `writeEnd`. The field descriptions for both modes come from `accountImportKind`.
 */
#include "exchange/AccountImportLines.h"

#include "exchange/CsvImportTexts.h"

#include "accounts/AccountLookups.h"
#include "books/BookkeepingState.h"
#include "books/BooksChanged.h"
#include "books/ColumnClass.h"
#include "books/Context.h"
#include "books/collection/ContoCollectionLoader.h"
#include "platform/db/Connection.h"
#include "platform/ui/Prompts.h"

namespace exchange {

namespace {

// The opening account that the re-creation adds when neither the remaining chart nor the file
// holds it.
constexpr int kOpeningAccount = 9000;
// The class that the export gives personal accounts; such lines are listed, not written.
constexpr int kPersonalClass = 6;

bool isRecreation(AccountImportMode mode)
{
    return mode == AccountImportMode::Recreation;
}

CsvImportKind makeKind(AccountImportMode mode)
{
    const bool recreation = isRecreation(mode);
    // The four shared fields are all required. Re-creation skips empty lines, while integration
    // treats an empty line as the end of the file.
    CsvImportKind kind{
        recreation ? QStringLiteral("Konten neu importieren  aus CSV-File") : QStringLiteral("Import Konten via Integration"),
        QStringLiteral("Öffnen Konten"),
        10,
        {
            {QStringLiteral("Konto_Nr"), CsvValueType::Integer, 0, true, requiredValueText(QStringLiteral("Konto Nr"))},
            {QStringLiteral("Kontoname"), CsvValueType::Text, 100, true,
             requiredValueText(recreation ? QStringLiteral("Kontoname") : QStringLiteral("Konto Name"))},
            {QStringLiteral("Kontokategorie"), CsvValueType::Integer, 0, true,
             requiredValueText(recreation ? QStringLiteral("Kategorie") : QStringLiteral("Kontokategorie"))},
            {QStringLiteral("Kontoklasse"), CsvValueType::Integer, 0, true, requiredValueText(QStringLiteral("Kontoklasse"))},
        },
        recreation ? CsvEmptyLines::Skip : CsvEmptyLines::EndOfFile,
        CsvHeaderNames::ReplaceLists,
        QStringLiteral("Konten wurden erfolgreich importiert"),
    };
    // Re-creation appends four group fields, giving the eight fields in the order of
    // `AccountField`.
    if (recreation) {
        kind.fields.push_back({QStringLiteral("Supergruppe Nr"), CsvValueType::Integer, 0, true,
                               requiredValueText(QStringLiteral("Supergruppe Nr"))});
        kind.fields.push_back({QStringLiteral("Supergruppe Name"), CsvValueType::Text, 100, true,
                               requiredValueText(QStringLiteral("Supergruppe Name"))});
        kind.fields.push_back({QStringLiteral("Subgruppe Nr"), CsvValueType::Integer, 0, true,
                               requiredValueText(QStringLiteral("Gruppe Nr"))});
        kind.fields.push_back({QStringLiteral("Subgruppe Name"), CsvValueType::Text, 100, true,
                               requiredValueText(QStringLiteral("Gruppe Name"))});
    }
    // The names of the export's "Sachkonten.csv" and the table's columns.
    const std::vector<QStringList> otherNames{
        {QStringLiteral("KONTOID")}, {QStringLiteral("NAME")}, {QStringLiteral("KATEGORIE")},
        {QStringLiteral("KLASSE"), QStringLiteral("Spalten_Nr")}, {QStringLiteral("StructA_Nr")},
        {QStringLiteral("StructA_Name")}, {QStringLiteral("StructAB_Nr")}, {QStringLiteral("StructAB_Name")}};
    // `otherNames` is indexed by field position, so integration uses only its first four entries.
    // Both `KLASSE` and `Spalten_Nr` map to the class field.
    for (std::size_t f = 0; f < kind.fields.size(); ++f)
        kind.fields[f].otherNames = otherNames[f];
    kind.allMappedMessage = kAlleFelderZuordnenText;
    return kind;
}

// `Spalten_Name` of a class; the two imports have always spelt the balance classes differently.
QString className(int klasse, AccountImportMode mode)
{
    const bool recreation = isRecreation(mode);
    // Example: class 1 gives "Aktiv" in re-creation and "Aktiven" in integration. Class 5, and any
    // other value outside 1 to 4, gives "Neutral".
    switch (klasse) {
    case 1:
        return recreation ? QStringLiteral("Aktiv") : QStringLiteral("Aktiven");
    case 2:
        return recreation ? QStringLiteral("Passiv") : QStringLiteral("Passiven");
    case 3:
        return QStringLiteral("Aufwand");
    case 4:
        return QStringLiteral("Ertrag");
    default:
        return QStringLiteral("Neutral");
    }
}

bool isBalanceClass(int klasse)
{
    return klasse == 1 || klasse == 2;
}

}  // namespace

const CsvImportKind& accountImportKind(AccountImportMode mode)
{
    // Function-local statics are built once, on the first call, so the returned reference stays
    // valid for the program's life.
    static const CsvImportKind integration = makeKind(AccountImportMode::Integration);
    static const CsvImportKind recreation = makeKind(AccountImportMode::Recreation);
    return isRecreation(mode) ? recreation : integration;
}

AccountImportLines::AccountImportLines(books::Context& context, AccountImportMode mode)
    : context_(context)
    , mode_(mode)
    , insert_(context.UniDBConnection1(), QStringLiteral(
          "insert into Konto (Spalten_Nr, Spalten_Name, StructA_Nr, StructA_Name, StructAB_Nr, StructAB_Name, "
          "Konto_Nr, Name, Kategorie, EueR_Code) values (:Spalten_Nr, :Spalten_Name, :StructA_Nr, :StructA_Name, "
          ":StructAB_Nr, :StructAB_Name, :Konto_Nr, :Name, :Kategorie, :EueR_Code)"))
{
}

bool AccountImportLines::isFlatChart() const
{
    // Only these three chart IDs count as flat. Any other chart gets group marks in `setMarks`
    // instead of the 9999 code.
    const int chart = books::toDatabase(context_.State().Kontenplan_ID);
    return chart == 12 || chart == 14 || chart == 16;
}

bool AccountImportLines::prepare()
{
    // Clears what an earlier run left, so a second import starts empty.
    lines_.clear();
    taken_.clear();
    categories_.clear();
    platform::db::Connection& connection = context_.UniDBConnection1();
    if (isRecreation(mode_)) {
        // Returns a row only if `KontoPosition` or `CBuchung` holds any row; `next()` is then
        // true.
        platform::db::Statement bookings(connection, QStringLiteral(
            "select first 1 1 from rdb$database where exists (select 1 from KontoPosition) "
            "or exists (select 1 from CBuchung)"));
        bookings.execute();
        const bool booked = bookings.next();
        bookings.close();
        // The refusal comes before `writeStart`, so nothing has been deleted yet.
        if (booked) {
            context_.prompts().message(kNeuimportGesperrtText, platform::MessageKind::Warning);
            return false;
        }
    }
    // The numbers that stay: all of them, or those the re-creation keeps.
    platform::db::Statement numbers(connection, isRecreation(mode_)
        ? QStringLiteral("select Konto_Nr from Konto where Spalten_Nr not between 1 and 4")
        : QStringLiteral("select Konto_Nr from Konto"));
    numbers.execute();
    while (numbers.next())
        taken_.insert(static_cast<int>(numbers.getInt(0)));
    numbers.close();
    for (const accounts::KategorieEntry& entry : accounts::AccountLookups(connection).Kategorie())
        categories_.insert(entry.Kat_Code);
    return true;
}

void AccountImportLines::check(const CsvLine& line, CsvProblems& problems)
{
    // Cells are indexed by `AccountField`. The four group fields are read only in re-creation, the
    // only mode that has them.
    const auto cell = [&line](AccountField field) -> const CsvCell& { return line.cells[field]; };
    Line kept;
    kept.nr = cell(KontoNr).integer();
    kept.name = cell(KontoName).textValue();
    kept.kategorie = cell(KontoKategorie).integer();
    kept.klasse = cell(KontoKlasse).integer();
    if (isRecreation(mode_)) {
        kept.supergruppeNr = cell(SupergruppeNr).integer();
        kept.supergruppeName = cell(SupergruppeName).textValue();
        kept.gruppeNr = cell(GruppeNr).integer();
        kept.gruppeName = cell(GruppeName).textValue();
    }
    // Group rows and personal accounts are skipped before any validation, so their class and
    // category are never checked.
    if (kept.nr == 0) {
        kept.skipped = kGruppenzeileText;
    } else if (kept.klasse == kPersonalClass) {
        kept.skipped = kPersonenkontoText.arg(kept.nr);
    } else {
        // Counting before and after detects problems added for this line alone.
        const int before = problems.count();
        if (kept.klasse < 1 || kept.klasse > 5)
            problems.add(line.line, cell(KontoKlasse).column, kKontoklasseNichtErlaubtText.arg(kept.klasse));
        // 0: an account without a category.
        if (kept.kategorie != 0 && !categories_.contains(kept.kategorie))
            problems.add(line.line, cell(KontoKategorie).column, kKategorieFehltText.arg(kept.kategorie));
        // A line with problems is neither kept nor entered in `taken_`.
        if (problems.count() > before)
            return;
        // `insert` fails for a number already held by the chart or by an earlier line. Example: a
        // second line for 4200 is skipped with "Konto Nr: 4200 existiert bereits…".
        if (!taken_.insert(kept.nr).second)
            kept.skipped = kKontoExistiertText.arg(kept.nr);
    }
    // Skipped lines are marked too, though `write` never inserts them.
    setMarks(kept);
    lines_.push_back(std::move(kept));
}

void AccountImportLines::setMarks(Line& line) const
{
    // Re-creation keeps the file's groups; it only clears the super-group outside classes 1 and 2.
    if (isRecreation(mode_)) {
        // Only the balance classes keep a super-group.
        if (!isBalanceClass(line.klasse)) {
            line.supergruppeNr = 0;
            line.supergruppeName.clear();
        }
        return;
    }
    // Flat charts get no group marks; `insert` writes code 9999 for them instead.
    if (isFlatChart())
        return;
    if (isBalanceClass(line.klasse)) {
        line.supergruppeNr = 1;
        line.supergruppeName = QStringLiteral("Neu");
    }
    line.gruppeNr = 1;
    line.gruppeName = QStringLiteral("Importierte Konten");
}

void AccountImportLines::writeStart()
{
    if (!isRecreation(mode_))
        return;
    // Runs before any line is written, so the file's accounts replace classes 1 to 4.
    platform::db::Statement chart(context_.UniDBConnection1(),
                                  QStringLiteral("delete from Konto where Spalten_Nr between 1 and 4"));
    chart.execute();
}

void AccountImportLines::insert(const Line& line)
{
    // Only integration into a flat chart writes the 9999 code; every other case writes 0.
    const bool coded = !isRecreation(mode_) && isFlatChart();
    insert_.setInt(QStringLiteral("Spalten_Nr"), line.klasse)
        .setString(QStringLiteral("Spalten_Name"), className(line.klasse, mode_))
        .setInt(QStringLiteral("StructA_Nr"), line.supergruppeNr)
        .setString(QStringLiteral("StructA_Name"), line.supergruppeName)
        .setInt(QStringLiteral("StructAB_Nr"), line.gruppeNr)
        .setString(QStringLiteral("StructAB_Name"), line.gruppeName)
        .setInt(QStringLiteral("Konto_Nr"), line.nr)
        .setString(QStringLiteral("Name"), line.name)
        .setInt(QStringLiteral("Kategorie"), line.kategorie)
        // A placeholder the user replaces in the chart editor.
        .setInt(QStringLiteral("EueR_Code"), coded ? 9999 : 0)
        .execute();
}

std::optional<QString> AccountImportLines::write(int index)
{
    // `index` runs from 0 to `lineCount() - 1` and addresses the lines `check` kept.
    const Line& line = lines_[static_cast<std::size_t>(index)];
    if (!line.skipped.isEmpty()) {
        // A skipped line is shown as information and not inserted. Either way, no error text is
        // returned.
        context_.prompts().message(line.skipped, platform::MessageKind::Information);
        return std::nullopt;
    }
    insert(line);
    return std::nullopt;
}

void AccountImportLines::writeEnd()
{
    // `taken_` holds both the remaining numbers and every number the file added, so 9000 is
    // inserted only when neither has it.
    if (isRecreation(mode_) && !taken_.contains(kOpeningAccount)) {
        Line opening;
        opening.nr = kOpeningAccount;
        opening.name = QStringLiteral("Saldovortrag Sachkonten");
        // The opening account gets category 0 and empty groups.
        opening.klasse = books::toDatabase(books::ColumnClass::Opening);
        insert(opening);
    }
    // Reporting table `Konto` as changed lets the rest of the program react to the new accounts.
    books::BooksChange change;
    change.tables.insert(QStringLiteral("Konto"));
    context_.booksChanged().report(change);
}

void AccountImportLines::finish()
{
    books::ContoCollectionLoader& loader = context_.ContoLoader();
    loader.LoadInAktivenList();
    loader.LoadInPassivenList();
    loader.LoadInAufwandList();
    loader.LoadInErtragList();
    // Only the re-creation reloads the opening list as well.
    if (isRecreation(mode_))
        loader.LoadInEroeffnungList();
}

QStringList AccountImportLines::closingMessages() const
{
    // The reminder appears only where the 9999 placeholders were written: integration into a flat
    // chart.
    if (!isRecreation(mode_) && isFlatChart())
        return {kEuerCodesText};
    return {};
}

}  // namespace exchange
