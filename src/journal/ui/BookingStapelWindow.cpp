/*
 * Qt window over the pending-booking logic TBookingStapel. It builds the entry line, the split
 * group, the buttons, the open-item panel, the reconciliation box, the pending grid and the cost
 * panel, and binds their fields to the logic's fields through binder_. Each user action goes
 * through run(), which calls the logic's handler and then refresh(). refresh copies the logic's
 * state back into the window: texts, enabled and visible states, tab order, the grid's rows and
 * any focus the logic asked for. Every key pressed in the window reaches the logic's FormKeyDown
 * before the focused widget sees it.
 */
#include "journal/ui/BookingStapelWindow.h"

#include "journal/TBookingStapel.h"
#include "journal/costs/CostDistribution.h"
#include "journal/reconciliation/Reconciliation.h"
#include "journal/ui/CostPanel.h"
#include "journal/ui/ReconciliationBox.h"

#include "books/Context.h"
#include "books/datamodule/PendingBookingStore.h"
#include "platform/core/NoneMarker.h"
#include "platform/grid/GridData.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridLayouts.h"
#include "platform/grid/GridPrinter.h"
#include "platform/grid/GridView.h"
#include "platform/ui/DialogButtons.h"
#include "platform/ui/EnterFieldTag.h"
#include "platform/ui/Prompts.h"
#include "posting/Poster.h"

#include <QComboBox>
#include <QEvent>
#include <QCheckBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace journal {
namespace {

using platform::named;
using platform::plainButton;
using platform::grid::CellFormat;
using platform::grid::GridColumn;

// A balance the logic does not have shows as an empty text, not as zero.
QString moneyText(const std::optional<platform::Money>& amount)
{
    return amount ? amount->toDisplayString() : QString();
}

// Keys must equal the names loadRows gives the grid data: the upper-cased CBuchung column names,
// plus BENUTZER.
std::vector<GridColumn> pendingColumns()
{
    return {
        {.key = "CBUCHUNG_NR", .caption = "Stapel Nr", .format = CellFormat::Integer, .visible = false},
        {.key = "BELEGDATUM", .caption = "Belegdatum", .format = CellFormat::Date},
        {.key = "BUCHUNGSDATUM", .caption = "Buchungsdatum", .format = CellFormat::Date, .visible = false},
        {.key = "SOLL", .caption = "Soll"},
        {.key = "HABEN", .caption = "Haben"},
        {.key = "SPLIT", .caption = "Split", .format = CellFormat::Integer},
        {.key = "BELEG_NR", .caption = "Beleg Nr"},
        {.key = "OPBELEG_NR", .caption = "OPBeleg Nr"},
        {.key = "BETRAG", .caption = "FW Betrag", .format = CellFormat::Money},
        {.key = "FREMDWAEHRUNG", .caption = "FW"},
        {.key = "BASISBETRAG", .caption = "Basisbetrag", .format = CellFormat::Money},
        {.key = "MWST_CODE", .caption = "MwSt Code"},
        {.key = "NETTOBETRAG", .caption = "Nettobetrag", .format = CellFormat::Money},
        {.key = "MWSTBETRAG", .caption = "MwSt Betrag", .format = CellFormat::Money},
        {.key = "TEXT1", .caption = "Text"},
        {.key = "TEXT2", .caption = "Text 2", .visible = false},
        {.key = "KOSTENSTELLE", .caption = "Kostenstelle", .visible = false},
        {.key = "KURS", .caption = "Kurs", .format = CellFormat::Rate, .visible = false, .decimals = 6},
        {.key = "MWSTID", .caption = "MwSt-ID", .visible = false},
        {.key = "KOSTENBUCHUNG_NR", .caption = "Kostenbuchung Nr", .format = CellFormat::Integer},
        // Who saved the row: the user whose batch the window lists.
        {.key = "BENUTZER", .caption = "Benutzer"},
    };
}

}  // namespace

