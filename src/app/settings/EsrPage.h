#pragma once

#include "app/settings/SettingsAccounts.h"
#include "books/Messages.h"

#include <QString>
#include <QStringList>

#include <array>

namespace platform {
class Prompts;
}
namespace platform::db {
class Connection;
}

namespace books {
struct BookkeepingState;
}

namespace app {

// Page "ESR" of the settings: the profiles for reading ESR inpayment files (table `ESR`) and the
// code of the profile the ESR import offers first.
class EsrPage {
public:
    static inline const QString IncompleteMessage = books::messages::kIncompleteInput;
    // "Record Typ": index 0 and 1 are the stored `RecordType`.
    static inline const QStringList RecordTypes = {QStringLiteral("Record Typ 4"), QStringLiteral("Record Typ 3")};
    // "Records Trennungen": index 0 and 1 are the stored `RecordsSeparation`.
    static inline const QStringList Separations = {QStringLiteral("Fixe Länge der Records (meistens von Post)"),
                                                   QStringLiteral("Begrenzungszeichen (meistens von Banken)")};

    // Captions of the four position and length inputs, in the order of `positionInputs()`.
    static inline const std::array<QString, 4> PositionCaptions = {
        QStringLiteral("Position Debitor-Nr in Referenz-Nr"), QStringLiteral("Anzahl Zeichen Debitor-Nr"),
        QStringLiteral("Position Rechnungs-Nr in Referenz-Nr"), QStringLiteral("Anzahl Zeichen Rechnungs Nr")};

    EsrPage(platform::db::Connection& connection, platform::Prompts& prompts, books::BookkeepingState& state);

    QString cbCode;                // "Aktuell für Buchungserfassung via ESR": typed or chosen
    QStringList cbCodeItems;
    int cbRecordType = -1;         // chosen from `RecordTypes` only; -1 = none
    QString eTeilnehmer_Nr;
    int rgRecordsSeparation = 0;
    QString ePositionDeNr;
    QString eZeichenDeNr;
    QString ePositionReNr;
    QString eZeichenReNr;
    AccountList cbGegenkonto;

    // The code list read anew from `ESR` and the bookkeeping's profile shown (inputs empty when it
    // has none). Throws DbError.
    void reset(const std::vector<TKontoInfo>& counterAccounts);
    // A code was chosen or typed: shows its profile; the code becomes the bookkeeping's ESR code.
    void cbCodePropertiesEditValueChanged();
    // "Neu".
    void bNeuESRClick();
    // "Speichern": stores the profile under its code. True when stored.
    bool bSaveESRClick();

    // The code shown at opening, chosen or saved in this use of the dialog; empty when none.
    const QString& chosenCode() const { return chosenCode_; }

private:
    std::array<const QString*, 4> positionInputs() const;
    void clearProfile();
    void choose(const QString& code);

    platform::db::Connection& connection_;
    platform::Prompts& prompts_;
    books::BookkeepingState& state_;
    QString chosenCode_;
};

}  // namespace app
