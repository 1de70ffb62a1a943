#pragma once

#include <QMainWindow>

namespace app {

class Session;
class TForm1;

// The main window's widget: shows the shell's logic (TForm1) and passes commands through.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Session& session, TForm1& logic, QWidget* parent = nullptr);

private:
    Session& session_;
    TForm1& logic_;
};

}  // namespace app
