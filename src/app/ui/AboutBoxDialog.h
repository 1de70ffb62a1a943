#pragma once

#include <QDialog>

namespace app {

class TAboutBox;

// Shows a TAboutBox; "OK" goes through its handler.
class AboutBoxDialog : public QDialog {
    Q_OBJECT
public:
    AboutBoxDialog(TAboutBox& logic, QWidget* parent = nullptr);

private:
    TAboutBox& logic_;
};

}  // namespace app
