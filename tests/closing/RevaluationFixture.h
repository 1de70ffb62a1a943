#pragma once

#include "app/Session.h"
#include "closing/ExchangeRates.h"
#include "closing/RoundingCompensation.h"
#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"

#include <QString>

#include <optional>

namespace closingtest {

// The posting chart with a EUR expense account 4050 "Reisespesen EUR" ("Aufwand") beside 1025 Bank
// EUR ("Aktiv") and 2030 Darlehen EUR ("Passiv"), each booked through the engine at EUR -> CHF 1.08
// on 10.03.2025 (today is 15.03.2025):
//   1025 / 1020 1000.00 EUR = 1080.00 CHF, 1020 / 2030 500.00 EUR = 540.00 CHF,
//   4050 / 1020 100.00 EUR = 108.00 CHF.
class RevaluationBook : public testsupport::InSession<testsupport::PostingBookkeeping> {
public:
    explicit RevaluationBook(bool booked = true);

    closing::ExchangeRates& rates() { return session().ExchangeRates(); }
    // Runs the revaluation; the number of bookings, nullopt when refused.
    std::optional<int> revaluate() { return rates().RevaluationRun().Wechselkursdifferenzenerstellen(); }

    // A foreign amount booked through the engine.
    void bookForeign(int soll, int haben, const char* fwBetrag);
    // The table holds exactly these rows.
    void setRates(std::initializer_list<closing::WechselkursRow> rows);
    int revaluationBookings() { return count("select count(*) from Buchung where BuchungsTyp = 'KursDiffBuchung'"); }
    int count(const char* sql);
};

}  // namespace closingtest
