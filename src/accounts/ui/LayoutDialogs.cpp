/*
 * Builds the Qt dialogs for the layout designer logic and binds them to the modal dialog registry.
 * LayoutDesignerDialog shows three grids in a cascade. Focusing a layout row stores its index in
 * the logic, calls the logic's selection handler, and refills the categories and then the
 * accounts. Buttons and in-place edits likewise call a logic handler and then refill from the
 * logic's row vectors. A showing_ flag blocks the focus signals that refilling itself raises.
 * LayoutChoiceDialog lists rows for multi-selection and writes the chosen row indexes, in
 * selection order, straight into a vector owned by the logic.
 */
#include "accounts/ui/LayoutDialogs.h"

#include "accounts/layouts/TGuVDatenDesigner.h"

#include "platform/grid/GridData.h"
#include "platform/grid/GridView.h"
#include "platform/grid/NavigatorBar.h"
#include "platform/ui/DialogButtons.h"
#include "platform/ui/ModalDialogs.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace accounts {

namespace {

using platform::db::Value;
using platform::grid::CellFormat;
using platform::grid::NavigatorButton;

// Cell edits arrive as a variant. Only the string alternative yields its text; any other
// alternative hands an empty name to the rename handlers.
QString textOf(const Value& value)
{
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    return {};
}

// A grid with its label above and its navigator below (insert, bookmarks and filter left out).
QVBoxLayout* framed(const QString& label, platform::grid::GridView* grid, platform::grid::NavigatorBar* navigator)
{
    // The layout has no parent here. Adding it to the grids row in the constructor hands it over
    // to that layout.
    auto* box = new QVBoxLayout;
    box->addWidget(new QLabel(label));
    box->addWidget(grid, 1);
    box->addWidget(navigator);
    return box;
}

// The lambda keeps a reference to deleteButton, so that object must live as long as the navigator.
// With parent as the connection context, the connection ends when the dialog is destroyed.
platform::grid::NavigatorBar* navigatorFor(QWidget* parent, platform::grid::GridDeleteButton& deleteButton,
                                           std::function<void()> deleted)
{
    auto* navigator = new platform::grid::NavigatorBar(
        {{NavigatorButton::First, QStringLiteral("Erster Datensatz")},
         {NavigatorButton::Prior, QStringLiteral("Vorheriger Datensatz")},
         {NavigatorButton::Next, QStringLiteral("Nächster Datensatz")},
         {NavigatorButton::Last, QStringLiteral("Letzter Datensatz")},
         {NavigatorButton::Delete, QStringLiteral("Löschen")}},
        parent);
    QObject::connect(navigator, &platform::grid::NavigatorBar::clicked, parent,
                     [&deleteButton, deleted = std::move(deleted)](NavigatorButton button) {
                         // Only Delete is handled here. The grid is refilled only when click()
                         // returns true; a false result refills nothing.
                         if (button == NavigatorButton::Delete && deleteButton.click())
                             deleted();
                     });
    return navigator;
}

}  // namespace

