#pragma once

#include <QString>

#include <functional>

namespace platform {
class Prompts;
}

namespace accounts {

// What the group dialogs hand back to the editor.
struct TGResult {
    int Result_Nr = 0;
    QString Element_Name;
};

// The dialog of a group ("Kontengruppe", `TGroup1`) or of a super-group ("Bilanzgruppe",
// `TGroup`): name and, for a new one, a number within the range the numbering rules allow and
// not yet used at that place.
class GroupDialog {
public:
    enum class Level { Group, SuperGroup };
    GroupDialog(platform::Prompts& prompts, Level level, QString caption);

    const QString Caption;
    // Set by the editor before showing.
    bool InsertFlag = false;
    bool UpdateFlag = false;
    std::function<bool(int)> numberTaken;   // the number is used already at the new element's place

    // Controls.
    QString cxTextEdit1;        // "Bezeichnung"
    QString cxTextEdit2;        // "Grösser gleich"
    QString cxTextEdit3;        // "Kleiner gleich"
    int cxCurrencyEdit1 = 0;    // "Eingabe"
    bool cxGroupBox1_Enabled = true;

    // Results.
    bool GroupDlgClosed = false;
    bool Ok_Clicked = false;
    TGResult GroupDlgResult;

    void FormShow();
    void cxButton1Click();   // "OK"
    void cxButton2Click();   // "Abbrechen"
    // The window closes: without OK it counts as cancelled.
    void FormClose();
    bool closeRequested() const { return closeRequested_; }

private:
    bool acceptable();
    platform::Prompts& prompts_;
    const Level level_;
    bool closeRequested_ = false;
};

class TGroup1 : public GroupDialog {
public:
    explicit TGroup1(platform::Prompts& prompts)
        : GroupDialog(prompts, Level::Group, QStringLiteral("Kontengruppe")) {}
};

class TGroup : public GroupDialog {
public:
    explicit TGroup(platform::Prompts& prompts)
        : GroupDialog(prompts, Level::SuperGroup, QStringLiteral("Bilanzgruppe")) {}
};

namespace dialogtexts {
inline const QString kIncomplete = QStringLiteral("Bitte vervollständigen Sie die Eingabe!");
inline const QString kOutOfRange = QStringLiteral("Eingegebener Wert liegt nicht innerhalb der gültigen Zahlen!");
inline const QString kGroupNrTaken =
    QStringLiteral("Diese Gruppennummer existiert bereits, bitte wählen Sie eine andere!");
inline const QString kKontoNrTaken =
    QStringLiteral("Dieses Konto_Nr existiert bereits, bitte wählen Sie ein anderes!");
}  // namespace dialogtexts

// The number lies outside the range fields (an empty field sets no bound).
bool outsideRange(int number, const QString& lowest, const QString& highest);

// Asks whether `number` is used already; a used number is refused with `takenMessage` and reset to
// 0, a failed question with "Fehler bei DB-Zugriff!" (the number stays). True when refused.
bool numberRefused(platform::Prompts& prompts, const std::function<bool(int)>& numberTaken, int& number,
                   const QString& takenMessage);

}  // namespace accounts
