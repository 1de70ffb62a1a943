#pragma once

#include <QComboBox>

namespace platform {

// The program's one fixed pick list widget: every window's pickers of accounts, partners, codes
// and other fixed lists are one of these (FormBinder makes them for the kit's `Picker`). Typing
// chooses by what was typed, wherever the list stood (typedChoice): an account's number chooses
// that account, a beginning the first item from the top that begins so; a text that fits no item
// leaves the choice and beeps. A choice by typing is `activated`, as one from the drop-down. An
// editable list types into its text instead. A space does not open the list (so typing along with Tab never
// lands in a drop-down); Alt+Down and F4 still do.
//
// An item's key, where it has one, is its `Qt::UserRole` data: typing "V77" chooses the item shown
// as "V77  7.7 % (inkl.)".
class PickerBox : public QComboBox {
public:
    explicit PickerBox(QWidget* parent = nullptr);
};

}  // namespace platform
