/*
 * Reads report templates from XML and writes them back. Reading goes down from report to page and
 * band, then to object; each function takes its element's attributes and consumes that element's
 * content. Any problem is thrown as Damage, and parseTemplate turns it into one ReportError that
 * names the file, the reason and the XML line. Numbers must be finite and at most kMaxLength in
 * size. Band kinds, object kinds and formats are checked against three name tables, and checkSizes
 * refuses a page or band that cannot be laid out. The writer uses the same name tables and leaves
 * out many attributes that are at the reader's defaults.
 */
#include "platform/report/ReportTemplateFile.h"

#include "platform/report/ReportError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <array>
#include <cmath>
#include <utility>

namespace platform::report {

namespace {

// Written into every file; readReport refuses a file whose format number is higher.
constexpr int kFormatVersion = 1;
// Far above any template of ours (a few kB); what is larger is not a template.
constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
// No page, band or object is larger than this many millimetres.
constexpr double kMaxLength = 2000;

// The names each band kind has in the file. The reader and the writer both use this table, so
// changing a name here changes the file format.
const std::array<std::pair<BandKind, const char*>, 8> kBandNames{{
    {BandKind::ReportTitle, "reportTitle"}, {BandKind::PageHeader, "pageHeader"},
    {BandKind::GroupHeader, "groupHeader"}, {BandKind::MasterData, "masterData"},
    {BandKind::DetailData, "detailData"}, {BandKind::GroupFooter, "groupFooter"},
    {BandKind::Summary, "summary"}, {BandKind::PageFooter, "pageFooter"}}};

const std::array<std::pair<ObjectKind, const char*>, 4> kObjectNames{{
    {ObjectKind::Text, "text"}, {ObjectKind::Line, "line"}, {ObjectKind::Rectangle, "rect"},
    {ObjectKind::Image, "image"}}};

// The format names a text object's "format" attribute may hold; "plain" is also the value the
// reader assumes when the attribute is absent.
const std::array<std::pair<ValueFormat, const char*>, 5> kFormatNames{{
    {ValueFormat::Plain, "plain"}, {ValueFormat::Money, "money"}, {ValueFormat::Date, "date"},
    {ValueFormat::Percent, "percent"}, {ValueFormat::Integer, "integer"}}};

// Thrown inside the reader; becomes the ReportError that names the file and line.
struct Damage {
    QString reason;
};

// A linear search over the table. An unknown name throws, with `what` saying which kind of name it
// was, for example unbekannte Bandart "foo".
template <class Enum, std::size_t N>
Enum enumFromName(const std::array<std::pair<Enum, const char*>, N>& names, const QString& name, const QString& what)
{
    for (const auto& [value, text] : names)
        if (name == QLatin1String(text))
            return value;
    throw Damage{QStringLiteral("unbekannte %1 \"%2\"").arg(what, name)};
}

// Gives an empty string for a value that is not in the table.
template <class Enum, std::size_t N>
QString enumName(const std::array<std::pair<Enum, const char*>, N>& names, Enum value)
{
    for (const auto& [candidate, text] : names)
        if (candidate == value)
            return QString::fromLatin1(text);
    return {};
}

// Holds one element's attributes, kept by value so they can still be read after the reader has
// moved into the element's content. Each getter takes a fallback for an absent attribute.
class Attributes {
public:
    explicit Attributes(QXmlStreamAttributes attributes) : attributes_(std::move(attributes)) {}

