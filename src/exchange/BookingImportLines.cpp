/*
 * Checks and posts the lines of a booking CSV file as a CsvLineHandler. prepare resets the state
 * and opens the voucher query, the split lines and the poster. check turns each line into a
 * Booking or records its problems. writeStart groups the split vouchers. write posts one kept
 * booking by its index. writeEnd raises the voucher generator, and end releases the query and the
 * split lines. Across lines it carries lastSoll_ and lastHaben_ for an account 0, and
 * fileVouchers_, every voucher number the file names. A split voucher is begun when its first line
 * is written and merged after its last, so the lines must be written in their order.
 */
#include "exchange/BookingImportLines.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/VoucherDateCheck.h"
#include "books/collection/TContoCollection.h"
#include "books/generators/Generators.h"
#include "exchange/CsvImportTexts.h"
#include "platform/core/Clock.h"
#include "platform/core/MoneyError.h"
#include "posting/ExchangeRateLookup.h"
#include "posting/ItemReference.h"

#include <algorithm>
#include <cmath>

namespace exchange {

using platform::Money;

namespace {

// Markers added to a booking's text for each value filled in by default.
const QString kBelegdatumMarker = QStringLiteral("*Belegdatum eingefügt* ");
const QString kBuchungsdatumMarker = QStringLiteral("*Buchungsdatum eingefügt* ");
const QString kSollkontoMarker = QStringLiteral("*Sollkonto eingefügt* ");
const QString kHabenkontoMarker = QStringLiteral("*Habenkonto eingefügt* ");
const QString kBetragMarker = QStringLiteral("*Betrag eingefügt* ");
// The longest text allowed, counted with its markers.
constexpr int kTextLength = 255;

// An account number of three characters gets a leading "0", one of two "00".
QString padded(const QString& number)
{
    if (number.size() == 3)
        return QLatin1Char('0') + number;
    if (number.size() == 2)
        return QStringLiteral("00") + number;
    return number;
}

// A rate of the file, in foreign units per base unit as the journal keeps it: a rate the table
// could hold.
std::optional<double> rateOf(const QString& text)
{
    bool number = false;
    // A comma is read as the decimal point, so "1,25" gives 1.25. Text that is not a number, or a
    // rate the table could not hold, gives nullopt.
    const double kurs = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&number);
    if (!number || !posting::ExchangeRate::holds(kurs))
        return std::nullopt;
    return kurs;
}

// A text field: a mapped empty value is "e", an unmapped field empty.
QString textOf(const CsvCell& cell)
{
    if (!cell.mapped)
        return {};
    return cell.isEmpty() ? QStringLiteral("e") : cell.textValue();
}

}  // namespace

BookingImportLines::BookingImportLines(books::Context& context)
    : context_(context)
    , poster_(context)
{
}

bool BookingImportLines::prepare()
{
    // Every per-file state is cleared, so the handler can run again for another file.
    bookings_.clear();
    lastSoll_.clear();
    lastHaben_.clear();
    fileVouchers_.clear();
    // One query per run, reused by booksHold for each voucher number.
    qryBelegUsed_.emplace(context_.UniDBConnection1(),
                          QStringLiteral("select first 1 1 from Buchung where Beleg_Nr = :B"));
    splitLines_.emplace(context_);
    return poster_.start();
}

void BookingImportLines::end()
{
    bookings_.clear();
    qryBelegUsed_.reset();
    splitLines_.reset();
}

bool BookingImportLines::booksHold(const QString& beleg)
{
    // The query is bound, read and closed on every call, so it can run again for the next number.
    qryBelegUsed_->setString(QStringLiteral("B"), beleg).execute();
    const bool held = qryBelegUsed_->next();
    qryBelegUsed_->close();
    return held;
}

QString BookingImportLines::freeVoucher()
{
    // Draws until a number is neither in the file nor in the books, and each draw advances the
    // generator. If the generator gives 120 and the file uses "120", then 121 is tried next.
    for (;;) {
        const QString drawn = QString::number(books::GetNextID(context_.UniDBConnection1(), books::Generator::BelegNr));
        if (!fileVouchers_.contains(drawn) && !booksHold(drawn))
            return drawn;
    }
}

void BookingImportLines::writeStart()
{
    markSplitVouchers();
}

