#pragma once

#include "platform/core/Money.h"
#include "platform/db/Statement.h"

#include <QString>

#include <vector>

namespace books {
class Context;
}

namespace platform::grid {
class GridTexts;
}

namespace journal {

// A recurring booking template: a row of `RBuchung`, keyed by `ID`.
struct RBuchungRow {
    int ID = 0;
    QString Bezeichnung;
    QString Soll;                // picker label of the debit account
    QString Haben;
    QString Text1;
    QString MwSt_Code = QStringLiteral("e");
    QString MwStID;
    platform::Money BasisBetrag;
    QString FremdWaehrung = QStringLiteral("e");
    platform::Money Betrag;
    QString Beleg_Nr;
};

// Reads, inserts and deletes the templates; throws on a database error.
class RBuchungStore {
public:
    explicit RBuchungStore(platform::db::Connection& connection);

    // Ordered by name, then by key.
    std::vector<RBuchungRow> readAll();
    // Draws the key from GEN_RBUCHUNG_ID; returns the row as stored.
    RBuchungRow insert(RBuchungRow row);
    void remove(int id);

private:
    platform::db::Connection& connection_;
    platform::db::Statement QryReadAll;
    platform::db::Statement QryInsert;
    platform::db::Statement QryDelete;
};

// The name dialog "Rep-Buchung" of "WK Buchung speichern".
class TRBuchung {
public:
    static inline const QString Caption = QStringLiteral("Rep-Buchung");

    QString cxTextEdit1;     // "Bezeichnung"
    QString RBezeichnung;    // the name taken by "OK"
    bool Accepted = false;

    void FormShow()
    {
        cxTextEdit1.clear();
        Accepted = false;
    }
    void cxButton1Click()    // "OK"
    {
        RBezeichnung = cxTextEdit1;
        Accepted = true;
    }
    void cxButton2Click() { Accepted = false; }   // "Abbrechen", also the close box
};

// The template list "Repetitive Buchungen" of the journal page's "Wiederk. Buchung": shows the
// templates and deletes the focused one after the grid's question.
class TReturnBuchung {
public:
    static inline const QString Caption = QStringLiteral("Repetitive Buchungen");

    // `texts`: the grids' texts (the delete question), which the main window reads after the login.
    TReturnBuchung(books::Context& context, const platform::grid::GridTexts& texts);

    std::vector<RBuchungRow> Rows;
    int FocusedRow = -1;

    void FormShow();
    void FormClose() { Rows.clear(); }
    // Deletes the focused template when the user confirms; database errors are shown.
    void deleteFocused();
    // The journal page's "Wiederk. Buchung": shows the list modally.
    void WiederkBuchungClick();

private:
    books::Context& context_;
    const platform::grid::GridTexts& texts_;
    RBuchungStore store_;
};

}  // namespace journal
