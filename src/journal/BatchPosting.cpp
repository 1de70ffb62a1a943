/*
 * Posts the batch window's pending rows. bBookingOutClick sets two state settings for the run,
 * cleans the split info rows, walks the rows and reports the outcome into the batch. walk orders
 * the rows and posts single rows through postRow and each split voucher named in SBookingInfo as
 * one unit through postVoucher. All of them go into a shared CommitGroup, which is committed when
 * due, at the end, before messages are shown and on a lock conflict. A row is checked, claimed
 * through completion_ and posted, normally under a savepoint of its own. run_ gathers every
 * RowPosting, and uncommittedFrom_ marks where its uncommitted rows begin, so a failed commit can
 * mark them as errors.
 */
#include "journal/BatchPosting.h"

#include "journal/TBookingStapel.h"
#include "journal/VoucherDateCheck.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "platform/db/DbError.h"
#include "platform/db/LockConflictRetry.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/HoldingPrompts.h"
#include "posting/ExchangeRateLookup.h"
#include "books/collection/KontoLabel.h"
#include "books/collection/TContoCollection.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>

namespace journal {

using platform::db::DbError;
using posting::PostingOutcome;
using posting::PostingResult;

namespace {

// The texts the batch window stores for "no VAT code".
bool noVatCode(const QString& code)
{
    // Each of the three spellings posts with no VAT code.
    return code.isEmpty() || code == QStringLiteral("0") || code == QStringLiteral("e");
}

// A setting of the bookkeeping state held for the run only, also when it ends early: the run posts
// with the booking date, and draws no voucher proposal of the engine's (every pending row brings its
// own voucher, so a proposal drawn after each row would be a gap in the numbers).
class SettingForRun {
public:
    // The old value comes back in the destructor, so an exception or an early return still
    // restores it.
    SettingForRun(bool& setting, bool value) : setting_(setting), before_(setting) { setting_ = value; }
    ~SettingForRun() { setting_ = before_; }
    SettingForRun(const SettingForRun&) = delete;
    SettingForRun& operator=(const SettingForRun&) = delete;

private:
    bool& setting_;
    bool before_;
};

// A partner's item by its voucher: the partner's number and the voucher.
using ItemKey = std::pair<int, QString>;

}  // namespace

// Marks a split voucher open for its lifetime: the group is not committed in its middle.
class BatchPosting::VoucherOpen {
public:
    // While this is set, refuse and namingMessages show their messages without committing, so no
    // commit falls between a voucher's lines.
    explicit VoucherOpen(bool& open) : open_(open) { open_ = true; }
    ~VoucherOpen() { open_ = false; }
    VoucherOpen(const VoucherOpen&) = delete;
    VoucherOpen& operator=(const VoucherOpen&) = delete;

private:
    bool& open_;
};

template <typename Work>
decltype(auto) BatchPosting::inGroup(Work&& work)
{
    // A held-changes object is made once per group, when the group holds nothing yet; commitGroup
    // releases it after a commit or drops it on failure.
    if (!group_->holding())
        heldChanges_.emplace(context_.booksChanged());
    return group_->run(std::forward<Work>(work));
}

QString PendingRowMessage(const books::CBuchungRow& row, const QString& message)
{
    // Prefixes a message with the row's voucher, its voucher date as dd.MM.yyyy and its text, so
    // the user knows which pending row it concerns.
    return kStapelZeileText.arg(row.Beleg_Nr, row.BelegDatum.toString(QStringLiteral("dd.MM.yyyy")), row.Text1, message);
}

std::vector<RowPosting> SplitPostingSeam::postVoucher(BatchPosting& batch, const SplitVoucherRef&,
                                                      const std::vector<books::CBuchungRow>& lines)
{
    // Each line goes through postLine and its own savepoint inside the voucher's, so a refused
    // line is undone alone while the rest of the voucher stays.
    std::vector<RowPosting> run;
    for (const books::CBuchungRow& line : lines)
        run.push_back(batch.postLine(line));
    return run;
}

BatchPosting::BatchPosting(books::Context& context, TBookingStapel& stapel)
    : context_(context)
    , poster_(context)
    , stapel_(stapel)
    , completion_(context.UniDBConnection1())
    , pending_(context.UniDBConnection1())
    , QryInfoRows(context.UniDBConnection1(), QStringLiteral("Select ID, Beleg from SBookingInfo order by ID"))
    , QryUpdBookingInfo(context.UniDBConnection1(),
                        QStringLiteral("Select Count(CBuchung_Nr) as S_Count from CBuchung where (Beleg_Nr = :B) and (Split = 1)"))
    , QryDelBookingInfo(context.UniDBConnection1(), QStringLiteral("Delete from SBookingInfo where ID = :ID"))
{
}

std::vector<RowPosting> BatchPosting::bBookingOutClick()
{
    if (stapel_.Booking_Undo) {
        // Posting now would post the row taken back and store it again.
        context_.prompts().message(kAendernOffenText, platform::MessageKind::Warning);
        // Returning here also skips report and afterBatchPosting.
        return {};
    }
    stapel_.SelChange = false;
    std::vector<RowPosting> run;
    bool hadInfoRows = false;
    {
        // Both settings are restored when this block ends, before afterBatchPosting reads
        // AutoBelegNr again. The booking-date setting is made only once the poster has started.
        SettingForRun noVoucherProposals(context_.State().AutoBelegNr, false);
        if (poster_.start()) {
            SettingForRun bookingDate(context_.State().In_BuchungsDatum, true);
            try {
                // The clean before the walk drops the info rows of vouchers with no split lines
                // left and counts the rest; the clean after the walk drops those of the vouchers
                // just posted.
                hadInfoRows = cleanInfoRows() > 0;
                run = walk();
                cleanInfoRows();
            } catch (const DbError& error) {
                context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
            }
        }
    }
    report(run);
    stapel_.afterBatchPosting(hadInfoRows && context_.State().AutoBelegNr);
    if (journalReload_)
        journalReload_();
    return run;
}

std::vector<RowPosting> BatchPosting::walk()
{
    // Several info rows of one Beleg add up to one voucher holding all their IDs.
    const std::vector<books::CBuchungRow> rows = postingOrder(pending_.readOwn());
    QHash<QString, SplitVoucherRef> splitVouchers;
    for (QryInfoRows.execute(); QryInfoRows.next();) {
        const QString beleg = QryInfoRows.getString(QStringLiteral("Beleg"));
        SplitVoucherRef& voucher = splitVouchers[beleg];
        voucher.beleg = beleg;
        voucher.infoIds.push_back(static_cast<int>(QryInfoRows.getInt(QStringLiteral("ID"))));
    }
    QryInfoRows.close();

    // run_, uncommittedFrom_ and the group start afresh for each walk.
    run_.clear();
    uncommittedFrom_ = 0;
    group_.emplace(context_.UniDBConnection1());
    QSet<QString> handed;
    for (const books::CBuchungRow& row : rows) {
        // A split row whose voucher has no info row is posted as a single row.
        if (row.Split != 1 || !splitVouchers.contains(row.Beleg_Nr)) {
            run_.push_back(postRow(row));
            if (group_->due())
                commitGroup();
            continue;
        }
        // The voucher's first line in posting order posts all its lines, gathered in that order;
        // its later lines are passed over here.
        if (handed.contains(row.Beleg_Nr))
            continue;
        handed.insert(row.Beleg_Nr);
        std::vector<books::CBuchungRow> lines;
        std::copy_if(rows.begin(), rows.end(), std::back_inserter(lines), [&](const books::CBuchungRow& line) {
            return line.Split == 1 && line.Beleg_Nr == row.Beleg_Nr;
        });
        postVoucher(splitVouchers.value(row.Beleg_Nr), lines);
        if (group_->due())
            commitGroup();
    }
    // The last commit takes whatever the group still holds; held changes it did not release are
    // dropped with the group.
    commitGroup();
    group_.reset();
    heldChanges_.reset();
    return std::move(run_);
}

std::vector<books::CBuchungRow> BatchPosting::postingOrder(std::vector<books::CBuchungRow> rows) const
{
    // Voucher date first, row number second; the stable sort keeps rows with equal keys in read
    // order.
    std::stable_sort(rows.begin(), rows.end(), [](const books::CBuchungRow& a, const books::CBuchungRow& b) {
        return a.BelegDatum != b.BelegDatum ? a.BelegDatum < b.BelegDatum : a.CBuchung_Nr < b.CBuchung_Nr;
    });
    const auto& collection = context_.ContoCollection();
    const auto kontoOf = [&](int nr) { return collection && nr != 0 ? collection->FindKonto(nr) : nullptr; };
    const auto namesNone = [](const QString& beleg) { return beleg.isEmpty() || beleg == QStringLiteral("0"); };
    // The item a row that names none makes or adds to under its voucher: an invoice, a credit note
    // or a payment making a credit item ...
    const auto invoiceOf = [&](const books::CBuchungRow& row) -> std::optional<ItemKey> {
        // A row that names no item (empty or "0") but has a voucher number creates the item of the
        // first partner account it books, Soll before Haben.
        if (!namesNone(row.OPBeleg_Nr) || row.Beleg_Nr.isEmpty())
            return std::nullopt;
        const PendingAccounts accounts = accountsOf(row);
        for (const int nr : {accounts.soll, accounts.haben}) {
            if (const books::TKonto* konto = kontoOf(nr); konto && konto->isPartner())
                return ItemKey{konto->Konto_Nr, row.Beleg_Nr};
        }
        return std::nullopt;
    };
    // ... and the item a row names.
    const auto namedBy = [&](const books::CBuchungRow& row) -> std::optional<ItemKey> {
        // The item named in OPBeleg_Nr belongs to the first partner account, Haben before Soll.
        if (namesNone(row.OPBeleg_Nr))
            return std::nullopt;
        const PendingAccounts accounts = accountsOf(row);
        for (const int nr : {accounts.haben, accounts.soll}) {
            if (const books::TKonto* konto = kontoOf(nr); konto && konto->isPartner())
                return ItemKey{konto->Konto_Nr, row.OPBeleg_Nr};
        }
        return std::nullopt;
    };
    // Only the index of each item's last creating row is kept.
    std::map<ItemKey, std::size_t> lastInvoiceRow;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (const auto key = invoiceOf(rows[i]))
            lastInvoiceRow[*key] = i;
    }
    std::vector<books::CBuchungRow> ordered;
    std::map<ItemKey, std::vector<books::CBuchungRow>> waiting;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (const auto named = namedBy(rows[i])) {
            const auto invoice = lastInvoiceRow.find(*named);
            // A row naming an item waits only when a creating row of that item comes after it. For
            // example, rows [payment naming R7 of 100001, invoice R7 to 100001] give
            // lastInvoiceRow 1; the payment at 0 waits and follows the invoice, giving [invoice,
            // payment].
            if (invoice != lastInvoiceRow.end() && invoice->second > i) {
                waiting[*named].push_back(std::move(rows[i]));
                continue;
            }
        }
        const std::optional<ItemKey> invoice = invoiceOf(rows[i]);
        ordered.push_back(std::move(rows[i]));
        // Waiting rows are released after the item's last creating row, in their own order. A
        // creating row names no item and so never waits itself, which means every waiting row
        // comes out.
        if (!invoice || lastInvoiceRow[*invoice] != i)
            continue;
        const auto after = waiting.find(*invoice);
        if (after == waiting.end())
            continue;
        std::move(after->second.begin(), after->second.end(), std::back_inserter(ordered));
        waiting.erase(after);
    }
    return ordered;
}

