#pragma once

#include <functional>

class QDialog;
class QHBoxLayout;

namespace accounts {

// "OK" and "Abbrechen" of a dialog over its logic: OK runs `ok`, which tells whether the logic
// let the dialog close (else `showValues` shows what the check left); "Abbrechen" runs `cancel`
// and closes.
QHBoxLayout* okCancelButtons(QDialog& dialog, std::function<bool()> ok, std::function<void()> cancel,
                             std::function<void()> showValues);

}  // namespace accounts
