#pragma once

#include "journal/BatchSeams.h"
#include "journal/VoucherLines.h"

#include "books/datamodule/CBuchungRow.h"
#include "platform/db/Statement.h"

#include <optional>
#include <vector>

namespace journal {

class TBookingStapel;

// The panel "Offener Posten" for the selected pending row: the ledger and pending lines of the
// row's debtor or creditor voucher, or, while the entry line pays an open item marked for
// offsetting, that item with the entry beside it. Whose lines are shown follows the entry
// line's accounts (a debtor or creditor on the debit or credit side); the account number and
// voucher come from the selected row.
class RowOpenItems {
public:
    explicit RowOpenItems(platform::db::Connection& connection);

    // The open item of the current debtor (creditor) voucher is marked for offsetting.
    bool VerrechnetDebi = false;
    bool VerrechnetKredi = false;

    // Puts the selected row's lines into the panel; a database error is shown.
    void refresh(TBookingStapel& stapel, const books::CBuchungRow& row, OpenItemReferenceSeam& panel);
    // The panel's lines for the selected row; nullopt leaves the panel as it is.
    std::optional<std::vector<OpenItemPanelRow>> panelFor(const TBookingStapel& stapel, const books::CBuchungRow& row,
                                                          const std::vector<OpenItemPanelRow>& shown);

private:
    enum class Mark { None, DSoll, DHaben, KSoll, KHaben };
    static Mark markOf(const TBookingStapel& stapel);
    OpenItemPanelRow entryLine(const TBookingStapel& stapel, int sign) const;
    std::optional<std::vector<OpenItemPanelRow>> offsetItem(const TBookingStapel& stapel, platform::db::Statement& query,
                                                            bool& verrechnet);

    platform::db::Statement qryVerrechnetDebi;
    platform::db::Statement qryVerrechnetKredi;
    VoucherLines voucherLines_;
};

}  // namespace journal
