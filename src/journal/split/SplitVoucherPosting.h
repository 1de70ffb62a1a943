#pragma once

#include "journal/BatchPosting.h"
#include "journal/split/SplitVoucherLines.h"

namespace journal::split {

inline const QString kSplitNichtGebuchtText =
    QStringLiteral("Die Split-Buchung mit Beleg %1 wurde nicht gebucht und bleibt im Stapel!");

// Posts a split voucher whole: under one savepoint of the batch's commit group (a transaction of
// its own outside one) every pending line (voucher date, then number) through the engine with
// `Split` set, each line leaving the batch with its cost booking made final, then the merge and
// the voucher's info row deleted. A line the engine refuses, a refusal of the merge or a database
// error rolls the voucher back to its savepoint: the lines and the info row stay pending, and the
// next batch posts the voucher whole. A lock conflict is thrown after the rollback, for the batch
// to commit its group and run the voucher again.
class SplitVoucherPosting : public SplitPostingSeam {
public:
    explicit SplitVoucherPosting(books::Context& context);

    std::vector<RowPosting> postVoucher(BatchPosting& batch, const SplitVoucherRef& voucher,
                                        const std::vector<books::CBuchungRow>& lines) override;

private:
    // The first of the voucher's info rows still there.
    std::optional<SBookingInfoRow> readInfo(const std::vector<int>& infoIds);
    std::vector<RowPosting> keepAll(const std::vector<books::CBuchungRow>& lines, const posting::PostingOutcome& outcome);

    books::Context& context_;
    SplitVoucherLines lines_;
    platform::db::Statement QryInfo;
    platform::db::Statement QryDelInfo;
};

}  // namespace journal::split
