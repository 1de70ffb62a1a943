/*
 * Two modal dialogs over recurring-booking logic objects: one asks for a template's name and hands
 * the OK or cancel choice to its logic, the other lists the templates in a grid with a navigator.
 * The list dialog reads the logic's Rows into fresh grid data on opening, after a delete and after
 * a refresh. It keeps the logic's FocusedRow in step with the grid, so a delete acts on the row
 * the user sees. The logic's FormShow runs before the first load, and its FormClose runs when the
 * dialog is destroyed.
 */
#include "journal/ui/TemplateDialogs.h"

#include "journal/RecurringTemplates.h"

#include "platform/grid/GridData.h"
#include "platform/grid/GridView.h"
#include "platform/grid/NavigatorBar.h"
#include "platform/ui/DialogButtons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace journal {

using platform::grid::NavigatorButton;

TemplateNameDialog::TemplateNameDialog(TRBuchung& logic, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , logic_(logic)
    , binder_(this)
{
    setWindowTitle(TRBuchung::Caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Bezeichnung"), this));
    // The edit is bound through the binder to the logic's cxTextEdit1, so the typed name is
    // already in the logic when cxButton1Click runs.
    auto* name = binder_.lineEdit(logic_.cxTextEdit1);
    name->setObjectName(QStringLiteral("cxTextEdit1"));
    layout->addWidget(name);
    const auto [ok, cancel, buttons] = platform::okCancelButtons(this);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The logic handler runs before accept or reject, so it has finished by the time the dialog's
    // exec returns.
    connect(ok, &QPushButton::clicked, this, [this] {
        logic_.cxButton1Click();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        logic_.cxButton2Click();
        reject();
    });
    // Focus goes to the name once the layout is built, so typing starts there.
    name->setFocus();
}

TemplateListDialog::TemplateListDialog(TReturnBuchung& logic, const platform::grid::GridTexts& texts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , logic_(logic)
    , grid_(new platform::grid::GridView(this))
{
    setWindowTitle(TReturnBuchung::Caption);
    setFixedSize(594, 400);
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    grid_->setTexts(texts);
    using platform::grid::GridColumn;
    grid_->setColumns({GridColumn{.key = "Bezeichnung", .caption = "Bezeichnung"}, GridColumn{.key = "Text1", .caption = "Text"},
                       GridColumn{.key = "Soll", .caption = "Soll"}, GridColumn{.key = "Haben", .caption = "Haben"},
                       GridColumn{.key = "MwSt_Code", .caption = "MwSt-Code"}});
    auto* navigator = new platform::grid::NavigatorBar(
        {{NavigatorButton::Insert, QStringLiteral("Einfügen")}, {NavigatorButton::Delete, QStringLiteral("Löschen")},
         {NavigatorButton::Edit, QStringLiteral("Editieren")}, {NavigatorButton::Cancel, QStringLiteral("Abbrechen")},
         {NavigatorButton::Refresh, QStringLiteral("Refresh")},
         {NavigatorButton::SetBookmark, QStringLiteral("Bookmark setzen")},
         {NavigatorButton::GotoBookmark, QStringLiteral("Gehe zu Bookmark")}},
        this);
    navigator->setObjectName(QStringLiteral("Navigator"));
    // The list is read-only and takes no new rows.
    for (NavigatorButton button : {NavigatorButton::Insert, NavigatorButton::Edit, NavigatorButton::Cancel})
        navigator->setButtonEnabled(button, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_, 1);
    layout->addWidget(navigator);
    // The grid's focused row is written straight into the logic's FocusedRow, which deleteFocused
    // and the bookmark both read.
    connect(grid_, &platform::grid::GridView::focusedRowChanged, this, [this](int row) { logic_.FocusedRow = row; });
    connect(navigator, &platform::grid::NavigatorBar::clicked, this, [this](NavigatorButton button) {
        switch (button) {
        // Delete and Refresh change the logic's Rows, so the grid is reloaded from them right
        // after.
        case NavigatorButton::Delete: logic_.deleteFocused(); loadRows(); break;
        case NavigatorButton::Refresh: logic_.FormShow(); loadRows(); break;
        // The bookmark is a row position, not a template: after a delete or refresh it points to
        // whatever row now stands there.
        case NavigatorButton::SetBookmark: bookmark_ = logic_.FocusedRow; break;
        case NavigatorButton::GotoBookmark: grid_->setFocusedRow(bookmark_); break;
        default: break;
        }
    });
    logic_.FormShow();
    loadRows();
}

TemplateListDialog::~TemplateListDialog()
{
    logic_.FormClose();
}

void TemplateListDialog::loadRows()
{
    // The column keys here must match the keys given to setColumns, or the cells would not reach
    // their columns.
    auto data = std::make_shared<platform::grid::GridData>(
        QStringList{QStringLiteral("Bezeichnung"), QStringLiteral("Text1"), QStringLiteral("Soll"), QStringLiteral("Haben"),
                    QStringLiteral("MwSt_Code")});
    for (const RBuchungRow& row : logic_.Rows)
        data->appendRow({row.Bezeichnung, row.Text1, row.Soll, row.Haben, row.MwSt_Code});
    grid_->setData(std::move(data));
    // Focus is restored only for a row of zero or more, and only after the new data is in the
    // grid.
    if (logic_.FocusedRow >= 0)
        grid_->setFocusedRow(logic_.FocusedRow);
}

}  // namespace journal
