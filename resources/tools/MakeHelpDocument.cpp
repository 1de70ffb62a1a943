// Turns one help page (HTML) into the PDF document that the program opens from its folder "Help".
// Run by the build: MakeHelpDocument <page.html> <document.pdf>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>

#include <cstdio>

// Reads an HTML help page as UTF-8, lays it out with Qt's text document in 10-point DejaVu Sans,
// and prints it into a PDF of A4 portrait pages with 20 mm side and 18 mm top and bottom margins
// at 300 dpi. Exits with 2 on wrong arguments, with 1 when the page cannot be read or the written
// file is empty, else with 0.
int main(int argc, char* argv[])
{
    // Set before the application is made, so that the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: MakeHelpDocument <page.html> <document.pdf>\n");
        return 2;
    }
    QFile page(QString::fromLocal8Bit(argv[1]));
    if (!page.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QString html = QString::fromUtf8(page.readAll());

    QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 18, 20, 18),
                                     QPageLayout::Millimeter));
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("Brevalo 2015"));
    const QRegularExpression title(QStringLiteral("<title>(.*)</title>"));
    // Without a match the captured text is empty, and the PDF gets an empty title.
    writer.setTitle(title.match(html).captured(1));

    QTextDocument document;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    document.setDefaultFont(font);
    document.setHtml(html);
    document.print(&writer);
    // The success check is the size of the written file, because printing reports no failure.
    return QFileInfo(QString::fromLocal8Bit(argv[2])).size() > 0 ? 0 : 1;
}