void BookingImportLines::markSplitVouchers()
{
    // A run starts at a split-marked line and takes in the following marked lines with the same
    // Beleg; an unmarked line is a run of its own. Marked lines with Beleg "7", "7", "7", "8" give
    // the runs [0,3) and [3,4).
    for (std::size_t from = 0; from < bookings_.size();) {
        std::size_t to = from + 1;
        if (bookings_[from].splitMarked) {
            while (to < bookings_.size() && bookings_[to].splitMarked && bookings_[to].Beleg == bookings_[from].Beleg)
                ++to;
        }
        // A voucher of one line is no split.
        const std::optional<bool> debitLines = to - from >= 2 ? sumSide(from, to) : std::nullopt;
        for (std::size_t i = from; debitLines && i < to; ++i)
            bookings_[i].split = SplitPlace{i == from, i + 1 == to, *debitLines};
        from = to;
    }
}

std::optional<bool> BookingImportLines::sumSide(std::size_t from, std::size_t to) const
{
    bool sameSoll = true;
    bool sameHaben = true;
    // Each line is compared with the run's first line, side by side.
    for (std::size_t i = from + 1; i < to; ++i) {
        sameSoll = sameSoll && bookings_[i].SollNr == bookings_[from].SollNr;
        sameHaben = sameHaben && bookings_[i].HabenNr == bookings_[from].HabenNr;
    }
    if (sameSoll && sameHaben) {
        // As the split entry offers them: credit lines on revenue against a debtor or a money
        // account (the sum account debited), debit lines on expense against a money account or a
        // creditor (the sum account credited).
        const books::TContoCollection& collection = *context_.ContoCollection();
        const books::TKonto* soll = collection.FindKonto(bookings_[from].SollNr);
        const books::TKonto* haben = collection.FindKonto(bookings_[from].HabenNr);
        // If the debit account is a debtor, or the credit account is a revenue account, the lines
        // are credit lines (false). Otherwise they are debit lines against the common credit
        // account.
        return !((soll && soll->isDebtor()) || (haben && haben->ledgerClass() == books::ColumnClass::Revenue));
    }
    // Only the credit account is shared, so the lines debit their own accounts against it.
    if (sameHaben)
        return true;
    if (sameSoll)
        return false;
    return std::nullopt;
}

void BookingImportLines::beginSplitVoucher(const Booking& first)
{
    // The sum account is the shared side: Haben for debit lines, Soll for credit lines.
    const books::TKonto* sum = context_.ContoCollection()->FindKonto(first.split->debitLines ? first.HabenNr : first.SollNr);
    splitInfo_ = journal::split::SplitInfoOf(*sum, first.split->debitLines, context_.State().AktBasisWaehrung);
    splitInfo_.Beleg = first.Beleg;
    splitInfo_.BelegDatum = first.BelegDatum;
    splitInfo_.BuchungsDatum = first.BuchungsDatum;
    splitLines_->begin(first.Beleg);
}

std::optional<QString> BookingImportLines::mergeSplitVoucher()
{
    try {
        // A refused merge makes its message the write result of the voucher's last line.
        splitLines_->merge(splitInfo_);
    } catch (const journal::split::SplitRefused& refused) {
        splitLines_->takeWritten();   // rolled back with the file
        return refused.message();
    }
    // Held until the file is committed.
    context_.booksChanged().report(splitLines_->takeWritten());
    return std::nullopt;
}

void BookingImportLines::writeEnd()
{
    // Numbers the bookkeeper draws next must not meet the file's.
    int highest = 0;
    // Numbers that are not numeric are skipped, so "100", "250" and "R-3" leave 250.
    for (const QString& beleg : fileVouchers_) {
        bool numeric = false;
        const int number = beleg.toInt(&numeric);
        if (numeric)
            highest = std::max(highest, number);
    }
    // Called once, after all lines, with the highest numeric voucher in the file.
    books::raiseGenerator(context_.UniDBConnection1(), books::Generator::BelegNr, highest);
}

