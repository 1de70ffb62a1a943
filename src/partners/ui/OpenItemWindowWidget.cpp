/*
 * Builds the open-items window for debtors or creditors as a Qt widget over the OpenItemWindow
 * logic. A master-detail grid lists the partners, and each partner's open items are built lazily
 * from the logic's rows. Three groups below hold the partial-payment, bank-transaction and posting
 * controls. The logic owns the selection that counts: the user's choices in the grid are passed to
 * it, mirrorSelection then sets the grid to what the logic counts, and mirroring_ keeps that echo
 * from being taken as a user change. showState copies the logic's flags and values onto the
 * widgets after each action, while sums and item changes are batched to the next pass of the event
 * loop.
 */
#include "partners/ui/OpenItemWindowWidget.h"

#include "partners/CashDiscountProposal.h"
#include "partners/OpenItemWindow.h"
#include "partners/items/Salutation.h"
#include "platform/grid/CellText.h"
#include "platform/grid/GridData.h"
#include "platform/grid/GridLayouts.h"
#include "platform/grid/GridPrinter.h"
#include "platform/grid/MasterDetailGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogButtons.h"
#include "platform/ui/PickerBox.h"
#include "platform/ui/ScreenFit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace partners {

namespace {

using platform::db::Value;
using platform::grid::CellFormat;
using platform::grid::GridColumn;
using platform::named;

// Formats through the grid's own Money cell format, so the edits show amounts the same way as the
// grid columns.
QString moneyText(platform::Money amount)
{
    GridColumn column;
    column.format = CellFormat::Money;
    return platform::grid::CellText::display(Value(amount), column);
}

// The sums change with every selected item; an edit is laid out again only when its text does.
void showAmount(QLineEdit* edit, platform::Money amount)
{
    if (const QString text = moneyText(amount); edit->text() != text)
        edit->setText(text);
}

// A missing date becomes a null value, which shows as an empty cell.
Value optionalDate(const std::optional<QDate>& date)
{
    return date ? Value(*date) : Value(std::monostate{});
}

// These keys also name the GridData columns in reload, whose row values follow this order exactly.
std::vector<GridColumn> partnerColumns(const PartnerSide& side)
{
    std::vector<GridColumn> columns{
        {.key = "Nr", .caption = side.numberCaption, .format = CellFormat::Integer},
        {.key = "Name", .caption = "Name"},
        {.key = "SkontoTage", .caption = "Skonto Tage", .format = CellFormat::Integer},
        {.key = "SkontoSatz", .caption = "Skontosatz", .format = CellFormat::Rate},
        {.key = "MahnenNach", .caption = "Netto Tage", .format = CellFormat::Integer},
    };
    // The address and bank columns start hidden, each captioned with its key.
    for (const char* key : {"Anrede", "Zusatz", "Ansprechpartner", "Strasse", "PLZ", "Ort", "Land", "EMail", "Tel",
                            "Fax", "Bank", "SWIFT", "IBAN"})
        columns.push_back({.key = QString::fromLatin1(key), .caption = QString::fromLatin1(key), .visible = false});
    columns.push_back({.key = "BankKonto_Nr", .caption = "Bankkonto Nr", .visible = false});
    columns.push_back({.key = "BankLand", .caption = "Bank Land", .visible = false});
    columns.push_back({.key = "Waehrung", .caption = "Währung", .visible = false, .offered = false});
    return columns;
}

// The order here must match the values in appendItemRow, since itemRowsOf builds its data from
// these keys.
std::vector<GridColumn> itemColumns(const PartnerSide& side)
{
    // The status icon, status sign and text columns are shown only for creditors.
    const bool creditor = side.kind == books::AccountKind::Creditor;
    return {
        {.key = "BelegDatum", .caption = "Belegdatum", .format = CellFormat::Date},
        {.key = "Beleg", .caption = creditor ? "Beleg" : "Beleg Nr"},
        {.key = "OffenerBetrag", .caption = "Offener Betrag", .format = CellFormat::Money, .footerSum = true},
        // Where foreign currencies are kept: what an item is in the base currency, and what
        // "Buchen" would book as exchange difference at today's rate.
        {.key = "Waehrung", .caption = "Währung"},
        {.key = "OffenerBasisBetrag", .caption = "Offener Basisbetrag", .format = CellFormat::Money, .footerSum = true},
        {.key = "Kursdifferenz", .caption = "Kursdifferenz", .format = CellFormat::Money, .footerSum = true},
        {.key = "SkontoBetrag", .caption = "Skontobetrag", .format = CellFormat::Money, .footerSum = true},
        {.key = "ZahlBetrag", .caption = side.zahlBetragCaption, .format = CellFormat::Money, .footerSum = true},
        {.key = "RestBetrag", .caption = "Restbetrag", .format = CellFormat::Money, .footerSum = true},
        {.key = "SkontoDatum", .caption = "Skontodatum", .format = CellFormat::Date},
        {.key = "MwSt_Konto_Nr", .caption = "MwSt Konto Nr", .format = CellFormat::Integer},
        {.key = "Status", .caption = "Status", .format = CellFormat::Icon, .visible = creditor},
        {.key = "Status_Sign", .caption = "Status Zeichen", .visible = creditor},
        {.key = "Text1", .caption = "Text", .visible = creditor},
        {.key = "Text2", .caption = "Text2", .visible = creditor, .offered = creditor},
        {.key = "OP_Nr", .caption = "OP Nr", .format = CellFormat::Integer, .visible = false},
        {.key = "Partner_Nr", .caption = "Partner", .format = CellFormat::Integer, .visible = false, .offered = false},
    };
}

QStringList keysOf(const std::vector<GridColumn>& columns)
{
    QStringList keys;
    for (const GridColumn& column : columns)
        keys << column.key;
    return keys;
}

// These columns are shown and offered only where the logic keeps foreign currencies, and reload
// switches them.
const QStringList kForeignItemColumns{QStringLiteral("Waehrung"), QStringLiteral("OffenerBasisBetrag"),
                                      QStringLiteral("Kursdifferenz")};

// `currency` and `difference` only where foreign currencies are kept.
void appendItemRow(platform::grid::GridData& rows, const books::OpenItemRow& i, Value icon, const QString& currency,
                   std::optional<platform::Money> difference, double skontoProzent)
{
    // There are 17 values in itemColumns order. The Status column gets the icon, and the skonto
    // date comes from shownSkontoDatum with the partner's rate.
    rows.appendRow({optionalDate(i.BelegDatum), i.Beleg, i.OffenerBetrag, currency, i.OffenerBasisBetrag,
                    difference ? Value(*difference) : Value(std::monostate{}), i.SkontoBetrag, i.ZahlBetrag,
                    i.RestBetrag, optionalDate(shownSkontoDatum(i, skontoProzent)), Value(std::int64_t{i.MwSt_Konto_Nr}), std::move(icon),
                    i.Status_Sign.value_or(QString()), i.Text1, i.Text2, Value(std::int64_t{i.OP_Nr}),
                    Value(std::int64_t{i.Partner_Nr})});
}

}  // namespace

