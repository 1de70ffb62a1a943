#pragma once

#include <cstdint>
#include <functional>

namespace books {

// The commands of the main window, named after their handlers. Several entries may share one
// command (the toolbar button and the menu entry of the same function). The main window's menu
// table names the entries that run them; each subsystem installs the hooks of the commands it
// builds (ShellHooks::setCommand).
enum class Command : std::uint8_t {
    None,
    // "Buchhaltung"
    Neu1Click, NeueBuchungsperiode1Click, mVergleichswerteClick, SpeedButton_Open_Click, sbCloseClick,
    AnlagenVerwaltung1Click, AnlagenSpiegel1Click, CSV1Click, mESRImportClick, ImportBrevaloDBClick,
    Vorjahressaldibernehmen1Click, CSV2Click, mBackupClick, mRestoreClick, mPasswordClick, Beenden1Click,
    // "Buchungen", "Transaktionen"
    sbBuchungClick, StammtexteClick, sbKontenrahmenClick, sbKontoClick, sbKontenAnalyseClick,
    Buchungensperren1Click, Buchungenfreigeben1Click,
    // "Debitoren", "Kreditoren"
    sbDebitorenClick, Debitorenverwaltung1Click, Zahlungszieleverwaltung1Click, sbKreditorenClick,
    Kreditorenverwaltung1Click, mZahlBuchungenCreditTransferClick, mStatusReportClick,
    // "Kostenstellen"
    KostenbuchungenClick, KostenstellenClick, KostenverteilungClick, mBABClick,
    // "Auswertungen", "Reports"
    sbBilanzClick, sbGuVClick, BilanzmitzweiterWaehrung1Click, Wechselkursdifferenzenerstellen1Click, mRundungClick,
    Bilanz2Click, BilanzmitzweiterWaehrung2Click, Erfolgsrechnung2Click, sbBWAClick, Saldenliste1Click,
    ErfolgsrechnungMonatsvergleiche1Click, Kontopositionen2Click, MehrwertsteuerTabelle2Click,
    WechselkursTabelle2Click, Anlagen2Click, mDatenAufbauClick, mDesignerBilanzClick,
    mDesignerErfolgsrechnungClick, mDesignerBWAClick, mDesignerRechnungClick, mDesignerMahnungClick,
    // The report dispatch of the page shown.
    PrintClick,
    // "Mehrwertsteuer", exchange rates
    mEffMwStClick, mSaldoClick, sbKursClick, sbMWSTClick,
    // "Einstellungen"
    Buchhaltung2Click, abelleneinstellungenspeichern1Click,
    // "Hilfe"
    MervoltHilfesystem1Click, mWebClick, mMwStPauschalClick, mMwStSaldoClick, mESRClick, About1Click,
    // The journal page's "Buchung erfassen" (also Ctrl+I on that page) and "Wiederk. Buchung".
    Button_NeueBuchung_Click, WiederkBuchungClick,
    // "Buchungen erfassen" (Ctrl+E): the journal page with the batch window in front.
    Buchungenerfassen1Click,
    // "Kostenstellen" › "Kostenstellenplan".
    KostenstellenplanClick,
    Count
};

// What a subsystem may ask of the main window: a hook for a command of the menu table, and how a
// window beside the main window is closed or reset when the bookkeeping closes.
class ShellHooks {
public:
    virtual ~ShellHooks() = default;
    virtual void setCommand(Command command, std::function<void()> hook) = 0;
    virtual void registerWorkingWindow(std::function<void()> closeOrReset) = 0;
};

}  // namespace books
