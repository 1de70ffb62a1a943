#pragma once

#include "books/ShellHooks.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace app {

using books::Command;

// Every entry of the menu bar and the toolbar, and the entries that sit on no bar, in the order
// in which they are shown.
enum class MenuEntry : std::uint8_t {
    // Menu bar.
    Buchhaltung1, Neu1, NeueBuchungsperiode1, mVergleichswerte, ffnen1, Speichern1,
    Anlagen1, AnlagenVerwaltung1, AnlagenSpiegel1,
    Import1, CSV1, mESRImport, ImportBrevaloDB, Vorjahressaldiimportieren2,
    Export1, CSV2, DTA5,
    mBackup, mRestore, mPasswort, Beenden1,
    Stammdaten1, mBuchungen, Buchu1, mBuchungErfassen, mWiederkBuchung, Kontenplan1, mKonten, mKontenAnalyse,
    Transaktionen1, Kontos1, Buchungensperren1, Buchungenfreigeben1,
    Debitoren1, OffenePosten1, Debitorenverwaltung1, Zahlungszieleverwaltung1,
    Kreditoren1, OffenePosten2, Kreditorenverwaltung1, Zahlungszieleverwaltung2, Zahlbuchungen2,
    mZahlBuchungenCreditTransfer, mStatusReport,
    Rw1, Kostenbuchungen, Kostenstellen, Kostenverteilung, mBAB, mKostenPlan, ManuelleKostenbuchungsErfassung1,
    Auswertungen1, Bilanz1, Erfolgsrechnung1, BilanzmitzweiterWaehrung1, Wechselkursdifferenzenerstellen1, mRundung,
    Reports1, Bilanz2, BilanzmitzweiterWaehrung2, Erfolgsrechnung2, BWA1, Saldenliste1,
    ErfolgsrechnungMonatsvergleiche1, Kontopositionen2, MehrwertsteuerTabelle2, WechselkursTabelle2, Anlagen2,
    mDatenAufbau, mReportDrucken, ReportDesigner1, mDesignerBilanz, mDesignerErfolgsrechnung, mDesignerBWA, mDesignerRechnung,
    mDesignerMahnung,
    mMwSt, mEffMwSt, mSaldo,
    Einstellungen1, Buchhaltung2, abelleneinstellungenspeichern1,
    Hilfe1, MervoltHilfesystem1, mWeb, mMwStPauschal, mMwStSaldo, mESR, About1,
    // Toolbar.
    SpeedButton1, SpeedButton2, sbClose, sbKontenrahmen, sbAnlagen, sbBuchung, sbKonto, sbKontenAnalyse,
    sbDebitoren, sbKreditoren, SBKostenstellen, SBKostenverteilung, sbBilanz, sbGuV, sbBWA, sbKurs, sbMWST,
    // On no bar: never displayed; the shortcut of one with a command acts.
    Buchungenerfassen1, Kostenstellen1, GuV1, ER1, Passwort1, Elster1, FinanzOnline1, DATEV4, DATEV5,
    MehrwertsteuerAbrechnung1,
    Count
};

constexpr std::size_t kCommandCount = static_cast<std::size_t>(Command::Count);
constexpr std::size_t kMenuEntryCount = static_cast<std::size_t>(MenuEntry::Count);

// Where an entry sits.
enum class Place : std::uint8_t { MenuBar, Submenu, ToolBar, NoBar };

// Whether an entry is displayed.
enum class Shown : std::uint8_t {
    Yes,
    No,               // an entry without a command of its own
    WithAnalyser,     // only when the account analyser program is installed
};

// An entry's enabled state without a bookkeeping (after start and after closing).
enum class NoBookkeeping : std::uint8_t { Unchanged, Off, On };

// An entry's enabled state after a bookkeeping has been opened.
enum class WhenOpen : std::uint8_t {
    Unchanged,
    On,
    Off,
    WithForeignCurrencies,   // on when the bookkeeping keeps foreign currencies (KPandFW)
    WithVatCodes,            // on unless the bookkeeping is VAT-free (UStFrei)
    WhenVatFree,             // on when the bookkeeping is VAT-free (UStFrei)
    UnlessClosedPeriod,      // on unless the period has been closed into a new one (Status "NewPeriod")
};

// One row of the menu table.
struct MenuEntryRow {
    MenuEntry entry;
    const char* name;       // object name, as the program's code names the entry
    const char* caption;
    const char* shortcut;   // portable key sequence text ("Ctrl+O"), or empty
    Place place;
    MenuEntry parent;       // the submenu an entry of Place::Submenu belongs to
    Shown shown;
    NoBookkeeping noBookkeeping;
    WhenOpen open;
    Command command;
    const char* hint = "";         // tool tip of a toolbar button
    const char* openCaption = "";  // caption set when a bookkeeping is opened, or empty
    bool designedEnabled = true;
};

// The table, one row per MenuEntry in enum order.
std::span<const MenuEntryRow> menuTable();
const MenuEntryRow& menuRow(MenuEntry entry);

// The entry that a key sequence ("Ctrl+B", as the table writes it) belongs to: the first in the
// table with these keys and a command. Other entries with the same keys show them in no menu and
// do not act on them.
const MenuEntryRow* keysOwner(const QString& keys);

// What opening a bookkeeping switches on.
struct MenuSwitches {
    bool open = false;
    bool KPandFW = false;         // foreign currencies are used
    bool UStFrei = false;         // no VAT codes
    bool closedPeriod = false;    // the settings row's Status is "NewPeriod"
};

// The enabled flags and captions of the main window's entries. Starts as designed;
// `apply` switches to the state without a bookkeeping or with an open one. Single entries
// are switched by the features that own them (creating a bookkeeping, the settings dialog).
class MainMenuState {
public:
    MainMenuState();

    void apply(const MenuSwitches& switches);

    bool enabled(MenuEntry entry) const { return enabled_[index(entry)]; }
    void setEnabled(MenuEntry entry, bool enabled) { enabled_[index(entry)] = enabled; }
    const QString& caption(MenuEntry entry) const { return captions_[index(entry)]; }
    void setCaption(MenuEntry entry, const QString& caption) { captions_[index(entry)] = caption; }

    // Enabled and every submenu above it enabled too: what the user can actually use.
    bool usable(MenuEntry entry) const;

private:
    static std::size_t index(MenuEntry entry) { return static_cast<std::size_t>(entry); }

    std::array<bool, kMenuEntryCount> enabled_;
    std::array<QString, kMenuEntryCount> captions_;
};

}  // namespace app
