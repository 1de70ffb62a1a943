/*
 * Exports the pending payment orders of the chosen banks as one credit-transfer file. The template
 * is read before any database work. Inside one transaction the orders are planned and checked,
 * then marked and their banks given payment ids. The transaction is committed only after the file
 * has been saved whole. Every refusal returns before that commit, and a failed commit removes the
 * saved file.
 */
#include "partners/payments/CreditTransferExport.h"

#include "partners/payments/CreditTransferFile.h"
#include "partners/payments/CreditTransferPlan.h"
#include "platform/db/DbError.h"
#include "platform/db/TransactionGuard.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace partners::payments {

namespace {

CreditTransferResult refused(QString message)
{
    CreditTransferResult result;
    result.message = std::move(message);
    return result;
}

QString writeFault(const QString& path, const QString& reason)
{
    return QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2").arg(path, reason);
}

}  // namespace

QString freeCreditTransferPath(const QString& folder, const QDate& today)
{
    const QString stem = QStringLiteral("CT-") + today.toString(QStringLiteral("dd.MM.yyyy"));
    const QDir dir(folder);
    QString path = dir.filePath(stem + QStringLiteral(".xml"));
    // Counts upward from 2 until a name is free: with CT-<date>.xml and CT-<date>-2.xml taken, it
    // returns CT-<date>-3.xml.
    for (int n = 2; QFile::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1-%2.xml").arg(stem).arg(n));
    return path;
}

CreditTransferResult CreditTransferExport::run(const CreditTransferRequest& request)
{
    CreditTransferTemplate layout;
    try {
        // Read first, so a broken template refuses before any row is touched.
        layout = CreditTransferTemplate::read(request.templatePath);
    } catch (const CreditTransferTemplateError& error) {
        return refused(error.message());
    }

    platform::db::TransactionGuard transaction(connection_);
    CreditTransferInput input{request.messageIdPrefix, request.now, request.company, request.executionDate, {}};
    for (const int kontoNr : request.banks) {
        // Unknown account numbers are skipped; the banks keep the request's order.
        if (auto bank = store_.bank(kontoNr))
            input.banks.push_back({*bank, store_.pendingOrders(kontoNr)});
    }
    auto planned = planCreditTransfer(input);
    if (auto* refusal = std::get_if<QString>(&planned))
        return refused(*refusal);
    const CreditTransferMessage& message = std::get<CreditTransferMessage>(planned);
    // The plan makes no block for a bank without orders, so an empty message means there is
    // nothing to export.
    if (message.blocks.empty())
        return refused(kNoPendingOrdersText);

    int transfers = 0;
    try {
        for (const PaymentBlock& block : message.blocks) {
            store_.setPaymId(block.kontoNr, block.pmtInfId);
            for (const CreditTransfer& transfer : block.transfers) {
                // A false result refuses the whole export with the same text as a lock conflict.
                if (!store_.markWritten(transfer.order, transfer.instrId))
                    return refused(kExportedMeanwhileText);
                ++transfers;
            }
        }
    } catch (const platform::db::DbError& error) {
        // Another user's export holds the rows.
        if (error.isLockConflict())
            return refused(kExportedMeanwhileText);
        throw;
    }

    // The folder and the file are made only after every mark has succeeded, so a refusal above
    // leaves no file behind.
    if (!QDir().mkpath(request.exportFolder))
        return refused(writeFault(request.exportFolder, QStringLiteral("Der Ordner kann nicht angelegt werden.")));
    const QString path = freeCreditTransferPath(request.exportFolder, request.now.date());
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves no partial file at path.
    if (!file.open(QIODevice::WriteOnly) || file.write(writeCreditTransfer(layout, message)) < 0 || !file.commit())
        return refused(writeFault(path, file.errorString()));
    try {
        // Committed last: if the commit fails, the saved file is removed and the error rethrown,
        // so the file and the marks stay together.
        transaction.commit();
    } catch (...) {
        QFile::remove(path);
        throw;
    }
    CreditTransferResult result;
    result.kind = CreditTransferResult::Kind::Written;
    result.filePath = path;
    result.transfers = transfers;
    return result;
}

}  // namespace partners::payments