bool BatchPosting::commitGroup()
{
    // Nothing held counts as success.
    if (!group_ || !group_->holding())
        return true;
    try {
        group_->commit();
        // Rows before run_.size() are now committed; later failures cannot touch them.
        uncommittedFrom_ = run_.size();
        if (heldChanges_)
            heldChanges_->release();
        heldChanges_.reset();
        return true;
    } catch (const DbError& error) {
        heldChanges_.reset();
        // Rows of the failed group that had counted as committed become rollback errors;
        // uncommittedFrom_ then moves past them so they are not marked twice.
        for (std::size_t i = uncommittedFrom_; i < run_.size(); ++i) {
            if (run_[i].outcome.committed())
                run_[i].outcome = {PostingResult::DatabaseError, books::messages::kDbErrorRollback, error.message(), 0};
        }
        uncommittedFrom_ = run_.size();
        context_.prompts().message(books::messages::kDbErrorRollback, platform::MessageKind::Error);
        return false;
    }
}

// A split voucher is one unit of the group, under a savepoint of its own: it stands or falls
// whole. Its messages wait for the group's commit, as a row's do.
void BatchPosting::postVoucher(const SplitVoucherRef& voucher, const std::vector<books::CBuchungRow>& lines)
{
    std::vector<RowPosting> posted;
    QStringList messages;
    {
        platform::HeldMessages held(context_.holdingPrompts());
        posted = postVoucherInGroup(voucher, lines);
        messages = held.take();
    }
    for (RowPosting& line : posted)
        run_.push_back(std::move(line));
    // The group is committed before the messages are shown; a failed commit shows its own error,
    // and the messages still follow.
    if (!messages.isEmpty())
        commitGroup();
    for (const QString& message : messages)
        context_.prompts().message(message, platform::MessageKind::Warning);
}

