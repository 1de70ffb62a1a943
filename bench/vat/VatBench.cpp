// The VAT statements over 100,000 ledger rows of a year (2025) on accounts carrying every figure
// of both catalogues: the effective and the saldo statement for a quarter and for the year,
// computed, written and shown (laid out by the report engine), against a plain SUM(SHBasis)
// over the same rows in the same run; each figure the median of five rounds after a warm-up.
//
// The rows are a year a bookkeeper could file: sales at every rate line with their tax booked in
// the same booking, reductions on 235 with the rate's code and their tax correction, sales of a
// building beside the untaxed value of its land on 280, exports, input tax and its cuts. The
// effective return checks itself before it is written, so every timed return must pass those
// checks; only the returns written are timed, and the benchmark says how many were.

#include "app/Session.h"
#include "closing/Statements.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/ModalDialogs.h"
#include "support/TemplateBookkeeping.h"
#include "support/TestSession.h"
#include "support/TimedStep.h"

#include "common/BookSize.h"
#include "common/Options.h"
#include "common/Rounds.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

namespace {

constexpr benchsupport::Sized kLedgerRows{100000, 2000};
constexpr int kCopies = 3;   // accounts per figure

using benchsupport::Aim;
using benchsupport::msOf;
using platform::Money;
using testsupport::timed;

// The turnover lines whose tax is checked against their rate, each with its tax figure.
constexpr int kRateLines[] = {302, 303, 312, 313, 342, 343, 382, 383};
constexpr int kReduction = 235;
constexpr int kLandValue = 280;   // the untaxed share of a consideration

// The code a chart books a rate line with: "U81" for sales at 8.1 %, "U77" at the 7.7 % before 2024,
// "BZ81" for the acquisition tax (382, 383).
QString codeOf(int line, Money rate)
{
    return QStringLiteral("%1%2").arg(line / 10 == 38 ? QStringLiteral("BZ") : QStringLiteral("U")).arg(rate.units() / 1000);
}

// The class an account carrying `figure` has in a chart: output tax is owed (liabilities), input
// tax and its cuts are claims (assets), acquisitions are expenses, the rest is revenue.
int spalteOf(int figure)
{
    if (figure >= 1000)
        return 2;
    if (figure >= 400 && figure < 500)
        return 1;
    if (figure == 382 || figure == 383)
        return 3;
    return 4;
}

class YearOfBookings {
public:
    explicit YearOfBookings(platform::db::Connection& connection)
        : connection_(connection)
        , row_(connection, QStringLiteral(
              "insert into KontoPosition (Buchung_Nr, Konto_Nr, Beleg_Nr, BelegDatum, SHBasis, Text1, MwStID) "
              "values (:B, :K, :Beleg, :D, :SH, 'Buchung', :Code)"))
    {
    }

    // One account per figure of both catalogues (three for each, used in turn); the figures
    // the return computes itself carry none.
    void openAccounts()
    {
        std::set<int> figures;
        platform::db::Statement catalogue(connection_, QStringLiteral(
            "select Kennziffer from Kennziffern union select Kennziffer from Kennziffern2"));
        for (catalogue.execute(); catalogue.next();)
            figures.insert(catalogue.getString(0).trimmed().toInt());
        platform::db::Statement account(connection_, QStringLiteral(
            "insert into Konto (Spalten_Nr, Konto_Nr, Name, Kennzahl) values (:S, :K, :N, :Z)"));
        int nr = 50000;
        for (int figure : figures)
            for (int copy = 0; copy < kCopies; ++copy, ++nr) {
                account.setInt("S", spalteOf(figure)).setInt("K", nr)
                    .setString("N", QStringLiteral("Konto Ziffer %1").arg(figure)).setString("Z", QString::number(figure))
                    .execute();
                accounts_[figure].push_back(nr);
            }
        const std::map<int, closing::VatRole>& roles = closing::vatFigureRoles(closing::VatMethod::Effektiv);
        for (int line : kRateLines)
            if (has(line) && has(line * 10 + 5)) {
                lines_.push_back(line);
                const auto role = roles.find(line);
                if (role != roles.end() && role->second == closing::VatRole::Turnover && has(kReduction) &&
                    has(kLandValue))
                    turnoverLines_.push_back(line);
            }
        for (int figure : figures)
            if (figure < 1000 && !std::count(std::begin(kRateLines), std::end(kRateLines), figure) &&
                figure != kReduction && figure != kLandValue)
                others_.push_back(figure);
    }

