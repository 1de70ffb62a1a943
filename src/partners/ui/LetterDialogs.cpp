/*
 * Builds the Qt widgets for the letter features: the report-setting dialog, the late-cost dialog
 * and the letter preview, and binds them to Letters. Each dialog binds its fields to the logic
 * through FormBinder and calls the logic's handler on a click. A dialog accepts only when the
 * logic sets Closed, so a handler that refuses keeps the dialog open. showEnabled copies the
 * logic's enabled flags onto the dependent fields after every change that can alter them.
 */
#include "partners/ui/LetterDialogs.h"

#include "partners/Letters.h"
#include "partners/LetterPreview.h"
#include "platform/ui/DialogBinding.h"
#include "platform/ui/DialogButtons.h"
#include "platform/ui/QtProgress.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace partners {

RMStdIndDialog::RMStdIndDialog(TRMStdInd& logic, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , logic_(logic)
    , binder_(this)
{
    setWindowTitle(TRMStdInd::Caption);
    auto* layout = new QVBoxLayout(this);
    // Choosing Standard or Design lets the logic recompute beDesignDateiEnabled. The file field
    // and its button then follow that value.
    QGroupBox* rgReport = binder_.radioGroup(QStringLiteral("Report"), {QStringLiteral("Standard"), QStringLiteral("Design")},
                                             logic_.rgReport, [this] {
                                                 logic_.rgReportPropertiesEditValueChanged();
                                                 showEnabled();
                                             });
    rgReport->setObjectName(QStringLiteral("rgReport"));
    layout->addWidget(rgReport);
    auto* file = new QHBoxLayout;
    beDesignDatei_ = platform::named(binder_.lineEdit(logic_.beDesignDatei), "beDesignDatei");
    beDesignDatei_->setMinimumWidth(320);
    choose_ = platform::named(platform::plainButton(QStringLiteral("…"), this), "beDesignDateiButton");
    connect(choose_, &QPushButton::clicked, this, [this] {
        logic_.beDesignDateiPropertiesButtonClick();
        binder_.refresh();
    });
    file->addWidget(beDesignDatei_);
    file->addWidget(choose_);
    layout->addLayout(file);
    QPushButton* ok = platform::named(platform::plainButton(QStringLiteral("OK"), this), "bOK");
    connect(ok, &QPushButton::clicked, this, [this] {
        logic_.bOKClick();
        // Closed is read after bOKClick, so the dialog stays open when the handler did not close
        // it.
        if (logic_.Closed)
            accept();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    showEnabled();
    // The logic finds controls by object name through this dialog. The destructor clears the
    // lookup so that none reaches a destroyed dialog.
    logic_.setFieldLookup([this](const QString& control) { return findChild<QWidget*>(control); });
}

RMStdIndDialog::~RMStdIndDialog()
{
    logic_.setFieldLookup({});
}

void RMStdIndDialog::showEnabled()
{
    beDesignDatei_->setEnabled(logic_.beDesignDateiEnabled);
    choose_->setEnabled(logic_.beDesignDateiEnabled);
}

VerzugsKostenDialog::VerzugsKostenDialog(TForm35& logic, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , logic_(logic)
    , binder_(this)
{
    setWindowTitle(TForm35::Caption);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Ticking either box lets the logic decide which amount fields are enabled, and showEnabled
    // applies that at once.
    QCheckBox* cZins = platform::named(binder_.checkBox(QStringLiteral("Verzugszinsen"), logic_.cZins, [this] {
        logic_.cZinsClick();
        showEnabled();
    }), "cZins");
    eZins_ = platform::named(binder_.numberEdit(logic_.eZins, platform::FormBinder::Number::Decimal), "eZins");
    QCheckBox* cBetrag = platform::named(binder_.checkBox(QStringLiteral("Mahnkosten"), logic_.cBetrag, [this] {
        logic_.cBetragClick();
        showEnabled();
    }), "cBetrag");
    eBetrag_ = platform::named(binder_.numberEdit(logic_.eBetrag, platform::FormBinder::Number::Decimal), "eBetrag");
    form->addRow(cZins);
    form->addRow(QStringLiteral("Zinssatz"), eZins_);
    form->addRow(cBetrag);
    form->addRow(QStringLiteral("Betrag"), eBetrag_);
    layout->addLayout(form);
    const auto [ok, cancel, buttons] = platform::okCancelButtons(this);
    platform::named(ok, "cxButton1");
    connect(ok, &QPushButton::clicked, this, [this] {
        logic_.cxButton1Click();
        if (logic_.Closed)
            accept();
    });
    // Cancel rejects without calling the logic.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    showEnabled();
}

void VerzugsKostenDialog::showEnabled()
{
    eZins_->setEnabled(logic_.eZinsEnabled);
    eBetrag_->setEnabled(logic_.eBetragEnabled);
}

LetterPreviewWindow::LetterPreviewWindow(LetterPreview& logic, QWidget* parent)
    : ReportPreviewWindow(logic.Preview, parent)
{
    // Replaces whatever the base window connected to the named button with the given action. It
    // relies on the base window having a QPushButton of that object name.
    const auto rewire = [this](const char* name, std::function<void()> action) {
        auto* button = findChild<QPushButton*>(QString::fromLatin1(name));
        disconnect(button, &QPushButton::clicked, nullptr, nullptr);
        connect(button, &QPushButton::clicked, this, std::move(action));
    };
    rewire("bPrint", [this, &logic] {
        // Only a print that print() reports as done tells the run that its letters went out. A
        // false result leaves the run unmarked.
        if (print())
            logic.printed();
    });
    rewire("bPdf", [&logic] { logic.PdfExportClick(); });
    // The hint is inserted at position 1 of the base window's layout. This happens only when that
    // layout is a QVBoxLayout and the hint text is not empty.
    if (auto* column = qobject_cast<QVBoxLayout*>(layout()); column && !logic.Hinweis.isEmpty()) {
        auto* hint = platform::named(new QLabel(logic.Hinweis, this), "lHinweis");
        hint->setWordWrap(true);
        column->insertWidget(1, hint);
    }
}

void bindLetterDialogs(platform::ModalDialogs& dialogs, Letters& letters, QWidget* parent)
{
    platform::bindDialog<RMStdIndDialog>(dialogs, letters.RMStdInd(), parent);
    platform::bindDialog<VerzugsKostenDialog>(dialogs, letters.VerzugsKosten(), parent);
    platform::bindDialog<LetterPreviewWindow>(dialogs, letters.Preview(), parent);
    // Letters takes ownership of its progress dialog through the unique_ptr.
    letters.setProgress(std::make_unique<platform::QtProgress>(parent));
}

}  // namespace partners