OpenItemWindowWidget::OpenItemWindowWidget(OpenItemWindow& logic, platform::grid::GridLayouts& layouts,
                                           const platform::grid::GridTexts& texts, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , logic_(logic)
    , layouts_(layouts)
    , texts_(texts)
{
    setWindowTitle(logic.side().itemsCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildButtons());
    buildGrid();
    layout->addWidget(grid_, 1);
    layout->addWidget(buildGroups());
    statusBar_ = named(new QStatusBar(this), "dxStatusBar1");
    statusBar_->showMessage(logic.statusText());
    statusBar_->setSizeGripEnabled(false);
    layout->addWidget(statusBar_);
    platform::resizeWithinScreen(*this, {1100, 750});
    const bool debtor = logic.side().kind == books::AccountKind::Debtor;
    // Saved grid layouts are attached per side, debtors or creditors, for both levels. The
    // destructor detaches the same two views.
    layouts_.attach(debtor ? platform::grid::LayoutView::Debtors : platform::grid::LayoutView::Creditors, grid_->master());
    layouts_.attach(debtor ? platform::grid::LayoutView::DebtorItems : platform::grid::LayoutView::CreditorItems,
                    grid_->detail());
    // Clears any filter on the partner level after the layouts are attached.
    grid_->master().clearFilter();
}

void OpenItemWindowWidget::bind(OpenItemWindow& logic, OpenItemWindowWidget* widget, std::function<void()> show,
                                std::function<void()> close)
{
    // QPointer turns null when the widget is destroyed. Each hook the logic keeps then does
    // nothing instead of touching a deleted widget.
    const QPointer<OpenItemWindowWidget> window(widget);
    logic.setWindow({std::move(show),
                     [window] {
                         if (window)
                             window->reload();
                     },
                     std::move(close),
                     [window](const std::vector<int>& opNrs) {
                         if (window)
                             window->showItemsLater(opNrs);
                     },
                     [window](int partnerNr) {
                         if (window)
                             window->reloadPartner(partnerNr);
                     }});
    // Lookups by control name return null once the widget is gone.
    logic.setFieldLookup([window](const QString& control) -> QWidget* {
        return window ? window->findChild<QWidget*>(control) : nullptr;
    });
    // Before the logic shows a message, the widgets are brought up to its state.
    logic.setBeforeMessages([window] {
        if (window)
            window->showState();
    });
}

OpenItemWindowWidget::~OpenItemWindowWidget()
{
    // Closing the window takes the keyboard from the amount and date fields, whose "edited" must
    // not reach a widget half gone.
    disconnect(partialAmount_, nullptr, this, nullptr);
    disconnect(date_, nullptr, this, nullptr);
    // These are the same views the constructor attached.
    const bool debtor = logic_.side().kind == books::AccountKind::Debtor;
    layouts_.detach(debtor ? platform::grid::LayoutView::Debtors : platform::grid::LayoutView::Creditors);
    layouts_.detach(debtor ? platform::grid::LayoutView::DebtorItems : platform::grid::LayoutView::CreditorItems);
}

QWidget* OpenItemWindowWidget::buildButtons()
{
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(named(new QLabel(QStringLiteral("Offene Posten"), panel), "cxLabel9"));
    const auto button = [&](const QString& caption, const char* name, std::function<void()> handler) {
        auto* b = named(platform::plainButton(caption, panel), name);
        connect(b, &QPushButton::clicked, this, std::move(handler));
        row->addWidget(b);
        return b;
    };
    const bool debtor = logic_.side().kind == books::AccountKind::Debtor;
    // Debtors print on A4 and creditors on Letter, both in portrait with 12.7 mm, which is half an
    // inch, of margin.
    button(QStringLiteral("Flex-Report"), "cxButton1", [this, debtor] {
        platform::grid::PrintSetup setup;
        setup.orientation = QPageLayout::Portrait;
        setup.paper = debtor ? QPageSize::A4 : QPageSize::Letter;
        setup.marginMm = 12.7;
        platform::grid::GridPrinter::preview(*grid_, setup, texts_, this);
    });
    // The button's object name differs by side.
    button(QStringLiteral("Export HTML->Excel"), debtor ? "bExportExcel" : "bExcelExport",
           [this] { logic_.exportHtml(*grid_); });
    button(QStringLiteral("OP löschen"), "bDel", [this] { logic_.bDelClick(); showState(); });
    button(QStringLiteral("Neu laden"), "bRefresh", [this] { logic_.bRefreshClick(); });
    // After a reset, the grid selection and the widgets are brought to the logic's state.
    button(QStringLiteral("Reset/TZ"), "bReset", [this] { logic_.bResetClick(); mirrorSelection(); showState(); });
    button(QStringLiteral("--"), "bExpand", [this] { grid_->expandAll(); });
    button(QStringLiteral("+"), "bCollapse", [this] { grid_->collapseAll(); });
    // Shown once the feature that prints them has set its hook.
    const auto listButton = [&](const QString& caption, const char* name, OpenItemWindow::ListHook hook) {
        // Visibility is set once, here at construction, so a hook set later does not show the
        // button.
        QPushButton* b = button(caption, name, [this, hook] { logic_.runListHook(hook); });
        b->setVisible(logic_.hasListHook(hook));
    };
    if (debtor) {
        listButton(QStringLiteral("Sammelrechnung"), "bRechnung", OpenItemWindow::ListHook::Rechnung);
        listButton(QStringLiteral("Mahnung"), "bMahnung", OpenItemWindow::ListHook::Mahnung);
    } else {
        listButton(QStringLiteral("Zahlungsliste"), "bZahlliste", OpenItemWindow::ListHook::Zahlliste);
    }
    row->addStretch();
    row->addWidget(named(new QLabel(QStringLiteral("Rechnung Nr"), panel), "cxLabel2"));
    searchText_ = named(new QLineEdit(panel), "eSearchReBeleg");
    row->addWidget(searchText_);
    button(QStringLiteral("Suche"), "bSearchReBeleg", [this] { search(); });
    return panel;
}

QWidget* OpenItemWindowWidget::buildGroups()
{
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    // The three sum fields are output only and right-aligned like the amounts.
    const auto readOnly = [](QLineEdit* edit) {
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight);
        return edit;
    };

    group1_ = named(new QGroupBox(logic_.side().itemsGroupCaption, panel), "cxGroupBox1");
    auto* g1 = new QGridLayout(group1_);
    partialAmount_ = named(new QLineEdit(group1_), "eGesamtZahlBetrag");
    partialAmount_->setAlignment(Qt::AlignRight);
    partial_ = named(new QCheckBox(group1_), "cxCheckBox1");
    open_ = named(readOnly(new QLineEdit(group1_)), "eOffenerB");
    discount_ = named(readOnly(new QLineEdit(group1_)), "eSkonto");
    pay_ = named(readOnly(new QLineEdit(group1_)), "eB");
    g1->addWidget(named(new QLabel(QStringLiteral("Teilzahlung"), group1_), "lEBetrag"), 0, 0);
    g1->addWidget(partialAmount_, 0, 1);
    g1->addWidget(partial_, 0, 2);
    g1->addWidget(named(new QLabel(QStringLiteral("Offener Betrag"), group1_), "lOBetrag"), 1, 0);
    g1->addWidget(open_, 1, 1);
    g1->addWidget(named(new QLabel(QStringLiteral("Skonto"), group1_), "lSkonto"), 2, 0);
    g1->addWidget(discount_, 2, 1);
    g1->addWidget(named(new QLabel(QStringLiteral("Zahlbetrag"), group1_), "lZahlBetrag"), 3, 0);
    g1->addWidget(pay_, 3, 1);
    // clicked, unlike toggled, fires only on the user's click, so the setChecked in showState does
    // not call the logic again.
    connect(partial_, &QCheckBox::clicked, this, [this](bool ticked) {
        logic_.cxCheckBox1Click(ticked);
        mirrorSelection();
        showState();
        // The amount is typed next; what the field shows is typed over.
        if (ticked && partialAmount_->isEnabled()) {
            partialAmount_->setFocus(Qt::TabFocusReason);
            partialAmount_->selectAll();
        }
    });
    // editingFinished fires on Return or when focus leaves. The text is parsed as Money, and the
    // grid and widgets then follow the logic's new state.
    connect(partialAmount_, &QLineEdit::editingFinished, this, [this] {
        logic_.eGesamtZahlBetragChanged(platform::Money::parse(partialAmount_->text()));
        mirrorSelection();
        showState();
    });

    group2_ = named(new QGroupBox(QStringLiteral("Transaktion"), panel), "cxGroupBox2");
    auto* g2 = new QGridLayout(group2_);
    bank_ = named(new platform::PickerBox(group2_), "cbBank");
    offset_ = named(platform::plainButton(QStringLiteral("Verrechnen"), group2_), "bVerrechnen");
    merge_ = named(platform::plainButton(QStringLiteral("Zahlen"), group2_), "bZahlen");
    g2->addWidget(named(new QLabel(QStringLiteral("Bank"), group2_), "lBank"), 0, 0);
    g2->addWidget(bank_, 0, 1, 1, 2);
    g2->addWidget(offset_, 1, 1);
    g2->addWidget(merge_, 1, 2);
    // Only the index is stored. showBanks blocks this signal while it refills the box, so
    // refilling writes nothing back.
    connect(bank_, &QComboBox::currentIndexChanged, this, [this](int index) { logic_.cbBankIndex = index; });
    connect(offset_, &QPushButton::clicked, this, [this] { logic_.bVerrechnenClick(); showState(); });
    connect(merge_, &QPushButton::clicked, this, [this] {
        logic_.bZahlenClick();
        mirrorSelection();
        showState();
    });

    group3_ = named(new QGroupBox(QStringLiteral("Zahlung verbuchen"), panel), "cxGroupBox3");
    auto* g3 = new QGridLayout(group3_);
    date_ = named(new platform::DateEdit(group3_), "cxDateEdit1");
    voucher_ = named(new QLineEdit(group3_), "eBeleg_Nr");
    post_ = named(platform::plainButton(QStringLiteral("Buchen"), group3_), "bBuchen");
    undo_ = named(platform::plainButton(QStringLiteral("Rückgängig"), group3_), "bUndo");
    g3->addWidget(named(new QLabel(QStringLiteral("Datum"), group3_), "lDatum"), 0, 0);
    g3->addWidget(date_, 0, 1);
    g3->addWidget(named(new QLabel(QStringLiteral("Beleg"), group3_), "lBeleg"), 1, 0);
    g3->addWidget(voucher_, 1, 1);
    g3->addWidget(post_, 2, 0);
    g3->addWidget(undo_, 2, 1);
    // dateEdited carries each change as it is typed. The logic's exit handler runs only when
    // editing ends.
    connect(date_, &platform::DateEdit::dateEdited, this, [this](const QDate& date) { logic_.cxDateEdit1 = date; });
    connect(date_, &QLineEdit::editingFinished, this, [this] {
        logic_.cxDateEdit1Exit();
        showState();
    });
    // textEdited fires only on typing, not on the setText in showState, so the proposed number
    // does not loop back.
    connect(voucher_, &QLineEdit::textEdited, this, [this](const QString& text) { logic_.eBeleg_Nr = text; });
    connect(undo_, &QPushButton::clicked, this, [this] { logic_.bUndoClick(); showState(); });
    connect(post_, &QPushButton::clicked, this, [this] { logic_.bBuchenClick(); showState(); });

    row->addWidget(group1_);
    row->addWidget(group2_);
    row->addWidget(group3_);
    return panel;
}

