/*
 * Shows a partner list from the PartnerList logic in an editable grid and holds the edits of one
 * row until they are posted. fieldsOf builds a table of columns, each with a getter into a grid
 * Value and an optional setter back. The constructor turns that table into grid columns, reload
 * turns it into the grid's rows, and the cellEdited handler uses it to write edits into a copy of
 * the row. pendingRow_, pending_ and appended_ together describe that copy: postPending hands it
 * to the logic and clears them only on success, while cancelPending clears them in any case and
 * drops an appended row. A cell edit in another row, a focus move, Insert and a close all try to
 * post first, and a refusal keeps the row in edit.
 */
#include "partners/ui/PartnerListWindow.h"

#include "partners/PartnerList.h"
#include "partners/items/Salutation.h"
#include "platform/grid/GridData.h"
#include "platform/grid/GridPrinter.h"
#include "platform/grid/GridView.h"
#include "platform/grid/NavigatorBar.h"
#include "platform/ui/DialogButtons.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>

namespace partners {

namespace {

using platform::db::Value;
using platform::grid::CellFormat;
using platform::grid::GridColumn;
using platform::grid::NavigatorButton;

// One grid column over a member of the record.
struct Field {
    const char* key;
    // Null only for the number column, which fieldsOf sets after building the list; the
    // constructor then uses the side's number caption instead.
    const char* caption;
    std::function<Value(const books::PartnerRecord&)> get;
    std::function<void(books::PartnerRecord&, const Value&)> set;   // empty: read-only
    CellFormat format = CellFormat::Text;
    // Also passed to the grid as the column's offered flag, so a hidden field is hidden in both
    // respects.
    bool visible = true;
};

// Returns the string held, or an empty QString for any other alternative, so a number handed to a
// text setter stores an empty text.
QString textOf(const Value& value)
{
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    return {};
}

// An int64 is taken as is and a text goes through toLongLong, which gives 0 when it fails, e.g.
// "12a" gives 0; any other alternative, a double included, gives 0.
std::int64_t intOf(const Value& value)
{
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return *number;
    if (const auto* text = std::get_if<QString>(&value))
        return text->toLongLong();
    return 0;
}

double doubleOf(const Value& value)
{
    if (const auto* number = std::get_if<double>(&value))
        return *number;
    if (const auto* whole = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*whole);
    if (const auto* text = std::get_if<QString>(&value))
        return text->toDouble();
    return 0;
}

// The key is the member's name as a string, e.g. TEXT_FIELD(PLZ, "PLZ") gives the key "PLZ"; the
// getter wraps the member in a Value and the setter stores textOf of the edit.
#define TEXT_FIELD(member, caption) \
    Field{#member, caption, [](const books::PartnerRecord& r) { return Value(r.member); }, \
          [](books::PartnerRecord& r, const Value& v) { r.member = textOf(v); }}

// Built fresh on each call; the order of the entries gives both the column order and the order of
// the values in each row that reload builds.
std::vector<Field> fieldsOf(const PartnerSide& side)
{
    // The number and VName have no setter, so the grid gets them as not editable; the empty
    // captions of Nr and Waehrung are replaced in the constructor.
    std::vector<Field> fields{
        Field{"Nr", "", [](const books::PartnerRecord& r) { return Value(std::int64_t{r.Nr}); }, {}, CellFormat::Integer},
        TEXT_FIELD(EMail, "E-Mail"),
        // The opening a letter takes, not the bare stored text: a firm's is stored as its name.
        Field{"Anrede", "Anrede", [](const books::PartnerRecord& r) { return Value(letterSalutation(r.Anrede)); },
              [](books::PartnerRecord& r, const Value& v) { r.Anrede = textOf(v); }},
        TEXT_FIELD(Vorname, "Vorname"), TEXT_FIELD(Name, "Name"), TEXT_FIELD(Zusatz, "Zusatz"), TEXT_FIELD(Ansprechpartner, "Ansprechpartner"),
        TEXT_FIELD(Strasse, "Strasse"), TEXT_FIELD(PLZ, "PLZ"), TEXT_FIELD(Ort, "Ort"), TEXT_FIELD(Land, "Land"),
        TEXT_FIELD(Waehrung, ""), TEXT_FIELD(Tel, "Tel"), TEXT_FIELD(Fax, "Fax"), TEXT_FIELD(Bank, "Bank"),
        TEXT_FIELD(BankKonto_Nr, "Konto Nr"), TEXT_FIELD(PostKonto, "Postkonto Nr"), TEXT_FIELD(SWIFT, "SWIFT"),
        TEXT_FIELD(IBAN, "IBAN"), TEXT_FIELD(BankLand, "Bank Land"),
        Field{"MahnenNach", "Mahnen nach", [](const books::PartnerRecord& r) { return Value(std::int64_t{r.MahnenNach}); },
              [](books::PartnerRecord& r, const Value& v) { r.MahnenNach = static_cast<int>(intOf(v)); }, CellFormat::Integer},
        Field{"SkontoTage", "Skontotage", [](const books::PartnerRecord& r) { return Value(std::int64_t{r.SkontoTage}); },
              [](books::PartnerRecord& r, const Value& v) { r.SkontoTage = static_cast<int>(intOf(v)); }, CellFormat::Integer},
        Field{"SkontoSatz", "Skontosatz", [](const books::PartnerRecord& r) { return Value(r.SkontoSatz); },
              [](books::PartnerRecord& r, const Value& v) { r.SkontoSatz = doubleOf(v); }, CellFormat::Rate},
        Field{"VName", "VName", [](const books::PartnerRecord& r) { return Value(r.VName); }, {}, CellFormat::Text, false},
    };
    // Marks the number column, so the "" given above is overwritten and the constructor takes
    // side.numberCaption for it.
    fields[0].caption = nullptr;
    return fields;
}

#undef TEXT_FIELD

// The e-mail cell drawn as a link: a click on it writes a mail through the desktop.
class MailLinkDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Only the look changes here, an underline and the palette's link colour on top of the base
    // style; the click itself is handled in the constructor.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->font.setUnderline(true);
        option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Link));
    }
};

}  // namespace

