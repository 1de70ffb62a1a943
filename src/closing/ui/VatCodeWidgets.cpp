/*
 * Shows the VAT code table as a banded grid with buttons for new, change, delete and a report, and
 * provides the entry dialog for a single VAT code. Before each action, the page copies the grid's
 * focused row into VatCodeTable. It then runs the action, reloads the grid from the table's Rows
 * and calls changed. It also installs a print callback on the table that previews the grid, and
 * removes it on destruction. The dialog binds each field of TMwStDAErfassung through a FormBinder
 * and saves through the logic, closing only when Saved is set.
 */
#include "closing/ui/VatCodeWidgets.h"

#include "closing/MwStDAErfassung.h"
#include "closing/VatCodeTable.h"
#include "platform/core/Money.h"
#include "platform/grid/GridData.h"
#include "platform/grid/GridPrinter.h"
#include "platform/grid/GridView.h"
#include "platform/ui/DialogButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

#include <iterator>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace closing {

using platform::grid::CellFormat;
using platform::grid::GridColumn;

namespace {

// Headings placed over the current-values and new-values halves of the grid.
const QString kCurrentBand = QStringLiteral("Aktuelle Umsatzsteuerdaten");
const QString kNewBand = QStringLiteral("Neue Umsatzsteuerdaten");

// Key order must match vatData's appendRow order. The first twelve columns hold the current data
// and the last seven the new data.
std::vector<GridColumn> vatColumns()
{
    return {
        {.key = QStringLiteral("Code"), .caption = QStringLiteral("Code")},
        {.key = QStringLiteral("Beschreibung"), .caption = QStringLiteral("Beschreibung")},
        {.key = QStringLiteral("MwSt_Prozent"), .caption = QStringLiteral("MwSt_Prozent"), .format = CellFormat::Money},
        {.key = QStringLiteral("Vorsteuer_Konto_Nr"), .caption = QStringLiteral("Vorsteuer_Konto_Nr"), .format = CellFormat::Integer},
        {.key = QStringLiteral("Vorsteuer_Konto_Name"), .caption = QStringLiteral("Vorsteuer_Konto_Name")},
        {.key = QStringLiteral("USt_Konto_Nr"), .caption = QStringLiteral("USt_Konto_Nr"), .format = CellFormat::Integer},
        {.key = QStringLiteral("USt_Konto_Name"), .caption = QStringLiteral("USt_Konto_Name")},
        {.key = QStringLiteral("NaS_Prozent"), .caption = QStringLiteral("NaS_Prozent"), .format = CellFormat::Money},
        {.key = QStringLiteral("NaS_Konto_Nr"), .caption = QStringLiteral("NaS_Konto_Nr"), .format = CellFormat::Integer},
        {.key = QStringLiteral("NaS_Konto_Name"), .caption = QStringLiteral("NaS_Konto_Name")},
        {.key = QStringLiteral("Netto"), .caption = QStringLiteral("Netto"), .format = CellFormat::Integer},
        {.key = QStringLiteral("Skonto"), .caption = QStringLiteral("Skonto"), .format = CellFormat::Integer},
        {.key = QStringLiteral("MwSt_Prozent_Neu"), .caption = QStringLiteral("MwSt_Prozent_Neu"), .format = CellFormat::Money},
        {.key = QStringLiteral("Ab"), .caption = QStringLiteral("Ab")},
        {.key = QStringLiteral("Vorsteuer_Konto_Nr_Neu"), .caption = QStringLiteral("Vorsteuer_Konto_Nr_Neu"), .format = CellFormat::Integer},
        {.key = QStringLiteral("Vorsteuer_Konto_Neu_Name"), .caption = QStringLiteral("Vorsteuer_Konto_Neu_Name")},
        {.key = QStringLiteral("USt_Konto_Nr_Neu"), .caption = QStringLiteral("USt_Konto_Nr_Neu"), .format = CellFormat::Integer},
        {.key = QStringLiteral("USt_Konto_Neu_Name"), .caption = QStringLiteral("USt_Konto_Neu_Name")},
        {.key = QStringLiteral("Beschreibung_Neu"), .caption = QStringLiteral("Beschreibung_Neu")},
    };
}

// Percentages are carried as Money so the Money cell format renders them.
platform::Money rate(double percent)
{
    return platform::Money::fromDouble(percent);
}

std::shared_ptr<platform::grid::GridData> vatData(const std::vector<books::MwStRow>& rows)
{
    QStringList names;
    for (const GridColumn& column : vatColumns())
        names << column.key;
    auto data = std::make_shared<platform::grid::GridData>(names);
    // Account numbers, Netto and Skonto are widened to int64 for Integer columns, and an Ab
    // without a value becomes an empty QString.
    for (const books::MwStRow& r : rows)
        data->appendRow({r.Code, r.Beschreibung, rate(r.MwSt_Prozent), std::int64_t{r.Vorsteuer_Konto_Nr},
                         r.Vorsteuer_Konto_Name, std::int64_t{r.USt_Konto_Nr}, r.USt_Konto_Name, rate(r.NaS_Prozent),
                         std::int64_t{r.NaS_Konto_Nr}, r.NaS_Konto_Name, std::int64_t{r.Netto}, std::int64_t{r.Skonto},
                         rate(r.MwSt_Prozent_Neu), r.Ab.value_or(QString()), std::int64_t{r.Vorsteuer_Konto_Nr_Neu},
                         r.Vorsteuer_Konto_Neu_Name, std::int64_t{r.USt_Konto_Nr_Neu}, r.USt_Konto_Neu_Name,
                         r.Beschreibung_Neu});
    return data;
}

}  // namespace

