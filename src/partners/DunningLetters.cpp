/*
 * Writes the report tables for dunning letters. takes keeps only items in state M, and arrange
 * sorts them. write inserts one letter per debtor, a level block each time the level changes, each
 * item under its block, and finally the letter's total of open amounts, fees and late interest.
 * Level texts and fees come from the bookkeeping's MahnungsText by level, and letterBody strips
 * their greeting and closing.
 */
#include "partners/DunningLetters.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "partners/LateInterest.h"
#include "platform/core/Clock.h"
#include "platform/core/NoneMarker.h"
#include "platform/report/ReportEngine.h"

#include <algorithm>

namespace partners {

using platform::Money;

namespace {

struct LevelText {
    QString text;
    Money fee;
};

// A letter greets and closes once, above and below all its levels; the level texts (whose
// defaults greet and close as letters of their own) keep only what lies between.
QString letterBody(const QString& text)
{
    // Lines are matched by prefix after trimming, so the rest of a greeting or closing line is
    // dropped with it.
    static const QStringList salutations{QStringLiteral("Sehr geehrte"), QStringLiteral("Guten Tag")};
    static const QStringList closings{QStringLiteral("Freundliche Grüsse"), QStringLiteral("Mit freundlichen Grüssen"),
                                      QStringLiteral("Freundliche Grüße"), QStringLiteral("Mit freundlichen Grüßen")};
    const auto startsWithAny = [](const QString& line, const QStringList& starts) {
        return std::any_of(starts.begin(), starts.end(), [&line](const QString& start) { return line.startsWith(start); });
    };
    QStringList lines = text.split(QLatin1Char('\n'));
    const auto dropBlankEnds = [&lines] {
        while (!lines.isEmpty() && lines.front().trimmed().isEmpty())
            lines.removeFirst();
        while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
            lines.removeLast();
    };
    // Blank lines are dropped first, so the greeting and closing become the outer text lines. They
    // are dropped again afterwards, so the gap those lines left goes too. Example: greeting,
    // blank, body, blank, closing gives the body alone.
    dropBlankEnds();
    // Only a line of its own: a text of one line is all body.
    if (lines.size() > 1 && startsWithAny(lines.front().trimmed(), salutations))
        lines.removeFirst();
    if (lines.size() > 1 && startsWithAny(lines.back().trimmed(), closings))
        lines.removeLast();
    dropBlankEnds();
    return lines.join(QLatin1Char('\n'));
}

LevelText levelText(const books::BookkeepingState& state, int level)
{
    // A level outside 1 to the number of stored texts gets an empty text and no fee.
    if (level < 1 || level > static_cast<int>(state.MahnungsText.size()))
        return {};
    const books::TMRecord& record = state.MahnungsText[static_cast<std::size_t>(level - 1)];
    // A fee of zero or less counts as none.
    return {letterBody(platform::NoneMarker::fromStored(record.Text)),
            record.Mahnkosten > Money() ? record.Mahnkosten : Money()};
}

}  // namespace

DunningLetters::DunningLetters(books::Context& context)
    : LetterKind(context)
    , tables_(context.UniDBConnection1())
{
    tables_.registerDataSets(context.Reports().DataSets());
}

bool DunningLetters::takes(const LetterItem& item) const
{
    return books::stateOfLetter(item.letter()) == books::OpenItemState::M;
}

QString DunningLetters::leftOutReason(books::OpenItemState state) const
{
    if (state == books::OpenItemState::A || state == books::OpenItemState::R || state == books::OpenItemState::F)
        return QStringLiteral("noch nicht zur Mahnung fällig");
    return LetterKind::leftOutReason(state);
}

void DunningLetters::arrange(std::vector<LetterItem>& items) const
{
    // Highest level first, then the oldest document, as for a whole debtor.
    std::stable_sort(items.begin(), items.end(), [](const LetterItem& a, const LetterItem& b) {
        if (a.Mahnstufe != b.Mahnstufe)
            return a.Mahnstufe > b.Mahnstufe;
        // stable_sort keeps the read order of items with equal level and document date.
        return a.item.BelegDatum.value_or(QDate()) < b.item.BelegDatum.value_or(QDate());
    });
}

std::optional<QDate> DunningLetters::dueSince(const LetterItem& item, int dunningDays) const
{
    // The debtor's dunning days come in as `dunningDays`; the days between levels come from the
    // bookkeeping state.
    return FirstDueDate(item.item.BelegDatum, dunningDays, item.item.MahnDatum, item.Mahnstufe,
                        context_.State().Glob2Mahntage);
}

void DunningLetters::write(const books::PartnerRecord& debtor, const std::vector<LetterItem>& items)
{
    tables_.insertMahnung(debtor);
    const books::BookkeepingState& state = context_.State();
    const QDate today = context_.clock().today();
    Money open, fees, interest;
    std::optional<int> level;
    int stufeId = 0;
    for (const LetterItem& line : items) {
        const std::optional<QDate> due = dueSince(line, debtor.MahnenNach);
        // Interest is summed unrounded and rounded once at the end, so rounding per item does not
        // add up.
        interest += BerechneVerzugsZins(line.item.OffenerBetrag, today, due, state.GlobVerzugsZins);
        // A new level block, with its fee, starts whenever the level differs from the previous
        // item's. Once arrange has sorted the items, each level gets one block and one fee.
        // Example: levels 2, 2, 1 give two blocks and two fees.
        if (!level || line.Mahnstufe != *level) {
            const LevelText text = levelText(state, line.Mahnstufe);
            stufeId = tables_.insertStufe(debtor.Nr, line.Mahnstufe, text.text, text.fee);
            fees += text.fee;
            level = line.Mahnstufe;
        }
        // Each position goes under the block of its level, with the due date its interest was
        // computed from.
        tables_.insertPosition(stufeId, line, due);
        open += line.item.OffenerBetrag;
    }
    interest = interest.roundedToCents();
    // Example: open 500.00, fees 30.00 and interest 3.46 give a letter total of 533.46, written
    // together with the interest 3.46.
    tables_.QryUpdVerzugszinsDebitor(debtor.Nr, open + fees + interest, interest);
}

}  // namespace partners
