#pragma once

#include "platform/grid/GridDeleteButton.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace books {
class Context;
}
namespace platform::db {
class DbError;
}

namespace closing {

inline const QString kZweiWaehrungenText =
    QStringLiteral("Bitte geben Sie zwei verschiedene Währungen und einen positiven Kurs ein!");
inline const QString kKursBereichText =
    QStringLiteral("Der Kurs muss zwischen 0.00000001 und 100000000 liegen!");
inline const QString kPaarVorhandenText = QStringLiteral("Für dieses Währungspaar ist bereits ein Kurs erfasst!");

// One row of `Wechselkurs`: one unit of `AusgangsWaehrung` is `AktuellerWechselKurs` units of
// `ZielWaehrung`.
struct WechselkursRow {
    QString AusgangsWaehrung;
    QString ZielWaehrung;
    QString Text;
    double AktuellerWechselKurs = 0.0;

    bool operator==(const WechselkursRow&) const = default;
    bool sameKey(const WechselkursRow& other) const
    {
        return AusgangsWaehrung == other.AusgangsWaehrung && ZielWaehrung == other.ZielWaehrung;
    }
};

// A row as it is stored: the codes trimmed and in capitals.
WechselkursRow normalised(WechselkursRow row);
// Why a row may not be stored: codes missing or equal, or a rate of 0 or below (which would book an
// account's whole value as loss). Checks the normalised row.
std::optional<QString> RateRowRefusal(const WechselkursRow& row);

// The rate page `Kurs_Table` of the main window: the table `Wechselkurs` by source currency,
// edited in place. A pair is held once, in one direction: the posting engine and the revaluation
// then read the same rate for it.
class KursTablePage {
public:
    static inline const QString Caption = QStringLiteral("Wechselkurs-Tabelle");
    static constexpr int kEditButtonIndex = 9;

    explicit KursTablePage(books::Context& context);

    // `Course`, ordered by `AusgangsWaehrung`, and its focused row (-1 none).
    std::vector<WechselkursRow> Course;
    int FocusedRow = -1;
    // The navigator's delete button: "Datensatz löschen?", then the rate focused when it was pressed.
    platform::grid::GridDeleteButton Navigator;

    // Reads the table again, keeping the focus on the same pair; false after a database error (shown).
    bool readCourse();

    // Stores a new rate; false when refused or failed (its message shown, nothing written).
    bool insertRow(const WechselkursRow& row);
    // Stores the edited values of row `row`; false when refused or failed.
    bool postRow(int row, const WechselkursRow& edited);
    // The navigator's edit button: the table read again, the focus kept on the pair.
    void editClick();

    // The navigator's buttons; delete (8) and edit (9) remember the focused pair and read again.
    void cxGrid9DBTableView1NavigatorButtonsButtonClick(int buttonIndex, bool& cancel);

    // "Wechselkurs-Tabelle Report": the grid's print preview (set by the page's widget).
    std::function<void()> printPreview;
    void cxButton19Click();

private:
    bool store(const std::optional<WechselkursRow>& old, const WechselkursRow& row);
    bool pairTaken(const WechselkursRow& row, const std::optional<WechselkursRow>& old);
    void deletePressed();
    void focusOn(const std::optional<WechselkursRow>& key);
    void showDbError(const platform::db::DbError& error);

    books::Context& context_;
    std::optional<WechselkursRow> pressed_;
};

}  // namespace closing
