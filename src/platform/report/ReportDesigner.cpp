/*
 * Edits a report template in place and keeps an undo history of whole template states. Each edit
 * changes Template, then calls changed, which compares the template's XML with the last recorded
 * XML, pushes the state before the edit onto the undo stack and clears redo. Edits sent with the
 * same gesture string merge into one undo step. Modified comes from comparing the recorded XML
 * with the XML last opened or saved, so undoing back to the saved state clears it. Texts and
 * expressions are parsed before they are stored, and a parse failure is shown as a warning.
 */
#include "platform/report/ReportDesigner.h"

#include "platform/report/Expression.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportTemplateFile.h"
#include "platform/ui/Prompts.h"

#include <QFileInfo>

#include <algorithm>

namespace platform::report {

namespace {

// Enough for an afternoon's work on a letter; the oldest steps go first.
constexpr std::size_t kMaxUndoSteps = 200;

// Whether `parse` accepts the user's text; a refusal is said with its message.
bool accepted(Prompts& prompts, const std::function<void()>& parse)
{
    // Only ReportError is caught; any other exception passes through to the caller.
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
    // If readTemplateFile throws, the assignments after it do not run, so the file name, template
    // and history stay as they were.
    Template = readTemplateFile(fileName);
    FileName = fileName;
    Caption = QStringLiteral("Report-Designer - %1").arg(QFileInfo(fileName).fileName());
    Modified = false;
    SelectedBand = Template.bands.empty() ? -1 : 0;
    SelectedObject = -1;
    // Opening starts a fresh history: recorded_ becomes the base of the first undo step, and the
    // saved XML equals the recorded XML, so Modified starts false.
    undo_.clear();
    redo_.clear();
    gesture_.clear();
    recorded_ = current();
    recordedXml_ = savedXml_ = templateToXml(Template);
}

void ReportDesigner::changed(const QString& gesture)
{
    // Comparing serialized XML catches setters that store an unchanged value: no undo step is made
    // and the gesture stays as it was.
    QByteArray xml = templateToXml(Template);
    if (xml == recordedXml_)
        return;
    // An empty gesture always starts a new step. Example: moveBy three times on object 2 of band 1
    // sends "geometry 1 2" each time, giving one step whose undo returns to the position before
    // the first move.
    if (gesture.isEmpty() || gesture != gesture_) {
        // Undoing shows what the edit was made on.
        recorded_.band = SelectedBand;
        recorded_.object = SelectedObject;
        undo_.push_back(std::move(recorded_));
        if (undo_.size() > kMaxUndoSteps)
            undo_.erase(undo_.begin());
    }
    gesture_ = gesture;
    // A new edit makes the redo steps unreachable, so they are dropped.
    redo_.clear();
    recorded_ = current();
    recordedXml_ = std::move(xml);
    Modified = recordedXml_ != savedXml_;
}

void ReportDesigner::restore(Step step)
{
    Template = std::move(step.layout);
    SelectedBand = step.band;
    SelectedObject = step.object;
    // Clearing the gesture makes the first edit after an undo or redo its own step rather than
    // merging it into an earlier one.
    gesture_.clear();
    recorded_ = current();
    recordedXml_ = templateToXml(Template);
    Modified = recordedXml_ != savedXml_;
}

void ReportDesigner::travel(std::vector<Step>& from, std::vector<Step>& to)
{
    // Nothing to undo or redo is a no-op, not an error.
    if (from.empty())
        return;
    // The current state goes onto the opposite stack before the step is applied, so undo followed
    // by redo comes back to this template.
    to.push_back(current());
    Step step = std::move(from.back());
    from.pop_back();
    restore(std::move(step));
}

void ReportDesigner::UndoClick()
{
    travel(undo_, redo_);
}

void ReportDesigner::RedoClick()
{
    travel(redo_, undo_);
}

ReportBand* ReportDesigner::selectedBand()
{
    // Any index outside the band list, including -1 for no selection, gives null.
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

// Selecting alone records no undo step and leaves Modified as it is.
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
    // Negative coordinates and sizes are clamped to zero: moveBy(-5, 0) on an object at x = 3
    // leaves it at x = 0, not -2.
    object->x = std::max(0.0, x);
    object->y = std::max(0.0, y);
    object->width = std::max(0.0, width);
    object->height = std::max(0.0, height);
    // The gesture names both indices, so consecutive geometry edits of one object merge, while
    // editing another object starts a new step.
    changed(QStringLiteral("geometry %1 %2").arg(SelectedBand).arg(SelectedObject));
}

void ReportDesigner::moveBy(double dx, double dy)
{
    if (ReportObject* object = selectedObject())
        setGeometry(object->x + dx, object->y + dy, object->width, object->height);
}

bool ReportDesigner::setText(const QString& text)
{
    ReportObject* object = selectedObject();
    // The text is parsed as a template only to check it; on a refusal the object is left untouched
    // and the warning has already been shown.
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

void ReportDesigner::setCanGrow(bool grow)
{
    editSelected([&](ReportObject& object) { object.canGrow = grow; });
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
        // No band is taller than the page can print, or the file would not load again.
        const PageSetup& page = Template.page;
        // Example: if pageHeight() gives 297 with top and bottom margins of 10 mm, heights are
        // kept between 1 and 277 mm; the outer max keeps the upper bound at least 1 when the
        // margins fill the page.
        band->height = std::clamp(height, 1.0, std::max(1.0, page.pageHeight() - page.top - page.bottom));
        changed(QStringLiteral("band height %1").arg(SelectedBand));
    }
}

bool ReportDesigner::parses(const QString& expression)
{
    // A blank or whitespace-only expression is accepted without parsing, so an expression can be
    // emptied.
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
    // A null target means nothing suitable is selected; false is returned without a message.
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
    // The band is inserted right after the selected band, or at the end when none is selected:
    // with bands 0 to 2 and band 1 selected, the new band becomes index 2.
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
    // The same index now points to the following band, or to the previous one at the end: removing
    // index 2 of three bands selects min(2, 1) = 1, and removing the only band selects -1.
    select(std::min(SelectedBand, static_cast<int>(Template.bands.size()) - 1));
    changed();
}

ReportObject* ReportDesigner::appendObject(ObjectKind kind)
{
    ReportBand* band = selectedBand();
    if (!band)
        return nullptr;
    ReportObject object;
    object.kind = kind;
    // Lines get height zero; other objects get 5 mm, or the band's height when the band is
    // shorter.
    object.height = kind == ObjectKind::Line ? 0 : std::min(5.0, band->height);
    if (kind == ObjectKind::Text)
        object.text = QStringLiteral("Text");
    object.name = QStringLiteral("Objekt%1").arg(band->objects.size() + 1);
    band->objects.push_back(std::move(object));
    // No changed call here: callers record the edit, which lets insertField drop the object again
    // before any undo step exists.
    SelectedObject = static_cast<int>(band->objects.size()) - 1;
    return &band->objects.back();
}

void ReportDesigner::addObject(ObjectKind kind)
{
    if (appendObject(kind))
        changed();
}

void ReportDesigner::addImage(const QString& file)
{
    if (ReportObject* object = appendObject(ObjectKind::Image)) {
        object->imageFile = file;
        object->height = 20;
        changed();
    }
}

void ReportDesigner::removeObject()
{
    ReportBand* band = selectedBand();
    // selectedObject also checks the band, so band is not null once it succeeds.
    if (!selectedObject())
        return;
    band->objects.erase(band->objects.begin() + SelectedObject);
    SelectedObject = -1;
    changed();
}

void ReportDesigner::insertField(const QString& dataSet, const QString& field)
{
    if (!appendObject(ObjectKind::Text))
        return;
    // One edit: the new object with its field, or nothing when the field's name does not parse.
    if (!setText(QStringLiteral("[%1.\"%2\"]").arg(dataSet, field))) {
        // The new object is the band's last, so pop_back removes exactly it; as nothing was
        // recorded, history and Modified stay as before.
        selectedBand()->objects.pop_back();
        SelectedObject = -1;
    }
}

QStringList ReportDesigner::dataSetNames() const
{
    return dataSets_.names();
}

QStringList ReportDesigner::fieldsOf(const QString& dataSet) const
{
    // The dataset is opened only to learn its fields, which runs its opener; an unknown name
    // throws ReportError to the caller.
    return dataSets_.open(dataSet).fields();
}

void ReportDesigner::PreviewClick()
{
    try {
        // The callback gets the template as it is now, saved or not; only a ReportError is caught
        // and shown.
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
    // The recorded state becomes the saved one, so undoing past this point sets Modified again.
    savedXml_ = recordedXml_;
    Modified = false;
    return true;
}

bool ReportDesigner::CloseQuery()
{
    if (!Modified)
        return true;
    switch (prompts_.questionWithCancel(QStringLiteral("Änderungen am Report speichern?"))) {
    // Yes closes only when saving succeeds; a failed save keeps the designer open after its error
    // message.
    case Answer::Yes: return SaveClick();
    case Answer::No: return true;
    case Answer::Cancel: return false;
    }
    // Reached only for an answer outside the three cases, and then the designer stays open.
    return false;
}

}  // namespace platform::report
