/*
 * Builds the cost-accounting windows over their logic objects: two modeless list windows with a
 * master-detail grid, two entry dialogs, and print previews of both lists. Each grid is filled by
 * a configure function that sets columns, the master-to-detail link and the data; the same
 * function serves the window's reload and the printed copy, so screen and paper show the same
 * columns. bindCostDialogs wires everything; the list windows are made once there and stay hidden
 * until the logic calls the show callback it receives.
 */
#include "accounts/ui/CostDialogs.h"

#include "accounts/costs/CostAccounting.h"
#include "accounts/ui/KostenPlanDialog.h"

#include "platform/grid/GridData.h"
#include "platform/grid/GridPrinter.h"
#include "platform/grid/GridTexts.h"
#include "platform/grid/MasterDetailGrid.h"
#include "platform/ui/DialogBinding.h"
#include "platform/ui/DialogButtons.h"
#include "platform/ui/FormBinder.h"
#include "platform/ui/ModalDialogs.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace accounts {

namespace {

using platform::grid::CellFormat;

// Master rows are cost centres and detail rows their postings; a detail row belongs to the master
// row whose KS_Nr equals its Kosten_ST_Nr.
void configureKostenSTGrid(platform::grid::MasterDetailGrid& grid, const TKostenSTVerwaltung& logic)
{
    grid.master().setColumns({
        {.key = "KS_Nr", .caption = "Kostenstelle Nr", .format = CellFormat::Integer},
        {.key = "KS_Name", .caption = "Bezeichnung"},
        {.key = "Bemerkung", .caption = "Bemerkung"},
        {.key = "ST", .caption = "Kostenträger", .format = CellFormat::Check},
    });
    // Kosten_ST_Nr is hidden yet is the detail key named in setLink below; ID and Stapel are
    // hidden too, and Betrag carries the footer sum.
    grid.detail().setColumns({
        {.key = "KBuchung_Nr", .caption = "KBuchung Nr", .format = CellFormat::Integer},
        {.key = "BelegDatum", .caption = "Belegdatum", .format = CellFormat::Date},
        {.key = "KostenArt_Nr", .caption = "Kostenart Nr", .format = CellFormat::Integer},
        {.key = "Betrag", .caption = "Betrag", .format = CellFormat::Money, .footerSum = true},
        {.key = "ID", .caption = "ID", .format = CellFormat::Integer, .visible = false},
        {.key = "Kosten_ST_Nr", .caption = "Kostenstelle Nr", .format = CellFormat::Integer, .visible = false},
        {.key = "Stapel", .caption = "Stapel", .format = CellFormat::Integer, .visible = false},
    });
    // Shows the footer row holding the Betrag sum.
    grid.detail().setFooterVisible(true);
    grid.setLink(QStringLiteral("KS_Nr"), QStringLiteral("Kosten_ST_Nr"));
    grid.master().setData(logic.KostenST);
    grid.setDetailData(logic.KostenSTPositions);
}

// Master rows are distributions and detail rows their lines, joined on KostenVerteilungs_Nr on
// both sides; the detail's copy of that key is hidden.
void configureKostenVerteilungGrid(platform::grid::MasterDetailGrid& grid, const TKostenVerteilungsVerwaltung& logic)
{
    grid.master().setColumns({
        {.key = "KostenVerteilungs_Nr", .caption = "Kostenverteilung Nr", .format = CellFormat::Integer},
        {.key = "Bezeichnung", .caption = "Bezeichnung"},
        {.key = "GesamtMenge", .caption = "Gesamtmenge", .format = CellFormat::Money},
        {.key = "BezugsGroesse", .caption = "Bezugsgrösse"},
    });
    grid.detail().setColumns({
        {.key = "ID", .caption = "ID", .format = CellFormat::Integer, .visible = false},
        {.key = "KostenStelle_Nr", .caption = "Kostenstelle Nr", .format = CellFormat::Integer},
        {.key = "KostenStelle", .caption = "Kostenstelle"},
        {.key = "KostenTraeger_Nr", .caption = "Kostenträger Nr", .format = CellFormat::Integer},
        {.key = "KostenTraeger", .caption = "Kostenträger"},
        {.key = "Menge", .caption = "Menge", .format = CellFormat::Money},
        {.key = "KostenVerteilungs_Nr", .caption = "Kostenverteilung Nr", .format = CellFormat::Integer,
         .visible = false},
    });
    grid.setLink(QStringLiteral("KostenVerteilungs_Nr"), QStringLiteral("KostenVerteilungs_Nr"));
    grid.master().setData(logic.KostenVerteilung);
    grid.setDetailData(logic.KostenVerteilungLists);
}

// The list windows' "Flex-Report": landscape Letter, margins 12.7 mm.
template <class Logic>
void installPrintPreview(Logic& logic, void (*configure)(platform::grid::MasterDetailGrid&, const Logic&),
                         const QString& title, const platform::grid::GridTexts& texts, QWidget* parent)
{
    // Each call builds a new grid that is never shown and fills it through configure, so the
    // preview shows the logic's data at that moment. title is copied into the lambda, while logic
    // and texts are held by reference and parent as a pointer, so all three must outlive
    // printPreview.
    logic.printPreview = [&logic, configure, title, &texts, parent] {
        platform::grid::MasterDetailGrid grid;
        configure(grid, logic);
        platform::grid::PrintSetup setup;
        setup.paper = QPageSize::Letter;
        setup.orientation = QPageLayout::Landscape;
        setup.marginMm = 12.7;
        setup.title = title;
        platform::grid::GridPrinter::preview(grid, setup, texts, parent);
    };
}

// Shows a modeless list window, made once over the main window.
template <class Window, class Logic>
void bindListWindow(Logic& logic, QWidget* parent)
{
    // The window is made once, here, and not shown. QPointer becomes null if Qt deletes the
    // window, e.g. together with its parent, so each callback checks it and then does nothing.
    QPointer<Window> window = new Window(logic, parent);
    logic.setWindow({.show = [window] {
                         if (!window)
                             return;
                         // show, raise and activateWindow bring an already open window to the
                         // front instead of making a second one.
                         window->show();
                         window->raise();
                         window->activateWindow();
                     },
                     .close = [window] {
                         if (window)
                             window->close();
                     },
                     .reload = [window] {
                         if (window)
                             window->reload();
                     }});
}

QHBoxLayout* buttonRow(const std::vector<QPushButton*>& buttons)
{
    auto* row = new QHBoxLayout;
    for (QPushButton* button : buttons)
        row->addWidget(button);
    // The stretch after the buttons keeps them at the left edge.
    row->addStretch();
    return row;
}

}  // namespace