void OpenItemWindowWidget::buildGrid()
{
    grid_ = named(new platform::grid::MasterDetailGrid(this), "cxGrid2");
    auto& master = grid_->master();
    auto& detail = grid_->detail();
    // Both levels share the texts and do not allow grouping.
    for (platform::grid::GridView* view : {&master, &detail}) {
        view->setTexts(texts_);
        view->setGroupingAllowed(false);
    }
    master.setObjectName(QStringLiteral("cxGrid2DBTableView1"));
    master.setColumns(partnerColumns(logic_.side()));
    master.setKeyColumn(QStringLiteral("Nr"));
    master.setFilterRowVisible(true);
    // Several partners can be selected only on the debtor side.
    master.setMultiSelect(logic_.side().kind == books::AccountKind::Debtor);
    detail.setObjectName(QStringLiteral("cxGrid2DBTableView2"));
    detail.setColumns(itemColumns(logic_.side()));
    detail.setKeyColumn(QStringLiteral("OP_Nr"));
    detail.setMultiSelect(true);
    detail.setFindPanelVisible(true);
    detail.setFooterVisible(true);
    // Detail rows belong to the master row whose Nr equals their Partner_Nr.
    grid_->setLink(QStringLiteral("Nr"), QStringLiteral("Partner_Nr"));
    // Only the partners shown get item rows: the logic holds every item already, and a copy of
    // 200,000 of them in the grid would cost the opening more than the read.
    itemKeys_ = keysOf(itemColumns(logic_.side()));
    // The grid calls this when a partner's rows are needed. A key that is not an integer asks for
    // partner 0.
    grid_->setDetailSource([this](const Value& partner) {
        const auto* nr = std::get_if<std::int64_t>(&partner);
        return itemRowsOf(nr ? static_cast<int>(*nr) : 0);
    });
    // Another partner's rows come without a selection: they show what is counted of them.
    connect(&detail, &platform::grid::GridView::dataLoaded, this, [this] { mirrorSelection(); });
    // The grid reports the rows newly selected and deselected, and selectionChanged turns them
    // into item numbers for the logic.
    connect(&detail, &platform::grid::GridView::rowsSelectedChanged, this,
            [this](const std::vector<int>& selected, const std::vector<int>& deselected) {
                selectionChanged(selected, deselected);
            });
    connect(&master, &platform::grid::GridView::rowSelectionChanged, this, [this] { partnerSelectionChanged(); });
    // Key presses in the item tree pass through eventFilter first.
    detail.treeView().installEventFilter(this);
}

