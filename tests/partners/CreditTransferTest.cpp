// The credit-transfer file of the creditor payment orders: what it holds, that every file passes
// the pain.001.001.03 schema, and that orders and banks are marked after a written file only.

#include "PaymentFilesFixture.h"

#include "app/TForm1.h"
#include "partners/payments/PaymentFiles.h"
#include "partners/payments/TZahlungsListeISOXML.h"
#include "platform/grid/GridData.h"
#include "platform/ui/ModalDialogs.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace paymenttests;
using partners::payments::TZahlungsListeISOXML;

// The own account data is valid. As the expected lines show, the default creditor of an order is
// paid to this same IBAN and BIC.
const QString kOwnIban = QStringLiteral("CH9300762011623852957");
const QString kOwnBic = QStringLiteral("UBSWCHZH80A");
const QString kCreditorIban = QStringLiteral("CH5604835012345678009");
// This is the prefix of every flattened line of the file. linesUnder cuts it off together with the
// rest of the path it is given, leaving only the part below.
const QString kDoc = QStringLiteral("Document/CstmrCdtTrfInitn/");

class CreditTransferTest : public ::testing::Test {
protected:
    // The window belongs to the book's session, so every call reaches the same object, and its
    // state carries from one run to the next.
    TZahlungsListeISOXML& list() { return book.session().PaymentFiles().ZahlungsListeISOXML(); }

    // Fills the window as the bookkeeper does and presses "Credit-Transfer-File erstellen".
    std::optional<QString> exportBanks(std::vector<int> banks, const QString& messageId = QStringLiteral("Lauf"))
    {
        // Each run reloads the window before setting banks, message id and execution date, so a
        // second run in one test sees what the first one marked.
        list().reload();
        list().SelectedBanks = std::move(banks);
        list().eMessageID = messageId;
        list().dValuta = QDate(2025, 3, 20);
        // It returns the path of the file written, or nothing where the run was refused.
        return list().bCTClick();
    }

    // The file is valid against the schema and is read back as lines.
    QStringList writtenFile(const std::optional<QString>& path)
    {
        // A missing path fails the test and gives an empty list, so the comparisons that follow
        // fail too instead of reading through an empty optional.
        EXPECT_TRUE(path.has_value());
        if (!path)
            return {};
        // An empty error text means the file passes the schema.
        EXPECT_EQ(schemaErrors(*path), QString());
        return flattenXml(*path);
    }

    // Each test gets its own book, with its own database and folders.
    PaymentFilesBook book;
};