PartnerListWindow::PartnerListWindow(PartnerList& logic, const platform::grid::GridTexts& texts, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , logic_(logic)
    , texts_(texts)
    , grid_(new platform::grid::GridView(this))
{
    const PartnerSide& side = logic.side();
    setWindowTitle(logic.Caption());
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    grid_->setTexts(texts);
    std::vector<GridColumn> columns;
    // A column is editable exactly when its field has a setter. Waehrung takes the side's currency
    // caption, and BankKonto_Nr is left out for a side without a bank account number.
    for (const Field& field : fieldsOf(side)) {
        QString caption = field.caption ? QString::fromUtf8(field.caption) : side.numberCaption;
        const QString key = QString::fromLatin1(field.key);
        if (key == QStringLiteral("Waehrung"))
            caption = side.currencyCaption;
        if (key == QStringLiteral("BankKonto_Nr") && !side.hasBankAccountNumber)
            continue;
        columns.push_back(GridColumn{.key = key, .caption = caption, .format = field.format, .visible = field.visible,
                                     .offered = field.visible, .editable = static_cast<bool>(field.set)});
    }
    grid_->setColumns(std::move(columns));
    grid_->setKeyColumn(QStringLiteral("Nr"));
    grid_->setFindPanelVisible(true);
    grid_->setFindPanelHint(kFindPanelHint);
    grid_->setFilterRowVisible(true);

    std::vector<platform::grid::NavigatorBar::Entry> buttons;
    // Insert is offered only when the side allows appending; the other buttons are always there.
    if (side.appendAllowed)
        buttons.push_back({NavigatorButton::Insert, QStringLiteral("Einfügen")});
    for (const auto& button : std::vector<platform::grid::NavigatorBar::Entry>{
             {NavigatorButton::Delete, QStringLiteral("Löschen")}, {NavigatorButton::Edit, QStringLiteral("Editieren")},
             {NavigatorButton::Post, QStringLiteral("Speichern")}, {NavigatorButton::Cancel, QStringLiteral("Abbrechen")},
             {NavigatorButton::SetBookmark, QStringLiteral("Lesezeichen setzen")},
             {NavigatorButton::GotoBookmark, QStringLiteral("Zum Lesezeichen")}})
        buttons.push_back(button);
    auto* navigator = new platform::grid::NavigatorBar(buttons, this);
    navigator->setObjectName(QStringLiteral("Navigator"));

    auto* newPartner = platform::named(platform::plainButton(side.newButton, this), "cxButton1");
    auto* flexReport = platform::named(platform::plainButton(QStringLiteral("Flex-Report"), this), "cxButton2");
    auto* mail = platform::named(platform::plainButton(QStringLiteral("E-Mail"), this), "bEMail");
    auto* bar = new QHBoxLayout;
    bar->addWidget(newPartner);
    bar->addWidget(mail);
    bar->addStretch();
    bar->addWidget(flexReport);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(navigator);
    layout->addLayout(bar);
    resize(1000, 600);

    // Edits arrive one cell at a time and are gathered into pending_, a copy of the row; nothing
    // reaches logic_.Rows until postPending.
    connect(grid_, &platform::grid::GridView::cellEdited, this, [this](int row, const QString& key, const Value& value) {
        // The currency stays as it is while the bookkeeping keeps no foreign currencies.
        if (key.compare(QStringLiteral("Waehrung"), Qt::CaseInsensitive) == 0 && !logic_.currencyEditable()) {
            // Redrawing from the logic rows and pending_ throws away the typed currency.
            reload();
            return;
        }
        // A first edit, or an edit in a row other than the pending one, starts a new copy. The old
        // pending row is posted first; if that is refused, the new edit is dropped and the old row
        // stays pending.
        if (row != pendingRow_ || !pending_) {
            if (pending_ && !postPending())
                return;
            if (row < 0 || row >= static_cast<int>(logic_.Rows.size()))
                return;
            pendingRow_ = row;
            pending_ = logic_.Rows[static_cast<std::size_t>(row)];
        }
        // Keys compare without case; a key whose field has no setter changes nothing.
        for (const Field& field : fieldsOf(logic_.side()))
            if (field.set && key.compare(QString::fromLatin1(field.key), Qt::CaseInsensitive) == 0)
                field.set(*pending_, value);
    });
    connect(grid_, &platform::grid::GridView::focusedRowChanged, this, [this](int row) {
        // Leaving a pending row needs a successful post; if it is refused, the focus goes back to
        // that row and logic_.FocusedRow keeps its old value.
        if (pending_ && row != pendingRow_ && !postPending()) {
            grid_->setFocusedRow(pendingRow_);
            return;
        }
        logic_.FocusedRow = row;
    });
    connect(navigator, &platform::grid::NavigatorBar::clicked, this, [this](NavigatorButton button) {
        switch (button) {
        case NavigatorButton::Insert:
            if (pending_ && !postPending())
                break;
            // The new record is pushed onto logic_.Rows here and flagged appended_, so postPending
            // sends it through postAppended and cancelPending pops it again. The reload comes
            // before setFocusedRow so that the new last row exists in the grid.
            if (auto row = logic_.appendRow()) {
                logic_.Rows.push_back(*row);
                pendingRow_ = static_cast<int>(logic_.Rows.size()) - 1;
                pending_ = *row;
                appended_ = true;
                reload();
                grid_->setFocusedRow(pendingRow_);
            }
            break;
        case NavigatorButton::Delete:
            // Dropping the pending edit first pops an appended row before the logic deletes the
            // focused one.
            cancelPending();
            logic_.deleteFocused();
            reload();
            break;
        // The result is ignored: a refused row just stays pending.
        case NavigatorButton::Post: postPending(); break;
        case NavigatorButton::SetBookmark: {
            const int row = grid_->focusedRow();
            if (row >= 0 && row < static_cast<int>(logic_.Rows.size()))
                bookmark_ = logic_.Rows[static_cast<std::size_t>(row)].Nr;
            break;
        }
        case NavigatorButton::GotoBookmark:
            // Scans every row; if several rows share the number, the last one ends up focused.
            // Without a bookmark the loop does not run.
            for (std::size_t i = 0; bookmark_ && i < logic_.Rows.size(); ++i)
                if (logic_.Rows[i].Nr == *bookmark_)
                    grid_->setFocusedRow(static_cast<int>(i));
            break;
        case NavigatorButton::Cancel: cancelPending(); break;
        default: break;
        }
    });
    const int mailColumn = grid_->columnIndex(QStringLiteral("EMail"));
    // grid_ is the delegate's Qt parent and so deletes it.
    grid_->treeView().setItemDelegateForColumn(mailColumn, new MailLinkDelegate(grid_));
    connect(&grid_->treeView(), &QTreeView::clicked, this, [this, mailColumn](const QModelIndex& index) {
        if (index.column() == mailColumn)
            logic_.eMailClick(grid_->focusedRow());
    });
    connect(newPartner, &QPushButton::clicked, this, [this] { logic_.cxButton1Click(); });
    connect(mail, &QPushButton::clicked, this, [this] { logic_.eMailClick(grid_->focusedRow()); });
    connect(flexReport, &QPushButton::clicked, this, [this] {
        // Prints the grid as shown, with a default PrintSetup.
        platform::grid::GridPrinter::preview(*grid_, platform::grid::PrintSetup{}, texts_, this);
    });
}

// Returns true when nothing is pending. If the logic refuses the row, all three members keep their
// values, so the row stays in edit and the caller can act on false. On success it clears them and
// reloads, so the grid shows the logic's rows.
bool PartnerListWindow::postPending()
{
    if (!pending_)
        return true;
    const bool posted = appended_ ? logic_.postAppended(*pending_) : logic_.postRow(pendingRow_, *pending_);
    if (!posted)
        return false;
    pending_.reset();
    pendingRow_ = -1;
    appended_ = false;
    reload();
    return true;
}

// Insert pushed an appended row as the last of logic_.Rows, so pop_back removes exactly that row
// as long as nothing was appended after it. The reload then shows the stored values again in place
// of the discarded edits.
void PartnerListWindow::cancelPending()
{
    if (appended_)
        logic_.Rows.pop_back();
    pending_.reset();
    pendingRow_ = -1;
    appended_ = false;
    reload();
}

// Rebuilds the grid data from logic_.Rows and puts the pending copy in place of its row, so
// unposted edits stay visible. E.g. with three rows and pendingRow_ 1, rows 0 and 2 come from the
// logic and row 1 from pending_. Focus is then restored from logic_.FocusedRow.
void PartnerListWindow::reload()
{
    const std::vector<Field> fields = fieldsOf(logic_.side());
    QStringList keys;
    for (const Field& field : fields)
        keys << QString::fromLatin1(field.key);
    auto data = std::make_shared<platform::grid::GridData>(keys);
    for (std::size_t i = 0; i < logic_.Rows.size(); ++i) {
        const books::PartnerRecord& row =
            pending_ && static_cast<int>(i) == pendingRow_ ? *pending_ : logic_.Rows[i];
        std::vector<Value> values;
        for (const Field& field : fields)
            values.push_back(field.get(row));
        data->appendRow(std::move(values));
    }
    grid_->setData(std::move(data));
    if (logic_.FocusedRow >= 0)
        grid_->setFocusedRow(logic_.FocusedRow);
}

void PartnerListWindow::closeEvent(QCloseEvent* event)
{
    // Closed with the bookkeeping: an unposted row is dropped, the window never stays open.
    if (!logic_.Showing)
        cancelPending();
    // While the bookkeeping still shows the window, a pending row has to post; a refusal ignores
    // the close, so the window stays open with the row in edit.
    if (pending_ && !postPending()) {
        event->ignore();
        return;
    }
    logic_.FormClose();
    QWidget::closeEvent(event);
}

}  // namespace partners