    QString text(const char* name, const QString& fallback = {}) const
    {
        return attributes_.hasAttribute(QLatin1String(name)) ? attributes_.value(QLatin1String(name)).toString() : fallback;
    }
    // An absent attribute gives the fallback without any check. A present one must parse as a
    // finite number no larger than kMaxLength, so width="1e9" or "inf" is refused. The same limit
    // also applies to font sizes and the format number.
    double number(const char* name, double fallback) const
    {
        if (!attributes_.hasAttribute(QLatin1String(name)))
            return fallback;
        bool ok = false;
        const double value = attributes_.value(QLatin1String(name)).toDouble(&ok);
        if (!ok || !std::isfinite(value))
            throw Damage{QStringLiteral("keine Zahl in \"%1\"").arg(QLatin1String(name))};
        if (std::abs(value) > kMaxLength)
            throw Damage{QStringLiteral("\"%1\" ist zu gross").arg(QLatin1String(name))};
        return value;
    }
    // Only the exact text "true" counts as true. Any other non-empty value, such as "True" or
    // "yes", is false, and an empty or absent attribute gives the fallback.
    bool flag(const char* name, bool fallback) const
    {
        const QString value = text(name);
        return value.isEmpty() ? fallback : value == QLatin1String("true");
    }

private:
    QXmlStreamAttributes attributes_;
};

// Objects and the page hold no elements: anything inside them is refused where it starts, so
// a file nested a hundred thousand levels deep is read no further than its first extra level.
void expectNoChildren(QXmlStreamReader& xml)
{
    // On an element without children this returns false at the element's end tag, which leaves the
    // reader ready for the next sibling.
    if (xml.readNextStartElement())
        throw Damage{QStringLiteral("unerwartetes Element \"%1\"").arg(xml.name().toString())};
}

// An unknown or absent value falls back to left and vertical centre. writeAlignment writes nothing
// for exactly those two.
Qt::Alignment readAlignment(const Attributes& attributes)
{
    Qt::Alignment alignment;
    const QString horizontal = attributes.text("align", QStringLiteral("left"));
    if (horizontal == QLatin1String("right"))
        alignment |= Qt::AlignRight;
    else if (horizontal == QLatin1String("center"))
        alignment |= Qt::AlignHCenter;
    else
        alignment |= Qt::AlignLeft;
    const QString vertical = attributes.text("valign", QStringLiteral("center"));
    if (vertical == QLatin1String("top"))
        alignment |= Qt::AlignTop;
    else if (vertical == QLatin1String("bottom"))
        alignment |= Qt::AlignBottom;
    else
        alignment |= Qt::AlignVCenter;
    return alignment;
}

// Position, size, condition, weight, fill and image attributes are read for every kind. Font,
// alignment, wrapping, format and the text itself are read only for text objects.
ReportObject readObject(QXmlStreamReader& xml, ObjectKind kind)
{
    const Attributes attributes(xml.attributes());
    ReportObject object;
    object.kind = kind;
    object.name = attributes.text("name");
    object.x = attributes.number("x", 0);
    object.y = attributes.number("y", 0);
    object.width = attributes.number("width", 40);
    // A line defaults to height 0, which the painter draws as a horizontal line from the top-left
    // to the bottom-right of its rect.
    object.height = attributes.number("height", kind == ObjectKind::Line ? 0 : 5);
    object.condition = attributes.text("condition");
    object.lineWidth = attributes.number("weight", 0.2);
    object.fill = attributes.text("fill");
    object.imageFile = attributes.text("file");
    object.imageField = attributes.text("field");
    if (kind == ObjectKind::Text) {
        object.font.family = attributes.text("font", object.font.family);
        object.font.pointSize = attributes.number("size", object.font.pointSize);
        object.font.bold = attributes.flag("bold", false);
        object.font.italic = attributes.flag("italic", false);
        object.alignment = readAlignment(attributes);
        object.wordWrap = attributes.flag("wrap", false);
        object.canGrow = attributes.flag("grow", false);
        object.format = enumFromName(kFormatNames, attributes.text("format", QStringLiteral("plain")), QStringLiteral("Formatangabe"));
        object.hideZero = attributes.flag("hideZero", false);
        // readElementText consumes everything up to the end tag. A child element makes it record a
        // reader error instead of throwing, and parseTemplate reports that error later.
        object.text = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    } else {
        expectNoChildren(xml);
    }
    // Only lines may have a negative height, which the painter draws as a line rising to the
    // right.
    if (object.width < 0 || (kind != ObjectKind::Line && object.height < 0))
        throw Damage{QStringLiteral("negative Grösse des Objekts \"%1\"").arg(object.name)};
    // Checked for every kind, but only text objects read a size, so other kinds pass with the
    // default 9 pt.
    if (object.font.pointSize <= 0 || object.font.pointSize > 400)
        throw Damage{QStringLiteral("ungültige Schriftgrösse des Objekts \"%1\"").arg(object.name)};
    return object;
}

ReportBand readBand(QXmlStreamReader& xml)
{
    const Attributes attributes(xml.attributes());
    ReportBand band;
    band.kind = enumFromName(kBandNames, attributes.text("kind"), QStringLiteral("Bandart"));
    band.name = attributes.text("name");
    band.height = attributes.number("height", 5);
    band.dataSet = attributes.text("dataset");
    band.master = attributes.text("master");
    band.masterField = attributes.text("masterField");
    band.linkField = attributes.text("linkField");
    band.groupExpression = attributes.text("group");
    band.keepWithData = attributes.flag("keepWithData", true);
    band.newPage = attributes.flag("newPage", false);
    band.condition = attributes.text("condition");
    if (band.height < 0)
        throw Damage{QStringLiteral("negative Höhe des Bandes \"%1\"").arg(band.name)};
    // A master or detail band without a dataset has no rows to repeat, so it is refused.
    if ((band.kind == BandKind::MasterData || band.kind == BandKind::DetailData) && band.dataSet.isEmpty())
        throw Damage{QStringLiteral("das Datenband \"%1\" nennt keinen Datensatz").arg(band.name)};
    // Every child element is an object, and its element name selects the kind. An unknown name
    // throws, and the loop ends at the band's end tag.
    while (xml.readNextStartElement())
        band.objects.push_back(readObject(xml, enumFromName(kObjectNames, xml.name().toString(), QStringLiteral("Objektart"))));
    return band;
}

// A page without room to print on, or a band that no page can hold, cannot be laid out.
void checkSizes(const ReportTemplate& report)
{
    // Uses pageHeight(), so landscape swaps the sides before the vertical room is worked out. For
    // example, A4 landscape with 12 mm top and bottom leaves 210 − 24 = 186 mm, so a 190 mm band
    // is refused.
    const PageSetup& page = report.page;
    if (page.width <= 0 || page.height <= 0 || page.left < 0 || page.top < 0 || page.right < 0 || page.bottom < 0
        || page.printableWidth() <= 0 || page.pageHeight() - page.top - page.bottom <= 0)
        throw Damage{QStringLiteral("die Seite hat keinen Platz zum Drucken")};
    for (const ReportBand& band : report.bands)
        if (band.height > page.pageHeight() - page.top - page.bottom)
            throw Damage{QStringLiteral("das Band \"%1\" ist höher als die Seite").arg(band.name)};
}

ReportTemplate readReport(QXmlStreamReader& xml)
{
    // The root element must be "report"; anything else, or an empty document, is refused.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("report"))
        throw Damage{QStringLiteral("kein Report")};
    ReportTemplate report;
    const Attributes reportAttributes(xml.attributes());
    report.name = reportAttributes.text("name");
    // The format number defaults to kFormatVersion when absent. Only a higher number is refused,
    // so older files still read.
    if (reportAttributes.number("format", kFormatVersion) > kFormatVersion)
        throw Damage{QStringLiteral("neueres Dateiformat")};
    // Page and band elements may come in any order. Without a page element the defaults stay; with
    // several, each one overwrites the values it states.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("page")) {
            const Attributes attributes(xml.attributes());
            report.page.width = attributes.number("width", 210);
            report.page.height = attributes.number("height", 297);
            // Any orientation other than "landscape", including none at all, means portrait.
            report.page.landscape = attributes.text("orientation") == QLatin1String("landscape");
            report.page.left = attributes.number("left", report.page.left);
            report.page.top = attributes.number("top", report.page.top);
            report.page.right = attributes.number("right", report.page.right);
            report.page.bottom = attributes.number("bottom", report.page.bottom);
            expectNoChildren(xml);
        } else if (xml.name() == QLatin1String("band")) {
            report.bands.push_back(readBand(xml));
        } else {
            throw Damage{QStringLiteral("unbekanntes Element \"%1\"").arg(xml.name().toString())};
        }
    }
    // Sizes are checked only after the whole file is read, because bands may come before the page
    // element.
    checkSizes(report);
    return report;
}

