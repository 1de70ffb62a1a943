/*
 * Shows the creditor payment list as a master-detail grid of banks over their payment orders,
 * joined by KONTO_NR, and drives the TZahlungsListeISOXML logic it is given. The logic owns the
 * data: showLists reads Banks, Orders and SelectedBanks from it, and each change of the bank
 * selection writes the chosen account numbers back into SelectedBanks. A click on an order's
 * "Überweisen" or "Erstellt" cell goes straight to logic_.toggleOrderFlag, and the export button
 * runs bCTClick and reloads the lists when it reports success. The constructor installs the print
 * preview as logic_.cxButton1Click, and the destructor replaces it with a no-op.
 */
#include "partners/ui/ZahlungsListeDialog.h"

#include "partners/payments/TZahlungsListeISOXML.h"
#include "platform/grid/GridData.h"
#include "platform/grid/GridPrinter.h"
#include "platform/grid/GridView.h"
#include "platform/grid/MasterDetailGrid.h"
#include "platform/ui/DialogButtons.h"
#include "platform/ui/DialogBinding.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/ScreenFit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace partners::payments {

namespace {

using platform::db::Value;
using platform::grid::CellFormat;
using platform::grid::GridColumn;

// Master columns, one row per bank account; KONTO_NR is the column setLink joins to the orders and
// the one the selection handler and showLists read.
std::vector<GridColumn> bankColumns()
{
    return {
        {.key = "KONTO_NR", .caption = "Konto-Nr", .format = CellFormat::Integer},
        {.key = "PAYMID", .caption = "Zahlungs-ID"},
        {.key = "BANKKONTO_NR", .caption = "Bankkonto-Nr"},
        {.key = "BANK", .caption = "Bank"},
        {.key = "IBAN", .caption = "IBAN"},
        {.key = "SWIFT", .caption = "BIC"},
        {.key = "BANKLAND", .caption = "Bankland"},
        {.key = "WAEHRUNG", .caption = "Währung"},
    };
}

// The band "Kreditoren": "Bank-Daten" from "Überweisen" to OP_NR, then "Adress-Daten".
std::vector<GridColumn> orderColumns()
{
    // DTA and DTA_ERSTELLT are the only keys toggleOrderFlag reacts to, so renaming them here
    // silences those clicks.
    return {
        {.key = "DTA", .caption = "Überweisen", .format = CellFormat::Check},
        {.key = "DTA_ERSTELLT", .caption = "Erstellt", .format = CellFormat::Check},
        {.key = "INSTRID", .caption = "Auftrags-ID"},
        {.key = "BANK", .caption = "Bank"},
        {.key = "IBAN", .caption = "IBAN"},
        {.key = "BIC", .caption = "BIC"},
        {.key = "BANKKONTO_NR", .caption = "Bankkonto-Nr"},
        {.key = "BANKLAND", .caption = "Bankland"},
        {.key = "KONTO_NR", .caption = "Konto-Nr", .format = CellFormat::Integer},
        {.key = "BETRAG", .caption = "Betrag", .format = CellFormat::Money},
        {.key = "WAEHRUNG", .caption = "Währung"},
        {.key = "OP_NR", .caption = "OP-Nr", .format = CellFormat::Integer},
        {.key = "DK_NR", .caption = "Kreditor-Nr", .format = CellFormat::Integer},
        {.key = "DK_NAME", .caption = "Kreditorname"},
        {.key = "STRASSE", .caption = "Strasse"},
        {.key = "ORT", .caption = "Ort"},
        {.key = "LAENDERCODE", .caption = "Ländercode"},
    };
}

// Reads a cell as an integer; any value that does not hold an int64, such as an empty cell, gives
// 0.
std::int64_t intOf(const Value& value)
{
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return *number;
    return 0;
}

}  // namespace