KostenSTVerwaltungWindow::KostenSTVerwaltungWindow(TKostenSTVerwaltung& logic, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , logic_(logic)
    , grid_(new platform::grid::MasterDetailGrid(this))
{
    setWindowTitle(kKostenSTVerwaltungCaption);
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    auto* neu = platform::named(platform::plainButton(QStringLiteral("Neu"), this), "cxButton1");
    auto* report = platform::named(platform::plainButton(QStringLiteral("Flex-Report"), this), "cxButton2");
    auto* loeschen = platform::named(platform::plainButton(QStringLiteral("Kostenstelle löschen"), this), "cxButton3");
    // The buttons call only the logic; the grid is reloaded only through the reload callback
    // handed to the logic in bindListWindow.
    connect(neu, &QPushButton::clicked, this, [this] { logic_.cxButton1Click(); });
    connect(report, &QPushButton::clicked, this, [this] { logic_.cxButton2Click(); });
    connect(loeschen, &QPushButton::clicked, this, [this] { logic_.cxButton3Click(); });
    // The logic learns each change of the focused master row, and reload puts the focus back on
    // that row.
    connect(&grid_->master(), &platform::grid::GridView::focusedRowChanged, this,
            [this](int row) { logic_.FocusedRow = row; });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttonRow({neu, report, loeschen}));
    resize(900, 600);
}

void KostenSTVerwaltungWindow::reload()
{
    // Columns, link and data are set again in full on every reload.
    configureKostenSTGrid(*grid_, logic_);
    // A negative FocusedRow, such as -1 for no row, leaves the focus untouched by this call.
    if (logic_.FocusedRow >= 0)
        grid_->master().setFocusedRow(logic_.FocusedRow);
}

void KostenSTVerwaltungWindow::closeEvent(QCloseEvent* event)
{
    // FormClose runs before the base handler for every close, the title-bar button included.
    logic_.FormClose();
    QWidget::closeEvent(event);
}

