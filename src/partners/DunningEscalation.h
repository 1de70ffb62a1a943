#pragma once

#include "books/AccountKind.h"
#include "platform/core/Money.h"
#include "platform/db/Statement.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>
#include <set>
#include <vector>

namespace platform {
class Prompts;
}

namespace books {
class TContoCollection;
class TKonto;
}

namespace partners {

// What decides whether an item has come due for dunning.
struct DunningFacts {
    int opNr = 0;
    int partnerNr = 0;
    std::optional<QDate> mahnDatum;
    std::optional<QString> statusSign;
    platform::Money offenerBetrag;
};

// An item marked due, as it now stands.
struct EscalatedItem {
    int opNr = 0;
    QDate mahnDatum;
};

// Marks the open items of one side whose dunning date has come as due for dunning ("M" with the
// dunning icon, the date moved on by `glob2Mahntage` days) and gives their partners the dunning
// icon. Debtors under a dunning stop are skipped until the stop's end date has passed (the stop is
// lifted in memory only); an item whose partner is not in the collection is reported once and
// skipped.
//
// A debtor's level rises only when a letter of its present level was printed for the item (state
// "G", or `GemahnteStufe` reached the level, which a part payment keeps); otherwise the item comes
// due again at the level whose letter is still owed. Creditors get no letters: their level rises
// each time. Levels stop at 6 ("Maximal 6 Mahnstufen!").
//
// Example, 30 dunning days, 15 between levels: an invoice of 10.02. comes due on 11.03. (level 1,
// next 26.03.). Paid in part on 12.03. (now "R", level 1, nothing printed) and due again on
// 26.03.: still level 1 and its first letter. After that letter ("G", printed at 1) the next due
// date raises it to level 2.
class DunningEscalation {
public:
    DunningEscalation(platform::db::Connection& connection, books::TContoCollection& collection,
                      platform::Prompts& prompts, books::AccountKind side, const QDate& today, int glob2Mahntage,
                      const QByteArray& dunningIcon);

    // Whether the item has come due today, by the facts given and its partner's dunning days and stop.
    bool hasComeDue(const DunningFacts& item);
    // The whole side: every item that has come due. Returns the number marked.
    int escalateAll();
    // The items named, each read again by number and marked only if it still has come due (another
    // user may have changed it since it was listed).
    std::vector<EscalatedItem> escalate(const std::vector<int>& opNrs);

private:
    struct DueItem {
        DunningFacts facts;
        int mahnstufe = 0;
        int gemahnteStufe = 0;
    };
    // One transaction, run again after a lock conflict: the rows `select` finds (run once per
    // binding) that have come due are marked, their partners get the icon.
    std::vector<EscalatedItem> escalateFound(platform::db::Statement& select, const std::vector<int>& opNrs);
    void readDue(platform::db::Statement& select, std::vector<DueItem>& due);
    // Marks one item; false when it stays at the highest level.
    bool mark(const DueItem& item, EscalatedItem& marked);
    void reportMissingPartners();

    platform::db::Connection& connection_;
    books::TContoCollection& collection_;
    platform::Prompts& prompts_;
    books::AccountKind side_;
    QDate today_;
    int glob2Mahntage_;
    QByteArray dunningIcon_;
    platform::db::Statement allDue_;
    platform::db::Statement oneDue_;
    platform::db::Statement markItem_;
    platform::db::Statement partnerIcon_;
    std::set<int> missingPartners_;
    int lastPartnerNr_ = -1;
    books::TKonto* lastPartner_ = nullptr;
};

// The whole side, as at every opening of the bookkeeping and before a letter run.
int escalateDunning(platform::db::Connection& connection, books::TContoCollection& collection, platform::Prompts& prompts,
                    books::AccountKind side, const QDate& today, int glob2Mahntage, const QByteArray& dunningIcon);

}  // namespace partners
