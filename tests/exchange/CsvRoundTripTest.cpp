// The round trip of a bookkeeping through the CSV export and the imports: one book holding every
// kind of booking the program writes is exported, its files are imported into a fresh copy with
// the columns the windows propose, and the two books are compared row by row, to the cent. Each
// case names a kind and the vouchers that hold it, so a failure names the kind.

#include "CsvImportShellBook.h"

#include "books/collection/TContoCollection.h"
#include "books/datamodule/PendingBookingStore.h"
#include "books/datamodule/TDataModule1.h"
#include "exchange/CsvImportForms.h"
#include "exchange/CsvImports.h"
#include "exchange/TCSVBuchungenImport.h"
#include "exchange/TCSVExport.h"
#include "closing/ExchangeRates.h"
#include "closing/StatementPeriod.h"
#include "closing/VatStatement.h"
#include "journal/BatchPosting.h"
#include "partners/OpenItemOperations.h"
#include "partners/OpenItemWindow.h"
#include "partners/Partners.h"
#include "platform/db/Statement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using exchange::CsvExportFile;
using testsupport::ShellCsvImportBook;
using testsupport::m;

QString joined(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n'));
}

// Rows of a query, cells joined by "|"; the query binds the vouchers of a case as :B1 … :B4.
QStringList rowsOf(ShellCsvImportBook& book, const QString& sql, const QStringList& vouchers = {})
{
    platform::db::Statement select(book.connection(), sql);
    for (int i = 0; i < 4 && sql.contains(QStringLiteral(":B%1").arg(i + 1)); ++i)
        select.setString(QStringLiteral("B%1").arg(i + 1), i < vouchers.size() ? vouchers[i] : QStringLiteral("\x01"));
    QStringList rows;
    for (select.execute(); select.next();) {
        QStringList cells;
        for (int c = 0; c < select.columnCount(); ++c)
            cells << (select.isNull(c) ? QStringLiteral("NULL") : select.getString(c));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QByteArray readFile(const QString& path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// A file of a book exported again, into a folder of its own.
QByteArray exportedAgain(ShellCsvImportBook& book, CsvExportFile file)
{
    QTemporaryDir out;
    exchange::TCSVExport& exporter = book.session().CsvImports().CSVExport();
    exporter.cxCheckBox = {};
    exporter.cxCheckBox[static_cast<std::size_t>(file)] = true;
    exporter.exportInto(out.path());
    return readFile(QDir(out.path()).filePath(exchange::fileNameOf(file)));
}

// The lines of an exported journal that carry one of the vouchers (BELEG or BUCHUNGSBELEG).
QStringList journalLines(const QByteArray& file, const QStringList& vouchers)
{
    QStringList lines;
    for (const QString& line : QString::fromLatin1(file).split(QStringLiteral("\r\n"))) {
        const QStringList cells = line.split(QLatin1Char(';'));
        if (cells.size() >= 9 && (vouchers.contains(cells[6]) || vouchers.contains(cells[8])))
            lines << line;
    }
    return lines;
}

// "Zahlen" and "Buchen" in the open-item window of the partner, as a bookkeeper pays one item:
// the whole item through the bank, or `partial` of it ("Teilzahlung"), under the voucher given.
void payInWindow(ShellCsvImportBook& a, int partnerNr, const QString& itemBeleg, int bankNr, const QString& beleg,
                 std::optional<platform::Money> partial = std::nullopt)
{
    const auto item = a.item(partnerNr, itemBeleg);
    if (!item)
        throw std::runtime_error("no item to pay in the window");
    partners::OpenItemWindow& w = partnerNr < 200000
                                      ? static_cast<partners::OpenItemWindow&>(a.session().Partners().DebitorenOP())
                                      : a.session().Partners().KreditorenOP();
    w.entryClick();
    w.bRefreshClick();
    if (partial) {
        w.cxCheckBox1Click(true);
        w.eGesamtZahlBetragChanged(*partial);
    }
    w.selectionChanged(partnerNr, {item->OP_Nr}, item->OP_Nr);
    w.cbBankIndex = -1;
    for (std::size_t i = 0; i < w.cbBank.size(); ++i)
        if (w.cbBank[i].Konto_Nr == bankNr)
            w.cbBankIndex = static_cast<int>(i);
    if (!w.bZahlenClick())
        throw std::runtime_error("the window did not merge the payment: " + a.prompts().lastMessage().toStdString());
    w.bRefreshClick();
    w.bResetClick();
    w.selectionChanged(partnerNr, {item->OP_Nr}, item->OP_Nr);
    w.cxDateEdit1 = QDate(2025, 3, 14);
    w.eBeleg_Nr = beleg;
    // A creditor's payment made without a credit-transfer file is posted all the same.
    if (partnerNr >= 200000)
        a.prompts().expectQuestion(true);
    if (!w.bBuchenClick())
        throw std::runtime_error("the window did not post the payment: " + a.prompts().lastMessage().toStdString());
}

// What the rest of a year adds: a part payment of a foreign item at the rate of its day, an EUR
// creditor (only the source knows it) paid in the open-item window at another rate, a debtor paid
// in the window within its discount days, and the revaluation of the foreign-currency accounts.
template <typename Pay>
void fillRestOfTheYear(ShellCsvImportBook& a, const Pay& pay)
{
    a.execute(QStringLiteral("insert into ZahlBank (Konto_Nr) values (1020)"));
    a.addPartner(books::AccountKind::Creditor, 200004, QStringLiteral("Lieferant Euro"), QStringLiteral("EUR"));
    a.execute(QStringLiteral("update Kreditoren set Strasse = 'Weg 4', PLZ = '3000', Ort = 'Bern' where Kreditor_Nr = 200004"));
    a.setExchangeRate(1.08);
    if (!a.reload())
        throw std::runtime_error("the source did not load");
    a.invoice(100002, QStringLiteral("R-5"), "100.00");
    pay(a.payment(100002, QStringLiteral("R-5"), "40.00"));
    a.invoice(200004, QStringLiteral("E-4"), "500.00");
    a.invoice(100001, QStringLiteral("R-6"), "400.00", QStringLiteral("V77"));
    a.setExchangeRate(1.10);
    if (!a.reload())
        throw std::runtime_error("the source did not load");
    payInWindow(a, 200004, QStringLiteral("E-4"), 1020, QStringLiteral("ZK-4"));
    payInWindow(a, 100001, QStringLiteral("R-6"), 1020, QStringLiteral("ZD-6"));
    // Paid in full within the discount days, the discount waived in the window: its journal holds
    // the payment alone, and the import books no discount beside it.
    a.invoice(100001, QStringLiteral("R-8"), "540.50", QStringLiteral("V77"));
    a.setTerms(100001, {10, 0.0, 30, 0.0});
    payInWindow(a, 100001, QStringLiteral("R-8"), 1020, QStringLiteral("ZD-8"));
    a.setTerms(100001, {10, 2.5, 30, 0.0});
    if (a.rows("Buchung where Beleg_Nr = 'ZD-8'") != 1)
        throw std::runtime_error("the window booked more than the payment of R-8");
    a.setExchangeRate(1.15);
    if (!a.reload())
        throw std::runtime_error("the source did not load");
    if (a.session().ExchangeRates().RevaluationRun().Wechselkursdifferenzenerstellen().value_or(0) == 0)
        throw std::runtime_error("the revaluation booked nothing: " + a.prompts().lastMessage().toStdString());
}

// A credit note beyond what an invoice left open, paid back through the bank by a refund that
// names the credit item, so the item is gone: debtor 100001 (invoice R-7, note GS-7, refund RZ-7)
// and creditor 200001 (invoice E-7, note GK-7, refund RK-7).
void creditNotesPaidBack(ShellCsvImportBook& a)
{
    struct Case {
        int partner;
        const char* invoice;
        const char* invoiceCode;
        int counter;   // the revenue or expense account the note takes back
        const char* note;
        const char* noteAmount;
        const char* noteCode;
        const char* refund;
    };
    for (const Case& c : {Case{100001, "R-7", "V77", 3200, "GS-7", "350.00", "S77", "RZ-7"},
                          Case{200001, "E-7", "E77", 4000, "GK-7", "250.00", "S77", "RK-7"}}) {
        const bool debtor = c.partner < 200000;
        const QString item = QString::fromLatin1(c.invoice);
        a.invoice(c.partner, item, debtor ? "300.00" : "200.00", QString::fromLatin1(c.invoiceCode));
        const auto post = [&a, &item](int soll, int haben, const char* amount, const char* code, const char* beleg) {
            posting::Booking booking = a.request(soll, haben, amount, QString::fromLatin1(code));
            booking.Beleg_Nr = QString::fromLatin1(beleg);
            booking.OPBeleg_Nr = item;
            booking.Text = QStringLiteral("Fall %1").arg(QString::fromLatin1(beleg));
            const posting::PostingOutcome outcome = a.post(booking);
            if (!outcome.committed())
                throw std::runtime_error(("not posted: " + outcome.message + " " + outcome.detail).toStdString());
        };
        post(debtor ? c.counter : c.partner, debtor ? c.partner : c.counter, c.noteAmount, c.noteCode, c.note);
        const auto credit = a.item(c.partner, item);
        if (!credit || credit->OffenerBasisBetrag >= platform::Money())
            throw std::runtime_error("the credit note left no credit item");
        const QByteArray back = (-credit->OffenerBasisBetrag).toShortestString().toLatin1();
        post(debtor ? c.partner : 1020, debtor ? 1020 : c.partner, back.constData(), "", c.refund);
        if (a.item(c.partner, item))
            throw std::runtime_error("the refund did not pay the credit item back");
    }
}

// The source book: every kind of booking, each under its own vouchers.
void fillSource(ShellCsvImportBook& a)
{
    a.addPartner(books::AccountKind::Debtor, 100005, QStringLiteral("Neukunde"), QStringLiteral("CHF"));
    for (const char* table : {"Debitoren", "Kreditoren"})
        a.execute(QStringLiteral("update %1 set Strasse = 'Weg 1', PLZ = '3000', Ort = 'Bern'").arg(QLatin1String(table)));
    a.execute(QStringLiteral("update Debitoren set SkontoTage = 10, SkontoSatz = 2.5, MahnenNach = 30 where Debitor_Nr = 100001"));
    // Foreign amounts are booked at a rate the target does not have.
    a.setExchangeRate(1.12);
    if (!a.reload())
        throw std::runtime_error("the source did not load");
    const auto post = [&a](posting::Booking request, const char* beleg, QString opBeleg = {}) {
        request.Beleg_Nr = QString::fromLatin1(beleg);
        request.Text = QStringLiteral("Fall %1").arg(QString::fromLatin1(beleg));
        request.OPBeleg_Nr = std::move(opBeleg);
        const posting::PostingOutcome outcome = a.post(request);
        if (!outcome.committed())
            throw std::runtime_error(("not posted: " + outcome.message + " " + outcome.detail).toStdString());
    };
    post(a.request(1000, 1020, "1250.50"), "P-1");
    post(a.request(4000, 1020, "107.70", QStringLiteral("E77")), "G-1");
    post(a.request(4000, 1020, "100.00", QStringLiteral("E77N")), "N-1");
    post(a.request(4000, 1020, "100.00", QStringLiteral("B77")), "BZ-1");
    post(a.request(4000, 1020, "107.70", QStringLiteral("NA77")), "NA-1");
    // A credit note with the discount code, whose journal row keeps only the net.
    post(a.request(3200, 100005, "108.10", QStringLiteral("S77")), "GS-1", QStringLiteral("GS-1"));
    posting::Booking foreign = a.request(1025, 1020, "0");
    foreign.FWBetrag = m("100.00");
    post(foreign, "F-1");
    // Converted at four decimals (100.05 EUR at 1.12 is 112.056 CHF): the VAT follows from those.
    // 100.08 and 100.07 share the foreign net 92.92 that the journal keeps with B77.
    for (const auto& [beleg, code, amount] :
         {std::tuple{"FN-1", "E77N", "100.05"}, std::tuple{"FG-1", "E77", "100.05"}, std::tuple{"FB-1", "B77", "100.05"},
          std::tuple{"FB-2", "B77", "100.08"}}) {
        posting::Booking converted = a.request(4000, 1025, "0", QString::fromLatin1(code));
        converted.FWBetrag = m(amount);
        post(converted, beleg);
    }
    posting::Booking opening = a.request(1025, 9000, "210.00");
    opening.FWBetrag = m("200.00");
    opening.KeepBothAmounts = true;
    post(opening, "EB-1");
    post(a.request(1000, 9000, "500.00"), "EB-2");

    a.invoice(100001, QStringLiteral("R-1"), "300.00", QStringLiteral("V77"));
    a.invoice(100005, QStringLiteral("R-2"), "80.00", QStringLiteral("V77N"));
    a.invoice(100002, QStringLiteral("R-3"), "100.00");
    a.invoice(200001, QStringLiteral("E-1"), "64.60", QStringLiteral("E77"));
    const auto pay = [&a](posting::Booking request) {
        const posting::PostingOutcome outcome = a.post(request);
        if (!outcome.committed())
            throw std::runtime_error(("payment not posted: " + outcome.message).toStdString());
    };
    pay(a.payment(100001, QStringLiteral("R-1"), "300.00"));
    // Paid within the discount days: the engine books the discount and its VAT beside the payment.
    a.invoice(100001, QStringLiteral("R-4"), "200.00", QStringLiteral("V77"));
    posting::Booking discounted = a.payment(100001, QStringLiteral("R-4"), "195.00");
    discounted.BelegDatum = QDate(2025, 3, 12);
    pay(discounted);
    if (a.rows("Buchung where Beleg_Nr = 'Z-R-4'") != 3)
        throw std::runtime_error("the payment booked no discount");
    pay(a.payment(200001, QStringLiteral("E-1"), "64.60"));

    // A foreign item paid at another rate: the engine books the exchange difference.
    a.setExchangeRate(1.15);
    if (!a.reload())
        throw std::runtime_error("the source did not load");
    pay(a.payment(100002, QStringLiteral("R-3"), "100.00"));

    // Split vouchers as the batch window leaves them: pending lines and the voucher's info row.
    struct SplitLine {
        int konto;
        const char* amount;   // in the sum account's currency
        const char* code;
    };
    struct SplitVoucher {
        const char* beleg;
        int sum;
        const char* contoType;
        int sumSpalte;
        bool debitLines;
        std::vector<SplitLine> lines;
    };
    int nr = 9000;
    int infoId = 0;
    platform::db::Statement insertInfo(a.connection(), QStringLiteral(
        "insert into SBookingInfo (ID, Beleg, ContoType, SumConto, FW, SollHaben, BuchungsDatum, BelegDatum, "
        "SumContoName, SumContoSpalte) values (:ID, :Beleg, :Typ, :Sum, :FW, :SH, :Datum, :Datum, :Name, :Spalte)"));
    for (const SplitVoucher& voucher :
         // A creditor's split of debit lines, VAT on each line.
         {SplitVoucher{"SP-1", 200002, "K", 2, true, {{4000, "107.70", "E77"}, {1500, "53.85", "E77"}}},
          // A debtor with discount terms, two credit lines on the same accounts, gross and net code.
          SplitVoucher{"SP-2", 100001, "D", 1, false, {{3200, "215.40", "V77"}, {3200, "50.00", "V77N"}}},
          // Debit lines against the bank, one with a non-deductible share.
          SplitVoucher{"SP-3", 1020, "S", 1, true, {{4000, "80.00", "E77"}, {6510, "12.50", "0"}, {4000, "53.85", "NA77"}}},
          // A creditor kept in euros: foreign amounts converted at today's rate.
          SplitVoucher{"SP-4", 200003, "K", 2, true, {{4000, "100.05", "E77N"}, {1500, "45.55", "E77"}}}}) {
        const QDate date(2025, 3, 11);
        const bool foreign = voucher.sum == 200003;
        for (const SplitLine& line : voucher.lines) {
            books::CBuchungRow row;
            row.CBuchung_Nr = ++nr;
            row.BelegDatum = date;
            row.BuchungsDatum = date;
            row.Text1 = QStringLiteral("Zeile %1").arg(line.konto);
            row.Beleg_Nr = QString::fromLatin1(voucher.beleg);
            row.SollKonto_Nr = voucher.debitLines ? line.konto : voucher.sum;
            row.HabenKonto_Nr = voucher.debitLines ? voucher.sum : line.konto;
            row.Soll = a.label(row.SollKonto_Nr);
            row.Haben = a.label(row.HabenKonto_Nr);
            (foreign ? row.Betrag : row.BasisBetrag) = m(line.amount);
            row.MwSt_Code = QString::fromLatin1(line.code);
            row.Split = 1;
            a.session().DataModule1().PendingBookings().insert(row);
        }
        const books::TKonto& sum = *a.session().ContoCollection()->FindKonto(voucher.sum);
        insertInfo.setInt(QStringLiteral("ID"), ++infoId)
            .setString(QStringLiteral("Beleg"), QString::fromLatin1(voucher.beleg))
            .setString(QStringLiteral("Typ"), QString::fromLatin1(voucher.contoType))
            .setInt(QStringLiteral("Sum"), voucher.sum)
            .setInt(QStringLiteral("FW"), foreign ? 1 : 0)
            .setString(QStringLiteral("SH"), voucher.debitLines ? QStringLiteral("H") : QStringLiteral("S"))
            .setDate(QStringLiteral("Datum"), date)
            .setString(QStringLiteral("Name"), sum.Konto_Name)
            .setInt(QStringLiteral("Spalte"), voucher.sumSpalte)
            .execute();
    }
    a.session().Batch().bBookingOutClick();
    if (a.rows("Buchung where Split = 1") != 4)
        throw std::runtime_error("the split vouchers were not posted: " + a.prompts().lastMessage().toStdString());

    creditNotesPaidBack(a);
    fillRestOfTheYear(a, pay);
}

// The day the copies import the files, other than the day the source was written.
const QDate kImportDay(2025, 12, 16);

// What the windows do with their proposed columns: pick the file, keep every proposal, import.
QStringList importProposed(ShellCsvImportBook& book, exchange::CsvImportForm& form, const QString& path)
{
    book.prompts().clearMessages();
    form.FormShow();
    book.prompts().expectOpenFile(path);
    form.cxButtonEdit1PropertiesButtonClick();
    form.cxButton1Click();
    form.FormClose();
    return book.prompts().messages();
}

class CsvRoundTrip : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        a_ = std::make_unique<ShellCsvImportBook>();
        b_ = std::make_unique<ShellCsvImportBook>();
        dir_ = std::make_unique<QTemporaryDir>();
        fillSource(*a_);
        // The target's table holds today's rate of the source, not the rates of the bookings.
        b_->setExchangeRate(1.15);
        // Imported on another day: every row keeps the day its booking was entered.
        b_->clock().set(kImportDay);
        exchange::TCSVExport& exporter = a_->session().CsvImports().CSVExport();
        exporter.cxCheckBox.fill(true);
        exporter.exportInto(dir_->path());
        exchange::CsvImports& imports = b_->session().CsvImports();
        said_ << importProposed(*b_, imports.CSVDebitorenImport(), path(CsvExportFile::Debitoren))
              << importProposed(*b_, imports.CSVKreditorenImport(), path(CsvExportFile::Kreditoren));
        b_->reload();
        said_ << importProposed(*b_, imports.CSVBuchungenImport(), path(CsvExportFile::Buchungen));
    }
    static void TearDownTestSuite()
    {
        b_.reset();
        a_.reset();
        dir_.reset();
    }
    static QString path(CsvExportFile file) { return QDir(dir_->path()).filePath(exchange::fileNameOf(file)); }

    static inline std::unique_ptr<ShellCsvImportBook> a_;
    static inline std::unique_ptr<ShellCsvImportBook> b_;
    static inline std::unique_ptr<QTemporaryDir> dir_;
    static inline QStringList said_;
};

TEST_F(CsvRoundTrip, EveryFileIsImportedWithTheProposedColumns)
{
    ASSERT_EQ(said_.size(), 3) << joined(said_).toStdString();
    EXPECT_EQ(said_[0], QStringLiteral("Debitoren wurden erfolgreich importiert"));
    EXPECT_EQ(said_[1], QStringLiteral("Kreditoren wurden erfolgreich importiert"));
    EXPECT_EQ(said_[2], QStringLiteral("Buchungen erfolgreich importiert!"));
    EXPECT_TRUE(b_->bookViolations().isEmpty()) << joined(b_->bookViolations()).toStdString();
}

// A row's voucher, none as an empty text.
const QString kVoucher = QStringLiteral("coalesce(nullif(Beleg_Nr, 'e'), '')");

struct Kind {
    const char* name;
    QStringList vouchers;
};

void PrintTo(const Kind& kind, std::ostream* out)
{
    *out << kind.name;
}

class CsvRoundTripKind : public CsvRoundTrip, public testing::WithParamInterface<Kind> {};

// The item columns compared: text, VAT account and slots, amounts, dates and state.
QString itemColumns(const QString& discountVat)
{
    QStringList columns{QStringLiteral("Beleg, Text1, BelegDatum, SkontoDatum, MahnDatum, OffenerBetrag, "
                                       "OffenerBasisBetrag, Status_Sign, MwSt_Konto_Nr, S_MwSt")};
    for (int slot = 1; slot <= 6; ++slot)
        columns << QStringLiteral("MwSt_Nr%1, MwSt%1, %2%1").arg(QString::number(slot), discountVat);
    return columns.join(QStringLiteral(", "));
}

// The journal rows and split positions, the journal exported again, the ledger by account and
// voucher, and the open items of the kind.
TEST_P(CsvRoundTripKind, KeepsItsBooksToTheCent)
{
    const QStringList& vouchers = GetParam().vouchers;
    const QString rows = QStringLiteral(
        "select Beleg_Nr, OPBeleg_Nr, Text1, SollKonto_Nr, HabenKonto_Nr, BasisBetrag, Betrag, Netto, MwSt, MwSt_Code, "
        "FremdWaehrung, Kurs, Split from Buchung where Beleg_Nr in (:B1, :B2, :B3, :B4) order by Buchung_Nr");
    EXPECT_EQ(joined(rowsOf(*b_, rows, vouchers)).toStdString(), joined(rowsOf(*a_, rows, vouchers)).toStdString());
    const QString positions = QStringLiteral(
        "select b.Beleg_Nr, p.GegenKonto_Nr, p.Text, p.BasisBetrag, p.Betrag, p.FW, p.MwSt_Code, p.Netto, p.MwSt "
        "from BookingPositions p join Buchung b on b.Buchung_Nr = p.Booking_Nr "
        "where b.Beleg_Nr in (:B1, :B2, :B3, :B4) order by p.ID");
    EXPECT_EQ(joined(rowsOf(*b_, positions, vouchers)).toStdString(),
              joined(rowsOf(*a_, positions, vouchers)).toStdString());
    const QStringList journal = journalLines(exportedAgain(*a_, CsvExportFile::Buchungen), vouchers);
    ASSERT_FALSE(journal.isEmpty());
    EXPECT_EQ(joined(journalLines(exportedAgain(*b_, CsvExportFile::Buchungen), vouchers)).toStdString(),
              joined(journal).toStdString());
    // By counter-account too: a discount of the open-item window stands against the collective account.
    const QString ledger = QStringLiteral(
        "select Konto_Nr, Beleg_Nr, Gegenkonto_Nr, sum(SollBasis - HabenBasis), sum(SHBasis), sum(coalesce(SH, 0)), "
        "sum(coalesce(Soll, 0) - coalesce(Haben, 0)) from KontoPosition "
        "where Beleg_Nr in (:B1, :B2, :B3, :B4) group by 1, 2, 3 order by 1, 2, 3");
    EXPECT_EQ(joined(rowsOf(*b_, ledger, vouchers)).toStdString(), joined(rowsOf(*a_, ledger, vouchers)).toStdString());
    for (const auto& [table, partner, discountVat] :
         {std::tuple{"Debitoren_OP", "Debitor_Nr", "SkontoBasisBetrag"}, std::tuple{"Kreditoren_OP", "Kreditor_Nr", "SkontoBetrag"}}) {
        const QString items = QStringLiteral("select %1, %2 from %3 where Beleg in (:B1, :B2, :B3, :B4) order by 1, 2")
                                  .arg(QLatin1String(partner), itemColumns(QLatin1String(discountVat)), QLatin1String(table));
        EXPECT_EQ(joined(rowsOf(*b_, items, vouchers)).toStdString(), joined(rowsOf(*a_, items, vouchers)).toStdString())
            << table;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CsvRoundTripKind,
    testing::Values(Kind{"Plain", {QStringLiteral("P-1")}}, Kind{"GrossVatCode", {QStringLiteral("G-1")}},
                    Kind{"NetVatCode", {QStringLiteral("N-1")}},
                    Kind{"CodeWithBothTaxAccounts", {QStringLiteral("BZ-1")}},
                    Kind{"NonDeductibleShare", {QStringLiteral("NA-1")}},
                    Kind{"DiscountCodeCreditNote", {QStringLiteral("GS-1")}},
                    Kind{"ForeignAmountWithItsRate", {QStringLiteral("F-1")}},
                    Kind{"ForeignAmountWithNetCode", {QStringLiteral("FN-1")}},
                    Kind{"ForeignAmountWithGrossCode", {QStringLiteral("FG-1")}},
                    Kind{"ForeignAmountWithCodeOfBothTaxAccounts", {QStringLiteral("FB-1"), QStringLiteral("FB-2")}},
                    Kind{"OpeningBookings", {QStringLiteral("EB-1"), QStringLiteral("EB-2")}},
                    Kind{"DebtorInvoiceAndPayment", {QStringLiteral("R-1"), QStringLiteral("Z-R-1")}},
                    Kind{"PaymentWithDiscount", {QStringLiteral("R-4"), QStringLiteral("Z-R-4")}},
                    Kind{"NetCodeInvoiceOfANewDebtor", {QStringLiteral("R-2")}},
                    Kind{"ForeignDebtorInvoiceAndPaymentAtAnotherRate", {QStringLiteral("R-3"), QStringLiteral("Z-R-3")}},
                    Kind{"CreditorInvoiceAndPayment", {QStringLiteral("E-1"), QStringLiteral("Z-E-1")}},
                    Kind{"SplitVoucherWithVatPerLine", {QStringLiteral("SP-1")}},
                    Kind{"SplitVoucherOfADebtorWithDiscountTerms", {QStringLiteral("SP-2")}},
                    Kind{"SplitVoucherAgainstTheBank", {QStringLiteral("SP-3")}},
                    Kind{"SplitVoucherOfAForeignCreditor", {QStringLiteral("SP-4")}},
                    Kind{"PartPaymentOfAForeignItemKeepsItsBaseAmount", {QStringLiteral("R-5"), QStringLiteral("Z-R-5")}},
                    Kind{"ForeignCreditorPaidInTheOpenItemWindow", {QStringLiteral("E-4"), QStringLiteral("ZK-4")}},
                    Kind{"DebtorPaidWithDiscountInTheOpenItemWindow", {QStringLiteral("R-6"), QStringLiteral("ZD-6")}},
                    Kind{"DebtorPaidWithoutDiscountInTheOpenItemWindow",
                         {QStringLiteral("R-8"), QStringLiteral("ZD-8")}},
                    Kind{"DebtorCreditNotePaidBack", {QStringLiteral("R-7"), QStringLiteral("GS-7"), QStringLiteral("RZ-7")}},
                    Kind{"CreditorCreditNotePaidBack", {QStringLiteral("E-7"), QStringLiteral("GK-7"), QStringLiteral("RK-7")}}),
    [](const testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

TEST_F(CsvRoundTrip, BalancesPartnersAndAccountsAreTheSame)
{
    const QString balances = QStringLiteral(
        "select Konto_Nr, Name, Spalten_Nr, Kategorie, Saldo, FW_Saldo from Konto where Konto_Nr <> 0 order by Konto_Nr");
    EXPECT_EQ(joined(rowsOf(*b_, balances)).toStdString(), joined(rowsOf(*a_, balances)).toStdString());
    for (const char* table : {"Debitoren", "Kreditoren"}) {
        const QString partners =
            QStringLiteral("select Name, Strasse, PLZ, Ort, MahnenNach, SkontoTage, SkontoSatz, Waehrung from %1 order by 1")
                .arg(QLatin1String(table));
        EXPECT_EQ(joined(rowsOf(*b_, partners)).toStdString(), joined(rowsOf(*a_, partners)).toStdString()) << table;
    }
}

// Every journal row, the ledger by account and voucher, and every open item are the same in both
// books, whatever order the import wrote them in.
void expectSameJournalLedgerAndItems(ShellCsvImportBook& a, ShellCsvImportBook& b)
{
    // The import writes an empty voucher as "e", and books a revaluation's row as a foreign-currency
    // booking of 0 (it reads no kind of row from the file): neither moves an amount.
    const QString journal = QStringLiteral(
        "select BelegDatum, %1, OPBeleg_Nr, Text1, SollKonto_Nr, HabenKonto_Nr, BasisBetrag, Betrag, Netto, MwSt, "
        "MwSt_Code, case when Betrag = 0 then '' else FremdWaehrung end, Kurs, BuchungsDatum from Buchung "
        "order by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14").arg(kVoucher);
    EXPECT_EQ(joined(rowsOf(b, journal)).toStdString(), joined(rowsOf(a, journal)).toStdString());
    const QString ledger = QStringLiteral(
        "select Konto_Nr, %1, BuchungsDatum, Text1, sum(SollBasis - HabenBasis), sum(SHBasis), sum(coalesce(SH, 0)) "
        "from KontoPosition group by 1, 2, 3, 4 order by 1, 2, 3, 4").arg(kVoucher);
    EXPECT_EQ(joined(rowsOf(b, ledger)).toStdString(), joined(rowsOf(a, ledger)).toStdString());
    for (const auto& [table, partner, discountVat] :
         {std::tuple{"Debitoren_OP", "Debitor_Nr", "SkontoBasisBetrag"}, std::tuple{"Kreditoren_OP", "Kreditor_Nr", "SkontoBetrag"}}) {
        const QString items = QStringLiteral("select %1, %2 from %3 order by 1, 2")
                                  .arg(QLatin1String(partner), itemColumns(QLatin1String(discountVat)), QLatin1String(table));
        EXPECT_EQ(joined(rowsOf(b, items)).toStdString(), joined(rowsOf(a, items)).toStdString()) << table;
    }
}

// The whole year at once, the revaluation (which has no voucher) with it.
TEST_F(CsvRoundTrip, AWholeYearKeepsJournalLedgerAndItemsToTheCent)
{
    // The open-item windows' payments name the items they paid, so the import settles those items.
    EXPECT_EQ(rowsOf(*a_, QStringLiteral("select distinct Beleg_Nr, OPBeleg_Nr from Buchung "
                                         "where Beleg_Nr in ('ZK-4', 'ZD-6', 'ZD-8') order by 1")),
              (QStringList{QStringLiteral("ZD-6|R-6"), QStringLiteral("ZD-8|R-8"), QStringLiteral("ZK-4|E-4")}));
    expectSameJournalLedgerAndItems(*a_, *b_);
}

// The journal holds the same voucher numbers; a payment keeps its own voucher beside the item's.
TEST_F(CsvRoundTrip, VoucherNumbersStayEqual)
{
    const QString vouchers = QStringLiteral("select distinct %1 from Buchung order by 1").arg(kVoucher);
    EXPECT_EQ(joined(rowsOf(*b_, vouchers)).toStdString(), joined(rowsOf(*a_, vouchers)).toStdString());
    const QString payments = QStringLiteral("select Beleg_Nr, OPBeleg_Nr from Buchung where OPBeleg_Nr <> '' "
                                            "and OPBeleg_Nr is not null order by 1");
    EXPECT_EQ(joined(rowsOf(*b_, payments)).toStdString(), joined(rowsOf(*a_, payments)).toStdString());
}

// What each debtor item keeps parked under the cash basis, by real and interim account.
const QString kParked = QStringLiteral(
    "select o.Beleg, p.Konto_Nr, p.IstVKonto_Nr, cast(p.BasisBetrag as varchar(20)) from DOP_IstV p "
    "join Debitoren_OP o on o.OP_Nr = p.OP_Nr order by 1, 2");
// The ledger by account and voucher, with the bookings that hold each.
const QString kLedgerByVoucher = QStringLiteral(
    "select Konto_Nr, Beleg_Nr, BuchungsDatum, sum(SollBasis - HabenBasis), sum(SHBasis), count(distinct Buchung_Nr) "
    "from KontoPosition group by 1, 2, 3 order by 1, 2, 3");

// The journal of `a` exported and imported into `b` with the proposed columns: what the import
// said, and the lines the file held (the header first).
struct JournalCopy {
    QStringList said;
    QStringList lines;
};

JournalCopy copyJournal(ShellCsvImportBook& a, ShellCsvImportBook& b)
{
    QTemporaryDir dir;
    exchange::TCSVExport& exporter = a.session().CsvImports().CSVExport();
    exporter.cxCheckBox = {};
    exporter.cxCheckBox[static_cast<std::size_t>(CsvExportFile::Buchungen)] = true;
    exporter.exportInto(dir.path());
    const QString path = QDir(dir.path()).filePath(exchange::fileNameOf(CsvExportFile::Buchungen));
    JournalCopy copy;
    copy.lines = QString::fromLatin1(readFile(path)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    b.clock().set(kImportDay);
    copy.said = importProposed(b, b.session().CsvImports().CSVBuchungenImport(), path);
    return copy;
}

// Every account's balance and the ledger as `ledger` sums it are the same in both books, and the
// imported book holds its invariants.
void expectSameBalancesAndLedger(ShellCsvImportBook& a, ShellCsvImportBook& b, const QString& ledger)
{
    const QString balances = QStringLiteral("select Konto_Nr, Saldo from Konto where Konto_Nr <> 0 order by Konto_Nr");
    EXPECT_EQ(joined(rowsOf(b, balances)).toStdString(), joined(rowsOf(a, balances)).toStdString());
    EXPECT_EQ(joined(rowsOf(b, ledger)).toStdString(), joined(rowsOf(a, ledger)).toStdString());
    EXPECT_EQ(b.bookViolations(), QStringList());
}

// Under the cash basis a payment's booking carries what it releases, so the journal exports each
// invoice and payment as one line and the import parks and releases again, once. 1,077.00 with
// V77 parks 1,000.00 + 77.00, paid in two halves; 215.40 (200.00 + 15.40) paid whole in the
// open-item window; 107.70 (100.00 + 7.70) never paid and still parked.
TEST(CsvRoundTripCashBasis, PaymentsReleaseWhatTheirItemsParkedOnce)
{
    ShellCsvImportBook a(testsupport::PostingBookkeeping::cashBasisSettings());
    ShellCsvImportBook b(testsupport::PostingBookkeeping::cashBasisSettings());
    a.execute(QStringLiteral("insert into ZahlBank (Konto_Nr) values (1020)"));
    a.invoice(100001, QStringLiteral("R-1"), "1077.00", QStringLiteral("V77"));
    a.invoice(100001, QStringLiteral("R-2"), "215.40", QStringLiteral("V77"));
    a.invoice(100001, QStringLiteral("R-3"), "107.70", QStringLiteral("V77"));
    for (const char* beleg : {"Z-R-1a", "Z-R-1b"}) {
        posting::Booking half = a.payment(100001, QStringLiteral("R-1"), "538.50");
        half.Beleg_Nr = QString::fromLatin1(beleg);
        ASSERT_TRUE(a.post(half).committed()) << a.prompts().lastMessage().toStdString();
    }
    payInWindow(a, 100001, QStringLiteral("R-2"), 1020, QStringLiteral("ZD-2"));
    ASSERT_EQ(a.saldo(2200), m("92.40"));
    ASSERT_EQ(a.saldo(2201), m("7.70"));
    ASSERT_EQ(a.saldo(3200), m("1200.00"));
    ASSERT_EQ(a.saldo(3290), m("100.00"));

    const JournalCopy copy = copyJournal(a, b);
    // Three invoices and three payments, no line of their own for what the payments released.
    EXPECT_EQ(copy.lines.size(), 1 + 6);
    EXPECT_EQ(copy.said, QStringList{QStringLiteral("Buchungen erfolgreich importiert!")});

    expectSameBalancesAndLedger(a, b, kLedgerByVoucher);
    EXPECT_EQ(rowsOf(a, kParked), (QStringList{"R-3|2200|2201|7.70", "R-3|3200|3290|100.00"}));
    EXPECT_EQ(joined(rowsOf(b, kParked)).toStdString(), joined(rowsOf(a, kParked)).toStdString());
}

// Under the cash basis too, a refund paying back what a credit note left above an invoice names
// the credit item, so the import takes that item to 0 instead of making a new one. The credit
// keeps what it parked until the money goes back: the refund releases it in a booking of its own;
// the file leaves that out, as importing the refund releases it again.
TEST(CsvRoundTripCashBasis, RefundsPayBackTheCreditItemsOfCreditNotes)
{
    ShellCsvImportBook a(testsupport::PostingBookkeeping::cashBasisSettings());
    ShellCsvImportBook b(testsupport::PostingBookkeeping::cashBasisSettings());
    creditNotesPaidBack(a);
    ASSERT_EQ(a.rows("Buchung where Beleg_Nr = 'GS-7'"), 1) << "the note alone";
    ASSERT_EQ(a.rows("Buchung where Beleg_Nr = 'RZ-7'"), 2) << "the refund and its release";
    const JournalCopy copy = copyJournal(a, b);
    EXPECT_EQ(copy.lines.size(), 1 + 2 * 3) << "invoice, note and refund of each partner";
    EXPECT_EQ(copy.said, QStringList{QStringLiteral("Buchungen erfolgreich importiert!")});
    for (const char* refund : {"RZ-7", "RK-7"}) {
        const QString own = QString::fromLatin1(refund);
        const QStringList line = copy.lines.filter(own);
        ASSERT_EQ(line.size(), 1) << refund;
        // BELEG the item's voucher, BUCHUNGSBELEG the refund's own.
        const QStringList cells = line[0].split(QLatin1Char(';'));
        EXPECT_EQ(cells[6], own.startsWith(QStringLiteral("RZ")) ? QStringLiteral("R-7") : QStringLiteral("E-7"));
        EXPECT_EQ(cells[8], own);
    }

    expectSameBalancesAndLedger(a, b, kLedgerByVoucher);
    for (const char* table : {"Debitoren_OP", "Kreditoren_OP"}) {
        const QString items = QStringLiteral("select Beleg, OffenerBetrag, OffenerBasisBetrag, Status_Sign from %1 order by 1")
                                  .arg(QLatin1String(table));
        EXPECT_EQ(joined(rowsOf(b, items)).toStdString(), joined(rowsOf(a, items)).toStdString()) << table;
    }
    EXPECT_EQ(joined(rowsOf(b, kParked)).toStdString(), joined(rowsOf(a, kParked)).toStdString());
}

// Paid in the open-item window within the discount days: its journal holds the discount and its
// VAT as lines of their own beside the payment. The import books them as the window did: on the
// discount and VAT accounts against the collective account, the whole of what 215.40 (200.00 +
// 15.40) parked released, so 5.00 of discount stands on 3800 and 15.02 of tax is due.
TEST(CsvRoundTripCashBasis, AWindowsDiscountComesBackOnItsOwnAccounts)
{
    ShellCsvImportBook a(testsupport::PostingBookkeeping::cashBasisSettings());
    ShellCsvImportBook b(testsupport::PostingBookkeeping::cashBasisSettings());
    a.execute(QStringLiteral("insert into ZahlBank (Konto_Nr) values (1020)"));
    a.execute(QStringLiteral("update Debitoren set SkontoTage = 10, SkontoSatz = 2.5 where Debitor_Nr = 100001"));
    ASSERT_TRUE(a.reload());
    a.invoice(100001, QStringLiteral("R-1"), "215.40", QStringLiteral("V77"));
    payInWindow(a, 100001, QStringLiteral("R-1"), 1020, QStringLiteral("ZD-1"));
    ASSERT_EQ(a.saldo(3800), m("-5.00"));
    ASSERT_EQ(a.saldo(2200), m("15.02"));
    ASSERT_EQ(a.saldo(3200), m("200.00"));

    const JournalCopy copy = copyJournal(a, b);
    EXPECT_EQ(copy.lines.size(), 1 + 4);
    EXPECT_EQ(copy.said, QStringList{QStringLiteral("Buchungen erfolgreich importiert!")});
    expectSameBalancesAndLedger(a, b, QStringLiteral(
        "select Konto_Nr, Beleg_Nr, Gegenkonto_Nr, sum(SollBasis - HabenBasis), sum(SHBasis) "
        "from KontoPosition group by 1, 2, 3 order by 1, 2, 3"));
    EXPECT_EQ(b.rows("DOP_IstV"), 0);
}

// The effective return of the first quarter: its figures and what the form's checks find.
QStringList firstQuarterVat(ShellCsvImportBook& book)
{
    const std::optional<closing::VatReturn> computed = closing::VatStatementCore(book.session())
        .compute(closing::VatMethod::Effektiv, closing::PeriodBuilder::quarter(2025, 1));
    if (!computed)
        return {QStringLiteral("no return")};
    QStringList lines;
    for (const auto& [figure, amount] : computed->figures)
        lines << QStringLiteral("%1 %2").arg(figure).arg(amount.toString());
    return lines << computed->disagreements;
}

// An item of 5'405.00 (5'000.00 + 405.00 at 8.1 %) of 10.03., paid through the bank in the
// open-item window on 14.03., within 10 discount days, with the discount as the partner's rate
// then gave it (0 % waives it), in full or in part ("Teilzahlung"). The journal is imported into a
// fresh copy holding the same chart and terms ("10 Tage 2%"): each line is booked as written, so
// a discount the file holds as lines of its own is booked once, none is added to a payment that
// has none, and a rest within the debtor's write-off tolerance stays open.
struct WindowPayment {
    const char* name;
    int partner;
    double rate;            // the partner's discount rate, in the file and in the copy
    double rateWhenPaid;
    double writeOffTolerance;
    const char* partial;    // nullptr: the whole item
    const char* discount;   // 3800 Gewährte Skonti or 4900 Erhaltene Skonti after, in both books
    const char* tax;        // 2200 output tax or 1170 input tax after
};

void PrintTo(const WindowPayment& payment, std::ostream* out)
{
    *out << payment.name;
}

class CsvRoundTripWindowPayment : public testing::TestWithParam<WindowPayment> {};

TEST_P(CsvRoundTripWindowPayment, ComesBackAsTheWindowBookedIt)
{
    const WindowPayment& c = GetParam();
    const bool debtor = c.partner < 200000;
    const int discountAccount = debtor ? 3800 : 4900;
    const int taxAccount = debtor ? 2200 : 1170;
    ShellCsvImportBook a;
    ShellCsvImportBook b;
    for (ShellCsvImportBook* book : {&a, &b}) {
        book->addCodeAt(8.1, QStringLiteral("V81"), 0, 2200);
        book->addCodeAt(8.1, QStringLiteral("E81"), 1170, 0);
        platform::db::Statement figure(book->connection(),
                                       QStringLiteral("update Konto set Kennzahl = :K where Konto_Nr = :Nr"));
        for (const auto& [kontoNr, kennzahl] : {std::pair{3200, "303"}, {2200, "3035"}, {3800, "235"}, {1170, "400"}}) {
            figure.setString(QStringLiteral("K"), QString::fromLatin1(kennzahl)).setInt(QStringLiteral("Nr"), kontoNr);
            figure.execute();
        }
        book->setTerms(c.partner, {10, c.rate, 30, c.writeOffTolerance});
    }
    a.execute(QStringLiteral("insert into ZahlBank (Konto_Nr) values (1020)"));
    a.invoice(c.partner, QStringLiteral("R-5"), "5405.00", debtor ? QStringLiteral("V81") : QStringLiteral("E81"));
    a.setTerms(c.partner, {10, c.rateWhenPaid, 30, c.writeOffTolerance});
    payInWindow(a, c.partner, QStringLiteral("R-5"), 1020, QStringLiteral("ZD-5"),
                c.partial ? std::optional(m(c.partial)) : std::nullopt);
    a.setTerms(c.partner, {10, c.rate, 30, c.writeOffTolerance});
    ASSERT_EQ(a.saldo(discountAccount), m(c.discount)) << "the window's discount";
    ASSERT_EQ(a.saldo(taxAccount), m(c.tax));

    const JournalCopy copy = copyJournal(a, b);
    EXPECT_EQ(copy.said, QStringList{QStringLiteral("Buchungen erfolgreich importiert!")});
    EXPECT_EQ(b.saldo(discountAccount), m(c.discount));
    EXPECT_EQ(b.saldo(taxAccount), m(c.tax));
    expectSameBalancesAndLedger(a, b, QStringLiteral(
        "select Konto_Nr, Beleg_Nr, Gegenkonto_Nr, sum(SollBasis - HabenBasis), sum(SHBasis) "
        "from KontoPosition group by 1, 2, 3 order by 1, 2, 3"));
    expectSameJournalLedgerAndItems(a, b);
    EXPECT_EQ(joined(firstQuarterVat(b)).toStdString(), joined(firstQuarterVat(a)).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Payments, CsvRoundTripWindowPayment,
    testing::Values(WindowPayment{"DebtorInFullWithoutDiscount", 100001, 2.0, 0.0, 0.0, nullptr, "0.00", "405.00"},
                    WindowPayment{"DebtorWithItsDiscount", 100001, 2.0, 2.0, 0.0, nullptr, "-100.00", "396.90"},
                    WindowPayment{"CreditorInFullWithoutDiscount", 200001, 2.0, 0.0, 0.0, nullptr, "0.00", "405.00"},
                    WindowPayment{"CreditorWithItsDiscount", 200001, 2.0, 2.0, 0.0, nullptr, "-100.00", "396.90"},
                    // No discount at all: the rest of 5.00 is within 1 % of the item.
                    WindowPayment{"DebtorInPartWithinTheWriteOffTolerance", 100001, 0.0, 0.0, 1.0, "5400.00", "0.00",
                                  "405.00"}),
    [](const testing::TestParamInfo<WindowPayment>& info) { return std::string(info.param.name); });

// Items of two rates, 1'594.00 = 1'081.00 (1'000.00 + 81.00 at 8.1 % on 3400) and 513.00 (500.00 +
// 13.00 at 2.6 % on 3410), on both bases: R-1 paid in time less 2 % through the engine (discount
// 31.88: 21.62 at 8.1 % and 10.26 at 2.6 %), R-2 the same in the open-item window, R-3 deleted in
// the window and written off whole; a creditor's E-1 of the same two rates of input tax paid in time
// through the engine; R-4 of one rate (1'081.00 at 8.1 %) written off whole. Each rate's net and tax
// of a discount or write-off is one booking where the item holds several rates; its line carries
// both and a code of its rate, and the import books it again at that rate alone. Under the cash
// basis a write-off stood parked, and its lines name the interim accounts it stood on. The same
// journal, ledger (with the rate each row reduces), items, holdings and return come back.
class CsvRoundTripTwoRates : public testing::TestWithParam<bool> {};

void addTwoRates(ShellCsvImportBook& book)
{
    book.addKonto(2202, QStringLiteral("Geschuldete MWST reduzierter Satz"), 2);
    book.addKonto(3400, QStringLiteral("Dienstleistungsertrag"), 4);
    book.addKonto(3410, QStringLiteral("Ertrag reduzierter Satz"), 4);
    book.addCodeAt(8.1, QStringLiteral("AU81"), 0, 2200);
    book.addCodeAt(2.6, QStringLiteral("AU26"), 0, 2202);
    // The discount code of the reduced rate on its tax account, as the chart's SK26 is on 2201.
    book.addCodeAt(2.6, QStringLiteral("GS26"), 0, 2202, 0, 1);
    book.addCodeAt(8.1, QStringLiteral("EV81"), 1170, 0);
    book.addCodeAt(2.6, QStringLiteral("EV26"), 1170, 0);
    platform::db::Statement figure(book.connection(), QStringLiteral("update Konto set Kennzahl = :K where Konto_Nr = :Nr"));
    for (const auto& [kontoNr, kennzahl] : {std::pair{3400, "303"}, {2200, "3035"}, {3410, "313"}, {2202, "3135"},
                                            {3800, "235"}, {1170, "400"}}) {
        figure.setString(QStringLiteral("K"), QString::fromLatin1(kennzahl)).setInt(QStringLiteral("Nr"), kontoNr);
        figure.execute();
    }
    for (const int partner : {100001, 200001})
        book.setTerms(partner, {10, 2.0, 30, 0.0});
    if (!book.reload())
        throw std::runtime_error("the book did not load");
}

// The two invoices of an item of two rates under `beleg`.
void invoiceTwoRates(ShellCsvImportBook& book, int partner, const QString& beleg)
{
    const bool debtor = partner < 200000;
    for (const auto& [amount, account, code] : {std::tuple{"1081.00", 3400, debtor ? "AU81" : "EV81"},
                                                std::tuple{"513.00", 3410, debtor ? "AU26" : "EV26"}}) {
        posting::Booking invoice = book.invoiceRequest(partner, beleg, m(amount), QString::fromLatin1(code));
        if (debtor)
            invoice.Haben = account;
        if (!book.post(invoice).committed())
            throw std::runtime_error("the invoice was not posted: " + book.prompts().lastMessage().toStdString());
    }
}

// "OP löschen" of the debtor's item `beleg` in the window on 14.03., its rest written off.
void writeOffInWindow(ShellCsvImportBook& book, const QString& beleg)
{
    const auto item = book.item(100001, beleg);
    if (!item)
        throw std::runtime_error("no item to write off");
    partners::OpenItemWindow& w = book.session().Partners().DebitorenOP();
    w.entryClick();
    w.selectionChanged(100001, {item->OP_Nr}, item->OP_Nr);
    w.cxDateEdit1 = QDate(2025, 3, 14);
    book.prompts().expectQuestion(true, partners::kOpLoeschenText);
    book.prompts().expectQuestion(platform::Answer::Yes, QStringLiteral("Was ist mit diesem Betrag geschehen?"));
    if (!w.bDelClick())
        throw std::runtime_error("the window did not delete the item: " + book.prompts().lastMessage().toStdString());
}

TEST_P(CsvRoundTripTwoRates, EveryDiscountAndWriteOffComesBackAtItsRate)
{
    const bool cashBasis = GetParam();
    const books::BuchhaltungRow settings =
        cashBasis ? testsupport::PostingBookkeeping::cashBasisSettings() : testsupport::PostingBookkeeping::settings();
    ShellCsvImportBook a(settings);
    ShellCsvImportBook b(settings);
    addTwoRates(a);
    addTwoRates(b);
    a.execute(QStringLiteral("insert into ZahlBank (Konto_Nr) values (1020)"));
    for (const char* beleg : {"R-1", "R-2", "R-3"})
        invoiceTwoRates(a, 100001, QString::fromLatin1(beleg));
    posting::Booking oneRate = a.invoiceRequest(100001, QStringLiteral("R-4"), m("1081.00"), QStringLiteral("AU81"));
    oneRate.Haben = 3400;
    ASSERT_TRUE(a.post(oneRate).committed()) << a.prompts().lastMessage().toStdString();
    invoiceTwoRates(a, 200001, QStringLiteral("E-1"));
    for (const auto& [partner, beleg] : {std::pair{100001, "R-1"}, {200001, "E-1"}})
        ASSERT_TRUE(a.post(a.payment(partner, QString::fromLatin1(beleg), "1562.12")).committed())
            << a.prompts().lastMessage().toStdString();
    payInWindow(a, 100001, QStringLiteral("R-2"), 1020, QStringLiteral("ZD-2"));
    writeOffInWindow(a, QStringLiteral("R-3"));
    writeOffInWindow(a, QStringLiteral("R-4"));
    // less 1.62 and 0.26 of their discounts, R-3's and R-4's tax all taken back (on the
    // cash basis never released); the creditor's input tax less 1.62 and 0.26.
    ASSERT_EQ(a.saldo(2200), m("158.76"));
    ASSERT_EQ(a.saldo(2202), m("25.48"));
    ASSERT_EQ(a.saldo(1170), m("92.12"));
    // 20.00 + 10.00 twice, and R-3's 1'000.00 + 500.00 and R-4's 1'000.00 where they were declared.
    ASSERT_EQ(a.saldo(3800), m(cashBasis ? "-60.00" : "-2560.00"));
    ASSERT_EQ(a.bookViolations(), QStringList());

    const JournalCopy copy = copyJournal(a, b);
    EXPECT_EQ(copy.said, QStringList{QStringLiteral("Buchungen erfolgreich importiert!")}) << joined(copy.said).toStdString();
    expectSameJournalLedgerAndItems(a, b);
    const QString reduced = QStringLiteral(
        "select Konto_Nr, %1, Minderung_Prozent, sum(SHBasis) from KontoPosition group by 1, 2, 3 order by 1, 2, 3")
                                .arg(kVoucher);
    EXPECT_EQ(joined(rowsOf(b, reduced)).toStdString(), joined(rowsOf(a, reduced)).toStdString());
    const QString balances = QStringLiteral("select Konto_Nr, Saldo from Konto where Konto_Nr <> 0 order by Konto_Nr");
    EXPECT_EQ(joined(rowsOf(b, balances)).toStdString(), joined(rowsOf(a, balances)).toStdString());
    for (const char* held : {"DOP_IstV", "KOP_IstV"}) {
        const QString holdings = QStringLiteral("select Konto_Nr, IstVKonto_Nr, MwSt_Prozent, sum(BasisBetrag) from %1 "
                                                "group by 1, 2, 3 order by 1, 2, 3").arg(QLatin1String(held));
        EXPECT_EQ(joined(rowsOf(b, holdings)).toStdString(), joined(rowsOf(a, holdings)).toStdString()) << held;
    }
    EXPECT_EQ(joined(firstQuarterVat(b)).toStdString(), joined(firstQuarterVat(a)).toStdString());
    EXPECT_EQ(b.bookViolations(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Bases, CsvRoundTripTwoRates, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("CashBasis") : std::string("Accrual");
                         });

// --- Master data ------------------------------------------------------------------------------

struct MasterFile {
    const char* name;
    CsvExportFile file;
};

void PrintTo(const MasterFile& file, std::ostream* out)
{
    *out << file.name;
}

// A book's master data exported, imported into a fresh copy that holds no bookings, and exported
// again: each file comes back byte for byte.
class CsvMasterDataRoundTrip : public testing::TestWithParam<MasterFile> {
protected:
    static void SetUpTestSuite()
    {
        a_ = std::make_unique<ShellCsvImportBook>();
        c_ = std::make_unique<ShellCsvImportBook>();
        dir_ = std::make_unique<QTemporaryDir>();
        ShellCsvImportBook& a = *a_;
        a.addPartner(books::AccountKind::Creditor, 200005, QStringLiteral("Garage Müller"),
                     QStringLiteral("CHF"));
        a.execute(QStringLiteral("update Debitoren set Strasse = 'Hauptgasse 3', PLZ = '3011', Ort = 'Bern', "
                                 "MahnenNach = 30, SkontoTage = 10, SkontoSatz = 2.5"));
        a.execute(QStringLiteral("update Kreditoren set Strasse = 'Industrie 7', PLZ = '8000', Ort = 'Zürich', "
                                 "MahnenNach = 20, SkontoTage = 14, SkontoSatz = 1.25"));
        a.execute(QStringLiteral("insert into Kosten_ST (KS_Nr, KS_Name, ST) values (10, 'Werkstatt', 0)"));
        a.execute(QStringLiteral("insert into Kosten_ST (KS_Nr, KS_Name, ST) values (20, 'Verkauf; Laden', 0)"));
        if (!a.reload())
            throw std::runtime_error("the source did not load");
        a.invoice(100001, QStringLiteral("R-1"), "300.00", QStringLiteral("V77"));
        a.invoice(100002, QStringLiteral("R-2"), "120.00");
        a.invoice(200001, QStringLiteral("E-1"), "64.60", QStringLiteral("E77"));
        a.invoice(200005, QStringLiteral("E-2"), "99.95");
        // Cost bookings as the cost booking dialog writes them, one of them over two centres.
        a.execute(QStringLiteral("insert into KostenBuchung (KBuchung_Nr, Beleg_Nr, BelegDatum, KostenArt_Nr, GesamtBetrag, "
                                 "Stapel) values (1, 'K-1', '2025-03-05', 4000, 150.00, 0)"));
        a.execute(QStringLiteral("insert into KostenBuchung_Positionen (ID, KBuchung_Nr, KostenStelle_Nr, KostenStelle, Betrag) "
                                 "values (1, 1, 10, 'Werkstatt', 100.00)"));
        a.execute(QStringLiteral("insert into KostenBuchung_Positionen (ID, KBuchung_Nr, KostenStelle_Nr, KostenStelle, Betrag) "
                                 "values (2, 1, 20, 'Verkauf; Laden', 50.00)"));
        a.execute(QStringLiteral("insert into KostenBuchung (KBuchung_Nr, Beleg_Nr, BelegDatum, KostenArt_Nr, GesamtBetrag, "
                                 "Stapel) values (2, 'K-2', '2025-03-06', 3200, -30.05, 0)"));
        a.execute(QStringLiteral("insert into KostenBuchung_Positionen (ID, KBuchung_Nr, KostenStelle_Nr, KostenStelle, Betrag) "
                                 "values (3, 2, 20, 'Verkauf; Laden', -30.05)"));
        struct CostPosting { int id, stelle, buchung, art; const char* betrag; QDate datum; };
        platform::db::Statement insertPosting(a.connection(), QStringLiteral(
            "insert into Kosten_ST_Positionen (ID, Kosten_ST_Nr, KBuchung_Nr, KostenArt_Nr, Betrag, BelegDatum, Monat, "
            "Jahr, Stapel) values (:Id, :St, :KB, :KA, :Betrag, :Datum, 3, 2025, 0)"));
        for (const CostPosting& p : {CostPosting{1, 10, 1, 4000, "100.00", QDate(2025, 3, 5)},
                                     CostPosting{2, 20, 1, 4000, "50.00", QDate(2025, 3, 5)},
                                     CostPosting{3, 20, 2, 3200, "-30.05", QDate(2025, 3, 6)}})
            insertPosting.setInt(QStringLiteral("Id"), p.id).setInt(QStringLiteral("St"), p.stelle)
                .setInt(QStringLiteral("KB"), p.buchung).setInt(QStringLiteral("KA"), p.art)
                .setMoney(QStringLiteral("Betrag"), testsupport::m(p.betrag)).setDate(QStringLiteral("Datum"), p.datum)
                .execute();
        exchange::TCSVExport& exporter = a.session().CsvImports().CSVExport();
        exporter.cxCheckBox = {false, true, true, false, true, true, true, true};
        exporter.exportInto(dir_->path());

        ShellCsvImportBook& c = *c_;
        exchange::CsvImports& imports = c.session().CsvImports();
        const auto import = [&c](exchange::CsvImportForm& form, CsvExportFile file) {
            said_ << importProposed(c, form, QDir(dir_->path()).filePath(exchange::fileNameOf(file)));
        };
        import(imports.CSVDebitorenImport(), CsvExportFile::Debitoren);
        import(imports.CSVKreditorenImport(), CsvExportFile::Kreditoren);
        c.reload();
        import(imports.CSVDOPImport(), CsvExportFile::OPDebitoren);
        import(imports.CSVKOPImport(), CsvExportFile::OPKreditoren);
        import(imports.CSVKostenstellenImport(), CsvExportFile::Kostenstellen);
        import(*imports.CSVKostenBuchungenImport(), CsvExportFile::Kostenbuchungen);
    }
    static void TearDownTestSuite()
    {
        c_.reset();
        a_.reset();
        dir_.reset();
    }

    static inline std::unique_ptr<ShellCsvImportBook> a_;
    static inline std::unique_ptr<ShellCsvImportBook> c_;
    static inline std::unique_ptr<QTemporaryDir> dir_;
    static inline QStringList said_;
};

TEST_P(CsvMasterDataRoundTrip, ComesBackByteForByte)
{
    EXPECT_EQ(said_, (QStringList{QStringLiteral("Debitoren wurden erfolgreich importiert"),
                                  QStringLiteral("Kreditoren wurden erfolgreich importiert"),
                                  QStringLiteral("Offene Posten Debitoren wurden erfolgreich importiert"),
                                  QStringLiteral("Offene Posten Kreditoren wurden erfolgreich importiert"),
                                  QStringLiteral("Kostenstellen wurden erfolgreich importiert"),
                                  QStringLiteral("Kostenbuchungen wurden erfolgreich importiert")}))
        << joined(said_).toStdString();
    const QByteArray source = readFile(QDir(dir_->path()).filePath(exchange::fileNameOf(GetParam().file)));
    ASSERT_GT(source.count('\n'), 1) << "the file holds rows";
    EXPECT_EQ(exportedAgain(*c_, GetParam().file).toStdString(), source.toStdString());
    if (GetParam().file == CsvExportFile::Kostenbuchungen) {
        // Each centre and cost type has the same postings.
        const QString postings = QStringLiteral("select Kosten_ST_Nr, KostenArt_Nr, BelegDatum, sum(Betrag) from "
                                                "Kosten_ST_Positionen group by 1, 2, 3 order by 1, 2, 3");
        EXPECT_EQ(joined(rowsOf(*c_, postings)).toStdString(), joined(rowsOf(*a_, postings)).toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, CsvMasterDataRoundTrip,
    testing::Values(MasterFile{"Debitoren", CsvExportFile::Debitoren}, MasterFile{"Kreditoren", CsvExportFile::Kreditoren},
                    MasterFile{"OffenePostenDebitoren", CsvExportFile::OPDebitoren},
                    MasterFile{"OffenePostenKreditoren", CsvExportFile::OPKreditoren},
                    MasterFile{"Kostenstellen", CsvExportFile::Kostenstellen},
                    MasterFile{"Kostenbuchungen", CsvExportFile::Kostenbuchungen}),
    [](const testing::TestParamInfo<MasterFile>& info) { return std::string(info.param.name); });

}  // namespace
