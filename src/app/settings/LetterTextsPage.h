#pragma once

#include <QString>
#include <QStringList>

namespace books {
struct BookkeepingState;
}

namespace app {

// Page "Brief-/Mailtexte": the invoice text and the six dunning-level texts, edited in the
// bookkeeping state. They reach `Buchhaltung` when the bookkeeping is closed or the program ends.
class LetterTextsPage {
public:
    // Entries of "Texte"; index 0 is the invoice, 1 to 6 the dunning levels.
    static inline const QStringList Entries = {
        QStringLiteral("Rechnung"),    QStringLiteral("Mahnstufe 1"), QStringLiteral("Mahnstufe 2"),
        QStringLiteral("Mahnstufe 3"), QStringLiteral("Mahnstufe 4"), QStringLiteral("Mahnstufe 5"),
        QStringLiteral("Mahnstufe 6")};

    explicit LetterTextsPage(books::BookkeepingState& state);

    int rgTexte = 0;
    QString cxMemo1;

    // "Rechnung" chosen, its text shown.
    void reset();
    // Another text was chosen: shows it; unsaved changes of the memo are dropped.
    void rgTextePropertiesChange();
    // "Speichern": the memo becomes the chosen text.
    void cxButton1Click();

private:
    QString& chosenText();

    books::BookkeepingState& state_;
};

}  // namespace app