VatCodePageWidget::VatCodePageWidget(VatCodeTable& table, const platform::grid::GridTexts& texts,
                                     std::function<void()> changed, QWidget* parent)
    : QWidget(parent), table_(table), texts_(texts), changed_(std::move(changed))
{
    grid_ = new platform::grid::GridView(this);
    grid_->setObjectName(QStringLiteral("cxGrid2DBBandedTableView1"));
    grid_->setTexts(texts);
    grid_->setColumns(vatColumns());
    auto* bands = new QHBoxLayout;
    auto* current = new QLabel(kCurrentBand, this);
    current->setObjectName(QStringLiteral("BandAktuell"));
    auto* pending = new QLabel(kNewBand, this);
    pending->setObjectName(QStringLiteral("BandNeu"));
    // Stretch factors 12 and 7 equal the column counts of the current and new bands in vatColumns.
    bands->addWidget(current, 12);
    bands->addWidget(pending, 7);

    auto* bar = new QHBoxLayout;
    const std::pair<const char*, const char*> captions[] = {
        {"Neuer Mehrwertsteuer-Satz", "cxButton33"}, {"Mehrwertsteuer-Satz ändern", "cxButton34"},
        {"Mehrwertsteuer-Satz löschen", "cxButton36"}, {"Flex-Report", "cxButton14"}};
    // Same length and order as captions: index i pairs a button label with its table action.
    const std::function<void()> actions[] = {[this] { table_.bNeuerUStSatz(); }, [this] { table_.bUpdateUStSatz(); },
                                             [this] { table_.bDelUStSatz(); }, [this] { table_.cxButton14Click(); }};
    for (std::size_t i = 0; i < std::size(captions); ++i) {
        auto* button = new QPushButton(QString::fromUtf8(captions[i].first), this);
        button->setObjectName(QString::fromLatin1(captions[i].second));
        // Each action sees the grid's current focus through FocusedRow. Afterwards the grid is
        // rebuilt from the table and the owner is notified, whatever the action did.
        connect(button, &QPushButton::clicked, this, [this, action = actions[i]] {
            const int focused = grid_->focusedRow();
            table_.FocusedRow = focused;
            action();
            refresh();
            changed_();
        });
        bar->addWidget(button);
        buttons_.push_back(button);
    }
    bar->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(bands);
    layout->addWidget(grid_);
    // The table invokes this to print; it captures this page, which is why the destructor clears
    // it.
    table_.PrintGrid = [this] {
        platform::grid::PrintSetup setup;
        setup.title = QStringLiteral("Mehrwertsteuer-Tabelle");
        platform::grid::GridPrinter::preview(*grid_, setup, texts_, this);
    };
}