KostenSTErfassungDialog::KostenSTErfassungDialog(TKostenSTErfassung& logic, QWidget* parent)
    : QDialog(parent)
    , binder_(std::make_unique<platform::FormBinder>(this))
{
    setWindowTitle(kKostenSTErfassungCaption);
    logic.FormShow();
    // The number is edited as text in numberText_ and converted only on save.
    auto* nr = binder_->numberEdit(numberText_);
    nr->setObjectName(QStringLiteral("ceNr"));
    auto* name = binder_->lineEdit(logic.eName);
    auto* bemerkung = binder_->lineEdit(logic.eBem);
    auto* typ = binder_->radioGroup(QStringLiteral("Typ"), {QStringLiteral("Kostenstelle"), QStringLiteral("Kostenträger")},
                                    logic.rgST);
    auto* speichern = platform::named(platform::plainButton(QStringLiteral("Speichern"), this), "cxButton2");
    auto* abbrechen = platform::named(platform::plainButton(QStringLiteral("Abbrechen"), this), "cxButton1");
    connect(speichern, &QPushButton::clicked, this, [this, &logic, nr] {
        bool ok = false;
        // Text that is not a whole number, empty text included, is sent as 0; e.g. "12" gives 12
        // and "12a" gives 0.
        const int number = numberText_.toInt(&ok);
        logic.ceNr = ok ? number : 0;
        // If the logic refuses the save, the inputs stay as typed. On success the dialog stays
        // open for the next entry: the number is emptied, the binder refreshed and focus set back
        // on the number.
        if (!logic.cxButton2Click())
            return;
        // Emptied for the next instance.
        numberText_.clear();
        binder_->refresh();
        nr->setFocus();
    });
    // Abbrechen closes without calling any logic handler.
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kosteninstanznummer"), nr);
    form->addRow(QStringLiteral("Bezeichnung"), name);
    form->addRow(QStringLiteral("Beschreibung"), bemerkung);
    form->addRow(typ);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({speichern, abbrechen}));
}

KostenSTErfassungDialog::~KostenSTErfassungDialog() = default;

KostenVerteilungsVerwaltungWindow::KostenVerteilungsVerwaltungWindow(TKostenVerteilungsVerwaltung& logic,
                                                                     QWidget* parent)
    : QWidget(parent, Qt::Window)
    , logic_(logic)
    , grid_(new platform::grid::MasterDetailGrid(this))
{
    setWindowTitle(kKostenVerteilungsVerwaltungCaption);
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    auto* neu = platform::named(platform::plainButton(QStringLiteral("Neu"), this), "cxButton1");
    auto* report = platform::named(platform::plainButton(QStringLiteral("Flex-Report"), this), "cxButton2");
    connect(neu, &QPushButton::clicked, this, [this] { logic_.cxButton1Click(); });
    connect(report, &QPushButton::clicked, this, [this] { logic_.cxButton2Click(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttonRow({neu, report}));
    resize(900, 600);
}

void KostenVerteilungsVerwaltungWindow::reload()
{
    configureKostenVerteilungGrid(*grid_, logic_);
}

void KostenVerteilungsVerwaltungWindow::closeEvent(QCloseEvent* event)
{
    logic_.FormClose();
    QWidget::closeEvent(event);
}

KostenVerteilungsErfassungDialog::KostenVerteilungsErfassungDialog(TKostenVerteilungsErfassung& logic, QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
    , binder_(std::make_unique<platform::FormBinder>(this))
    , lines_(new QTableWidget(this))
    , insert_(platform::named(platform::plainButton(QStringLiteral("Einfügen"), this), "bInsert"))
    , units_(kBezugsgroessen)
{
    setWindowTitle(kKostenVerteilungsErfassungCaption);
    logic_.FormShow();
    auto* name = binder_->lineEdit(logic_.eBezeichnung);
    name_ = name;
    auto* total = binder_->amountEdit(logic_.ceGesamtMenge);
    // The unit combo lists units_, the dialog's own copy of kBezugsgroessen, and takes typed text
    // as well.
    auto* unit = binder_->editableTextCombo(units_, logic_.cbBezugsgroesse);
    auto* stelle = binder_->picker(logic_.cbKostenStelle);
    auto* traeger = binder_->picker(logic_.cbKostenTraeger);
    auto* menge = binder_->amountEdit(logic_.ceMenge);
    stelle->setObjectName(QStringLiteral("cbKostenStelle"));
    traeger->setObjectName(QStringLiteral("cbKostenTraeger"));
    menge->setObjectName(QStringLiteral("ceMenge"));

    // Seven columns in the order of the cells built in refresh; the table is read-only and selects
    // whole rows.
    lines_->setColumnCount(7);
    lines_->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Kostenstelle Nr"),
                                       QStringLiteral("Kostenstelle"), QStringLiteral("Kostenträger Nr"),
                                       QStringLiteral("Kostenträger"), QStringLiteral("Menge"),
                                       QStringLiteral("Kostenverteilung Nr")});
    lines_->verticalHeader()->hide();
    lines_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);  // captions whole
    lines_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lines_->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* speichern = platform::named(platform::plainButton(QStringLiteral("Speichern"), this), "cxButton1");
    auto* schliessen = platform::named(platform::plainButton(QStringLiteral("Schliessen"), this), "cxButton2");
    connect(insert_, &QPushButton::clicked, this, [this, stelle] {
        // After a successful insert, focus returns to the first cost-centre picker for the next
        // line; the table is refreshed either way.
        if (logic_.bInsertClick())
            stelle->setFocus();
        refresh();
    });
    connect(speichern, &QPushButton::clicked, this, [this] {
        // Focus goes to the name edit only after a successful save and only if name_ is set; the
        // table is refreshed either way.
        if (logic_.cxButton1Click() && name_)
            name_->setFocus();
        refresh();
    });
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);

    auto* key = new QFormLayout;
    key->addRow(QStringLiteral("Bezeichnung"), name);
    key->addRow(QStringLiteral("Gesamtmenge"), total);
    key->addRow(QStringLiteral("Bezugsgrösse"), unit);
    auto* verteilung = new QGroupBox(QStringLiteral("Verteilung"), this);
    auto* lineForm = new QFormLayout(verteilung);
    lineForm->addRow(QStringLiteral("Kostenstelle 1"), stelle);
    lineForm->addRow(QStringLiteral("Kostenstelle 2 (Kostenträger)"), traeger);
    lineForm->addRow(QStringLiteral("Menge"), menge);
    lineForm->addRow(insert_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(key);
    layout->addWidget(verteilung);
    layout->addWidget(lines_, 1);
    layout->addLayout(buttonRow({speichern, schliessen}));
    resize(760, 560);
    // The first refresh fills the table and sets the Einfügen button's state once all widgets
    // exist.
    refresh();
}

