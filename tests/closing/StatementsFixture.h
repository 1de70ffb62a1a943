#pragma once

#include "closing/Statements.h"
#include "platform/db/Statement.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/ModalDialogs.h"
#include "support/PostingBookkeeping.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace closingtest {

// The statements over a bare context: no main window shows their pages or prints them here.
std::unique_ptr<closing::Statements> statementsWithoutWindow(books::Context& context);

// A fixture with the statements: its own over a bare context, the session's under
// `testsupport::InSession`.
template <class Book>
class WithStatements : public Book {
public:
    using Book::Book;

    closing::Statements& statements()
    {
        if constexpr (requires(Book& book) { book.session().Statements(); }) {
            return this->session().Statements();
        } else {
            if (!ownStatements_)
                ownStatements_ = statementsWithoutWindow(this->session());
            return *ownStatements_;
        }
    }

private:
    std::unique_ptr<closing::Statements> ownStatements_;
};

// The posting chart with two months booked through the engine (year 2025):
//   02.01. opening: 1020 Bank 5000.00 against 9000, 9000 against 2030 Darlehen EUR 5000.00 (9000 nets to 0)
//   31.01. 1000 Kasse / 3200 Warenertrag 1077.00 with V77 (1000.00 revenue, 77.00 output tax)
//   01.02. 4000 Materialaufwand / 1020 Bank 400.00 without VAT
//   28.02. 1000 Kasse / 3200 Warenertrag 500.00 without VAT
// Result January 1000.00, February 100.00, year 1100.00. The period dialogs are played by
// scripts; the preview records the reports shown. Over a bare context (`StatementsBook`) it starts
// the statements itself; over the program's session (`Book` = `testsupport::InSession<...>`) it
// uses the session's.
template <class Book>
class StatementsBookOn : public WithStatements<Book> {
public:
    StatementsBookOn()
    {
        book(1020, 9000, "5000.00", QDate(2025, 1, 2));
        book(9000, 2030, "5000.00", QDate(2025, 1, 2));
        book(1000, 3200, "1077.00", QDate(2025, 1, 31), QStringLiteral("V77"));
        book(4000, 1020, "400.00", QDate(2025, 2, 1));
        book(1000, 3200, "500.00", QDate(2025, 2, 28));
        this->clock().set(QDateTime(QDate(2025, 6, 30), QTime(12, 0)));

        auto& dialogs = this->session().dialogs();
        dialogs.bind(this->statements().ERQuery(), [this](closing::TERQuery& dialog) { if (erUser) erUser(dialog); });
        dialogs.bind(this->statements().BilanzQuery(), [this](closing::TBilanzQuery& dialog) { if (bilanzUser) bilanzUser(dialog); });
        dialogs.bind(this->statements().SaldenQuery(), [this](closing::TSaldenQuery& dialog) { if (saldenUser) saldenUser(dialog); });
        dialogs.bind(this->session().Reports().Preview(), [this](platform::report::ReportPreview& preview) {
            shown.push_back(preview.Report);
        });
    }

    closing::StatementViews& views() { return this->statements().Views(); }

    void book(int soll, int haben, const char* amount, const QDate& date, const QString& code = QString())
    {
        posting::Booking r = this->request(soll, haben, amount, code);
        r.BelegDatum = date;
        r.BuchungsDatum = date;
        this->post(r);
    }

    // What the user does in each dialog when it is shown.
    std::function<void(closing::TERQuery&)> erUser;
    std::function<void(closing::TBilanzQuery&)> bilanzUser;
    std::function<void(closing::TSaldenQuery&)> saldenUser;
    std::vector<platform::report::PreparedReport> shown;

