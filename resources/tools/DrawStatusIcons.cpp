// Draws the status icons of open items and partners into the program folder:
// A (open), E (nothing pending), M (due for dunning), MP (dunned), S (invoiced),
// SP (selected for payment), and the program's window icon "Brevalo.png".
// Run by the build; the output folder is the only argument.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

struct StatusIcon {
    const char* file;
    const char* letters;
    QColor colour;
};

QImage draw(const StatusIcon& icon, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(icon.colour.darker(140), size / 16.0));
    painter.setBrush(icon.colour);
    const qreal margin = size / 12.0;
    painter.drawRoundedRect(QRectF(margin, margin, size - 2 * margin, size - 2 * margin), size / 5.0, size / 5.0);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(qstrlen(icon.letters) > 1 ? size * 4 / 10 : size * 6 / 10);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::fromLatin1(icon.letters));
    return image;
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: DrawStatusIcons <output folder>\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    const StatusIcon icons[] = {
        {"A.ico", "A", QColor(0x2f, 0x6f, 0xb3)},
        {"E.ico", "E", QColor(0x8a, 0x8f, 0x94)},
        {"M.ico", "M", QColor(0xe0, 0x8a, 0x1e)},
        {"MP.ico", "MP", QColor(0xc0, 0x39, 0x2b)},
        {"S.ico", "S", QColor(0x2e, 0x8b, 0x57)},
        {"SP.ico", "SP", QColor(0x7d, 0x3c, 0x98)},
    };
    for (const StatusIcon& icon : icons) {
        const QString path = output.filePath(QString::fromLatin1(icon.file));
        if (!draw(icon, 32).save(path, "ICO")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    const StatusIcon program{"Brevalo.png", "B", QColor(0x1f, 0x6e, 0x4a)};
    const QString programIcon = output.filePath(QString::fromLatin1(program.file));
    if (!draw(program, 64).save(programIcon, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(programIcon));
        return 1;
    }
    return 0;
}
