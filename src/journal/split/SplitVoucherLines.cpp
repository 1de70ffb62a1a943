#include "journal/split/SplitVoucherLines.h"

#include "books/Context.h"

namespace journal::split {

SplitVoucherLines::SplitVoucherLines(books::Context& context)
    : merge_(context)
    , QrySplitRows(context.UniDBConnection1(),
                   QStringLiteral("Select Buchung_Nr from Buchung where Beleg_Nr = :B and Split = 1"))
{
}

void SplitVoucherLines::begin(const QString& beleg)
{
    before_.clear();
    for (QrySplitRows.setString(QStringLiteral("B"), beleg).execute(); QrySplitRows.next();)
        before_.push_back(static_cast<int>(QrySplitRows.getInt(0)));
    QrySplitRows.close();
}

int SplitVoucherLines::merge(const SBookingInfoRow& info)
{
    // The journal rows the lines wrote: those of the voucher that were not there before.
    return merge_.merge(info, before_);
}

}  // namespace journal::split