    // Bookings until `rows` ledger rows are written: mostly sales at a rate line with their tax;
    // every 50th in turn a reduction of a turnover line (on 235 with the line's code and its tax
    // correction) or a building sold on a turnover line with its tax beside the untaxed value of its
    // land on 280 (one voucher, the land without a code); every fourth one row on another figure.
    void book(int rows)
    {
        int written = 0;
        for (int i = 0; written < rows; ++i) {
            const QDate date = QDate(2025, 1, 1).addDays(i % 365);
            const Money amount = Money::fromCents(1000 + (i * 7919) % 500000);
            if (i % 50 == 49 && !turnoverLines_.empty()) {
                const int line = turnoverLines_[static_cast<std::size_t>(i / 50) % turnoverLines_.size()];
                const Money rate = *closing::vatLineRate(line, date);
                if ((i / 50) % 2 == 0) {
                    const Money cut = Money::fromCents(100 + i % 5000);
                    write(i, kReduction, date, -cut, codeOf(line, rate));
                    write(i, line * 10 + 5, date, -closing::percentOfInCents(cut, rate), codeOf(line, rate));
                    written += 2;
                } else {
                    write(i, line, date, amount, codeOf(line, rate));
                    write(i, line * 10 + 5, date, closing::percentOfInCents(amount, rate), codeOf(line, rate));
                    write(i, kLandValue, date, amount * 3);
                    written += 3;
                }
            } else if (i % 4 != 3) {
                const int line = lines_[static_cast<std::size_t>(i / 4) % lines_.size()];
                const Money rate = *closing::vatLineRate(line, date);
                write(i, line, date, amount, codeOf(line, rate));
                write(i, line * 10 + 5, date, closing::percentOfInCents(amount, rate), codeOf(line, rate));
                written += 2;
            } else {
                const int figure = others_[static_cast<std::size_t>(i / 4) % others_.size()];
                // Cuts of the input tax lower it: booked as credits on the claim.
                const bool cut = figure == 415 || figure == 420;
                write(i, figure, date, cut ? -Money::fromCents(100 + i % 10000) : amount);
                written += 1;
            }
        }
    }

    int accounts() const
    {
        int count = 0;
        for (const auto& [figure, numbers] : accounts_)
            count += static_cast<int>(numbers.size());
        return count;
    }

private:
    bool has(int figure) const { return accounts_.count(figure) != 0; }

    void write(int booking, int figure, const QDate& date, Money amount, const QString& code = {})
    {
        const std::vector<int>& numbers = accounts_.at(figure);
        row_.setInt("B", booking + 1).setInt("K", numbers[static_cast<std::size_t>(booking) % numbers.size()])
            .setString("Beleg", QStringLiteral("R%1").arg(booking + 1)).setDate("D", date).setMoney("SH", amount)
            .setString("Code", code)
            .execute();
    }

    platform::db::Connection& connection_;
    platform::db::Statement row_;
    std::map<int, std::vector<int>> accounts_;
    std::vector<int> lines_;
    std::vector<int> turnoverLines_;
    std::vector<int> others_;
};

int fill(platform::db::Connection& connection)
{
    platform::db::TransactionGuard transaction(connection);
    YearOfBookings year(connection);
    year.openAccounts();
    year.book(kLedgerRows);
    transaction.commit();
    return year.accounts();
}

QString writtenTitle(platform::db::Connection& connection)
{
    platform::db::Statement title(connection, QStringLiteral("select MwStTitle from Buchhaltung"));
    title.execute();
    return title.next() ? title.getString(0).trimmed() : QString();
}

}  // namespace

