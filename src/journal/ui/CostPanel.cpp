/*
 * Builds the cost distribution panel over a CostDistribution. The next line's fields are bound
 * through a FormBinder, and each button, like Enter in the amount field, hands a handler of the
 * logic to the runner. The grid of lines reports its focused row and edited amounts back to the
 * logic. refresh pulls the logic's state into the widgets, then rebuilds the grid from Positions
 * with the grid's signals blocked. Tint decides the background of the amount column.
 */
#include "journal/ui/CostPanel.h"

#include "journal/costs/CostDistribution.h"

#include "platform/grid/GridData.h"
#include "platform/grid/GridView.h"
#include "platform/ui/DialogButtons.h"
#include "platform/ui/EnterFieldTag.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace journal {
namespace {

using platform::named;
using platform::plainButton;
using platform::grid::CellFormat;

// Key of the amount column, shared by the column list, the data columns, the style provider and
// the edit handler, where it is compared with sameKey.
const QString kBetrag = QStringLiteral("BETRAG");

}  // namespace

// None, and any value not listed, falls through to the blue returned at the end.
QColor CostPanel::tintColour(CostTint tint)
{
    switch (tint) {
    case CostTint::Incomplete: return QColor(0xFD, 0xFE, 0xE2);
    case CostTint::Complete: return QColor(0xD5, 0xFD, 0xC4);
    case CostTint::None: break;
    }
    return QColor(0xC9, 0xD5, 0xFC);
}

CostPanel::CostPanel(CostDistribution& costs, platform::Prompts& prompts, const platform::grid::GridTexts& texts,
                     Runner run, QWidget* parent)
    : QGroupBox(QStringLiteral("Kostenverteilung"), parent)
    , costs_(costs)
    , run_(std::move(run))
    , binder_(this)
{
    binder_.tellThrough(prompts);
    setObjectName(QStringLiteral("CostPanel"));
    auto* layout = new QGridLayout(this);
    ceNettoKostenBetrag_ = named(new QLineEdit(this), "ceNettoKostenBetrag");
    // The total is shown, not typed: refresh writes it from the logic's ceNettoKostenBetrag each
    // time.
    ceNettoKostenBetrag_->setReadOnly(true);
    ceNettoKostenBetrag_->setAlignment(Qt::AlignRight);
    cbKostenstelle_ = named(binder_.picker(costs_.cbKostenstelle), "cbKostenstelle");
    cbKostenTraeger_ = named(binder_.picker(costs_.cbKostenTraeger), "cbKostenTraeger");
    ceBetrag_ = named(binder_.amountEdit(costs_.ceBetrag), "ceBetrag");
    auto* bInsert = named(plainButton(QStringLiteral("Einfügen"), this), "bInsert");
    auto* cxButton77 = named(plainButton(QStringLiteral("Kosten ändern"), this), "cxButton77");
    auto* cxButton3 = named(plainButton(QStringLiteral("Kosten löschen"), this), "cxButton3");
    auto* bNoVerteilung = named(plainButton(QStringLiteral("Keine Verteilung"), this), "bNoVerteilung");
    // Visibility is fixed here from a static flag of the logic; refresh never changes it.
    bNoVerteilung->setVisible(CostDistribution::bNoVerteilungVisible);
    // Labels sit in row 0 above their fields in row 1 and the buttons follow in row 1, so column
    // ends at eight (four fields plus four buttons), the span the grid of lines takes below.
    int column = 0;
    for (auto [caption, field] : {std::pair<const char*, QWidget*>{"Gesamtkostenbetrag", ceNettoKostenBetrag_},
                                  {"Kostenstelle", cbKostenstelle_},
                                  {"Kostenträger", cbKostenTraeger_},
                                  {"Betrag", ceBetrag_}}) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(field);
        layout->addWidget(label, 0, column);
        layout->addWidget(field, 1, column++);
    }
    for (QPushButton* button : {bInsert, cxButton77, cxButton3, bNoVerteilung})
        layout->addWidget(button, 1, column++);
    // Only these follow LinesEditable in refresh; the total and "Keine Verteilung" keep their
    // enabled state.
    lineInputs_ = {cbKostenstelle_, cbKostenTraeger_, ceBetrag_, bInsert, cxButton77, cxButton3};
    // Each handler goes through run_, which runs it and then shows the whole window again.
    connect(bInsert, &QPushButton::clicked, this, [this] { run_([this] { costs_.bInsertClick(); }); });
    connect(cxButton77, &QPushButton::clicked, this, [this] { run_([this] { costs_.cxButton77Click(); }); });
    connect(cxButton3, &QPushButton::clicked, this, [this] { run_([this] { costs_.cxButton3Click(); }); });
    connect(bNoVerteilung, &QPushButton::clicked, this, [this] { run_([this] { costs_.bNoVerteilungClick(); }); });
    // Enter first copies the edit's current text into the logic's field, then inserts the line
    // through the runner.
    platform::EnterFieldTag::registerField(ceBetrag_, platform::EnterField::BatchAmount, [this] {
        // The amount typed so far is the line's.
        costs_.ceBetrag.setText(ceBetrag_->text());
        run_([this] { costs_.bInsertClick(); });
    });

    positions_ = named(new platform::grid::GridView(this), "cxGridDBTableView1");
    positions_->setTexts(texts);
    positions_->setColumns({
        {.key = "ID", .caption = "ID", .format = CellFormat::Integer},
        {.key = "KBUCHUNG_NR", .caption = "Kostenbuchung Nr", .format = CellFormat::Integer},
        {.key = "KOSTENSTELLE_NR", .caption = "Kostenstelle Nr", .format = CellFormat::Integer},
        {.key = "KOSTENSTELLE", .caption = "Kostenstelle"},
        {.key = "KOSTENTRAEGER_NR", .caption = "Kostenträger Nr", .format = CellFormat::Integer},
        {.key = "KOSTENTRAEGER", .caption = "Kostenträger"},
        {.key = kBetrag, .caption = "Basisbetrag", .format = CellFormat::Money, .footerSum = true, .editable = true},
    });
    positions_->setKeyColumn(QStringLiteral("ID"));
    positions_->setFooterVisible(true);
    positions_->setMaximumHeight(160);
    // Only amount cells get a background, and the colour is read from Tint whenever a cell is
    // styled, so it follows the logic's state.
    positions_->setCellStyleProvider([this](int, const QString& key) {
        platform::grid::CellStyle style;
        if (platform::grid::sameKey(key, kBetrag))
            style.background = tintColour(costs_.Tint);
        return style;
    });
    // The focused row is kept in the logic so loadLines can put the focus back after replacing the
    // data.
    connect(positions_, &platform::grid::GridView::focusedRowChanged, this, [this](int row) { costs_.FocusedLine = row; });
    connect(positions_, &platform::grid::GridView::cellEdited, this,
            [this](int row, const QString& key, const platform::db::Value& value) {
                // Edits are passed on only for the amount column and only when the value arrived
                // as Money; anything else is dropped.
                const auto* amount = std::get_if<platform::Money>(&value);
                if (!platform::grid::sameKey(key, kBetrag) || !amount)
                    return;
                // The amount is copied out of the variant and captured by value in the handler.
                const platform::Money betrag = *amount;
                run_([this, row, betrag] { costs_.cxGridDBTableView1DataControllerDataChanged(row, betrag); });
            });
    // The lines span all columns used by the rows above, in row 2.
    layout->addWidget(positions_, 2, 0, 1, column);
}

