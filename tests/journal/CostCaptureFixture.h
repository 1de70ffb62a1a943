#pragma once

#include "CostBook.h"

#include "journal/costs/TKostenBookings.h"
#include "journal/costs/TKostenBuchungsErfassung.h"

#include <QDate>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

// The cost book with the capture of free-standing cost bookings opened as the cost-booking import
// opens it; the cost tables' invariants hold and nothing was said after every test.
template <class Book>
class CostCaptureOn : public CostBookOn<Book>, public testing::Test {
protected:
    CostCaptureOn()
    {
        capture().Init();
        capture().CSVKBookingsImport = true;
    }
    void TearDown() override
    {
        EXPECT_EQ(this->costViolations(), QStringList());
        EXPECT_EQ(this->prompts().messages(), QStringList());
    }
    journal::TKostenBuchungsErfassung& capture()
    {
        if constexpr (usesSession)
            return this->session().KostenBuchungsErfassung();
        else
            return *ownCapture_;
    }
    journal::TKostenBookings& list() { return this->session().KostenBookings(); }

    // Fills the header fields as the import does ("" leaves a field empty).
    void head(const QString& kostenArt, const QDate& date, const QString& beleg, const char* total)
    {
        capture().cbPKostenArt.selectText(kostenArt);
        capture().cxDateEdit1 = date;
        capture().ceBelegNr = beleg;
        capture().ceGesamtBetrag.setText(QString::fromLatin1(total));
    }
    void position(int centre, int object, const char* amount)
    {
        capture().cbKostenStelle.setItemIndex(centre ? journal::indexOfCostNumber(capture().cbKostenStelle, centre) : -1);
        capture().cbKostenTraeger.setItemIndex(object ? journal::indexOfCostNumber(capture().cbKostenTraeger, object) : -1);
        capture().ceBetrag.setText(QString::fromLatin1(amount));
    }
    int importLine(int centre, const char* amount)
    {
        head(QStringLiteral("4000 Materialaufwand"), QDate(2025, 3, 5), QStringLiteral("R-17"), amount);
        position(centre, 0, amount);
        capture().bInsertClick();
        return this->count(QStringLiteral("select max(KBuchung_Nr) from KostenBuchung"));
    }

private:
    static constexpr bool usesSession = requires(Book& book) { book.session().KostenBuchungsErfassung(); };
    // Over a bare context the capture is the fixture's own; the list comes only with the session.
    std::unique_ptr<journal::TKostenBuchungsErfassung> ownCapture_ =
        usesSession ? nullptr : std::make_unique<journal::TKostenBuchungsErfassung>(this->session());
};

}  // namespace testsupport
