/*
 * Builds a throwaway bookkeeping for the payment-file tests and offers helpers to fill it and
 * check what an export wrote. The constructor copies the template CT.xml into a private temporary
 * program folder, attaches the session's connection to a copy of the template database, stores a
 * settings row and marks the book open. The helper methods insert banks and pending creditor
 * orders with named-parameter statements. They then read back the columns an export changes
 * (DTA_erstellt, InstrID, PaymID) so tests can assert on them. The free functions turn a written
 * XML file into "path=value" lines, filter those lines by element path, and run xmllint against
 * the pain.001.001.03 schema.
 */
#include "PaymentFilesFixture.h"

#include "books/SettingsRowReader.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/db/Statement.h"

#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>

#include <stdexcept>

namespace paymenttests {

using platform::db::Statement;

namespace {

// The template always comes from the shared program directory, never from the per-test folder it
// is copied into.
QString templateCt()
{
    return QDir(testsupport::programDir()).filePath(QStringLiteral("CT.xml"));
}

}  // namespace

// test_ can take programFolder_.path() here because programFolder_ is declared before database_
// and test_, so it is constructed first.
PaymentFilesBook::PaymentFilesBook()
    : test_(programFolder_.path())
{
    // QFile::copy does not overwrite, but the folder is freshly created and empty, so a failure
    // here means the template itself is absent.
    if (!QFile::copy(templateCt(), QDir(folder()).filePath(QStringLiteral("CT.xml"))))
        throw std::runtime_error("CT.xml is missing in the program folder");
    // The company name carries "&" and "ö", so any file written from these settings has to escape
    // and encode them in its XML.
    const books::BuchhaltungRow settings = testsupport::SettingsRow().firma(QStringLiteral("Muster & Söhne AG"));
    // The connection is attached first because the insert on the next line goes through it.
    connection().attach(database_.params());
    session().DataModule1().insertBuchhaltung(settings);
    // The same row is loaded into the session state, so code that reads State() sees what the
    // database holds.
    books::readSettingsRow(settings, session().State());
    // Set last, after the state holds the settings, in the same order as the per-user setup in the
    // server test.
    session().State().BH_Opened = true;
}

PaymentFilesBook::~PaymentFilesBook()
{
    // The body runs before test_ and database_ are destroyed (reverse declaration order), so the
    // connection is detached while both still exist.
    connection().detach();
}

QStringList PaymentFilesBook::exportedFiles() const
{
    // Only files are listed, sorted by name, so a test can compare the list directly; a CT_Export
    // folder that was never created gives an empty list.
    return QDir(exportFolder()).entryList(QDir::Files, QDir::Name);
}

void PaymentFilesBook::execute(const QString& sql)
{
    // Runs one statement with no parameters and reads no result, for ad hoc setup or cleanup SQL.
    Statement(connection(), sql).execute();
}

void PaymentFilesBook::addBank(int kontoNr, const QString& iban, const QString& swift, const QString& bankkontoNr)
{
    // Currency and country are fixed to CHF and CH, and the bank name comes from the account, e.g.
    // 1020 gives "Bank 1020".
    Statement insert(connection(), QStringLiteral(
        "insert into ZahlBank (Konto_Nr, Bank, Bankkonto_Nr, SWIFT, IBAN, Waehrung, BankLand) "
        "values (:Konto_Nr, :Bank, :Bankkonto_Nr, :SWIFT, :IBAN, 'CHF', 'CH')"));
    insert.setInt(QStringLiteral("Konto_Nr"), kontoNr)
        .setString(QStringLiteral("Bank"), QStringLiteral("Bank %1").arg(kontoNr))
        .setString(QStringLiteral("Bankkonto_Nr"), bankkontoNr)
        .setString(QStringLiteral("SWIFT"), swift)
        .setString(QStringLiteral("IBAN"), iban)
        .execute();
}

// Street, bank name and bank country are fixed in the SQL; every other column comes from the
// PendingOrder, so an order with only opNr set is already a complete row.
void PaymentFilesBook::addOrder(const PendingOrder& order)
{
    // The open-item window leaves DTA_erstellt to its default.
    Statement insert(connection(), QStringLiteral(
        "insert into ZahlBuchungenKredi (Konto_Nr, OP_Nr, DK_Nr, DK_Name, Strasse, Ort, LaenderCode, Bank, "
        "Bankkonto_Nr, BIC, IBAN, BankLand, Betrag, Waehrung, DTA) values (:Konto_Nr, :OP_Nr, :DK_Nr, :DK_Name, "
        "'Bahnhofstrasse 1', :Ort, :LaenderCode, 'UBS', :Bankkonto_Nr, :BIC, :IBAN, 'CH', :Betrag, :Waehrung, :DTA)"));
    // The amount text is parsed with platform::Money::parse and dereferenced, so betrag must hold
    // a parseable amount such as the default "1234.50".
    insert.setInt(QStringLiteral("Konto_Nr"), order.kontoNr)
        .setInt(QStringLiteral("OP_Nr"), order.opNr)
        .setInt(QStringLiteral("DK_Nr"), order.dkNr)
        .setString(QStringLiteral("DK_Name"), order.name)
        .setString(QStringLiteral("Ort"), order.ort)
        .setString(QStringLiteral("LaenderCode"), order.laenderCode)
        .setString(QStringLiteral("Bankkonto_Nr"), order.bankkontoNr)
        .setString(QStringLiteral("BIC"), order.bic)
        .setString(QStringLiteral("IBAN"), order.iban)
        .setMoney(QStringLiteral("Betrag"), *platform::Money::parse(order.betrag))
        .setString(QStringLiteral("Waehrung"), order.waehrung)
        .setInt(QStringLiteral("DTA"), order.dta)
        .execute();
}

// Reads the first row for the OP number. An order that no longer exists gives nullopt, which a
// test can tell apart from a row whose DTA_erstellt is 0.
std::optional<std::pair<int, QString>> PaymentFilesBook::mark(int opNr)
{
    Statement select(connection(), QStringLiteral("select DTA_erstellt, InstrID from ZahlBuchungenKredi where OP_Nr = :OP_Nr"));
    select.setInt(QStringLiteral("OP_Nr"), opNr).execute();
    std::optional<std::pair<int, QString>> result;
    if (select.next())
        result = std::make_pair(static_cast<int>(select.getInt(0)), select.getString(1));
    // The cursor is closed explicitly once the single row has been read, before the statement goes
    // out of scope.
    select.close();
    return result;
}

QString PaymentFilesBook::paymId(int kontoNr)
{
    Statement select(connection(), QStringLiteral("select PaymID from ZahlBank where Konto_Nr = :Konto_Nr"));
    select.setInt(QStringLiteral("Konto_Nr"), kontoNr).execute();
    const QString value = select.next() ? select.getString(0) : QStringLiteral("<none>");
    select.close();
    return value;
}

// Dumps the orders sorted by OP_Nr and then the banks sorted by Konto_Nr, one row per line with
// cells joined by "|". For example, one order and two banks give "1020|11|0|0|\n1020|\n1030|",
// where the trailing empty cells are an empty InstrID and empty PaymIDs.
QString PaymentFilesBook::ordersAndBanks()
{
    QStringList rows;
    for (const char* sql : {"select Konto_Nr, OP_Nr, DTA, DTA_erstellt, InstrID from ZahlBuchungenKredi order by OP_Nr",
                            "select Konto_Nr, PaymID from ZahlBank order by Konto_Nr"}) {
        Statement select(connection(), QString::fromLatin1(sql));
        select.execute();
        while (select.next()) {
            QStringList cells;
            // columnCount lets the five-column and the two-column query share one loop.
            for (int c = 0; c < select.columnCount(); ++c)
                cells << select.getString(c);
            rows << cells.join(QLatin1Char('|'));
        }
    }
    return rows.join(QLatin1Char('\n'));
}

// Streams the file and keeps a stack of open element names to build each path. A file that cannot
// be opened yields a single "<cannot open …>" line instead of throwing.
QStringList flattenXml(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<cannot open %1>").arg(path)};
    QXmlStreamReader reader(&file);
    QStringList stack;
    QStringList lines;
    QString text;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            stack << reader.name().toString();
            // Text is reset at each start tag, so a parent with children reports only the text
            // after its last child. Attribute lines carry the element's full path.
            text.clear();
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                lines << stack.join(QLatin1Char('/')) + QStringLiteral("/@") + attribute.name().toString() + QLatin1Char('=')
                             + attribute.value().toString();
            break;
        case QXmlStreamReader::Characters:
            // Whitespace-only runs between elements are dropped, and text that arrives in several
            // Characters tokens is joined.
            if (!reader.isWhitespace())
                text += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            if (!text.isEmpty())
                lines << stack.join(QLatin1Char('/')) + QLatin1Char('=') + text;
            text.clear();
            // The stack is popped only after emitting, so the line's path still ends with the
            // closing element.
            stack.removeLast();
            break;
        default:
            break;
        }
    }
    // A parse error makes atEnd() true and ends the loop. It is appended as a last "<error …>"
    // line, so a comparison of the lines fails visibly.
    if (reader.hasError())
        lines << QStringLiteral("<error %1>").arg(reader.errorString());
    return lines;
}

