/*
 * Keeps listeners in a map keyed by rising ids, and report either calls each listener or merges
 * the change into the held one. Each HeldChanges saves the outer held change and puts an empty one
 * in its place, so scopes stack.
 */
#include "books/BooksChanged.h"

namespace books {

int BooksChanged::listen(Listener listener)
{
    // Ids count up from 1, so the map's order is the order of listening.
    const int id = nextId_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void BooksChanged::forget(int id)
{
    listeners_.erase(id);
}

void BooksChanged::report(const BooksChange& change)
{
    if (change.empty())
        return;
    // While held, the sets merge and duplicate numbers collapse into one.
    if (held_) {
        held_->accounts.insert(change.accounts.begin(), change.accounts.end());
        held_->tables.insert(change.tables.begin(), change.tables.end());
        held_->masterData.insert(change.masterData.begin(), change.masterData.end());
        // The later write left the later balance.
        for (const auto& [konto, saldi] : change.balances)
            held_->balances.insert_or_assign(konto, saldi);
        return;
    }
    // A copy: a listener may start or stop listening.
    const std::map<int, Listener> listeners = listeners_;
    for (const auto& [id, listener] : listeners)
        listener(change);
}

HeldChanges::HeldChanges(BooksChanged& notice)
    : notice_(notice)
    , outer_(std::move(notice.held_))
{
    notice_.held_.emplace();
}

HeldChanges::~HeldChanges()
{
    // Without release, the outer held change comes back as it was, and this scope's changes are
    // dropped.
    if (holding_)
        notice_.held_ = std::move(outer_);
}

void HeldChanges::release()
{
    if (!holding_)
        return;
    holding_ = false;
    // The outer change is restored before reporting, so report merges into it if there is one, or
    // tells the listeners if not.
    BooksChange change = std::move(*notice_.held_);
    notice_.held_ = std::move(outer_);
    notice_.report(change);
}

}  // namespace books