BookingStapelWindow::BookingStapelWindow(TBookingStapel& stapel, platform::grid::GridLayouts& layouts,
                                         const platform::grid::GridTexts& texts, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , stapel_(stapel)
    , layouts_(layouts)
    , texts_(texts)
    , binder_(this)
    , vatCodes_(stapel.context(), [this] {
        // The VAT codes and the account list can reload behind the window. The window refreshes
        // for them only while it is visible, because showEvent refreshes anyway when it appears.
        if (isVisible())
            refresh();
    })
    , collection_(stapel.context().ContoLoader(), [this] {
        if (isVisible())
            refresh();
    })
{
    setObjectName(QStringLiteral("BookingStapel"));
    setWindowTitle(TBookingStapel::Caption);
    binder_.tellThrough(stapel_.context().prompts());
    // The entry line across the window; below it split and buttons beside the open item and the
    // reconciliation, so that the window fits a laptop screen and the pending rows get the room.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildEntryLine());
    auto* middle = new QHBoxLayout();
    auto* commands = new QVBoxLayout();
    commands->addWidget(buildSplitGroup());
    commands->addWidget(buildButtons());
    commands->addStretch();
    middle->addLayout(commands);
    middle->addWidget(buildOpenItemPanel());
    // The reconciliation box and the cost panel get the window's run, so their actions also
    // restore the activation and refresh the whole window.
    const auto runner = [this](const std::function<void()>& handler) { run(handler); };
    reconciliationBox_ = new ReconciliationBox(stapel_.Abstimmung(), stapel_.context().prompts(), runner, this);
    middle->addWidget(reconciliationBox_, 0, Qt::AlignTop);
    middle->addStretch();
    layout->addLayout(middle);
    buildGrid();
    layout->addWidget(grid_, 1);
    costPanel_ = new CostPanel(stapel_.Costs(), stapel_.context().prompts(), texts_, runner, this);
    layout->addWidget(costPanel_);
    auto* statusBar = named(new QStatusBar(this), "StatusBar");
    statusBar->showMessage(TBookingStapel::StatusBarText);
    statusBar->setSizeGripEnabled(false);
    layout->addWidget(statusBar);
    resize(1100, 650);
    // Filters the window and every child that exists at this point, so eventFilter sees each key
    // pressed anywhere in the window. Children created after this loop are not filtered.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    // Enter in the booking text, the entry line's last field, saves the booking.
    platform::EnterFieldTag::registerField(cbStammText_, platform::EnterField::BatchBookingText, [this] {
        // The text typed so far is the booking's.
        stapel_.cbStammText.Text = cbStammText_->currentText();
        run([this] { stapel_.OKBtnClick(); });
    });
    // Paired with the detach in the destructor.
    layouts_.attach(platform::grid::LayoutView::PendingBookings, *grid_);
}

BookingStapelWindow::~BookingStapelWindow()
{
    // Fields that lose the focus while the window goes must not reach the logic any more.
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
    layouts_.detach(platform::grid::LayoutView::PendingBookings);
}

// Each field gets its caption in row 0 and itself in row 1, at the running column. span widens
// both, and the caption is the field's buddy. add returns the caption so that a field can be
// hidden together with it.
QWidget* BookingStapelWindow::buildEntryLine()
{
    auto* panel = named(new QWidget(this), "PanelDetails");
    auto* grid = new QGridLayout(panel);
    int column = 0;
    const auto add = [&](const QString& caption, QWidget* field, int span = 1) {
        auto* label = new QLabel(caption, panel);
        label->setBuddy(field);
        grid->addWidget(label, 0, column, 1, span);
        grid->addWidget(field, 1, column, 1, span);
        column += span;
        return label;
    };
    cxDateEdit1_ = named(binder_.dateEdit(stapel_.cxDateEdit1), "cxDateEdit1");
    // A text that is no date is kept, so that leaving the field and "Speichern" can name it.
    connect(cxDateEdit1_, &QLineEdit::textEdited, this,
            [this](const QString& text) { stapel_.cxDateEdit1Unreadable = text; });
    // editingFinished fires on Enter and on leaving the field, so the date check runs either way.
    connect(cxDateEdit1_, &QLineEdit::editingFinished, this, [this] { run([this] { stapel_.cxDateEdit1Exit(); }); });
    add(QStringLiteral("Belegdatum"), cxDateEdit1_);
    cbSoll_ = named(binder_.picker(stapel_.cbSoll), "cbSoll");
    cbSoll_->setMinimumWidth(180);
    add(QStringLiteral("Soll"), cbSoll_, 2);
    cbHaben_ = named(binder_.picker(stapel_.cbHaben), "cbHaben");
    cbHaben_->setMinimumWidth(180);
    // A typed account the list leaves out (a collective account) is refused with the reason, one no
    // account has is said to be unknown.
    for (const auto& [box, picker] : {std::pair{cbSoll_, &stapel_.cbSoll}, std::pair{cbHaben_, &stapel_.cbHaben}}) {
        box->refuseLeftOut([this, picker](const QString& typed) { return stapel_.leftOutReason(*picker, typed); },
                           [this, box](const QString& reason) {
                               stapel_.context().prompts().messageAbout(box, reason, platform::MessageKind::Warning);
                           });
        box->nameUnknown(posting::UnknownAccountText);
    }
    // A chosen account shows its balance, and a payment's partner its open items in the panel.
    for (QComboBox* picker : {cbSoll_, cbHaben_})
        connect(picker, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    add(QStringLiteral("Haben"), cbHaben_, 2);
    eBeleg_Nr_ = named(binder_.lineEdit(stapel_.eBeleg_Nr), "eBeleg_Nr");
    add(QStringLiteral("Beleg Nr"), eBeleg_Nr_);
    eOPBeleg_Nr_ = named(binder_.textEdit(stapel_.eOPBeleg_Nr), "eOPBeleg_Nr");
    connect(eOPBeleg_Nr_, &QLineEdit::editingFinished, this, [this] {
        if (stapel_.eOPBeleg_Nr.Enabled)
            run([this] { stapel_.eOPBeleg_NrExit(); });
    });
    add(QStringLiteral("OPBeleg Nr"), eOPBeleg_Nr_);
    eFWBetrag_ = named(binder_.amountEdit(stapel_.eFWBetrag, [this] { run([this] { stapel_.eFWBetragExit(); }); }),
                       "eFWBetrag");
    // The field and its caption are collected together, so applyVisibility hides or shows both.
    foreignWidgets_ = {eFWBetrag_, add(QStringLiteral("FW Betrag"), eFWBetrag_)};
    eWaehrung_ = named(binder_.lineEdit(stapel_.eWaehrung), "eWaehrung");
    // The currency follows from the chosen accounts and is only shown. It is read-only and skipped
    // by Tab.
    eWaehrung_->setReadOnly(true);
    eWaehrung_->setFocusPolicy(Qt::NoFocus);
    foreignWidgets_.push_back(eWaehrung_);
    foreignWidgets_.push_back(add(QStringLiteral("FW"), eWaehrung_));
    eBasisBetrag_ = named(binder_.amountEdit(stapel_.eBasisBetrag), "eBasisBetrag");
    // The VAT preview follows the amount as it is typed; the amount itself is taken on leaving.
    connect(eBasisBetrag_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const std::optional<platform::Money> amount = platform::AmountEdit::read(text);
        // A text that does not read as an amount, or an amount without a preview, shows a zero VAT
        // amount rather than the previous one.
        const std::optional<platform::Money> vat = amount ? stapel_.vatPreviewOf(*amount) : std::nullopt;
        // The preview lives only in the window: the next refresh replaces mwstBetrag_ with the
        // logic's ceMwStBetrag.
        mwstBetrag_ = vat.value_or(platform::Money()).toDisplayString();
        ceMwStBetrag_->setText(mwstBetrag_);
    });
    add(QStringLiteral("Basisbetrag"), eBasisBetrag_);
    cbMwSt_ = named(binder_.picker(stapel_.cbMwSt), "cbMwSt");
    cbMwSt_->nameUnknown(posting::UnknownVatCodeText);
    // A code chosen by keys or mouse shows its VAT amount at once.
    connect(cbMwSt_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    vatWidgets_ = {cbMwSt_, add(QStringLiteral("MwSt Code"), cbMwSt_)};
    ceMwStBetrag_ = named(binder_.shownText(mwstBetrag_), "ceMwStBetrag");
    vatWidgets_.push_back(ceMwStBetrag_);
    vatWidgets_.push_back(add(QStringLiteral("MwSt Betrag"), ceMwStBetrag_));
    cbStammText_ = named(binder_.textCombo(stapel_.cbStammText), "cbStammText");
    cbStammText_->setMinimumWidth(220);
    add(QStringLiteral("Text"), cbStammText_, 3);
    // The balances of the chosen accounts under their pickers.
    grid->addWidget(named(binder_.shownText(saldoSoll_), "ceSaldoSollKonto"), 2, 1, 1, 2);
    grid->addWidget(named(binder_.shownText(saldoHaben_), "ceSaldoHabenKonto"), 2, 3, 1, 2);
    return panel;
}

QWidget* BookingStapelWindow::buildButtons()
{
    auto* bar = new QWidget(this);
    auto* rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout();
    rows->addLayout(row);
    // "Speichern" calls OKBtnClick, the same handler as Enter in the booking text.
    auto* save = named(plainButton(QStringLiteral("Speichern"), bar), "cxButton2");
    bStapelBuchen_ = named(plainButton(QStringLiteral("Stapel buchen"), bar), "bStapelBuchen");
    bBuchungUndo_ = named(plainButton(QStringLiteral("Buchung ändern"), bar), "bBuchungUndo");
    bResetUndo_ = named(plainButton(QStringLiteral("Reset"), bar), "bResetUndo");
    bDel_ = named(plainButton(QStringLiteral("Löschen"), bar), "bDel");
    cxButton8_ = named(plainButton(QStringLiteral("Flex-Report"), bar), "cxButton8");
    cxButton9_ = named(plainButton(QStringLiteral("Export Excel"), bar), "cxButton9");
    for (QPushButton* button : {save, bStapelBuchen_, bBuchungUndo_, bResetUndo_, bDel_, cxButton8_, cxButton9_})
        row->addWidget(button);
    row->addStretch();
    // The recurring bookings in a row of their own.
    row = new QHBoxLayout();
    rows->addLayout(row);
    row->addWidget(new QLabel(QStringLiteral("Wiederkehrende Buchungen"), bar));
    // The template picker and its two buttons take focus only by click, so Tab never stops on
    // them.
    auto* templates = named(binder_.picker(stapel_.cxLookupComboBox1), "cxLookupComboBox1");
    templates->setMinimumWidth(200);
    templates->setFocusPolicy(Qt::ClickFocus);
    row->addWidget(templates);
    auto* saveTemplate = named(plainButton(QStringLiteral("WK Buchung speichern"), bar), "cxButton1");
    auto* resetTemplate = named(plainButton(QStringLiteral("WK Buchung Reset"), bar), "cxButton4");
    for (QPushButton* button : {saveTemplate, resetTemplate}) {
        button->setFocusPolicy(Qt::ClickFocus);
        row->addWidget(button);
    }
    row->addStretch();
    connect(save, &QPushButton::clicked, this, [this] { run([this] { stapel_.OKBtnClick(); }); });
    connect(bStapelBuchen_, &QPushButton::clicked, this, [this] { run([this] { stapel_.bBookingOutClick(); }); });
    connect(bBuchungUndo_, &QPushButton::clicked, this, [this] { run([this] { stapel_.cxButton2Click(); }); });
    connect(bResetUndo_, &QPushButton::clicked, this, [this] { run([this] { stapel_.bResetUndoClick(); }); });
    connect(bDel_, &QPushButton::clicked, this, [this] { run([this] { stapel_.bDelClick(); }); });
    // Print preview and Excel export work on the grid as shown. They do not go through run, so no
    // refresh follows them.
    connect(cxButton8_, &QPushButton::clicked, this, [this] {
        platform::grid::PrintSetup setup;
        setup.title = TBookingStapel::Caption;
        platform::grid::GridPrinter::preview(*grid_, setup, texts_, this);
    });
    connect(cxButton9_, &QPushButton::clicked, this,
            [this] { platform::grid::ExcelExport(stapel_.context().prompts(), *grid_); });
    connect(saveTemplate, &QPushButton::clicked, this, [this] { run([this] { stapel_.cxButton1Click(); }); });
    connect(resetTemplate, &QPushButton::clicked, this, [this] { run([this] { stapel_.cxButton4Click(); }); });
    return bar;
}

void BookingStapelWindow::buildGrid()
{
    grid_ = named(new platform::grid::GridView(this), "cxGrid1");
    grid_->setTexts(texts_);
    grid_->setColumns(pendingColumns());
    // Newest batch number first. CBUCHUNG_NR is also the key column, so rows are told apart by
    // their batch number.
    grid_->setSorting({{QStringLiteral("CBUCHUNG_NR"), platform::grid::SortDirection::Descending}});
    grid_->setKeyColumn(QStringLiteral("CBUCHUNG_NR"));
    grid_->setFilterRowVisible(true);
    grid_->setMultiSelect(true);
    // A row the last batch posting refused in pale red, a split line's SPLIT cell in pale green.
    grid_->setCellStyleProvider([this](int row, const QString& key) {
        // A cell that is empty or not an integer gives a null pointer here and is left uncoloured.
        // RefusedRows is keyed by the batch number.
        const auto* nr = std::get_if<std::int64_t>(&grid_->value(row, QStringLiteral("CBUCHUNG_NR")));
        if (nr && stapel_.RefusedRows.contains(static_cast<int>(*nr)))
            return platform::grid::CellStyle{QColor(0xFF, 0xD2, 0xD2), QColor(Qt::black)};
        // Only the SPLIT column can turn green, and only for the value 1; every other cell keeps
        // the default style.
        if (key != QStringLiteral("SPLIT"))
            return platform::grid::CellStyle{};
        const auto* split = std::get_if<std::int64_t>(&grid_->value(row, key));
        return split && *split == 1 ? platform::grid::CellStyle{QColor(0xD0, 0xFD, 0xC8), QColor(Qt::black)}
                                    : platform::grid::CellStyle{};
    });
    connect(grid_, &platform::grid::GridView::focusedRowChanged, this, [this](int row) {
        // When refresh moves the grid to the logic's row, the signal comes back equal to
        // FocusedRow and is dropped, so refresh does not set off the logic again.
        if (row == stapel_.FocusedRow)
            return;
        // The grid's rows are the logic's rows in the same order.
        run([this, row] { stapel_.setFocusedRow(row); });
    });
}

// Rebuilds the grid's data only when RowsRevision has moved since the last load. The refresh after
// each action therefore leaves an unchanged grid, with its filter and selection, alone.
void BookingStapelWindow::loadRows()
{
    if (shownRevision_ == stapel_.RowsRevision)
        return;
    shownRevision_ = stapel_.RowsRevision;
    const auto& columns = books::CBuchungColumns().columns();
    QStringList names;
    for (const auto& column : columns)
        names << column.name.toUpper();
    names << QStringLiteral("BENUTZER");
    auto data = std::make_shared<platform::grid::GridData>(names);
    data->reserve(static_cast<int>(stapel_.PendingRows.size()));
    for (const books::CBuchungRow& row : stapel_.PendingRows) {
        std::vector<platform::db::Value> values;
        values.reserve(columns.size());
        for (const auto& column : columns) {
            platform::db::Value value = column.write(row);
            // The stored none-marker shows as an empty cell.
            if (const auto* text = std::get_if<QString>(&value); text && platform::NoneMarker::isNone(*text))
                value = QString();
            values.push_back(std::move(value));
        }
        // The owner comes from PendingOwners. A row without an entry there gets an empty BENUTZER
        // cell, so every row has the same number of values as there are names.
        const auto owner = stapel_.PendingOwners.find(row.CBuchung_Nr);
        values.emplace_back(owner != stapel_.PendingOwners.end() ? owner->second : QString());
        data->appendRow(std::move(values));
    }
    grid_->setData(std::move(data));
}

// The group "Split": one voucher entered as lines against one sum account.
QWidget* BookingStapelWindow::buildSplitGroup()
{
    split::SplitEntry& split = stapel_.Split();
    auto* group = named(new QGroupBox(QStringLiteral("Split"), this), "SplitGroup");
    auto* row = new QHBoxLayout(group);
    cSollSplit_ = named(binder_.checkBox(QStringLiteral("Soll "), split.cSollSplit,
                                         [this] { run([this] { stapel_.cSollSplitClick(); }); }),
                        "cSollSplit");
    auto* haben = named(binder_.checkBox(QStringLiteral("Haben "), split.cHabenSplit,
                                         [this] { run([this] { stapel_.cHabenSplitClick(); }); }),
                        "cHabenSplit");
    auto* total = named(binder_.amountEdit(split.ceTotalSplitBetrag), "ceTotalSplitBetrag");
    auto* current = named(binder_.shownText(currentSplit_), "ceCurrentSplitBetrag");
    total->setMaximumWidth(140);
    current->setMinimumWidth(110);
    auto* exit = named(plainButton(QStringLiteral("Abbrechen"), group), "bExitSplit");
    connect(exit, &QPushButton::clicked, this, [this] { run([this] { stapel_.bExitSplitClick(); }); });
    row->addWidget(cSollSplit_);
    row->addWidget(haben);
    totalCaption_ = named(new QLabel(stapel_.Split().totalCaption(stapel_), group), "lTotalSplitBetrag");
    totalCaption_->setBuddy(total);
    row->addWidget(totalCaption_);
    row->addWidget(total);
    row->addWidget(new QLabel(QStringLiteral("Betrag"), group));
    row->addWidget(current);
    row->addWidget(exit);
    row->addStretch();
    return group;
}

// The band "Offener Posten": what was booked and is pending against the referenced voucher.
QWidget* BookingStapelWindow::buildOpenItemPanel()
{
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(QStringLiteral("Offener Posten"), panel));
    gOP_ = named(new QTreeWidget(panel), "gOP");
    gOP_->setHeaderLabels({QStringLiteral("Belegdatum"), QStringLiteral("Betrag"), QStringLiteral("Text"),
                           QStringLiteral("Beleg Nr")});
    // For a payment the partner's open items are listed; a double click takes one as "OPBeleg Nr".
    gOP_->setToolTip(QStringLiteral("Doppelklick auf einen Offenen Posten übernimmt seinen Beleg als OPBeleg Nr"));
    connect(gOP_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // The row index is taken before run, because loadOpenItemPanel adds rows in gOPView's
        // order and refresh clears the tree afterwards.
        const int row = gOP_->indexOfTopLevelItem(item);
        run([this, row] { stapel_.gOPDblClick(row); });
    });
    gOP_->setRootIsDecorated(false);
    gOP_->setFocusPolicy(Qt::NoFocus);
    gOP_->setMinimumWidth(320);
    gOP_->setMaximumHeight(140);
    column->addWidget(gOP_);
    return panel;
}