void BookingImportLines::check(const CsvLine& line, CsvProblems& problems)
{
    const auto cell = [&line](BookingField field) -> const CsvCell& { return line.cells[field]; };
    const QDate today = context_.clock().today();
    Booking booking;
    QString markers;
    // An empty date takes today and adds its marker to the text.
    const auto dateOf = [&](BookingField field, const QString& marker) {
        if (!cell(field).isEmpty())
            return cell(field).date();
        markers += marker;
        return today;
    };
    booking.BelegDatum = dateOf(Belegdatum, kBelegdatumMarker);
    booking.BuchungsDatum = dateOf(Buchungsdatum, kBuchungsdatumMarker);
    booking.Beleg = textOf(cell(Beleg));
    // Both voucher columns are recorded before any problem can reject the line, so freeVoucher
    // avoids even the numbers of rejected lines.
    for (const BookingField field : {Beleg, Buchungsbeleg}) {
        if (!cell(field).isEmpty())
            fileVouchers_.insert(cell(field).textValue());
    }

    // The problem count before this line, to tell whether the line added any.
    const int before = problems.count();
    const auto sideOf = [&](BookingField field, const QString& marker) {
        const CsvCell& c = cell(field);
        if (c.isEmpty()) {
            markers += marker;
            // An empty account becomes 9000 with its marker; the column stays that of the empty
            // cell.
            return Side{kBookingDefaultAccount, kBookingDefaultAccount.toInt(), c.column};
        }
        return Side{c.text.trimmed(), c.integer(), c.column};
    };
    Side soll = sideOf(Sollkonto, kSollkontoMarker);
    Side haben = sideOf(Habenkonto, kHabenkontoMarker);
    // The last non-zero accounts as the file gives them, for a later line's 0.
    const QString givenSoll = cell(Sollkonto).isEmpty() || soll.number == 0 ? QString() : soll.text;
    const QString givenHaben = cell(Habenkonto).isEmpty() || haben.number == 0 ? QString() : haben.text;
    // Only the debit account is replaced when both are 0.
    if (soll.number == 0)
        replaceZero(soll, lastSoll_, kKeinVorangehendesSollText, line.line, problems);
    else if (haben.number == 0)
        replaceZero(haben, lastHaben_, kKeinVorangehendesHabenText, line.line, problems);
    // lastSoll_ is updated only after the replacement above, so a 0 takes the previous line's
    // account. After "1000;3000", a line "0;2000" books 1000 and leaves lastSoll_ at 1000.
    if (!givenSoll.isEmpty())
        lastSoll_ = givenSoll;
    if (!givenHaben.isEmpty())
        lastHaben_ = givenHaben;

    // An empty amount books 1 and marks the text.
    booking.Betrag = cell(Betrag).isEmpty() ? Money::fromWhole(1) : cell(Betrag).amount();
    if (!cell(Basisbetrag).isEmpty())
        booking.BasisBetrag = cell(Basisbetrag).amount();
    if (cell(Betrag).isEmpty())
        markers += kBetragMarker;
    if (!cell(Kurs).isEmpty()) {
        // A rate that cannot be read is a problem, and Kurs stays empty.
        booking.Kurs = rateOf(cell(Kurs).textValue());
        if (!booking.Kurs)
            problems.add(line.line, cell(Kurs).column, kCsvKeinKursText.arg(quotedValue(cell(Kurs).textValue())));
    }
    // The markers follow the text, so a mapped empty text becomes "e*Betrag eingefügt* ".
    booking.Text = textOf(cell(Text)) + markers;
    // The length is checked with the markers included.
    if (booking.Text.size() > kTextLength)
        problems.add(line.line, cell(Text).column, kCsvZuLangText.arg(quotedValue(booking.Text)).arg(kTextLength));

    if (const std::optional<QString> refusal = books::VoucherDateRefusal(booking.BelegDatum, context_.State()))
        problems.add(line.line, cell(Belegdatum).column, *refusal);
    booking.MwSt_Code = vatCode(line, problems);
    // The account lookups are skipped once the dates, rate, text or VAT code have failed.
    if (problems.count() > before)
        return;

    // A personal account is looked for first, and only one: the first hit is its side's account.
    const books::TContoCollection& collection = *context_.ContoCollection();
    // A debtor on either side is looked for before any creditor, and the first side found keeps
    // it.
    const books::TKonto* sollKonto = collection.FindDebitorKonto(soll.number);
    const books::TKonto* habenKonto = sollKonto ? nullptr : collection.FindDebitorKonto(haben.number);
    if (!sollKonto && !habenKonto) {
        sollKonto = collection.FindKreditorKonto(soll.number);
        habenKonto = sollKonto ? nullptr : collection.FindKreditorKonto(haben.number);
    }
    // Account 0 names the placeholder rows of empty groups, never an account.
    const auto fromChart = [&collection](int number) { return number == 0 ? nullptr : collection.FindKonto(number); };
    if (!sollKonto)
        sollKonto = fromChart(soll.number);
    if (!habenKonto)
        habenKonto = fromChart(haben.number);
    // An item reference from the two accounts means a payment or a refund.
    booking.namesItem = posting::ItemReferenceOf(sollKonto, habenKonto).has_value();
    // Its own voucher where the books do not hold it yet, or where it is its item's (a rest written
    // off stands under the item's voucher).
    if (booking.namesItem && !cell(Buchungsbeleg).isEmpty()
        && (cell(Buchungsbeleg).textValue() == booking.Beleg || !booksHold(cell(Buchungsbeleg).textValue())))
        booking.ownBeleg = cell(Buchungsbeleg).textValue();
    // Only lines that name no item can be split-marked, and only when Buchungsbeleg equals Beleg.
    booking.splitMarked = !booking.namesItem && !cell(Buchungsbeleg).isEmpty()
                          && cell(Buchungsbeleg).textValue() == booking.Beleg;
    // These are the numbers after any 0 has been replaced.
    booking.SollNr = soll.number;
    booking.HabenNr = haben.number;
    // Short numbers are padded in the message: "400" shows as "0400 wurde im Kontenrahmen nicht
    // gefunden!".
    if (!bookable(sollKonto))
        problems.add(line.line, soll.column, padded(soll.text) + kNichtGefundenText);
    if (!bookable(habenKonto))
        problems.add(line.line, haben.column, padded(haben.text) + kNichtGefundenText);
    if (problems.count() > before)
        return;
    // Conversion is checked only when a rate is given and the accounts take a foreign amount.
    if (booking.Kurs && poster_.takesForeignAmount(booking.SollNr, booking.HabenNr)) {
        if (const auto refusal = conversionRefusal(cell(Betrag).text, booking.Betrag, cell(Kurs).text, *booking.Kurs))
            problems.add(line.line, cell(Betrag).column, *refusal);
    }
    if (problems.count() > before)
        return;
    // What the posting would refuse is named with its line before anything is written.
    if (const auto refusal = poster_.check(valueOf(booking, booking.Beleg))) {
        // The poster checks with the file's voucher as the payment voucher, since an own or free
        // voucher is chosen only at write. columnOf maps the refused field to the cell to mark,
        // with 0 marking the line as a whole.
        const auto columnOf = [&](posting::BookingField field) {
            switch (field) {
            case posting::BookingField::Soll: return soll.column;
            case posting::BookingField::Haben: return haben.column;
            case posting::BookingField::Amount: return cell(Betrag).column;
            case posting::BookingField::VoucherDate: return cell(Belegdatum).column;
            case posting::BookingField::Voucher:
            case posting::BookingField::OpenItem: return cell(Beleg).column;
            // A code the accounts proposed is no field of the line: the line as a whole.
            case posting::BookingField::VatCode: return cell(MwStCode).isEmpty() ? 0 : cell(MwStCode).column;
            case posting::BookingField::None: break;
            }
            return 0;
        };
        problems.add(line.line, columnOf(refusal->field), refusal->message);
        return;
    }
    // Only lines with no problems are kept; write's index counts these lines.
    bookings_.push_back(std::move(booking));
}