void CostPanel::loadLines()
{
    // A new GridData replaces the old on every load; its column order must match the order of the
    // values appended below.
    auto data = std::make_shared<platform::grid::GridData>(QStringList{
        "ID", "KBUCHUNG_NR", "KOSTENSTELLE_NR", "KOSTENSTELLE", "KOSTENTRAEGER_NR", "KOSTENTRAEGER", kBetrag});
    for (const KostenPositionRow& line : costs_.Positions) {
        data->appendRow({std::int64_t{line.ID}, std::int64_t{line.KBuchung_Nr}, std::int64_t{line.KostenStelle_Nr},
                         line.KostenStelle, std::int64_t{line.KostenTraeger_Nr}, line.KostenTraeger, line.Betrag});
    }
    positions_->setData(std::move(data));
    // A negative FocusedLine leaves the focus as setData leaves it.
    if (costs_.FocusedLine >= 0)
        positions_->setFocusedRow(costs_.FocusedLine);
}

void CostPanel::refresh()
{
    binder_.refresh();
    ceNettoKostenBetrag_->setText(costs_.ceNettoKostenBetrag.toDisplayString());
    for (QWidget* input : lineInputs_)
        input->setEnabled(costs_.LinesEditable);
    // The lines take room only while there are any to show: the pending rows get it otherwise.
    positions_->setVisible(costs_.LinesEditable);
    // The blocker lasts to the end of refresh and so covers loadLines. Any focusedRowChanged or
    // cellEdited emitted while the data is replaced and refocused is not passed on, so FocusedLine
    // is not overwritten before it is applied again.
    const QSignalBlocker blocker(positions_);
    loadLines();
}

void CostPanel::focusCostCentre()
{
    cbKostenstelle_->setFocus();
}

void CostPanel::focusTotal()
{
    ceNettoKostenBetrag_->setFocus();
}

}  // namespace journal