ZahlungsListeDialog::ZahlungsListeDialog(TZahlungsListeISOXML& logic, const platform::grid::GridTexts& texts,
                                         QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
    , texts_(texts)
    , binder_(this)
{
    setObjectName(QStringLiteral("ZahlungsListeISOXML"));
    setWindowTitle(TZahlungsListeISOXML::Caption);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Message ID"), platform::named(binder_.lineEdit(logic_.eMessageID), "eMessageID"));
    fields->addRow(QStringLiteral("Ausführungsdatum"), platform::named(binder_.dateEdit(logic_.dValuta), "dValuta"));
    auto* exportButton = platform::named(platform::plainButton(QStringLiteral("Credit-Transfer-File erstellen"), this), "bCT");
    auto* printButton = platform::named(platform::plainButton(QStringLiteral("Flex-Report"), this), "cxButton1");
    connect(exportButton, &QPushButton::clicked, this, &ZahlungsListeDialog::exportFile);
    // The lambda looks up cxButton1Click at click time, so it reaches the preview assigned further
    // down, not the function held now.
    connect(printButton, &QPushButton::clicked, this, [this] { logic_.cxButton1Click(); });
    auto* top = new QHBoxLayout;
    top->addLayout(fields);
    top->addStretch();
    top->addWidget(exportButton);
    top->addWidget(printButton);

    // buildGrid must run before grid_ is put into the layout below; until then grid_ is null.
    buildGrid();
    auto* statusBar = platform::named(new QStatusBar(this), "StatusBar");
    statusBar->showMessage(TZahlungsListeISOXML::StatusText);
    statusBar->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addWidget(statusBar);
    platform::resizeWithinScreen(*this, {1200, 700});

    // The preview prints the whole master-detail grid in landscape under the dialog's caption,
    // with this dialog as its parent.
    logic_.cxButton1Click = [this] {
        platform::grid::PrintSetup setup;
        setup.orientation = QPageLayout::Landscape;
        setup.title = TZahlungsListeISOXML::Caption;
        platform::grid::GridPrinter::preview(*grid_, setup, texts_, this);
    };
    showLists();
}

ZahlungsListeDialog::~ZahlungsListeDialog()
{
    // The preview needs this window; without it "Flex-Report" does nothing.
    logic_.cxButton1Click = [] {};
}

void ZahlungsListeDialog::buildGrid()
{
    grid_ = new platform::grid::MasterDetailGrid(this);
    grid_->setObjectName(QStringLiteral("gridCreditTransfer"));
    grid_->master().setObjectName(QStringLiteral("gridViewBanken"));
    grid_->detail().setObjectName(QStringLiteral("gridViewBandsKreditor"));
    grid_->master().setTexts(texts_);
    grid_->detail().setTexts(texts_);
    grid_->master().setColumns(bankColumns());
    grid_->master().setMultiSelect(true);
    grid_->detail().setColumns(orderColumns());
    grid_->setLink(QStringLiteral("KONTO_NR"), QStringLiteral("KONTO_NR"));
    // Rebuilds SelectedBanks from scratch on each selection change, so it holds the account
    // numbers of the rows selected now; with nothing selected it is empty.
    connect(&grid_->master(), &platform::grid::GridView::rowSelectionChanged, this, [this] {
        logic_.SelectedBanks.clear();
        for (const int row : grid_->master().selectedRows())
            logic_.SelectedBanks.push_back(static_cast<int>(intOf(grid_->master().value(row, QStringLiteral("KONTO_NR")))));
    });
    connect(&grid_->detail().treeView(), &QTreeView::clicked, this, &ZahlungsListeDialog::toggleOrderFlag);
}

void ZahlungsListeDialog::showLists()
{
    // Copied before the grids are reloaded, because the selection handler from buildGrid rewrites
    // logic_.SelectedBanks whenever the master selection changes, which would lose the list if the
    // reload clears the selection.
    const std::vector<int> selected = logic_.SelectedBanks;
    // A missing Banks or Orders table is shown as an empty grid instead of keeping the old rows.
    grid_->master().setData(logic_.Banks ? logic_.Banks : std::make_shared<platform::grid::GridData>());
    grid_->setDetailData(logic_.Orders ? logic_.Orders : std::make_shared<platform::grid::GridData>());
    std::vector<int> rows;
    // Reselects the saved banks by account number, since row positions may differ after the
    // reload; with saved 1020 and 1030 but only 1020 in the new Banks, 1030 is dropped and only
    // 1020's row is selected.
    for (const int kontoNr : selected)
        if (const auto row = grid_->master().findRow(QStringLiteral("KONTO_NR"), Value(std::int64_t{kontoNr})))
            rows.push_back(*row);
    grid_->master().selectRows(rows);
    grid_->expandAll();
}

void ZahlungsListeDialog::toggleOrderFlag(const QModelIndex& index)
{
    platform::grid::GridView& view = grid_->detail();
    // The order row is the focused row of the detail view, while the column comes from the clicked
    // index; a negative row or a column outside the column list ends here.
    const int row = view.focusedRow();
    if (row < 0 || index.column() < 0 || index.column() >= static_cast<int>(view.columns().size()))
        return;
    const QString key = view.columns()[static_cast<std::size_t>(index.column())].key;
    OrderFlag flag;
    if (key == QLatin1String("DTA"))
        flag = OrderFlag::CreditTransfer;
    else if (key == QLatin1String("DTA_ERSTELLT"))
        flag = OrderFlag::Written;
    else
        return;
    // The logic reports whether the flag changed; only then is the viewport repainted to show the
    // new box.
    if (logic_.toggleOrderFlag(row, flag))
        view.treeView().viewport()->update();
}

void ZahlungsListeDialog::exportFile()
{
    // After a successful export the grids are reloaded from the logic; a failed one leaves them as
    // shown.
    if (logic_.bCTClick())
        showLists();
    // Runs either way, so the message ID and date fields show whatever bCTClick left in eMessageID
    // and dValuta.
    binder_.refresh();
}

void bindZahlungsListeDialog(platform::ModalDialogs& dialogs, TZahlungsListeISOXML& logic,
                             const platform::grid::GridTexts& texts, QWidget* parent)
{
    platform::bindDialog<ZahlungsListeDialog>(dialogs, logic, parent, texts);
}

}  // namespace partners::payments
