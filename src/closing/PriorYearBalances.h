#pragma once

#include "closing/TNewPeriod.h"
#include "closing/YearEndShell.h"

#include <QString>

namespace books {
class Context;
}

namespace closing {

// "Vorjahressaldi importieren": carries what was booked into the closed prior period after its
// closing into the open period, which the closing created.
//
// The profit change since the closing (from the balances, less the `DiffBetrag` the closing or the
// last import distributed) is spread again with "Abschluss". Each balance and personal account's
// change since the last carry (`Saldo` − `LastSaldo`, the foreign balance against the prior-year
// foreign balance it opened with) plus its share becomes one booking "Eröffnung" against 9000, 9008
// or 9009, through the posting engine, dated the opening date. The bookings in the open period and
// the stamps in the closed one (`LastSaldo`, `DiffBetrag`, `FinalContoChanged`) commit together in
// one two-phase transaction, so a second run finds nothing more to carry. Open items whose open
// amounts differ between the periods are listed, none changed.
class PriorYearBalances {
public:
    static inline const QString DoneMessage = QStringLiteral("Vorjahressaldi wurden importiert!");
    static inline const QString NotPriorPeriodMessage =
        QStringLiteral("Die gewählte Buchhaltung ist nicht die Vorperiode dieser Buchhaltung!");
    static QString differingItemsMessage(const QStringList& items);

    PriorYearBalances(books::Context& context, YearEndShell& shell, TNewPeriod& newPeriod);

    // True when the balances were carried.
    bool Vorjahressaldibernehmen1Click();

private:
    struct Change;

    bool isPriorPeriod(const QString& status, const QString& bis) const;
    std::vector<Change> changes(const TKontoNrArray& shares);
    void carry(const std::vector<Change>& changes, platform::Money profit);
    QStringList differingItems();

    books::Context& context_;
    YearEndShell& shell_;
    TNewPeriod& newPeriod_;
};

}  // namespace closing