std::vector<int> OpenItemWindowWidget::selectedPartners() const
{
    // Master rows are indexes into the logic's Partners, in the order reload appended them. Rows
    // outside that list are skipped.
    const std::vector<books::PartnerRecord>& partners = logic_.rows().Partners;
    std::vector<int> numbers;
    for (const int row : grid_->master().selectedRows())
        if (row >= 0 && row < static_cast<int>(partners.size()))
            numbers.push_back(partners[static_cast<std::size_t>(row)].Nr);
    return numbers;
}

int OpenItemWindowWidget::focusedPartner() const
{
    const std::vector<books::PartnerRecord>& partners = logic_.rows().Partners;
    const int row = grid_->master().focusedRow();
    // Returns 0 when no row is focused or the row lies outside the list.
    if (row < 0 || row >= static_cast<int>(partners.size()))
        return 0;
    return partners[static_cast<std::size_t>(row)].Nr;
}

void OpenItemWindowWidget::reload()
{
    // The focused partner is remembered by number, so focus returns to the same partner after the
    // rows are replaced.
    const int focused = focusedPartner();
    auto partners = std::make_shared<platform::grid::GridData>(keysOf(partnerColumns(logic_.side())));
    partners->reserve(static_cast<int>(logic_.rows().Partners.size()));
    for (const books::PartnerRecord& p : logic_.rows().Partners)
        partners->appendRow({Value(std::int64_t{p.Nr}), p.Name, Value(std::int64_t{p.SkontoTage}), p.SkontoSatz,
                             Value(std::int64_t{p.MahnenNach}), letterSalutation(p.Anrede), p.Zusatz, p.Ansprechpartner, p.Strasse, p.PLZ,
                             p.Ort, p.Land, p.EMail, p.Tel, p.Fax, p.Bank, p.SWIFT, p.IBAN, p.BankKonto_Nr, p.BankLand,
                             p.Waehrung});
    // Item row indexes and cached detail rows belong to the old data, so they are dropped before
    // the new partners go in.
    rowOfItem_.clear();
    grid_->forgetDetails();
    grid_->master().setData(partners);
    if (focused != 0)
        if (const auto row = grid_->master().findRow(QStringLiteral("Nr"), Value(std::int64_t{focused})))
            grid_->master().setFocusedRow(*row);
    // The currency columns follow whether the logic keeps foreign currencies.
    for (const QString& key : kForeignItemColumns) {
        grid_->detail().setColumnVisible(key, logic_.foreignCurrencies());
        grid_->detail().setColumnOffered(key, logic_.foreignCurrencies());
    }
    // Banks, the selection and the enabled state are then brought to the new data.
    showBanks();
    mirrorSelection();
    showState();
}

