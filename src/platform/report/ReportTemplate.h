#pragma once

#include <QString>
#include <Qt>

#include <vector>

namespace platform::report {

// A report template in memory: one page format and the bands in the order the file lists them.
// Positions and sizes are millimetres; an object's position is relative to its band.
//
// Bands form sections: the group headers before a master-data band (outermost first), the master
// band, the detail bands after it and the group footers after those (innermost first). The report
// title starts the first page, the page header and footer frame every page, the summary ends
// the report.

enum class BandKind { ReportTitle, PageHeader, GroupHeader, MasterData, DetailData, GroupFooter, Summary, PageFooter };

enum class ObjectKind { Text, Line, Rectangle, Image };

// How the values of a text object's expressions are written.
enum class ValueFormat { Plain, Money, Date, Percent, Integer };

struct TextFont {
    QString family = QStringLiteral("DejaVu Sans");
    double pointSize = 9.0;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextFont&) const = default;
};

struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    QString name;
    double x = 0, y = 0, width = 40, height = 5;
    // Text: literal text with expressions in square brackets, "Seite [Page] von [Pages]".
    QString text;
    TextFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    // Text: the object grows downwards to show all its (wrapped) lines, and its band with it.
    bool canGrow = false;
    ValueFormat format = ValueFormat::Plain;
    // Hidden when every expression of the text gives zero (or nothing).
    bool hideZero = false;
    // Shown only when this expression is true; empty: always.
    QString condition;
    // Line and rectangle: pen width in mm; rectangle fill as "#rrggbb" or empty.
    double lineWidth = 0.2;
    QString fill;
    // Image: a file (relative to the program folder or absolute) or a blob field expression.
    QString imageFile;
    QString imageField;
};

struct ReportBand {
    BandKind kind = BandKind::MasterData;
    QString name;
    double height = 5;
    // Master and detail data: the dataset whose rows the band repeats.
    QString dataSet;
    // Detail data: its rows are those whose `linkField` equals the master row's `masterField`; the
    // master is the section's master band, or the detail band named by `master`.
    QString master;
    QString masterField;
    QString linkField;
    // Group header: the expression whose change starts a new group.
    QString groupExpression;
    // Group header: start a new page rather than leave the header alone at the page's foot.
    bool keepWithData = true;
    // Group header: each group starts on a page of its own (letters, one per partner).
    bool newPage = false;
    // Shown only when this expression is true; empty: always.
    QString condition;
    std::vector<ReportObject> objects;
};

struct PageSetup {
    double width = 210, height = 297;
    bool landscape = false;
    double left = 15, top = 12, right = 12, bottom = 12;
    double pageWidth() const { return landscape ? height : width; }
    double pageHeight() const { return landscape ? width : height; }
    double printableWidth() const { return pageWidth() - left - right; }
};

struct ReportTemplate {
    QString name;
    PageSetup page;
    std::vector<ReportBand> bands;

    ReportBand* band(const QString& bandName);
};

QString bandKindName(BandKind kind);
// The German caption of a band kind, as the designer shows it.
QString bandKindCaption(BandKind kind);

}  // namespace platform::report
