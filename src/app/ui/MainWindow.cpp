#include "app/ui/MainWindow.h"

#include "app/Session.h"
#include "app/TForm1.h"

namespace app {

MainWindow::MainWindow(Session& session, TForm1& logic, QWidget* parent)
    : QMainWindow(parent)
    , session_(session)
    , logic_(logic)
{
    setWindowTitle(logic_.Caption);
    resize(1200, 800);
}

}  // namespace app
