#pragma once

#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"

#include "accounts/costs/CostAccounting.h"

#include <gtest/gtest.h>

namespace coststest {

using platform::Money;

Money m(const char* text);

// The posting chart with 6000 Raumaufwand besides 4000 Materialaufwand, and the cost accounting of
// a small workshop:
//   centres 10 Werkstatt, 20 Verwaltung, 30 Lager, 40 Kantine (nothing names it); objects 500
//   Produkt A, 510 Produkt B, 520 Produkt C;
//   postings: 10 on 4000 (1'200.00 in March, 300.00 in April) and 6000 (800.00 in March), 500 on 4000
//   (450.50 in March), all saved; 20 on 6000 (350.00), only in an unsaved batch;
//   the key 1 "Miete" (total 100 %): 30 with 520 for 60, 10 for 40;
//   a cost-booking line naming 510.
class CostBook : public testing::Test, public testsupport::InSession<testsupport::PostingBookkeeping> {
public:
    CostBook();

    accounts::CostAccounting& costs() { return session().Costs(); }
    accounts::TKostenSTErfassung& erfassung() { return costs().KostenSTErfassung(); }
    accounts::TKostenSTVerwaltung& verwaltung() { return costs().KostenSTVerwaltung(); }
    accounts::TKostenVerteilungsErfassung& keyDialog() { return costs().KostenVerteilungsErfassung(); }

    void addInstance(int nr, const QString& name, int st);
    void addPosting(int ksNr, int kontoNr, const char* betrag, const QDate& datum, int stapel);

    // Every row of the cost tables as text, for "nothing changed" comparisons.
    QStringList costTables();
    // The rows of a query, one text per row with its columns joined by "|".
    QStringList rowsOf(const QString& sql);
    // Focuses the list's row of an instance.
    void focus(int ksNr);
    // Picks a cost centre and object ("" none) in the key dialog by number, sets the quantity and
    // inserts the line.
    bool line(int stelle, int traeger, const char* menge);
};

}  // namespace coststest
