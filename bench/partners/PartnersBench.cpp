// 20,000 debtors (every tenth in EUR) with 200,000 open items, 1,000 of them on one debtor. Prints
// the time of opening the debtor list (rows and grid), a filter-row and a find-panel filter, the
// delete check and the icon refresh of the debtor with 1,000 items, one save of the entry dialog
// and the list's close with the reload of the collection. Then the debtor window "Debitoren": its
// opening, switching to a debtor of 10 and of 1,000 items, selecting 500 items one by one and
// merging them into one payment, each beside bare statements doing the same reads or writes.

#include "support/TemplateBookkeeping.h"

#include "app/Session.h"
#include "app/TForm1.h"
#include "books/datamodule/StatusIcons.h"
#include "books/partners/OpenItemSnapshot.h"
#include "books/partners/PartnerStatusIcons.h"
#include "books/partners/PartnerWriter.h"
#include "partners/Partners.h"
#include "partners/ui/OpenItemWindowWidget.h"
#include "partners/ui/PartnerListWindow.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "platform/grid/GridView.h"
#include "platform/grid/MasterDetailGrid.h"
#include "support/TimedStep.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

namespace {

constexpr int kDebtors = 20000;
constexpr int kItems = 200000;
constexpr int kFirstNr = 100000;
constexpr int kBusyNr = kFirstNr + 7;   // the debtor with 1,000 items

// Runs the work once and prints its time beside its name.
using testsupport::timed;

void fill(testsupport::TemplateBookkeeping& books)
{
    platform::db::Connection& connection = books.connection();
    platform::db::TransactionGuard transaction(connection);
    platform::db::Statement partner(connection, QStringLiteral(
        "insert into Debitoren (Debitor_Nr, Name, VName, Ort, Waehrung, MahnenNach) values (:Nr, :Name, :VName, :Ort, :W, 30)"));
    platform::db::Statement konto(connection, QStringLiteral(
        "insert into Konto (Spalten_Nr, Konto_Nr, Name, Fremdwaehrung) values (6, :Nr, :Name, :FW)"));
    for (int i = 0; i < kDebtors; ++i) {
        const int nr = kFirstNr + i;
        const bool euro = i % 10 == 0;
        const QString name = QStringLiteral("Muster %1 AG").arg(i);
        partner.setInt(QStringLiteral("Nr"), nr).setString(QStringLiteral("Name"), name)
            .setString(QStringLiteral("VName"), QStringLiteral(" ") + name)
            .setString(QStringLiteral("Ort"), i % 3 == 0 ? QStringLiteral("Bern") : QStringLiteral("Zürich"))
            .setString(QStringLiteral("W"), euro ? QStringLiteral("EUR") : QStringLiteral("CHF")).execute();
        konto.setInt(QStringLiteral("Nr"), nr).setString(QStringLiteral("Name"), name)
            .setString(QStringLiteral("FW"), euro ? QStringLiteral("EUR") : QStringLiteral("e")).execute();
    }
    platform::db::Statement item(connection, QStringLiteral(
        "insert into Debitoren_OP (OP_Nr, Debitor_Nr, Beleg, Status_Sign, OffenerBetrag) values (:Op, :Nr, :Beleg, :S, 100)"));
    for (int i = 0; i < kItems; ++i) {
        const int nr = i < 1000 ? kBusyNr : kFirstNr + (i % kDebtors);
        item.setInt(QStringLiteral("Op"), i + 1).setInt(QStringLiteral("Nr"), nr)
            .setString(QStringLiteral("Beleg"), QString::number(i))
            .setString(QStringLiteral("S"), i % 50 == 0 ? QStringLiteral("M") : QStringLiteral("A")).execute();
    }
    transaction.commit();
}

// Reads every row of a statement, as a bare prepared read does.
void readAll(platform::db::Connection& connection, const QString& sql)
{
    platform::db::Statement select(connection, sql);
    select.execute();
    while (select.next()) {
    }
    select.close();
}

void benchDebtorWindow(testsupport::TemplateBookkeeping& books)
{
    partners::TDebitorenOP& window = books.session().Partners().DebitorenOP();
    partners::OpenItemWindowWidget widget(window, books.session().Form1().Layouts(), books.session().Form1().cxLocalizer1);
    window.setWindow({{}, [&widget] { widget.reload(); }, {}});
    platform::db::Connection& connection = books.connection();
    books.addKonto(1029, QStringLiteral("Bank Zahlungen"), 1);
    books.execute(QStringLiteral("insert into ZahlBank (Konto_Nr) values (1029)"));

    timed("bare read of the debtors and their items", [&] {
        readAll(connection, QStringLiteral("select * from Debitoren order by Debitor_Nr"));
        readAll(connection, QStringLiteral("select * from Debitoren_OP order by Debitor_Nr, OP_Nr"));
    });
    timed("open the debtor window (read, fill both grids)", [&] { window.sbDebitorenClick(); });
    platform::grid::GridView& partnersView = widget.grid().master();
    const auto rowOf = [&](int nr) {
        return partnersView.findRow(QStringLiteral("Nr"), platform::db::Value(std::int64_t{nr})).value_or(0);
    };
    timed("switch to a debtor of 10 items", [&] { partnersView.setFocusedRow(rowOf(kFirstNr + 8)); });
    timed("switch to the debtor of 1,000 items", [&] { partnersView.setFocusedRow(rowOf(kBusyNr)); });

    std::vector<int> busy;
    for (const books::OpenItemSnapshot* item : window.itemsOf(kBusyNr))
        if (busy.size() < 500)
            busy.push_back(item->OP_Nr);
    timed("500 bare row updates of the proposal", [&] {
        platform::db::Statement update(connection, QStringLiteral(
            "update Debitoren_OP set ZahlBetrag = OffenerBetrag, SkontoBetrag = 0 where OP_Nr = :Nr"));
        for (const int opNr : busy)
            update.setInt(QStringLiteral("Nr"), opNr).execute();
    });
    timed("select 500 items one by one", [&] {
        std::vector<int> selected;
        for (const int opNr : busy) {
            selected.push_back(opNr);
            window.selectionChanged(kBusyNr, selected, opNr);
        }
    });
    window.cbBankIndex = 0;
    timed("merge the 500 items, the partner's icons, the reload", [&] {
        if (!window.bZahlenClick())
            std::printf("  refused: %s\n", qPrintable(books.prompts().lastMessage()));
    });
}

}  // namespace

