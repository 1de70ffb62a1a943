// The round trip of a bookkeeping through the CSV export and the imports: one book holding every
// kind of booking the program writes is exported, its files are imported into a fresh copy with
// the columns the windows propose, and the two books are compared row by row, to the cent. Each
// case names a kind and the vouchers that hold it, so a failure names the kind.

#include "CsvImportBook.h"

#include "books/datamodule/PendingBookingStore.h"
#include "books/datamodule/TDataModule1.h"
#include "exchange/CsvImportForms.h"
#include "exchange/CsvImports.h"
#include "exchange/TCSVBuchungenImport.h"
#include "exchange/TCSVExport.h"
#include "journal/BatchPosting.h"
#include "platform/db/Statement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using exchange::CsvExportFile;
using testsupport::CsvImportBook;
using testsupport::m;

QString joined(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n'));
}

// Rows of a query, cells joined by "|"; the query binds the vouchers of a case as :B1 … :B4.
QStringList rowsOf(CsvImportBook& book, const QString& sql, const QStringList& vouchers = {})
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

// The source book: every kind of booking, each under its own vouchers.
void fillSource(CsvImportBook& a)
{
    a.addPartner(testsupport::TemplateBookkeeping::Side::Debitor, 100005, QStringLiteral("Neukunde"), QStringLiteral("CHF"));
    for (const char* table : {"Debitoren", "Kreditoren"})
        a.execute(QStringLiteral("update %1 set Strasse = 'Weg 1', PLZ = '3000', Ort = 'Bern'").arg(QLatin1String(table)));
    a.execute(QStringLiteral("update Debitoren set SkontoTage = 10, SkontoSatz = 2.5, MahnenNach = 30 where Debitor_Nr = 100001"));
    // Foreign amounts are booked at a rate the target does not have.
    a.setExchangeRate(1.12);
    if (!a.reload())
        throw std::runtime_error("the source did not load");
    const auto post = [&a](posting::BookingRequest request, const char* beleg, QString opBeleg = {}) {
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
    posting::BookingRequest foreign = a.request(1025, 1020, "0");
    foreign.FWBetrag = m("100.00");
    post(foreign, "F-1");
    posting::BookingRequest opening = a.request(1025, 9000, "210.00");
    opening.FWBetrag = m("200.00");
    opening.KeepBothAmounts = true;
    post(opening, "EB-1");
    post(a.request(1000, 9000, "500.00"), "EB-2");

    a.invoice(100001, QStringLiteral("R-1"), "300.00", QStringLiteral("V77"));
    a.invoice(100005, QStringLiteral("R-2"), "80.00", QStringLiteral("V77N"));
    a.invoice(100002, QStringLiteral("R-3"), "100.00");
    a.invoice(200001, QStringLiteral("E-1"), "64.60", QStringLiteral("E77"));
    const auto pay = [&a](posting::BookingRequest request) {
        const posting::PostingOutcome outcome = a.post(request);
        if (!outcome.committed())
            throw std::runtime_error(("payment not posted: " + outcome.message).toStdString());
    };
    pay(a.payment(100001, QStringLiteral("R-1"), "300.00"));
    pay(a.payment(200001, QStringLiteral("E-1"), "64.60"));

    // A creditor's split voucher, VAT on each line.
    int nr = 9000;
    for (const auto& [konto, amount] : {std::pair{4000, "107.70"}, std::pair{1500, "53.85"}}) {
        books::CBuchungRow row;
        row.CBuchung_Nr = ++nr;
        row.BelegDatum = QDate(2025, 3, 11);
        row.BuchungsDatum = QDate(2025, 3, 11);
        row.Text1 = QStringLiteral("Zeile %1").arg(konto);
        row.Beleg_Nr = QStringLiteral("SP-1");
        row.Soll = a.label(konto);
        row.Haben = a.label(200002);
        row.SollKonto_Nr = konto;
        row.HabenKonto_Nr = 200002;
        row.BasisBetrag = m(amount);
        row.MwSt_Code = QStringLiteral("E77");
        row.Split = 1;
        a.session().DataModule1().PendingBookings().insert(row);
    }
    a.execute(QStringLiteral("insert into SBookingInfo (ID, Beleg, ContoType, SumConto, FW, SollHaben, BuchungsDatum, "
                             "BelegDatum, SumContoName, SumContoSpalte) values (1, 'SP-1', 'K', 200002, 0, 'H', "
                             "'2025-03-11', '2025-03-11', 'Werkstatt AG', 2)"));
    a.session().Batch().bBookingOutClick();
    if (a.rows("Buchung where Split = 1") == 0)
        throw std::runtime_error("the split voucher was not posted: " + a.prompts().lastMessage().toStdString());
}

// What the windows do with their proposed columns: pick the file, keep every proposal, import.
QStringList importProposed(CsvImportBook& book, exchange::CsvImportForm& form, const QString& path)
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
        a_ = std::make_unique<CsvImportBook>();
        b_ = std::make_unique<CsvImportBook>();
        dir_ = std::make_unique<QTemporaryDir>();
        fillSource(*a_);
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
    // A file of a book exported again, into a folder of its own.
    static QByteArray exportedAgain(CsvImportBook& book, CsvExportFile file)
    {
        QTemporaryDir out;
        exchange::TCSVExport& exporter = book.session().CsvImports().CSVExport();
        exporter.cxCheckBox = {};
        exporter.cxCheckBox[static_cast<std::size_t>(file)] = true;
        exporter.exportInto(out.path());
        return readFile(QDir(out.path()).filePath(exchange::fileNameOf(file)));
    }

    static inline std::unique_ptr<CsvImportBook> a_;
    static inline std::unique_ptr<CsvImportBook> b_;
    static inline std::unique_ptr<QTemporaryDir> dir_;
    static inline QStringList said_;
};

