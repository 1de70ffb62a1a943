/*
 * Qt faces for the payment-term logic. The entry dialog mirrors its fields in the logic's public
 * members: toLogic runs before each handler and fromLogic after it, so the logic decides and the
 * dialog only shows the result. The list dialog shows the logic's rows in a grid, posts each cell
 * edit at once and redraws from the logic. It registers loadRows as the logic's rows-read callback
 * and clears that callback in its destructor, so the logic can refresh the grid only while the
 * dialog exists.
 */
#include "partners/ui/PaymentTermsDialogs.h"

#include "partners/PaymentTerms.h"
#include "platform/grid/GridData.h"
#include "platform/grid/GridView.h"
#include "platform/grid/NavigatorBar.h"
#include "platform/ui/DialogButtons.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace partners {

using platform::db::Value;
using platform::grid::CellFormat;
using platform::grid::GridColumn;
using platform::grid::NavigatorButton;

PaymentTermEntryDialog::PaymentTermEntryDialog(TZahlZielErfassung& logic, QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
    , name_(new QLineEdit(this))
    , netto_(new QLineEdit(this))
    , tage_(new QLineEdit(this))
    , prozent_(new QLineEdit(this))
    , noSkonto_(new QCheckBox(QStringLiteral("Kein Skonto"), this))
{
    setWindowTitle(TZahlZielErfassung::Caption);
    name_->setObjectName(QStringLiteral("eBezeichnung"));
    name_->setMaxLength(100);
    // Net and discount days accept only whole numbers from 0 to 99999; an empty field is still
    // possible and reaches the logic as 0.
    netto_->setValidator(new QIntValidator(0, 99999, netto_));
    tage_->setValidator(new QIntValidator(0, 99999, tage_));
    // Taken as typed: a text that is no number is refused by "Speichern" with a message.
    prozent_->setObjectName(QStringLiteral("eSkontoProzent"));
    noSkonto_->setObjectName(QStringLiteral("cNoSkonto"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bezeichnung Zahlungsziel"), name_);
    form->addRow(QStringLiteral("Netto Tage"), netto_);
    form->addRow(noSkonto_);
    form->addRow(QStringLiteral("Tage"), tage_);
    form->addRow(QStringLiteral("Prozent"), prozent_);
    auto* save = platform::named(platform::plainButton(QStringLiteral("Speichern"), this), "cxButton1");
    auto* cancel = platform::named(platform::plainButton(QStringLiteral("Abbrechen"), this), "cxButton2");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // toLogic first so the logic sees the current texts along with the box; fromLogic then shows
    // what cNoSkontoClick changed, including whether the discount fields may be edited.
    connect(noSkonto_, &QCheckBox::clicked, this, [this] {
        toLogic();
        logic_.cNoSkontoClick();
        fromLogic();
    });
    // The dialog does not close itself here; fromLogic shows whatever state the logic is left in
    // after the save.
    connect(save, &QPushButton::clicked, this, [this] {
        toLogic();
        logic_.cxButton1Click();
        fromLogic();
    });
    // No toLogic here, so the typed values are not handed over.
    connect(cancel, &QPushButton::clicked, this, [this] {
        logic_.cxButton2Click();
        reject();
    });
    fromLogic();
}

void PaymentTermEntryDialog::toLogic()
{
    // Both directions use the same default QLocale. A value that fromLogic wrote as 1.000 under a
    // German locale reads back as 1000, and a text it cannot parse becomes 0. The percentage goes
    // over as raw text.
    const QLocale locale;
    logic_.eBezeichnung = name_->text();
    logic_.eNettoTage = locale.toInt(netto_->text());
    logic_.eSkontoTage = locale.toInt(tage_->text());
    logic_.eSkontoProzent = prozent_->text();
    logic_.cNoSkonto = noSkonto_->isChecked();
}

void PaymentTermEntryDialog::fromLogic()
{
    const QLocale locale;
    name_->setText(logic_.eBezeichnung);
    netto_->setText(locale.toString(logic_.eNettoTage));
    tage_->setText(locale.toString(logic_.eSkontoTage));
    prozent_->setText(logic_.eSkontoProzent);
    noSkonto_->setChecked(logic_.cNoSkonto);
    // Set after the values, so the read-only state follows the outcome of each handler.
    tage_->setReadOnly(!logic_.DiscountEditable);
    prozent_->setReadOnly(!logic_.DiscountEditable);
}

PaymentTermsListDialog::PaymentTermsListDialog(TZahlungszieleList& logic, const platform::grid::GridTexts& texts,
                                               QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
    , grid_(new platform::grid::GridView(this))
{
    setWindowTitle(TZahlungszieleList::Caption);
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    grid_->setTexts(texts);
    // The keys must match those that loadRows gives its GridData; Z_Nr is the only column that
    // cannot be edited.
    grid_->setColumns({
        GridColumn{.key = "Z_Nr", .caption = "Z Nr", .format = CellFormat::Integer},
        GridColumn{.key = "Bezeichnung", .caption = "Name", .editable = true, .width = 220},
        GridColumn{.key = "N_Tage", .caption = "Netto Tage", .format = CellFormat::Integer, .editable = true},
        GridColumn{.key = "S_Tage", .caption = "Skonto Tage", .format = CellFormat::Integer, .editable = true},
        GridColumn{.key = "S_Prozent", .caption = "Skonto Prozent", .format = CellFormat::Rate, .editable = true},
    });
    auto* navigator = new platform::grid::NavigatorBar(
        {{NavigatorButton::Delete, QStringLiteral("Löschen")}, {NavigatorButton::Edit, QStringLiteral("Editieren")},
         {NavigatorButton::Post, QStringLiteral("Speichern")}, {NavigatorButton::Cancel, QStringLiteral("Abbrechen")}},
        this);
    navigator->setObjectName(QStringLiteral("Navigator"));
    auto* newTerm = platform::named(platform::plainButton(QStringLiteral("Neues Zahlungsziel"), this), "cxButton1");
    auto* close = platform::named(platform::plainButton(QStringLiteral("Schliessen"), this), "cxButton2");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(newTerm);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(navigator);
    layout->addLayout(buttons);
    resize(620, 400);

    connect(grid_, &platform::grid::GridView::focusedRowChanged, this, [this](int row) { logic_.FocusedRow = row; });
    // Each edit goes straight to the logic: the row is copied, one member is changed and the copy
    // is posted. A key that matches none of the four branches posts the copy unchanged, and a row
    // out of range is ignored.
    connect(grid_, &platform::grid::GridView::cellEdited, this, [this](int row, const QString& key, const Value& value) {
        if (row < 0 || row >= static_cast<int>(logic_.Rows.size()))
            return;
        ZahlungszielRow edited = logic_.Rows[static_cast<std::size_t>(row)];
        const QString text = std::holds_alternative<QString>(value) ? std::get<QString>(value) : QString();
        // An int64 or double is taken as is and a text goes through the default locale, e.g. "2,5"
        // under a German locale gives 2.5 and an unreadable text gives 0. The day columns then cut
        // toward zero, so 7.9 becomes 7.
        const auto number = [&value, &text]() -> double {
            if (const auto* whole = std::get_if<std::int64_t>(&value))
                return static_cast<double>(*whole);
            if (const auto* real = std::get_if<double>(&value))
                return *real;
            return QLocale().toDouble(text);
        };
        if (key.compare(QStringLiteral("Bezeichnung"), Qt::CaseInsensitive) == 0)
            edited.Bezeichnung = text;
        else if (key.compare(QStringLiteral("N_Tage"), Qt::CaseInsensitive) == 0)
            edited.N_Tage = static_cast<int>(number());
        else if (key.compare(QStringLiteral("S_Tage"), Qt::CaseInsensitive) == 0)
            edited.S_Tage = static_cast<int>(number());
        else if (key.compare(QStringLiteral("S_Prozent"), Qt::CaseInsensitive) == 0)
            edited.S_Prozent = number();
        // The result of postRow is ignored; the redraw shows whatever the logic's rows now hold.
        logic_.postRow(row, edited);
        loadRows();
    });
    // Only Delete and Cancel act. Cancel redraws from the logic rows, dropping whatever the grid
    // shows. Edit and Post need nothing because every edit is already posted.
    connect(navigator, &platform::grid::NavigatorBar::clicked, this, [this](NavigatorButton button) {
        if (button == NavigatorButton::Delete) {
            logic_.deleteFocused();
            loadRows();
        } else if (button == NavigatorButton::Cancel) {
            loadRows();
        }
    });
    connect(newTerm, &QPushButton::clicked, this, [this] { logic_.cxButton1Click(); });
    // The logic is told first; accept then closes the dialog.
    connect(close, &QPushButton::clicked, this, [this] {
        logic_.cxButton2Click();
        accept();
    });
    // Each term saved in the entry dialog shows here at once.
    logic_.setRowsRead([this] { loadRows(); });
    loadRows();
}

PaymentTermsListDialog::~PaymentTermsListDialog()
{
    // The callback captures this, so clearing it keeps the logic from calling into a destroyed
    // dialog.
    logic_.setRowsRead({});
}

// A full rebuild each time from logic_.Rows in the column order given above, then focus is
// restored from logic_.FocusedRow.
void PaymentTermsListDialog::loadRows()
{
    auto data = std::make_shared<platform::grid::GridData>(
        QStringList{QStringLiteral("Z_Nr"), QStringLiteral("Bezeichnung"), QStringLiteral("N_Tage"),
                    QStringLiteral("S_Tage"), QStringLiteral("S_Prozent")});
    for (const ZahlungszielRow& row : logic_.Rows)
        data->appendRow({std::int64_t{row.Z_Nr}, row.Bezeichnung, std::int64_t{row.N_Tage}, std::int64_t{row.S_Tage},
                         row.S_Prozent});
    grid_->setData(std::move(data));
    if (logic_.FocusedRow >= 0)
        grid_->setFocusedRow(logic_.FocusedRow);
}

}  // namespace partners
