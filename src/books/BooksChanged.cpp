#include "books/BooksChanged.h"

namespace books {

int BooksChanged::listen(Listener listener)
{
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
    // A copy: a listener may start or stop listening.
    const std::map<int, Listener> listeners = listeners_;
    for (const auto& [id, listener] : listeners)
        listener(change);
}

}  // namespace books
