#pragma once

#include "support/BatchBookkeeping.h"

#include "journal/costs/CostDistribution.h"

#include <QStringList>

#include <functional>

namespace testsupport {

// The batch bookkeeping with cost centres 10 "Werkstatt", 20 "Verkauf", 30 "Verwaltung", cost
// objects 500 "Auftrag A", 600 "Auftrag B" and two distribution keys: 1 "Fläche" (total 100:
// Werkstatt 60, Verkauf 40 with Auftrag A) and 2 "Drittel" (total 3: one each for the three
// centres). No account carries costs until a test says so.
class CostBook : public BatchBookkeeping {
public:
    CostBook();

    journal::CostDistribution& costs() { return stapel().Costs(); }

    // Gives an account the cost flag and a key (0: none) and opens the batch window afresh.
    void carryCosts(int kontoNr, int flag, int keyNr);
    void addKey(int nr, const char* gesamtMenge, const std::vector<std::tuple<int, int, const char*>>& lines);
    // Chooses a line's cost centre and object by number (0: none) and its amount.
    void line(int centre, int object, const char* amount);

    // What must hold of the cost tables after every save and change: no line or posting without
    // its header, header and postings with the same `Stapel`, a pending row's cost booking
    // present, and a complete cost booking's postings adding up to its header (its cost
    // centres' postings) and to its lines (each cost object's postings).
    QStringList costViolations();
    // The messages an action shows.
    QStringList said(const std::function<void()>& action);
    int count(const QString& sql);
    platform::Money amount(const QString& sql);
};

}  // namespace testsupport
