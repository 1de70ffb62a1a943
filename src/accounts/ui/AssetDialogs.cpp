/*
 * Builds the Qt windows of the fixed-asset part over their logic objects and binds them to the
 * modal-dialog registry. The entry dialog passes each widget event to a TAnlagenErfassung handler
 * and then calls refresh, which copies the logic's enabled and read-only flags back onto the
 * widgets and redraws the depreciation schedule from logic_.Abschreibungen(). The overview dialog
 * and the printed copy both fill a MasterDetailGrid through configureAnlagenGrid, so screen and
 * paper show the same levels and columns.
 */
#include "accounts/ui/AssetDialogs.h"

#include "accounts/assets/FixedAssets.h"
#include "accounts/ui/AnlagenGrid.h"

#include "platform/grid/GridPrinter.h"
#include "platform/grid/GridTexts.h"
#include "platform/grid/MasterDetailGrid.h"
#include "platform/ui/DialogBinding.h"
#include "platform/ui/FormBinder.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/QtProgress.h"
#include "platform/ui/ScreenFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace accounts {

namespace {

// Nine captions in the same order as the cells built in showSchedule; the table's column count is
// taken from this list, so a caption without a matching cell leaves that column without items.
const QStringList kScheduleCaptions{QStringLiteral("Jahr"),         QStringLiteral("Buchwert Anfang"),
                                    QStringLiteral("Abschreibung %"), QStringLiteral("AfA-Betrag"),
                                    QStringLiteral("Abgang"),       QStringLiteral("Buchwert Ende"),
                                    QStringLiteral("Anlage-ID"),    QStringLiteral("Gebucht"),
                                    QStringLiteral("ID")};
// Index of "Abschreibung %" in kScheduleCaptions: the only column whose cells can be editable and
// the only one whose edits reach the logic.
constexpr int kProzentColumn = 2;

// ",0.00;-,0.00": two decimals with the thousands separator.
QString shown(platform::Money amount)
{
    return amount.toDisplayString();
}

}  // namespace

