/*
 * Drives the fill of a letter's work tables inside one database transaction and builds the
 * messages that say why nothing or someone was left out. fill takes either the chosen debtors,
 * asking the kind for each debtor's items, or the items chosen one by one, filtered by takes and
 * ordered by arrange; both paths end in letter, which reads the debtor and calls the kind's write.
 * reasons groups left-out items by leftOutReason and counts them.
 */
#include "partners/LetterKind.h"

#include "books/Context.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/Progress.h"
#include "platform/ui/Prompts.h"

#include <algorithm>
#include <map>
#include <optional>

namespace partners {

namespace {

// Shared by credits and by state U, so reasons merges both into one count.
const QString kImMinusReason = QStringLiteral("im Minus (Gutschrift)");

}  // namespace

LetterKind::LetterKind(books::Context& context)
    : context_(context)
    , reads_(context.UniDBConnection1())
{
}

QString LetterKind::leftOutReason(books::OpenItemState state) const
{
    switch (state) {
    case books::OpenItemState::G:
        return QStringLiteral("bereits gemahnt");
    case books::OpenItemState::B:
        return QStringLiteral("als Zahlung vorbereitet und noch nicht gebucht");
    case books::OpenItemState::U:
        return kImMinusReason;
    case books::OpenItemState::None:
        return QStringLiteral("ohne Status (importiert)");
    // Other states give an empty reason, which reasons skips, so such items are not counted; each
    // kind adds its own by overriding.
    default:
        return QString();
    }
}

QString LetterKind::refusal(const QString& headline, const std::vector<LetterItem>& leftOut) const
{
    return (QStringList{headline} + reasons(leftOut)).join(QLatin1Char('\n'));
}

QStringList LetterKind::reasons(const std::vector<LetterItem>& leftOut) const
{
    // By reason, credits first, then in the order of the states; states with one reason count
    // together.
    std::vector<std::pair<QString, int>> reasons;
    // Keyed by optional state: nullopt, the credits, sorts before every state, which puts credits
    // first and the rest in the enum's order.
    std::map<std::optional<books::OpenItemState>, int> byState;
    for (const LetterItem& line : leftOut)
        ++byState[line.item.OffenerBetrag < platform::Money() ? std::nullopt
                                                               : std::optional(books::stateOfLetter(line.letter()))];
    for (const auto& [state, count] : byState) {
        const QString reason = state ? leftOutReason(*state) : kImMinusReason;
        if (reason.isEmpty())
            continue;
        // Example: two credits and one item in state U both give the minus reason, so one line
        // reads "3 Posten sind im Minus (Gutschrift)."
        const auto known = std::find_if(reasons.begin(), reasons.end(), [&](const auto& r) { return r.first == reason; });
        if (known != reasons.end())
            known->second += count;
        else
            reasons.emplace_back(reason, count);
    }
    QStringList lines;
    for (const auto& [reason, count] : reasons)
        lines << (count == 1 ? QStringLiteral("1 Posten ist %1.").arg(reason)
                             : QStringLiteral("%1 Posten sind %2.").arg(count).arg(reason));
    return lines;
}

QString LetterKind::debtorsLeftOut(const std::vector<int>& debitorNrs)
{
    QStringList lines{kKeinBriefText.arg(letterName())};
    for (const int debitorNr : debitorNrs) {
        const std::optional<books::PartnerRecord> debtor = reads_.QryDebitor(debitorNr);
        // All the debtor's items, not only those the letter lists, so the line can say why none
        // was taken.
        const std::vector<LetterItem> items = reads_.itemsOfDebtor(debitorNr);
        const QString why = items.empty() ? QStringLiteral("keine Offenen Posten.") : reasons(items).join(QLatin1Char(' '));
        lines << QStringLiteral("Debitor %1 %2: %3").arg(debitorNr).arg(debtor ? debtor->Name : QString(), why);
    }
    return lines.join(QLatin1Char('\n'));
}

bool LetterKind::letter(int debitorNr, const std::vector<LetterItem>& items, FilledLetters& filled)
{
    const std::optional<books::PartnerRecord> debtor = reads_.QryDebitor(debitorNr);
    // A debtor no longer found writes nothing and adds nothing to filled.
    if (!debtor)
        return false;
    write(*debtor, items);
    filled.items.insert(filled.items.end(), items.begin(), items.end());
    filled.debtors.insert(debitorNr);
    return true;
}

std::optional<FilledLetters> LetterKind::fill(const std::vector<int>& debitorNrs, const std::vector<int>& opNrs,
                                              platform::Progress& progress)
{
    if (debitorNrs.empty() && opNrs.empty()) {
        context_.prompts().message(kNichtsGewaehltText);
        return std::nullopt;
    }
    platform::db::TransactionGuard transaction(context_.UniDBConnection1());
    // Cleared inside the transaction that the fill commits at its end.
    clearTables();
    FilledLetters filled;
    std::vector<int> debtorsWithout;
    // Chosen debtors take precedence: the items chosen one by one are then ignored.
    if (!debitorNrs.empty()) {
        platform::ProgressRun run(progress, progressCaption(), static_cast<std::int64_t>(debitorNrs.size()));
        std::int64_t done = 0;
        for (const int debitorNr : debitorNrs) {
            const std::vector<LetterItem> items = itemsOf(debitorNr);
            // The || stops at an empty list, so letter runs only for a debtor with items.
            if (items.empty() || !letter(debitorNr, items, filled))
                debtorsWithout.push_back(debitorNr);
            run.step(++done);
        }
        // No letter at all: every chosen debtor's items are read again to explain why; with none
        // anywhere the plain noItems message is shown.
        if (filled.debtors.empty()) {
            std::vector<LetterItem> leftOut;
            for (const int debitorNr : debitorNrs)
                for (LetterItem& line : reads_.itemsOfDebtor(debitorNr))
                    leftOut.push_back(std::move(line));
            const NoItemsMessages noItems = noItemsMessages();
            context_.prompts().message(leftOut.empty() ? noItems.noItems : refusal(noItems.noneListed, leftOut));
            return std::nullopt;
        }
    } else {
        std::vector<LetterItem> taken;
        std::vector<LetterItem> leftOut;
        for (const int opNr : opNrs) {
            std::optional<LetterItem> line = reads_.item(opNr);
            // An item number not found is skipped without a word.
            if (line && !takes(*line))
                leftOut.push_back(std::move(*line));
            // One debtor's list: the first item taken names the debtor.
            else if (line && (taken.empty() || line->item.Partner_Nr == taken.front().item.Partner_Nr))
                taken.push_back(std::move(*line));
        }
        // Items of a debtor other than the first one taken are neither taken nor listed as left
        // out.
        arrange(taken);
        // The first taken item names the debtor; an empty list or a debtor no longer found refuses
        // with the reasons of the left-out items.
        if (taken.empty() || !letter(taken.front().item.Partner_Nr, taken, filled)) {
            context_.prompts().message(refusal(nothingTakenMessage(), leftOut));
            return std::nullopt;
        }
    }
    // Read before the commit, so that a database error leaves nothing half said.
    const QString leftOut = debtorsWithout.empty() ? QString() : debtorsLeftOut(debtorsWithout);
    transaction.commit();
    // The note on debtors left out is shown only after the commit, never for a fill that did not
    // complete.
    if (!leftOut.isEmpty())
        context_.prompts().message(leftOut);
    return filled;
}

}  // namespace partners
