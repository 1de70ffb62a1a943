#include "journal/split/SplitVoucherLines.h"

#include "books/Context.h"

#include <algorithm>

namespace journal::split {

SplitVoucherLines::SplitVoucherLines(books::Context& context)
    : merge_(context)
    , QrySplitRows(context.UniDBConnection1(),
                   QStringLiteral("Select Buchung_Nr from Buchung where Beleg_Nr = :B and Split = 1"))
{
}

void SplitVoucherLines::begin(const QString& beleg)
{
    before_ = splitRowsOf(beleg);
}

int SplitVoucherLines::merge(const SBookingInfoRow& info)
{
    // The journal rows the lines wrote: those of the voucher that were not there before.
    std::vector<int> written = splitRowsOf(info.Beleg);
    std::erase_if(written, [&](int nr) { return std::find(before_.begin(), before_.end(), nr) != before_.end(); });
    return merge_.merge(info, written);
}

std::vector<int> SplitVoucherLines::splitRowsOf(const QString& beleg)
{
    std::vector<int> rows;
    for (QrySplitRows.setString(QStringLiteral("B"), beleg).execute(); QrySplitRows.next();)
        rows.push_back(static_cast<int>(QrySplitRows.getInt(0)));
    QrySplitRows.close();
    return rows;
}

}  // namespace journal::split
