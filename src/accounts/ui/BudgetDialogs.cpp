/*
 * Builds the two budget dialogs over TSollWerte and TEntwicklung. Each click calls the matching
 * logic handler first and then reads the logic back, through the FormBinder or, for the radio
 * buttons and check box, through showChoice. SollWerte places twelve month edits in a two-column
 * grid and sets the tab order by hand. Both windows close after Save/OK only when the logic sets
 * Closed.
 */
#include "accounts/ui/BudgetDialogs.h"

#include "accounts/ledger/TEntwicklung.h"
#include "accounts/ledger/TSollWerte.h"
#include "accounts/ui/OkCancelButtons.h"

#include "platform/ui/DialogButtons.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace accounts {

using platform::named;

namespace {

// A month's label text and the object name given to its amount edit.
struct MonthEdit {
    const char* caption;
    const char* name;
};

// January to December with the names of their edits.
constexpr MonthEdit kMonthEdits[12] = {
    {"Januar", "cxCurrencyEdit1"},   {"Februar", "cxCurrencyEdit2"},  {"März", "cxCurrencyEdit5"},
    {"April", "cxCurrencyEdit9"},    {"Mai", "cxCurrencyEdit10"},     {"Juni", "cxCurrencyEdit11"},
    {"Juli", "cxCurrencyEdit3"},     {"August", "cxCurrencyEdit4"},   {"September", "cxCurrencyEdit12"},
    {"Oktober", "cxCurrencyEdit8"},  {"November", "cxCurrencyEdit7"}, {"Dezember", "cxCurrencyEdit6"},
};

}  // namespace

SollWerteDialog::SollWerteDialog(TSollWerte& logic, QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
    , binder_(this)
{
    // FormShow runs before the window title is read from logic_.Caption and before any field is
    // bound.
    logic_.FormShow();
    setWindowTitle(logic_.Caption);
    auto* layout = new QVBoxLayout(this);
    auto* yearRow = new QHBoxLayout;
    auto* year = named(binder_.numberEdit(logic_.cxTextEdit1), "cxTextEdit1");
    // The year edit takes at most four characters.
    year->setMaxLength(4);
    auto* yearLabel = new QLabel(QStringLiteral("Jahr (4st)"), this);
    yearLabel->setBuddy(year);
    yearRow->addWidget(yearLabel);
    yearRow->addWidget(year);
    yearRow->addStretch();
    layout->addLayout(yearRow);

    auto* months = new QGridLayout;
    std::vector<QWidget*> order{year};
    for (int m = 0; m < 12; ++m) {
        // logic_.Months is indexed 0 to 11 in calendar order, like kMonthEdits, so month m's edit
        // is bound to logic_.Months[m] and named after kMonthEdits[m].
        auto* edit = named(binder_.amountEdit(logic_.Months[static_cast<std::size_t>(m)]), kMonthEdits[m].name);
        auto* label = new QLabel(QString::fromUtf8(kMonthEdits[m].caption), this);
        label->setBuddy(edit);
        // January to June fill rows 0 to 5 in columns 0 and 1, July to December the same rows in
        // columns 2 and 3; e.g. m = 7 (August): 7 % 6 = 1, so row 1, label in column 2, edit in
        // column 3.
        const int column = m < 6 ? 0 : 2;
        months->addWidget(label, m % 6, column);
        months->addWidget(edit, m % 6, column + 1);
        order.push_back(edit);
    }
    layout->addLayout(months);

    auto* buttons = new QHBoxLayout;
    auto* develop = named(platform::plainButton(QStringLiteral("Entwicklung Sollwerte"), this), "cxButton3");
    auto* save = named(platform::plainButton(QStringLiteral("Speichern"), this), "cxButton1");
    auto* cancel = named(platform::plainButton(QStringLiteral("Abbrechen"), this), "cxButton2");
    save->setDefault(true);
    buttons->addWidget(develop);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(develop, &QPushButton::clicked, this, [this] {
        logic_.cxButton3Click();
        binder_.refresh();
    });
    connect(save, &QPushButton::clicked, this, [this] {
        logic_.cxButton1Click();
        // Save closes with accept only when the handler has set logic_.Closed; otherwise the
        // dialog stays open.
        if (logic_.Closed)
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        // Cancel always closes, after the logic's cancel handler has run.
        logic_.cxButton2Click();
        reject();
    });
    // Tab order runs year, January to December, Speichern, Abbrechen, and last Entwicklung,
    // although Entwicklung sits leftmost on screen.
    order.push_back(save);
    order.push_back(cancel);
    order.push_back(develop);
    platform::FormBinder::setTabOrder(order);
    binder_.refresh();
}

EntwicklungDialog::EntwicklungDialog(TEntwicklung& logic, QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
    , binder_(this)
{
    logic_.FormShow();
    setWindowTitle(TEntwicklung::Caption);
    auto* grid = new QGridLayout;
    auto* start = named(binder_.amountEdit(logic_.cxCurrencyEdit1), "cxCurrencyEdit1");
    auto* startLabel = new QLabel(QStringLiteral("Startwert"), this);
    startLabel->setBuddy(start);
    grid->addWidget(startLabel, 0, 0);
    grid->addWidget(start, 0, 1);
    endwert_ = named(new QRadioButton(QStringLiteral("Endwert"), this), "cxRadioButton2");
    grid->addWidget(endwert_, 1, 0);
    grid->addWidget(named(binder_.amountEdit(logic_.cxCurrencyEdit2), "cxCurrencyEdit2"), 1, 1);
    prozentual_ = named(new QRadioButton(QStringLiteral("Prozentual"), this), "cxRadioButton1");
    grid->addWidget(prozentual_, 2, 0);
    grid->addWidget(named(binder_.amountEdit(logic_.cxCurrencyEdit3), "cxCurrencyEdit3"), 2, 1);
    exponentiell_ = named(binder_.checkBox(QStringLiteral("Exponentiell"), logic_.cxCheckBox1), "cxCheckBox1");
    grid->addWidget(exponentiell_, 3, 1);
    connect(endwert_, &QRadioButton::clicked, this, [this] {
        logic_.cxRadioButton2Click();
        showChoice();
    });
    connect(prozentual_, &QRadioButton::clicked, this, [this] {
        logic_.cxRadioButton1Click();
        showChoice();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(okCancelButtons(
        *this,
        [this] {
            logic_.cxButton1Click();
            // The OK handler runs cxButton1Click and returns logic_.Closed to okCancelButtons.
            return logic_.Closed;
        },
        [this] { logic_.cxButton2Click(); }, [this] { showChoice(); }));
    showChoice();
}

void EntwicklungDialog::showChoice()
{
    // Both radio buttons are set from the logic's flags rather than from the click, so the logic
    // decides which choice stays checked.
    endwert_->setChecked(logic_.cxRadioButton2);
    prozentual_->setChecked(logic_.cxRadioButton1);
    exponentiell_->setEnabled(logic_.cxCheckBox1Enabled);
    binder_.refresh();
}

}  // namespace accounts