AnlagenErfassungDialog::AnlagenErfassungDialog(TAnlagenErfassung& logic, QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
    , binder_(std::make_unique<platform::FormBinder>(this))
{
    setWindowTitle(kAnlagenErfassungCaption);
    // FormShow is called before any widget is bound, so the pickers and edits are created over the
    // logic as FormShow leaves it.
    logic_.FormShow();

    auto* anlage = binder_->picker(logic_.cbAnlage);
    // Uses activated, so only a user's choice triggers it; the logic loads the chosen asset and
    // then every widget and the schedule are refreshed.
    connect(anlage, &QComboBox::activated, this, [this] {
        logic_.cbAnlagePropertiesEditValueChanged();
        refresh();
    });
    anlage_ = anlage;
    auto* anlagenKonto = binder_->picker(logic_.cbAnlagenKonto);
    connect(anlagenKonto, &QComboBox::activated, this, [this, anlagenKonto] {
        // When the logic rejects the chosen account, focus goes back to the picker; nothing is
        // refreshed on this path.
        if (!logic_.cbAnlagenKontoPropertiesEditValueChanged())
            anlagenKonto->setFocus();
    });
    auto* afaKonto = binder_->picker(logic_.cbAfaKonto);
    connect(afaKonto, &QComboBox::activated, this, [this, afaKonto] {
        if (!logic_.cbAfaKontoPropertiesEditValueChanged())
            afaKonto->setFocus();
    });
    auto* bezeichnung = binder_->textEdit(logic_.eBezeichnung);
    auto* nr = binder_->textEdit(logic_.eNr);
    auto* standort = binder_->textEdit(logic_.eStandort);
    auto* wert = binder_->amountEdit(logic_.ceWert);
    auto* datum = binder_->dateEdit(logic_.dAnschaffungsDatum);
    auto* dauer = binder_->picker(logic_.cbNutzungsdauer);
    monatsgenau_ = binder_->checkBox(QStringLiteral("AfA monatsgenau im Anschaffungsjahr"), logic_.cAfAMonatsGenauA);
    // refresh enables inputs_ by !logic_.inputsReadOnly and dates_ by !logic_.datesReadOnly, so
    // each list changes together.
    inputs_ = {anlagenKonto, afaKonto, bezeichnung, nr, standort, wert};
    dates_ = {datum, dauer};

    auto* methode = new QWidget(this);
    auto* linear = new QRadioButton(QStringLiteral("Lineare Abschreibung"), methode);
    auto* prozentual = new QRadioButton(QStringLiteral("Prozentuale Abschreibung"), methode);
    auto* methodeLayout = new QVBoxLayout(methode);
    methodeLayout->addWidget(linear);
    methodeLayout->addWidget(prozentual);
    // Only a starting state; refresh later checks whichever button matches
    // logic_.rgAbschreibungsmethode.
    linear->setChecked(true);
    connect(prozentual, &QRadioButton::clicked, this, [this] {
        // The method is written into the logic before its change handler runs, so the handler sees
        // the new value.
        logic_.rgAbschreibungsmethode = Abschreibungsmethode::Prozentual;
        logic_.rgAbschreibungsMethodePropertiesChange();
        refresh();
    });
    connect(linear, &QRadioButton::clicked, this, [this] {
        logic_.rgAbschreibungsmethode = Abschreibungsmethode::Linear;
        logic_.rgAbschreibungsMethodePropertiesChange();
        refresh();
    });
    methode_ = methode;
    verkauf_ = binder_->dateEdit(logic_.dVerkauf);

    schedule_ = new QTableWidget(this);
    schedule_->setColumnCount(static_cast<int>(kScheduleCaptions.size()));
    schedule_->setHorizontalHeaderLabels(kScheduleCaptions);
    schedule_->verticalHeader()->hide();
    schedule_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);  // captions whole
    schedule_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The lambda takes only the first argument, the new current row, which Qt passes as -1 when no
    // cell is current.
    connect(schedule_, &QTableWidget::currentCellChanged, this, [this](int row) { logic_.focusedRow = row; });
    connect(schedule_, &QTableWidget::cellChanged, this, [this](int row, int column) {
        // showing_ is true while showSchedule fills the table, so the cellChanged signals caused
        // by its own setItem calls are ignored and only user edits of the percentage column reach
        // setProzent.
        if (showing_ || column != kProzentColumn)
            return;
        logic_.setProzent(row, schedule_->item(row, column)->text());
        // Shown again once the edit is done: the edited item must not be replaced inside its own signal.
        QMetaObject::invokeMethod(this, [this] { showSchedule(); }, Qt::QueuedConnection);
    });

    // Each button runs its logic handler through a member-function pointer and then refreshes; the
    // order of the addButton calls fixes the order in buttons_, which refresh pairs index by index
    // with its list of enabled flags.
    const auto addButton = [this](const QString& caption, void (TAnlagenErfassung::*handler)()) {
        auto* button = new QPushButton(caption, this);
        connect(button, &QPushButton::clicked, this, [this, handler] {
            (logic_.*handler)();
            refresh();
        });
        buttons_.push_back(button);
        return button;
    };
    auto* form = new QFormLayout;
    auto* anlageRow = new QHBoxLayout;
    anlageRow->addWidget(anlage, 1);
    anlageRow->addWidget(addButton(QStringLiteral("Neue Anlage/ Zugang"), &TAnlagenErfassung::bNewClick));
    form->addRow(QStringLiteral("Anlage"), anlageRow);
    form->addRow(QStringLiteral("Anlagen-Konto"), anlagenKonto);
    form->addRow(QStringLiteral("AfA-Konto"), afaKonto);
    form->addRow(QStringLiteral("Bezeichnung"), bezeichnung);
    form->addRow(QStringLiteral("Nr"), nr);
    form->addRow(QStringLiteral("Standort"), standort);
    form->addRow(QStringLiteral("Wert"), wert);
    form->addRow(QStringLiteral("Anschaffungs-Datum"), datum);
    form->addRow(QStringLiteral("Nutzungsdauer"), dauer);
    form->addRow(monatsgenau_);
    form->addRow(QStringLiteral("Abschreibungsmethode"), methode);
    auto* actions = new QHBoxLayout;
    actions->addWidget(addButton(QStringLiteral("Berechnen"), &TAnlagenErfassung::bCalcClick));
    actions->addWidget(addButton(QStringLiteral("Speichern"), &TAnlagenErfassung::bSaveClick));
    actions->addWidget(addButton(QStringLiteral("Rückgängig"), &TAnlagenErfassung::bUndoClick));
    auto* sale = new QHBoxLayout;
    sale->addWidget(new QLabel(QStringLiteral("Verkaufsdatum"), this));
    sale->addWidget(verkauf_);
    sale->addWidget(addButton(QStringLiteral("Abgang (Verkauf)"), &TAnlagenErfassung::bAbgangClick));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(actions);
    layout->addWidget(schedule_, 1);
    layout->addLayout(sale);
    platform::resizeWithinScreen(*this, {820, 720});
    // The first refresh has to come after every widget member is set, since refresh dereferences
    // monatsgenau_, methode_, verkauf_ and anlage_, which start as nullptr.
    refresh();
}

