/*
 * A top-level window over a TKontoPositionen ledger, with accounts in the master grid and, under
 * each account, its ledger rows, which are fetched through ledger_.rowsOf and linked by KONTO_NR.
 * Every button and the filter check box call their handler through run, which refreshes the binder
 * afterwards so the bound fields show the ledger's new state. showData loads the columns and
 * accounts, and each change of the focused account is passed to the ledger through focusChanged.
 * F7 is caught by an event filter on the window and on its children. The two grid views are
 * attached to the saved layouts while the window lives.
 */
#include "accounts/ui/KontoPositionenWindow.h"

#include "accounts/ledger/TKontoPositionen.h"

#include "books/BookkeepingState.h"
#include "platform/grid/GridData.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridLayouts.h"
#include "platform/grid/GridPrinter.h"
#include "platform/grid/MasterDetailGrid.h"
#include "platform/ui/DialogButtons.h"
#include "platform/ui/ScreenFit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace accounts {
namespace {

using platform::named;
using platform::plainButton;
using platform::grid::CellFormat;
using platform::grid::GridColumn;

// The key of the master and the link column on both sides of the master/detail link.
const QString kKontoNr = QStringLiteral("KONTO_NR");

// Rows of accounts with a budget.
const QColor kBudgetColour(208, 253, 200);

// The master columns; KONTO_NR, NAME and BUDGET_SETTED are also read by key in this file, so their
// keys must not change.
std::vector<GridColumn> accountColumns()
{
    return {
        {.key = "KONTO_NR", .caption = "Konto-Nr", .format = CellFormat::Integer},
        {.key = "NAME", .caption = "Name"},
        {.key = "SALDO", .caption = "Saldo", .format = CellFormat::Money},
        {.key = "FREMDWAEHRUNG", .caption = "Fremdwährung"},
        {.key = "FW_SALDO", .caption = "Saldo FW", .format = CellFormat::Money},
        {.key = "BUDGET_SETTED", .caption = "Budget", .format = CellFormat::Check},
    };
}

// The detail columns. KONTO_NR stays in the list, hidden, because setLink names it as the detail
// side of the link. MWSTID is not offered but is made visible by showCurrencyColumns, and the
// amount columns carry footer sums.
std::vector<GridColumn> rowColumns()
{
    return {
        {.key = "KONTO_NR", .caption = "Konto-Nr", .format = CellFormat::Integer, .visible = false},
        {.key = "BELEGDATUM", .caption = "Belegdatum", .format = CellFormat::Date},
        {.key = "BELEG_NR", .caption = "Beleg-Nr", .sortable = false},
        {.key = "BUCHUNGSDATUM", .caption = "Buchungsdatum", .format = CellFormat::Date, .visible = false},
        {.key = "MWSTID", .caption = "MwSt-Code", .offered = false},
        {.key = "TEXT1", .caption = "Text"},
        {.key = "TEXT2", .caption = "Text 2", .visible = false},
        {.key = "SOLLBASIS", .caption = "Soll", .format = CellFormat::Money, .footerSum = true},
        {.key = "HABENBASIS", .caption = "Haben", .format = CellFormat::Money, .footerSum = true},
        {.key = "SHBASIS", .caption = "Saldo", .format = CellFormat::Money, .footerSum = true},
        {.key = "FREMDWAEHRUNG", .caption = "Fremdwährung"},
        {.key = "SOLL", .caption = "Soll FW", .format = CellFormat::Money, .footerSum = true},
        {.key = "HABEN", .caption = "Haben FW", .format = CellFormat::Money, .footerSum = true},
        {.key = "SH", .caption = "Saldo FW", .format = CellFormat::Money, .footerSum = true},
        {.key = "GEGENKONTO_NR", .caption = "Gegenkonto-Nr", .format = CellFormat::Integer},
        {.key = "GEGENKONTO_NAME", .caption = "Gegenkonto"},
        {.key = "KONTO_NAME", .caption = "Kontoname", .visible = false},
        {.key = "BUCHUNG_NR", .caption = "Journal-Nr", .format = CellFormat::Integer},
    };
}

}  // namespace