LayoutDesignerDialog::LayoutDesignerDialog(TGuVDatenDesigner& logic, QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
    , layouts_(new platform::grid::GridView(this))
    , categories_(new platform::grid::GridView(this))
    , accounts_(new platform::grid::GridView(this))
{
    setWindowTitle(kGuVDatenDesignerCaption);
    // The logic is told that the form shows before any grid is filled. The last step of the
    // constructor, showLayouts, then reads the rows the logic holds.
    logic_.FormShow();
    layouts_->setObjectName(QStringLiteral("gAufbau"));
    categories_->setObjectName(QStringLiteral("gKategorie"));
    accounts_->setObjectName(QStringLiteral("gKonto"));
    layouts_->setColumns({{.key = "ID", .caption = "ID", .format = CellFormat::Integer},
                          {.key = "Bezeichnung", .caption = "Bezeichnung", .editable = true}});
    categories_->setColumns({{.key = "Kategorie_ID", .caption = "ID", .format = CellFormat::Integer},
                             {.key = "Name", .caption = "Bezeichnung", .editable = true}});
    accounts_->setColumns({{.key = "Konto_ID", .caption = "ID", .format = CellFormat::Integer},
                           {.key = "Name", .caption = "Bezeichnung", .editable = true}});

    auto* typ = new QGroupBox(QStringLiteral("Typ"), this);
    auto* guv = new QRadioButton(QStringLiteral("GuV"), typ);
    auto* bwa = new QRadioButton(QStringLiteral("BWA"), typ);
    auto* typLayout = new QHBoxLayout(typ);
    typLayout->addWidget(guv);
    typLayout->addWidget(bwa);
    (logic_.rgGuVBWA == TGuVDatenDesigner::GuV ? guv : bwa)->setChecked(true);
    // The radio button matching the logic's current type was checked above, and any value other
    // than GuV checks BWA. Clicking the type that is already set returns early, so neither the
    // logic's change handler nor a refill runs.
    const auto switchTo = [this](int typIndex) {
        if (logic_.rgGuVBWA == typIndex)
            return;
        logic_.rgGuVBWA = typIndex;
        logic_.rgGuVBWAPropertiesChange();
        showLayouts();
    };
    connect(guv, &QRadioButton::clicked, this, [switchTo] { switchTo(TGuVDatenDesigner::GuV); });
    connect(bwa, &QRadioButton::clicked, this, [switchTo] { switchTo(TGuVDatenDesigner::BWA); });

    auto* name = new QLineEdit(this);
    name->setObjectName(QStringLiteral("eAufbauBezeichnung"));
    // textEdited fires only when the user types, not on the programmatic clear() in the Neu
    // handler.
    connect(name, &QLineEdit::textEdited, this, [this](const QString& text) { logic_.eAufbauBezeichnung = text; });
    auto* neu = platform::named(platform::plainButton(QStringLiteral("Neu"), this), "bNeu");
    connect(neu, &QPushButton::clicked, this, [this, name] {
        // The text is copied again just before bNeuClick, so the logic gets the field's content at
        // that moment.
        logic_.eAufbauBezeichnung = name->text();
        logic_.bNeuClick();
        name->clear();
        showLayouts();
    });
    auto* katZuordnen = platform::named(platform::plainButton(QStringLiteral("Zuordnen"), this), "bKat_Zuordnen");
    connect(katZuordnen, &QPushButton::clicked, this, [this] {
        logic_.bKat_ZuordnenClick();
        // Assigning refills from the categories down; the layouts grid is not rebuilt.
        showCategories();
    });
    auto* kontoZuordnen = platform::named(platform::plainButton(QStringLiteral("Zuordnen"), this), "bKonto_Zuordnen");
    connect(kontoZuordnen, &QPushButton::clicked, this, [this] {
        logic_.bKonto_ZuordnenClick();
        showAccounts();
    });
    auto* kategorie = platform::named(platform::plainButton(QStringLiteral("Kategorien bearbeiten"), this), "bKategorie");
    connect(kategorie, &QPushButton::clicked, this, [this] { logic_.bKategorieClick(); });
    auto* ok = platform::named(platform::plainButton(QStringLiteral("OK"), this), "bOK");
    connect(ok, &QPushButton::clicked, this, [this] {
        logic_.bOKClick();
        accept();
    });

    connect(layouts_, &platform::grid::GridView::focusedRowChanged, this, [this](int row) {
        // While a refill runs, the grid's own focus changes must not reach the logic. Otherwise
        // setting the stored focus would call the selection handler and start another refill. A
        // negative row, with no row focused, is ignored too.
        if (showing_ || row < 0)
            return;
        // The index is stored before the selection handler runs so that the handler can use it.
        // For example, focusing the third row stores 2, and the categories refill then shows the
        // logic's category rows as that handler left them.
        logic_.AufbauFocused = row;
        logic_.gAufbauDBTableView1SelectionChanged();
        showCategories();
    });
    connect(categories_, &platform::grid::GridView::focusedRowChanged, this, [this](int row) {
        if (showing_ || row < 0)
            return;
        logic_.KategorieFocused = row;
        logic_.gKategorieTableView1SelectionChanged();
        showAccounts();
    });
    connect(accounts_, &platform::grid::GridView::focusedRowChanged, this, [this](int row) {
        // The accounts grid ends the cascade, so its focus is only recorded, including a negative
        // row.
        if (!showing_)
            logic_.KontoFocused = row;
    });
    // The column key is ignored. Only the name column is editable, so any edit renames the row at
    // that index.
    connect(layouts_, &platform::grid::GridView::cellEdited, this,
            [this](int row, const QString&, const Value& value) { logic_.renameAufbau(row, textOf(value)); });
    connect(categories_, &platform::grid::GridView::cellEdited, this,
            [this](int row, const QString&, const Value& value) { logic_.renameKategorie(row, textOf(value)); });
    connect(accounts_, &platform::grid::GridView::cellEdited, this,
            [this](int row, const QString&, const Value& value) { logic_.renameKonto(row, textOf(value)); });

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Aufbau Bezeichnung"), this));
    top->addWidget(name, 1);
    top->addWidget(neu);
    top->addWidget(typ);
    auto* grids = new QHBoxLayout;
    // After a delete, each navigator refreshes from its own grid down. Deleting a layout therefore
    // also refills categories and accounts.
    auto* layoutColumn = framed(QStringLiteral("Aufbau-Schablonen"), layouts_,
                                navigatorFor(this, logic_.AufbauNavigator, [this] { showLayouts(); }));
    auto* categoryColumn = framed(QStringLiteral("Kategorien"), categories_,
                                  navigatorFor(this, logic_.KategorieNavigator, [this] { showCategories(); }));
    categoryColumn->addWidget(katZuordnen);
    categoryColumn->addWidget(kategorie);
    auto* accountColumn = framed(QStringLiteral("Konten in Kategorie "), accounts_,
                                 navigatorFor(this, logic_.KontoNavigator, [this] { showAccounts(); }));
    accountColumn->addWidget(kontoZuordnen);
    grids->addLayout(layoutColumn);
    grids->addLayout(categoryColumn);
    grids->addLayout(accountColumn);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grids, 1);
    layout->addLayout(bottom);
    resize(1100, 600);
    // Fills all three grids once the widgets exist, because showLayouts chains to showCategories
    // and that to showAccounts.
    showLayouts();
}