AnlagenErfassungDialog::~AnlagenErfassungDialog() = default;

QPushButton& AnlagenErfassungDialog::button(const QString& caption)
{
    // Returns the first button whose text equals the caption exactly; a caption no button carries
    // throws std::logic_error.
    for (QPushButton* button : buttons_)
        if (button->text() == caption)
            return *button;
    throw std::logic_error("no such button");
}

void AnlagenErfassungDialog::done(int result)
{
    // accept, reject, Escape and the title-bar close all end in done, so FormClose runs for every
    // way the dialog is closed, before the base class ends it.
    logic_.FormClose();
    QDialog::done(result);
}

void AnlagenErfassungDialog::refresh()
{
    binder_->refresh();
    // One flag per button in creation order: New, Calc, Save, Undo, Abgang. The loop runs over
    // buttons_.size(), so buttons_ may hold at most these five entries.
    const std::vector<bool> enabled{logic_.bNew_Enabled, logic_.bCalc_Enabled, logic_.bSave_Enabled,
                                    logic_.bUndo_Enabled, logic_.bAbgang_Enabled};
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setEnabled(enabled[i]);
    for (QWidget* input : inputs_)
        input->setEnabled(!logic_.inputsReadOnly);
    for (QWidget* input : dates_)
        input->setEnabled(!logic_.datesReadOnly);
    monatsgenau_->setEnabled(!logic_.cAfAMonatsGenauA_ReadOnly);
    methode_->setEnabled(!logic_.rgAbschreibungsmethode_ReadOnly);
    const bool prozentual = logic_.rgAbschreibungsmethode == Abschreibungsmethode::Prozentual;
    // Index 0 is the linear button and 1 the percentage button, by the order they were created as
    // children of methode_; as siblings they are auto-exclusive, so checking one unchecks the
    // other.
    methode_->findChildren<QRadioButton*>().at(prozentual ? 1 : 0)->setChecked(true);
    verkauf_->setEnabled(logic_.dVerkauf_Enabled);
    anlage_->setEnabled(logic_.cbAnlage_Enabled);
    showSchedule();
}

void AnlagenErfassungDialog::showSchedule()
{
    showing_ = true;
    const auto& rows = logic_.Abschreibungen();
    // setRowCount first sets the table to the logic's row count, dropping surplus rows; each cell
    // then gets a new item.
    schedule_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const AbschreibungRow& row = rows[static_cast<std::size_t>(r)];
        // Cell texts in caption order. Abschreibung is shown with up to 10 significant digits,
        // e.g. 12.5 as "12.5" rather than "12.50"; Gebucht becomes "1" or "0".
        const QStringList cells{QString::number(row.values.Jahr),
                                shown(row.values.BuchwertAnfang),
                                QString::number(row.values.Abschreibung, 'g', 10),
                                shown(row.values.AfABetrag),
                                shown(row.Abgang),
                                shown(row.values.BuchwertEnde),
                                QString::number(row.Anlage_ID),
                                row.Gebucht ? QStringLiteral("1") : QStringLiteral("0"),
                                QString::number(row.ID)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Only cells of the percentage column stay editable, and only while
            // logic_.prozentEditable is set.
            if (c != kProzentColumn || !logic_.prozentEditable)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            schedule_->setItem(r, c, item);
        }
    }
    showing_ = false;
}

