#pragma once

#include "support/TemplateBookkeeping.h"

#include "posting/BookingRequest.h"
#include "posting/TBuchungsErfassung.h"

#include <optional>

namespace testsupport {

// A bookkeeping with a small chart to post on, base currency CHF with foreign currencies, Enter as Tab:
//   1000 Kasse, 1020 Bank, 1025 Bank EUR (foreign-currency asset), 1100 Debitoren (collective),
//   1170 Vorsteuer, 1500 Maschinen (category 111), 2000 Kreditoren (collective), 2030 Darlehen EUR
//   (foreign-currency liability), 2200 Geschuldete MWST, 2203 Bezugsteuer, 3200 Warenertrag
//   (code V77), 4000 Materialaufwand (code E77), 6510 Nicht abziehbare Vorsteuer, 9000 Eröffnung;
//   debtors 100001 (CHF) and 100002 (EUR), creditors 200001 and 200002 (CHF);
//   VAT codes at 7.7 %: V77 / V77N output tax gross / net, E77 / E77N input tax, B77 both tax
//   accounts (acquisition tax), NA77 input tax with 20 % non-deductible to 6510, S77 discount,
//   X77 without tax accounts, "0" (means no VAT); rate EUR -> CHF 1.08. The posting engine is
//   initialised.
class PostingBookkeeping : public TemplateBookkeeping {
public:
    PostingBookkeeping();

    // The settings row it is made with (base currency CHF, foreign currencies, Enter as Tab).
    static books::BuchhaltungRow settings();
    // The database, for another user to attach to.
    platform::db::ConnectionParams databaseParams() const { return database().params(); }

    posting::TBuchungsErfassung& engine() { return session().BuchungsErfassung(); }

    // A request between two accounts of the chart, by number.
    posting::BookingRequest request(int soll, int haben, const char* amount, std::optional<QString> code = QString());
    posting::PostingOutcome post(const posting::BookingRequest& request) { return posting::PostBooking(engine(), request); }
    // Reloads the account collection and initialises the engine again.
    bool reload();

private:
    void addCode(const QString& code, int vorsteuer, int umsatzsteuer, int netto, int skonto = 0, int nasKonto = 0,
                 double nasProzent = 0.0);
};

}  // namespace testsupport