std::optional<QString> BookingImportLines::conversionRefusal(const QString& amountText, Money amount,
                                                             const QString& kursText, double kurs) const
{
    const QString& base = context_.State().AktBasisWaehrung;
    // An empty amount stands for 1.
    const QString shown = quotedValue(amountText.trimmed().isEmpty() ? amount.toShortestString() : amountText.trimmed());
    try {
        // As the poster converts it.
        const Money converted = posting::ExchangeRate::ofKurs(kurs).toBase(amount).roundedToCents();
        // At foreign units per base unit, 0.01 at a rate of 10 comes to 0.001, which rounds to
        // zero and is refused.
        if (converted.isZero() && !amount.isZero())
            return kCsvUmrechnungNullText.arg(shown, kursText.trimmed(), base);
    } catch (const platform::MoneyError&) {
        return kCsvUmrechnungZuGrossText.arg(shown, kursText.trimmed(), base);
    }
    return std::nullopt;
}

void BookingImportLines::replaceZero(Side& side, const QString& last, const QString& missing, int line,
                                     CsvProblems& problems)
{
    // With no earlier non-zero account on that side, the line gets a problem, its side stays 0,
    // and check stops before the lookups.
    if (last.isEmpty()) {
        problems.add(line, side.column, missing);
        return;
    }
    // The side takes the last account's text and its value.
    side.text = last;
    side.number = last.toInt();
}