TEST_F(CreditTransferTest, OneBankWritesItsPendingOrdersAndMarksThem)
{
    book.addBank(1020, kOwnIban, kOwnBic);
    book.addOrder({.opNr = 11, .betrag = QStringLiteral("1234.50")});
    book.addOrder({.opNr = 12, .dkNr = 200002, .name = QStringLiteral("Druckerei Bern GmbH"), .ort = QStringLiteral("e"),
                   .betrag = QStringLiteral("99.95"), .bic = QStringLiteral("POFICHBEXXX"), .iban = kCreditorIban});
    // Order 13 is neither written nor marked, and the header totals leave it out.
    book.addOrder({.opNr = 13, .dta = 0});  // held back in the list
    // The item of order 11 is merged into a payment: its snapshot row keeps the document date.
    book.execute(QStringLiteral("insert into KOP_Positionen (SelectedPoint_Nr, OP_Nr, Kreditor_Nr, BelegDatum) "
                                "values (11, 11, 200001, '2025-02-28')"));

    const auto path = exportBanks({1020}, QStringLiteral("Lauf"));
    const QStringList lines = writtenFile(path);

    // The file is named after the book's day, 15.03.2025, and not after the execution date
    // 20.03.2025.
    EXPECT_EQ(QFileInfo(*path).fileName(), QStringLiteral("CT-15.03.2025.xml"));
    // MsgId is the message id joined to the time of day. NbOfTxs counts orders 11 and 12 only, and
    // CtrlSum is 1234.50 + 99.95 = 1334.45.
    EXPECT_EQ(linesUnder(lines, kDoc + QStringLiteral("GrpHdr/")),
              (QStringList{"MsgId=Lauf-12:00:00", "CreDtTm=2025-03-15T12:00:00", "NbOfTxs=2", "CtrlSum=1334.45",
                           "InitgPty/Nm=Muster & Söhne AG"}));
    // Orders keep their order within the block. Order 11 takes the default creditor with a town
    // and a country line, order 12 has no address lines, and only order 11 has a related date,
    // taken from its snapshot row.
    EXPECT_EQ(linesUnder(lines, kDoc + QStringLiteral("PmtInf/")),
              (QStringList{
                  "PmtInfId=1", "PmtMtd=TRA", "BtchBookg=false", "ReqdExctnDt=2025-03-20", "Dbtr/Nm=Muster & Söhne AG",
                  "DbtrAcct/Id/IBAN=CH9300762011623852957", "DbtrAgt/FinInstnId/BIC=UBSWCHZH80A",
                  "CdtTrfTxInf/PmtId/InstrId=1-1", "CdtTrfTxInf/PmtId/EndToEndId=1",
                  "CdtTrfTxInf/Amt/InstdAmt/@Ccy=CHF", "CdtTrfTxInf/Amt/InstdAmt=1234.50", "CdtTrfTxInf/ChrgBr=SHAR",
                  "CdtTrfTxInf/CdtrAgt/FinInstnId/BIC=UBSWCHZH80A", "CdtTrfTxInf/Cdtr/Nm=Papeterie Zürich AG",
                  "CdtTrfTxInf/Cdtr/PstlAdr/AdrLine=Zürich", "CdtTrfTxInf/Cdtr/PstlAdr/AdrLine=CH",
                  "CdtTrfTxInf/CdtrAcct/Id/IBAN=CH9300762011623852957",
                  "CdtTrfTxInf/RmtInf/Strd/RfrdDocInf/Tp/CdOrPrtry/Cd=CINV", "CdtTrfTxInf/RmtInf/Strd/RfrdDocInf/Nb=11",
                  "CdtTrfTxInf/RmtInf/Strd/RfrdDocInf/RltdDt=2025-02-28",
                  "CdtTrfTxInf/PmtId/InstrId=1-2", "CdtTrfTxInf/PmtId/EndToEndId=2",
                  "CdtTrfTxInf/Amt/InstdAmt/@Ccy=CHF", "CdtTrfTxInf/Amt/InstdAmt=99.95", "CdtTrfTxInf/ChrgBr=SHAR",
                  "CdtTrfTxInf/CdtrAgt/FinInstnId/BIC=POFICHBEXXX", "CdtTrfTxInf/Cdtr/Nm=Druckerei Bern GmbH",
                  "CdtTrfTxInf/CdtrAcct/Id/IBAN=CH5604835012345678009",
                  "CdtTrfTxInf/RmtInf/Strd/RfrdDocInf/Tp/CdOrPrtry/Cd=CINV", "CdtTrfTxInf/RmtInf/Strd/RfrdDocInf/Nb=12",
              }));

    // Each written order is marked with 1 and its instruction id, which is the block number, then
    // the position in the block. Order 13 stays unmarked.
    EXPECT_EQ(book.mark(11), std::make_pair(1, QStringLiteral("1-1")));
    EXPECT_EQ(book.mark(12), std::make_pair(1, QStringLiteral("1-2")));
    EXPECT_EQ(book.mark(13), std::make_pair(0, QString()));
    // The bank keeps the number of the payment block it wrote.
    EXPECT_EQ(book.paymId(1020), QStringLiteral("1"));
    // The message names the file written, so that the bookkeeper finds it for the bank.
    EXPECT_EQ(book.prompts().messages(),
              QStringList{QStringLiteral("Export erfolgreich!\n") + QDir::toNativeSeparators(*path)});
    // After a written file, the export folder is opened as a document.
    EXPECT_EQ(book.desktop().documents, QStringList{book.exportFolder()});
    // The execution date is cleared, so a further run must be given a date again.
    EXPECT_FALSE(list().dValuta.isValid());

    // Everything is written now: a second run finds nothing pending and writes nothing.
    book.prompts().clearMessages();
    EXPECT_FALSE(exportBanks({1020}));
    EXPECT_EQ(book.prompts().messages(), QStringList{QStringLiteral("Die gewählten Banken haben keine offenen Zahlungsaufträge!")});
    // There is still only the one file, because the refused run wrote none.
    EXPECT_EQ(book.exportedFiles(), QStringList{QStringLiteral("CT-15.03.2025.xml")});
}

