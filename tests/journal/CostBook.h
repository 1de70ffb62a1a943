#pragma once

#include "support/BatchBookkeepingOn.h"

#include "books/generators/Generators.h"
#include "journal/costs/CostDistribution.h"
#include "platform/db/Statement.h"

#include <QStringList>

#include <functional>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace testsupport {

// The batch bookkeeping with cost centres 10 "Werkstatt", 20 "Verkauf", 30 "Verwaltung", cost
// objects 500 "Auftrag A", 600 "Auftrag B" and two distribution keys: 1 "Fläche" (total 100:
// Werkstatt 60, Verkauf 40 with Auftrag A) and 2 "Drittel" (total 3: one each for the three
// centres). No account carries costs until a test says so. Over a batch bookkeeping of a bare
// context or of the program's session.
template <class Book>
class CostBookOn : public Book {
public:
    CostBookOn();

    journal::CostDistribution& costs() { return this->stapel().Costs(); }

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

private:
    int keyLineId_ = 0;  // the last ID of a key line written here
};

template <class Book>
CostBookOn<Book>::CostBookOn()
{
    this->execute(QStringLiteral("insert into Kosten_ST (KS_Nr, KS_Name, ST) values (10, 'Werkstatt', 0)"));
    this->execute(QStringLiteral("insert into Kosten_ST (KS_Nr, KS_Name, ST) values (20, 'Verkauf', 0)"));
    this->execute(QStringLiteral("insert into Kosten_ST (KS_Nr, KS_Name, ST) values (30, 'Verwaltung', 0)"));
    this->execute(QStringLiteral("insert into Kosten_ST (KS_Nr, KS_Name, ST) values (500, 'Auftrag A', 1)"));
    this->execute(QStringLiteral("insert into Kosten_ST (KS_Nr, KS_Name, ST) values (600, 'Auftrag B', 1)"));
    addKey(1, "100", {{10, 0, "60"}, {20, 500, "40"}});
    addKey(2, "3", {{10, 0, "1"}, {20, 0, "1"}, {30, 0, "1"}});
    // Keys written here must not be drawn again by the key editor.
    books::setGenerator(this->connection(), books::Generator::KostenVerteilungNr, 2);
    books::setGenerator(this->connection(), books::Generator::KVerteilungPositionNr, keyLineId_);
    if (!this->reloadCollection() || !this->stapel().Init())
        throw std::runtime_error("the cost book did not open");
}

template <class Book>
void CostBookOn<Book>::addKey(int nr, const char* gesamtMenge, const std::vector<std::tuple<int, int, const char*>>& lines)
{
    this->execute(QStringLiteral("insert into KostenVerteilung (KostenVerteilungs_Nr, Bezeichnung, GesamtMenge) values (%1, 'Schlüssel %1', %2)")
                .arg(nr)
                .arg(QString::fromLatin1(gesamtMenge)));
    for (const auto& [centre, object, menge] : lines) {
        this->execute(QStringLiteral("insert into KostenVerteilung_Lists (ID, KostenVerteilungs_Nr, KostenStelle_Nr, KostenStelle, "
                               "KostenTraeger_Nr, Menge) values (%1, %2, %3, 'aus Schlüssel', %4, %5)")
                    .arg(++keyLineId_)
                    .arg(nr)
                    .arg(centre)
                    .arg(object)
                    .arg(QString::fromLatin1(menge)));
    }
}

template <class Book>
void CostBookOn<Book>::carryCosts(int kontoNr, int flag, int keyNr)
{
    this->execute(QStringLiteral("update Konto set EKostenStelle = %1, KostenVerteilungs_Nr = %2 where Konto_Nr = %3")
                .arg(flag)
                .arg(keyNr)
                .arg(kontoNr));
    if (!this->reloadCollection() || !this->stapel().Init())
        throw std::runtime_error("the cost book did not open");
}

template <class Book>
void CostBookOn<Book>::line(int centre, int object, const char* amount)
{
    journal::CostDistribution& c = costs();
    c.cbKostenstelle.setItemIndex(centre ? journal::indexOfCostNumber(c.cbKostenstelle, centre) : -1);
    c.cbKostenTraeger.setItemIndex(object ? journal::indexOfCostNumber(c.cbKostenTraeger, object) : -1);
    c.ceBetrag.setText(QString::fromLatin1(amount));
}

