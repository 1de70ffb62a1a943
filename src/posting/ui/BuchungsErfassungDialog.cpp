#include "posting/ui/BuchungsErfassungDialog.h"

#include "posting/TBuchungsErfassung.h"

#include "platform/ui/EnterFieldTag.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace posting {
namespace {

using platform::Money;

QString amountText(const AmountEdit& edit)
{
    return edit.isEmpty() ? QString() : edit.Value().toDisplayString();
}

// Reads an amount field; an empty or unreadable text clears the amount.
void readAmount(const QLineEdit* field, AmountEdit& edit)
{
    if (const auto value = Money::parse(field->text()))
        edit.setValue(*value);
    else
        edit.clear();
}

template <typename Object>
void showItems(QComboBox* combo, const Picker<Object>& picker)
{
    combo->clear();
    for (int i = 0; i < picker.count(); ++i)
        combo->addItem(picker.item(i).text);
}

QPushButton* plainButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    // Enter moves between the fields; only the VAT-code field posts on Enter.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}  // namespace

BuchungsErfassungDialog::BuchungsErfassungDialog(TBuchungsErfassung& engine, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
    , engine_(engine)
    , cxDateEdit1_(new QDateEdit(this))
    , cbStammText_(new QComboBox(this))
    , cbSoll_(new QComboBox(this))
    , cbHaben_(new QComboBox(this))
    , eBeleg_Nr_(new QLineEdit(this))
    , eOPBeleg_Nr_(new QLineEdit(this))
    , eFWBetrag_(new QLineEdit(this))
    , eWaehrung_(new QLineEdit(this))
    , eBasisBetrag_(new QLineEdit(this))
    , cbMwSt_(new QComboBox(this))
    , cxCheckBox1_(new QCheckBox(QStringLiteral("Stapel-Buchung"), this))
{
    setWindowTitle(TBuchungsErfassung::Caption);
    cxDateEdit1_->setCalendarPopup(true);
    cxDateEdit1_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    cbStammText_->setEditable(true);
    cbStammText_->setInsertPolicy(QComboBox::NoInsert);
    eWaehrung_->setReadOnly(true);
    for (QLineEdit* amount : {eFWBetrag_, eBasisBetrag_})
        amount->setAlignment(Qt::AlignRight);
    // The controls keep the engine's names.
    cxDateEdit1_->setObjectName(QStringLiteral("cxDateEdit1"));
    cbStammText_->setObjectName(QStringLiteral("cbStammText"));
    cbSoll_->setObjectName(QStringLiteral("cbSoll"));
    cbHaben_->setObjectName(QStringLiteral("cbHaben"));
    eBeleg_Nr_->setObjectName(QStringLiteral("eBeleg_Nr"));
    eOPBeleg_Nr_->setObjectName(QStringLiteral("eOPBeleg_Nr"));
    eFWBetrag_->setObjectName(QStringLiteral("eFWBetrag"));
    eWaehrung_->setObjectName(QStringLiteral("eWaehrung"));
    eBasisBetrag_->setObjectName(QStringLiteral("eBasisBetrag"));
    cbMwSt_->setObjectName(QStringLiteral("cbMwSt"));
    cxCheckBox1_->setObjectName(QStringLiteral("cxCheckBox1"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Belegdatum"), cxDateEdit1_);
    form->addRow(QStringLiteral("Text1"), cbStammText_);
    form->addRow(QStringLiteral("Soll"), cbSoll_);
    form->addRow(QStringLiteral("Haben"), cbHaben_);
    form->addRow(QStringLiteral("Beleg"), eBeleg_Nr_);
    form->addRow(QStringLiteral("OPBeleg"), eOPBeleg_Nr_);
    form->addRow(QStringLiteral("Kursbetrag"), eFWBetrag_);
    form->addRow(QStringLiteral("Währung"), eWaehrung_);
    form->addRow(QStringLiteral("Basisbetrag"), eBasisBetrag_);
    form->addRow(QStringLiteral("Mehrwertsteuer"), cbMwSt_);
    form->addRow(QString(), cxCheckBox1_);

    auto* saveButton = plainButton(QStringLiteral("Speichern"), this);
    auto* closeButton = plainButton(QStringLiteral("Schliessen"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cxDateEdit1_, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        if (!refreshing_)
            engine_.cxDateEdit1 = date;
    });
    connect(cbStammText_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!refreshing_)
            engine_.cbStammText.Text = text;
    });
    connect(cbSoll_, &QComboBox::currentIndexChanged, this, [this] { chooseAccount(cbSoll_, true); });
    connect(cbHaben_, &QComboBox::currentIndexChanged, this, [this] { chooseAccount(cbHaben_, false); });
    connect(eBeleg_Nr_, &QLineEdit::textEdited, this, [this](const QString& text) { engine_.eBeleg_Nr = text; });
    connect(eOPBeleg_Nr_, &QLineEdit::textEdited, this, [this](const QString& text) { engine_.eOPBeleg_Nr.Text = text; });
    connect(eFWBetrag_, &QLineEdit::editingFinished, this, &BuchungsErfassungDialog::foreignAmountLeft);
    connect(eBasisBetrag_, &QLineEdit::editingFinished, this, [this] {
        readAmount(eBasisBetrag_, engine_.eBasisBetrag);
        refresh();
    });
    connect(cbMwSt_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (refreshing_)
            return;
        engine_.cbMwSt.setItemIndex(index);
        refresh();
    });
    connect(cxCheckBox1_, &QCheckBox::toggled, this, [this](bool checked) {
        if (!refreshing_)
            engine_.cxCheckBox1 = checked;
    });
    connect(saveButton, &QPushButton::clicked, this, &BuchungsErfassungDialog::save);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

    // Enter in the VAT code, the last field of a booking, posts it (the application's Enter filter).
    platform::EnterFieldTag::registerField(cbMwSt_, platform::EnterField::PostingVatCode, [this] { save(); });

    fillPickers();
    refresh();
}

void BuchungsErfassungDialog::save()
{
    engine_.OKBtnClick();
    refresh();
}

void BuchungsErfassungDialog::showEvent(QShowEvent* event)
{
    engine_.Visible = true;
    engine_.FormShow();
    fillPickers();
    refresh();
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void BuchungsErfassungDialog::closeEvent(QCloseEvent* event)
{
    engine_.FormClose();
    engine_.Visible = false;
    refresh();
    QDialog::closeEvent(event);
}

// The item lists change only with `Init`; the rest is shown again after every edit.
void BuchungsErfassungDialog::fillPickers()
{
    refreshing_ = true;
    showItems(cbSoll_, engine_.cbSoll);
    showItems(cbHaben_, engine_.cbHaben);
    showItems(cbMwSt_, engine_.cbMwSt);
    cbStammText_->clear();
    cbStammText_->addItems(engine_.cbStammText.Items);
    refreshing_ = false;
}

void BuchungsErfassungDialog::refresh()
{
    refreshing_ = true;
    cxDateEdit1_->setDate(engine_.cxDateEdit1);
    cbStammText_->setEditText(engine_.cbStammText.Text);
    cbSoll_->setCurrentIndex(engine_.cbSoll.ItemIndex());
    cbHaben_->setCurrentIndex(engine_.cbHaben.ItemIndex());
    eBeleg_Nr_->setText(engine_.eBeleg_Nr);
    eOPBeleg_Nr_->setText(engine_.eOPBeleg_Nr.Text);
    eOPBeleg_Nr_->setEnabled(engine_.eOPBeleg_Nr.Enabled);
    eOPBeleg_Nr_->setFocusPolicy(engine_.eOPBeleg_Nr.TabStop ? Qt::StrongFocus : Qt::ClickFocus);
    eFWBetrag_->setText(amountText(engine_.eFWBetrag));
    eFWBetrag_->setEnabled(engine_.eFWBetrag.Enabled);
    eWaehrung_->setText(engine_.eWaehrung);
    eBasisBetrag_->setText(amountText(engine_.eBasisBetrag));
    cbMwSt_->setCurrentIndex(engine_.cbMwSt.ItemIndex());
    cxCheckBox1_->setChecked(engine_.cxCheckBox1);
    refreshing_ = false;
}

void BuchungsErfassungDialog::chooseAccount(QComboBox* combo, bool soll)
{
    if (refreshing_)
        return;
    (soll ? engine_.cbSoll : engine_.cbHaben).setItemIndex(combo->currentIndex());
    refresh();
}

void BuchungsErfassungDialog::foreignAmountLeft()
{
    if (refreshing_)
        return;
    readAmount(eFWBetrag_, engine_.eFWBetrag);
    engine_.eFWBetragExit();
    refresh();
    if (engine_.Engine().Kurs != 0.0)
        eBasisBetrag_->setFocus();
}

}  // namespace posting
