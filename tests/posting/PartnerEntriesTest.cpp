// The entries of the open-item and exchange-difference writers: three accounts, the partner on the
// journal row, the personal row moving with the collective account.

#include "posting/PartnerEntries.h"

#include "support/Amount.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using platform::Money;
using posting::JournalEntry;
using posting::PartnerBookingArgs;
using posting::PartnerBookingContext;
using books::AccountKind;
using testsupport::m;

QString amount(const std::optional<Money>& value)
{
    return value ? value->toString() : QStringLiteral("-");
}

// "konto S<SollBasis> H<HabenBasis> <SHBasis> fw:<Soll>/<Haben>/<SH> <FremdWaehrung> kst:<KostenStelle_ID>"
QStringList rows(const JournalEntry& entry)
{
    QStringList lines;
    for (const posting::LedgerRow& r : entry.ledger) {
        lines << QStringLiteral("%1 S%2 H%3 %4 fw:%5/%6/%7 %8 kst:%9")
                     .arg(r.Konto_Nr)
                     .arg(amount(r.SollBasis), amount(r.HabenBasis), r.SHBasis.toString(), amount(r.Soll),
                          amount(r.Haben), amount(r.SH), r.FremdWaehrung.value_or(QStringLiteral("-")),
                          r.KostenStelle_ID.value_or(QStringLiteral("-")));
    }
    return lines;
}

PartnerBookingContext debtor(bool foreignPartner = false)
{
    PartnerBookingContext c;
    c.side = AccountKind::Debtor;
    c.Partner_Nr = 100001;
    c.PartnerName = QStringLiteral("Muster AG");
    c.PersonKontoKursBuchung = foreignPartner;
    c.BelegDatum = QDate(2025, 3, 20);
    c.BuchungsDatum = QDate(2025, 3, 15);
    c.Beleg_Nr = QStringLiteral("Z-1");
    c.KostenStelle_ID = QStringLiteral("R-1");
    c.BookingText = QStringLiteral("Zahlung R-1");
    c.MarkKursbuchung = false;
    c.OP_Nr = 7;
    return c;
}

PartnerBookingArgs args(int soll, int sollSpalte, int haben, int habenSpalte, const char* base, const char* foreign = "0",
                        const QString& fw = {}, bool fwBanc = true)
{
    PartnerBookingArgs a;
    a.Soll_Spalte = sollSpalte;
    a.Haben_Spalte = habenSpalte;
    a.Soll = QString::number(soll);
    a.Haben = QString::number(haben);
    a.SollKonto_Nr = soll;
    a.HabenKonto_Nr = haben;
    a.BasisBetrag = m(base);
    a.Text = QStringLiteral("100001 Muster AG");
    a.FWZahlBetrag = m(foreign);
    a.FW = fw;
    a.Kurs = fw.isEmpty() ? 0.0 : 0.925;
    a.FWBanc = fwBanc;
    return a;
}

TEST(PartnerEntries, DebtorPaymentInBaseCurrencyNamesThePartnerAndKeepsTheItemsVoucher)
{
    // The open-item voucher field disabled: no OPBeleg_Nr on the journal, yet on the personal row.
    const JournalEntry e = posting::OpenItemEntry(args(1020, 1, 1100, 1, "980.00"), debtor());
    EXPECT_EQ(e.journal.SollKonto_Nr, 1020);
    EXPECT_EQ(e.journal.HabenKonto_Nr, 100001);
    EXPECT_EQ(e.journal.Haben, QStringLiteral("Muster AG"));
    EXPECT_EQ(e.journal.Text1, QStringLiteral("Zahlung R-1"));
    EXPECT_EQ(e.journal.OP_Nr, 7);
    EXPECT_FALSE(e.journal.OPBeleg_Nr);
    EXPECT_FALSE(e.journal.Kurs);
    EXPECT_FALSE(e.journal.FremdWaehrung);
    EXPECT_FALSE(e.journal.Betrag);
    EXPECT_FALSE(e.journal.BuchungsTyp);
    EXPECT_EQ(rows(e), (QStringList{"100001 S- H980.00 -980.00 fw:-/-/- - kst:R-1",
                                    "1020 S980.00 H- 980.00 fw:-/-/- - kst:-",
                                    "1100 S- H980.00 -980.00 fw:-/-/- - kst:-"}));
    EXPECT_TRUE(posting::Imbalance(e).isZero());
}