bool BookingImportLines::bookable(const books::TKonto* konto)
{
    // The account must be in the chart and known to the poster.
    return konto && poster_.knowsAccount(konto->Konto_Nr);
}

std::optional<QString> BookingImportLines::vatCode(const CsvLine& line, CsvProblems& problems)
{
    const CsvCell& cell = line.cells[MwStCode];
    // Without VAT accounts the bookkeeping books no codes.
    if (context_.State().UStFrei || cell.isEmpty())
        return std::nullopt;
    const QString code = cell.textValue().trimmed();
    // "e" or "0" gives an empty code, which books without VAT. nullopt, by contrast, keeps the
    // accounts' proposal.
    if (code == QStringLiteral("e") || code == QStringLiteral("0"))
        return QString();
    // An unknown code is a problem and leaves the code empty.
    if (!poster_.vatCode(code)) {
        problems.add(line.line, cell.column, posting::kMwStCodeUnbekanntText.arg(code));
        return std::nullopt;
    }
    return code;
}

posting::Booking BookingImportLines::valueOf(const Booking& booking, const QString& paymentBeleg)
{
    posting::Booking value;
    value.BelegDatum = booking.BelegDatum;
    value.BuchungsDatum = booking.BuchungsDatum;
    value.Text = booking.Text;
    value.Soll = booking.SollNr;
    value.Haben = booking.HabenNr;
    // For a payment or a refund, the file's voucher becomes the item's voucher, and the own or
    // drawn voucher becomes the booking's.
    if (booking.namesItem) {
        value.Beleg_Nr = paymentBeleg;
        value.OPBeleg_Nr = booking.Beleg;
    } else {
        value.Beleg_Nr = booking.Beleg;
    }
    // The accounts say whether the amount is foreign.
    if (poster_.takesForeignAmount(booking.SollNr, booking.HabenNr)) {
        // At its own rate, or with its base amount, the booking keeps the rate it had.
        value.FWBetrag = booking.Betrag;
        value.Kurs = booking.Kurs;
        value.BasisBetrag = booking.BasisBetrag.value_or(Money());
        // Both amounts are kept only when a base amount is given without a rate. For example,
        // Betrag 100 and Basisbetrag 95 with no Kurs book both as given.
        value.KeepBothAmounts = !booking.Kurs && booking.BasisBetrag.has_value();
    } else {
        // A base-currency booking takes Basisbetrag when it is given, otherwise Betrag.
        value.BasisBetrag = booking.BasisBetrag.value_or(booking.Betrag);
    }
    value.MwSt_Code = booking.MwSt_Code;
    value.Split = booking.split.has_value();
    // The file holds a discount or a write-off as a line of its own: a payment takes none beside it.
    value.SettlesAsBooked = true;
    return value;
}

std::optional<QString> BookingImportLines::write(int index)
{
    const Booking& booking = bookings_[static_cast<std::size_t>(index)];
    // The split voucher's info is taken from its first line before that line is posted.
    if (booking.split && booking.split->first)
        beginSplitVoucher(booking);
    QString paymentBeleg;
    if (booking.namesItem)
        paymentBeleg = booking.ownBeleg ? *booking.ownBeleg : freeVoucher();
    const posting::Booking value = valueOf(booking, paymentBeleg);
    const posting::PostingOutcome outcome = poster_.post(value);
    if (!outcome.committed())
        return outcome.detail.isEmpty() ? outcome.message : outcome.message + QLatin1Char(' ') + outcome.detail;
    if (booking.split && booking.split->last)
        return mergeSplitVoucher();
    return std::nullopt;
}

}  // namespace exchange
