#include "accounts/GroupDialog.h"

#include "platform/ui/Prompts.h"

namespace accounts {

bool outsideRange(int number, const QString& lowest, const QString& highest)
{
    bool hasLowest = false;
    bool hasHighest = false;
    const int low = lowest.trimmed().toInt(&hasLowest);
    const int high = highest.trimmed().toInt(&hasHighest);
    return (hasLowest && number < low) || (hasHighest && number > high);
}

GroupDialog::GroupDialog(platform::Prompts& prompts, Level level, QString caption)
    : Caption(std::move(caption))
    , prompts_(prompts)
    , level_(level)
{
}

void GroupDialog::FormShow()
{
    if (InsertFlag)
        cxTextEdit1.clear();
    GroupDlgClosed = false;
    cxGroupBox1_Enabled = !UpdateFlag;
    Ok_Clicked = false;
    closeRequested_ = false;
    GroupDlgResult = {};
    if (InsertFlag)
        cxCurrencyEdit1 = 0;
}

bool GroupDialog::acceptable()
{
    if (!InsertFlag)
        return true;
    if (level_ == Level::Group && (cxTextEdit1.trimmed().isEmpty() || cxCurrencyEdit1 == 0)) {
        prompts_.message(dialogtexts::kIncomplete);
        return false;
    }
    if (outsideRange(cxCurrencyEdit1, cxTextEdit2, cxTextEdit3)) {
        prompts_.message(dialogtexts::kOutOfRange);
        cxCurrencyEdit1 = 0;
        return false;
    }
    if (numberTaken && numberTaken(cxCurrencyEdit1)) {
        prompts_.message(dialogtexts::kGroupNrTaken);
        cxCurrencyEdit1 = 0;
        return false;
    }
    return true;
}

void GroupDialog::cxButton1Click()
{
    if (!acceptable())
        return;
    GroupDlgResult.Element_Name = cxTextEdit1;
    if (InsertFlag)
        GroupDlgResult.Result_Nr = cxCurrencyEdit1;
    cxTextEdit1.clear();
    cxTextEdit2.clear();
    cxTextEdit3.clear();
    cxCurrencyEdit1 = 0;
    Ok_Clicked = true;
    closeRequested_ = true;
}

void GroupDialog::cxButton2Click()
{
    GroupDlgClosed = true;
    closeRequested_ = true;
}

void GroupDialog::FormClose()
{
    if (!Ok_Clicked)
        GroupDlgClosed = true;
}

}  // namespace accounts
