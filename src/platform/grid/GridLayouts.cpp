/*
 * Maps each grid view to its ini file in the program folder and moves layouts between those files
 * and the attached views. Reading a layout calls `apply`, which hands it straight to the view's
 * `LayoutTarget` when the view is attached. Otherwise the layout is parked in `waiting_` until
 * `attach` applies it. `saveAll` writes each view in `kSaveOrder`, taking the live layout of an
 * attached view, or else a parked layout that was never applied. The per-view filter flag from
 * `kLayoutFiles` is passed to both reading and writing, so a file is always written and read with
 * the same filter choice.
 */
#include "platform/grid/GridLayouts.h"

#include "platform/ui/Prompts.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace platform::grid {
namespace {

// One row of `kLayoutFiles`; `filter` decides both whether the file stores the filter and whether
// restoring applies it.
struct LayoutFileEntry {
    LayoutView view;
    const char* fileName;
    LayoutFilter filter;
    const char* caption;  // the table as the user knows it, for the confirmation
};

// Which view keeps its layout in which file, and whether its filter is kept too.
constexpr std::array<LayoutFileEntry, 11> kLayoutFiles{{
    {LayoutView::Journal, "cxGridProperties_a.ini", LayoutFilter::Without, "Buchungen"},
    {LayoutView::PendingBookings, "cxGridProperties_a1.ini", LayoutFilter::Without, "Stapelbuchungen"},
    {LayoutView::CostPositions, "cxGridProperties_a2.ini", LayoutFilter::Without, "Kostenbuchungen"},
    {LayoutView::LedgerAccounts, "cxGridProperties_b.ini", LayoutFilter::Without, "Konten"},
    {LayoutView::LedgerRows, "cxGridProperties_c.ini", LayoutFilter::Without, "Kontopositionen"},
    {LayoutView::Debtors, "cxGridProperties_d.ini", LayoutFilter::Without, "Debitoren"},
    {LayoutView::DebtorItems, "cxGridProperties_e.ini", LayoutFilter::Without, "Offene Posten Debitoren"},
    {LayoutView::Creditors, "cxGridProperties_f.ini", LayoutFilter::Without, "Kreditoren"},
    {LayoutView::CreditorItems, "cxGridProperties_g.ini", LayoutFilter::Without, "Offene Posten Kreditoren"},
    {LayoutView::BalanceSheet, "cxGridProperties_k.ini", LayoutFilter::With, "Bilanz"},
    {LayoutView::IncomeStatement, "cxGridProperties_l.ini", LayoutFilter::With, "ER"},
}};

// The eleven views in the order `saveAll` writes them. All eleven `LayoutView` values appear here,
// so every attached or waiting view is reached.
const std::vector<LayoutView> kSaveOrder{
    LayoutView::PendingBookings, LayoutView::CostPositions, LayoutView::Journal,
    LayoutView::LedgerAccounts,  LayoutView::LedgerRows,    LayoutView::BalanceSheet,
    LayoutView::IncomeStatement, LayoutView::Debtors,       LayoutView::DebtorItems,
    LayoutView::Creditors,       LayoutView::CreditorItems,
};

// The balance sheet and income statement views, restored at opening whether or not the journal
// file exists.
const std::vector<LayoutView> kStatementViews{LayoutView::BalanceSheet, LayoutView::IncomeStatement};

// Restored at opening only when the journal's file exists; it adds the two batch views, which are
// not restored at creation.
const std::vector<LayoutView> kOpeningViews{
    LayoutView::Journal,        LayoutView::PendingBookings, LayoutView::CostPositions,
    LayoutView::LedgerAccounts, LayoutView::LedgerRows,      LayoutView::Debtors,
    LayoutView::DebtorItems,    LayoutView::Creditors,       LayoutView::CreditorItems,
};

// Restored at creation; it lacks the batch views and the two statement views.
const std::vector<LayoutView> kCreationViews{
    LayoutView::Journal, LayoutView::LedgerAccounts, LayoutView::LedgerRows,    LayoutView::Debtors,
    LayoutView::DebtorItems, LayoutView::Creditors,  LayoutView::CreditorItems,
};

// Every `LayoutView` value has exactly one row in `kLayoutFiles`, so the search always finds an
// entry.
const LayoutFileEntry& entryOf(LayoutView view)
{
    return *std::find_if(kLayoutFiles.begin(), kLayoutFiles.end(),
                         [view](const LayoutFileEntry& entry) { return entry.view == view; });
}

}  // namespace

GridLayouts::GridLayouts(ProgramFolder folder) : folder_(std::move(folder)) {}

// A second attach of the same view replaces the earlier target and hook.
void GridLayouts::attach(LayoutView view, LayoutTarget& target, RestoreHook hook)
{
    attached_[view] = Attached{&target, std::move(hook)};
    // The view is stored in `attached_` first, so that `apply` finds it and does not park the
    // layout again.
    if (const auto waiting = waiting_.find(view); waiting != waiting_.end()) {
        // Copied out before `erase`, because the erase destroys the map entry that
        // `waiting->second` refers to.
        const GridLayout layout = waiting->second;
        waiting_.erase(waiting);
        apply(view, layout);
    }
}