// Writes ten significant digits, so 12.5 stays "12.5" and 1/3 is written as "0.3333333333".
QString number(double value)
{
    return QString::number(value, 'g', 10);
}

// Left and vertical centre write nothing, and the reader restores them as its defaults.
void writeAlignment(QXmlStreamWriter& xml, Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        xml.writeAttribute(QStringLiteral("align"), QStringLiteral("right"));
    else if (alignment & Qt::AlignHCenter)
        xml.writeAttribute(QStringLiteral("align"), QStringLiteral("center"));
    if (alignment & Qt::AlignTop)
        xml.writeAttribute(QStringLiteral("valign"), QStringLiteral("top"));
    else if (alignment & Qt::AlignBottom)
        xml.writeAttribute(QStringLiteral("valign"), QStringLiteral("bottom"));
}

// An empty value is left out; the reader returns an empty string for an absent attribute.
void writeOptional(QXmlStreamWriter& xml, const QString& name, const QString& value)
{
    if (!value.isEmpty())
        xml.writeAttribute(name, value);
}

void writeObject(QXmlStreamWriter& xml, const ReportObject& object)
{
    xml.writeStartElement(enumName(kObjectNames, object.kind));
    writeOptional(xml, QStringLiteral("name"), object.name);
    // Position and size are always written, because the reader's defaults (40 × 5, or height 0 for
    // lines) would give other values.
    xml.writeAttribute(QStringLiteral("x"), number(object.x));
    xml.writeAttribute(QStringLiteral("y"), number(object.y));
    xml.writeAttribute(QStringLiteral("width"), number(object.width));
    xml.writeAttribute(QStringLiteral("height"), number(object.height));
    writeOptional(xml, QStringLiteral("condition"), object.condition);
    switch (object.kind) {
    case ObjectKind::Text: {
        const TextFont defaults;
        if (object.font.family != defaults.family)
            xml.writeAttribute(QStringLiteral("font"), object.font.family);
        // The size is always written, even at the default 9 pt.
        xml.writeAttribute(QStringLiteral("size"), number(object.font.pointSize));
        if (object.font.bold)
            xml.writeAttribute(QStringLiteral("bold"), QStringLiteral("true"));
        if (object.font.italic)
            xml.writeAttribute(QStringLiteral("italic"), QStringLiteral("true"));
        writeAlignment(xml, object.alignment);
        if (object.wordWrap)
            xml.writeAttribute(QStringLiteral("wrap"), QStringLiteral("true"));
        if (object.canGrow)
            xml.writeAttribute(QStringLiteral("grow"), QStringLiteral("true"));
        if (object.format != ValueFormat::Plain)
            xml.writeAttribute(QStringLiteral("format"), enumName(kFormatNames, object.format));
        if (object.hideZero)
            xml.writeAttribute(QStringLiteral("hideZero"), QStringLiteral("true"));
        // writeCharacters escapes characters such as < and &, so readElementText returns the text
        // unchanged.
        xml.writeCharacters(object.text);
        break;
    }
    case ObjectKind::Line:
    case ObjectKind::Rectangle:
        // The pen width is written only for lines and rectangles, although the reader reads
        // "weight" for every kind.
        xml.writeAttribute(QStringLiteral("weight"), number(object.lineWidth));
        writeOptional(xml, QStringLiteral("fill"), object.fill);
        break;
    case ObjectKind::Image:
        writeOptional(xml, QStringLiteral("file"), object.imageFile);
        writeOptional(xml, QStringLiteral("field"), object.imageField);
        break;
    }
    xml.writeEndElement();
}

