#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Brevalo 2015"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Brevalo 2015 Version 1.5"));
    window.show();
    return QApplication::exec();
}