// Layouts read after this are parked again, and `saveAll` writes nothing for this view unless one
// is parked.
void GridLayouts::detach(LayoutView view)
{
    attached_.erase(view);
}

QString GridLayouts::fileName(LayoutView view)
{
    return QString::fromLatin1(entryOf(view).fileName);
}

QString GridLayouts::filePath(LayoutView view) const
{
    return folder_.filePath(fileName(view));
}

const QString& GridLayouts::savedMessage()
{
    static const QString message = QStringLiteral(
        "Die Einstellungen der Tabellen für Buchungen, Konten, Bilanz, ER, Offene Posten Debitoren, "
        "Offene Posten Kreditoren und Zahlungsliste wurden gespeichert!");
    return message;
}

// Joins the captions with ", " and puts " und " before the last one. For example, {"Konten",
// "Debitoren", "Bilanz"} gives "Konten, Debitoren und Bilanz", and a single table stands alone.
QString GridLayouts::savedMessage(const QStringList& tables)
{
    // `first()` needs a non-empty list; `saveAll` never passes an empty one, because every
    // attached or waiting view lies in `kSaveOrder`.
    QString list = tables.first();
    for (qsizetype i = 1; i < tables.size(); ++i)
        list += (i + 1 == tables.size() ? QStringLiteral(" und ") : QStringLiteral(", ")) + tables.at(i);
    return QStringLiteral("Die Einstellungen der Tabellen für %1 wurden gespeichert!").arg(list);
}

const QString& GridLayouts::nothingToSaveMessage()
{
    static const QString message = QStringLiteral(
        "Es ist keine Tabelle geöffnet: Es wurden keine Tabelleneinstellungen gespeichert.");
    return message;
}

// An attached view wins over a parked layout for the same view, since its live layout is what the
// user sees now.
bool GridLayouts::saveAll(Prompts& prompts)
{
    // Only this case writes nothing. With any view attached or waiting, at least one file is
    // written.
    if (attached_.empty() && waiting_.empty()) {
        prompts.message(nothingToSaveMessage());
        return false;
    }
    QStringList written;
    try {
        for (const LayoutView view : kSaveOrder) {
            const LayoutFilter filter = entryOf(view).filter;
            if (const auto attached = attached_.find(view); attached != attached_.end())
                LayoutFile::write(filePath(view), attached->second.target->captureLayout(), filter);
            else if (const auto waiting = waiting_.find(view); waiting != waiting_.end())
                LayoutFile::write(filePath(view), waiting->second, filter);
            else
                continue;
            // Captions are gathered only for files that were written; a `LayoutError` skips the
            // confirmation entirely.
            written << QString::fromUtf8(entryOf(view).caption);
        }
    } catch (const LayoutError& error) {
        prompts.message(error.message(), MessageKind::Error);
        return false;
    }
    // When all eleven were written, the fixed message is used; otherwise only the written tables
    // are named.
    prompts.message(written.size() == qsizetype(kSaveOrder.size()) ? savedMessage() : savedMessage(written));
    return true;
}

// The statement files are read even without the journal's file, and a missing one is skipped by
// `restore`.
void GridLayouts::restoreAtOpening()
{
    restore(kStatementViews);
    if (QFileInfo::exists(filePath(LayoutView::Journal)))
        restore(kOpeningViews);
}

// Only views for which a file exists and can be read are changed.
void GridLayouts::restoreAtCreation()
{
    if (QFileInfo::exists(filePath(LayoutView::Journal)))
        restore(kCreationViews);
}

void GridLayouts::restore(const std::vector<LayoutView>& views)
{
    for (const LayoutView view : views) {
        // A missing or unreadable file leaves the view as it is.
        if (const auto layout = LayoutFile::read(filePath(view), entryOf(view).filter))
            apply(view, *layout);
    }
}

// Without an attached target, the layout waits; a later read for the same view overwrites a
// waiting one.
void GridLayouts::apply(LayoutView view, const GridLayout& layout)
{
    const auto attached = attached_.find(view);
    if (attached == attached_.end()) {
        waiting_[view] = layout;
        return;
    }
    // The hook hears the end of the restore also when it fails.
    struct HookScope {
        const RestoreHook& hook;
        explicit HookScope(const RestoreHook& h) : hook(h) { if (hook) hook(true); }
        // Runs while the stack unwinds when `applyLayout` throws, so the view is always told that
        // restoring has ended.
        ~HookScope() { if (hook) hook(false); }
    } scope(attached->second.hook);
    attached->second.target->applyLayout(layout, entryOf(view).filter);
}

}  // namespace platform::grid