TEST_F(CreditTransferTest, TwoBanksNumberBlocksAndTransfersAcrossTheFileAndLeaveAnEmptyBankOut)
{
    book.addBank(1020, kOwnIban, kOwnBic);
    book.addBank(1025, QStringLiteral("e"), QStringLiteral("POFICHBEXXX"), QStringLiteral("80-2-2"));  // no orders
    book.addBank(1030, QStringLiteral("DE89 3704 0044 0532 0130 00"), QStringLiteral("COBADEFFXXX"));
    book.addOrder({.kontoNr = 1020, .opNr = 21, .betrag = QStringLiteral("100.00")});
    book.addOrder({.kontoNr = 1030, .opNr = 31, .betrag = QStringLiteral("250.25"), .waehrung = QStringLiteral("EUR")});
    book.addOrder({.kontoNr = 1030, .opNr = 32, .betrag = QStringLiteral("0.05"), .waehrung = QStringLiteral("EUR")});

    // The banks are selected as 1030, 1025, 1020, and the blocks follow that order: 1030 writes
    // block 1, and 1020 writes block 2.
    const QStringList lines = writtenFile(exportBanks({1030, 1025, 1020}, QString()));

    EXPECT_EQ(linesUnder(lines, kDoc + QStringLiteral("GrpHdr/NbOfTxs=")), QStringList{"3"});
    // The control sum adds the amounts of all currencies as plain numbers: 100.00 + 250.25 + 0.05
    // = 350.30.
    EXPECT_EQ(linesUnder(lines, kDoc + QStringLiteral("GrpHdr/CtrlSum=")), QStringList{"350.30"});
    // An empty message id gives the time of day alone.
    EXPECT_EQ(linesUnder(lines, kDoc + QStringLiteral("GrpHdr/MsgId=")), QStringList{"12:00:00"});
    EXPECT_EQ(linesUnder(lines, kDoc + QStringLiteral("PmtInf/PmtInfId=")), (QStringList{"1", "2"}));
    // The German IBAN, typed with blanks, is written without them.
    EXPECT_EQ(linesUnder(lines, kDoc + QStringLiteral("PmtInf/DbtrAcct/Id/IBAN=")),
              (QStringList{"DE89370400440532013000", "CH9300762011623852957"}));
    // InstrId restarts in each block, while EndToEndId counts on across the whole file, so the
    // order of bank 1020 is 2-1 but has end-to-end id 3.
    EXPECT_EQ(linesUnder(lines, kDoc + QStringLiteral("PmtInf/CdtTrfTxInf/PmtId/")),
              (QStringList{"InstrId=1-1", "EndToEndId=1", "InstrId=1-2", "EndToEndId=2", "InstrId=2-1", "EndToEndId=3"}));
    EXPECT_EQ(book.mark(31)->second, QStringLiteral("1-1"));
    EXPECT_EQ(book.mark(21)->second, QStringLiteral("2-1"));
    EXPECT_EQ(book.paymId(1030), QStringLiteral("1"));
    EXPECT_EQ(book.paymId(1020), QStringLiteral("2"));
    // The selected bank without orders wrote no block and got no number.
    EXPECT_EQ(book.paymId(1025), QString());
}