std::vector<RowPosting> BatchPosting::postVoucherInGroup(const SplitVoucherRef& splitVoucher,
                                                         const std::vector<books::CBuchungRow>& lines)
{
    // Each line gets the rollback error with the database's message.
    const auto failed = [&](const DbError& error) {
        std::vector<RowPosting> kept;
        for (const books::CBuchungRow& line : lines)
            kept.push_back({line.CBuchung_Nr, {PostingResult::DatabaseError, books::messages::kDbErrorRollback, error.message(), 0}});
        return kept;
    };
    try {
        return platform::db::retryOnLockConflict([&] {
            try {
                return inGroup([&] {
                    const VoucherOpen open(voucherOpen_);
                    // The savepoint nests in the group, and its commit is reached only when the
                    // seam returns, so an exception from any line leaves the voucher uncommitted.
                    platform::db::TransactionGuard voucher(context_.UniDBConnection1(), platform::db::Isolation::ReadCommitted,
                                                           platform::db::Nesting::Savepoint);
                    std::vector<RowPosting> posted = split_->postVoucher(*this, splitVoucher, lines);
                    voucher.commit();
                    return posted;
                });
            } catch (const DbError& error) {
                // Another user's writer may be waiting for the group's rows: commit them first.
                if (error.isLockConflict() && !commitGroup())
                    return failed(error);
                throw;
            }
        });
    } catch (const DbError& error) {
        // A database error that gets out of the retry wrapper is shown once and turns all the
        // lines into errors.
        context_.prompts().message(books::messages::kDbErrorRollback, platform::MessageKind::Error);
        return failed(error);
    }
}

