/*
 * Drives the layout designer and its two pick lists. Three cached lists (layouts, a layout's
 * categories, a category's accounts) each carry a focused index that is -1 when the list is empty.
 * They reload in a cascade: a layout change reloads the categories, and that reloads the accounts.
 * Kat_SelectionChange and Konto_SelectionChange switch the two handlers off while a list is
 * refilled, so the cascade runs once, after the focus is set. The pick dialogs reload their
 * choices on show and hand the chosen rows to the insert methods, which skip entries already in
 * the layout.
 */
#include "accounts/layouts/TGuVDatenDesigner.h"

#include "accounts/TKategorie.h"

#include "books/Context.h"
#include "books/ShellHooks.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Prompts.h"

#include <QStringList>

#include <algorithm>
#include <set>

namespace accounts {

namespace {

// Maps selected indexes to rows in selection order and drops out-of-range ones: with 3 rows and
// selected {2, 0, 5} the result is rows[2], rows[0]. A repeated index yields its row twice.
template <class Row>
std::vector<Row> chosen(const std::vector<Row>& rows, const std::vector<int>& selected)
{
    std::vector<Row> picked;
    for (int index : selected)
        if (index >= 0 && index < static_cast<int>(rows.size()))
            picked.push_back(rows[static_cast<std::size_t>(index)]);
    return picked;
}

// False for -1, the focus of an empty list.
template <class Row>
bool valid(const std::vector<Row>& rows, int row)
{
    return row >= 0 && row < static_cast<int>(rows.size());
}

}  // namespace

// The selection is cleared together with the reload, so indexes from an earlier show cannot pick
// rows of the new list.
void TGuVBWAKategorie::FormShow()
{
    Rows = designer_.store().categoryChoices();
    Selected.clear();
}

void TGuVBWAKategorie::bOKClick()
{
    designer_.InsertSelectedKategories(chosen(Rows, Selected));
}

void TGuVBWAKatKonto::FormShow()
{
    Rows = designer_.store().accountChoices();
    Selected.clear();
}

void TGuVBWAKatKonto::bOKClick()
{
    designer_.InsertSelectedKonten(chosen(Rows, Selected));
}

TGuVDatenDesigner::TGuVDatenDesigner(books::Context& context, TKategorie& kategorie)
    : AufbauNavigator(context.prompts())
    , KategorieNavigator(context.prompts())
    , KontoNavigator(context.prompts())
    , context_(context)
    , kategorie_(kategorie)
    , store_(context.UniDBConnection1())
{
    AufbauNavigator.deleteRecord = [this] { deleteAufbau(AufbauFocused); };
    KategorieNavigator.deleteRecord = [this] { deleteKategorie(KategorieFocused); };
    KontoNavigator.deleteRecord = [this] { deleteKonto(KontoFocused); };
}

// The handlers stay off while the layouts are read. The single call after they are turned on loads
// the categories and accounts of the first layout.
void TGuVDatenDesigner::FormShow()
{
    eAufbauBezeichnung.clear();
    rgGuVBWA = BWA;
    SelectedAufbau_ID = 0;
    SelectedKategorie_ID = 0;
    Kat_SelectionChange = false;
    readLayouts();
    Kat_SelectionChange = true;
    gAufbauDBTableView1SelectionChanged();
}

void TGuVDatenDesigner::readLayouts()
{
    Aufbau = store_.layouts(type());
    AufbauFocused = Aufbau.empty() ? -1 : 0;
}

void TGuVDatenDesigner::gAufbauDBTableView1SelectionChanged()
{
    if (!Kat_SelectionChange)
        return;
    // With no focused layout the ID is 0, which the assign buttons treat as nothing selected.
    SelectedAufbau_ID = valid(Aufbau, AufbauFocused) ? Aufbau[static_cast<std::size_t>(AufbauFocused)].ID : 0;
    Konto_SelectionChange = false;
    Kategorien = store_.categories(SelectedAufbau_ID);
    KategorieFocused = Kategorien.empty() ? -1 : 0;
    Konto_SelectionChange = true;
    gKategorieTableView1SelectionChanged();
}

void TGuVDatenDesigner::gKategorieTableView1SelectionChanged()
{
    if (!Konto_SelectionChange)
        return;
    SelectedKategorie_ID =
        valid(Kategorien, KategorieFocused) ? Kategorien[static_cast<std::size_t>(KategorieFocused)].ID : 0;
    Konten = store_.accounts(SelectedKategorie_ID);
    KontoFocused = Konten.empty() ? -1 : 0;
}

void TGuVDatenDesigner::bNeuClick()
{
    Kat_SelectionChange = false;
    // The layout is stored under the current type with whatever name is in the edit field,
    // including an empty one.
    const int id = store_.insertLayout(eAufbauBezeichnung, type());
    readLayouts();
    // Focus moves to the new row by its generated key. If the key is not in the reread list, the
    // focus stays on the first row that readLayouts set.
    for (std::size_t i = 0; i < Aufbau.size(); ++i)
        if (Aufbau[i].ID == id)
            AufbauFocused = static_cast<int>(i);
    Kat_SelectionChange = true;
    gAufbauDBTableView1SelectionChanged();
    eAufbauBezeichnung.clear();
}

void TGuVDatenDesigner::bKategorieClick()
{
    context_.dialogs().showModal(kategorie_);
}

void TGuVDatenDesigner::rgGuVBWAPropertiesChange()
{
    // type() maps GuV to 1 and BWA to 2, so switching the radio group reads the other type's
    // layouts.
    Kat_SelectionChange = false;
    readLayouts();
    Kat_SelectionChange = true;
    gAufbauDBTableView1SelectionChanged();
}

void TGuVDatenDesigner::bKat_ZuordnenClick()
{
    if (SelectedAufbau_ID == 0) {
        context_.prompts().message(kAufbauZuerstText, platform::MessageKind::Warning);
        return;
    }
    GuVBWAKategorie.FormShow();
    context_.dialogs().showModal(GuVBWAKategorie);
}

void TGuVDatenDesigner::bKonto_ZuordnenClick()
{
    if (SelectedKategorie_ID == 0) {
        context_.prompts().message(kKategorieZuerstText, platform::MessageKind::Warning);
        return;
    }
    GuVBWAKatKonto.FormShow();
    context_.dialogs().showModal(GuVBWAKatKonto);
}

void TGuVDatenDesigner::skipped(const QStringList& names)
{
    if (!names.isEmpty())
        context_.prompts().message(kBereitsImAufbauText.arg(names.join(QStringLiteral(", "))),
                                   platform::MessageKind::Information);
}

void TGuVDatenDesigner::InsertSelectedKategories(const std::vector<KategorieEntry>& selected)
{
    if (SelectedAufbau_ID == 0)
        return;
    // Reads the layout's categories from the store, not the cached list. Each chosen code goes
    // into the same set, which also catches a code chosen twice: with 4400 in the layout and 4400,
    // 4500, 4500 chosen, 4500 is inserted once, and 4400 and the second 4500 are listed as
    // skipped.
    std::set<int> inLayout;
    for (const LayoutCategoryRow& row : store_.categories(SelectedAufbau_ID))
        inLayout.insert(row.Kategorie_ID);
    QStringList skippedNames;
    for (const KategorieEntry& category : selected) {
        if (!inLayout.insert(category.Kat_Code).second) {
            skippedNames << QString::number(category.Kat_Code) + QLatin1Char(' ') + category.Kategorie;
            continue;
        }
        store_.insertCategory(SelectedAufbau_ID, category);
    }
    Konto_SelectionChange = false;
    Kategorien = store_.categories(SelectedAufbau_ID);
    if (!valid(Kategorien, KategorieFocused))
        KategorieFocused = Kategorien.empty() ? -1 : 0;
    Konto_SelectionChange = true;
    gKategorieTableView1SelectionChanged();
    skipped(skippedNames);
}

void TGuVDatenDesigner::InsertSelectedKonten(const std::vector<AccountChoice>& selected)
{
    if (SelectedKategorie_ID == 0)
        return;
    // Duplicates are checked against the accounts of every category of the layout, so this path
    // puts an account in at most one category of a layout.
    const std::vector<int> numbers = store_.accountsOfLayout(SelectedAufbau_ID);
    std::set<int> inLayout(numbers.begin(), numbers.end());
    QStringList skippedNames;
    for (const AccountChoice& account : selected) {
        if (!inLayout.insert(account.Konto_Nr).second) {
            skippedNames << QString::number(account.Konto_Nr) + QLatin1Char(' ') + account.Name;
            continue;
        }
        store_.insertAccount(SelectedKategorie_ID, account);
    }
    Konten = store_.accounts(SelectedKategorie_ID);
    skipped(skippedNames);
}

void TGuVDatenDesigner::renameAufbau(int row, const QString& name)
{
    if (!valid(Aufbau, row))
        return;
    // The store is written first and the cached row updated after, so the list shows the new name
    // without a reread.
    store_.renameLayout(Aufbau[static_cast<std::size_t>(row)].ID, name);
    Aufbau[static_cast<std::size_t>(row)].Bezeichnung = name;
}

void TGuVDatenDesigner::renameKategorie(int row, const QString& name)
{
    if (!valid(Kategorien, row))
        return;
    store_.renameCategory(Kategorien[static_cast<std::size_t>(row)].ID, name);
    Kategorien[static_cast<std::size_t>(row)].Name = name;
}

void TGuVDatenDesigner::renameKonto(int row, const QString& name)
{
    if (!valid(Konten, row))
        return;
    store_.renameAccount(Konten[static_cast<std::size_t>(row)].ID, name);
    Konten[static_cast<std::size_t>(row)].Name = name;
}

void TGuVDatenDesigner::deleteAufbau(int row)
{
    if (!valid(Aufbau, row))
        return;
    // The store removes the layout together with its categories and accounts. Focus stays at the
    // same index or moves to the new last row: deleting row 2 of 3 leaves 2 rows with focus 1.
    store_.deleteLayout(Aufbau[static_cast<std::size_t>(row)].ID);
    Kat_SelectionChange = false;
    readLayouts();
    AufbauFocused = Aufbau.empty() ? -1 : std::min(row, static_cast<int>(Aufbau.size()) - 1);
    Kat_SelectionChange = true;
    gAufbauDBTableView1SelectionChanged();
}

void TGuVDatenDesigner::deleteKategorie(int row)
{
    if (!valid(Kategorien, row))
        return;
    store_.deleteCategory(Kategorien[static_cast<std::size_t>(row)].ID);
    Konto_SelectionChange = false;
    Kategorien = store_.categories(SelectedAufbau_ID);
    KategorieFocused = Kategorien.empty() ? -1 : std::min(row, static_cast<int>(Kategorien.size()) - 1);
    Konto_SelectionChange = true;
    gKategorieTableView1SelectionChanged();
}

void TGuVDatenDesigner::deleteKonto(int row)
{
    if (!valid(Konten, row))
        return;
    store_.deleteAccount(Konten[static_cast<std::size_t>(row)].ID);
    Konten = store_.accounts(SelectedKategorie_ID);
    KontoFocused = Konten.empty() ? -1 : std::min(row, static_cast<int>(Konten.size()) - 1);
}

void installLayoutCommands(books::ShellHooks& hooks, TGuVDatenDesigner& designer)
{
    // The command captures the designer by reference, so the designer must outlive the registered
    // command.
    hooks.setCommand(books::Command::mDatenAufbauClick, [&designer] { designer.mDatenAufbauClick(); });
}

void TGuVDatenDesigner::mDatenAufbauClick()
{
    context_.dialogs().showModal(*this);
}

void TGuVDatenDesigner::FormClose()
{
    // Both handlers are switched off before the lists are cleared and stay off until the next
    // FormShow turns them on.
    Kat_SelectionChange = false;
    Konto_SelectionChange = false;
    Aufbau.clear();
    Kategorien.clear();
    Konten.clear();
}

}  // namespace accounts
