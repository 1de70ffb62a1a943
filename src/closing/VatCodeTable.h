#pragma once

#include "books/datamodule/DataRows.h"
#include "closing/StatementViews.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace books {
class Context;
}

namespace closing {

class TMwStDAErfassung;

// The VAT code page `MwStTableCH`: the codes of the chart type's table, and new, change and
// delete through the editor "Mehrwertsteuersatz". Chart types without a VAT table show no rows
// and offer no button.
class VatCodeTable {
public:
    static inline const QString SelectMessage = QStringLiteral("Bitte wählen Sie einen MwSt-Satz aus!");
    static inline const QString ProtectedMessage = QStringLiteral("Diese Codes dürfen nicht gelöscht werden!");
    static inline const QString InUseMessage =
        QStringLiteral("Dieser MwSt-Code wird noch verwendet und darf nicht gelöscht werden!");
    // The codes no chart type lets go.
    static const QStringList& protectedCodes();

    VatCodeTable(books::Context& context, StatementShell shell, TMwStDAErfassung& editor);

    std::vector<books::MwStRow> Rows;
    int FocusedRow = -1;
    bool ButtonsEnabled = false;
    // The grid print of the page, set by the page's widget.
    std::function<void()> PrintGrid;

    void sbMWSTClick();
    // "Reports" › "Mehrwertsteuer-Tabelle": the page and its grid print.
    void MehrwertsteuerTabelle2Click();
    void bNeuerUStSatz();      // "Neuer Mehrwertsteuer-Satz"
    void bUpdateUStSatz();     // "Mehrwertsteuer-Satz ändern"
    void bDelUStSatz();        // "Mehrwertsteuer-Satz löschen"
    void cxButton14Click();    // "Flex-Report"
    // Reads the codes again, keeping the focus on `code` where it is still there.
    void reload(const QString& code = QString());

private:
    void showEditor();

    books::Context& context_;
    StatementShell shell_;
    TMwStDAErfassung& editor_;
};

}  // namespace closing