void OpenItemWindowWidget::showBanks()
{
    // Without the blocker, refilling would send currentIndexChanged and overwrite the logic's
    // cbBankIndex with the box's passing index.
    const QSignalBlocker quiet(bank_);
    bank_->clear();
    for (const partners::PaymentBankEntry& entry : logic_.cbBank)
        bank_->addItem(entry.text());
    bank_->setCurrentIndex(logic_.cbBankIndex);
    // An empty box says where its banks come from.
    const QString hint = logic_.cbBank.empty() ? partners::kKeineBankText : QString();
    bank_->setPlaceholderText(hint);
    bank_->setToolTip(hint);
}

void OpenItemWindowWidget::reloadPartner(int partnerNr)
{
    // Only this partner's detail rows are dropped, and they are built again from the logic when
    // next shown.
    grid_->forgetDetailsOf(Value(std::int64_t{partnerNr}));
    mirrorSelection();
    showState();
}

std::shared_ptr<platform::grid::GridData> OpenItemWindowWidget::itemRowsOf(int partnerNr)
{
    auto rows = std::make_shared<platform::grid::GridData>(itemKeys_);
    const std::vector<const books::OpenItemRow*> items = logic_.itemsOf(partnerNr);
    rows->reserve(static_cast<int>(items.size()));
    const bool foreign = logic_.foreignCurrencies();
    // The currency is the partner's and is the same for all its items.
    const QString currency = foreign ? logic_.currencyOf(partnerNr) : QString();
    const books::PartnerRecord* partner = logic_.rows().partner(partnerNr);
    // Without a partner record, the skonto rate is 0.
    const double skontoProzent = partner ? partner->SkontoSatz : 0.0;
    for (const books::OpenItemRow* item : items) {
        // rowOfItem_ maps an item number to its row in its partner's detail data. The count is
        // read before the row is appended, so it is that row's index. Example: the third item gets
        // row 2.
        rowOfItem_.insert(item->OP_Nr, rows->rowCount());
        appendItemRow(*rows, *item, iconOf(item->Status_Sign), currency,
                      foreign ? logic_.exchangeDifferenceOf(*item) : std::nullopt, skontoProzent);
    }
    return rows;
}