template <class Book>
QStringList CostBookOn<Book>::said(const std::function<void()>& action)
{
    this->prompts().clearMessages();
    action();
    QStringList messages = this->prompts().messages();
    this->prompts().clearMessages();
    return messages;
}

template <class Book>
int CostBookOn<Book>::count(const QString& sql)
{
    platform::db::Statement query(this->connection(), sql);
    query.execute();
    query.next();
    const int result = static_cast<int>(query.getInt(0));
    query.close();
    return result;
}

template <class Book>
platform::Money CostBookOn<Book>::amount(const QString& sql)
{
    platform::db::Statement query(this->connection(), sql);
    query.execute();
    query.next();
    const platform::Money result = query.isNull(0) ? platform::Money() : query.getMoney(0);
    query.close();
    return result;
}

template <class Book>
QStringList CostBookOn<Book>::costViolations()
{
    QStringList violations;
    const auto none = [&](const char* what, const QString& sql) {
        if (const int n = count(sql))
            violations << QStringLiteral("%1: %2").arg(QString::fromLatin1(what)).arg(n);
    };
    none("line without header", "select count(*) from KostenBuchung_Positionen p where not exists "
                                "(select 1 from KostenBuchung k where k.KBuchung_Nr = p.KBuchung_Nr)");
    none("posting without header", "select count(*) from Kosten_ST_Positionen p where not exists "
                                   "(select 1 from KostenBuchung k where k.KBuchung_Nr = p.KBuchung_Nr)");
    none("posting with another Stapel", "select count(*) from Kosten_ST_Positionen p join KostenBuchung k "
                                        "on k.KBuchung_Nr = p.KBuchung_Nr where p.Stapel <> k.Stapel");
    none("pending row without its cost booking", "select count(*) from CBuchung c where c.KostenBuchung_Nr <> 0 and not exists "
                                                 "(select 1 from KostenBuchung k where k.KBuchung_Nr = c.KostenBuchung_Nr)");
    // A complete cost booking: lines add up to the header or its negation.
    platform::db::Statement headers(this->connection(), QStringLiteral(
        "select k.KBuchung_Nr, k.GesamtBetrag, (select sum(Betrag) from KostenBuchung_Positionen p where p.KBuchung_Nr = k.KBuchung_Nr), "
        "(select sum(s.Betrag) from Kosten_ST_Positionen s join Kosten_ST t on t.KS_Nr = s.Kosten_ST_Nr "
        " where s.KBuchung_Nr = k.KBuchung_Nr and t.ST = 0), "
        "(select count(*) from Kosten_ST_Positionen s where s.KBuchung_Nr = k.KBuchung_Nr) from KostenBuchung k"));
    struct Header { int nr; platform::Money total, lines, centres; int postings; };
    std::vector<Header> complete;
    for (headers.execute(); headers.next();) {
        const platform::Money total = headers.getMoney(1);
        const platform::Money lines = headers.isNull(2) ? platform::Money() : headers.getMoney(2);
        const platform::Money centres = headers.isNull(3) ? platform::Money() : headers.getMoney(3);
        if (!headers.isNull(2) && (lines == total || lines == -total))
            complete.push_back({static_cast<int>(headers.getInt(0)), total, lines, centres, static_cast<int>(headers.getInt(4))});
    }
    for (const Header& h : complete) {
        if (h.centres != h.total)
            violations << QStringLiteral("cost booking %1: centres %2, header %3").arg(h.nr).arg(h.centres.toString(), h.total.toString());
        const int sign = h.lines == h.total ? 1 : -1;
        const int objects = count(QStringLiteral(
            "select count(*) from (select p.KostenTraeger_Nr, sum(p.Betrag) as l, (select coalesce(sum(s.Betrag), 0) from Kosten_ST_Positionen s "
            "where s.KBuchung_Nr = %1 and s.Kosten_ST_Nr = p.KostenTraeger_Nr) as s from KostenBuchung_Positionen p "
            "where p.KBuchung_Nr = %1 and p.KostenTraeger_Nr > 0 group by p.KostenTraeger_Nr) where s <> l * %2").arg(h.nr).arg(sign));
        if (objects)
            violations << QStringLiteral("cost booking %1: %2 cost objects differ from their lines").arg(h.nr).arg(objects);
    }
    return violations;
}

// The cost book over a bare context, for the tests of the journal layer alone.
using BareCostBook = CostBookOn<BareBatchBookkeeping>;

}  // namespace testsupport