TEST_F(CreditTransferTest, AccountNumbersAddressesAndTextsBecomeSchemaValidElements)
{
    // The own bank without IBAN pays from its account number, the creditor is paid to his.
    book.addBank(1020, QStringLiteral("e"), QStringLiteral("ubsw chzh 80a"), QStringLiteral("230-123456.01A"));
    book.addOrder({.opNr = 41, .name = QStringLiteral("Müller & Co <Bau>\x01\tAG"), .ort = QString(),
                   .iban = QStringLiteral("e"), .bankkontoNr = QStringLiteral("16-345678-9")});
    book.addOrder({.opNr = 42, .ort = QStringLiteral("Genève ") + QString(90, QLatin1Char('x')), .laenderCode = QString()});
    book.execute(QStringLiteral("insert into Kreditoren_OP (OP_Nr, Kreditor_Nr, BelegDatum) values (42, 200001, '2025-03-01')"));

    const QStringList lines = writtenFile(exportBanks({1020}));
    const QString tx = kDoc + QStringLiteral("PmtInf/CdtTrfTxInf/");
    EXPECT_EQ(linesUnder(lines, kDoc + QStringLiteral("PmtInf/DbtrAcct/")), QStringList{"Id/Othr/Id=230-123456.01A"});
    EXPECT_EQ(linesUnder(lines, kDoc + QStringLiteral("PmtInf/DbtrAgt/")), QStringList{"FinInstnId/BIC=UBSWCHZH80A"});
    // The control character and the tab leave one blank, and & and < stay as text. Order 41 has no
    // town, so it has no address line. The town of order 42 is cut to 70 characters, "Genève "
    // plus 63 of the 90 x, with no country line because its country code is empty.
    EXPECT_EQ(linesUnder(lines, tx + QStringLiteral("Cdtr/")),
              (QStringList{"Nm=Müller & Co <Bau> AG", "Nm=Papeterie Zürich AG",
                           "PstlAdr/AdrLine=Genève " + QString(63, QLatin1Char('x'))}));
    // The creditor of order 41 is paid to an account number under Othr, and the default creditor
    // to its IBAN.
    EXPECT_EQ(linesUnder(lines, tx + QStringLiteral("CdtrAcct/")),
              (QStringList{"Id/Othr/Id=16-345678-9", "Id/IBAN=CH9300762011623852957"}));
    // Only order 42 has a document date, taken from its row in Kreditoren_OP.
    EXPECT_EQ(linesUnder(lines, tx + QStringLiteral("RmtInf/Strd/RfrdDocInf/RltdDt=")), QStringList{"2025-03-01"});
}

TEST_F(CreditTransferTest, NamesAndAddressesKeepToTheStandardsCharactersAndLengths)
{
    book.addBank(1020, kOwnIban, kOwnBic);
    const QString name78 = QStringLiteral("Allgemeine Baugenossenschaft für Wohnungsbau Zürich-Oerlikon und Żyrardów GmbH");
    // The name must be longer than 70 characters for the cut to be exercised.
    ASSERT_EQ(name78.size(), 78);
    struct Case { QString name, ort, laenderCode, nm; QStringList adrLines; };
    // Letters with a plain Latin base lose their mark (Ł to L, Ż to Z, ć to c, ø to o), while ó, ü
    // and ö stay. Æ, Œ and Þ become two letters, a long dash becomes a hyphen and typographic
    // quotes become straight ones. A character with no such mapping, such as each ideograph, ^ or
    // |, becomes a dot; the 78-character name and the long town are cut to 70.
    const Case cases[] = {
        {QStringLiteral("Łukasz Żółć Sp. z o.o."), QStringLiteral("Kraków"), QStringLiteral("PL"),
         QStringLiteral("Lukasz Zólc Sp. z o.o."), {QStringLiteral("Kraków"), QStringLiteral("PL")}},
        {name78, QStringLiteral("Zürich"), QStringLiteral("CH"),
         QStringLiteral("Allgemeine Baugenossenschaft für Wohnungsbau Zürich-Oerlikon und Zyrar"),
         {QStringLiteral("Zürich"), QStringLiteral("CH")}},
        {QStringLiteral("Ærø Œuvres Þór Ørsted"), QStringLiteral("København ") + QString(70, QLatin1Char('y')),
         QStringLiteral("e"), QStringLiteral("AEro OEuvres THór Orsted"),
         {QStringLiteral("Kobenhavn ") + QString(60, QLatin1Char('y'))}},
        {QStringLiteral("Ştefan & Söhne – „Bau“ 東京 a^b|c"), QStringLiteral("e"), QStringLiteral("e"),
         QStringLiteral("Stefan & Söhne - \"Bau\" .. a.b.c"), {}},
    };
    // Orders are numbered from 71 on in case order, so the Cdtr lines come back in that order.
    int op = 70;
    for (const Case& c : cases)
        book.addOrder({.opNr = ++op, .name = c.name, .ort = c.ort, .laenderCode = c.laenderCode});

    const QStringList lines = writtenFile(exportBanks({1020}));
    // Each expected name line is followed by that creditor's address lines, if it has any.
    QStringList expected;
    for (const Case& c : cases) {
        expected << QStringLiteral("Nm=") + c.nm;
        for (const QString& line : c.adrLines)
            expected << QStringLiteral("PstlAdr/AdrLine=") + line;
    }
    EXPECT_EQ(linesUnder(lines, kDoc + QStringLiteral("PmtInf/CdtTrfTxInf/Cdtr/")), expected);
}