// Icons are cached per status letter, and a missing letter uses the empty key. An empty icon is
// cached as null too, so the logic is asked once per letter.
platform::db::Value OpenItemWindowWidget::iconOf(const std::optional<QString>& letter)
{
    const QString key = letter.value_or(QString());
    if (const auto known = iconOfLetter_.constFind(key); known != iconOfLetter_.constEnd())
        return *known;
    const QByteArray bytes = logic_.iconOfLetter(letter);
    const Value icon = bytes.isEmpty() ? Value(std::monostate{}) : Value(platform::db::Blob{bytes, false});
    iconOfLetter_.insert(key, icon);
    return icon;
}

int OpenItemWindowWidget::shownRowOf(const books::OpenItemRow& item, int shownPartner) const
{
    // An item of another partner is not among the shown detail rows.
    if (item.Partner_Nr != shownPartner)
        return -1;
    const int row = rowOfItem_.value(item.OP_Nr, -1);
    // The cached index is checked against the current row count. The result is -1 when the item is
    // unknown or beyond the shown rows.
    return row < grid_->detail().data().rowCount() ? row : -1;
}

void OpenItemWindowWidget::showItemsLater(const std::vector<int>& opNrs)
{
    // Each item chosen gets its proposal: all items changed up to the next pass of the event loop
    // are shown in one refresh of the grid.
    const bool pending = !itemsToShow_.empty();
    itemsToShow_.insert(itemsToShow_.end(), opNrs.begin(), opNrs.end());
    // Only the first batch since the last pass queues a call, and later calls just add numbers.
    // Example: two calls before the loop runs queue a single showItems with both lists. Empty
    // input with nothing pending queues nothing.
    if (pending || itemsToShow_.empty())
        return;
    // std::exchange empties the list before showItems runs, so calls made meanwhile start a new
    // batch.
    QMetaObject::invokeMethod(this, [this] { showItems(std::exchange(itemsToShow_, {})); }, Qt::QueuedConnection);
}

