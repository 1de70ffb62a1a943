#pragma once

#include "support/Amount.h"
#include "support/BookInvariants.h"
#include "support/SettingsRow.h"
#include "support/TempDatabase.h"
#include "support/TestContext.h"

#include "books/AccountKind.h"
#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "platform/core/Money.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace testsupport {

using platform::Money;

// A bookkeeping made from the template as opening one leaves it: a temporary copy of the
// template, a test context (a bare `books::Context`, unless `make` gives another) connected to it, the settings row written, the state read from it and
// the account collection loaded. The balances as they stand now are the opening values of the
// book invariants. Tests add the accounts they need and reload the collection.
class TemplateBookkeeping {
public:
    explicit TemplateBookkeeping(const books::BuchhaltungRow& settings = SettingsRow(),
                                 const ContextMaker& make = bareContext);
    // The settings row it is made with by default.
    static books::BuchhaltungRow settings() { return SettingsRow(); }
    virtual ~TemplateBookkeeping();

    books::Context& session() { return test_.context(); }
    platform::db::Connection& connection() { return session().UniDBConnection1(); }
    platform::ScriptedPrompts& prompts() { return test_.prompts; }
    platform::FixedClock& clock() { return test_.clock(); }
    RecordingDesktopShell& desktop() { return test_.desktop; }

    void execute(const QString& sql);
    void addKonto(int nr, const QString& name, int spalte, int kategorie = 0, const QString& mwstSatz = {},
                  const QString& kursKonto = QStringLiteral("e"), const QString& fremdwaehrung = QStringLiteral("e"));
    // A debtor or creditor with its own account (class 6) under its number.
    void addPartner(books::AccountKind side, int nr, const QString& name, const QString& waehrung);
    // Loads the account collection again, after accounts were added.
    bool reloadCollection();

    // The picker label of an account ("1020 Bank").
    QString label(int kontoNr) const;
    Money saldo(int kontoNr);
    Money fwSaldo(int kontoNr);
    int rows(const char* table);
    // Sum of the balances of every account: unchanged by a booking that was not written.
    Money balanceTotal();
    // The book invariants against the opening values; empty when the book is sound.
    QStringList bookViolations() const { return invariants_->violations(); }
    // Those of cash-basis VAT alone, cheap enough for every booking.
    QStringList cashBasisViolations() const { return invariants_->cashBasisViolations(); }
    // The balances as they stand now become the opening values (a new period's file, just opened).
    void restartInvariants() { invariants_ = std::make_unique<BookInvariants>(connection()); }

protected:
    const TemplateCopy& database() const { return database_; }

private:
    TemplateCopy database_;
    TestContext test_;
    std::unique_ptr<BookInvariants> invariants_;
};

}  // namespace testsupport
