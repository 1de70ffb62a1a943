/*
 * Holds the main menu as one constexpr table with a row per MenuEntry. Each row gives the entry's
 * place, parent, caption, shortcut, command and two rules for its enabled state. MainMenuState
 * starts from each row's designed flag and caption. apply then changes them from MenuSwitches: by
 * the no-bookkeeping rule when nothing is open, and by the when-open rule otherwise. usable
 * combines an entry's flag with its parents' flags, and keysOwner finds which row with a command
 * owns a shortcut.
 */
#include "app/MainMenu.h"

namespace app {
namespace {

// Short names for the table's columns.
constexpr Shown Yes = Shown::Yes;
constexpr Shown No = Shown::No;
constexpr Shown WithAnalyser = Shown::WithAnalyser;
// nbKeep and opKeep leave an entry's current flag as it is; the other values force the flag or
// derive it from a switch.
constexpr NoBookkeeping nbKeep = NoBookkeeping::Unchanged;
constexpr NoBookkeeping nbOff = NoBookkeeping::Off;
constexpr NoBookkeeping nbOn = NoBookkeeping::On;
constexpr WhenOpen opKeep = WhenOpen::Unchanged;
constexpr WhenOpen opOn = WhenOpen::On;
constexpr WhenOpen opOff = WhenOpen::Off;
constexpr WhenOpen opFW = WhenOpen::WithForeignCurrencies;
constexpr WhenOpen opVat = WhenOpen::WithVatCodes;
constexpr WhenOpen opVatFree = WhenOpen::WhenVatFree;
constexpr WhenOpen opCurrentPeriod = WhenOpen::UnlessClosedPeriod;

// A main menu of the menu bar, an entry of a submenu, a toolbar button, an entry on no bar.
#define MENU(e, caption, nb, op) \
    MenuEntryRow{MenuEntry::e, #e, caption, "", Place::MenuBar, MenuEntry::e, Yes, nb, op, Command::None}
// A submenu row names its parent entry, which may itself be a submenu entry, such as Anlagen1 for
// AnlagenVerwaltung1.
#define ITEM(e, parent, caption, shortcut, shown, nb, op, command) \
    MenuEntryRow{MenuEntry::e, #e, caption, shortcut, Place::Submenu, MenuEntry::parent, shown, nb, op, Command::command}
// Arguments after the hint fill the row's following fields in order, the same fields the explicit
// Wechselkursdifferenzen row spells out.
#define TOOL(e, caption, hint, shown, nb, op, command, ...) \
    MenuEntryRow{MenuEntry::e, #e, caption, "", Place::ToolBar, MenuEntry::e, shown, nb, op, Command::command, hint, __VA_ARGS__}
// No-bar rows are never shown, but when they carry a command their shortcuts still count in
// keysOwner.
#define NOBAR(e, caption, shortcut, nb, op, command) \
    MenuEntryRow{MenuEntry::e, #e, caption, shortcut, Place::NoBar, MenuEntry::e, No, nb, op, Command::command}

// Row order must match MenuEntry exactly. The static_assert below checks this at compile time, so
// a new entry needs its row at the same position.
constexpr std::array<MenuEntryRow, kMenuEntryCount> kTable{{
    MENU(Buchhaltung1, "Buchhaltung", nbKeep, opOn),
    ITEM(Neu1, Buchhaltung1, "Neue Buchhaltung", "", Yes, nbKeep, opKeep, Neu1Click),
    ITEM(NeueBuchungsperiode1, Buchhaltung1, "Neue Buchungsperiode", "", Yes, nbOff, opOn, NeueBuchungsperiode1Click),
    ITEM(mVergleichswerte, Buchhaltung1, "Vergleichswerte Vorjahr aktualisieren", "", Yes, nbOff, opOn, mVergleichswerteClick),
    ITEM(ffnen1, Buchhaltung1, "Öffnen", "Ctrl+O", Yes, nbKeep, opKeep, SpeedButton_Open_Click),
    ITEM(Speichern1, Buchhaltung1, "Schliessen", "Ctrl+C", Yes, nbOff, opOn, sbCloseClick),
    ITEM(Anlagen1, Buchhaltung1, "Anlage-Buchhaltung", "", Yes, nbOff, opOn, None),
    ITEM(AnlagenVerwaltung1, Anlagen1, "Anlagen-Verwaltung", "", Yes, nbKeep, opKeep, AnlagenVerwaltung1Click),
    ITEM(AnlagenSpiegel1, Anlagen1, "Anlagen-Spiegel", "", Yes, nbKeep, opKeep, AnlagenSpiegel1Click),
    ITEM(Import1, Buchhaltung1, "Import", "", Yes, nbOff, opOn, None),
    ITEM(CSV1, Import1, "CSV System/Konsolidierung", "", Yes, nbKeep, opKeep, CSV1Click),
    ITEM(mESRImport, Import1, "ESR-Datei", "", Yes, nbKeep, opKeep, mESRImportClick),
    ITEM(ImportBrevaloDB, Import1, "Brevalo DB", "", Yes, nbOn, opOn, ImportBrevaloDBClick),
    ITEM(Vorjahressaldiimportieren2, Import1, "Vorjahressaldi importieren", "", Yes, nbKeep, opKeep, Vorjahressaldibernehmen1Click),
    ITEM(Export1, Buchhaltung1, "Export", "", Yes, nbOff, opOn, None),
    ITEM(CSV2, Export1, "CSV System/Konsolidierung", "", Yes, nbKeep, opKeep, CSV2Click),
    ITEM(DTA5, Export1, "DTA", "", No, nbOff, opOn, None),
    ITEM(mBackup, Buchhaltung1, "Backup", "", Yes, nbOff, opOn, mBackupClick),
    ITEM(mRestore, Buchhaltung1, "Restore", "", Yes, nbKeep, opKeep, mRestoreClick),
    ITEM(mPasswort, Buchhaltung1, "SYSDBA Passwort ändern", "", Yes, nbKeep, opKeep, mPasswordClick),
    ITEM(Beenden1, Buchhaltung1, "Beenden", "", Yes, nbKeep, opKeep, Beenden1Click),

    MENU(Stammdaten1, "Buchungen", nbOff, opOn),
    // Ctrl+E is "Buchungen erfassen" (on no bar), as the status bar names it.
    ITEM(mBuchungen, Stammdaten1, "Buchungen", "", Yes, nbKeep, opKeep, sbBuchungClick),
    ITEM(Buchu1, Stammdaten1, "Buchungstexte", "Ctrl+T", Yes, nbKeep, opKeep, StammtexteClick),
    // The journal page's buttons; Ctrl+I on that page opens the batch window too.
    ITEM(mBuchungErfassen, Stammdaten1, "Buchung erfassen", "", Yes, nbKeep, opKeep, Button_NeueBuchung_Click),
    ITEM(mWiederkBuchung, Stammdaten1, "Wiederk. Buchung", "", Yes, nbKeep, opKeep, WiederkBuchungClick),
    ITEM(Kontenplan1, Stammdaten1, "Kontenplan", "Ctrl+P", Yes, nbKeep, opCurrentPeriod, sbKontenrahmenClick),
    ITEM(mKonten, Stammdaten1, "Konten", "", Yes, nbKeep, opKeep, sbKontoClick),
    ITEM(mKontenAnalyse, Stammdaten1, "Konten-Analyse", "", WithAnalyser, nbKeep, opKeep, sbKontenAnalyseClick),

    MENU(Transaktionen1, "Transaktionen", nbOff, opOn),
    ITEM(Kontos1, Transaktionen1, "Kontopositionen", "Ctrl+K", Yes, nbKeep, opKeep, sbKontoClick),
    ITEM(Buchungensperren1, Transaktionen1, "Buchungen sperren", "", Yes, nbKeep, opKeep, Buchungensperren1Click),
    ITEM(Buchungenfreigeben1, Transaktionen1, "Buchungen freigeben", "", Yes, nbKeep, opKeep, Buchungenfreigeben1Click),

    MENU(Debitoren1, "Debitoren", nbOff, opOn),
    ITEM(OffenePosten1, Debitoren1, "Debitoren und Offene Posten", "Ctrl+D", Yes, nbKeep, opKeep, sbDebitorenClick),
    ITEM(Debitorenverwaltung1, Debitoren1, "Debitorenverwaltung", "", Yes, nbKeep, opKeep, Debitorenverwaltung1Click),
    ITEM(Zahlungszieleverwaltung1, Debitoren1, "Zahlungszieleverwaltung", "", Yes, nbKeep, opKeep, Zahlungszieleverwaltung1Click),

    MENU(Kreditoren1, "Kreditoren", nbOff, opOn),
    ITEM(OffenePosten2, Kreditoren1, "Kreditoren und Offene Posten", "Ctrl+L", Yes, nbKeep, opKeep, sbKreditorenClick),
    ITEM(Kreditorenverwaltung1, Kreditoren1, "Kreditorenverwaltung", "", Yes, nbKeep, opKeep, Kreditorenverwaltung1Click),
    ITEM(Zahlungszieleverwaltung2, Kreditoren1, "Zahlungszieleverwaltung", "", Yes, nbKeep, opKeep, Zahlungszieleverwaltung1Click),
    ITEM(Zahlbuchungen2, Kreditoren1, "Zahlbuchungen", "Ctrl+Z", No, nbKeep, opOff, None),
    ITEM(mZahlBuchungenCreditTransfer, Kreditoren1, "Zahlbuchungen ISO Credit Transfer", "Ctrl+Z", Yes, nbKeep, opOn, mZahlBuchungenCreditTransferClick),
    ITEM(mStatusReport, Kreditoren1, "Status Report einlesen", "", Yes, nbKeep, opKeep, mStatusReportClick),

    MENU(Rw1, "Kostenstellen", nbOff, opOn),
    ITEM(Kostenbuchungen, Rw1, "Kostenbuchungen", "", Yes, nbKeep, opKeep, KostenbuchungenClick),
    ITEM(Kostenstellen, Rw1, "Kostenstellen-Verwaltung", "Ctrl+S", Yes, nbKeep, opKeep, KostenstellenClick),
    ITEM(Kostenverteilung, Rw1, "Kostenverteilungs-Verwaltung", "", Yes, nbKeep, opKeep, KostenverteilungClick),
    ITEM(mBAB, Rw1, "BAB Provisorisch", "", Yes, nbKeep, opKeep, mBABClick),
    ITEM(mKostenPlan, Rw1, "Kostenstellenplan", "", Yes, nbKeep, opKeep, KostenstellenplanClick),
    ITEM(ManuelleKostenbuchungsErfassung1, Rw1, "Manuelle Kostenbuchungs-Erfassung", "", No, nbKeep, opKeep, None),

    MENU(Auswertungen1, "Auswertungen", nbOff, opOn),
    ITEM(Bilanz1, Auswertungen1, "Bilanz", "Ctrl+B", Yes, nbKeep, opKeep, sbBilanzClick),
    ITEM(Erfolgsrechnung1, Auswertungen1, "Erfolgsrechnung", "Ctrl+R", Yes, nbKeep, opOn, sbGuVClick),
    ITEM(BilanzmitzweiterWaehrung1, Auswertungen1, "Bilanz mit zweiter Währung", "", Yes, nbKeep, opFW, BilanzmitzweiterWaehrung1Click),
    MenuEntryRow{MenuEntry::Wechselkursdifferenzenerstellen1, "Wechselkursdifferenzenerstellen1",
                 "Wechselkursdifferenzen erstellen", "", Place::Submenu, MenuEntry::Auswertungen1, Yes, nbOff, opFW,
                 Command::Wechselkursdifferenzenerstellen1Click, "", "", /*designedEnabled=*/false},
    ITEM(mRundung, Auswertungen1, "Rundungsdifferenzen ausgleichen", "", Yes, nbKeep, opKeep, mRundungClick),

    MENU(Reports1, "Reports", nbOff, opOn),
    ITEM(Bilanz2, Reports1, "Bilanz", "", Yes, nbKeep, opKeep, Bilanz2Click),
    ITEM(BilanzmitzweiterWaehrung2, Reports1, "Bilanz mit zweiter Währung", "", Yes, nbKeep, opFW, BilanzmitzweiterWaehrung2Click),
    ITEM(Erfolgsrechnung2, Reports1, "Erfolgsrechnung", "", Yes, nbKeep, opOn, Erfolgsrechnung2Click),
    ITEM(BWA1, Reports1, "BWA", "Ctrl+A", Yes, nbKeep, opOn, sbBWAClick),
    ITEM(Saldenliste1, Reports1, "Saldenliste", "", Yes, nbKeep, opKeep, Saldenliste1Click),
    ITEM(ErfolgsrechnungMonatsvergleiche1, Reports1, "Erfolgsrechnung Monatsvergleiche", "", Yes, nbKeep, opKeep, ErfolgsrechnungMonatsvergleiche1Click),
    ITEM(Kontopositionen2, Reports1, "Kontopositionen", "", Yes, nbKeep, opKeep, Kontopositionen2Click),
    ITEM(MehrwertsteuerTabelle2, Reports1, "Mehrwertsteuer-Tabelle", "", Yes, nbKeep, opOn, MehrwertsteuerTabelle2Click),
    ITEM(WechselkursTabelle2, Reports1, "Wechselkurs-Tabelle", "", Yes, nbKeep, opFW, WechselkursTabelle2Click),
    ITEM(Anlagen2, Reports1, "Anlagen", "", Yes, nbKeep, opKeep, Anlagen2Click),
    ITEM(mDatenAufbau, Reports1, "Daten-Aufbau BWA", "", Yes, nbKeep, opKeep, mDatenAufbauClick),
    // The print dispatch for the page shown (the journal's report on the journal page).
    ITEM(mReportDrucken, Reports1, "Report drucken", "Ctrl+Shift+P", Yes, nbKeep, opKeep, PrintClick),
    ITEM(ReportDesigner1, Reports1, "Report-Designer", "", Yes, nbKeep, opKeep, None),
    ITEM(mDesignerBilanz, ReportDesigner1, "Bilanz", "", Yes, nbKeep, opKeep, mDesignerBilanzClick),
    ITEM(mDesignerErfolgsrechnung, ReportDesigner1, "Erfolgsrechnung", "", Yes, nbKeep, opKeep, mDesignerErfolgsrechnungClick),
    ITEM(mDesignerBWA, ReportDesigner1, "BWA", "", Yes, nbKeep, opKeep, mDesignerBWAClick),
    ITEM(mDesignerRechnung, ReportDesigner1, "Rechnung", "", Yes, nbKeep, opKeep, mDesignerRechnungClick),
    ITEM(mDesignerMahnung, ReportDesigner1, "Mahnung", "", Yes, nbKeep, opKeep, mDesignerMahnungClick),

    MENU(mMwSt, "Mehrwertsteuer", nbOff, opOn),
    ITEM(mEffMwSt, mMwSt, "Effektive MwSt-Abrechnung", "", Yes, nbKeep, opVat, mEffMwStClick),
    ITEM(mSaldo, mMwSt, "Saldosteuersätze", "", Yes, nbKeep, opVatFree, mSaldoClick),

    MENU(Einstellungen1, "Einstellungen", nbOff, opOn),
    ITEM(Buchhaltung2, Einstellungen1, "Aktuelle Buchhaltung", "", Yes, nbKeep, opOn, Buchhaltung2Click),
    ITEM(abelleneinstellungenspeichern1, Einstellungen1, "Tabelleneinstellungen speichern", "", Yes, nbKeep, opKeep, abelleneinstellungenspeichern1Click),

    MENU(Hilfe1, "Hilfe", nbKeep, opKeep),
    ITEM(MervoltHilfesystem1, Hilfe1, "Inhalt", "F1", Yes, nbKeep, opKeep, MervoltHilfesystem1Click),
    ITEM(mWeb, Hilfe1, "WEB", "", Yes, nbKeep, opKeep, mWebClick),
    ITEM(mMwStPauschal, Hilfe1, "MwSt Pauschal", "", Yes, nbKeep, opKeep, mMwStPauschalClick),
    ITEM(mMwStSaldo, Hilfe1, "MwSt Saldo", "", Yes, nbKeep, opKeep, mMwStSaldoClick),
    ITEM(mESR, Hilfe1, "ESR", "", Yes, nbKeep, opKeep, mESRClick),
    ITEM(About1, Hilfe1, "Info", "", Yes, nbKeep, opKeep, About1Click),

    TOOL(SpeedButton1, "Neu", "Neue Buchhaltung", Yes, nbKeep, opKeep, Neu1Click),
    TOOL(SpeedButton2, "Öffnen", "Buchhaltung öffnen", Yes, nbKeep, opKeep, SpeedButton_Open_Click),
    TOOL(sbClose, "Schliessen", "Buchhaltung schliessen", Yes, nbOff, opOn, sbCloseClick),
    TOOL(sbKontenrahmen, "Kontenrahmen", "Kontenrahmen", Yes, nbOff, opCurrentPeriod, sbKontenrahmenClick),
    TOOL(sbAnlagen, "Anlagen", "Anlagen-Verwaltung", Yes, nbOff, opOn, AnlagenVerwaltung1Click),
    TOOL(sbBuchung, "Buchungen", "Buchungen", Yes, nbOff, opOn, sbBuchungClick),
    TOOL(sbKonto, "Konten", "Konten und Kontopositionen", Yes, nbOff, opOn, sbKontoClick),
    TOOL(sbKontenAnalyse, "Analyse", "Konten-Analyse", WithAnalyser, nbKeep, opKeep, sbKontenAnalyseClick),
    TOOL(sbDebitoren, "Debitoren", "Offene Posten Debitoren", Yes, nbOff, opOn, sbDebitorenClick),
    TOOL(sbKreditoren, "Kreditoren", "Offene Posten Kreditoren", Yes, nbOff, opOn, sbKreditorenClick),
    TOOL(SBKostenstellen, "Kostenbuchungen", "Kostenbuchungen", Yes, nbOff, opOn, KostenbuchungenClick),
    TOOL(SBKostenverteilung, "Kostenstellen", "Kostenstellen-Verwaltung", Yes, nbOff, opOn, KostenstellenClick),
    TOOL(sbBilanz, "Bilanz", "Bilanz", Yes, nbOff, opOn, sbBilanzClick),
    TOOL(sbGuV, "GuV", "Erfolgsrechnung", Yes, nbOff, opOn, sbGuVClick, "ER"),
    TOOL(sbBWA, "BWA", "BWA", Yes, nbOff, opOn, sbBWAClick),
    TOOL(sbKurs, "Kurse", "Wechselkurstabelle", Yes, nbOff, opFW, sbKursClick),
    TOOL(sbMWST, "MwSt", "Umsatzsteuertabelle", Yes, nbOff, opVat, sbMWSTClick),

    // Their shortcuts act where a displayed entry does not already use the same keys; without a
    // bookkeeping they are off, so that no shortcut reaches a command that needs one.
    NOBAR(Buchungenerfassen1, "Buchungen erfassen", "Ctrl+E", nbOff, opOn, Buchungenerfassen1Click),
    NOBAR(Kostenstellen1, "Kostenstellen", "Ctrl+S", nbOff, opOn, KostenstellenClick),
    NOBAR(GuV1, "GuV", "Ctrl+G", nbOff, opOn, sbGuVClick),
    NOBAR(ER1, "EüR", "Ctrl+U", nbKeep, opOff, None),
    NOBAR(Passwort1, "Passwort erneuern", "", nbOff, opOn, None),
    NOBAR(Elster1, "Elster", "", nbOff, opKeep, None),
    NOBAR(FinanzOnline1, "FinanzOnline", "", nbOff, opKeep, None),
    NOBAR(DATEV4, "DATEV", "", nbOff, opKeep, None),
    NOBAR(DATEV5, "DATEV", "", nbOff, opKeep, None),
    NOBAR(MehrwertsteuerAbrechnung1, "Mehrwertsteuer-Abrechnung", "", nbOff, opKeep, None),
}};

#undef MENU
#undef ITEM
#undef TOOL
#undef NOBAR

// Each row's entry must equal its index, which lets menuRow index kTable without searching.
constexpr bool rowsFollowTheEnum()
{
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        if (static_cast<std::size_t>(kTable[i].entry) != i)
            return false;
    }
    return true;
}
static_assert(rowsFollowTheEnum(), "one row per MenuEntry, in enum order");

// Maps a rule to the enabled flag while a bookkeeping is open. For example, opVat entries turn on
// only when switches.UStFrei is false, and opVatFree entries only when it is true.
bool whenOpen(WhenOpen rule, const MenuSwitches& switches, bool current)
{
    switch (rule) {
    case WhenOpen::Unchanged: return current;
    case WhenOpen::On: return true;
    case WhenOpen::Off: return false;
    case WhenOpen::WithForeignCurrencies: return switches.KPandFW;
    case WhenOpen::WithVatCodes: return !switches.UStFrei;
    case WhenOpen::WhenVatFree: return switches.UStFrei;
    case WhenOpen::UnlessClosedPeriod: return !switches.closedPeriod;
    }
    // Reached only for a value outside the enum; the current flag is kept.
    return current;
}

// Rule used while no bookkeeping is open. Every menu bar entry except Buchhaltung1 and Hilfe1 uses
// nbOff, which disables it.
bool withoutBookkeeping(NoBookkeeping rule, bool current)
{
    switch (rule) {
    case NoBookkeeping::Unchanged: return current;
    case NoBookkeeping::Off: return false;
    case NoBookkeeping::On: return true;
    }
    return current;
}

}  // namespace

std::span<const MenuEntryRow> menuTable()
{
    // The span views the static table, so it stays valid for the whole run.
    return kTable;
}

const MenuEntryRow& menuRow(MenuEntry entry)
{
    // Indexing by the enum value is valid because of the static_assert above.
    return kTable[static_cast<std::size_t>(entry)];
}

const MenuEntryRow* keysOwner(const QString& keys)
{
    // An empty key text matches nothing, even though many rows have an empty shortcut.
    if (keys.isEmpty())
        return nullptr;
    for (const MenuEntryRow& row : kTable) {
        // Rows without a command are skipped, and the first match in table order wins. "Ctrl+Z"
        // skips Zahlbuchungen2 and returns mZahlBuchungenCreditTransfer. "Ctrl+S" returns the
        // Kostenstellen item before the no-bar Kostenstellen1.
        if (row.command != Command::None && keys == QLatin1String(row.shortcut))
            return &row;
    }
    return nullptr;
}

MainMenuState::MainMenuState()
{
    for (const MenuEntryRow& row : kTable) {
        // A fresh state therefore shows the table's designed flags and captions until the first
        // apply.
        enabled_[index(row.entry)] = row.designedEnabled;
        captions_[index(row.entry)] = QString::fromUtf8(row.caption);
    }
}

void MainMenuState::apply(const MenuSwitches& switches)
{
    for (const MenuEntryRow& row : kTable) {
        bool& enabled = enabled_[index(row.entry)];
        // With nothing open only the no-bookkeeping rule applies, and the captions are left as
        // they are.
        if (!switches.open) {
            // An Unchanged rule feeds back the previous flag, so the result depends on earlier
            // apply calls as well as on these switches.
            enabled = withoutBookkeeping(row.noBookkeeping, enabled);
            continue;
        }
        enabled = whenOpen(row.open, switches, enabled);
        // An empty openCaption keeps the current caption.
        if (*row.openCaption)
            captions_[index(row.entry)] = QString::fromUtf8(row.openCaption);
    }
}

bool MainMenuState::usable(MenuEntry entry) const
{
    const MenuEntryRow& row = menuRow(entry);
    // An entry is usable only if it is enabled and, for a submenu entry, its parent is usable too.
    // AnlagenVerwaltung1 needs Anlagen1, which in turn needs Buchhaltung1. A menu bar, toolbar or
    // no-bar row ends the walk.
    if (!enabled(entry))
        return false;
    return row.place != Place::Submenu || usable(row.parent);
}

}  // namespace app