void OpenItemWindowWidget::showItems(const std::vector<int>& opNrs)
{
    const int shown = focusedPartner();
    std::vector<std::pair<int, const books::OpenItemRow*>> changed;
    for (const int opNr : opNrs) {
        const books::OpenItemRow* item = logic_.item(opNr);
        if (!item)
            continue;
        // Items of other partners are not visible, so dropping their cached rows makes them
        // rebuild with current amounts.
        if (item->Partner_Nr != shown)
            grid_->forgetDetailsOf(Value(std::int64_t{item->Partner_Nr}));  // made anew when shown
        else if (const int row = shownRowOf(*item, shown); row >= 0)
            changed.emplace_back(row, item);
    }
    if (changed.empty())
        return;
    // This is the detail data of the focused partner, whose rows shownRowOf returned.
    const std::shared_ptr<platform::grid::GridData> data = grid_->detailDataOf(grid_->master().focusedRow());
    const int zahl = data->columnIndex(QStringLiteral("ZahlBetrag"));
    const int skonto = data->columnIndex(QStringLiteral("SkontoBetrag"));
    std::vector<int> rows;
    for (const auto& [row, item] : changed)
        rows.push_back(row);
    // All changed cells are written inside one changeRows call, so the grid refreshes those rows
    // once.
    grid_->detail().changeRows(rows, [&] {
        for (const auto& [row, item] : changed) {
            data->setValue(row, zahl, item->ZahlBetrag);
            data->setValue(row, skonto, item->SkontoBetrag);
        }
    });
}

void OpenItemWindowWidget::selectionChanged(const std::vector<int>& selectedRows, const std::vector<int>& deselectedRows)
{
    // Selection changes made by mirrorSelection or clearPartnerSelection are ignored here.
    if (mirroring_)
        return;
    auto& detail = grid_->detail();
    const platform::grid::GridData& data = detail.data();
    const int opColumn = data.columnIndex(QStringLiteral("OP_Nr"));
    const int partnerColumn = data.columnIndex(QStringLiteral("Partner_Nr"));
    // A cell without an integer reads as 0.
    const auto numberOf = [&data](int row, int column) {
        const auto* number = std::get_if<std::int64_t>(&data.value(row, column));
        return number ? static_cast<int>(*number) : 0;
    };
    const auto numbersOf = [&](const std::vector<int>& rows) {
        std::vector<int> numbers;
        numbers.reserve(rows.size());
        for (const int row : rows)
            numbers.push_back(numberOf(row, opColumn));
        return numbers;
    };
    // The partner whose item list changed: of the focused item, else of the first changed one.
    int row = detail.focusedRow();
    // Example: with no focused row and rows 4 and 5 newly selected, row 4 decides the partner.
    if (row < 0)
        row = !selectedRows.empty() ? selectedRows.front() : (!deselectedRows.empty() ? deselectedRows.front() : -1);
    if (row < 0)
        return;
    // Only a change the window did not take whole needs the grid told what is counted.
    if (!logic_.selectionDelta(numberOf(row, partnerColumn), numbersOf(selectedRows), numbersOf(deselectedRows),
                               numberOf(row, opColumn)))
        mirrorSelection();
    else if (grid_->master().treeView().selectionModel()->hasSelection())
        clearPartnerSelection();
    // Runs after either branch, so the sums and buttons follow the new count.
    showState();
}

void OpenItemWindowWidget::partnerSelectionChanged()
{
    if (mirroring_)
        return;
    // The logic gets all selected partners and the focused one. The item selection is then set to
    // what it counts.
    logic_.partnerSelectionChanged(selectedPartners(), focusedPartner());
    mirrorSelection();
    showState();
}

void OpenItemWindowWidget::mirrorSelection(std::optional<std::vector<int>> selected)
{
    // The grid is told only where it differs from what the window counted.
    auto& detail = grid_->detail();
    const int partner = focusedPartner();
    std::vector<int> rows;
    for (const int opNr : logic_.countedOpNrs())
        if (const books::OpenItemRow* item = logic_.item(opNr))
            if (const int row = shownRowOf(*item, partner); row >= 0)
                rows.push_back(row);
    // A caller can pass the rows it knows to be selected; otherwise the grid's current selection
    // is used.
    std::vector<int> shown = selected ? std::move(*selected) : detail.selectedRows();
    // Both lists are sorted, so the comparison ignores order.
    std::sort(rows.begin(), rows.end());
    std::sort(shown.begin(), shown.end());
    // While mirroring_ is set, the selection signals caused by selectRows return early in
    // selectionChanged and partnerSelectionChanged.
    mirroring_ = true;
    if (rows != shown)
        detail.selectRows(rows);
    mirroring_ = false;
    // When the logic has no partners selected, the partner rows lose their selection as well.
    if (logic_.selectedPartnerNrs().empty())
        clearPartnerSelection();
}

