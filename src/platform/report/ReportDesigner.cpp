#include "platform/report/ReportDesigner.h"

#include "platform/report/Expression.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportTemplateFile.h"
#include "platform/ui/Prompts.h"

#include <QFileInfo>

#include <algorithm>

namespace platform::report {

namespace {

// Whether `parse` accepts the user's text; a refusal is said with its message.
bool accepted(Prompts& prompts, const std::function<void()>& parse)
{
    try {
        parse();
    } catch (const ReportError& error) {
        prompts.message(error.message(), MessageKind::Warning);
        return false;
    }
    return true;
}

}  // namespace

ReportDesigner::ReportDesigner(Prompts& prompts, const ReportDataSets& dataSets, ShowPreview preview)
    : prompts_(prompts), dataSets_(dataSets), preview_(std::move(preview))
{
}

void ReportDesigner::open(const QString& fileName)
{
    Template = readTemplateFile(fileName);
    FileName = fileName;
    Caption = QStringLiteral("Report-Designer - %1").arg(QFileInfo(fileName).fileName());
    Modified = false;
    SelectedBand = Template.bands.empty() ? -1 : 0;
    SelectedObject = -1;
}

ReportBand* ReportDesigner::selectedBand()
{
    if (SelectedBand < 0 || SelectedBand >= static_cast<int>(Template.bands.size()))
        return nullptr;
    return &Template.bands[SelectedBand];
}

ReportObject* ReportDesigner::selectedObject()
{
    ReportBand* band = selectedBand();
    if (!band || SelectedObject < 0 || SelectedObject >= static_cast<int>(band->objects.size()))
        return nullptr;
    return &band->objects[SelectedObject];
}

void ReportDesigner::select(int band, int object)
{
    SelectedBand = band;
    SelectedObject = object;
}

void ReportDesigner::setGeometry(double x, double y, double width, double height)
{
    ReportObject* object = selectedObject();
    if (!object)
        return;
    object->x = std::max(0.0, x);
    object->y = std::max(0.0, y);
    object->width = std::max(0.0, width);
    object->height = std::max(0.0, height);
    changed();
}

void ReportDesigner::moveBy(double dx, double dy)
{
    if (ReportObject* object = selectedObject())
        setGeometry(object->x + dx, object->y + dy, object->width, object->height);
}

bool ReportDesigner::setText(const QString& text)
{
    ReportObject* object = selectedObject();
    if (!object || !accepted(prompts_, [&] { TextTemplate::parse(text); }))
        return false;
    object->text = text;
    changed();
    return true;
}

void ReportDesigner::setFont(const TextFont& font)
{
    editSelected([&](ReportObject& object) { object.font = font; });
}

void ReportDesigner::setAlignment(Qt::Alignment alignment)
{
    editSelected([&](ReportObject& object) { object.alignment = alignment; });
}

void ReportDesigner::setFormat(ValueFormat format)
{
    editSelected([&](ReportObject& object) { object.format = format; });
}

void ReportDesigner::setHideZero(bool hide)
{
    editSelected([&](ReportObject& object) { object.hideZero = hide; });
}

void ReportDesigner::setBandHeight(double height)
{
    if (ReportBand* band = selectedBand()) {
        band->height = std::max(1.0, height);
        changed();
    }
}

bool ReportDesigner::parses(const QString& expression)
{
    return expression.trimmed().isEmpty() || accepted(prompts_, [&] { Expression::parse(expression); });
}

void ReportDesigner::setBandDataSet(const QString& dataSet)
{
    if (ReportBand* band = selectedBand()) {
        band->dataSet = dataSet;
        changed();
    }
}

bool ReportDesigner::storeExpression(QString* target, const QString& expression)
{
    if (!target || !parses(expression))
        return false;
    *target = expression;
    changed();
    return true;
}

bool ReportDesigner::setBandGroup(const QString& expression)
{
    ReportBand* band = selectedBand();
    return storeExpression(band ? &band->groupExpression : nullptr, expression);
}

bool ReportDesigner::setBandCondition(const QString& expression)
{
    ReportBand* band = selectedBand();
    return storeExpression(band ? &band->condition : nullptr, expression);
}

bool ReportDesigner::setObjectCondition(const QString& expression)
{
    ReportObject* object = selectedObject();
    return storeExpression(object ? &object->condition : nullptr, expression);
}

void ReportDesigner::addBand(BandKind kind, const QString& dataSet)
{
    ReportBand band;
    band.kind = kind;
    band.height = 6;
    band.dataSet = dataSet;
    band.name = QStringLiteral("%1%2").arg(bandKindName(kind)).arg(Template.bands.size() + 1);
    if (kind == BandKind::GroupHeader)
        band.groupExpression = QStringLiteral("Line");
    const int at = SelectedBand < 0 ? static_cast<int>(Template.bands.size()) : SelectedBand + 1;
    Template.bands.insert(Template.bands.begin() + at, std::move(band));
    select(at);
    changed();
}

void ReportDesigner::removeBand()
{
    if (!selectedBand())
        return;
    Template.bands.erase(Template.bands.begin() + SelectedBand);
    select(std::min(SelectedBand, static_cast<int>(Template.bands.size()) - 1));
    changed();
}

void ReportDesigner::addObject(ObjectKind kind)
{
    ReportBand* band = selectedBand();
    if (!band)
        return;
    ReportObject object;
    object.kind = kind;
    object.height = kind == ObjectKind::Line ? 0 : std::min(5.0, band->height);
    if (kind == ObjectKind::Text)
        object.text = QStringLiteral("Text");
    object.name = QStringLiteral("Objekt%1").arg(band->objects.size() + 1);
    band->objects.push_back(std::move(object));
    SelectedObject = static_cast<int>(band->objects.size()) - 1;
    changed();
}

void ReportDesigner::addImage(const QString& file)
{
    addObject(ObjectKind::Image);
    if (ReportObject* object = selectedObject()) {
        object->imageFile = file;
        object->height = 20;
    }
}

void ReportDesigner::removeObject()
{
    ReportBand* band = selectedBand();
    if (!selectedObject())
        return;
    band->objects.erase(band->objects.begin() + SelectedObject);
    SelectedObject = -1;
    changed();
}

void ReportDesigner::insertField(const QString& dataSet, const QString& field)
{
    addObject(ObjectKind::Text);
    setText(QStringLiteral("[%1.\"%2\"]").arg(dataSet, field));
}

QStringList ReportDesigner::dataSetNames() const
{
    return dataSets_.names();
}

QStringList ReportDesigner::fieldsOf(const QString& dataSet) const
{
    return dataSets_.open(dataSet).fields();
}

void ReportDesigner::PreviewClick()
{
    try {
        preview_(Template);
    } catch (const ReportError& error) {
        prompts_.message(error.message(), MessageKind::Error);
    }
}

bool ReportDesigner::SaveClick()
{
    try {
        writeTemplateFile(Template, FileName);
    } catch (const ReportError& error) {
        prompts_.message(error.message(), MessageKind::Error);
        return false;
    }
    Modified = false;
    return true;
}

bool ReportDesigner::CloseQuery()
{
    if (!Modified)
        return true;
    switch (prompts_.questionWithCancel(QStringLiteral("Änderungen am Report speichern?"))) {
    case Answer::Yes: return SaveClick();
    case Answer::No: return true;
    case Answer::Cancel: return false;
    }
    return false;
}

}  // namespace platform::report
