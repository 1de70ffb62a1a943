// Drawing laid-out pages: the texts of one line are drawn from glyphs the painter keeps per font,
// not by QPainter::drawText; every word must still land where drawText puts it, and a text
// must stay above what was drawn before it and below what comes after.

#include "platform/report/PdfOutput.h"
#include "platform/report/ReportPainter.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <vector>

using namespace platform::report;

namespace {

PageItem textItem(const QString& text, const QRectF& rect, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter,
                  TextFont font = {})
{
    PageItem item;
    item.text = text;
    item.rect = rect;
    item.alignment = alignment;
    item.font = std::move(font);
    return item;
}

PageItem filledRectangle(const QRectF& rect, const QString& colour)
{
    PageItem item;
    item.kind = ObjectKind::Rectangle;
    item.rect = rect;
    item.lineWidth = 0;
    item.fill = colour;
    return item;
}

// The words of a PDF with their boxes, as pdftotext finds them, and the pages.
struct Word {
    QString text;
    double box[4] = {};
};

std::vector<Word> wordsOf(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    std::vector<Word> words;
    static const QRegularExpression word(QStringLiteral(
        "<(?:page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
        "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*))"));
    for (const auto& match : word.globalMatch(QString::fromUtf8(process.readAllStandardOutput()))) {
        Word found;
        const bool page = !match.captured(1).isEmpty();
        found.text = page ? QStringLiteral("<page>") : match.captured(7);
        for (int i = 0; i < (page ? 2 : 4); ++i)
            found.box[i] = match.captured(page ? 1 + i : 3 + i).toDouble();
        words.push_back(found);
    }
    return words;
}

// Equal texts at equal places; positions printed as moves from glyph to glyph may differ in
// the last digit.
void expectSameWords(const std::vector<Word>& actual, const std::vector<Word>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].text, expected[i].text);
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(actual[i].box[j], expected[i].box[j], 0.001) << actual[i].text.toStdString();
    }
}

// The report drawn the plain way: every text by drawText, as Qt lays it out.
void writeWithDrawText(const PreparedReport& report, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(report.pageWidth, report.pageHeight), QPageSize::Millimeter),
                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter(&writer);
    const double dotsPerMm = 300 / 25.4;
    for (std::size_t page = 0; page < report.pages.size(); ++page) {
        if (page > 0)
            writer.newPage();
        for (const PageItem& item : report.pages[page].items) {
            QFont font(item.font.family);
            font.setPointSizeF(item.font.pointSize);
            font.setBold(item.font.bold);
            font.setItalic(item.font.italic);
            font.setStyleStrategy(QFont::PreferNoShaping);
            painter.setFont(font);
            const QRectF rect(item.rect.topLeft() * dotsPerMm, item.rect.size() * dotsPerMm);
            painter.drawText(rect, static_cast<int>(item.alignment) | (item.wordWrap ? Qt::TextWordWrap : 0), item.text);
        }
    }
}

}  // namespace

TEST(ReportPainting, PutsEveryWordWhereDrawTextPutsIt)
{
    const TextFont bold{.pointSize = 11, .bold = true};
    const TextFont small{.pointSize = 8, .italic = true};
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    PreparedReport report;
    report.pages.resize(2);
    auto& first = report.pages[0].items;
    first = {
        textItem(QStringLiteral("Zahlung Müller AG, Zürich"), QRectF(15, 20, 80, 5)),
        textItem(QStringLiteral("1'234.50"), QRectF(100, 20, 30, 5), right),
        textItem(QStringLiteral("-€ 17.05  "), QRectF(135, 20, 30, 5), right),
        textItem(QStringLiteral("Total Aktiven"), QRectF(15, 26, 80, 6), Qt::AlignHCenter | Qt::AlignBottom, bold),
        textItem(QStringLiteral("Gedruckt am 31.03.2026 14:05"), QRectF(15, 33, 80, 4), Qt::AlignLeft | Qt::AlignTop, small),
        // Drawn by drawText: a character outside the simple range, a text wider than its cell,
        // a text in two lines, a wrapped text.
        textItem(QStringLiteral("Konto → Gegenkonto Σ"), QRectF(15, 40, 80, 5)),
        textItem(QStringLiteral("Eine Bezeichnung, die nicht in ihre Zelle passt"), QRectF(15, 46, 30, 5)),
        textItem(QStringLiteral("erste Zeile\nzweite Zeile"), QRectF(15, 52, 80, 12)),
        [] {
            PageItem wrapped = textItem(QStringLiteral("Wir bitten Sie, den ausstehenden Betrag innert zehn Tagen zu begleichen."),
                                        QRectF(15, 66, 40, 20));
            wrapped.wordWrap = true;
            return wrapped;
        }(),
        textItem(QStringLiteral("nach dem Umbruch"), QRectF(100, 66, 40, 5), right, bold),
    };
    report.pages[1].items = {textItem(QStringLiteral("Seite 2 von 2"), QRectF(15, 20, 80, 5), right, small),
                             textItem(QStringLiteral("Übertrag 1'234.50"), QRectF(15, 26, 80, 5), right)};

    QTemporaryDir folder;
    writePdf(report, folder.filePath(QStringLiteral("painter.pdf")));
    writeWithDrawText(report, folder.filePath(QStringLiteral("drawText.pdf")));
    const std::vector<Word> words = wordsOf(folder.filePath(QStringLiteral("painter.pdf")));
    EXPECT_GT(words.size(), 40u);
    expectSameWords(words, wordsOf(folder.filePath(QStringLiteral("drawText.pdf"))));
}

// A white box drawn over a text hides it; a text drawn after the box shows on it.
TEST(ReportPainting, DrawsTextsInTurnWithBoxes)
{
    PreparedPage page;
    page.items = {textItem(QStringLiteral("verdeckt"), QRectF(10, 10, 40, 6)),
                  filledRectangle(QRectF(5, 5, 60, 20), QStringLiteral("#ffffff")),
                  textItem(QStringLiteral("sichtbar"), QRectF(10, 16, 40, 6))};
    const double dotsPerMm = 300 / 25.4;
    QImage image(qRound(80 * dotsPerMm), qRound(40 * dotsPerMm), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintPage(painter, page, dotsPerMm);
    }
    const auto darkPixels = [&](const QRectF& mm) {
        int dark = 0;
        const QRect area(QRectF(mm.topLeft() * dotsPerMm, mm.size() * dotsPerMm).toRect());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    };
    EXPECT_EQ(darkPixels(QRectF(10, 10, 40, 6)), 0);
    EXPECT_GT(darkPixels(QRectF(10, 16, 40, 6)), 100);
}