void OpenItemWindowWidget::clearPartnerSelection()
{
    // Partner rows stay selected only while the window keeps them.
    if (!grid_->master().treeView().selectionModel()->hasSelection())
        return;
    mirroring_ = true;
    grid_->master().selectRows({});
    mirroring_ = false;
}

void OpenItemWindowWidget::showState()
{
    // Each call copies every enabled flag and value from the logic, and the handlers call it after
    // the logic has acted.
    const OpenItemWindow::Enabled& on = logic_.enabled;
    group1_->setEnabled(on.cxGroupBox1);
    partial_->setEnabled(on.cxCheckBox1);
    partial_->setChecked(logic_.cxCheckBox1);
    // The amount field stays enabled while partial payment is ticked, whatever its own flag says.
    partialAmount_->setEnabled(on.eGesamtZahlBetrag || logic_.cxCheckBox1);
    showAmount(partialAmount_, logic_.eGesamtZahlBetrag);
    showSumsLater();
    group2_->setEnabled(on.cxGroupBox2);
    bank_->setEnabled(on.cbBank);
    merge_->setEnabled(on.bZahlen);
    offset_->setEnabled(on.bVerrechnen);
    group3_->setEnabled(on.cxGroupBox3);
    // A date being typed is invalid in both; one the window cleared empties the field.
    if (date_->date() != logic_.cxDateEdit1)
        date_->setDate(logic_.cxDateEdit1);
    // After a payment the next free number, as the logic proposes it (typing keeps both alike).
    if (voucher_->text() != logic_.eBeleg_Nr)
        voucher_->setText(logic_.eBeleg_Nr);
    post_->setEnabled(on.bBuchen);
    undo_->setEnabled(on.bUndo);
    // The status bar message is replaced only when it differs.
    if (const QString hint = logic_.statusText(); statusBar_->currentMessage() != hint)
        statusBar_->showMessage(hint);
}

void OpenItemWindowWidget::showSumsLater()
{
    // The sums change with every item chosen, and laying out their texts costs more than counting
    // the item: all changes up to the next pass of the event loop show them once.
    if (sumsPending_)
        return;
    // The flag is cleared inside the queued call before the texts are set, so any later change
    // queues a new call.
    sumsPending_ = true;
    QMetaObject::invokeMethod(this, [this] {
        sumsPending_ = false;
        showAmount(open_, logic_.eOffenerB);
        showAmount(discount_, logic_.eSkonto);
        showAmount(pay_, logic_.eB);
    }, Qt::QueuedConnection);
}

void OpenItemWindowWidget::search()
{
    // The search text goes to the logic, which returns pairs of partner number and item number.
    logic_.eSearchReBeleg = searchText_->text();
    const auto found = logic_.bSearchReBelegClick();
    if (found.empty())
        return;
    // All partners are collapsed first, then each hit's partner is expanded and focused. With
    // several hits, the last one keeps the focus.
    grid_->collapseAll();
    for (const auto& [partnerNr, opNr] : found) {
        if (const auto row = grid_->master().findRow(QStringLiteral("Nr"), Value(std::int64_t{partnerNr}))) {
            grid_->expand(*row);
            grid_->master().setFocusedRow(*row);
            if (const auto item = grid_->detail().findRow(QStringLiteral("OP_Nr"), Value(std::int64_t{opNr})))
                grid_->detail().setFocusedRow(*item);
        }
    }
}

bool OpenItemWindowWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // A key with Shift held resets what is counted and never extends the selection.
        if (static_cast<QKeyEvent*>(event)->modifiers() & Qt::ShiftModifier) {
            if (!logic_.countedOpNrs().empty()) {
                logic_.bResetClick();
                mirrorSelection();
                showState();
            }
            // The key is consumed even when nothing is counted, so a Shift key press never reaches
            // the tree's selection handling.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OpenItemWindowWidget::changeEvent(QEvent* event)
{
    // Back at the window it shows the banks, the voucher proposed and the items as they are now;
    // partners read again come through the logic's reloads.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && logic_.Showing) {
        // This runs only when the window becomes active while the logic is showing, not when the
        // window loses activation.
        logic_.FormActivate();
        showBanks();
        mirrorSelection();
        showState();
    }
    QWidget::changeEvent(event);
}

void OpenItemWindowWidget::closeEvent(QCloseEvent* event)
{
    // Closing the window tells the logic only while the logic is showing.
    if (logic_.Showing)
        logic_.FormClose();
    QWidget::closeEvent(event);
}

}  // namespace partners