void BookingStapelWindow::loadOpenItemPanel()
{
    gOP_->clear();
    for (const OpenItemPanelRow& row : stapel_.gOPView()) {
        auto* item = new QTreeWidgetItem(
            gOP_, {row.Belegdatum.toString(QStringLiteral("dd.MM.yyyy")), row.Betrag.toDisplayString(), row.Text, row.Beleg});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void BookingStapelWindow::run(const std::function<void()>& handler)
{
    // Only a handler that took the activation away from an active window gets it back. A window
    // that was not active before is never raised.
    const bool active = isActiveWindow();
    handler();
    // A message the handler showed handed the keyboard to another window: typing goes on here.
    if (active && isVisible() && !isActiveWindow()) {
        raise();
        activateWindow();
    }
    refresh();
}

// Display strings are set first so that binder_.refresh shows them. applyFocus comes last, after
// visibility and tab order have settled.
void BookingStapelWindow::refresh()
{
    saldoSoll_ = moneyText(stapel_.ceSaldoSollKonto);
    saldoHaben_ = moneyText(stapel_.ceSaldoHabenKonto);
    mwstBetrag_ = stapel_.ceMwStBetrag.toDisplayString();
    currentSplit_ = stapel_.Split().ceCurrentSplitBetrag.toDisplayString();
    totalCaption_->setText(stapel_.Split().totalCaption(stapel_));
    binder_.refresh();
    reconciliationBox_->refresh();
    costPanel_->refresh();
    applyCostLock();
    eBeleg_Nr_->setReadOnly(stapel_.Split().eBeleg_NrReadOnly);
    loadRows();
    loadOpenItemPanel();
    // A negative FocusedRow moves nothing. The grid is moved only when its row differs, which
    // keeps focusedRowChanged from looping.
    if (stapel_.FocusedRow >= 0 && grid_->focusedRow() != stapel_.FocusedRow)
        grid_->setFocusedRow(stapel_.FocusedRow);
    grid_->setEnabled(stapel_.cxGrid1);
    bBuchungUndo_->setEnabled(stapel_.bBuchungUndo);
    bDel_->setEnabled(stapel_.bDel);
    applyVisibility();
    applyTabOrder();
    applyFocus();
}

// A hand cost distribution keeps the booking it distributes as it is until its lines are complete.
void BookingStapelWindow::applyCostLock()
{
    const bool locked = stapel_.Costs().BookingFieldsLocked;
    for (QWidget* field : std::initializer_list<QWidget*>{cxDateEdit1_, eBeleg_Nr_})
        field->setEnabled(!locked);
    if (!locked)
        return;
    for (QWidget* field : std::initializer_list<QWidget*>{cbSoll_, cbHaben_, eOPBeleg_Nr_, eFWBetrag_, eBasisBetrag_, cbMwSt_})
        field->setEnabled(false);
}

// The foreign amount with its currency only where foreign currencies are kept; the VAT code
// with its preview only where VAT codes are used.
void BookingStapelWindow::applyVisibility()
{
    // Each column is hidden and also withheld from the grid in the same state as its entry fields.
    for (QWidget* widget : foreignWidgets_)
        widget->setVisible(stapel_.foreignAmountShown());
    for (QWidget* widget : vatWidgets_)
        widget->setVisible(stapel_.vatShown());
    grid_->setColumnVisible(QStringLiteral("BETRAG"), stapel_.foreignAmountShown());
    grid_->setColumnOffered(QStringLiteral("BETRAG"), stapel_.foreignAmountShown());
    grid_->setColumnVisible(QStringLiteral("FREMDWAEHRUNG"), stapel_.foreignAmountShown());
    grid_->setColumnOffered(QStringLiteral("FREMDWAEHRUNG"), stapel_.foreignAmountShown());
    grid_->setColumnVisible(QStringLiteral("MWST_CODE"), stapel_.vatShown());
    grid_->setColumnOffered(QStringLiteral("MWST_CODE"), stapel_.vatShown());
}

void BookingStapelWindow::applyTabOrder()
{
    // With TabWalksEntryLineOnly set, the grid, these buttons and the reconciliation fields take
    // focus only by click, so Tab circles the entry line.
    const Qt::FocusPolicy outer = stapel_.TabWalksEntryLineOnly ? Qt::ClickFocus : Qt::StrongFocus;
    grid_->treeView().setFocusPolicy(outer);
    for (QPushButton* button : {bStapelBuchen_, bBuchungUndo_, bDel_, cxButton8_, cxButton9_})
        button->setFocusPolicy(outer);
    for (QWidget* field : reconciliationBox_->tabChain())
        field->setFocusPolicy(outer);
    platform::FormBinder::setTabOrder(
        {cxDateEdit1_, cbSoll_, cbHaben_, eBeleg_Nr_, eOPBeleg_Nr_, eFWBetrag_, eBasisBetrag_, cbMwSt_, cbStammText_});
    // A split's sum account stays for every line; the cursor passes over it.
    cbSoll_->setFocusPolicy(stapel_.Split().cbSollTabStop ? Qt::StrongFocus : Qt::ClickFocus);
    cbHaben_->setFocusPolicy(stapel_.Split().cbHabenTabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void BookingStapelWindow::applyFocus()
{
    const TBookingStapel::Focus request = stapel_.FocusRequest;
    // The request is used once, so a later refresh does not move the focus again.
    stapel_.FocusRequest = TBookingStapel::Focus::None;
    // After the key that asked for it is done (Enter turned into Tab moves on first).
    QTimer::singleShot(0, this, [this, request] {
        switch (request) {
        case TBookingStapel::Focus::VoucherDate: cxDateEdit1_->setFocus(); cxDateEdit1_->selectAll(); break;
        case TBookingStapel::Focus::Soll: cbSoll_->setFocus(); break;
        case TBookingStapel::Focus::Haben: cbHaben_->setFocus(); break;
        case TBookingStapel::Focus::OpenItemReference: eOPBeleg_Nr_->setFocus(); break;
        case TBookingStapel::Focus::ForeignAmount: eFWBetrag_->setFocus(); break;
        case TBookingStapel::Focus::BaseAmount: eBasisBetrag_->setFocus(); break;
        case TBookingStapel::Focus::VatCode: cbMwSt_->setFocus(); break;
        // A request for the pending grid puts the cursor in its filter row.
        case TBookingStapel::Focus::PendingGrid: grid_->focusFilterRow(); break;
        case TBookingStapel::Focus::Reconciliation: reconciliationBox_->focusAccount(); break;
        case TBookingStapel::Focus::CostCentre: costPanel_->focusCostCentre(); break;
        case TBookingStapel::Focus::CostTotal: costPanel_->focusTotal(); break;
        case TBookingStapel::Focus::SplitSoll: cSollSplit_->setFocus(); break;
        case TBookingStapel::Focus::None: break;
        }
    });
}

void BookingStapelWindow::showEvent(QShowEvent* event)
{
    // Showing is set before FormShow, and closeEvent clears it only after FormClose. changeEvent
    // calls FormActivate only while Showing is true.
    stapel_.Showing = true;
    stapel_.FormShow();
    refresh();
    QWidget::showEvent(event);
}

void BookingStapelWindow::closeEvent(QCloseEvent* event)
{
    stapel_.FormClose();
    stapel_.Showing = false;
    QWidget::closeEvent(event);
}

void BookingStapelWindow::changeEvent(QEvent* event)
{
    // Back at the window, the voucher proposed is the next free one again, and what was booked
    // meanwhile shows in the balances and the panel "Offener Posten".
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && stapel_.Showing) {
        stapel_.FormActivate();
        refresh();
    }
    QWidget::changeEvent(event);
}

// The window previews every key: Ctrl+X, Ctrl+R and F5 to F9 are its own.
bool BookingStapelWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The window's keys act on the account typed into a picker, not on the one it showed before.
        if (auto* picker = dynamic_cast<platform::PickerBox*>(watched); picker && !picker->endTypingBefore(*key))
            return true;
        // The keypad modifier is removed, so a key from the number pad counts the same as the main
        // keyboard's key.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        // Keys handled by the logic are swallowed and followed by a refresh. This path does not go
        // through run, so the activation is not restored.
        if (stapel_.FormKeyDown(static_cast<Qt::Key>(key->key()), modifiers)) {
            refresh();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace journal