TEST_F(CreditTransferTest, ACreditorWithoutBicIsPaidWhereTheIbanIsEnough)
{
    book.addBank(1020, kOwnIban, kOwnBic);
    book.addOrder({.opNr = 81, .bic = QStringLiteral("e")});
    book.addOrder({.opNr = 82, .waehrung = QStringLiteral("EUR"), .bic = QString(), .iban = QStringLiteral("LI21 0881 0000 2324 013A A")});
    book.addOrder({.opNr = 83});

    const QStringList lines = writtenFile(exportBanks({1020}));
    // Only order 83, with the default BIC, names a creditor agent. Order 81 in francs to a Swiss
    // IBAN and order 82 in euros to a Liechtenstein IBAN go out without one; the refusals further
    // down show where a missing BIC is not accepted.
    EXPECT_EQ(linesUnder(lines, kDoc + QStringLiteral("PmtInf/CdtTrfTxInf/CdtrAgt/FinInstnId/BIC=")), QStringList{"UBSWCHZH80A"});
    EXPECT_EQ(linesUnder(lines, kDoc + QStringLiteral("PmtInf/CdtTrfTxInf/CdtrAcct/Id/IBAN=")),
              (QStringList{"CH9300762011623852957", "LI21088100002324013AA", "CH9300762011623852957"}));
    // Both orders without a BIC are still marked as written.
    EXPECT_EQ(book.mark(81), std::make_pair(1, QStringLiteral("1-1")));
    EXPECT_EQ(book.mark(82), std::make_pair(1, QStringLiteral("1-2")));
}

