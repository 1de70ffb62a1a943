/*
 * Builds the VAT book for the closing tests on top of the statements book. The constructor adds
 * accounts, VAT codes and figure numbers, restarts the posting engine, books the fixed quarter
 * described below through it and fixes the clock. Every report the preview would show is captured
 * into shown instead. Helpers post single bookings, insert codes, set figures and read back the
 * stored result row and title, so tests can compare computed returns with the hand-worked figures.
 */
#pragma once

#include "StatementsFixture.h"

#include "books/datamodule/VatFigureStore.h"
#include "closing/Statements.h"
#include "platform/db/Statement.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/ModalDialogs.h"
#include "support/PostingBookkeeping.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace closingtest {

// The posting chart with VAT figures on its accounts and a first quarter 2025 booked through the
// engine, on the first and last days of months and quarters and the day after:
//   02.01. opening "Eröffnung": 9000 / 2200 500.00 and 1170 / 9000 200.00 (left out of returns)
//   01.01. 1000 / 3200 Warenertrag (303) 1081.00 AU81 (1000.00 + 81.00 to 2200, 3035)
//   31.01. 1000 / 3210 Warenertrag alter Satz (302) 107.70 U77, a late 7.7 % supply (100.00 + 7.70 to 2204, 3025)
//   01.02. 1020 / 3280 Export (220) 500.00;  28.02. 1020 / 7500 Liegenschaftsertrag (230) 300.00
//   15.03. 4000 / 1020 540.50 E81N (40.50 input tax, 20 % of it not deductible: 32.40 to 1170 (400), 8.10 to 6510)
//   20.03. 6000 / 1179 Vorsteuerkorrektur (415) 10.00
//   25.03. 4400 Dienstleistungen Ausland (383) / 1020 1000.00 B81N (81.00 to 1170 and 2203, 3835)
//   31.03. 3800 Gewährte Skonti (235) / 1000 54.05 GS81, a discount (50.00 + 4.05 back from 2200)
//   31.03. 3810 Gutschriften (235) / 1000 53.85 GS77, a credit note (50.00 + 3.85 back from 2204)
//   01.04. 1000 / 3200 2162.00 AU81 (2000.00 + 162.00)
// First quarter by hand: 200 = 1000 + 100 + 500 + 300 = 1900.00; 289 = 500 + 300 + 100 = 900.00;
// 299 = 1000.00 = 303 950.00 (3035 76.95 = 8.1 %) + 302 50.00 (3025 3.85 = 7.7 %); 383 1000.00 (3835 81.00);
// 399 161.80; 479 = 32.40 + 81.00 − 10.00 = 103.40; 500 58.40.
template <class Book>
class VatBookOn : public WithStatements<Book> {
public:
    // Settings default to the posting bookkeeping's own; a caller may pass others for the same
    // chart and bookings.
    explicit VatBookOn(const books::BuchhaltungRow& settings = testsupport::PostingBookkeeping::settings())
        : WithStatements<Book>(settings)
    {
        this->addKonto(1179, QStringLiteral("Vorsteuerkorrektur"), 1);
        this->addKonto(2204, QStringLiteral("Geschuldete MWST alter Satz"), 2);
        this->addKonto(3210, QStringLiteral("Warenertrag alter Satz"), 4);
        this->addKonto(3280, QStringLiteral("Export"), 4);
        this->addKonto(3810, QStringLiteral("Gutschriften"), 4);
        this->addKonto(6000, QStringLiteral("Raumaufwand"), 3);
        this->addKonto(3890, QStringLiteral("Abzüge Diverses"), 4);
        this->addKonto(4400, QStringLiteral("Dienstleistungen Ausland"), 3);
        this->addKonto(7500, QStringLiteral("Liegenschaftsertrag"), 4);
        // Arguments: code, rate, input account, output account, Netto flag, then optionally Skonto
        // flag, non-deductible account and its share.
        addVatCode(QStringLiteral("AU81"), 8.1, 0, 2200, 0);
        addVatCode(QStringLiteral("U77"), 7.7, 0, 2204, 0);
        addVatCode(QStringLiteral("E81"), 8.1, 1170, 0, 0);
        // E81N routes 20 % of its input tax to 6510 as not deductible.
        addVatCode(QStringLiteral("E81N"), 8.1, 1170, 0, 0, 0, 6510, 20.0);
        // Discounts and credit notes: the revenue reduction debited, the tax taken back.
        addVatCode(QStringLiteral("GS81"), 8.1, 0, 2200, 0, 1);
        addVatCode(QStringLiteral("GS77"), 7.7, 0, 2204, 0, 1);
        // Netto 1 means tax on top: B81N on 1000.00 adds 81.00, while AU81 with Netto 0 finds
        // 81.00 inside 1081.00.
        addVatCode(QStringLiteral("B81N"), 8.1, 1170, 2203, 1);
        // Account to figure; 3800 and 3810 both map to 235, so discounts and credit notes add into
        // one figure.
        const std::pair<int, const char*> figures[] = {
            {3200, "303"}, {3210, "302"}, {3280, "220"}, {7500, "230"}, {3800, "235"}, {3810, "235"}, {3890, "280"}, {2200, "3035"},
            {2204, "3025"}, {2203, "3835"}, {4400, "383"}, {1170, "400"}, {1179, "415"}};
        for (const auto& [kontoNr, kennzahl] : figures)
            setKennzahl(kontoNr, QString::fromLatin1(kennzahl));
        // The restart comes after all chart changes and before any booking; if it fails the
        // constructor throws, so no test runs on a half-built book.
        if (!this->reload())
            throw std::runtime_error("the posting engine did not start again");

        // Posted before the sale dated a day earlier: bookings are made in this order, not in date
        // order.
        book(9000, 2200, "500.00", QDate(2025, 1, 2), QString(), QStringLiteral("Eröffnung"));
        book(1170, 9000, "200.00", QDate(2025, 1, 2), QString(), QStringLiteral("Eröffnung"));
        book(1000, 3200, "1081.00", QDate(2025, 1, 1), QStringLiteral("AU81"));
        book(1000, 3210, "107.70", QDate(2025, 1, 31), QStringLiteral("U77"));
        book(1020, 3280, "500.00", QDate(2025, 2, 1));
        book(1020, 7500, "300.00", QDate(2025, 2, 28));
        book(4000, 1020, "540.50", QDate(2025, 3, 15), QStringLiteral("E81N"));
        book(6000, 1179, "10.00", QDate(2025, 3, 20));
        book(4400, 1020, "1000.00", QDate(2025, 3, 25), QStringLiteral("B81N"));
        book(3800, 1000, "54.05", QDate(2025, 3, 31), QStringLiteral("GS81"));
        book(3810, 1000, "53.85", QDate(2025, 3, 31), QStringLiteral("GS77"));
        // Dated after the quarter, so a return over the first quarter must leave it out.
        book(1000, 3200, "2162.00", QDate(2025, 4, 1), QStringLiteral("AU81"));
        // Fixed after the bookings so anything computed from today gives the same result on every
        // run.
        this->clock().set(QDateTime(QDate(2025, 6, 30), QTime(12, 0)));

        // Each preview is recorded instead of shown: its report is appended to shown in showing
        // order.
        this->session().dialogs().bind(this->session().Reports().Preview(), [this](platform::report::ReportPreview& preview) {
            shown.push_back(preview.Report);
        });
    }

