/*
 * Edits the booking master texts held by TBTexte in a dialog. A one-column grid shows the logic's
 * Rows. Every edit, insert, delete or refresh goes to the logic first, and then the grid is
 * reloaded from Rows. The focused grid row is written back to the logic's FocusedRow, which its
 * delete and edit calls work on, and loadRows restores that focus after each reload. OK and Cancel
 * run the logic's button handlers before closing the dialog.
 */
#include "journal/ui/BookingTextsDialog.h"

#include "journal/BookingTexts.h"

#include "platform/grid/GridData.h"
#include "platform/grid/GridView.h"
#include "platform/grid/NavigatorBar.h"
#include "platform/ui/DialogButtons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace journal {

using platform::grid::NavigatorButton;

BookingTextsDialog::BookingTextsDialog(TBTexte& logic, const platform::grid::GridTexts& texts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , logic_(logic)
    , grid_(new platform::grid::GridView(this))
{
    setWindowTitle(TBTexte::Caption);
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    grid_->setTexts(texts);
    grid_->setColumns({platform::grid::GridColumn{.key = "Text", .caption = "Text", .editable = true, .width = 420}});
    grid_->setSorting({{QStringLiteral("Text"), platform::grid::SortDirection::Ascending}});
    // Only the tree view's Base colour is changed, so the cells show on white while the rest of
    // its palette stays as it was.
    QPalette white = grid_->treeView().palette();
    white.setColor(QPalette::Base, Qt::white);
    grid_->treeView().setPalette(white);
    // Post gets an empty caption. Post and Cancel clicks reach the switch below but fall to its
    // default and do nothing.
    auto* navigator = new platform::grid::NavigatorBar(
        {{NavigatorButton::Insert, QStringLiteral("Einfügen")}, {NavigatorButton::Delete, QStringLiteral("Löschen")},
         {NavigatorButton::Edit, QStringLiteral("Editieren")}, {NavigatorButton::Post, QString()},
         {NavigatorButton::Cancel, QStringLiteral("Abbrechen")}, {NavigatorButton::Refresh, QStringLiteral("Refresh")}},
        this);
    navigator->setObjectName(QStringLiteral("Navigator"));
    const auto [ok, cancel, buttons] = platform::okCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(TBTexte::Label, this));
    layout->addWidget(grid_, 1);
    layout->addWidget(navigator);
    layout->addLayout(buttons);
    resize(480, 420);

    connect(grid_, &platform::grid::GridView::focusedRowChanged, this, [this](int row) { logic_.FocusedRow = row; });
    connect(grid_, &platform::grid::GridView::cellEdited, this,
            [this](int row, const QString&, const platform::db::Value& value) {
                // A non-text value, such as a cleared cell, reaches the logic as an empty string.
                const auto* text = std::get_if<QString>(&value);
                logic_.changeText(row, text ? *text : QString());
                loadRows();
            });
    connect(navigator, &platform::grid::NavigatorBar::clicked, this, [this](NavigatorButton button) {
        switch (button) {
        case NavigatorButton::Insert:
            // Inserts an empty text; only a successful insert reloads the grid.
            if (logic_.insertText(QString()))
                loadRows();
            // Falls through so the current cell opens in the editor straight after Insert; this
            // happens even when the insert fails.
            [[fallthrough]];
        case NavigatorButton::Edit: {
            const QModelIndex index = grid_->treeView().currentIndex();
            if (index.isValid())
                grid_->treeView().edit(index);
            break;
        }
        case NavigatorButton::Delete: logic_.deleteFocused(); loadRows(); break;
        case NavigatorButton::Refresh: logic_.FormShow(); loadRows(); break;
        default: break;
        }
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        logic_.cxButton1Click();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        logic_.cxButton2Click();
        reject();
    });
    loadRows();
}

void BookingTextsDialog::loadRows()
{
    // The grid data is built anew from Rows on every call rather than patched.
    auto data = std::make_shared<platform::grid::GridData>(QStringList{QStringLiteral("Text")});
    for (const BuchungstextRow& row : logic_.Rows)
        data->appendRow({row.Text});
    grid_->setData(std::move(data));
    // A negative FocusedRow, for example -1 with no row chosen, leaves the grid's focus as setData
    // left it.
    if (logic_.FocusedRow >= 0)
        grid_->setFocusedRow(logic_.FocusedRow);
}

}  // namespace journal
