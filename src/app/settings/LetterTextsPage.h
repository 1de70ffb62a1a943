#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace books {
struct BookkeepingState;
}

namespace app {

// Page "Brief-/Mailtexte": the invoice text and the six dunning-level texts, edited in the
// bookkeeping state. They reach `Buchhaltung` when the bookkeeping is closed or the program ends.
//
// What is typed for one text is kept while another is chosen and shown again when it is chosen
// back; "Speichern" takes the shown text into the state at once, "OK" every text typed, and
// "Abbrechen" drops what was not saved.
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

    // "Rechnung" chosen, every text as the state holds it.
    void reset();
    // Another text was chosen: the memo's text is kept for the one shown before, and the chosen
    // one is shown as last typed.
    void rgTextePropertiesChange();
    // "Speichern": the memo becomes the chosen text.
    void cxButton1Click();
    // "OK": every text as typed becomes the state's.
    void saveAll();

private:
    static constexpr std::size_t kTexts = 7;
    QString& stateText(int entry);
    // The memo's text is the shown entry's typed text.
    void keepTyped();

    books::BookkeepingState& state_;
    std::array<QString, kTexts> typed_;
    int shown_ = 0;
};

}  // namespace app
