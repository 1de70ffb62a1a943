/*
 * Shows the journal as a master grid of bookings, with the positions of split bookings as detail
 * lines under their row. TJournalList supplies the columns and SQL and says whether the list is
 * showing. The page reads the journal through the batch context's connection, fetching rows on
 * demand, and loads all positions in one separate statement. The list drives the page through view
 * callbacks for showing and clearing. A sort change is handed to the list and may re-read.
 * Activation re-reads only when the list reports a change since the last read. Database errors
 * become error messages.
 */
#include "journal/ui/JournalListPage.h"

#include "journal/TBookingStapel.h"
#include "journal/TJournalList.h"

#include "books/Context.h"
#include "books/Messages.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/grid/CellText.h"
#include "platform/grid/GridData.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridLayouts.h"
#include "platform/grid/GridPrinter.h"
#include "platform/grid/MasterDetailGrid.h"
#include "platform/ui/DialogButtons.h"
#include "platform/ui/Prompts.h"

#include <QAction>
#include <QEvent>
#include <QHash>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace journal {

namespace {

using platform::grid::CellFormat;
using platform::grid::GridColumn;

// Text, and any value not listed, maps to plain text.
CellFormat cellFormat(JournalFormat format)
{
    switch (format) {
    case JournalFormat::Integer: return CellFormat::Integer;
    case JournalFormat::Date: return CellFormat::Date;
    case JournalFormat::Money: return CellFormat::Money;
    case JournalFormat::Rate: return CellFormat::Rate;
    case JournalFormat::Check: return CellFormat::Check;
    case JournalFormat::Text: break;
    }
    return CellFormat::Text;
}

// One flag sets both sorting and filtering: the journal passes true, the detail positions false.
std::vector<GridColumn> gridColumns(const std::vector<JournalColumn>& columns, bool sortable)
{
    std::vector<GridColumn> grid;
    for (const JournalColumn& column : columns) {
        GridColumn g{.key = column.key, .caption = column.caption, .format = cellFormat(column.format)};
        g.visible = column.visible;
        g.offered = column.offered;
        g.sortable = sortable;
        g.filterable = sortable;
        // Rate columns get two decimals, except the column keyed "Kurs", which gets four.
        if (g.format == CellFormat::Rate)
            g.decimals = column.key == QStringLiteral("Kurs") ? 4 : 2;
        grid.push_back(std::move(g));
    }
    return grid;
}

// Merged split bookings only: a plain journal row has no positions.
const QString kSplitPositionsSelect = QStringLiteral(
    "Select p.* from BookingPositions p join Buchung b on b.Buchung_Nr = p.Booking_Nr where b.Split = 1 "
    "order by p.Booking_Nr, p.ID");

}  // namespace