TEST_F(CreditTransferTest, TheOwnBankIsNamedByItsBicOrItsSwissClearingNumberAndRefusedWhereABicIsNeeded)
{
    // A BIC names the own bank directly. Without one, a Swiss or Liechtenstein IBAN gives a
    // clearing member id under CHBCC.
    const QStringList bic{"FinInstnId/BIC=UBSWCHZH80A"};
    // The member id is the five digits after the check digits, with leading zeros dropped: 00762
    // gives 762, 09000 gives 9000 and 08810 gives 8810.
    const auto clearing = [](const char* iid) {
        return QStringList{"FinInstnId/ClrSysMmbId/ClrSysId/Cd=CHBCC", QStringLiteral("FinInstnId/ClrSysMmbId/MmbId=") + iid};
    };
    const QString refused = QStringLiteral("BIC fehlt bei Konto Nr: 1020 !");
    struct Case {
        const char* name;
        QString iban, swift, bankkontoNr, currency;
        QStringList agent;  // the lines under DbtrAgt, or empty for the refusal
    };
    // The clearing id serves whatever the currency of the order. It is refused for a German IBAN,
    // a plain account number, a QR-IBAN and a BIC of the wrong form.
    const Case cases[] = {
        {"Swiss IBAN with BIC", kOwnIban, kOwnBic, "e", "CHF", bic},
        {"Swiss IBAN without BIC", "CH93 0076 2011 6238 5295 7", "e", "e", "CHF", clearing("762")},
        {"PostFinance without BIC, euros", "CH1209000000008765432", "", "e", "EUR", clearing("9000")},
        {"Liechtenstein without BIC, dollars", "LI21 0881 0000 2324 013A A", "e", "e", "USD", clearing("8810")},
        {"German IBAN without BIC", "DE89 3704 0044 0532 0130 00", "e", "e", "EUR", {}},
        {"account number without BIC", "e", "e", "230-123456.01A", "CHF", {}},
        {"QR-IBAN without BIC", "CH44 3199 9123 0008 8901 2", "", "e", "CHF", {}},
        {"Swiss IBAN with a malformed BIC", kOwnIban, "UBS ZÜRICH", "e", "CHF", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh book, so files and marks of one case cannot reach the next.
        PaymentFilesBook fresh;
        fresh.addBank(1020, c.iban, c.swift, c.bankkontoNr);
        fresh.addOrder({.opNr = 91, .waehrung = c.currency});
        // The rows are taken before the run, to show that a refusal changes nothing.
        const QString before = fresh.ordersAndBanks();
        TZahlungsListeISOXML& window = fresh.session().PaymentFiles().ZahlungsListeISOXML();
        window.reload();
        window.SelectedBanks = {1020};
        window.dValuta = QDate(2025, 3, 20);
        const auto path = window.bCTClick();
        // An empty agent list marks a case that must be refused.
        if (c.agent.isEmpty()) {
            EXPECT_FALSE(path);
            EXPECT_EQ(fresh.prompts().messages(), QStringList{refused});
            EXPECT_EQ(fresh.ordersAndBanks(), before);
            EXPECT_EQ(fresh.exportedFiles(), QStringList());
            continue;
        }
        const QStringList lines = writtenFile(path);
        EXPECT_EQ(linesUnder(lines, kDoc + QStringLiteral("PmtInf/DbtrAgt/")), c.agent);
        // The order's currency goes through as the currency attribute of the amount.
        EXPECT_EQ(linesUnder(lines, kDoc + QStringLiteral("PmtInf/CdtTrfTxInf/Amt/InstdAmt/@Ccy=")), QStringList{c.currency});
        EXPECT_EQ(fresh.mark(91), std::make_pair(1, QStringLiteral("1-1")));
    }
}

TEST_F(CreditTransferTest, AFileOfTheSameDayIsNeverReplacedAndTheFolderIsMadeWhenMissing)
{
    book.addBank(1020, kOwnIban, kOwnBic);
    // The folder does not exist before the first run, so that run has to create it.
    ASSERT_FALSE(QDir(book.exportFolder()).exists());
    for (int op = 51; op <= 53; ++op) {
        book.addOrder({.opNr = op});
        ASSERT_TRUE(exportBanks({1020}));
    }
    // The first file of the day keeps its plain name and is never overwritten. Later files get -2
    // and -3.
    EXPECT_EQ(book.exportedFiles(),
              (QStringList{"CT-15.03.2025-2.xml", "CT-15.03.2025-3.xml", "CT-15.03.2025.xml"}));
    // The third file holds order 53 alone, because the earlier runs already marked 51 and 52.
    EXPECT_EQ(linesUnder(flattenXml(QDir(book.exportFolder()).filePath("CT-15.03.2025-3.xml")),
                         kDoc + QStringLiteral("PmtInf/CdtTrfTxInf/RmtInf/Strd/RfrdDocInf/Nb=")),
              QStringList{"53"});
}

// arrange spoils the book before the run and may be empty. An empty message means a template
// error, whose text is checked only by its fixed prefix.
struct Refusal {
    const char* name;
    std::function<void(PaymentFilesBook&)> arrange;
    std::vector<int> banks;
    QDate valuta;
    QString message;
};

TEST_F(CreditTransferTest, RefusalsWriteNoFileAndMarkNothing)
{
    const QDate valuta(2025, 3, 20);
    // This builds an arrange step that adds one more order next to order 61, which every case has.
    const auto order = [](PendingOrder wanted) { return [wanted](PaymentFilesBook& b) { b.addOrder(wanted); }; };
    // Every case is refused before anything is written: no bank, no date, an own IBAN with wrong
    // check digits, a creditor lacking a usable BIC where one is needed, a creditor IBAN with
    // wrong check digits, no account, a QR-IBAN, a missing or broken template, or nothing to pay.
    const Refusal refusals[] = {
        {"no bank", {}, {}, valuta, "Bitte wählen Sie eine oder mehrere Banken zum Zahlen!"},
        {"no date", {}, {1020}, QDate(), "Bitte wählen Sie ein Ausführungsdatum!"},
        {"own IBAN", [](PaymentFilesBook& b) { b.execute("update ZahlBank set IBAN = 'CH9400762011623852957'"); }, {1020},
         valuta, "Prüfzifferberechnung IBAN nicht gültig, bitte IBAN korrigieren bei Konto Nr: 1020 !"},
        {"creditor BIC missing abroad",
         order({.opNr = 62, .betrag = "80.10", .waehrung = "EUR", .bic = "e", .iban = "DE89 3704 0044 0532 0130 00"}),
         {1020}, valuta, "BIC fehlt bei Kreditor: 200001 OP Nr: 62 Betrag: 80.10 !"},
        {"creditor BIC missing for dollars", order({.opNr = 62, .betrag = "80.10", .waehrung = "USD", .bic = ""}),
         {1020}, valuta, "BIC fehlt bei Kreditor: 200001 OP Nr: 62 Betrag: 80.10 !"},
        {"creditor BIC missing for an account number",
         order({.opNr = 62, .betrag = "80.10", .bic = "e", .iban = "e", .bankkontoNr = "16-345678-9"}), {1020}, valuta,
         "BIC fehlt bei Kreditor: 200001 OP Nr: 62 Betrag: 80.10 !"},
        {"creditor BIC form", order({.opNr = 62, .betrag = "80.10", .bic = "UBS ZÜRICH"}), {1020}, valuta,
         "BIC fehlt bei Kreditor: 200001 OP Nr: 62 Betrag: 80.10 !"},
        {"creditor IBAN", order({.opNr = 62, .betrag = "80.10", .iban = "CH5604835012345678008"}), {1020}, valuta,
         "Prüfzifferberechnung IBAN nicht gültig, bitte IBAN korrigieren bei Kreditor: 200001 OP Nr: 62 Betrag: 80.10 !"},
        {"no account", order({.opNr = 62, .betrag = "80.10", .iban = "", .bankkontoNr = "e"}), {1020}, valuta,
         "IBAN und Konto Nr fehlt bei Kreditor: 200001 OP Nr: 62 Betrag: 80.10 !"},
        {"QR-IBAN", order({.opNr = 62, .betrag = "80.10", .iban = "CH44 3199 9123 0008 8901 2"}), {1020}, valuta,
         "QR-IBAN ohne QR-Referenz bei Kreditor: 200001 OP Nr: 62 Betrag: 80.10 !"},
        {"template missing", [](PaymentFilesBook& b) { QFile::remove(QDir(b.folder()).filePath("CT.xml")); }, {1020},
         valuta, ""},
        {"template broken",
         [](PaymentFilesBook& b) {
             // The template is cut off inside its elements, so it cannot be read as a whole
             // document.
             QFile file(QDir(b.folder()).filePath("CT.xml"));
             file.open(QIODevice::WriteOnly | QIODevice::Truncate);
             file.write("<Document><CstmrCdtTrfInitn><GrpHdr><MsgId/></GrpHdr>");
         },
         {1020}, valuta, ""},
        {"nothing pending", [](PaymentFilesBook& b) { b.execute("update ZahlBuchungenKredi set DTA = 0"); }, {1020},
         valuta, "Die gewählten Banken haben keine offenen Zahlungsaufträge!"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        PaymentFilesBook fresh;
        fresh.addBank(1020, kOwnIban, kOwnBic);
        fresh.addOrder({.opNr = 61});
        // Cases without an arrange step run on the plain book.
        if (refusal.arrange)
            refusal.arrange(fresh);
        const QString before = fresh.ordersAndBanks();
        TZahlungsListeISOXML& window = fresh.session().PaymentFiles().ZahlungsListeISOXML();
        window.reload();
        window.SelectedBanks = refusal.banks;
        window.dValuta = refusal.valuta;
        EXPECT_FALSE(window.bCTClick());
        // Each refusal shows exactly one message.
        ASSERT_EQ(fresh.prompts().messages().size(), 1);
        // A template error carries the reader's own text after the prefix, so only the prefix is
        // compared.
        if (refusal.message.isEmpty())
            EXPECT_TRUE(fresh.prompts().messages().front().startsWith(
                QStringLiteral("Die Vorlage \"%1\" fehlt oder ist fehlerhaft: ").arg(QDir(fresh.folder()).filePath("CT.xml"))))
                << fresh.prompts().messages().front().toStdString();
        else
            EXPECT_EQ(fresh.prompts().messages().front(), refusal.message);
        // Orders and banks, files and opened documents all stay as they were.
        EXPECT_EQ(fresh.ordersAndBanks(), before);
        EXPECT_EQ(fresh.exportedFiles(), QStringList());
        EXPECT_TRUE(fresh.desktop().documents.isEmpty());
    }
}

TEST_F(CreditTransferTest, AFailedSaveOrMarkLeavesNeitherFileNorMarks)
{
    book.addBank(1020, kOwnIban, kOwnBic);
    book.addOrder({.opNr = 71});
    const QString before = book.ordersAndBanks();

    // A database error while marking: the file is never saved.
    book.execute(QStringLiteral("create exception E_NO_MARK 'Markieren verboten'"));
    // The trigger raises on every update of ZahlBuchungenKredi, so marking the order fails.
    book.execute(QStringLiteral("create trigger T_NO_MARK for ZahlBuchungenKredi before update as "
                                "begin exception E_NO_MARK; end"));
    // Marking comes before saving, so the failing update stops the run before any file exists.
    EXPECT_FALSE(exportBanks({1020}));
    ASSERT_EQ(book.prompts().messages().size(), 1);
    EXPECT_TRUE(book.prompts().messages().front().startsWith(QStringLiteral("Fehler bei DB-Zugriff!")));
    EXPECT_TRUE(book.prompts().messages().front().contains(QStringLiteral("Markieren verboten")));
    EXPECT_EQ(book.ordersAndBanks(), before);
    EXPECT_EQ(book.exportedFiles(), QStringList());
    // Dropping the trigger lets the next runs get past marking to the file step.
    book.execute(QStringLiteral("drop trigger T_NO_MARK"));

    // "CT_Export" taken by a file: no folder, no file, the marks are rolled back.
    book.prompts().clearMessages();
    {
        // A plain file at the folder's path keeps the folder from being created. The scope closes
        // the file before the run.
        QFile blocker(book.exportFolder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(exportBanks({1020}));
    EXPECT_EQ(book.prompts().messages(),
              QStringList{QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: Der Ordner kann nicht angelegt werden.")
                              .arg(book.exportFolder())});
    // The marks already set are rolled back, as the unchanged rows show.
    EXPECT_EQ(book.ordersAndBanks(), before);
    // Removing the file frees the path for the last case.
    ASSERT_TRUE(QFile::remove(book.exportFolder()));

    // A folder that cannot be written: the marks are rolled back.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    book.prompts().clearMessages();
    ASSERT_TRUE(QDir().mkpath(book.exportFolder()));
    // The owner may read and enter the folder but not write in it.
    QFile::setPermissions(book.exportFolder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(exportBanks({1020}));
    // Permissions are restored before any assertion, so a failed assertion cannot leave behind a
    // folder the test cannot remove.
    QFile::setPermissions(book.exportFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(book.prompts().messages().size(), 1);
    // The message names the full path of the file that failed. Its reason comes from the system
    // and is not compared.
    EXPECT_TRUE(book.prompts().messages().front().startsWith(QStringLiteral("Die Datei \"%1/CT-15.03.2025.xml\" konnte nicht geschrieben werden: ")
                                                                 .arg(book.exportFolder())));
    EXPECT_EQ(book.ordersAndBanks(), before);
    EXPECT_EQ(book.exportedFiles(), QStringList());
}

TEST_F(CreditTransferTest, TheMenuEntryAndTheListOpenTheWindowAndItsBoxesPostAtOnce)
{
    book.addBank(1020, kOwnIban, kOwnBic);
    book.addOrder({.opNr = 81});
    int shown = 0;
    // The bound handler runs in place of the modal window, counting each showing and working the
    // window as the bookkeeper would.
    book.session().dialogs().bind(list(), [&shown](TZahlungsListeISOXML& window) {
        ++shown;
        // Both grids must exist and show the one bank and the one order before the boxes are
        // toggled.
        ASSERT_TRUE(window.Banks && window.Orders);
        EXPECT_EQ(window.Banks->rowCount(), 1);
        EXPECT_EQ(window.Orders->rowCount(), 1);
        EXPECT_TRUE(window.toggleOrderFlag(0, partners::payments::OrderFlag::CreditTransfer));
        EXPECT_TRUE(window.toggleOrderFlag(0, partners::payments::OrderFlag::Written));
    });
    // The menu command opens the window once.
    book.session().Form1().run(books::Command::mZahlBuchungenCreditTransferClick);
    EXPECT_EQ(shown, 1);
    // The two toggles are already in the database when the window returns, with no save step
    // between.
    EXPECT_EQ(book.ordersAndBanks(), QStringLiteral("1020|81|0|1|\n1020|"));
    // The list button opens the same window a second time.
    list().bZahlListeClick();
    EXPECT_EQ(shown, 2);
}

}  // namespace