    // Posts one booking with equal document and booking dates; any result other than Posted throws
    // with the engine's message.
    void book(int soll, int haben, const char* amount, const QDate& date, const QString& code = QString(),
              const QString& text = QStringLiteral("Buchung"))
    {
        posting::Booking r = this->request(soll, haben, amount, code);
        r.BelegDatum = date;
        r.BuchungsDatum = date;
        r.Text = text;
        const posting::PostingOutcome outcome = this->post(r);
        if (outcome.result != posting::PostingResult::Posted)
            throw std::runtime_error("not posted: " + outcome.message.toStdString());
    }
    // The code doubles as its own description, and the account names are fixed texts.
    void addVatCode(const QString& code, double prozent, int vorsteuer, int umsatzsteuer, int netto, int skonto = 0,
                    int nasKonto = 0, double nasProzent = 0.0)
    {
        platform::db::Statement insert(this->connection(), QStringLiteral(
            "insert into Mehrwertsteuer_EFirma (Code, Beschreibung, MwSt_Prozent, Vorsteuer_Konto_Nr, Vorsteuer_Konto_Name,"
            " USt_Konto_Nr, USt_Konto_Name, NaS_Prozent, NaS_Konto_Nr, NaS_Konto_Name, Netto, Skonto)"
            " values (:Code, :Code, :Prozent, :V, 'Vorsteuer', :U, 'MWST', :NaS, :NaSKonto, 'Nicht abziehbar', :Netto, :Skonto)"));
        insert.setString(QStringLiteral("Code"), code).setDouble(QStringLiteral("Prozent"), prozent);
        insert.setInt(QStringLiteral("V"), vorsteuer).setInt(QStringLiteral("U"), umsatzsteuer);
        insert.setDouble(QStringLiteral("NaS"), nasProzent).setInt(QStringLiteral("NaSKonto"), nasKonto);
        insert.setInt(QStringLiteral("Netto"), netto).setInt(QStringLiteral("Skonto"), skonto).execute();
    }
    void setKennzahl(int kontoNr, const QString& kennzahl)
    {
        // The figure is stored as text on the account row.
        platform::db::Statement update(this->connection(), QStringLiteral("update Konto set Kennzahl = :K where Konto_Nr = :Nr"));
        update.setString(QStringLiteral("K"), kennzahl).setInt(QStringLiteral("Nr"), kontoNr).execute();
    }