TEST_F(CsvRoundTrip, EveryFileIsImportedWithTheProposedColumns)
{
    ASSERT_EQ(said_.size(), 3) << joined(said_).toStdString();
    EXPECT_EQ(said_[0], QStringLiteral("Debitoren wurden erfolgreich importiert"));
    EXPECT_EQ(said_[1], QStringLiteral("Kreditoren wurden erfolgreich importiert"));
    EXPECT_EQ(said_[2], QStringLiteral("Buchungen erfolreich importiert!"));
    EXPECT_TRUE(b_->bookViolations().isEmpty()) << joined(b_->bookViolations()).toStdString();
}

struct Kind {
    const char* name;
    QStringList vouchers;
    // A split voucher's item is merged from its lines in the source (VAT by slot, no text) and
    // built line by line in the target: the two agree in their amounts, dates and state.
    bool mergedItem = false;
};

void PrintTo(const Kind& kind, std::ostream* out)
{
    *out << kind.name;
}

class CsvRoundTripKind : public CsvRoundTrip, public testing::WithParamInterface<Kind> {};

// The journal exported again, the ledger by account and voucher, and the open items of the kind.
TEST_P(CsvRoundTripKind, KeepsItsBooksToTheCent)
{
    const QStringList& vouchers = GetParam().vouchers;
    const QStringList journal = journalLines(exportedAgain(*a_, CsvExportFile::Buchungen), vouchers);
    ASSERT_FALSE(journal.isEmpty());
    EXPECT_EQ(joined(journalLines(exportedAgain(*b_, CsvExportFile::Buchungen), vouchers)).toStdString(),
              joined(journal).toStdString());
    const QString ledger = QStringLiteral(
        "select Konto_Nr, Beleg_Nr, sum(SollBasis - HabenBasis), sum(SHBasis), sum(coalesce(SH, 0)), "
        "sum(coalesce(Soll, 0) - coalesce(Haben, 0)) from KontoPosition "
        "where Beleg_Nr in (:B1, :B2, :B3, :B4) group by Konto_Nr, Beleg_Nr order by Konto_Nr, Beleg_Nr");
    EXPECT_EQ(joined(rowsOf(*b_, ledger, vouchers)).toStdString(), joined(rowsOf(*a_, ledger, vouchers)).toStdString());
    for (const char* table : {"Debitoren_OP", "Kreditoren_OP"}) {
        const QString items = QStringLiteral(
            "select %1, Beleg, BelegDatum, OffenerBetrag, OffenerBasisBetrag, Status_Sign%3 "
            "from %2 where Beleg in (:B1, :B2, :B3, :B4) order by 1, 2")
                                  .arg(QLatin1String(table).startsWith(QLatin1String("D")) ? QStringLiteral("Debitor_Nr")
                                                                                           : QStringLiteral("Kreditor_Nr"),
                                       QLatin1String(table),
                                       GetParam().mergedItem ? QString() : QStringLiteral(", MwSt_Konto_Nr, Text1"));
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
                    Kind{"OpeningBookings", {QStringLiteral("EB-1"), QStringLiteral("EB-2")}},
                    Kind{"DebtorInvoiceAndPayment", {QStringLiteral("R-1"), QStringLiteral("Z-R-1")}},
                    Kind{"NetCodeInvoiceOfANewDebtor", {QStringLiteral("R-2")}},
                    Kind{"ForeignDebtorInvoice", {QStringLiteral("R-3")}},
                    Kind{"CreditorInvoiceAndPayment", {QStringLiteral("E-1"), QStringLiteral("Z-E-1")}},
                    Kind{"SplitVoucherWithVatPerLine", {QStringLiteral("SP-1")}, true}),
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

// The journal holds the same voucher numbers; a payment keeps its own voucher beside the item's.
TEST_F(CsvRoundTrip, VoucherNumbersStayEqual)
{
    const QString vouchers = QStringLiteral("select distinct Beleg_Nr from Buchung order by 1");
    EXPECT_EQ(joined(rowsOf(*b_, vouchers)).toStdString(), joined(rowsOf(*a_, vouchers)).toStdString());
    const QString payments = QStringLiteral("select Beleg_Nr, OPBeleg_Nr from Buchung where OPBeleg_Nr <> '' "
                                            "and OPBeleg_Nr is not null order by 1");
    EXPECT_EQ(joined(rowsOf(*b_, payments)).toStdString(), joined(rowsOf(*a_, payments)).toStdString());
}

}  // namespace
