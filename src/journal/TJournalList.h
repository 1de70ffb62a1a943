#pragma once

#include "books/BookingsSeen.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace books {
class Context;
}

namespace journal {

// How a journal column shows its values.
enum class JournalFormat { Text, Integer, Date, Money, Rate, Check };

// How the page's widget follows the list; tests leave it empty.
struct JournalView {
    std::function<void()> show;   // read the journal again and show it as the list stands
    std::function<void()> clear;  // show nothing
};

// One column of the journal list: its caption, the column of `Buchung` it shows, and whether it
// is shown and offered in the column chooser.
struct JournalColumn {
    QString key;
    QString caption;
    JournalFormat format = JournalFormat::Text;
    bool visible = true;
    bool offered = true;
};

inline const QString kJournalStatusText = QStringLiteral("   Buchung erfassen=Strg+I   Buchungstexte=Strg+T");
inline const QString kJournalFindHint = QStringLiteral("Suchtext (+ = und, - = ohne oder nur 2 Zeichenfolgen = oder) ");
inline const QString kBookingPositionsSelect = QStringLiteral("Select * from BookingPositions order by Booking_Nr, ID");

// The journal page "Buchungen Top" without its widgets: the columns of the list, its statement
// with the order the grid asks for (sorting is done by the database), and the value lists of the
// column filters. Order and value lists take only the journal's own columns; any other name
// (from a layout file, say) is ignored, so nothing from outside ever becomes SQL.
//
// "Betrag" is what the booking moved: a discount code naming both tax accounts (a credit note with
// SK81) keeps only its net in `BasisBetrag`, though its tax goes against the booking's own
// accounts, so the list shows net + VAT (300.00 + 24.30 = 324.30), as for every other code.
// Acquisition tax, whose tax goes between the tax accounts, shows its net as stored.
//
//     list.tvDataControllerSortingChanged("BelegDatum ASC, Buchung_Nr DESC");
//     list.SQL();   // list.select() + "\norder by BelegDatum ASC, Buchung_Nr DESC"
class TJournalList {
public:
    explicit TJournalList(books::Context& context);

    // The master view's columns, in their order; the base-currency caption of "Betrag" and the
    // currency columns follow the open bookkeeping.
    std::vector<JournalColumn> columns() const;
    static const std::vector<JournalColumn>& detailColumns();
    static bool isJournalColumn(const QString& key);

    // The journal's statement: the select and, as its second line, the order.
    QString SQL() const;
    // The select of the journal's columns, without an order.
    QString select() const;

    // The grid's order changed ("BelegDatum ASC, Buchung_Nr DESC", empty for none). False when
    // nothing is to be read again: while a layout is restored, or for an order that names a
    // column outside the journal.
    bool tvDataControllerSortingChanged(const QString& orderByText);
    // Every distinct non-null value of a journal column over the whole journal, ascending.
    std::vector<platform::db::Value> tvDataControllerFilterGetValueList(const QString& key);

    // Whether a booking was written since the list was last read (by this user or another one on
    // the server; `books::BookingsSeen`). `noteRead` before each read.
    bool changedSinceRead();
    void noteRead();

    // Shows the page: the order by journal number descending, no filter.
    void sbBuchungClick();
    // Closing a bookkeeping empties the page.
    void clear();
    void setView(JournalView view) { view_ = std::move(view); }
    bool Showing() const { return showing_; }

    // True while the grid layout is restored; sorting changes are then not sent to the server.
    bool BookingGridSet = false;
    QString LastTS;

private:
    // What a journal column reads from `Buchung`.
    QString expression(const QString& key) const;

    books::Context& context_;
    JournalView view_;
    QString orderLine_;
    bool showing_ = false;
    books::BookingsSeen seen_;
};

}  // namespace journal
