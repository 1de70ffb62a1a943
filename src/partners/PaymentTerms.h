#pragma once

#include "platform/db/Statement.h"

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

namespace partners {

// A row of `Zahlungsziele`: a named template of payment days and cash discount.
struct ZahlungszielRow {
    int Z_Nr = 0;
    QString Bezeichnung;
    int N_Tage = 0;
    int S_Tage = 0;
    double S_Prozent = 0;              // rates in percent, not money
    std::optional<double> A_Prozent;
};

class ZahlungszielStore {
public:
    explicit ZahlungszielStore(platform::db::Connection& connection);
    // In table (key) order.
    std::vector<ZahlungszielRow> readAll();
    // Draws the key from "GEN_Z_NR".
    ZahlungszielRow insert(ZahlungszielRow row);
    void update(const ZahlungszielRow& row);
    void remove(int zNr);

private:
    platform::db::Connection& connection_;
};

inline const QString kBezeichnungText = QStringLiteral("Bitte geben Sie eine Bezeichnung ein!");
inline const QString kTageText = QStringLiteral("Die Tage dürfen nicht negativ sein!");
inline const QString kProzentText = QStringLiteral("Der Skontosatz muss zwischen 0 und 100 liegen!");
inline const QString kSkontoTageText = QStringLiteral("Bitte geben Sie zum Skontosatz die Skonto-Tage ein!");

// The refusal of a term's values, or none.
std::optional<QString> termRefusal(const ZahlungszielRow& row);

// "Zahlungsziel erfassen": one new term per "Speichern"; the dialog stays open for the next one,
// which starts fresh, and the list behind it shows the saved term at once.
class TZahlZielErfassung {
public:
    static inline const QString Caption = QStringLiteral("Zahlungsziel erfassen");

    explicit TZahlZielErfassung(books::Context& context);

    QString eBezeichnung;
    int eNettoTage = 30;
    int eSkontoTage = 0;
    QString eSkontoProzent = QStringLiteral("0");   // as typed: "2.5" and "2,5" both read as 2.5
    bool cNoSkonto = false;
    bool DiscountEditable = true;
    bool Closed = false;

    void FormShow();
    void cNoSkontoClick();
    // "Speichern": false after a refusal or a database error, with its message.
    bool cxButton1Click();
    void cxButton2Click() { Closed = true; }   // "Abbrechen"
    void FormClose() {}                         // nothing stays pending: every save commits at once
    // Runs after each saved term (the list reads its rows again).
    void setSaved(std::function<void()> saved) { saved_ = std::move(saved); }

private:
    void startNextTerm();

    books::Context& context_;
    ZahlungszielStore store_;
    std::function<void()> saved_;
};

// "Zahlungsziele-Verwaltung": the terms, edited in place and deleted; new ones only through the
// entry dialog.
class TZahlungszieleList {
public:
    static inline const QString Caption = QStringLiteral("Zahlungsziele-Verwaltung");

    TZahlungszieleList(books::Context& context, TZahlZielErfassung& entry);

    std::vector<ZahlungszielRow> Rows;
    int FocusedRow = -1;
    // How the widget shows the rows read again; tests leave it empty.
    void setRowsRead(std::function<void()> rowsRead) { rowsRead_ = std::move(rowsRead); }

    // Both menus' "Zahlungszieleverwaltung".
    void Zahlungszieleverwaltung1Click();
    void FormShow();
    void cxButton1Click();                      // "Neues Zahlungsziel"
    void cxButton2Click() {}                    // "Schliessen"
    // The row's post: false (the row stays as edited, nothing written) after a refusal.
    bool postRow(int row, const ZahlungszielRow& edited);
    // After the grid's question "Datensatz löschen?".
    bool deleteFocused();

private:
    void readRows();
    bool report(const platform::db::DbError& error);

    books::Context& context_;
    TZahlZielErfassung& entry_;
    ZahlungszielStore store_;
    std::function<void()> rowsRead_;
};

}  // namespace partners
