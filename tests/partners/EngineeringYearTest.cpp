// A year of an engineering office on the effective method with VAT on what is received, booked as
// its bookkeeper books it: invoices, payments, credit notes and expenses typed into the batch window
// and posted by "Stapel buchen", a split voucher of two rates, a payment with discount merged and
// posted in the debtor window, a credit paid back and offset there a quarter late, and two items
// deleted there, one written off and one with the payment that settled it. After every step the books
// hold and every quarter's return passes the form's checks; at the end each quarter declares
// what the hand figures below say.

#include "TwoRatesBook.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using platform::Answer;
using platform::Money;
using testsupport::m;

class EngineeringYearTest : public partnertests::TwoRatesBook, public testing::Test {
public:
    EngineeringYearTest() : TwoRatesBook(true) {}
};

TEST_F(EngineeringYearTest, EachQuarterDeclaresTheMoneyItReceived)
{
    const std::vector<std::pair<const char*, std::function<void()>>> year = {
        // Q1. R-101: 10'810.00 = 10'000.00 + 810.00, paid in time less 2 % (216.20 = 200.00 + 16.20).
        {"15.01. invoice R-101", [&] { batchLine(QDate(2025, 1, 15), kDebtor, 3400, "10810.00", "AU81", "R-101"); }},
        {"20.01. office rent 5'405.00 with 405.00 input tax",
         [&] { batchLine(QDate(2025, 1, 20), 4000, 1020, "5405.00", "EV81", "E-1"); }},
        {"22.01. R-101 paid less discount in the debtor window",
         [&] { payInWindow(QDate(2025, 1, 22), QStringLiteral("Z-101"), {QStringLiteral("R-101")}); }},
        // S-1: 1'081.00 at 8.1 % and 513.00 at 2.6 %; credited 102.60 (100.00 + 2.60) at 2.6 %.
        {"10.02. split voucher S-1", [&] { splitVoucher(QDate(2025, 2, 10), QStringLiteral("S-1")); }},
        {"25.03. credit note G-1 on S-1 at 2.6 %",
         [&] { batchLine(QDate(2025, 3, 25), 3800, kDebtor, "102.60", "GS26", "G-1", "S-1"); }},
        // Q2. S-1's rest received; R-102 5'405.00 paid 5'000.00, the 405.00 left written off.
        {"10.04. S-1 paid", [&] { batchLine(QDate(2025, 4, 10), 1020, kDebtor, "1491.40", "", "Z-2", "S-1"); }},
        {"05.05. invoice R-102", [&] { batchLine(QDate(2025, 5, 5), kDebtor, 3400, "5405.00", "AU81", "R-102"); }},
        {"20.05. R-102 paid in part", [&] { batchLine(QDate(2025, 5, 20), 1020, kDebtor, "5000.00", "", "Z-3", "R-102"); }},
        {"15.06. software 1'081.00 with 81.00 input tax",
         [&] { batchLine(QDate(2025, 6, 15), 4000, 1020, "1081.00", "EV81", "E-2"); }},
        {"30.06. R-102's rest deleted, written off",
         [&] { remove(QDate(2025, 6, 30), QDate(2025, 6, 30), {QStringLiteral("R-102")}, Answer::Yes); }},
        // Q3. R-103 3'243.00 = 3'000.00 + 243.00 paid; 540.50 credited after payment.
        {"10.07. invoice R-103", [&] { batchLine(QDate(2025, 7, 10), kDebtor, 3400, "3243.00", "AU81", "R-103"); }},
        {"25.07. R-103 paid", [&] { batchLine(QDate(2025, 7, 25), 1020, kDebtor, "3243.00", "", "Z-4", "R-103"); }},
        {"15.08. credit note G-2 after payment",
         [&] { batchLine(QDate(2025, 8, 15), 3800, kDebtor, "540.50", "GS81", "G-2"); }},
        {"20.09. plotter 2'162.00 with 162.00 input tax",
         [&] { batchLine(QDate(2025, 9, 20), 4000, 1020, "2162.00", "EV81", "E-3"); }},
        // Q4. The credit paid back on 05.10., offset on 14.12.; R-104 paid without naming it and
        // both deleted on 15.12., dated 20.11.: nothing is left open, so nothing is asked; R-105
        // stays unpaid.
        {"05.10. credit paid back", [&] { batchLine(QDate(2025, 10, 5), kDebtor, 1020, "540.50", "", "RF-1"); }},
        {"01.11. invoice R-104", [&] { batchLine(QDate(2025, 11, 1), kDebtor, 3400, "2162.00", "AU81", "R-104"); }},
        {"20.11. R-104 paid without naming it",
         [&] { batchLine(QDate(2025, 11, 20), 1020, kDebtor, "2162.00", "", "Z-5", "0"); }},
        {"10.12. invoice R-105", [&] { batchLine(QDate(2025, 12, 10), kDebtor, 3400, "1000.00", "AU81", "R-105"); }},
        {"14.12. the refund offset with its credit, dated 05.10.",
         [&] { offset(QDate(2025, 10, 5), QDate(2025, 12, 14), {QStringLiteral("G-2"), QStringLiteral("RF-1")}); }},
        {"15.12. R-104 and its payment deleted together, dated 20.11.",
         [&] {
             remove(QDate(2025, 11, 20), QDate(2025, 12, 15), {QStringLiteral("R-104"), QStringLiteral("Z-5")}, std::nullopt);
         }},
    };
    for (const auto& [what, step] : year) {
        SCOPED_TRACE(what);
        step();
        if (HasFatalFailure())
            return;
        const QStringList found = unsound();
        ASSERT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    }

    using Figures = std::map<int, const char*>;
    const Figures quarters[] = {
        // 10'000.00 less the discount's 200.00 (16.20 tax); input tax 405.00.
        {{200, "10000.00"}, {235, "200.00"}, {289, "200.00"}, {299, "9800.00"}, {303, "9800.00"}, {3035, "793.80"},
         {399, "793.80"}, {400, "405.00"}, {479, "405.00"}, {500, "388.80"}},
        // S-1: 1'000.00 / 81.00 and 400.00 / 10.40; R-102: 5'000.00 of 5'405.00 received, 4'625.35 /
        // 374.65; what was written off never came in. Input tax 81.00.
        {{200, "6025.35"}, {299, "6025.35"}, {303, "5625.35"}, {3035, "455.65"}, {313, "400.00"}, {3135, "10.40"},
         {399, "466.05"}, {400, "81.00"}, {479, "81.00"}, {500, "385.05"}},
        // R-103 3'000.00 / 243.00; the credit note waits for its money. Input tax 162.00.
        {{200, "3000.00"}, {299, "3000.00"}, {303, "3000.00"}, {3035, "243.00"}, {399, "243.00"}, {400, "162.00"},
         {479, "162.00"}, {500, "81.00"}},
        // R-104 2'000.00 / 162.00 settled outside; the credit paid back reduces 500.00 / 40.50.
        {{200, "2000.00"}, {235, "500.00"}, {289, "500.00"}, {299, "1500.00"}, {303, "1500.00"}, {3035, "121.50"},
         {399, "121.50"}, {500, "121.50"}},
    };
    for (int q = 1; q <= 4; ++q) {
        SCOPED_TRACE("quarter " + std::to_string(q));
        const closing::VatReturn declared = quarter(q);
        const Figures& want = quarters[q - 1];
        for (const int figure : {200, 235, 289, 299, 303, 3035, 313, 3135, 399, 400, 479, 500}) {
            const auto got = declared.figures.find(figure);
            const auto wanted = want.find(figure);
            EXPECT_EQ((got == declared.figures.end() ? Money() : got->second).toString(),
                      (wanted == want.end() ? Money() : m(wanted->second)).toString())
                << "figure " << figure;
        }
    }
    // R-105 waits on the interim accounts: 925.07 and 74.93.
    EXPECT_EQ(saldo(3290), m("925.07"));
    EXPECT_EQ(saldo(2201), m("74.93"));
}

}  // namespace
