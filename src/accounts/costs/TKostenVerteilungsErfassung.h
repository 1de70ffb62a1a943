#pragma once

#include "books/collection/TKonto.h"
#include "books/costs/KeyLine.h"
#include "platform/core/Money.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/Picker.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace books {
class Context;
}

namespace accounts {

inline const QString kKostenVerteilungsErfassungCaption = QStringLiteral("Kostenverteilungs-Erfassung");
inline const QString kMengeUebersteigtText = QStringLiteral("Summe Menge übersteigt Gesamtmenge!");
inline const QString kMengeKleinerText = QStringLiteral("Summe Menge ist kleiner als Gesamtmenge!");
inline const QString kKostenstelleAuswaehlenText = QStringLiteral("Bitte Kostenstelle auswählen!");
inline const QString kMengeWaehlenText = QStringLiteral("Bitte Menge wählen!");
inline const QString kVerteilungUnvollstaendigFrage =
    QStringLiteral("Die Kostenverteilung ist unvollständig und wird nicht gespeichert. Trotzdem schliessen?");

// The units of reference offered for a key's total; another text may be typed.
inline const QStringList kBezugsgroessen{QStringLiteral("%"),  QStringLiteral("g"),  QStringLiteral("kg"),
                                          QStringLiteral("l"),  QStringLiteral("h"),  QStringLiteral("hl"),
                                          QStringLiteral("m"),  QStringLiteral("qm"), QStringLiteral("kWh"),
                                          QStringLiteral("Stk")};

// "Kostenverteilungs-Erfassung": a distribution key is entered line by line and written whole.
// The dialog holds the lines; "Speichern" writes key and lines in one transaction, and only when
// the quantities add up exactly to the total. Quantities are exact decimals (kept in `Money`,
// the program's exact decimal type), so 33.33 + 33.33 + 33.34 is exactly 100.
//
//     dlg.FormShow();  dlg.eBezeichnung = "Miete";            // total 100
//     pick centre 10, dlg.ceMenge = 60;  dlg.bInsertClick();    // SumMenge 60, total now fixed
//     pick centre 20, dlg.ceMenge = 40;  dlg.bInsertClick();    // SumMenge 100, "Einfügen" off
//     dlg.cxButton1Click();                                      // key and two lines written
class TKostenVerteilungsErfassung {
public:
    explicit TKostenVerteilungsErfassung(books::Context& context);

    QString eBezeichnung;
    platform::AmountEdit ceGesamtMenge;          // two decimals; fixed once a line is taken
    QString cbBezugsgroesse;
    platform::Picker<books::TKostenKonto> cbKostenStelle;    // "Kostenstelle 1"
    platform::Picker<books::TKostenKonto> cbKostenTraeger;   // "Kostenstelle 2 (Kostenträger)"
    platform::AmountEdit ceMenge;
    bool bInsertEnabled = true;                  // "Einfügen"

    // The lines of the key being entered, in the order they were taken.
    std::vector<books::KeyLine> Lines;
    bool New = true;                             // nothing taken for the key being entered
    int AktKostenVerteilungs_Nr = 0;             // the key last written
    platform::Money SumMenge;

    // Fills both pick lists once ("number name") and starts an empty key.
    void FormShow();
    // "Einfügen": takes the line unless refused (sum over the total, no cost centre, quantity not
    // above 0, in this order).
    bool bInsertClick();
    // "Speichern": writes the key with its lines when they add up to the total; the dialog starts
    // the next key.
    bool cxButton1Click();
    // Closing ("Schliessen" or the window's close): a complete key is saved, an incomplete one
    // dropped only after the question; false keeps the dialog open.
    bool FormClose();

    // Told after each saved key (the list window reads its rows again).
    void setSaved(std::function<void()> saved) { saved_ = std::move(saved); }

private:
    void startKey();
    bool complete() const;
    // The key's total: the field's until a line is taken, then the one that line was taken against.
    platform::Money total() const;
    bool refuse(const QString& text);
    bool save();

    books::Context& context_;
    std::function<void()> saved_;
    platform::Money fixedTotal_;
};

}  // namespace accounts
