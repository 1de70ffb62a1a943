// Two users settling open items at once through the Firebird server on 127.0.0.1:3050.

#include "PartnersFixture.h"
#include "support/TestSession.h"

#include "app/Session.h"

#include "support/TestServer.h"

#include "books/SettingsRowReader.h"
#include "partners/items/OpenItemSnapshot.h"

#include <barrier>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

namespace {

using platform::Money;

// Joins the partner bookkeeping fixture, which supplies the database helpers used below (addKonto,
// execute, addPartner, debtorItem, connection), with a plain gtest fixture.
class OpenItemServerTest : public partnertests::PartnersBookkeeping, public testing::Test {};

TEST_F(OpenItemServerTest, OneWinsAnItemTheOtherIsToldAndDifferentPartnersBothSucceed)
{
    // The test needs a reachable server; when find yields nothing, the assertion stops the test
    // and prints the message that says how to start it.
    const auto found = testsupport::TestServer::find();
    ASSERT_TRUE(found) << testsupport::TestServer::notRunningMessage();
    // Account 1021 is registered as a payment bank, so setting cbBankIndex to 0 in each user's
    // window gives "Zahlen" a bank to pay through.
    addKonto(1021, QStringLiteral("Bank"), 1);
    execute(QStringLiteral("insert into ZahlBank (Konto_Nr) values (1021)"));
    // Two debtors in the same currency, so the last case can have the two users work on disjoint
    // partners.
    addPartner(books::AccountKind::Debtor, 10100, QStringLiteral("Erster"), QStringLiteral("CHF"));
    addPartner(books::AccountKind::Debtor, 10101, QStringLiteral("Zweiter"), QStringLiteral("CHF"));

    // What a user selects, then what the user clicks.
    struct Action {
        // select runs before the users meet at the barrier, and only changes the window and the
        // proposal it writes.
        std::function<void(partners::TDebitorenOP&)> select;
        // click returns true when the operation went through; the count of true results is checked
        // against the case's winners.
        std::function<bool(partners::TDebitorenOP&)> click;
    };
    // A payment of the items, the first counted its lead.
    const auto pay = [](int partner, std::vector<int> opNrs) {
        return Action{[partner, opNrs](partners::TDebitorenOP& window) {
                          window.selectionChanged(partner, opNrs, opNrs.back());
                          window.cbBankIndex = 0;
                      },
                      [](partners::TDebitorenOP& window) { return window.bZahlenClick(); }};
    };
    // Offsets 501 against the credit note 502 (-30.00) at a fixed date; it never creates a payment
    // lead, which is why its case sets secondPays false.
    const Action offset{[](partners::TDebitorenOP& window) {
                            window.selectionChanged(10100, {501, 502}, 502);
                            window.cxDateEdit1 = QDate(2025, 3, 20);
                        },
                        [](partners::TDebitorenOP& window) { return window.bVerrechnenClick(); }};
    // winners is how many of the two clicks must succeed. secondPays says whether a successful
    // second click adds a lead with Status_Sign 'B'.
    struct Case {
        const char* name;
        Action first, second;   // the first always pays
        bool secondPays;
        int winners;
    };
    // In the first three cases both users touch item 501, so exactly one may win. In the last case
    // the users touch different partners, so both must win.
    const Case cases[] = {
        {"both pay one item", pay(10100, {501}), pay(10100, {501}), true, 1},
        {"one pays an item the other merges beside its lead", pay(10100, {501}), pay(10100, {503, 501}), true, 1},
        {"one pays what the other offsets", pay(10100, {501}), offset, false, 1},
        {"two partners at once", pay(10100, {501}), pay(10101, {601}), true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same four items. Their open total is 100.00 - 30.00 + 20.00 +
        // 50.00 = 140.00, which must still hold after the users are done.
        execute(QStringLiteral("delete from Debitoren_OP"));
        execute(QStringLiteral("delete from DOP_Positionen"));
        debtorItem(501, 10100, Money::fromCents(10000));
        debtorItem(502, 10100, Money::fromCents(-3000));
        debtorItem(503, 10100, Money::fromCents(2000));
        debtorItem(601, 10101, Money::fromCents(5000));
        // The fixture lets go of its database before the server copy is made. It reattaches to the
        // copy only after both users have joined, so it holds no attachment while they write.
        connection().detach();
        testsupport::ServerDatabaseCopy copy(*found, database().params().database);
        ASSERT_TRUE(copy.copied());

        // Two parties. The first wait makes user 0 select before user 1, and the second wait lines
        // up both clicks so they run as close together as possible.
        std::barrier start(2);
        // done and messages are indexed by user. Each thread writes only its own slot, and the
        // main thread reads them only after join.
        bool done[2] = {};
        QStringList messages[2];
        const Action* actions[2] = {&c.first, &c.second};
        std::vector<std::thread> users;
        for (int user = 0; user < 2; ++user) {
            users.emplace_back([&, user] {
                // Each thread builds its own session and connection to the copy. Only copy, the
                // actions, the barrier and the result arrays are shared.
                testsupport::TestSession test;
                app::Session& session = *test.session;
                session.UniDBConnection1().attach(copy.params());
                // The settings row goes into the session state, and the books are marked open,
                // before the debtor window is opened through sbDebitorenClick.
                books::readSettingsRow(testsupport::SettingsRow(), session.State());
                session.State().BH_Opened = true;
                partners::TDebitorenOP& window = session.Partners().DebitorenOP();
                window.sbDebitorenClick();
                // One selects after the other (the proposals are written at once), then both click.
                if (user == 0)
                    actions[user]->select(window);
                start.arrive_and_wait();
                if (user == 1)
                    actions[user]->select(window);
                start.arrive_and_wait();
                done[user] = actions[user]->click(window);
                messages[user] = test.prompts.messages();
                session.UniDBConnection1().detach();
            });
        }
        for (std::thread& user : users)
            user.join();

        // A bool counts as 0 or 1, so the sum is the number of users whose click succeeded.
        EXPECT_EQ(static_cast<int>(done[0]) + static_cast<int>(done[1]), c.winners);
        for (int user = 0; user < 2; ++user) {
            if (!done[user]) {
                // A user who lost must have seen exactly one prompt, the "changed" text, and
                // nothing else.
                EXPECT_EQ(messages[user], QStringList{partners::kGeaendertText});
            }
        }
        // The result is read on the server copy. The sum is cast to integer cents, so 140.00 is
        // compared as 14000.
        connection().attach(copy.params());
        // The open sum stays; one lead per payment that went through.
        EXPECT_EQ(count(QStringLiteral("select cast(sum(OffenerBetrag) * 100 as integer) from Debitoren_OP")), 14000);
        // The first user always pays, so a success there always adds a lead. The second adds one
        // only if it won and its action pays, so a winning offset adds none.
        const int payments = static_cast<int>(done[0]) + static_cast<int>(done[1] && c.secondPays);
        EXPECT_EQ(count(QStringLiteral("select count(*) from Debitoren_OP where Status_Sign = 'B'")), payments);
        connection().detach();
        // Back on the local database, so the next case clears and refills the tables there.
        connection().attach(database().params());
    }
}

}  // namespace
