/*
 * Builds the CSV import kinds for open items of debtors and creditors and implements the line
 * handler that turns checked lines into new open items. prepare loads every existing
 * partner-and-voucher key and opens the rate lookup and the holdings. check converts each line
 * into a row, computes its base amount and marks the line when its key is already taken. write
 * inserts each unmarked row under a number from the side's generator. writeEnd reports the changed
 * table, and end releases the state.
 */
#include "exchange/OpenItemImportLines.h"

#include "exchange/CsvImportTexts.h"

#include "books/BookkeepingState.h"
#include "books/BooksChanged.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/collection/TContoCollection.h"
#include "books/datamodule/OpenItemStore.h"
#include "books/datamodule/TDataModule1.h"
#include "books/generators/Generators.h"
#include "platform/core/Clock.h"
#include "platform/ui/Prompts.h"

namespace exchange {

namespace {

bool isCreditor(books::AccountKind side)
{
    return side == books::AccountKind::Creditor;
}

CsvImportKind makeKind(books::AccountKind side)
{
    const QString partners = isCreditor(side) ? QStringLiteral("Kreditoren") : QStringLiteral("Debitoren");
    const QString title = QStringLiteral("Offene Posten ") + partners;
    // The fields follow OpenItemField's order because check indexes cells by that enum. The four
    // marked required are partner number, document date, voucher and amount.
    CsvImportKind kind{
        title + QStringLiteral(" importieren aus CSV-File"),
        QStringLiteral("Öffnen ") + title,
        10,
        {
            {isCreditor(side) ? QStringLiteral("Kreditor_Nr") : QStringLiteral("Debitor_Nr"), CsvValueType::Integer, 0,
             true, requiredValueText(QStringLiteral("Konto Nr"))},
            {QStringLiteral("Datum"), CsvValueType::Date, 0, true, requiredValueText(QStringLiteral("Belegdatum"))},
            {QStringLiteral("Beleg"), CsvValueType::Text, 100, true, requiredValueText(QStringLiteral("Beleg"))},
            {QStringLiteral("Text"), CsvValueType::Text, 255},
            {QStringLiteral("Skontodatum"), CsvValueType::Date},
            {QStringLiteral("Mahndatum"), CsvValueType::Date},
            {QStringLiteral("UStKonto_Nr"), CsvValueType::Integer},
            {QStringLiteral("Betrag"), CsvValueType::Amount, 0, true, requiredValueText(QStringLiteral("Betrag"))},
        },
        CsvEmptyLines::Skip,
        CsvHeaderNames::AddToLists,
        title + QStringLiteral(" wurden erfolgreich importiert"),
    };
    // The names of the export's "OPDebitoren.csv" / "OPKreditoren.csv" and the table's columns.
    kind.fields[0].otherNames = {isCreditor(side) ? QStringLiteral("KREDITORID") : QStringLiteral("DEBITORID")};
    kind.fields[1].otherNames = {QStringLiteral("BELEGDATUM")};
    kind.fields[3].otherNames = {QStringLiteral("Text1")};
    kind.fields[6].otherNames = {QStringLiteral("USTKONTOID"), QStringLiteral("MwSt_Konto_Nr")};
    kind.fields[7].otherNames = {QStringLiteral("OFFENERBETRAG")};
    return kind;
}

}  // namespace

const CsvImportKind& openItemImportKind(books::AccountKind side)
{
    // Function-local statics build each kind once, on the first call, and every later call returns
    // the same reference. Any side other than Creditor gets the debtor kind.
    static const CsvImportKind debtors = makeKind(books::AccountKind::Debtor);
    static const CsvImportKind creditors = makeKind(books::AccountKind::Creditor);
    return isCreditor(side) ? creditors : debtors;
}

OpenItemImportLines::OpenItemImportLines(books::Context& context, books::AccountKind side)
    : context_(context)
    , side_(side)
    , icons_(context.programFolder())
    , readKeys_(context.UniDBConnection1(), isCreditor(side) ? QStringLiteral("select Kreditor_Nr, Beleg from Kreditoren_OP")
                                                            : QStringLiteral("select Debitor_Nr, Beleg from Debitoren_OP"))
{
}

bool OpenItemImportLines::prepare()
{
    lines_.clear();
    keys_.clear();
    // Emplacing replaces whatever an earlier run left, so each prepare starts with a fresh rate
    // lookup and fresh holdings on the current connection.
    rates_.emplace(context_.UniDBConnection1());
    holdings_.emplace(context_.UniDBConnection1());
    readKeys_.execute();
    const platform::db::ClosingRows closing(readKeys_);
    while (readKeys_.next())
        keys_.emplace(static_cast<int>(readKeys_.getInt(0)), readKeys_.getString(1));
    return true;
}

void OpenItemImportLines::end()
{
    lines_.clear();
    keys_.clear();
    rates_.reset();
    holdings_.reset();
}

void OpenItemImportLines::check(const CsvLine& line, CsvProblems& problems)
{
    const auto cell = [&line](OpenItemField field) -> const CsvCell& { return line.cells[field]; };
    const QDate today = context_.clock().today();
    // An empty discount or dunning date defaults to the context clock's today, not to the document
    // date.
    const auto dateOr = [&cell, &today](OpenItemField field) { return cell(field).isEmpty() ? today : cell(field).date(); };
    Line kept;
    books::OpenItemRow& item = kept.item;
    item.Partner_Nr = cell(ItemPartner).integer();
    item.BelegDatum = cell(ItemDatum).date();
    item.Beleg = cell(ItemBeleg).textValue();
    // An empty text is stored as "e", the same placeholder the partner import uses for empty text
    // columns.
    item.Text1 = cell(ItemText).isEmpty() ? QStringLiteral("e") : cell(ItemText).textValue();
    item.SkontoDatum = dateOr(ItemSkontodatum);
    item.MahnDatum = dateOr(ItemMahndatum);
    item.MwSt_Konto_Nr = cell(ItemUStKonto).isEmpty() ? 0 : cell(ItemUStKonto).integer();
    item.OffenerBetrag = cell(ItemBetrag).amount();
    const std::optional<platform::Money> base = baseAmountOf(item);
    // The problem is reported at the amount's column, while the line is still kept with a zero
    // base amount through value_or.
    if (!base)
        problems.add(line.line, cell(ItemBetrag).column, books::messages::kRateMissing);
    item.OffenerBasisBetrag = base.value_or(platform::Money());
    // Equal keys, not a prefix: "R-1" is another item than "R-10".
    kept.exists = !keys_.emplace(item.Partner_Nr, item.Beleg).second;
    lines_.push_back(std::move(kept));
}

std::optional<QString> OpenItemImportLines::write(int index)
{
    // index runs from 0 to lineCount() - 1 over the lines kept by check, in file order.
    Line& line = lines_[static_cast<std::size_t>(index)];
    if (line.exists) {
        // A duplicate only shows an information message and is not written. It returns nullopt,
        // just as a written line does.
        context_.prompts().message(kOffenerPostenExistiertText.arg(line.item.Beleg), platform::MessageKind::Information);
        return std::nullopt;
    }
    const books::Generator generator = isCreditor(side_) ? books::Generator::KopNr : books::Generator::DopNr;
    // The number is drawn only when the row is inserted, so skipped duplicates consume no
    // generator value.
    line.item.OP_Nr = books::GetNextID(context_.UniDBConnection1(), generator);
    context_.DataModule1().OpenItems().insert(side_, line.item, icons_.icon(books::StatusIcons::Empty));
    // The holdings are registered for the new item's number right after the insert, one item per
    // call.
    holdings_->hold(holdings_->ofItems(side_, {line.item.OP_Nr}));
    return std::nullopt;
}

std::optional<platform::Money> OpenItemImportLines::baseAmountOf(const books::OpenItemRow& item)
{
    const books::TContoCollection* collection = context_.ContoCollection().get();
    // Without a loaded account collection, or without a matching partner account, the amount
    // itself is the base amount.
    const books::TKonto* partner = !collection ? nullptr
                                   : isCreditor(side_) ? collection->FindKreditorKonto(item.Partner_Nr)
                                                       : collection->FindDebitorKonto(item.Partner_Nr);
    const QString& baseCurrency = context_.State().AktBasisWaehrung;
    // For example, with base currency CHF, a partner kept in EUR is converted, while a partner
    // without a foreign currency or one kept in CHF returns the amount unchanged.
    if (!partner || !partner->isForeignCurrency() || partner->FremdWaehrung == baseCurrency)
        return item.OffenerBetrag;
    const std::optional<posting::Conversion> converted = rates_->convert(item.OffenerBetrag, baseCurrency, partner->FremdWaehrung);
    if (!converted)
        return std::nullopt;
    // The converted base amount is rounded to cents before it is stored.
    return converted->BasisBetrag.roundedToCents();
}

void OpenItemImportLines::writeEnd()
{
    // One change naming only the side's open-item table is reported, once after all lines are
    // written.
    books::BooksChange change;
    change.tables.insert(isCreditor(side_) ? QStringLiteral("Kreditoren_OP") : QStringLiteral("Debitoren_OP"));
    context_.booksChanged().report(change);
}

}  // namespace exchange
