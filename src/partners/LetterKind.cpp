#include "partners/LetterKind.h"

#include "books/Context.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/Progress.h"
#include "platform/ui/Prompts.h"

namespace partners {


LetterKind::LetterKind(books::Context& context)
    : context_(context)
    , reads_(context.UniDBConnection1())
{
}

bool LetterKind::letter(int debitorNr, const std::vector<LetterItem>& items, FilledLetters& filled)
{
    const std::optional<books::PartnerRecord> debtor = reads_.QryDebitor(debitorNr);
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
    clearTables();
    FilledLetters filled;
    if (!debitorNrs.empty()) {
        platform::ProgressRun run(progress, progressCaption(), static_cast<std::int64_t>(debitorNrs.size()));
        std::int64_t done = 0;
        const std::optional<QString> noItems = noItemsMessage();
        for (const int debitorNr : debitorNrs) {
            const std::vector<LetterItem> items = itemsOf(debitorNr);
            if (!items.empty() || !noItems)
                letter(debitorNr, items, filled);
            run.step(++done);
        }
        if (filled.debtors.empty() && noItems) {
            context_.prompts().message(*noItems);
            return std::nullopt;
        }
    } else {
        std::vector<LetterItem> taken;
        for (const int opNr : opNrs) {
            std::optional<LetterItem> line = reads_.item(opNr);
            // One debtor's list: the first item taken names the debtor.
            if (line && takes(*line) && (taken.empty() || line->item.Partner_Nr == taken.front().item.Partner_Nr))
                taken.push_back(std::move(*line));
        }
        arrange(taken);
        if (taken.empty() || !letter(taken.front().item.Partner_Nr, taken, filled)) {
            context_.prompts().message(nothingTakenMessage());
            return std::nullopt;
        }
    }
    transaction.commit();
    return filled;
}

}  // namespace partners