    // The text of a shown report's pages.
    static QString text(const platform::report::PreparedReport& report)
    {
        return report.texts().join(QLatin1Char('\n'));
    }
    // Every work column of Konto, to prove that statements leave them alone.
    QString kontoWorkColumns()
    {
        platform::db::Statement read(this->connection(), QStringLiteral(
            "select Konto_Nr, SaldoPM, ZweitWaehrung_Saldo, SaldoPM_ZweitWaehrung, SummeBasisMonat, SummeBasisMonatPM,"
            " SummeBasisMonatKum, SummeFWMonat, SummeBasisSoll, SummeBasisHaben, PSummeBasisMonat from Konto order by Konto_Nr"));
        read.execute();
        QStringList rows;
        while (read.next()) {
            QStringList cells;
            for (int i = 0; i < read.columnCount(); ++i)
                cells << read.getString(i);
            rows << cells.join(QLatin1Char(' '));
        }
        return rows.join(QLatin1Char('\n'));
    }
    // Sums of a Konto_Report column.
    platform::Money reportSum(const char* column)
    {
        static const QStringList allowed{"Saldo", "Saldo_Minus", "SummeBasisMonat", "ZweitWaehrung_Saldo_Minus"};
        const QString name = QString::fromLatin1(column);
        if (!allowed.contains(name))
            throw std::invalid_argument("unknown column");
        platform::db::Statement sum(this->connection(), QStringLiteral("select coalesce(sum(") + name
                                                            + QStringLiteral("), 0) from Konto_Report"));
        sum.execute();
        sum.next();
        const platform::Money total = sum.getMoney(0);
        sum.close();
        return total;
    }
    // The figures of an account as the statements show them now.
    const closing::FigureRow& row(int kontoNr)
    {
        for (const closing::FigureRow& r : views().Rows())
            if (r.Konto_Nr == kontoNr)
                return r;
        throw std::out_of_range("no such account");
    }
    // Sum of a figure over the accounts of a page.
    platform::Money pageSum(closing::StatementPage page, platform::Money closing::FigureRow::*column)
    {
        platform::Money sum;
        for (const closing::FigureRow& r : views().pageRows(page))
            sum += r.*column;
        return sum;
    }
    // Debit and credit totals of the figures shown.
    std::pair<platform::Money, platform::Money> debitsAndCredits()
    {
        platform::Money soll;
        platform::Money haben;
        for (const closing::FigureRow& r : views().Rows()) {
            soll += r.SummeBasisSoll;
            haben += r.SummeBasisHaben;
        }
        return {soll, haben};
    }
};

// The two months of the statements book, and a March with a debtor's invoice and its payment
// and an account in every group of the category scheme (3200 Handelserlöse 302, 4000 Material 305):
//   10.03. invoice R-1 to Muster AG 1077.00 with V77 (1000.00 revenue, 77.00 output tax)
//   20.03. its payment to 1020 Bank
//   31.03. 6000 Raumaufwand (308) 800.00, 6850 Finanzertrag (310) 30.00, 6800 Finanzaufwand (314)
//          20.00, 8000 ausserordentlicher Ertrag (318) 300.00, 8010 ausserordentlicher Aufwand (319)
//          50.00, 8900 Direkte Steuern (321) 60.00
// Result March 400.00, year 1500.00.
template <class Book>
class SchemeBookOn : public StatementsBookOn<Book> {
public:
    SchemeBookOn()
    {
        this->addKonto(6000, QStringLiteral("Raumaufwand"), 3, 308);
        this->addKonto(6800, QStringLiteral("Finanzaufwand"), 3, 314);
        this->addKonto(6850, QStringLiteral("Finanzertrag"), 4, 310);
        this->addKonto(8000, QStringLiteral("Ausserordentlicher Ertrag"), 4, 318);
        this->addKonto(8010, QStringLiteral("Ausserordentlicher Aufwand"), 3, 319);
        this->addKonto(8900, QStringLiteral("Direkte Steuern"), 3, 321);
        this->execute(QStringLiteral("update Konto set Kategorie = 302 where Konto_Nr = 3200"));
        this->execute(QStringLiteral("update Konto set Kategorie = 305 where Konto_Nr = 4000"));
        this->execute(QStringLiteral("update Konto set Spalten_Name = decode(Spalten_Nr, 1, 'Aktiven', 2, 'Passiven',"
                                     " 3, 'Aufwand', 4, 'Ertrag', Spalten_Name)"));
        if (!this->reload())
            throw std::runtime_error("the posting engine did not start again");

        this->invoice(100001, QStringLiteral("R-1"), "1077.00", QStringLiteral("V77"));
        const posting::PostingOutcome paid = this->post(this->payment(100001, QStringLiteral("R-1"), "1077.00"));
        if (paid.result != posting::PostingResult::PaymentPosted)
            throw std::runtime_error("the payment was not posted: " + paid.message.toStdString());
        this->book(6000, 1020, "800.00", QDate(2025, 3, 31));
        this->book(1020, 6850, "30.00", QDate(2025, 3, 31));
        this->book(6800, 1020, "20.00", QDate(2025, 3, 31));
        this->book(1000, 8000, "300.00", QDate(2025, 3, 31));
        this->book(8010, 1000, "50.00", QDate(2025, 3, 31));
        this->book(8900, 1020, "60.00", QDate(2025, 3, 31));
    }
};

using StatementsBook = StatementsBookOn<testsupport::PostingBookkeeping>;
using SchemeBook = SchemeBookOn<testsupport::PostingBookkeeping>;

// The text of a report written to PDF and read back with pdftotext.
QString pdfText(const platform::report::PreparedReport& report);

}  // namespace closingtest