KontoPositionenWindow::KontoPositionenWindow(TKontoPositionen& ledger, const books::BookkeepingState& state,
                                             platform::Prompts& prompts, platform::grid::GridLayouts& layouts,
                                             const platform::grid::GridTexts& texts, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , ledger_(ledger)
    , state_(state)
    , prompts_(prompts)
    , layouts_(layouts)
    , texts_(texts)
    , binder_(this)
{
    setObjectName(QStringLiteral("KontoPositionen"));
    setWindowTitle(TKontoPositionen::Caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildButtons());
    buildGrid();
    layout->addWidget(grid_, 1);
    auto* statusBar = named(new QStatusBar(this), "StatusBar");
    statusBar->showMessage(TKontoPositionen::StatusText);
    statusBar->setSizeGripEnabled(false);
    layout->addWidget(statusBar);
    // Asks for 1100 by 700, kept within the screen.
    platform::resizeWithinScreen(*this, {1100, 700});
    // Only widgets that exist at this point get the filter, so it has to come after buildButtons
    // and buildGrid; widgets created later do not see F7 through it.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    // Attached only after buildGrid has made the views; the destructor detaches the same two
    // views.
    layouts_.attach(platform::grid::LayoutView::LedgerAccounts, grid_->master());
    layouts_.attach(platform::grid::LayoutView::LedgerRows, grid_->detail());
}

KontoPositionenWindow::~KontoPositionenWindow()
{
    layouts_.detach(platform::grid::LayoutView::LedgerAccounts);
    layouts_.detach(platform::grid::LayoutView::LedgerRows);
}

QWidget* KontoPositionenWindow::buildButtons()
{
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    // The handler is moved into the connection, and each click goes through run so the binder is
    // refreshed after the ledger acts.
    const auto button = [&](const QString& caption, const char* name, std::function<void()> handler) {
        auto* b = named(plainButton(caption, panel), name);
        connect(b, &QPushButton::clicked, this, [this, handler = std::move(handler)] { run(handler); });
        row->addWidget(b);
        return b;
    };
    button(QStringLiteral("Budget"), "bBudget", [this] { ledger_.bBudgetClick(); });
    button(QStringLiteral("Soll-Ist Analyse"), "bSollIst", [this] { ledger_.bSollIstClick(); });
    button(QStringLiteral("Budget Reset"), "BudgetReset", [this] { ledger_.BudgetResetClick(); });
    button(QStringLiteral("Flex-Report"), "cxButton2", [this] { cxButton2Click(); });
    button(QStringLiteral("Std-Report"), "cxButtonRep", [this] { ledger_.cxButtonRepClick(); });
    button(QStringLiteral("Neu laden"), "cxButton1", [this] { ledger_.cxButton1Click(); });
    button(QStringLiteral("--"), "bExpand", [this] { grid_->expandAll(); });
    button(QStringLiteral("+"), "bCollapse", [this] { grid_->collapseAll(); });
    // The check box is bound to ledger_.cFilter, and its change handler also goes through run.
    row->addWidget(named(binder_.checkBox(QStringLiteral("Nur Konten mit Positionen anzeigen"), ledger_.cFilter,
                                          [this] { run([this] { ledger_.cFilterPropertiesChange(); }); }),
                         "cFilter"));
    row->addStretch();
    auto* search = named(binder_.numberEdit(ledger_.eSearchBookingNr), "eSearchBookingNr");
    search->setMaximumWidth(100);
    auto* label = new QLabel(QStringLiteral("Buchung Nr"), panel);
    label->setBuddy(search);
    row->addWidget(label);
    row->addWidget(search);
    button(QStringLiteral("Suche"), "bSearchBookingNr", [this] { ledger_.bSearchBookingNrClick(); });
    button(QStringLiteral("Reset"), "bReset", [this] { ledger_.bResetClick(); });
    return panel;
}

void KontoPositionenWindow::buildGrid()
{
    grid_ = named(new platform::grid::MasterDetailGrid(this), "cxGrid4");
    // Both views get the same filter row, multi-select, footer and no-grouping settings.
    for (platform::grid::GridView* view : {&grid_->master(), &grid_->detail()}) {
        view->setTexts(texts_);
        view->setFilterRowVisible(true);
        view->setFilterRowHint(QString());
        view->setMultiSelect(true);
        view->setGroupingAllowed(false);
        view->setFooterVisible(true);
    }
    auto& master = grid_->master();
    master.setColumns(accountColumns());
    master.setKeyColumn(kKontoNr);
    master.setFindPanelVisible(true);
    master.setFindPanelHint(TKontoPositionen::FindPanelHint);
    // Rows whose BUDGET_SETTED is the integer 1 get the budget colour with black text; any other
    // value, another type or null keeps the default style. The provider holds a reference to
    // master, which is owned by grid_.
    master.setCellStyleProvider([&master](int row, const QString&) {
        platform::grid::CellStyle style;
        const platform::db::Value& budget = master.value(row, QStringLiteral("BUDGET_SETTED"));
        if (const auto* setted = std::get_if<std::int64_t>(&budget); setted && *setted == 1) {
            style.background = kBudgetColour;
            style.foreground = Qt::black;
        }
        return style;
    });
    auto& detail = grid_->detail();
    detail.setColumns(rowColumns());
    // Each account's rows come sorted by journal number, ascending.
    detail.setSorting({{QStringLiteral("BUCHUNG_NR"), platform::grid::SortDirection::Ascending}});
    grid_->setLink(kKontoNr, kKontoNr);
    // Called with the master row's KONTO_NR value; rowsOf supplies that account's detail rows.
    grid_->setDetailSource([this](const platform::db::Value& kontoNr) { return ledger_.rowsOf(kontoNr); });
    connect(&master, &platform::grid::GridView::focusedRowChanged, this, [this] { focusChanged(); });
}

// The foreign-currency columns show only while state_.KPandFW is set. MWSTID is made visible on
// every call, even though it is not offered.
void KontoPositionenWindow::showCurrencyColumns()
{
    const bool foreign = state_.KPandFW;
    for (const char* key : {"FREMDWAEHRUNG", "FW_SALDO"})
        grid_->master().setColumnVisible(QString::fromLatin1(key), foreign);
    for (const char* key : {"FREMDWAEHRUNG", "SOLL", "HABEN", "SH"})
        grid_->detail().setColumnVisible(QString::fromLatin1(key), foreign);
    grid_->detail().setColumnVisible(QStringLiteral("MWSTID"), true);
}

// Cached details are dropped before the new accounts are set, so the accounts expanded next fetch
// their rows again through rowsOf. Focus is reported and the binder refreshed last, once the new
// rows are in place.
void KontoPositionenWindow::showData(bool expandAll, bool rowsChanged)
{
    showCurrencyColumns();
    if (rowsChanged)
        grid_->forgetDetails();
    grid_->master().setData(ledger_.Accounts());
    if (expandAll)
        grid_->expandAll();
    else
        grid_->collapseAll();
    focusChanged();
    binder_.refresh();
}

// Passes row -1 and no account when nothing has focus. The account is also left out when KONTO_NR
// is not an integer, and the name falls back to empty when it is not a string. For example,
// focused row 3 with KONTO_NR 1020 and a null NAME gives {1020, ""}.
void KontoPositionenWindow::focusChanged()
{
    auto& master = grid_->master();
    const int row = master.focusedRow();
    std::optional<TKontoPositionen::FocusedAccount> account;
    if (row >= 0) {
        if (const auto* number = std::get_if<std::int64_t>(&master.value(row, kKontoNr))) {
            const auto* name = std::get_if<QString>(&master.value(row, QStringLiteral("NAME")));
            // The 64-bit account number is narrowed to int.
            account = TKontoPositionen::FocusedAccount{static_cast<int>(*number), name ? *name : QString()};
        }
    }
    ledger_.cxGrid4DBTableView3FocusedItemChanged(row, account);
}

void KontoPositionenWindow::cxButton2Click()
{
    // Letter paper in landscape, with 12.7 mm (half inch) margins and a 6.35 mm (quarter inch)
    // frame.
    platform::grid::PrintSetup setup;
    setup.orientation = QPageLayout::Landscape;
    setup.paper = QPageSize::Letter;
    setup.marginMm = 12.7;
    setup.frameMm = 6.35;
    setup.title = TKontoPositionen::Caption;
    platform::grid::GridPrinter::preview(*grid_, setup, texts_, this);
}

void KontoPositionenWindow::bExcelExportClick()
{
    // The expansion stays in place after the export.
    grid_->expandAll();
    platform::grid::HtmlExport(prompts_, *grid_);
}

// The ledger picks the target from the number of displayed master rows and the number of rows in
// the data. The grid takes focus in every case. For the detail target, the ledger's
// FocusedRecordIndex row is focused and expanded before its filter row takes focus.
void KontoPositionenWindow::FormKeyDownF7()
{
    auto& master = grid_->master();
    const auto target = ledger_.FormKeyDownF7(master.displayedRowCount(), master.data().rowCount());
    grid_->setFocus();
    switch (target) {
    case TKontoPositionen::F7Target::MasterFilterRow:
        master.focusFilterRow();
        break;
    case TKontoPositionen::F7Target::DetailFilterRow:
        master.setFocusedRow(ledger_.FocusedRecordIndex);
        grid_->expand(ledger_.FocusedRecordIndex);
        grid_->detail().focusFilterRow();
        break;
    case TKontoPositionen::F7Target::Nothing:
        break;
    }
}

bool KontoPositionenWindow::eventFilter(QObject* watched, QEvent* event)
{
    // F7 presses are consumed here and never reach the watched widget; every other event goes on
    // to the base filter.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F7) {
        FormKeyDownF7();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void KontoPositionenWindow::closeEvent(QCloseEvent* event)
{
    // The ledger's FormClose runs before the base close handling.
    ledger_.FormClose();
    QWidget::closeEvent(event);
}

void KontoPositionenWindow::run(const std::function<void()>& handler)
{
    handler();
    binder_.refresh();
}

}  // namespace accounts