void BatchPosting::report(const std::vector<RowPosting>& run)
{
    int posted = 0;
    int gone = 0;
    // Entries of the previous run are cleared first, so RefusedRows holds only this run's refused
    // and failed rows, keyed by row number.
    stapel_.RefusedRows.clear();
    for (const RowPosting& row : run) {
        // A skipped row lost its claim in completion_, so it is counted as gone, not refused.
        if (row.skipped)
            ++gone;
        else if (row.outcome.committed())
            ++posted;
        else
            stapel_.RefusedRows[row.CBuchung_Nr] = row.outcome.message;
    }
    // Shown only when rows were gone, for example 8 posted and 2 gone.
    if (gone > 0)
        context_.prompts().message(kStapelGeteiltText.arg(posted).arg(gone), platform::MessageKind::Information);
}

// Runs a posting with its messages held. Unless a voucher is open, the group is committed before
// the messages are shown. If that commit fails, a row counted as committed becomes a rollback
// error, since its savepoint fell with the group.
template <typename Posting>
RowPosting BatchPosting::namingMessages(const books::CBuchungRow& row, Posting&& posting)
{
    QStringList messages;
    RowPosting posted;
    {
        platform::HeldMessages held(context_.holdingPrompts());
        posted = posting();
        messages = held.take();
    }
    // The row's messages wait for its commit: a dialog open over an uncommitted group would keep
    // other users from the group's rows.
    if (!messages.isEmpty() && !voucherOpen_ && !commitGroup() && posted.outcome.committed())
        posted.outcome = {PostingResult::DatabaseError, books::messages::kDbErrorRollback, {}, 0};
    for (const QString& message : messages)
        context_.prompts().message(PendingRowMessage(row, message), platform::MessageKind::Warning);
    return posted;
}

RowPosting BatchPosting::postRow(const books::CBuchungRow& row)
{
    return namingMessages(row, [&] { return postInGroup(row); });
}

