/*
 * Writes the ticked CSV exports. exportTicked builds one CsvExportLookups from the chart, the
 * bookkeeping state and the VAT codes. Then, inside a single snapshot transaction, it asks
 * exportFile for each ticked CsvExportFile in enum order and replaces that file through QSaveFile.
 * exportInto shows the success message and opens the folder only when every ticked file was
 * written. The first failure stops the loop with a warning, and the files after it are left
 * untouched.
 */
#include "exchange/TCSVExport.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/collection/TContoCollection.h"
#include "books/datamodule/DataRows.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/core/ProgramFolder.h"
#include "platform/db/DbError.h"
#include "platform/ui/Prompts.h"
#include "posting/VatAmounts.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/DesktopShell.h"

#include <QDir>
#include <QSaveFile>

namespace exchange {

const QStringList& TCSVExport::Items()
{
    static const QStringList items{QStringLiteral("Buchungen (Konsolidierung)"), QStringLiteral("Debitoren (Konsolidierung)"),
                                   QStringLiteral("Kreditoren (Konsolidierung)"), QStringLiteral("Sachkonten"),
                                   QStringLiteral("Offene Posten Debitoren"), QStringLiteral("Offene Posten Kreditoren"),
                                   QStringLiteral("Kostenstellen"), QStringLiteral("Kostenbuchungen")};
    return items;
}

TCSVExport::TCSVExport(books::Context& context)
    : context_(context)
{
}

void TCSVExport::cxButton1Click()
{
    exportInto(context_.programFolder().filePath(QStringLiteral("CSV_Export")));
}

void TCSVExport::exportInto(const QString& folder)
{
    if (!exportTicked(folder))
        return;
    context_.prompts().message(kCsvExportiertText, platform::MessageKind::Information);
    if (desktop_)
        desktop_().openDocument(folder);
}

bool TCSVExport::exportTicked(const QString& folder)
{
    platform::Prompts& prompts = context_.prompts();
    // Without a loaded chart nothing is exported and no message is shown.
    if (!context_.ContoCollection())
        return false;
    try {
        // Read only: the snapshot ends without a commit.
        platform::db::TransactionGuard snapshot(context_.UniDBConnection1(), platform::db::Isolation::Snapshot);
        const books::BookkeepingState& state = context_.State();
        CsvExportLookups lookups{*context_.ContoCollection(), {}, {state.KursgewinnKonto_Nr, state.KursverlustKonto_Nr}};
        // Erasing 0 drops an account number of zero from the set; for example, {0, 4900} becomes
        // {4900}.
        lookups.exchangeAccounts.erase(0);
        lookups.baseCurrency = state.AktBasisWaehrung;
        // The interim accounts are filled only when SollVersteuerung is off; otherwise the set
        // stays empty, and the erase below then does nothing.
        if (!state.SollVersteuerung)
            lookups.interimAccounts = {state.UStIstVKonto_Nr, state.ErtragIstVKonto_Nr};
        lookups.interimAccounts.erase(0);
        // Each VAT code of the chart is keyed by its code, and the flags come from nonzero
        // columns; for example, the second flag is true only when both the input-tax and the
        // output-tax account numbers are set.
        for (const books::MwStRow& code : context_.DataModule1().readMwSt(context_.State().Kontenplan_ID))
            lookups.codes[code.Code] = {code.Netto != 0, code.Vorsteuer_Konto_Nr != 0 && code.USt_Konto_Nr != 0,
                                        posting::VatRate(code.MwSt_Prozent), code.USt_Konto_Nr, code.Vorsteuer_Konto_Nr,
                                        code.Skonto != 0};
        lookups.debtorDiscountKonto = state.GewaehrteSkonti_Nr;
        lookups.creditorDiscountKonto = state.ErhalteneSkonti_Nr;
        for (int i = 0; i < kCsvExportFileCount; ++i) {
            if (!cxCheckBox[static_cast<std::size_t>(i)])
                continue;
            const auto file = static_cast<CsvExportFile>(i);
            // A DbError thrown here ends the snapshot and the export, and files written before it
            // stay replaced.
            const QByteArray bytes = exportFile(file, context_.UniDBConnection1(), lookups);
            const QString path = QDir(folder).filePath(fileNameOf(file));
            QSaveFile out(path);
            // QSaveFile writes to a temporary file and replaces the target only on commit, so a
            // failed or short write keeps the old file.
            if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
                prompts.message(kCsvNichtGeschriebenText.arg(path, out.errorString()), platform::MessageKind::Warning);
                return false;
            }
        }
    } catch (const platform::db::DbError& error) {
        prompts.message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return false;
    }
    return true;
}

}  // namespace exchange