TEST(PartnerEntries, ForeignColumnsOnlyOnTheForeignSides)
{
    // A foreign partner paid into a CHF bank: the foreign amount on the personal row only.
    const JournalEntry partner = posting::OpenItemEntry(args(1020, 1, 1100, 1, "1080.00", "1000.00", "EUR"), debtor(true));
    EXPECT_EQ(partner.journal.Betrag, m("1000.00"));
    EXPECT_EQ(partner.journal.FremdWaehrung, QStringLiteral("EUR"));
    EXPECT_EQ(rows(partner), (QStringList{"100001 S- H1080.00 -1080.00 fw:-/1000.00/-1000.00 EUR kst:R-1",
                                          "1020 S1080.00 H- 1080.00 fw:-/-/- - kst:-",
                                          "1100 S- H1080.00 -1080.00 fw:-/-/- - kst:-"}));

    // Without a foreign amount the foreign balance stays; the base balance still moves.
    const JournalEntry none = posting::OpenItemEntry(args(1020, 1, 1100, 1, "5.00", "0", "EUR"), debtor(true));
    EXPECT_EQ(rows(none)[0], QStringLiteral("100001 S- H5.00 -5.00 fw:-/0.00/- EUR kst:R-1"));

    // A CHF partner paid into the EUR bank: the foreign amount on the bank's row; the debtor's
    // writer never marks a "Kursbuchung".
    PartnerBookingContext bank = debtor();
    bank.SachKontoKursBuchung = true;
    const JournalEntry ledger = posting::OpenItemEntry(args(1025, 1, 1100, 1, "1080.00", "1000.00", "EUR"), bank);
    EXPECT_EQ(rows(ledger)[1], QStringLiteral("1025 S1080.00 H- 1080.00 fw:1000.00/-/1000.00 EUR kst:-"));
    EXPECT_FALSE(ledger.journal.BuchungsTyp);

    // A discount part (not the money side) takes no foreign amount on the ledger.
    const JournalEntry discount = posting::OpenItemEntry(args(3800, 4, 1100, 1, "20.00", "18.50", "EUR", false), bank);
    EXPECT_FALSE(discount.journal.Betrag);
    EXPECT_EQ(rows(discount)[1], QStringLiteral("3800 S20.00 H- -20.00 fw:-/-/- - kst:-"));
}

TEST(PartnerEntries, CreditorPaidFromAForeignBankIsAKursbuchung)
{
    PartnerBookingContext creditor = debtor();
    creditor.side = AccountKind::Creditor;
    creditor.Partner_Nr = 200001;
    creditor.PartnerName = QStringLiteral("Lieferant AG");
    creditor.SachKontoKursBuchung = true;
    creditor.MarkKursbuchung = true;
    const JournalEntry e = posting::OpenItemEntry(args(2000, 2, 1025, 1, "1080.00", "1000.00", "EUR"), creditor);
    EXPECT_EQ(e.journal.SollKonto_Nr, 200001);
    EXPECT_EQ(e.journal.BuchungsTyp, QStringLiteral("Kursbuchung"));
    EXPECT_EQ(e.journal.KursKonto, 2);
    EXPECT_EQ(rows(e), (QStringList{"200001 S1080.00 H- -1080.00 fw:-/-/- - kst:R-1",
                                    "2000 S1080.00 H- -1080.00 fw:-/-/- - kst:-",
                                    "1025 S- H1080.00 -1080.00 fw:-/1000.00/-1000.00 EUR kst:-"}));

    // The payment windows' debtor twin marks its debit side: KursKonto 1.
    PartnerBookingContext window = debtor();
    window.SachKontoKursBuchung = true;
    window.MarkKursbuchung = true;
    EXPECT_EQ(posting::OpenItemEntry(args(1025, 1, 1100, 1, "1080.00", "1000.00", "EUR"), window).journal.KursKonto, 1);
}

// Gain and loss of both partners: the personal account moves with the collective account, the
// journal names the partner on the collective's side, rows and journal store the text given.
struct ExchangeEntryCase {
    const char* name;
    AccountKind side;
    int soll;
    int sollSpalte;
    int haben;
    int habenSpalte;
    const char* text;
    bool partnerDebit;
    QString personalRow;
};

class ExchangeEntryTest : public testing::TestWithParam<ExchangeEntryCase> {};

TEST_P(ExchangeEntryTest, MovesThePersonalAccountWithTheCollectiveOne)
{
    const ExchangeEntryCase& c = GetParam();
    PartnerBookingContext context = debtor();
    context.side = c.side;
    PartnerBookingArgs a = args(c.soll, c.sollSpalte, c.haben, c.habenSpalte, "12.40", "0", {}, false);
    a.Text = QString::fromLatin1(c.text);
    const JournalEntry e = posting::ExchangeDifferenceEntry(a, context);
    EXPECT_EQ(e.journal.Text1, QString::fromLatin1(c.text));
    EXPECT_EQ(c.partnerDebit ? e.journal.SollKonto_Nr : e.journal.HabenKonto_Nr, 100001);
    EXPECT_EQ(e.journal.BuchungsDatum, QDate(2025, 3, 15));
    EXPECT_EQ(rows(e)[0], c.personalRow);
    EXPECT_EQ(e.ledger[1].Text1, QString::fromLatin1(c.text));
    EXPECT_FALSE(e.ledger[0].Text1);
    EXPECT_TRUE(posting::Imbalance(e).isZero());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExchangeEntryTest,
    testing::Values(
        ExchangeEntryCase{"debtor_gain", AccountKind::Debtor, 1100, 1, 6950, 4, "Kursgewinn", true,
                          "100001 S12.40 H- 12.40 fw:-/-/- - kst:-"},
        ExchangeEntryCase{"debtor_loss", AccountKind::Debtor, 6940, 3, 1100, 1, "Kursverlust", false,
                          "100001 S- H12.40 -12.40 fw:-/-/- - kst:-"},
        ExchangeEntryCase{"creditor_gain", AccountKind::Creditor, 2000, 2, 6950, 4, "Kursgewinn", true,
                          "100001 S12.40 H- -12.40 fw:-/-/- - kst:-"},
        ExchangeEntryCase{"creditor_loss", AccountKind::Creditor, 6940, 3, 2000, 2, "Kursverlust", false,
                          "100001 S- H12.40 12.40 fw:-/-/- - kst:-"}),
    [](const testing::TestParamInfo<ExchangeEntryCase>& info) { return std::string(info.param.name); });

}  // namespace