void writeBand(QXmlStreamWriter& xml, const ReportBand& band)
{
    xml.writeStartElement(QStringLiteral("band"));
    xml.writeAttribute(QStringLiteral("kind"), enumName(kBandNames, band.kind));
    writeOptional(xml, QStringLiteral("name"), band.name);
    xml.writeAttribute(QStringLiteral("height"), number(band.height));
    writeOptional(xml, QStringLiteral("dataset"), band.dataSet);
    writeOptional(xml, QStringLiteral("master"), band.master);
    writeOptional(xml, QStringLiteral("masterField"), band.masterField);
    writeOptional(xml, QStringLiteral("linkField"), band.linkField);
    writeOptional(xml, QStringLiteral("group"), band.groupExpression);
    // Only false is written, since the reader assumes true when the attribute is absent.
    if (!band.keepWithData)
        xml.writeAttribute(QStringLiteral("keepWithData"), QStringLiteral("false"));
    if (band.newPage)
        xml.writeAttribute(QStringLiteral("newPage"), QStringLiteral("true"));
    writeOptional(xml, QStringLiteral("condition"), band.condition);
    for (const ReportObject& object : band.objects)
        writeObject(xml, object);
    xml.writeEndElement();
}

}  // namespace

// The size limit is checked before any parsing starts. When the reader has recorded an XML error,
// its message replaces the Damage reason. The line given is where the reader stopped.
ReportTemplate parseTemplate(const QByteArray& content, const QString& fileNameForMessages)
{
    if (content.size() > kMaxFileBytes)
        throw ReportError(QStringLiteral("Die Report-Vorlage \"%1\" ist zu gross.").arg(fileNameForMessages));
    QXmlStreamReader xml(content);
    try {
        ReportTemplate report = readReport(xml);
        // Malformed XML can end the read without any Damage being thrown, because
        // readNextStartElement then simply returns false; that is why the error is checked here.
        if (xml.hasError())
            throw Damage{xml.errorString()};
        return report;
    } catch (const Damage& damage) {
        const QString reason = xml.hasError() ? xml.errorString() : damage.reason;
        throw ReportError(QStringLiteral("Die Report-Vorlage \"%1\" ist beschädigt: %2 (Zeile %3).")
                              .arg(fileNameForMessages, reason)
                              .arg(xml.lineNumber()));
    }
}