KostenVerteilungsErfassungDialog::~KostenVerteilungsErfassungDialog() = default;

void KostenVerteilungsErfassungDialog::refresh()
{
    binder_->refresh();
    insert_->setEnabled(logic_.bInsertEnabled);
    // Row count follows logic_.Lines, and each refresh replaces every cell with a new item.
    lines_->setRowCount(static_cast<int>(logic_.Lines.size()));
    for (int row = 0; row < lines_->rowCount(); ++row) {
        const books::KeyLine& line = logic_.Lines[static_cast<std::size_t>(row)];
        // ID and Kostenverteilung Nr stay empty for every line; a Kostenträger number of 0 shows
        // as an empty cell, so a line with only a cost centre shows no carrier number.
        const QStringList cells{QString(),
                                QString::number(line.KostenStelle_Nr),
                                line.KostenStelle,
                                line.KostenTraeger_Nr != 0 ? QString::number(line.KostenTraeger_Nr) : QString(),
                                line.KostenTraeger,
                                line.Menge.toDisplayString(),
                                QString()};
        for (int column = 0; column < cells.size(); ++column)
            lines_->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

void KostenVerteilungsErfassungDialog::done(int result)
{
    // FormClose can refuse; the dialog then stays open and is refreshed. This holds for
    // Schliessen, Escape and the title-bar button alike, since all of them end in done.
    if (!logic_.FormClose()) {
        refresh();
        return;
    }
    QDialog::done(result);
}

void bindCostDialogs(platform::ModalDialogs& dialogs, CostAccounting& costs, const platform::grid::GridTexts& texts,
                     QWidget* parent)
{
    // The two entry dialogs go to the modal registry; the two list windows are modeless and get
    // their callbacks from bindListWindow.
    platform::bindDialog<KostenSTErfassungDialog>(dialogs, costs.KostenSTErfassung(), parent);
    platform::bindDialog<KostenVerteilungsErfassungDialog>(dialogs, costs.KostenVerteilungsErfassung(), parent);
    bindListWindow<KostenSTVerwaltungWindow>(costs.KostenSTVerwaltung(), parent);
    bindListWindow<KostenVerteilungsVerwaltungWindow>(costs.KostenVerteilungsVerwaltung(), parent);
    bindKostenPlanDialogs(dialogs, costs.KostenPlan(), parent);
    // Each list logic gets a print preview filled by the same configure function as its window's
    // grid.
    installPrintPreview<TKostenSTVerwaltung>(costs.KostenSTVerwaltung(), &configureKostenSTGrid,
                                             kKostenSTVerwaltungCaption, texts, parent);
    installPrintPreview<TKostenVerteilungsVerwaltung>(costs.KostenVerteilungsVerwaltung(),
                                                      &configureKostenVerteilungGrid,
                                                      kKostenVerteilungsVerwaltungCaption, texts, parent);
}

}  // namespace accounts
