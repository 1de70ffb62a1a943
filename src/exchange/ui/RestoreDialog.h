#pragma once

#include "platform/ui/FormBinder.h"

#include <QDialog>

namespace exchange {

class TRestore;

// The window "Restore": archive, target folder and password.
class RestoreDialog : public QDialog {
public:
    RestoreDialog(TRestore& logic, QWidget* parent);

private:
    TRestore& logic_;
    platform::FormBinder binder_;
};

}  // namespace exchange
