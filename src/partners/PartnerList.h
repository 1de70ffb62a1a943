#pragma once

#include "books/partners/PartnerRecord.h"
#include "books/partners/PartnerWriter.h"
#include "partners/PartnerSide.h"

#include <functional>
#include <vector>

namespace books {
class Context;
}
namespace platform {
class DesktopShell;
}

namespace partners {

class PartnerEntry;

// How the widget shows, raises and closes the modeless list; tests leave it empty.
struct ListWindow {
    std::function<void()> show;
    std::function<void()> close;
    std::function<void()> reload;   // the rows changed
};

// The list window of one side ("Debitorenverwaltung", "Kreditorenverwaltung"): the partners,
// edited in place with the entry's checks, renamed with their account, deleted with it.
class PartnerList {
public:
    PartnerList(books::Context& context, PartnerEntry& entry);
    virtual ~PartnerList() = default;

    const PartnerSide& side() const;
    QString Caption() const { return side().listCaption; }

    // The currency cell takes input only while foreign currencies are kept.
    bool currencyEditable() const;

    std::vector<books::PartnerRecord> Rows;
    int FocusedRow = -1;
    bool Showing = false;

    // The menu entry: reads the rows and shows the window modeless.
    void Verwaltung1Click();
    void FormShow();
    // "Neuer Debitor" / "Neuer Kreditor": the entry dialog modally.
    void cxButton1Click();
    // The row's post after an in-place edit; false (after its message) leaves the row in edit
    // and writes nothing. `Vorname`/`Name` recompose `VName`; the name reaches the account.
    bool postRow(int row, books::PartnerRecord edited);
    // A new row appended in the grid (debtors only): the proposed number; not yet written.
    std::optional<books::PartnerRecord> appendRow();
    // The appended row's post through the entry's checks and writer.
    bool postAppended(const books::PartnerRecord& row);
    // The navigator's "Löschen": the refusal before the question, then partner and account.
    bool deleteFocused();
    // "E-Mail": the focused row's address to the desktop as "mailto:".
    bool eMailClick(int row);
    void FormClose();
    void closeWindow();

    void setWindow(ListWindow window) { window_ = std::move(window); }
    // Where mail links go; asked at the click, as the desktop is set after the windows.
    void setDesktopShell(std::function<platform::DesktopShell&()> desktop) { desktop_ = std::move(desktop); }

private:
    bool refuse(const QString& text);
    void reportChanged(int nr);
    bool reportDbError(const std::exception& error);

    books::Context& context_;
    PartnerEntry& entry_;
    books::PartnerWriter writer_;
    ListWindow window_;
    std::function<platform::DesktopShell&()> desktop_;
};

class TDebitorenVerwaltung : public PartnerList {
public:
    using PartnerList::PartnerList;
    void Debitorenverwaltung1Click() { Verwaltung1Click(); }
};

class TKreditorenVerwaltung : public PartnerList {
public:
    using PartnerList::PartnerList;
    void Kreditorenverwaltung1Click() { Verwaltung1Click(); }
};

}  // namespace partners
