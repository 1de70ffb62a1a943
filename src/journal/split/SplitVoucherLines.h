#pragma once

#include "journal/split/SplitMerge.h"

#include "platform/db/Statement.h"

#include <QString>

#include <vector>

namespace journal::split {

// The lines of one split voucher, posted one by one through the engine with `Split` set, merged
// into one booking after the last of them: `begin` notes the voucher's split rows already in the
// journal, `merge` merges the rows the lines wrote since. Runs in the caller's transaction;
// `merge` throws `SplitRefused` or DbError, and the caller rolls the voucher back.
//
//     lines.begin(info.Beleg);  ... post each line with Split ...  lines.merge(info);
class SplitVoucherLines {
public:
    explicit SplitVoucherLines(books::Context& context);

    void begin(const QString& beleg);
    // Returns the merged booking's number (0 when fewer than two rows were written).
    int merge(const SBookingInfoRow& info);
    // What the merges since the last call wrote, for the report after the commit.
    books::BooksChange takeWritten() { return merge_.takeWritten(); }

private:
    SplitMerge merge_;
    platform::db::Statement QrySplitRows;
    std::vector<int> before_;
};

}  // namespace journal::split
