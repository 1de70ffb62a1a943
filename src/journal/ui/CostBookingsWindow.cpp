/*
 * Shows the cost bookings held by TKostenBookings as a master-detail grid: booking headers above,
 * and below them the cost lines whose KBUCHUNG_NR matches the focused header. The constructor only
 * sets up columns, the link and the buttons. Rows appear when refresh copies the logic's Headers
 * and Lines into fresh grid data, which it does only when the logic's RowsRevision has moved. The
 * focused master row is written back to the logic's FocusedRow, so refresh can put the focus back
 * after a rebuild. The print button previews the whole grid.
 */
#include "journal/ui/CostBookingsWindow.h"

#include "journal/costs/TKostenBookings.h"

#include "platform/grid/GridData.h"
#include "platform/grid/GridPrinter.h"
#include "platform/grid/MasterDetailGrid.h"
#include "platform/ui/DialogButtons.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace journal {
namespace {

using platform::named;
using platform::grid::CellFormat;

}  // namespace

CostBookingsWindow::CostBookingsWindow(TKostenBookings& bookings, const platform::grid::GridTexts& texts, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , bookings_(bookings)
    , texts_(texts)
{
    setObjectName(QStringLiteral("KostenBookings"));
    setWindowTitle(TKostenBookings::Caption);
    auto* layout = new QVBoxLayout(this);
    grid_ = named(new platform::grid::MasterDetailGrid(this), "cxGrid1");
    grid_->master().setTexts(texts);
    grid_->detail().setTexts(texts);
    // STAPEL is filled in by refresh but hidden in the master.
    grid_->master().setColumns({
        {.key = "KBUCHUNG_NR", .caption = "KBuchung Nr", .format = CellFormat::Integer},
        {.key = "BELEGDATUM", .caption = "Belegdatum", .format = CellFormat::Date},
        {.key = "BELEG_NR", .caption = "Beleg Nr"},
        {.key = "KOSTENART_NR", .caption = "Kostenart Nr", .format = CellFormat::Integer},
        {.key = "GESAMTBETRAG", .caption = "Gesamtbetrag", .format = CellFormat::Money},
        {.key = "STAPEL", .caption = "Stapel", .format = CellFormat::Integer, .visible = false},
    });
    grid_->master().setKeyColumn(QStringLiteral("KBUCHUNG_NR"));
    // KBUCHUNG_NR is hidden in the detail because it only serves the link to the master.
    grid_->detail().setColumns({
        {.key = "KBUCHUNG_NR", .caption = "KBuchung Nr", .format = CellFormat::Integer, .visible = false},
        {.key = "KOSTENSTELLE_NR", .caption = "Kostenstelle Nr", .format = CellFormat::Integer},
        {.key = "KOSTENSTELLE", .caption = "Kostenstelle"},
        {.key = "KOSTENTRAEGER_NR", .caption = "Kostenträger Nr", .format = CellFormat::Integer},
        {.key = "KOSTENTRAEGER", .caption = "Kostenträger"},
        {.key = "BETRAG", .caption = "Betrag", .format = CellFormat::Money},
    });
    // Links the master's KBUCHUNG_NR to the detail's, so the detail shows only the lines of the
    // focused header.
    grid_->setLink(QStringLiteral("KBUCHUNG_NR"), QStringLiteral("KBUCHUNG_NR"));
    connect(&grid_->master(), &platform::grid::GridView::focusedRowChanged, this,
            [this](int row) { bookings_.FocusedRow = row; });
    layout->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout();
    auto* remove = named(platform::plainButton(QStringLiteral("Kostenbuchung löschen"), this), "cxButton1");
    auto* print = named(platform::plainButton(QStringLiteral("Flex-Report"), this), "cxButton2");
    buttons->addWidget(remove);
    buttons->addWidget(print);
    buttons->addStretch();
    layout->addLayout(buttons);
    // After the logic's delete handler, refresh rebuilds the grid if RowsRevision moved. In either
    // case it puts the focus back on the logic's FocusedRow.
    connect(remove, &QPushButton::clicked, this, [this] {
        bookings_.cxButton1Click();
        refresh();
    });
    connect(print, &QPushButton::clicked, this, [this] {
        // The preview is portrait on Letter paper, titled with the window caption.
        platform::grid::PrintSetup setup;
        setup.orientation = QPageLayout::Portrait;
        setup.paper = QPageSize::Letter;
        setup.title = TKostenBookings::Caption;
        platform::grid::GridPrinter::preview(*grid_, setup, texts_, this);
    });
    resize(800, 500);
}

void CostBookingsWindow::refresh()
{
    // Rebuilds only when the revision changed. shownRevision_ starts at -1, so a first call at
    // revision 0 builds, while a second call still at 0 only re-applies the focus below.
    if (shownRevision_ != bookings_.RowsRevision) {
        shownRevision_ = bookings_.RowsRevision;
        auto lines = std::make_shared<platform::grid::GridData>(QStringList{
            "KBUCHUNG_NR", "KOSTENSTELLE_NR", "KOSTENSTELLE", "KOSTENTRAEGER_NR", "KOSTENTRAEGER", "BETRAG"});
        for (const KostenPositionRow& line : bookings_.Lines)
            lines->appendRow({std::int64_t{line.KBuchung_Nr}, std::int64_t{line.KostenStelle_Nr}, line.KostenStelle,
                              std::int64_t{line.KostenTraeger_Nr}, line.KostenTraeger, line.Betrag});
        auto headers = std::make_shared<platform::grid::GridData>(
            QStringList{"KBUCHUNG_NR", "BELEGDATUM", "BELEG_NR", "KOSTENART_NR", "GESAMTBETRAG", "STAPEL"});
        for (const KostenBuchungRow& row : bookings_.Headers)
            headers->appendRow({std::int64_t{row.KBuchung_Nr},
                                row.BelegDatum.isValid() ? platform::db::Value(row.BelegDatum) : platform::db::Value(),
                                row.Beleg_Nr, std::int64_t{row.KostenArt_Nr}, row.GesamtBetrag, std::int64_t{row.Stapel}});
        // The grid's old detail state is dropped, and the new lines are set before the headers.
        grid_->forgetDetails();
        grid_->setDetailData(std::move(lines));
        grid_->master().setData(std::move(headers));
    }
    // A negative FocusedRow leaves the master's focus as the new data left it.
    if (bookings_.FocusedRow >= 0)
        grid_->master().setFocusedRow(bookings_.FocusedRow);
}

}  // namespace journal
