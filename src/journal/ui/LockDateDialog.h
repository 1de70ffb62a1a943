#pragma once

#include "platform/ui/FormBinder.h"

#include <QDialog>

namespace journal {

class TSperr;

// "Buchungssperre": the date up to which bookings are locked.
class LockDateDialog : public QDialog {
    Q_OBJECT
public:
    explicit LockDateDialog(TSperr& logic, QWidget* parent = nullptr);

private:
    TSperr& logic_;
    platform::FormBinder binder_;
};

}  // namespace journal
