#pragma once

#include "posting/BookingRequest.h"
#include "posting/TBuchungsErfassung.h"

#include "app/Session.h"
#include "app/TAboutBox.h"
#include "app/TChangePassword.h"
#include "app/TDBLogin.h"
#include "app/TForm1.h"
#include "app/TMultiUser.h"
#include "app/create/BookkeepingCreation.h"
#include "app/create/TNewBH.h"
#include "app/settings/TBH_Einstellungen.h"
#include "platform/core/Clock.h"
#include "platform/ui/Prompts.h"
#include "support/TempDatabase.h"

#include <memory>

namespace postingtest {

using platform::Money;

inline Money m(const char* text) { return *Money::parse(QString::fromLatin1(text)); }

// The fixture bookkeeping on a copy of the template, base currency CHF, chart type 3:
//   1000 Kasse, 1020 Bank, 1025 Bank EUR (foreign-currency asset), 1100 Debitoren (collective),
//   1170 Vorsteuer, 1500 Maschinen (category 111), 2000 Kreditoren (collective), 2030 Darlehen EUR
//   (foreign-currency liability), 2200 Geschuldete MWST, 2203 Bezugsteuer, 3200 Warenertrag
//   (code V77), 4000 Materialaufwand (code E77), 6510 Nicht abziehbare Vorsteuer, 9000 Eröffnung;
//   debtors 100001 (CHF) and 100002 (EUR), creditors 200001 and 200002 (CHF);
//   VAT codes at 7.7 %: V77 / V77N output tax gross / net, E77 / E77N input tax, B77 both tax
//   accounts (acquisition tax), NA77 input tax with 20 % non-deductible to 6510, S77 discount,
//   X77 without tax accounts, "0" (means no VAT); rate EUR -> CHF 1.08. The engine is initialised for posting.
class FixtureBookkeeping {
public:
    explicit FixtureBookkeeping(platform::Prompts& prompts);
    ~FixtureBookkeeping();

    posting::TBuchungsErfassung& engine() { return session_->BuchungsErfassung(); }
    app::Session& session() { return *session_; }
    platform::db::Connection& connection() { return session_->UniDBConnection1(); }
    platform::FixedClock& clock() { return *clock_; }

    // A request between two accounts of the fixture, by number.
    posting::BookingRequest request(int soll, int haben, const char* amount, std::optional<QString> code = QString());
    posting::PostingOutcome post(const posting::BookingRequest& request) { return posting::PostBooking(engine(), request); }
    // The picker label of an account of the fixture.
    QString label(int kontoNr) const;

    Money saldo(int kontoNr);
    Money fwSaldo(int kontoNr);
    int rows(const char* table);
    // Sum of the balances of every account: unchanged by a booking that was not written.
    Money balanceTotal();

    void execute(const QString& sql);
    void addKonto(int nr, const QString& name, int spalte, int kategorie = 0, const QString& mwstSatz = {},
                  const QString& kursKonto = QStringLiteral("e"), const QString& fremdwaehrung = QStringLiteral("e"));
    // Reloads the account collection and initialises the engine again.
    bool reload();

private:
    void addPartner(const char* table, int nr, const QString& name, const QString& waehrung);
    void addCode(const QString& code, int vorsteuer, int umsatzsteuer, int netto, int skonto = 0, int nasKonto = 0,
                 double nasProzent = 0.0);

    testsupport::TemplateCopy database_;
    platform::FixedClock* clock_ = nullptr;
    std::unique_ptr<app::Session> session_;
};

}  // namespace postingtest