void LayoutDesignerDialog::showLayouts()
{
    // A fresh GridData is built from the logic's vector on each call. IDs become std::int64_t to
    // suit the Integer column format.
    auto data = std::make_shared<platform::grid::GridData>(QStringList{QStringLiteral("ID"), QStringLiteral("Bezeichnung")});
    for (const LayoutRow& row : logic_.Aufbau)
        data->appendRow({std::int64_t{row.ID}, row.Bezeichnung});
    // showing_ is set around setData and setFocusedRow because both can emit focusedRowChanged;
    // the guarded handlers then skip writing back to the logic.
    showing_ = true;
    layouts_->setData(std::move(data));
    // A negative stored index leaves whatever focus the grid has after setData.
    if (logic_.AufbauFocused >= 0)
        layouts_->setFocusedRow(logic_.AufbauFocused);
    showing_ = false;
    // Categories and accounts depend on the focused layout, so they are refilled after it.
    showCategories();
}

void LayoutDesignerDialog::showCategories()
{
    auto data = std::make_shared<platform::grid::GridData>(QStringList{QStringLiteral("Kategorie_ID"), QStringLiteral("Name")});
    for (const LayoutCategoryRow& row : logic_.Kategorien)
        data->appendRow({std::int64_t{row.Kategorie_ID}, row.Name});
    showing_ = true;
    categories_->setData(std::move(data));
    if (logic_.KategorieFocused >= 0)
        categories_->setFocusedRow(logic_.KategorieFocused);
    showing_ = false;
    showAccounts();
}

void LayoutDesignerDialog::showAccounts()
{
    auto data = std::make_shared<platform::grid::GridData>(QStringList{QStringLiteral("Konto_ID"), QStringLiteral("Name")});
    for (const LayoutAccountRow& row : logic_.Konten)
        data->appendRow({std::int64_t{row.Konto_ID}, row.Name});
    showing_ = true;
    accounts_->setData(std::move(data));
    if (logic_.KontoFocused >= 0)
        accounts_->setFocusedRow(logic_.KontoFocused);
    showing_ = false;
}

