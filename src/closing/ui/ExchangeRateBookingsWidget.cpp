/*
 * Builds the exchange-rate bookings page from two grids filled from the page logic. The upper grid
 * shows rate bookings grouped by currency and rate; the lower shows the rate-difference bookings
 * with only the shared journal columns. Buttons export either grid to Excel or ask the logic for
 * its report, and the logic's print preview is pointed at the lower grid. refresh compares the
 * logic's data pointers with those it last showed. A grid is reloaded, and the upper one
 * re-expanded, only when the logic holds a different data object.
 */
#include "closing/ui/ExchangeRateBookingsWidget.h"

#include "closing/ExchangeRateBookings.h"
#include "platform/grid/GridData.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridPrinter.h"
#include "platform/grid/GridView.h"
#include "platform/ui/DialogButtons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace closing {

namespace {

using platform::grid::CellFormat;
using platform::grid::GridColumn;

// The columns both grids share; the bookings grid adds the foreign-currency ones.
std::vector<GridColumn> journalColumns()
{
    // The order here is the display order; the bookings grid appends its extra columns after these
    // nine.
    return {
        {.key = QStringLiteral("Buchung_Nr"), .caption = QStringLiteral("Buchung Nr"), .format = CellFormat::Integer},
        {.key = QStringLiteral("BuchungsDatum"), .caption = QStringLiteral("Buchungsdatum"), .format = CellFormat::Date},
        {.key = QStringLiteral("Text1"), .caption = QStringLiteral("Text"), .width = 200},
        {.key = QStringLiteral("Text2"), .caption = QStringLiteral("Text2"), .visible = false},
        {.key = QStringLiteral("SollKonto_Nr"), .caption = QStringLiteral("Soll Konto"), .format = CellFormat::Integer},
        {.key = QStringLiteral("Soll"), .caption = QStringLiteral("Soll"), .width = 160},
        {.key = QStringLiteral("HabenKonto_Nr"), .caption = QStringLiteral("Haben Konto"), .format = CellFormat::Integer},
        {.key = QStringLiteral("Haben"), .caption = QStringLiteral("Haben"), .width = 160},
        {.key = QStringLiteral("BasisBetrag"), .caption = QStringLiteral("Basisbetrag"), .format = CellFormat::Money},
    };
}

std::vector<GridColumn> kursBuchungenColumns()
{
    std::vector<GridColumn> columns = journalColumns();
    // FremdWaehrung and Kurs are hidden as columns but are still the keys the constructor groups
    // by; Kurs keeps eight decimals.
    columns.push_back({.key = QStringLiteral("FremdWaehrung"), .caption = QStringLiteral("Fremdwährung"), .visible = false});
    columns.push_back({.key = QStringLiteral("Kurs"), .caption = QStringLiteral("Kurs"), .format = CellFormat::Rate,
                       .visible = false, .decimals = 8});
    columns.push_back({.key = QStringLiteral("Betrag"), .caption = QStringLiteral("Betrag FW"), .format = CellFormat::Money});
    columns.push_back({.key = QStringLiteral("Kostenstelle"), .caption = QStringLiteral("Kostenstelle")});
    columns.push_back({.key = QStringLiteral("Beleg_Nr"), .caption = QStringLiteral("Beleg Nr")});
    return columns;
}

// The grid is parented to the page, so Qt deletes it with the page.
platform::grid::GridView* makeGrid(const char* name, std::vector<GridColumn> columns,
                                   const platform::grid::GridTexts& texts, QWidget* parent)
{
    auto* grid = new platform::grid::GridView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setTexts(texts);
    grid->setColumns(std::move(columns));
    return grid;
}

}  // namespace

KursBuchungenPageWidget::KursBuchungenPageWidget(KursBuchungenPage& logic, platform::Prompts& prompts,
                                                 const platform::grid::GridTexts& texts, QWidget* parent)
    : QWidget(parent)
    , logic_(logic)
    , prompts_(prompts)
    , grid6_(makeGrid("cxGrid6DBTableView1", kursBuchungenColumns(), texts, this))
    , grid7_(makeGrid("cxGrid7DBTableView1", journalColumns(), texts, this))
{
    grid6_->setGroupingAllowed(true);
    // Rows are grouped by currency first, then by rate within each currency.
    grid6_->setGrouping({QStringLiteral("FremdWaehrung"), QStringLiteral("Kurs")});

    auto* label6 = new QLabel(KursBuchungenPage::Caption6, this);
    auto* label7 = new QLabel(KursBuchungenPage::Caption7, this);
    auto* excel6 = platform::named(platform::plainButton(QStringLiteral("Wechselkurs-Buchungen Export nach Excel"), this),
                                   "cxButton10");
    auto* excel7 = platform::named(
        platform::plainButton(QStringLiteral("Wechselkursdiff-Buchungen Export nach Excel"), this), "cxButton11");
    auto* report = platform::named(platform::plainButton(QStringLiteral("Wechselkursdifferenzen Report"), this),
                                   "cxButton16");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(excel6);
    buttons->addWidget(excel7);
    buttons->addWidget(report);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label6);
    layout->addWidget(grid6_, 3);
    layout->addWidget(label7);
    layout->addWidget(grid7_, 2);
    layout->addLayout(buttons);

    // The lambda keeps a reference to texts, so the GridTexts passed in must outlive this page;
    // the preview prints only the lower grid.
    logic_.printPreview = [this, &texts] {
        platform::grid::PrintSetup setup;
        setup.title = KursBuchungenPage::Caption7;
        platform::grid::GridPrinter::preview(*grid7_, setup, texts, this);
    };
    connect(excel6, &QPushButton::clicked, this, [this] { platform::grid::ExcelExport(prompts_, *grid6_); });
    connect(excel7, &QPushButton::clicked, this, [this] { platform::grid::ExcelExport(prompts_, *grid7_); });
    connect(report, &QPushButton::clicked, this, [this] { logic_.cxButton16Click(); });
    // If the logic holds no data yet, its pointers and the shown ones are both null and equal, so
    // the grids stay empty until data arrives.
    refresh();
}

void KursBuchungenPageWidget::refresh()
{
    // Shown again only after the page read its bookings again (or forgot them).
    const auto show = [](platform::grid::GridView& grid, const std::shared_ptr<platform::grid::GridData>& data,
                         std::shared_ptr<platform::grid::GridData>& shown) {
        // Identity is compared, not content: handing over the same shared object again does
        // nothing, so reread bookings must come as a new object.
        if (data == shown)
            return false;
        shown = data;
        // Forgotten data (null) is shown as an empty GridData, so the old rows disappear.
        grid.setData(data ? data : std::make_shared<platform::grid::GridData>());
        return true;
    };
    // Groups are expanded only when new data was set, so groups the user collapsed stay collapsed
    // across refreshes with unchanged data.
    if (show(*grid6_, logic_.cxGrid6, shown6_))
        grid6_->expandAllGroups();
    show(*grid7_, logic_.cxGrid7, shown7_);
}

}  // namespace closing
