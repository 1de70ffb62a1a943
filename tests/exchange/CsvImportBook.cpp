/*
 * Builds the posting bookkeeping with debtor 45 and drives the booking import as a user would.
 * file writes bytes into the fixture's temporary folder, importWith answers the window's open-file
 * prompt with that path, sets the combos and presses import, and journal reads back the Buchung
 * rows.
 */
#include "CsvImportBook.h"

#include "exchange/TCSVBuchungenImport.h"
#include "exchange/CsvImports.h"
#include "platform/db/Statement.h"

#include <QFile>

namespace testsupport {

// Eight semicolon-separated names ending in CRLF; once read as a header, they become the window's
// column choices.
const QByteArray CsvImportBook::kHeader = "Belegdatum;Buchungsdatum;Beleg;Text;Sollkonto;Habenkonto;Betrag;MwSt-Code\r\n";

CsvImportBook::CsvImportBook()
{
    addPartner(books::AccountKind::Debtor, 45, QStringLiteral("Kleinkunde"), QStringLiteral("CHF"));
    // Throws, so no fixture exists whose collection lacks the debtor just added.
    if (!reloadCollection())
        throw std::runtime_error("the account collection did not load");
}

exchange::TCSVBuchungenImport& CsvImportBook::form()
{
    return session().CsvImports().CSVBuchungenImport();
}

QString CsvImportBook::file(const QString& name, const QByteArray& bytes)
{
    QFile out(dir_.filePath(name));
    // A short write also throws, so a test never reads a truncated file.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        throw std::runtime_error("the test file was not written");
    return out.fileName();
}

QStringList CsvImportBook::import(const QString& path, exchange::ImportProgress* progress)
{
    return importWith(form(), path, {}, progress);
}

QStringList CsvImportBook::importWith(exchange::CsvImportForm& f, const QString& path,
                                      const std::map<QString, QString>& columns, exchange::ImportProgress* progress)
{
    // Cleared first so the returned list holds only this run's messages.
    prompts().clearMessages();
    f.FormShow();
    f.setProgress(progress);
    // The queued path answers the prompt that the next click raises; reading that file's header
    // fills cxComboBoxItems for the loop below.
    prompts().expectOpenFile(path);
    f.cxButtonEdit1PropertiesButtonClick();
    const auto& fields = f.kind().fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto other = columns.find(fields[i].label);
        // For example, columns {"Text" → "Kunde"} against a header without "Kunde" clears the Text
        // combo and leaves that field unmapped.
        const QString name = other != columns.end() ? other->second : fields[i].label;
        // A label the header does not name, and no column given, keeps the window's proposal.
        if (f.cxComboBoxItems.contains(name))
            f.cxComboBox[i] = name;
        else if (other != columns.end())
            f.cxComboBox[i].clear();
    }
    f.cxButton1Click();
    // Detached again so the window keeps no pointer to the caller's progress after this call.
    f.setProgress(nullptr);
    f.FormClose();
    return prompts().messages();
}

QStringList CsvImportBook::journal()
{
    platform::db::Statement select(connection(), QStringLiteral(
        "select Beleg_Nr, Text1, SollKonto_Nr, HabenKonto_Nr, BasisBetrag from Buchung order by Buchung_Nr"));
    QStringList rows;
    for (select.execute(); select.next();) {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << select.getString(c);
        // The amount goes through the money formatting, giving rows such as
        // "M-1|Bareinlage|1000|1020|250.00".
        cells << select.getMoney(4).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

}  // namespace testsupport