VatCodePageWidget::~VatCodePageWidget()
{
    // Cleared so the table cannot call back into a destroyed page.
    table_.PrintGrid = nullptr;
}

void VatCodePageWidget::refresh()
{
    grid_->setData(vatData(table_.Rows));
    // Focus is restored only for a non-negative FocusedRow; otherwise it stays where setData left
    // it.
    if (table_.FocusedRow >= 0)
        grid_->setFocusedRow(table_.FocusedRow);
    // All four buttons follow the single ButtonsEnabled flag.
    for (QWidget* button : buttons_)
        button->setEnabled(table_.ButtonsEnabled);
}

MwStDAErfassungDialog::MwStDAErfassungDialog(TMwStDAErfassung& logic, QWidget* parent)
    : QDialog(parent), logic_(logic), binder_(this)
{
    setWindowTitle(logic_.Caption);
    auto* form = new QFormLayout;
    // Sets the object name and adds the labelled row in one step; rows appear in call order.
    const auto row = [form](const QString& label, QWidget* field, const char* name) {
        field->setObjectName(QString::fromLatin1(name));
        form->addRow(label, field);
    };
    QLineEdit* code = binder_.lineEdit(logic_.eMwSt_Code);
    // Read-only state is taken once here from eMwSt_CodeReadOnly; nothing in this file changes it
    // afterwards.
    code->setReadOnly(logic_.eMwSt_CodeReadOnly);
    row(QStringLiteral("Mehrwertsteuer-Code"), code, "eMwSt_Code");
    row(QStringLiteral("Beschreibung"), binder_.lineEdit(logic_.eBeschreibung), "eBeschreibung");
    row(QStringLiteral("Prozentsatz aktuell"), binder_.amountEdit(logic_.eProzent_Aktuell), "eProzent_Aktuell");
    row(QStringLiteral("Vorsteuer-Konto"), binder_.picker(logic_.cxComboBox1), "cxComboBox1");
    row(QStringLiteral("Umsatzsteuer-Konto"), binder_.picker(logic_.cxComboBox2), "cxComboBox2");
    row(QStringLiteral("Nicht abzugsfähige Vorsteuer (Prozent)"), binder_.amountEdit(logic_.eNaS_Prozent), "eNaS_Prozent");
    row(QStringLiteral("Nicht abzugsfähige Vorsteuer (Konto)"), binder_.picker(logic_.cxComboBox3), "cxComboBox3");
    row(QString(), binder_.checkBox(QStringLiteral("Netto"), logic_.cxCheckBox1), "cxCheckBox1");
    row(QString(), binder_.checkBox(QStringLiteral("Skonto"), logic_.cxCheckBox2), "cxCheckBox2");
    row(QStringLiteral("Prozentsatz neu"), binder_.amountEdit(logic_.eProzent_Neu), "eProzent_Neu");
    row(QStringLiteral("Gültig ab"), binder_.dateEdit(logic_.cxDateEdit1), "cxDateEdit1");
    row(QStringLiteral("Vorsteuer-Konto neu"), binder_.picker(logic_.cxComboBox4), "cxComboBox4");
    row(QStringLiteral("Umsatzsteuer-Konto neu"), binder_.picker(logic_.cxComboBox5), "cxComboBox5");
    row(QStringLiteral("Beschreibung neu"), binder_.lineEdit(logic_.eBeschreibungNeu), "eBeschreibungNeu");

    const platform::OkCancelButtons buttons = platform::okCancelButtons(this);
    buttons.ok->setText(QStringLiteral("Speichern"));
    // Save runs the logic, then refreshes every bound field so any values the logic changed
    // appear, and closes only when Saved is set.
    connect(buttons.ok, &QPushButton::clicked, this, [this] {
        logic_.cxButton1Click();
        binder_.refresh();
        if (logic_.Saved)
            accept();
    });
    // Goes through the virtual reject, so the logic's cancel handler runs.
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons.row);
    binder_.refresh();
}

void MwStDAErfassungDialog::reject()
{
    // Abbrechen, Escape and closing the window all arrive here, and the logic is told before the
    // dialog closes.
    logic_.cxButton2Click();
    QDialog::reject();
}

}  // namespace closing
