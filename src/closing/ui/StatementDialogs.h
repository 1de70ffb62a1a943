#pragma once

class QWidget;

namespace platform {
class ModalDialogs;
}

namespace closing {

class Statements;

// Shows the period dialogs of the statements as Qt dialogs.
void bindStatementDialogs(platform::ModalDialogs& dialogs, Statements& statements, QWidget* parent);

}  // namespace closing
