/*
 * Posts the pending lines of one split voucher through the batch one by one, then merges what they
 * wrote and deletes the voucher's info rows before committing. The info row is read first, through
 * a column map that also builds the select list, so the selected columns and the fields filled
 * from them always match. The lines' change reports are held while the voucher runs and are
 * released only after its commit. On every other way out, each line of the voucher is returned
 * with one shared outcome.
 */
#include "journal/split/SplitVoucherPosting.h"

#include "books/BooksChanged.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "platform/db/ColumnMap.h"
#include "platform/db/DbError.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/Prompts.h"

namespace journal::split {
namespace {

// Column names and the SBookingInfoRow fields they fill, built once on first use. The constructor
// takes its select list from here and readInfo reads rows by it, so a column added here changes
// both.
const platform::db::ColumnMap<SBookingInfoRow>& infoColumns()
{
    static const auto columns = platform::db::ColumnMap<SBookingInfoRow>()
                                    .add("ID", &SBookingInfoRow::ID)
                                    .add("Beleg", &SBookingInfoRow::Beleg)
                                    .add("ContoType", &SBookingInfoRow::ContoType)
                                    .add("SumConto", &SBookingInfoRow::SumConto)
                                    .add("FW", &SBookingInfoRow::FW)
                                    .add("SollHaben", &SBookingInfoRow::SollHaben)
                                    .add("BuchungsDatum", &SBookingInfoRow::BuchungsDatum)
                                    .add("BelegDatum", &SBookingInfoRow::BelegDatum)
                                    .add("SumContoName", &SBookingInfoRow::SumContoName)
                                    .add("SumContoSpalte", &SBookingInfoRow::SumContoSpalte);
    return columns;
}

}  // namespace

using platform::db::DbError;
using posting::PostingOutcome;
using posting::PostingResult;

// QryInfo selects exactly the columns of infoColumns(), in the order that read() expects.
SplitVoucherPosting::SplitVoucherPosting(books::Context& context)
    : context_(context)
    , lines_(context)
    , QryInfo(context.UniDBConnection1(),
              QStringLiteral("Select %1 from SBookingInfo where ID = :ID").arg(infoColumns().selectList()))
    , QryDelInfo(context.UniDBConnection1(), QStringLiteral("Delete from SBookingInfo where ID = :ID"))
{
}

std::vector<RowPosting> SplitVoucherPosting::postVoucher(BatchPosting& batch, const SplitVoucherRef& voucherRef,
                                                         const std::vector<books::CBuchungRow>& lines)
{
    const QString& beleg = voucherRef.beleg;
    try {
        std::vector<RowPosting> run;
        lines_.takeWritten();  // nothing of an earlier voucher rolled back is reported
        // The lines' own reports wait for the voucher: undone, it reports nothing.
        books::HeldChanges changes(context_.booksChanged());
        platform::db::TransactionGuard voucher(context_.UniDBConnection1(), platform::db::Isolation::ReadCommitted,
                                               platform::db::Nesting::Savepoint);
        // The info row is read before any line posts. When none of the ids still has a row, the
        // lines post but nothing is merged, and the ids are still deleted below.
        const std::optional<SBookingInfoRow> info = readInfo(voucherRef.infoIds);
        // begin runs inside the savepoint and before the first line, so each split row the loop
        // then writes counts as this voucher's.
        lines_.begin(beleg);
        for (const books::CBuchungRow& line : lines) {
            RowPosting posted = batch.postWithin(line);
            if (posted.skipped) {
                run.push_back(std::move(posted));  // another user posted it
                continue;
            }
            // One line that fails ends the voucher. run is dropped, and keepAll gives every input
            // line, the skipped ones included, the failing line's outcome.
            if (!posted.outcome.committed()) {
                voucher.rollback();
                context_.prompts().message(kSplitNichtGebuchtText.arg(beleg), platform::MessageKind::Warning);
                return keepAll(lines, posted.outcome);
            }
            run.push_back(std::move(posted));
        }
        if (info)
            lines_.merge(*info);
        // Every id of the voucher is deleted, not only the one readInfo found, so no older info
        // row of it is left behind.
        for (const int id : voucherRef.infoIds)
            QryDelInfo.setInt(QStringLiteral("ID"), id).execute();
        voucher.commit();
        // takeWritten empties the merge's record, so this voucher's changes are reported once and
        // only after the commit.
        context_.booksChanged().report(lines_.takeWritten());
        // The earlier returns and the throws never reach release.
        changes.release();
        return run;
    } catch (const SplitRefused& refusal) {
        context_.prompts().message(refusal.message(), platform::MessageKind::Warning);
        context_.prompts().message(kSplitNichtGebuchtText.arg(beleg), platform::MessageKind::Warning);
        return keepAll(lines, PostingOutcome::refused(refusal.message()));
    } catch (const DbError& error) {
        // A line another user holds: the caller frees what it holds itself and runs the voucher again.
        if (error.isLockConflict())
            throw;
        // Any database error other than a lock conflict is shown once, and every line gets a
        // DatabaseError outcome that carries the error's own message.
        context_.prompts().message(books::messages::kDbErrorRollback, platform::MessageKind::Error);
        return keepAll(lines, {PostingResult::DatabaseError, books::messages::kDbErrorRollback, error.message(), 0});
    }
}

// Returns one RowPosting per input line, in input order, keyed by its CBuchung_Nr. A committed
// outcome is turned into a refusal with the same message, so that no line of a rolled-back voucher
// is reported as posted.
std::vector<RowPosting> SplitVoucherPosting::keepAll(const std::vector<books::CBuchungRow>& lines,
                                                     const PostingOutcome& outcome)
{
    std::vector<RowPosting> kept;
    for (const books::CBuchungRow& line : lines)
        kept.push_back({line.CBuchung_Nr, outcome.committed() ? PostingOutcome::refused(outcome.message) : outcome});
    return kept;
}

// Tries the ids in order and returns the first row that exists. ContoType and SollHaben are
// trimmed, so a padded stored value reads as the bare code, such as "S" or "H".
std::optional<SBookingInfoRow> SplitVoucherPosting::readInfo(const std::vector<int>& infoIds)
{
    for (const int id : infoIds) {
        QryInfo.setInt(QStringLiteral("ID"), id).execute();
        platform::db::ClosingRows closing(QryInfo);
        if (!QryInfo.next())
            continue;
        SBookingInfoRow info;
        infoColumns().read(QryInfo, info);
        info.ContoType = info.ContoType.trimmed();
        info.SollHaben = info.SollHaben.trimmed();
        return info;
    }
    return std::nullopt;
}

}  // namespace journal::split
