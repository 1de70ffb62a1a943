#pragma once

#include "app/settings/SettingsAccounts.h"

#include <QString>

namespace platform {
class Prompts;
}
namespace platform::db {
class Connection;
}

namespace app {

// Page "Bankdaten " of the settings: the bank data of one liquidity account (a row of
// `ZahlBank`), chosen among the bank accounts. The account of the data is always the one
// carried by the chosen entry.
class BankDataPage {
public:
    static inline const QString IncompleteMessage = QStringLiteral("Ergänzen Sie bitte die Eingaben!");
    static inline const QString NoAccountMessage = QStringLiteral("Bitte wählen Sie zuerst ein Konto aus!");
    static inline const QString KontoNrMessage = QStringLiteral("Die Kontonummer darf maximal 10 Ziffern enthalten!");
    static inline const QString IbanMessage = QStringLiteral("Die IBAN darf maximal 34 Ziffern enthalten!");
    static inline const QString PostkontoMessage =
        QStringLiteral("Die Postkonto-Nr muss die Form \"12 - 345678 - 9\" haben!");
    // What "Postkonto-Nr" accepts: two digits, one to six digits, one check digit.
    static inline const QString PostkontoPattern = QStringLiteral("\\d\\d - \\d\\d?\\d?\\d?\\d?\\d? - \\d");

    BankDataPage(platform::db::Connection& connection, platform::Prompts& prompts);

    AccountList cbKontoBankDatas;  // "Konto"; choosing runs cbKontoBankDatasPropertiesEditValueChanged
    QString eBank;
    QString cbWaehrung;
    QString eKonto_Nr;             // "Bankkonto-Nr"
    QString ePostkonto;
    QString eIBAN;
    QString eBIC;

    // No account chosen, the inputs empty, the list filled anew.
    void reset(const std::vector<TKontoInfo>& bankAccounts);
    // An account was chosen: shows its stored bank data, or empty inputs.
    void cbKontoBankDatasPropertiesEditValueChanged();
    // "Speichern": stores the inputs as the bank data of the chosen account. True when stored.
    bool cxButton2Click();

private:
    void clearInputs();
    bool inputsValid();

    platform::db::Connection& connection_;
    platform::Prompts& prompts_;
};

}  // namespace app