    // The result row of a method as figure -> amount, and the stored title.
    std::map<int, platform::Money> result(closing::VatMethod method)
    {
        // Column names Ziffer<n> follow the order of resultFigures, so the i-th column read maps
        // back to figures[i].
        const std::vector<int>& figures = books::VatFigureStore::resultFigures(method);
        QStringList columns;
        for (int figure : figures)
            columns << QStringLiteral("Ziffer%1").arg(figure);
        // The effective method reads Kennziffern_Wert; every other method reads Kennziffern_Wert2.
        const QString table = method == closing::VatMethod::Effektiv ? QStringLiteral("Kennziffern_Wert")
                                                                     : QStringLiteral("Kennziffern_Wert2");
        platform::db::Statement read(this->connection(), QStringLiteral("select ") + columns.join(QStringLiteral(", "))
                                                       + QStringLiteral(" from ") + table);
        read.execute();
        std::map<int, platform::Money> values;
        // With no stored row the map is empty rather than holding zeros.
        if (!read.next())
            return values;
        for (std::size_t i = 0; i < figures.size(); ++i)
            values[figures[i]] = read.getMoney(static_cast<int>(i));
        // The result table must hold one row at most; a second one throws.
        if (read.next())
            throw std::runtime_error("more than one result row");
        return values;
    }
    // Reads the title of the first Buchhaltung row and closes the statement before returning it.
    QString mwStTitle()
    {
        platform::db::Statement read(this->connection(), QStringLiteral("select MwStTitle from Buchhaltung"));
        read.execute();
        read.next();
        const QString title = read.getString(0);
        read.close();
        return title;
    }

    // Filled by the preview binding, one entry per report that would have been shown.
    std::vector<platform::report::PreparedReport> shown;
};

using VatBook = VatBookOn<testsupport::PostingBookkeeping>;

}  // namespace closingtest
