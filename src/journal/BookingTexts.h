#pragma once

#include "platform/db/Statement.h"

#include <QString>

#include <vector>

namespace books {
class Context;
}

namespace platform::grid {
class GridTexts;
}

namespace platform::db {
class DbError;
}

namespace journal {

// A booking master text: a row of `Buchungstext`, keyed by `ID`.
struct BuchungstextRow {
    int ID = 0;
    QString Text;
};

// Reads and writes the booking master texts; throws on a database error.
class BuchungstextStore {
public:
    explicit BuchungstextStore(platform::db::Connection& connection);

    // Ordered by text.
    std::vector<BuchungstextRow> readAll();
    // Draws the key from Gen_Buchungstext_Nr; returns the row as stored.
    BuchungstextRow insert(const QString& text);
    void update(const BuchungstextRow& row);
    void remove(int id);

private:
    platform::db::Connection& connection_;
    platform::db::Statement QryReadAll;
    platform::db::Statement QryInsert;
    platform::db::Statement QryUpdate;
    platform::db::Statement QryDelete;
};

// The dialog "Buchungs-Stammtexte": the texts in one column, ascending, inserted, changed and
// deleted (after the grid's question) row by row; "OK" and "Abbrechen" only close it.
class TBTexte {
public:
    static inline const QString Caption = QStringLiteral("Buchungs-Stammtexte");
    static inline const QString Label = QStringLiteral("Stammtexte manipulieren");

    TBTexte(books::Context& context, const platform::grid::GridTexts& texts);

    std::vector<BuchungstextRow> Rows;
    int FocusedRow = -1;

    // The journal page's "Stammtexte" and Ctrl+T: reads the texts and shows the dialog modally.
    void StammtexteClick();
    void FormShow();
    // Each returns false after showing a database error; the rows stay in ascending order.
    bool insertText(const QString& text);
    bool changeText(int row, const QString& text);
    bool deleteFocused();
    void cxButton1Click() {}   // "OK"
    void cxButton2Click() {}   // "Abbrechen"

private:
    void sortRows(int focusId);
    bool report(const platform::db::DbError& error);

    books::Context& context_;
    const platform::grid::GridTexts& texts_;
    BuchungstextStore store_;
};

}  // namespace journal