// For example, the prefix "…/PmtId/InstrId=" turns ".../PmtId/InstrId=1-1" into "1-1"; lines
// without the prefix are dropped.
QStringList linesUnder(const QStringList& lines, const QString& prefix)
{
    QStringList under;
    for (const QString& line : lines)
        if (line.startsWith(prefix))
            under << line.mid(prefix.size());
    return under;
}

// Runs the external xmllint with its output and error streams merged; the schema path is fixed at
// build time through BREVALO_ISO20022_DIR.
QString schemaErrors(const QString& path)
{
    QProcess lint;
    lint.setProcessChannelMode(QProcess::MergedChannels);
    lint.start(QStringLiteral("xmllint"),
               {QStringLiteral("--noout"), QStringLiteral("--schema"), QStringLiteral(BREVALO_ISO20022_DIR "/pain.001.001.03.xsd"), path});
    // If xmllint cannot start or runs past 30 seconds, the reason comes back as a non-empty
    // string, so a caller's check for an empty result fails rather than passes.
    if (!lint.waitForFinished(30000))
        return QStringLiteral("xmllint did not run: ") + lint.errorString();
    const QString output = QString::fromUtf8(lint.readAll());
    // Exit code 0 gives an empty string; any other code returns xmllint's merged output.
    return lint.exitCode() == 0 ? QString() : output;
}

}  // namespace paymenttests
