/*
 * Builds a column header's context menu. Each action captures the view and the column key, not the
 * index, and reads the view's current sorting or grouping only when triggered. The menu goes to
 * the caller, and the actions use the view as their context object.
 */
#include "platform/grid/GridHeaderMenu.h"

#include "platform/grid/GridView.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace platform::grid {
namespace {

// Drops every sort key of the column, compared without regard to case.
SortKeys without(SortKeys sorting, const QString& key)
{
    std::erase_if(sorting, [&](const SortKey& sort) { return sameKey(sort.key, key); });
    return sorting;
}

}  // namespace

std::unique_ptr<QMenu> buildHeaderMenu(GridView& view, int column)
{
    auto menu = std::make_unique<QMenu>();
    const GridTexts& texts = view.texts();
    // A copy, so the entries' enabled states follow the definition as it was when the menu was
    // built.
    const GridColumn definition = view.columns()[static_cast<std::size_t>(column)];
    const QString key = definition.key;
    GridView* target = &view;

    const bool sorted = std::any_of(view.sorting().begin(), view.sorting().end(),
                                    [&](const SortKey& sort) { return sameKey(sort.key, key); });
    // Ascending and descending replace the whole sorting with this one column, while clearing
    // removes only this column and keeps the others.
    QAction* ascending = menu->addAction(texts.text(GridText::SortAscending), target,
                                         [target, key] { target->setSorting({{key, SortDirection::Ascending}}); });
    QAction* descending = menu->addAction(texts.text(GridText::SortDescending), target,
                                          [target, key] { target->setSorting({{key, SortDirection::Descending}}); });
    QAction* clear = menu->addAction(texts.text(GridText::ClearSorting), target,
                                     [target, key] { target->setSorting(without(target->sorting(), key)); });
    ascending->setEnabled(definition.sortable);
    descending->setEnabled(definition.sortable);
    clear->setEnabled(sorted);

    if (view.isGroupingAllowed()) {
        menu->addSeparator();
        // Grouping is matched without regard to case; ungrouping removes every entry of the key,
        // and grouping appends the key as the last level.
        if (view.grouping().contains(key, Qt::CaseInsensitive)) {
            menu->addAction(texts.text(GridText::Ungroup), target, [target, key] {
                QStringList grouping = target->grouping();
                grouping.removeIf([&](const QString& grouped) { return sameKey(grouped, key); });
                target->setGrouping(grouping);
            });
        } else {
            menu->addAction(texts.text(GridText::GroupByColumn), target,
                            [target, key] { target->setGrouping(QStringList(target->grouping()) << key); });
        }
    }
    // Expand and collapse appear whenever the view is grouped, whether or not grouping is allowed.
    if (!view.grouping().isEmpty()) {
        menu->addAction(texts.text(GridText::ExpandAll), target, [target] { target->expandAllGroups(); });
        menu->addAction(texts.text(GridText::CollapseAll), target, [target] { target->collapseAllGroups(); });
    }

    menu->addSeparator();
    QAction* footer = menu->addAction(texts.text(GridText::Footer));
    footer->setCheckable(true);
    footer->setChecked(view.isFooterVisible());
    // The check box sets the footer on each toggle, with the view as the receiver of the
    // connection.
    QObject::connect(footer, &QAction::toggled, target, [target](bool on) { target->setFooterVisible(on); });

    menu->addSeparator();
    QAction* remove = menu->addAction(texts.text(GridText::RemoveColumn), target,
                                      [target, key] { target->setColumnVisible(key, false); });
    // Hiding is enabled only for a visible column that the user is offered, and never for the last
    // visible one.
    remove->setEnabled(definition.offered && definition.visible && view.visibleColumnKeys().size() > 1);
    menu->addAction(texts.text(GridText::ColumnChooser), target, [target] { target->showColumnChooser(); });

    menu->addSeparator();
    menu->addAction(texts.text(GridText::BestFit), target, [target, key] { target->bestFit(key); });
    menu->addAction(texts.text(GridText::BestFitAll), target, [target] { target->bestFitAll(); });
    return menu;
}

// Compares the exact caption, so an ampersand in the action's text must match too.
bool disableFirstEntryCaptioned(QMenu& menu, const QString& caption)
{
    for (QAction* action : menu.actions()) {
        if (!action->isSeparator() && action->text() == caption) {
            action->setEnabled(false);
            return true;
        }
    }
    return false;
}

}  // namespace platform::grid
