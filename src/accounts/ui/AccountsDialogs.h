#pragma once

#include "platform/ui/ModalDialogs.h"

class QWidget;

namespace accounts {

class ChartOfAccounts;

// Binds the chart editor and its dialogs to their widgets, shown modally over `parent`, and
// installs the editor into the account collection's `LoadTree`.
void bindAccountsDialogs(platform::ModalDialogs& dialogs, ChartOfAccounts& chart, QWidget* parent);

}  // namespace accounts
