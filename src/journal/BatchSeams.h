#pragma once

#include "books/datamodule/CBuchungRow.h"

#include "platform/core/Money.h"

#include <QDate>
#include <QString>

#include <optional>
#include <stdexcept>
#include <vector>

namespace journal {

class TBookingStapel;

// Thrown by a seam inside the save's transaction: the save rolls back and shows the message.
class SaveRefused : public std::runtime_error {
public:
    explicit SaveRefused(const QString& message)
        : std::runtime_error(message.toStdString())
        , message_(message)
    {
    }
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Where the split entry plugs into the batch window. The default is no split entry.
class SplitEntrySeam {
public:
    virtual ~SplitEntrySeam() = default;
    // Either split box is checked.
    virtual bool active(const TBookingStapel&) const { return false; }
    // The split's own refusal of a save, shown before anything is written.
    virtual std::optional<QString> refusal(const TBookingStapel&) const { return std::nullopt; }
    // In the save's transaction, before the row is written: the voucher's info row.
    virtual void writeInfoRow(TBookingStapel&) {}
    // After the commit: the voucher's running sum and the end of the split.
    virtual void saved(TBookingStapel&) {}
    // After a pending row was deleted: the running sum again when it was a line of the voucher.
    virtual void removed(TBookingStapel&, const books::CBuchungRow&) {}
};

// Where the cost distribution plugs into the batch window. The default distributes nothing.
class CostDistributionSeam {
public:
    virtual ~CostDistributionSeam() = default;
    // Starts a hand distribution for the entry line; true ends the save until it is complete.
    virtual bool startHandDistribution(TBookingStapel&) { return false; }
    // Whether a row taken back for change needs a fresh distribution (it is then stored anew).
    virtual bool needsNewDistribution(const TBookingStapel&, const books::CBuchungRow&) const { return false; }
    // In the save's transaction: the distribution by key; returns the cost booking's number or 0.
    virtual int distributeByKey(TBookingStapel&) { return 0; }
    // Shows the cost lines of a pending row (0: none).
    virtual void showCostBooking(int) {}
    // After the commit: the row as stored.
    virtual void saved(TBookingStapel&, const books::CBuchungRow&) {}
};

// One line of the panel "Offener Posten": what was booked or is pending against a voucher.
struct OpenItemPanelRow {
    QDate Belegdatum;
    platform::Money Betrag;
    QString Text;
    QString Beleg;   // an item listed to name: its voucher, taken into "OPBeleg Nr" when chosen
};

// Where the open amount of a referenced open item plugs in (leaving "OPBeleg Nr").
class OpenItemReferenceSeam {
public:
    virtual ~OpenItemReferenceSeam() = default;
    virtual void eOPBeleg_NrExit(TBookingStapel&) {}
    // The entry line pays a partner or pays one back: "OPBeleg Nr" stays open only when the partner
    // has an item to name, and while no voucher is referenced they are listed, so that the one the
    // booking settles can be chosen where it is typed.
    virtual void paymentPartnerChosen(TBookingStapel&) {}
    // The item "OPBeleg Nr" names, as it is now: its lines in the panel, and the open amount
    // proposed again where the window proposed it. Throws DbError.
    virtual void showNamedItem(TBookingStapel&) {}
    // Empties the open-item panel.
    virtual void clearPanel() {}
    // Shows these lines in the panel (the selected pending row's voucher).
    virtual void showPanel(std::vector<OpenItemPanelRow>) {}
    // The panel's lines.
    virtual const std::vector<OpenItemPanelRow>& panelRows() const
    {
        static const std::vector<OpenItemPanelRow> none;
        return none;
    }
};

}  // namespace journal
