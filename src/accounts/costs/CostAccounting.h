#pragma once

#include "accounts/costs/TKostenPlan.h"
#include "accounts/costs/TKostenSTErfassung.h"
#include "accounts/costs/TKostenSTVerwaltung.h"
#include "accounts/costs/TKostenVerteilungsErfassung.h"
#include "accounts/costs/TKostenVerteilungsVerwaltung.h"

namespace books {
class Context;
class ShellHooks;
}

namespace accounts {

// The windows of the cost accounting, made once per session, and their menu commands.
class CostAccounting {
public:
    // The cost plan asks for insert positions through the chart editor's dialog.
    CostAccounting(books::Context& context, TInsertInTree& insertInTree);

    TKostenSTErfassung& KostenSTErfassung() { return kostenSTErfassung_; }
    TKostenSTVerwaltung& KostenSTVerwaltung() { return kostenSTVerwaltung_; }
    TKostenVerteilungsErfassung& KostenVerteilungsErfassung() { return kostenVerteilungsErfassung_; }
    TKostenVerteilungsVerwaltung& KostenVerteilungsVerwaltung() { return kostenVerteilungsVerwaltung_; }
    TKostenPlan& KostenPlan() { return kostenPlan_; }

    // "BAB Provisorisch": every cost posting, pending ones too, through "BAB.fr3".
    void mBABClick();

    // "Kostenstellen-Verwaltung" (Ctrl+S and the toolbar), "Kostenverteilungs-Verwaltung", "BAB
    // Provisorisch", "Kostenstellenplan"; both lists close with the bookkeeping.
    void install(books::ShellHooks& hooks);

private:
    books::Context& context_;
    TKostenSTErfassung kostenSTErfassung_;
    TKostenSTVerwaltung kostenSTVerwaltung_;
    TKostenVerteilungsErfassung kostenVerteilungsErfassung_;
    TKostenVerteilungsVerwaltung kostenVerteilungsVerwaltung_;
    TKostenPlan kostenPlan_;
};

}  // namespace accounts
