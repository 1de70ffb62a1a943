#pragma once

#include "exchange/ui/FolderTree.h"

#include <QString>

#include <functional>
#include <utility>

class QBoxLayout;
class QDialog;
class QLineEdit;

namespace platform {
class FormBinder;
}

namespace exchange {

// What the windows "Backup" and "Restore" share: two trees side by side under their captions, the
// masked password field and the buttons "OK" and "Abbrechen" (OK closes once the logic accepted).
using CaptionedTree = std::pair<FolderTree*, QString>;
void addTrees(QBoxLayout* layout, const CaptionedTree& left, const CaptionedTree& right);
QLineEdit* addPasswordField(QBoxLayout* layout, platform::FormBinder& binder, QString& password);
void addOkCancel(QBoxLayout* layout, QDialog* dialog, std::function<bool()> okAccepted, std::function<void()> cancel);

// "OK" runs the logic's bOKClick and closes when it cleared ExitDlg; "Abbrechen" runs bCancelClick.
template <class Logic>
void addOkCancel(QBoxLayout* layout, QDialog* dialog, Logic& logic)
{
    addOkCancel(
        layout, dialog,
        [&logic] {
            logic.bOKClick();
            return !logic.ExitDlg;
        },
        [&logic] { logic.bCancelClick(); });
}

}  // namespace exchange