// accept from the OK button and a reject both pass through done, so FormClose runs before the
// dialog finishes either way.
void LayoutDesignerDialog::done(int result)
{
    logic_.FormClose();
    QDialog::done(result);
}

LayoutChoiceDialog::LayoutChoiceDialog(const QString& caption, const QStringList& headers, std::vector<QStringList> rows,
                                       std::vector<int>& selected, std::function<void()> ok, QWidget* parent)
    : QDialog(parent)
    , table_(new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(headers.size()), this))
    , selected_(selected)
{
    setWindowTitle(caption);
    table_->setHorizontalHeaderLabels(headers);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The table was sized rows.size() by headers.size(). A row with fewer strings gets empty
    // cells, because QStringList::value returns an empty string for an index out of range.
    for (int row = 0; row < table_->rowCount(); ++row)
        for (int column = 0; column < table_->columnCount(); ++column)
            table_->setItem(row, column, new QTableWidgetItem(rows[static_cast<std::size_t>(row)].value(column)));
    table_->horizontalHeader()->setStretchLastSection(true);
    // The selection keeps its order: rows leave it when deselected and join it at the end.
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] {
        // Rebuilds the order against the table's current selection. For example, with selected_ =
        // {3, 1}, selecting row 0 and deselecting row 3 gives now = {0, 1}. Row 3 is erased,
        // leaving {1}, and then 0 is appended, giving {1, 0}.
        std::vector<int> now;
        for (const QModelIndex& index : table_->selectionModel()->selectedRows())
            now.push_back(index.row());
        // Sorting lets binary_search test membership in the erase step.
        std::sort(now.begin(), now.end());
        std::erase_if(selected_, [&now](int row) { return !std::binary_search(now.begin(), now.end(), row); });
        // Rows selected together in one change, such as a shift-click range, join in ascending row
        // order.
        for (int row : now)
            if (std::find(selected_.begin(), selected_.end(), row) == selected_.end())
                selected_.push_back(row);
    });
    auto* button = platform::named(platform::plainButton(QStringLiteral("OK"), this), "bOK");
    // ok runs before accept, so the logic sees the final selection. Closing the dialog any other
    // way skips ok.
    connect(button, &QPushButton::clicked, this, [this, ok = std::move(ok)] {
        ok();
        accept();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button);
    layout->addLayout(buttons);
    resize(500, 600);
}

void bindLayoutDialogs(platform::ModalDialogs& dialogs, TGuVDatenDesigner& designer, QWidget* parent)
{
    // Each binding builds its dialog on the stack and runs it modally, so the dialog lives only
    // for the exec call.
    dialogs.bind(designer, [parent](TGuVDatenDesigner& logic) {
        LayoutDesignerDialog dialog(logic, parent);
        dialog.exec();
    });
    dialogs.bind(designer.GuVBWAKategorie, [parent](TGuVBWAKategorie& logic) {
        std::vector<QStringList> rows;
        // Numeric codes are shown as text. Table row i is entry i of logic.Rows, so the selected
        // indexes refer to that vector.
        for (const KategorieEntry& row : logic.Rows)
            rows.push_back({QString::number(row.Kat_Code), row.Kategorie});
        // logic.Selected is passed by reference, so the dialog writes the selection into it while
        // the user selects, before bOKClick runs.
        LayoutChoiceDialog dialog(kGuVBWAKategorieCaption, {QStringLiteral("Code"), QStringLiteral("Kategorie")},
                                  std::move(rows), logic.Selected, [&logic] { logic.bOKClick(); }, parent);
        dialog.exec();
    });
    dialogs.bind(designer.GuVBWAKatKonto, [parent](TGuVBWAKatKonto& logic) {
        std::vector<QStringList> rows;
        for (const AccountChoice& row : logic.Rows)
            rows.push_back({QString::number(row.Konto_Nr), row.Name});
        LayoutChoiceDialog dialog(kGuVBWAKatKontoCaption, {QStringLiteral("Konto Nr"), QStringLiteral("Name")},
                                  std::move(rows), logic.Selected, [&logic] { logic.bOKClick(); }, parent);
        dialog.exec();
    });
}

}  // namespace accounts