JournalListPage::JournalListPage(TJournalList& list, TBookingStapel& stapel, RunCommand run,
                                 platform::grid::GridLayouts& layouts, const platform::grid::GridTexts& texts,
                                 QWidget* parent)
    : QWidget(parent)
    , list_(list)
    , stapel_(stapel)
    , run_(std::move(run))
    , layouts_(layouts)
    , texts_(texts)
{
    setObjectName(QStringLiteral("TopBuchungen"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildButtons());
    grid_ = new platform::grid::MasterDetailGrid(this);
    grid_->setObjectName(QStringLiteral("dgBuchungen"));
    layout->addWidget(grid_, 1);
    configureGrid();
    // The layout callback's flag is passed on to the list as BookingGridSet.
    layouts_.attach(platform::grid::LayoutView::Journal, grid_->master(),
                    [this](bool restoring) { list_.BookingGridSet = restoring; });
    // The list shows and clears the page through these; the destructor sets an empty view, so the
    // list keeps no callbacks into a destroyed page.
    list_.setView({[this] { showJournal(); }, [this] { clear(); }});
}

JournalListPage::~JournalListPage()
{
    list_.setView({});
    layouts_.detach(platform::grid::LayoutView::Journal);
}

QWidget* JournalListPage::buildButtons()
{
    using platform::named;
    using platform::plainButton;
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    b1Buchung_ = named(plainButton(QStringLiteral("Buchung erfassen"), bar), "b1Buchung");
    auto* texte = named(plainButton(QStringLiteral("Stammtexte"), bar), "StammtexteButton");
    auto* wiederk = named(plainButton(QStringLiteral("Wiederk. Buchung"), bar), "WiederkBuchungButton");
    auto* excel = named(plainButton(QStringLiteral("Excel-Export"), bar), "ExcelExportButton");
    auto* flex = named(plainButton(QStringLiteral("Buchungen Flex-Report"), bar), "cxButtonFlexReport");
    for (QPushButton* button : {b1Buchung_, texte, wiederk, excel, flex})
        row->addWidget(button);
    row->addStretch();
    // After the command the button's state is read again from the batch, which may have taken it.
    connect(b1Buchung_, &QPushButton::clicked, this, [this] {
        run_(books::Command::Button_NeueBuchung_Click);
        refreshButtons();
    });
    connect(texte, &QPushButton::clicked, this, [this] { run_(books::Command::StammtexteClick); });
    connect(wiederk, &QPushButton::clicked, this, [this] { run_(books::Command::WiederkBuchungClick); });
    connect(excel, &QPushButton::clicked, this,
            [this] { platform::grid::ExcelExport(stapel_.context().prompts(), *grid_); });
    connect(flex, &QPushButton::clicked, this, [this] {
        platform::grid::PrintSetup setup;  // A4 landscape, date, time and page in the frame
        setup.title = QStringLiteral("Buchungen");
        platform::grid::GridPrinter::preview(*grid_, setup, texts_, this);
    });
    return bar;
}

void JournalListPage::configureGrid()
{
    platform::grid::GridView& master = grid_->master();
    master.setTexts(texts_);
    master.setColumns(gridColumns(list_.columns(), true));
    master.setKeyColumn(QStringLiteral("Buchung_Nr"));
    // Sorting is done by the database: sortingChanged hands the grid's order text to the list,
    // which decides whether to read again.
    master.setServerSideSorting(true);
    master.setFilterRowVisible(true);
    master.setFindPanelVisible(true);
    master.setFindPanelHint(kJournalFindHint);
    // Without a footer; the header menu's footer entry is disabled below, so it cannot be switched
    // back on.
    master.setFooterVisible(false);
    master.setGroupingAllowed(false);
    // Each filter list is fetched from the database for its column and formatted like that
    // column's cells. An unknown key gives an empty list; a database error shows a message and
    // returns whatever was collected.
    master.setFilterValueListProvider([this](const QString& key) {
        QStringList texts;
        const GridColumn* column = grid_->master().column(key);
        if (!column)
            return texts;
        try {
            for (const platform::db::Value& value : list_.tvDataControllerFilterGetValueList(key))
                texts << platform::grid::CellText::display(value, *column);
        } catch (const platform::db::DbError& error) {
            stapel_.context().prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        }
        return texts;
    });
    connect(&master, &platform::grid::GridView::sortingChanged, this, &JournalListPage::sortingChanged);
    // The footer entry is found by comparing its text with the grid texts' footer caption.
    connect(&master, &platform::grid::GridView::headerMenuAboutToShow, this, [this](QMenu* menu) {
        for (QAction* action : menu->actions())
            if (action->text() == texts_.text(platform::grid::GridText::Footer))
                action->setEnabled(false);
    });
    platform::grid::GridView& detail = grid_->detail();
    detail.setTexts(texts_);
    detail.setColumns(gridColumns(TJournalList::detailColumns(), false));
    // A position belongs to the journal row whose Buchung_Nr equals its BOOKING_NR.
    grid_->setLink(QStringLiteral("Buchung_Nr"), QStringLiteral("BOOKING_NR"));
    // positionColumn decides, per journal row and column, which position column fills the line
    // beneath it.
    grid_->showDetailsUnderRows([this](int row, const QString& key) { return positionColumn(row, key); });
}

// Which column of a position a journal column shows on the line under a merged booking. The
// merged booking names its sum account on one side only; a position's counter-account goes on
// the other.
QString JournalListPage::positionColumn(int row, const QString& journalKey) const
{
    static const QHash<QString, QString> same{
        {QStringLiteral("Text1"), QStringLiteral("TEXT")},       {QStringLiteral("BasisBetrag"), QStringLiteral("BASISBETRAG")},
        {QStringLiteral("MwSt_Code"), QStringLiteral("MWST_CODE")}, {QStringLiteral("NETTO"), QStringLiteral("NETTO")},
        {QStringLiteral("MWST"), QStringLiteral("MWST")},         {QStringLiteral("Betrag"), QStringLiteral("BETRAG")},
        {QStringLiteral("FremdWaehrung"), QStringLiteral("FW")},
    };
    // These columns mean the same in a position, whatever the row.
    if (const auto found = same.constFind(journalKey); found != same.constEnd())
        return *found;
    // The side is decided per row. When SollKonto_Nr is missing, not an integer or zero, the
    // positions' counter-account fills the Soll columns, otherwise the Haben columns. Example:
    // SollKonto_Nr 0 makes SollKonto_Nr show GEGENKONTO_NR and Soll show GEGENKONTO.
    const platform::db::Value& soll = grid_->master().value(row, QStringLiteral("SollKonto_Nr"));
    const auto* sollNr = std::get_if<std::int64_t>(&soll);
    const bool counterInSoll = !sollNr || *sollNr == 0;
    if (journalKey == (counterInSoll ? QStringLiteral("SollKonto_Nr") : QStringLiteral("HabenKonto_Nr")))
        return QStringLiteral("GEGENKONTO_NR");
    if (journalKey == (counterInSoll ? QStringLiteral("Soll") : QStringLiteral("Haben")))
        return QStringLiteral("GEGENKONTO");
    // Any other journal column maps to no position column.
    return {};
}

void JournalListPage::sortingChanged()
{
    // A new order re-reads only the journal rows, not the positions.
    if (list_.tvDataControllerSortingChanged(grid_->master().orderByText()))
        readJournal(false);
}

void JournalListPage::reload()
{
    readJournal(true);
}

// The journal is read as far as it is shown; the positions of the merged bookings at once, and
// again only when the journal may have changed (not for another order).
void JournalListPage::readJournal(bool withPositions)
{
    // Nothing is read while the list is not showing.
    if (!list_.Showing())
        return;
    platform::db::Connection& connection = stapel_.context().UniDBConnection1();
    try {
        // The read is noted before the statements run, so the noted state stands even when they
        // fail.
        list_.noteRead();
        // The master data takes ownership of the journal statement and fetches from it on demand.
        grid_->master().setData(platform::grid::GridData::fromStatementOnDemand(
            std::make_unique<platform::db::Statement>(connection, list_.SQL()), platform::grid::GridView::kFetchRows));
        if (withPositions) {
            // The positions are read in full at once and replace the detail data.
            platform::db::Statement positions(connection, kSplitPositionsSelect);
            grid_->setDetailData(platform::grid::GridData::fromStatement(positions));
        }
    } catch (const platform::db::DbError& error) {
        stapel_.context().prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
    // The button is refreshed even after a failed read.
    refreshButtons();
}

void JournalListPage::showJournal()
{
    platform::grid::GridView& master = grid_->master();
    master.setColumns(gridColumns(list_.columns(), true));
    master.clearFilter();
    {
        // The sort is set with the master's signals blocked, so sortingChanged does not start a
        // read of its own; reload below reads once, with positions.
        const QSignalBlocker quiet(master);
        master.setSorting({{QStringLiteral("Buchung_Nr"), platform::grid::SortDirection::Descending}});
    }
    reload();
}

void JournalListPage::clear()
{
    grid_->setDetailData(std::make_shared<platform::grid::GridData>());
    grid_->master().setData(std::make_shared<platform::grid::GridData>());
}

void JournalListPage::changeEvent(QEvent* event)
{
    // The batch window gives "Buchung erfassen" back when it closes; the main window is active then.
    if (event->type() == QEvent::ActivationChange) {
        refreshButtons();
        if (isActiveWindow())
            reloadWhenChanged();
    }
    QWidget::changeEvent(event);
}

// Back at the main window the page shows what was booked meanwhile, by another user too, in
// the order and filter it had; the focused booking stays focused.
void JournalListPage::reloadWhenChanged()
{
    // Skipped while the page is hidden or the list is not showing. A failed check shows the error
    // and keeps the current rows.
    if (!isVisible() || !list_.Showing())
        return;
    try {
        if (!list_.changedSinceRead())
            return;
    } catch (const platform::db::DbError& error) {
        stapel_.context().prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return;
    }
    platform::grid::GridView& master = grid_->master();
    // The focus is remembered by Buchung_Nr, not by row, since the reload may move the booking. If
    // the booking is no longer found, the focus stays as the reload left it.
    const int focused = master.focusedRow();
    const platform::db::Value journalNr =
        focused >= 0 ? master.value(focused, QStringLiteral("Buchung_Nr")) : platform::db::Value(std::monostate{});
    reload();
    if (focused >= 0)
        if (const auto row = master.findRow(QStringLiteral("Buchung_Nr"), journalNr))
            master.setFocusedRow(*row);
}

void JournalListPage::refreshButtons()
{
    // The batch's b1Buchung decides whether "Buchung erfassen" can be clicked.
    b1Buchung_->setEnabled(stapel_.b1Buchung);
}

}  // namespace journal
