/*
 * Shows the TAboutBox logic's texts as labels: the edition in a larger bold font, the legal
 * notice, the contact, then the mail and web addresses as links that open outside the program.
 * FormShow runs before the labels are made, since each label copies its text when created. OK runs
 * cxButton1Click before accepting.
 */
#include "app/ui/AboutBoxDialog.h"

#include "app/TAboutBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace app {

AboutBoxDialog::AboutBoxDialog(TAboutBox& logic, QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
{
    setWindowTitle(TAboutBox::Caption);
    logic_.FormShow();

    auto* layout = new QVBoxLayout(this);
    auto* edition = new QLabel(logic_.lEdition, this);
    QFont bold = edition->font();
    bold.setBold(true);
    // Half again as large: a 10-point font becomes 15 points.
    bold.setPointSizeF(bold.pointSizeF() * 1.5);
    edition->setFont(bold);
    layout->addWidget(edition);
    layout->addWidget(new QLabel(logic_.lLegalNotice, this));
    layout->addWidget(new QLabel(logic_.lContact, this));
    for (const QString& link : {QStringLiteral("mailto:") + logic_.lMail, logic_.lWeb}) {
        auto* label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(link, link.section(QLatin1Char(':'), link.startsWith(QLatin1String("mailto:")) ? 1 : 0)), this);
        // Without this a click on the link would only emit a signal nobody handles.
        label->setOpenExternalLinks(true);
        layout->addWidget(label);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        logic_.cxButton1Click();
        accept();
    });
}

}  // namespace app