ReportTemplate readTemplateFile(const QString& path)
{
    QFile file(path);
    // Checked separately so a missing file gets its own message, not the open error.
    if (!file.exists())
        throw ReportError(QStringLiteral("Die Report-Vorlage \"%1\" wurde nicht gefunden.").arg(QFileInfo(path).fileName()));
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Die Report-Vorlage \"%1\" kann nicht gelesen werden: %2")
                              .arg(QFileInfo(path).fileName(), file.errorString()));
    // Read no more than the largest template allowed, whatever the file's size.
    return parseTemplate(file.read(kMaxFileBytes + 1), QFileInfo(path).fileName());
}

QByteArray templateToXml(const ReportTemplate& report)
{
    QByteArray content;
    QXmlStreamWriter xml(&content);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    // Every file states its format number, which lets readReport's version check apply to it.
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("report"));
    writeOptional(xml, QStringLiteral("name"), report.name);
    xml.writeAttribute(QStringLiteral("format"), QString::number(kFormatVersion));
    xml.writeStartElement(QStringLiteral("page"));
    xml.writeAttribute(QStringLiteral("width"), number(report.page.width));
    xml.writeAttribute(QStringLiteral("height"), number(report.page.height));
    xml.writeAttribute(QStringLiteral("orientation"),
                       report.page.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    xml.writeAttribute(QStringLiteral("left"), number(report.page.left));
    xml.writeAttribute(QStringLiteral("top"), number(report.page.top));
    xml.writeAttribute(QStringLiteral("right"), number(report.page.right));
    xml.writeAttribute(QStringLiteral("bottom"), number(report.page.bottom));
    xml.writeEndElement();
    for (const ReportBand& band : report.bands)
        writeBand(xml, band);
    xml.writeEndElement();
    xml.writeEndDocument();
    return content;
}

void writeTemplateFile(const ReportTemplate& report, const QString& path)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(templateToXml(report)) < 0 || !file.commit())
        throw ReportError(QStringLiteral("Die Report-Vorlage \"%1\" kann nicht gespeichert werden: %2")
                              .arg(QFileInfo(path).fileName(), file.errorString()));
}

// Returns the first band with that name, or nullptr when none has it. An empty name matches the
// first unnamed band.
ReportBand* ReportTemplate::band(const QString& bandName)
{
    for (ReportBand& candidate : bands)
        if (candidate.name == bandName)
            return &candidate;
    return nullptr;
}

QString bandKindName(BandKind kind)
{
    return enumName(kBandNames, kind);
}

QString bandKindCaption(BandKind kind)
{
    switch (kind) {
    case BandKind::ReportTitle: return QStringLiteral("Reporttitel");
    case BandKind::PageHeader: return QStringLiteral("Seitenkopf");
    case BandKind::GroupHeader: return QStringLiteral("Gruppenkopf");
    case BandKind::MasterData: return QStringLiteral("Hauptdaten");
    case BandKind::DetailData: return QStringLiteral("Detaildaten");
    case BandKind::GroupFooter: return QStringLiteral("Gruppenfuss");
    case BandKind::Summary: return QStringLiteral("Zusammenfassung");
    case BandKind::PageFooter: return QStringLiteral("Seitenfuss");
    }
    return {};
}

}  // namespace platform::report