RowPosting BatchPosting::postInGroup(const books::CBuchungRow& row)
{
    const int nr = row.CBuchung_Nr;
    posting::Booking booking;
    // A refusal returns before any group is used for this row.
    if (const std::optional<QString> refusal = refusalBeforePosting(row, booking))
        return refuse(row, *refusal);
    // Outside a run (a single row posted on its own) the row is a group of its own.
    std::optional<platform::db::CommitGroup> ownGroup;
    // With a run's group the commit is left to walk; ownGroup commits right after the row.
    platform::db::CommitGroup& group = group_ ? *group_ : ownGroup.emplace(context_.UniDBConnection1());
    try {
        RowPosting posted = platform::db::retryOnLockConflict([&] {
            try {
                // Outside a run nothing is held; in a run the held changes start with the group's
                // first row.
                if (!group.holding() && !ownGroup)
                    heldChanges_.emplace(context_.booksChanged());
                return group.run([&] { return postUnit(row, booking); });
            } catch (const DbError& error) {
                // The writer this row waited for may be waiting for the group's rows: commit them
                // first. A group that cannot be committed (shown already) ends the row too.
                if (error.isLockConflict() && !commitGroup())
                    return RowPosting{nr, {PostingResult::DatabaseError, books::messages::kDbErrorRollback, error.message(), 0}};
                throw;
            }
        });
        if (ownGroup)
            ownGroup->commit();
        return posted;
    } catch (const DbError& error) {
        // The rows held so far are committed before the error dialog opens.
        commitGroup();
        context_.prompts().message(books::messages::kDbErrorRollback, platform::MessageKind::Error);
        return {nr, {PostingResult::DatabaseError, books::messages::kDbErrorRollback, error.message(), 0}};
    }
}

// The row under a savepoint of its own: refused, it is undone alone and stays pending.
RowPosting BatchPosting::postUnit(const books::CBuchungRow& row, const posting::Booking& booking)
{
    platform::db::TransactionGuard unit(context_.UniDBConnection1(), platform::db::Isolation::ReadCommitted,
                                        platform::db::Nesting::Savepoint);
    // Only a committed outcome keeps the savepoint's work; a refusal or a lost claim rolls it
    // back.
    RowPosting posted = claimAndPost(row, booking);
    if (posted.outcome.committed())
        unit.commit();
    else
        unit.rollback();
    return posted;
}

RowPosting BatchPosting::postLine(const books::CBuchungRow& row)
{
    return postChecked(row, &BatchPosting::postUnit);
}

// Unlike postLine, the row has no savepoint of its own and posts straight into the caller's
// transaction.
RowPosting BatchPosting::postWithin(const books::CBuchungRow& row)
{
    return postChecked(row, &BatchPosting::claimAndPost);
}

RowPosting BatchPosting::postChecked(const books::CBuchungRow& row, PostBooking post)
{
    return namingMessages(row, [&]() -> RowPosting {
        posting::Booking booking;
        if (const std::optional<QString> refusal = refusalBeforePosting(row, booking))
            return refuse(row, *refusal);
        // Calls postUnit or claimAndPost through the member pointer once the checks pass.
        return (this->*post)(row, booking);
    });
}

// The row is claimed first: another user posting the same batch finds it gone.
RowPosting BatchPosting::claimAndPost(const books::CBuchungRow& row, const posting::Booking& booking)
{
    // A lost claim returns an empty refusal marked skipped, which report counts as gone.
    if (!completion_.complete(row))
        return RowPosting{row.CBuchung_Nr, PostingOutcome::refused({}), true};
    return RowPosting{row.CBuchung_Nr, poster_.post(booking)};
}

RowPosting BatchPosting::refuse(const books::CBuchungRow& row, const QString& message)
{
    // Outside a voucher the group is committed before the warning dialog opens.
    if (!voucherOpen_)
        commitGroup();
    context_.prompts().message(message, platform::MessageKind::Warning);
    return {row.CBuchung_Nr, PostingOutcome::refused(message)};
}