int main(int argc, char* argv[])
{
    benchsupport::readOptions(argc, argv);
    QApplication application(argc, argv);
    testsupport::InSession<testsupport::TemplateBookkeeping> book;
    int accounts = 0;
    timed("insert accounts and 100,000 ledger rows (setup)", [&] { accounts = fill(book.connection()); });
    benchsupport::Rounds::printOnce("accounts carrying a figure", accounts);
    app::Session& session = book.session();
    closing::Statements& statements = session.Statements();
    int pages = 0;
    session.dialogs().bind(session.Reports().Preview(), [&](platform::report::ReportPreview& preview) {
        pages += static_cast<int>(preview.Report.pages.size());
    });

    auto& effektiv = statements.MwStEffektiv();
    auto& saldo = statements.MwStSaldo();
    saldo.ceFirstPercent.setValue(Money::fromCents(610));
    saldo.ceSecondPercent.setValue(Money::fromCents(280));
    const closing::StatementPeriod quarter{QDate(2025, 4, 1), QDate(2025, 6, 30), QString()};
    const closing::StatementPeriod year{QDate(2025, 1, 1), QDate(2025, 12, 31), QStringLiteral("2025")};
    closing::VatStatementCore core(session);
    closing::VatStatementCore reads(session);
    platform::db::Statement plain(book.connection(), QStringLiteral(
        "select sum(SHBasis) from KontoPosition where BelegDatum >= :Von and BelegDatum <= :Bis"));
    const auto plainSum = [&](const closing::StatementPeriod& period) {
        plain.setDate("Von", period.Von).setDate("Bis", period.Bis).execute();
        plain.next();
        plain.close();
    };

    benchsupport::Rounds rounds;
    int timed = 0;     // returns run while timed
    int written = 0;   // of those, written (and, through a dialog, shown): the only ones whose time counts
    // Records the time of a return that was written; a refused one is a failed check, not a figure.
    const auto writtenIn = [&](const char* figure, double ms, bool wasWritten, const std::string& said) {
        ++timed;
        if (rounds.check(wasWritten, std::string(figure) + ": written " + said)) {
            ++written;
            rounds.record(figure, ms);
        }
        return wasWritten;
    };
    // The dialog's return of the 2nd quarter, computed, written and laid out.
    const auto shownQuarter = [&](closing::TMwStAbrechnung& dialog, const char* figure) {
        const int pagesBefore = pages;
        const auto messagesBefore = book.prompts().messages().size();
        const double ms = msOf([&] {
            dialog.FormShow();
            dialog.Period.cxRadioGroup1 = closing::VatPeriodChoice::Kind::Quartal;
            dialog.Period.cxComboBox3 = 1;
            dialog.Period.Year.cbJahr = QStringLiteral("2025");
            dialog.cxButton1Click();
        });
        writtenIn(figure, ms, pages > pagesBefore && book.prompts().messages().size() == messagesBefore,
                  "and shown without a message " +
                      book.prompts().messages().mid(static_cast<qsizetype>(messagesBefore)).join(u' ').toStdString());
    };
    // The year's return, computed and written; its milliseconds, none when it was refused.
    const auto writtenYear = [&](closing::VatMethod method, const closing::SaldoRates& rates,
                                 const char* figure) -> std::optional<double> {
        bool ran = false;
        const double ms = msOf([&] { ran = core.run(method, year, rates); });
        if (!writtenIn(figure, ms, ran && writtenTitle(book.connection()) == year.Title,
                       book.prompts().lastMessage().toStdString()))
            return std::nullopt;
        return ms;
    };
    rounds.run([&](int) {
        shownQuarter(effektiv, "effective method, 2nd quarter, computed and shown");
        shownQuarter(saldo, "saldo method, 2nd quarter, computed and shown");
        const std::optional<double> effektivYear =
            writtenYear(closing::VatMethod::Effektiv, {}, "effective method, year, computed and written");
        writtenYear(closing::VatMethod::Saldo, {saldo.ceFirstPercent.Value(), {}}, "saldo method, year, computed and written");

        // Three turns of each side: a burst of load meets both.
        double plainQuarter = 0;
        double plainYear = 0;
        double readQuarter = 0;
        double readYear = 0;
        for (int turn = 0; turn < 3; ++turn) {
            plainQuarter += msOf([&] { plainSum(quarter); }) / 3;
            plainYear += msOf([&] { plainSum(year); }) / 3;
            std::optional<closing::VatReturn> computed;
            readQuarter += msOf([&] { computed = reads.compute(closing::VatMethod::Effektiv, quarter); }) / 3;
            rounds.check(computed && computed->disagreements.isEmpty(), "the quarter passes the form's checks");
            readYear += msOf([&] { computed = reads.compute(closing::VatMethod::Effektiv, year); }) / 3;
            rounds.check(computed && computed->disagreements.isEmpty(), "the year passes the form's checks");
        }
        rounds.record("plain SUM(SHBasis), 2nd quarter", plainQuarter);
        rounds.record("plain SUM(SHBasis), year", plainYear);
        rounds.record("figure sums alone, 2nd quarter", readQuarter);
        rounds.record("figure sums alone, year", readYear);
        rounds.record("ratio figure sums / plain, quarter", readQuarter / plainQuarter);
        rounds.record("ratio figure sums / plain, year", readYear / plainYear);
        if (effektivYear)
            rounds.record("ratio effective statement / plain, year", *effektivYear / plainYear);
    });
    for (const char* figure : {"effective method, 2nd quarter, computed and shown", "saldo method, 2nd quarter, computed and shown",
                               "effective method, year, computed and written", "saldo method, year, computed and written",
                               "plain SUM(SHBasis), 2nd quarter", "plain SUM(SHBasis), year", "figure sums alone, 2nd quarter",
                               "figure sums alone, year"})
        rounds.print(figure, Aim::none(), "ms");
    benchsupport::Rounds::printOnce("pages laid out, all rounds", pages);
    std::printf("%-52s %9d of %d\n", "returns timed that passed the form's checks and were written", written, timed);
    rounds.print("ratio figure sums / plain, quarter", Aim::none());
    rounds.print("ratio figure sums / plain, year", Aim::none());
    rounds.print("ratio effective statement / plain, year", Aim::none());
    return rounds.exitCode();
}
