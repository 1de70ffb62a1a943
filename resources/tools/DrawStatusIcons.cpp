// Draws the status icons of open items and partners into the program folder:
// A (open), E (nothing pending), M (due for dunning), MP (dunned), S (invoiced),
// SP (selected for payment), and the program's window icon "Brevalo.png".
// Run by the build; the output folder is the only argument.
//
// Each status icon is an icon file holding one 32×32 image stored as PNG (about 1 KB): its contents
// go into a blob of every open item and partner row, and a blob that fits on the row's 4 KB data
// page costs no page of its own at each write. The same image stored as a bitmap takes 4,286 bytes.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtEndian>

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

// An icon file of one image stored as PNG: the directory of one entry, then the PNG's bytes.
QByteArray iconFile(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG", 0))
        return {};
    constexpr int kHeader = 6 + 16;
    QByteArray file(kHeader, '\0');
    char* header = file.data();
    qToLittleEndian<quint16>(0, header);      // reserved
    qToLittleEndian<quint16>(1, header + 2);  // an icon, not a cursor
    qToLittleEndian<quint16>(1, header + 4);  // one image
    header[6] = static_cast<char>(image.width());
    header[7] = static_cast<char>(image.height());
    qToLittleEndian<quint16>(1, header + 10);   // colour planes
    qToLittleEndian<quint16>(32, header + 12);  // bits per pixel
    qToLittleEndian<quint32>(static_cast<quint32>(png.size()), header + 14);
    qToLittleEndian<quint32>(kHeader, header + 18);
    return file + png;
}

bool writeIcon(const QImage& image, const QString& path)
{
    const QByteArray bytes = iconFile(image);
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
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
        if (!writeIcon(draw(icon, 32), path)) {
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