// What the poster would post wrongly rather than refuse: a date the batch window never lets in,
// and a foreign amount the accounts need but the row lacks. Otherwise sets the row's booking.
std::optional<QString> BatchPosting::refusalBeforePosting(const books::CBuchungRow& row, posting::Booking& booking)
{
    // The date is checked first; only an accepted date goes on to the accounts.
    if (std::optional<QString> refusal = VoucherDateRefusal(row.BelegDatum, context_.State()))
        return refusal;
    const PendingAccounts accounts = accountsOf(row);
    const bool foreign = poster_.takesForeignAmount(accounts.soll, accounts.haben);
    if (foreign && row.Betrag.isZero())
        return kFremdbetragFehltText;
    // booking is written only when no refusal is returned.
    booking = PendingRowBooking(row, accounts.soll, accounts.haben, foreign);
    return std::nullopt;
}

// The row names its accounts by the label the window showed ("1020 Bank"); a label that no
// account bears any more (renamed or removed) names none, and the poster refuses the row.
BatchPosting::PendingAccounts BatchPosting::accountsOf(const books::CBuchungRow& row) const
{
    const auto numberOf = [this](const QString& label) {
        const auto& collection = context_.ContoCollection();
        // The number is the text before the first blank: "1020 Bank" looks up 1020 and matches
        // only while that account's label is still "1020 Bank". Without a collection, or with any
        // mismatch, the number is 0.
        const books::TKonto* konto = collection ? collection->FindKonto(label.section(QLatin1Char(' '), 0, 0).toInt()) : nullptr;
        return konto && books::KontoLabel(konto->Konto_Nr, konto->Konto_Name) == label ? konto->Konto_Nr : 0;
    };
    return {numberOf(row.Soll), numberOf(row.Haben)};
}

bool BaseAmountTyped(const books::CBuchungRow& row)
{
    // A missing or non-positive rate, or a zero foreign or base amount, means no base amount was
    // typed.
    if (row.Kurs <= 0.0 || row.Betrag.isZero() || row.BasisBetrag.isZero())
        return false;
    // A base amount that differs from the foreign amount converted at the rate and rounded to
    // cents was typed by hand, and both amounts are kept.
    return row.BasisBetrag != posting::ExchangeRate::ofKurs(row.Kurs).toBase(row.Betrag).roundedToCents();
}

posting::Booking PendingRowBooking(const books::CBuchungRow& row, int soll, int haben, bool foreignAmountTaken)
{
    posting::Booking booking;
    booking.BelegDatum = row.BelegDatum;
    booking.BuchungsDatum = row.BuchungsDatum;
    booking.Text = row.Text1;
    booking.Soll = soll;
    booking.Haben = haben;
    booking.Beleg_Nr = row.Beleg_Nr;
    // "0" in OPBeleg_Nr means no item and is posted as an empty text.
    booking.OPBeleg_Nr = row.OPBeleg_Nr == QStringLiteral("0") ? QString() : row.OPBeleg_Nr;
    if (foreignAmountTaken) {
        booking.FWBetrag = row.Betrag;
        booking.KeepBothAmounts = BaseAmountTyped(row);
    }
    // The base amount is copied in every case; the foreign amount only when the accounts take one.
    booking.BasisBetrag = row.BasisBetrag;
    booking.MwSt_Code = noVatCode(row.MwSt_Code) ? QString() : row.MwSt_Code;
    booking.Split = row.Split == 1;
    return booking;
}

int BatchPosting::cleanInfoRows()
{
    std::vector<std::pair<int, QString>> infoRows;
    // All info rows are read and the query closed before the per-row statements run.
    for (QryInfoRows.execute(); QryInfoRows.next();)
        infoRows.emplace_back(QryInfoRows.getInt(QStringLiteral("ID")), QryInfoRows.getString(QStringLiteral("Beleg")));
    QryInfoRows.close();
    int remaining = 0;
    for (const auto& [id, beleg] : infoRows) {
        QryUpdBookingInfo.setString(QStringLiteral("B"), beleg).execute();
        // No result row or a zero count means the voucher has no split lines left, so its info row
        // is deleted.
        const bool linesLeft = QryUpdBookingInfo.next() && QryUpdBookingInfo.getInt(QStringLiteral("S_Count")) > 0;
        QryUpdBookingInfo.close();
        if (linesLeft)
            ++remaining;
        else
            QryDelBookingInfo.setInt(QStringLiteral("ID"), id).execute();
    }
    // Counts the info rows kept, those whose voucher still has split lines.
    return remaining;
}

}  // namespace journal
