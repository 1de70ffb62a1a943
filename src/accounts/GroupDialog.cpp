/*
 * Holds the state of the group and super-group dialogs and checks a new number before OK accepts
 * it. FormShow resets the result flags, cxButton1Click copies the result only after acceptable
 * passes, and FormClose turns any close without OK into a cancel. Renames skip every check.
 */
#include "accounts/GroupDialog.h"

#include "books/Messages.h"
#include "platform/db/DbError.h"
#include "platform/ui/Prompts.h"

namespace accounts {

bool outsideRange(int number, const QString& lowest, const QString& highest)
{
    bool hasLowest = false;
    bool hasHighest = false;
    // A field that does not parse, such as an empty one, sets no bound. The bounds themselves are
    // inclusive: with "10" and "19", 10 and 19 pass while 9 and 20 fail.
    const int low = lowest.trimmed().toInt(&hasLowest);
    const int high = highest.trimmed().toInt(&hasHighest);
    return (hasLowest && number < low) || (hasHighest && number > high);
}

bool numberRefused(platform::Prompts& prompts, const std::function<bool(int)>& numberTaken, int& number,
                   const QString& takenMessage)
{
    // Without a checker, no number is refused.
    if (!numberTaken)
        return false;
    try {
        if (!numberTaken(number))
            return false;
        prompts.message(takenMessage);
        number = 0;
    } catch (const platform::db::DbError& error) {
        // A failed database question also refuses the number but leaves it unchanged.
        prompts.message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
    return true;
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
    // The number box is enabled only when the dialog is not renaming.
    cxGroupBox1_Enabled = !UpdateFlag;
    Ok_Clicked = false;
    closeRequested_ = false;
    GroupDlgResult = {};
    if (InsertFlag)
        cxCurrencyEdit1 = 0;
}

bool GroupDialog::acceptable()
{
    // A rename passes without any check.
    if (!InsertFlag)
        return true;
    // Only a group needs both a name and a nonzero number. A super-group goes straight to the
    // range and taken-number checks.
    if (level_ == Level::Group && (cxTextEdit1.trimmed().isEmpty() || cxCurrencyEdit1 == 0)) {
        prompts_.message(dialogtexts::kIncomplete);
        return false;
    }
    if (outsideRange(cxCurrencyEdit1, cxTextEdit2, cxTextEdit3)) {
        prompts_.message(dialogtexts::kOutOfRange);
        cxCurrencyEdit1 = 0;
        return false;
    }
    return !numberRefused(prompts_, numberTaken, cxCurrencyEdit1, dialogtexts::kGroupNrTaken);
}

void GroupDialog::cxButton1Click()
{
    if (!acceptable())
        return;
    GroupDlgResult.Element_Name = cxTextEdit1;
    // Result_Nr is set only when inserting, so a rename hands back 0.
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
    // A close after OK keeps GroupDlgClosed false, so the result stands.
    if (!Ok_Clicked)
        GroupDlgClosed = true;
}

}  // namespace accounts
