#pragma once

// Internal to platform/db: access to fbclient's OO API and the conversion of its errors.

#include "platform/db/DbError.h"

#include <firebird/Interface.h>

#include <memory>
#include <utility>

namespace platform::db::fb {

Firebird::IMaster* master();
Firebird::IUtil* util();
Firebird::IProvider* provider();

// Firebird's error text and codes as a DbError.
DbError toDbError(const Firebird::IStatus* status);

// A status wrapper that throws Firebird::FbException; use it only inside `guarded`.
class Status {
public:
    Status();
    ~Status();
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    Firebird::ThrowStatusWrapper* operator&() { return &wrapper_; }

private:
    Firebird::IStatus* status_;
    Firebird::ThrowStatusWrapper wrapper_;
};

// Runs one or more API calls and turns Firebird's exception into DbError.
template <typename Call>
decltype(auto) guarded(Call&& call)
{
    try {
        return std::forward<Call>(call)();
    } catch (const Firebird::FbException& error) {
        throw toDbError(error.getStatus());
    }
}

// Ends a transaction of our own. A commit that fails (a definition the engine refuses only at
// commit, such as an index it cannot build) leaves the transaction open; it is rolled back then,
// so that no transaction stays open, and the commit's error is thrown.
void endTransaction(Firebird::ITransaction* transaction, bool commit);

// A parameter block builder, disposed of when it goes out of scope.
struct DisposeBuilder {
    void operator()(Firebird::IXpbBuilder* builder) const { builder->dispose(); }
};
using Builder = std::unique_ptr<Firebird::IXpbBuilder, DisposeBuilder>;

// Releases a reference-counted interface; null-safe.
template <typename Interface>
void release(Interface*& pointer)
{
    if (pointer) {
        pointer->release();
        pointer = nullptr;
    }
}

}  // namespace platform::db::fb
