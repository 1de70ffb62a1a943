/*
 * Shows the balance-sheet or income-statement figures of Statements in a grouped grid, and for the
 * balance sheet also as a bar chart on a second tab. The constructor builds the toolbar and the
 * grid; for Bilanz it also adds the chart and the second-currency box. refresh reads
 * StatementViews to decide which columns are visible, which get sums and which captions they use.
 * It converts the page's FigureRows into GridData and feeds the same rows to the chart. Button
 * clicks call the Statements handlers and then the changed callback; the second-currency toggle
 * sets the view flag, runs its handler and refreshes the page.
 */
#include "closing/ui/StatementPageWidget.h"

#include "closing/Statements.h"
#include "platform/core/NoneMarker.h"
#include "platform/grid/GridData.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridView.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace closing {

using platform::grid::CellFormat;
using platform::grid::GridColumn;

// One bar per account of the balance sheet on the field the page shows ("Saldo" or
// "SummeBasisMonat").
class BalanceChart : public QWidget {
public:
    explicit BalanceChart(QWidget* parent) : QWidget(parent) { setMinimumHeight(200); }

    // Takes over the bars and the currency text and only schedules a repaint; drawing happens in
    // the next paint event.
    void setBars(std::vector<std::pair<QString, platform::Money>> bars, QString currency)
    {
        bars_ = std::move(bars);
        currency_ = std::move(currency);
        update();
    }