int main(int argc, char* argv[])
{
    // The list window is built without a screen.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    testsupport::TemplateBookkeeping books;
    timed("insert 20,000 debtors and 200,000 items (setup)", [&] { fill(books); });
    books.reloadCollection();

    partners::Partners& windows = books.session().Partners();
    partners::TDebitorenVerwaltung& list = windows.DebitorenVerwaltung();
    partners::PartnerListWindow window(list, books.session().Form1().cxLocalizer1);
    timed("open the list (read rows, fill the grid)", [&] {
        list.Verwaltung1Click();
        window.reload();
    });
    timed("filter row: Ort = Bern", [&] { window.grid().setFilterText(QStringLiteral("Ort"), QStringLiteral("Bern")); });
    window.grid().clearFilter();
    timed("find panel: \"Muster 1999\"", [&] { window.grid().setFindText(QStringLiteral("Muster 1999")); });
    window.grid().setFindText(QString());

    books::PartnerWriter writer(books.connection());
    timed("delete check of a debtor with 1,000 items", [&] {
        if (writer.deleteBlocker(books::AccountKind::Debtor, kBusyNr) == books::PartnerDeleteBlocker::None)
            std::printf("  the busy debtor was not blocked\n");
    });
    books::StatusIcons icons(books.session().programFolder());
    books::PartnerStatusIcons refresher(books.session().DataModule1(), icons);
    timed("icon refresh of a debtor with 1,000 items", [&] {
        platform::db::TransactionGuard transaction(books.connection());
        refresher.refresh(books::AccountKind::Debtor, kBusyNr);
        transaction.commit();
    });

    partners::PartnerEntry& entry = windows.DebiErfassung();
    entry.FormShow();
    entry.ePartner_Nr = kFirstNr + kDebtors + 1;
    entry.eName = QStringLiteral("Neu AG");
    timed("one save of the entry dialog", [&] {
        if (!entry.Speichern())
            std::printf("  refused: %s\n", qPrintable(books.prompts().lastMessage()));
    });
    books.session().State().BH_Opened = true;
    timed("close the list with the collection's reload", [&] { list.FormClose(); });
    benchDebtorWindow(books);
    return 0;
}
