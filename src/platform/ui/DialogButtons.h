#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace platform {

// A button that Enter does not press: in the program's windows Enter moves between the fields,
// and only a window's own Enter field acts on it.
QPushButton* plainButton(const QString& text, QWidget* parent);

// Gives a widget the name of its control (`cbSoll`), by which tests and layouts find it.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The "OK" (`cxButton1`, the default) and "Abbrechen" (`cxButton2`) of a small dialog, right-aligned.
struct OkCancelButtons {
    QPushButton* ok;
    QPushButton* cancel;
    QHBoxLayout* row;
};
OkCancelButtons okCancelButtons(QDialog* dialog);

}  // namespace platform