    // The chart drawn large for "Report Diagram", as a PNG.
    QByteArray picture() const
    {
        // Fixed 2400x1480 canvas with a 28 px font, white background and black text, independent
        // of the widget's size and palette.
        QImage image(2400, 1480, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QFont font = painter.font();
        font.setPixelSize(28);
        painter.setFont(font);
        paintBars(painter, image.rect(), Qt::black);
        painter.end();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return png;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // On screen, the palette's base and text colours are used so the chart follows the
        // widget's theme.
        painter.fillRect(rect(), palette().base());
        paintBars(painter, rect(), palette().text().color());
    }

private:
    void paintBars(QPainter& painter, const QRect& area, const QColor& textColour) const
    {
        // With no rows nothing is drawn beyond the background the caller already filled.
        if (bars_.empty())
            return;
        // A floor of one unit keeps the divisor of the scale above zero when every balance is
        // zero.
        platform::Money largest = platform::Money::fromUnits(1);
        for (const auto& [name, value] : bars_)
            largest = std::max(largest, value.abs());
        // Example for an 800 px wide area: the label column is max(220, 200) = 220 and the value
        // column is max(120, 133) = 133, leaving 447 px for bars. With a largest magnitude of 1000
        // the scale is 0.447 px per unit, so a balance of −500 draws a bar of 223 px.
        const int labelWidth = std::max(220, area.width() / 4);
        const int valueWidth = std::max(120, area.width() / 6);
        // Rows share the height evenly but are never shorter than one text line plus 2 px; a 200
        // px area with 4 bars gives 50 px rows.
        const int rowHeight = std::max(painter.fontMetrics().height() + 2, area.height() / static_cast<int>(bars_.size()));
        const double scale = (area.width() - labelWidth - valueWidth) / largest.toDouble();
        int y = area.top();
        for (const auto& [name, value] : bars_) {
            painter.setPen(textColour);
            painter.drawText(QRect(4, y, labelWidth - 8, rowHeight), Qt::AlignVCenter | Qt::AlignLeft, name);
            // Length uses the magnitude; the sign only picks the colour, red for negative and blue
            // otherwise.
            const int length = static_cast<int>(value.abs().toDouble() * scale);
            painter.fillRect(QRect(labelWidth, y + 2, length, rowHeight - 4),
                             value.isNegative() ? QColor(200, 80, 80) : QColor(70, 130, 180));
            // The value text starts just right of the bar's end, so it moves with the bar length.
            painter.drawText(QRect(labelWidth + length + 4, y, valueWidth - 4, rowHeight), Qt::AlignVCenter | Qt::AlignLeft,
                             currency_ + QLatin1Char(' ') + value.toDisplayString());
            y += rowHeight;
        }
    }

    std::vector<std::pair<QString, platform::Money>> bars_;
    QString currency_;
};

namespace {

// Column order must match the value order in gridData's appendRow, because rows are filled by
// position against these keys. Saldo and SummeBasisMonat share the caption Saldo and are told
// apart only by key.
std::vector<GridColumn> statementColumns()
{
    return {
        {.key = QStringLiteral("Spalten_Name"), .caption = QStringLiteral("Kontenklasse")},
        {.key = QStringLiteral("StructAB_Name"), .caption = QStringLiteral("Gruppe")},
        {.key = QStringLiteral("Konto_Nr"), .caption = QStringLiteral("Konto Nr"), .format = CellFormat::Integer},
        {.key = QStringLiteral("Name"), .caption = QStringLiteral("Name")},
        {.key = QStringLiteral("Saldo"), .caption = QStringLiteral("Saldo"), .format = CellFormat::Money},
        {.key = QStringLiteral("SaldoPM"), .caption = QStringLiteral("Ergebnis"), .format = CellFormat::Money},
        {.key = QStringLiteral("Fremdwaehrung"), .caption = QStringLiteral("Fremdwährung")},
        {.key = QStringLiteral("FW_Saldo"), .caption = QStringLiteral("Saldo FW"), .format = CellFormat::Money},
        {.key = QStringLiteral("ZweitWaehrung_Saldo"), .caption = QStringLiteral("Saldo Zweitwährung"), .format = CellFormat::Money},
        {.key = QStringLiteral("SaldoPM_ZweitWaehrung"), .caption = QStringLiteral("Gewinn/Verlust Zweitwährung"), .format = CellFormat::Money},
        {.key = QStringLiteral("Vorjahres_Saldo"), .caption = QStringLiteral("Saldo Vorjahr"), .format = CellFormat::Money},
        {.key = QStringLiteral("Vorjahres_FW_Saldo"), .caption = QStringLiteral("Saldo FW Vorjahr"), .format = CellFormat::Money},
        {.key = QStringLiteral("SummeBasisMonat"), .caption = QStringLiteral("Saldo"), .format = CellFormat::Money},
        {.key = QStringLiteral("SummeBasisMonatPM"), .caption = QStringLiteral("Gewinn/Verlust"), .format = CellFormat::Money},
        {.key = QStringLiteral("SummeFWMonat"), .caption = QStringLiteral("Saldo FW"), .format = CellFormat::Money},
    };
}

// One grid row per FigureRow. Konto_Nr is widened to int64 for its Integer column, and
// Fremdwaehrung passes through NoneMarker::fromStored.
std::shared_ptr<platform::grid::GridData> gridData(const FigureRows& rows)
{
    QStringList names;
    for (const GridColumn& column : statementColumns())
        names << column.key;
    auto data = std::make_shared<platform::grid::GridData>(names);
    data->reserve(static_cast<int>(rows.size()));
    for (const FigureRow& row : rows)
        data->appendRow({row.Spalten_Name, row.StructAB_Name, std::int64_t{row.Konto_Nr}, row.Name, row.Saldo,
                         row.SaldoPM, platform::NoneMarker::fromStored(row.Fremdwaehrung), row.FW_Saldo,
                         row.ZweitWaehrung_Saldo, row.SaldoPM_ZweitWaehrung, row.Vorjahres_Saldo,
                         row.Vorjahres_FW_Saldo, row.SummeBasisMonat, row.SummeBasisMonatPM, row.SummeFWMonat});
    return data;
}

QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

StatementPageWidget::StatementPageWidget(Statements& statements, StatementPage page, platform::Prompts& prompts,
                                         const platform::grid::GridTexts& texts, std::function<void()> changed,
                                         QWidget* parent)
    : QWidget(parent), statements_(statements), page_(page), prompts_(prompts), changed_(std::move(changed))
{
    // The page kind picks object names and captions and decides whether the second-currency box
    // and the chart tab exist. On the income-statement page both stay null, which refresh checks.
    const bool bilanz = page == StatementPage::Bilanz;
    grid_ = new platform::grid::GridView(this);
    grid_->setObjectName(bilanz ? QStringLiteral("cxGridBilanzADBTableView1") : QStringLiteral("cxGridDBTableView1"));
    grid_->setTexts(texts);
    grid_->setColumns(statementColumns());
    grid_->setGroupingAllowed(true);
    // Rows group by class and then by group, the levels on which refresh turns on group sums.
    grid_->setGrouping({QStringLiteral("Spalten_Name"), QStringLiteral("StructAB_Name")});

    auto* report = button(bilanz ? QStringLiteral("Report") : QStringLiteral("Erfolgsrechnung Report"),
                          bilanz ? "bBilanzQuery" : "bERQuery", this);
    auto* excel = button(bilanz ? QStringLiteral("Bilanz Export nach Excel") : QStringLiteral("Erfolgsrechnung Export nach Excel"),
                         "bExcel", this);
    title_ = new QLabel(this);
    title_->setObjectName(bilanz ? QStringLiteral("cxLabel5") : QStringLiteral("cxLabel7"));
    auto* bar = new QHBoxLayout;
    bar->addWidget(report);
    bar->addWidget(excel);
    if (bilanz) {
        secondCurrency_ = new QCheckBox(QStringLiteral("Zweite Währung"), this);
        secondCurrency_->setObjectName(QStringLiteral("bZweiteWaehrungBilanz"));
        bar->addWidget(secondCurrency_);
        // The view flag is written before its click handler runs, so the handler sees the new
        // state; refresh then rebuilds columns and rows.
        connect(secondCurrency_, &QCheckBox::toggled, this, [this](bool on) {
            statements_.Views().bZweiteWaehrungBilanz = on;
            statements_.Views().bZweiteWaehrungBilanzClick();
            refresh();
        });
    }
    bar->addStretch();
    bar->addWidget(title_);

    auto* table = new QWidget(this);
    auto* tableLayout = new QVBoxLayout(table);
    tableLayout->addLayout(bar);
    tableLayout->addWidget(grid_);
    auto* layout = new QVBoxLayout(this);
    if (bilanz) {
        auto* tabs = new QTabWidget(this);
        tabs->addTab(table, QStringLiteral("Bilanz Tabelle"));
        auto* chartPage = new QWidget(tabs);
        auto* chartLayout = new QVBoxLayout(chartPage);
        auto* printChart = button(QStringLiteral("Report Diagram"), "bReportDiagram", chartPage);
        auto* chartBar = new QHBoxLayout;
        chartBar->addWidget(printChart);
        chartBar->addStretch();
        chartLayout->addLayout(chartBar);
        chart_ = new BalanceChart(chartPage);
        chart_->setObjectName(QStringLiteral("cxGridBilanzChartDBChartView1"));
        chartLayout->addWidget(chart_);
        tabs->addTab(chartPage, QStringLiteral("Bilanz Diagramm"));
        // The chart is rendered off-screen at print size rather than grabbed from the widget on
        // screen.
        connect(printChart, &QPushButton::clicked, this, [this] { statements_.Reports().printChart(chart_->picture()); });
        layout->addWidget(tabs);
    } else {
        layout->addWidget(table);
    }
    // changed_ lets the owner react after a report run; the Excel button does not call it.
    connect(report, &QPushButton::clicked, this, [this, bilanz] {
        if (bilanz)
            statements_.bBilanzQueryClick();
        else
            statements_.bERQueryClick();
        changed_();
    });
    connect(excel, &QPushButton::clicked, this, &StatementPageWidget::exportToExcel);
}

void StatementPageWidget::exportToExcel()
{
    platform::grid::ExcelExport(prompts_, *grid_);
}

void StatementPageWidget::refresh()
{
    const StatementViews& views = statements_.Views();
    const bool bilanz = page_ == StatementPage::Bilanz;
    const StatementColumns& columns = bilanz ? views.BilanzColumns : views.ERColumns;
    // With period columns on, the footer total goes on SummeBasisMonatPM, otherwise on SaldoPM.
    const QString pm = columns.Periode ? QStringLiteral("SummeBasisMonatPM") : QStringLiteral("SaldoPM");
    // Foreign-currency columns also need columns.Foreign, and SummeFWMonat shows only on the
    // balance sheet. Example: Vorjahr on and Foreign off shows Vorjahres_Saldo but hides
    // Vorjahres_FW_Saldo. Columns not listed here keep their visibility.
    const std::pair<const char*, bool> shown[] = {
        {"Saldo", columns.Saldo}, {"SaldoPM", columns.SaldoPM}, {"Fremdwaehrung", columns.Fremdwaehrung && columns.Foreign},
        {"FW_Saldo", columns.FW_Saldo && columns.Foreign}, {"ZweitWaehrung_Saldo", columns.ZweitWaehrung},
        {"SaldoPM_ZweitWaehrung", columns.ZweitWaehrung}, {"Vorjahres_Saldo", columns.Vorjahr},
        {"Vorjahres_FW_Saldo", columns.Vorjahr && columns.Foreign}, {"SummeBasisMonat", columns.Periode},
        {"SummeBasisMonatPM", columns.Periode}, {"SummeFWMonat", columns.Periode && bilanz && columns.Foreign}};
    // Unsigned base amounts sum per class and group; their grand total would add assets to
    // liabilities, so the footer totals the signed column alone.
    const QStringList groupSummed{QStringLiteral("Saldo"), QStringLiteral("ZweitWaehrung_Saldo"),
                                  QStringLiteral("Vorjahres_Saldo"), QStringLiteral("SummeBasisMonat")};
    // Footer sums are cleared on every listed column first, so pm is the only one that can end up
    // with a footer total.
    for (const auto& [key, visible] : shown) {
        grid_->setColumnVisible(QString::fromLatin1(key), visible);
        grid_->setFooterSum(QString::fromLatin1(key), false);
        grid_->setGroupSum(QString::fromLatin1(key), groupSummed.contains(QString::fromLatin1(key)));
    }
    grid_->setFooterSum(pm, columns.Total);
    // Second-currency captions are replaced only on the balance sheet; the income statement keeps
    // the captions from statementColumns.
    if (bilanz && columns.ZweitWaehrung) {
        grid_->setColumnCaption(QStringLiteral("ZweitWaehrung_Saldo"), views.ZweitWaehrungCaption);
        grid_->setColumnCaption(QStringLiteral("SaldoPM_ZweitWaehrung"), views.ZweitWaehrungPMCaption);
    }
    // Rows are read once and used for both the grid and the chart.
    const FigureRows rows = views.pageRows(page_);
    grid_->setData(gridData(rows));
    // Groups are expanded after each data load so every account row is visible.
    grid_->expandAllGroups();
    title_->setText(bilanz ? views.cxLabel5 : views.cxLabel7);
    if (secondCurrency_) {
        // Blocks toggled while the box is synced to the view flag; otherwise setChecked would
        // rerun the click handler and refresh from inside refresh.
        const QSignalBlocker blocker(secondCurrency_);
        secondCurrency_->setEnabled(views.secondCurrencyAvailable());
        secondCurrency_->setChecked(views.bZweiteWaehrungBilanz);
    }
    if (chart_) {
        // Any ChartField other than SummeBasisMonat charts Saldo.
        const bool period = views.ChartField == QLatin1String("SummeBasisMonat");
        std::vector<std::pair<QString, platform::Money>> bars;
        // Bar label is the account number, a space, then the account name.
        for (const FigureRow& row : rows)
            bars.emplace_back(QString::number(row.Konto_Nr) + QLatin1Char(' ') + row.Name,
                              period ? row.SummeBasisMonat : row.Saldo);
        chart_->setBars(std::move(bars), views.chartCurrency());
    }
}

}  // namespace closing