AbschreibungVDialog::AbschreibungVDialog(TAbschreibungV& logic, QWidget* parent)
    : QDialog(parent)
    , binder_(std::make_unique<platform::FormBinder>(this))
{
    setWindowTitle(kAbschreibungVCaption);
    logic.FormShow();
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Verkaufsjahr"), binder_->shownText(logic.eVerkaufsjahr));
    form->addRow(QStringLiteral("Abschreibung im Verkaufsjahr"), binder_->amountEdit(logic.ceAbschreibungVerkaufsjahr));
    form->addRow(QStringLiteral("Verkaufspreis"), binder_->amountEdit(logic.ceVerkaufspreis));
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this, &logic] {
        // The dialog closes only when bOkClick returns true; otherwise it stays open with the
        // entered values.
        if (logic.bOkClick())
            accept();
    });
    form->addRow(ok);
}

AbschreibungVDialog::~AbschreibungVDialog() = default;

AfADataDialog::AfADataDialog(TAfAData& logic, QWidget* parent)
    : QDialog(parent)
    , binder_(std::make_unique<platform::FormBinder>(this))
{
    setWindowTitle(kAfADataCaption);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Datum Abschreibung"), binder_->dateEdit(logic.dBelegDatumVerkauf));
    auto* run = new QPushButton(QStringLiteral("AfA-Buchungen generieren"), this);
    // Runs the booking generation without closing the dialog.
    connect(run, &QPushButton::clicked, this, [&logic] { logic.cxButton1Click(); });
    form->addRow(run);
}

AfADataDialog::~AfADataDialog() = default;

AnlagenDialog::AnlagenDialog(TAnlagen& logic, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(kAnlagenCaption);
    logic.FormShow();
    grid_ = new platform::grid::MasterDetailGrid(this);
    configureAnlagenGrid(*grid_, logic);
    auto* report = new QPushButton(QStringLiteral("Flex-Report"), this);
    connect(report, &QPushButton::clicked, this, [&logic] { logic.cxButton1Click(); });
    auto* bookings = new QPushButton(QStringLiteral("AfA-Buchungen generieren"), this);
    connect(bookings, &QPushButton::clicked, this, [this, &logic] {
        logic.bGenerateBookingsClick();
        // The grid is configured again from the logic once the booking run returns, so it shows
        // the data as the run left it.
        configureAnlagenGrid(*grid_, logic);
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(report);
    buttons->addWidget(bookings);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    platform::resizeWithinScreen(*this, {1000, 700});
}

void bindAssetDialogs(platform::ModalDialogs& dialogs, FixedAssets& assets, const platform::grid::GridTexts& texts,
                      QWidget* parent)
{
    platform::bindDialog<AnlagenErfassungDialog>(dialogs, assets.AnlagenErfassung(), parent);
    // The sale-year dialog's logic is the AbschreibungV member of the entry logic, not an object
    // of its own in FixedAssets.
    platform::bindDialog<AbschreibungVDialog>(dialogs, assets.AnlagenErfassung().AbschreibungV, parent);
    platform::bindDialog<AfADataDialog>(dialogs, assets.AfAData(), parent);
    platform::bindDialog<AnlagenDialog>(dialogs, assets.Anlagen(), parent);
    TAnlagen& anlagen = assets.Anlagen();
    // Captures anlagen and texts by reference and parent as a pointer, so all three must outlive
    // any call of printPreview. Each call builds a new grid that is never shown and fills it just
    // as the overview dialog fills its own.
    anlagen.printPreview = [&anlagen, &texts, parent] {
        platform::grid::MasterDetailGrid grid;
        configureAnlagenGrid(grid, anlagen);
        platform::grid::PrintSetup setup;
        setup.paper = QPageSize::Letter;
        setup.orientation = QPageLayout::Landscape;
        setup.marginMm = 12.7;
        setup.title = kAnlagenCaption;
        platform::grid::GridPrinter::preview(grid, setup, texts, parent);
    };
    // setProgress takes the QtProgress as a unique_ptr, so ownership passes to assets.
    assets.setProgress(std::make_unique<platform::QtProgress>(parent));
}

}  // namespace accounts
