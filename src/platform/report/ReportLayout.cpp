/*
 * Turns a report template and its datasets into laid-out pages. The constructor of LayoutRun does
 * all the checking first: it parses every band and object expression, reads image files, groups
 * the bands into sections (group headers, one master band, detail bands, group footers), opens
 * each dataset once and binds field and sum references to slots and aggregators, so a ReportError
 * stops the work before any page exists. run() then walks the sections row by row, moving the
 * cursor y_ down the page, starting new pages when a band does not fit, and keeping group footers
 * and the summary on the page of their last rows. Expressions read their values back through the
 * ExpressionScope overrides, which depend on currentBand_ and each slot's current row, so every
 * evaluation sets currentBand_ first and restores it afterwards. Page-count texts are completed
 * once the last page is known.
 */
#include "platform/report/ReportLayout.h"

#include "platform/report/Expression.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportPainter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

namespace platform::report {

namespace {

// Stands for the page count until the last page is known.
const QString kPagesMarker = QString(QChar(0xE000));

// A template object ready to print: its parsed text, condition and image expression, plus the
// bytes of its image file, which are read once at compile time. `object` points into the template,
// so the template must outlive the run.
struct CompiledObject {
    const ReportObject* object = nullptr;
    TextTemplate text;
    std::optional<Expression> condition;
    std::optional<Expression> imageField;
    QByteArray imageFromFile;
};

// A band ready to print. `slot` indexes slots_ (-1 for bands without data), `section` indexes
// sections_ (-1 outside any section), and `level` is the group depth of a header or footer (0 is
// outermost). `rowNumber` counts the rows printed so far and is what the Line variable reads.
struct CompiledBand {
    const ReportBand* band = nullptr;
    std::vector<CompiledObject> objects;
    std::optional<Expression> condition;
    std::optional<Expression> group;
    int slot = -1;
    int section = -1;
    int level = 0;
    int masterBand = -1;  // detail bands: their master
    int rowNumber = 0;
};

// One master band with the group headers above it, the detail bands after it and the group footers
// after those. All entries are indexes into bands_.
struct Section {
    std::vector<int> headers;  // outermost first
    int master = -1;
    std::vector<int> details;
    std::vector<int> footers;  // innermost first
};

// The running sums of one Sum reference. `argument` points into an expression owned by bands_,
// which does not grow after compileBands. `groups` holds one sum per group level of the summed
// band's section; `band` is -1 when there is no master band to sum over, and such an aggregator is
// never fed.
struct Aggregator {
    Expression* argument = nullptr;
    int band = -1;
    ReportValue total;
    ReportValue page;
    std::vector<ReportValue> groups;
};

// One opened dataset. `current` points at the row that field references read, or is null when the
// dataset is empty; field() then yields an empty value.
struct Slot {
    ReportDataSet data;
    const std::vector<platform::db::Value>* current = nullptr;
};

// A blank or whitespace-only source means no expression, and a missing condition counts as passed
// wherever it is checked.
std::optional<Expression> optionalExpression(const QString& source)
{
    if (source.trimmed().isEmpty())
        return std::nullopt;
    return Expression::parse(source);
}

// Holds the state of laying out one template. It serves as the expression scope for its own bands,
// so what a field, variable or sum yields depends on which band and row are current.
class LayoutRun final : public ExpressionScope {
public:
    // The order of these steps matters. Sections need the compiled bands, the link-field checks
    // need each detail band's masterBand from buildSections, and resolveSums needs the sections to
    // choose a default band for sums.
    LayoutRun(const ReportTemplate& report, const ReportDataSets& dataSets, const QString& imageFolder, const QDateTime& printedAt,
              const ReportLayout::TextMeasure& measure)
        : report_(report), imageFolder_(imageFolder), printedAt_(printedAt), measure_(measure)
    {
        compileBands();
        buildSections();
        openDataSets(dataSets);
        resolveSums();
    }

    // footerHeight_ must be totalled before the first startPage, because contentBottom, and so
    // every page break, subtracts it.
    PreparedReport run()
    {
        result_.name = report_.name;
        result_.pageWidth = report_.page.pageWidth();
        result_.pageHeight = report_.page.pageHeight();
        result_.landscape = report_.page.landscape;
        for (const CompiledBand& band : bands_)
            if (band.band->kind == BandKind::PageFooter)
                footerHeight_ += band.band->height;
        startPage();
        // Each section runs in template order on the same flowing pages; the Summary bands follow
        // the last section, and the last page is closed with its footers.
        for (std::size_t section = 0; section < sections_.size(); ++section)
            runSection(static_cast<int>(section));
        for (std::size_t index = 0; index < bands_.size(); ++index)
            if (bands_[index].band->kind == BandKind::Summary)
                emitBand(static_cast<int>(index));
        finishPage();
        // Every text that contained the marker is completed here. With 3 pages, "Seite 1 von
        // <marker>" on page 1 becomes "Seite 1 von 3".
        const QString pages = QString::number(result_.pages.size());
        for (const auto& [page, item] : pageCountItems_)
            result_.pages[page].items[item].text.replace(kPagesMarker, pages);
        return std::move(result_);
    }

    // slot and column were set by resolveFields, so this only reads the current row of that
    // dataset.
    ReportValue field(const FieldReference& reference) override
    {
        const auto* row = slots_[reference.slot].current;
        if (!row)
            return std::monostate{};
        return (*row)[reference.column];
    }

    ReportValue variable(const QString& name) override
    {
        // The count is taken after startPage has added the current page, so Page is 1-based. Pages
        // yields the marker that run() replaces at the end. An unknown name yields an empty value.
        if (name == QLatin1String("Page"))
            return static_cast<std::int64_t>(result_.pages.size());
        if (name == QLatin1String("Pages"))
            return kPagesMarker;
        if (name == QLatin1String("Date"))
            return printedAt_.date();
        if (name == QLatin1String("Time"))
            return printedAt_.time().toString(QStringLiteral("HH:mm"));
        if (name == QLatin1String("Line"))
            return static_cast<std::int64_t>(currentBand_ >= 0 ? bands_[currentBand_].rowNumber : 0);
        return std::monostate{};
    }

    // The kind of the current band decides which running sum is returned. Page headers and footers
    // get the page sum. A group header or footer in the summed band's section gets the sum of its
    // own level; for example, a footer at level 1 in a section with two headers gets groups[1].
    // Every other case, including evaluation outside any band, gets the grand total.
    ReportValue sum(const SumReference& reference) override
    {
        const Aggregator& aggregator = aggregators_[reference.aggregator];
        const BandKind kind = currentBand_ >= 0 ? bands_[currentBand_].band->kind : BandKind::Summary;
        if (kind == BandKind::PageFooter || kind == BandKind::PageHeader)
            return aggregator.page;
        if (kind == BandKind::GroupFooter || kind == BandKind::GroupHeader) {
            const int level = bands_[currentBand_].level;
            if (bands_[currentBand_].section == sectionOfBand(aggregator.band) && level < static_cast<int>(aggregator.groups.size()))
                return aggregator.groups[level];
        }
        return aggregator.total;
    }

private:
    // Template order is kept in bands_, and later steps rely on it. A group header without a group
    // expression is rejected; a parse error from Expression::parse propagates unchanged.
    void compileBands()
    {
        for (const ReportBand& band : report_.bands) {
            CompiledBand compiled;
            compiled.band = &band;
            compiled.condition = optionalExpression(band.condition);
            if (band.kind == BandKind::GroupHeader) {
                if (band.groupExpression.trimmed().isEmpty())
                    throw ReportError(QStringLiteral("Der Gruppenkopf \"%1\" nennt keine Bedingung.").arg(band.name));
                compiled.group = Expression::parse(band.groupExpression);
            }
            for (const ReportObject& object : band.objects)
                compiled.objects.push_back(compileObject(object));
            bands_.push_back(std::move(compiled));
        }
    }

    CompiledObject compileObject(const ReportObject& object)
    {
        CompiledObject compiled;
        compiled.object = &object;
        compiled.condition = optionalExpression(object.condition);
        if (object.kind == ObjectKind::Text)
            compiled.text = TextTemplate::parse(object.text);
        // An image takes its bytes either from a field expression or from a file in the image
        // folder. A named file that cannot be opened fails the whole report here, before any page
        // is laid out.
        if (object.kind == ObjectKind::Image) {
            compiled.imageField = optionalExpression(object.imageField);
            if (!object.imageFile.isEmpty()) {
                QFile file(QDir(imageFolder_).filePath(object.imageFile));
                if (!file.open(QIODevice::ReadOnly))
                    throw ReportError(QStringLiteral("Das Bild \"%1\" des Reports wurde nicht gefunden.").arg(object.imageFile));
                compiled.imageFromFile = file.readAll();
            }
        }
        return compiled;
    }

    // A single pass in template order. Group headers are collected until the next master band
    // takes them, detail bands and footers attach to the most recent section, and headers left
    // over at the end are an error.
    void buildSections()
    {
        std::vector<int> pendingHeaders;
        for (int index = 0; index < static_cast<int>(bands_.size()); ++index) {
            CompiledBand& band = bands_[index];
            switch (band.band->kind) {
            case BandKind::GroupHeader:
                // The level is the number of headers already pending, so the first header above a
                // master band is level 0.
                band.level = static_cast<int>(pendingHeaders.size());
                pendingHeaders.push_back(index);
                break;
            case BandKind::MasterData: {
                Section section;
                section.headers = std::move(pendingHeaders);
                // The vector is cleared after the move so the next section's headers start from a
                // known empty state.
                pendingHeaders.clear();
                section.master = index;
                sections_.push_back(std::move(section));
                const int sectionIndex = static_cast<int>(sections_.size()) - 1;
                band.section = sectionIndex;
                for (int header : sections_.back().headers)
                    bands_[header].section = sectionIndex;
                break;
            }
            case BandKind::DetailData:
                if (sections_.empty())
                    throw ReportError(QStringLiteral("Das Detailband \"%1\" steht unter keinem Hauptdatenband.").arg(band.band->name));
                band.section = static_cast<int>(sections_.size()) - 1;
                // When this runs, section.details holds only the detail bands before this one, so
                // a detail band can hang only under an earlier band.
                band.masterBand = detailParent(band);
                sections_.back().details.push_back(index);
                break;
            case BandKind::GroupFooter: {
                if (sections_.empty())
                    throw ReportError(QStringLiteral("Der Gruppenfuss \"%1\" gehört zu keiner Gruppe.").arg(band.band->name));
                Section& section = sections_.back();
                // Footers take levels from the innermost outwards. With 3 headers, the first
                // footer gets level 2, the next 1, then 0, and a fourth footer is rejected.
                const int level = static_cast<int>(section.headers.size()) - 1 - static_cast<int>(section.footers.size());
                if (level < 0)
                    throw ReportError(QStringLiteral("Der Gruppenfuss \"%1\" gehört zu keiner Gruppe.").arg(band.band->name));
                band.level = level;
                band.section = static_cast<int>(sections_.size()) - 1;
                section.footers.push_back(index);
                break;
            }
            default:
                break;
            }
        }
        if (!pendingHeaders.empty())
            throw ReportError(QStringLiteral("Der Gruppenkopf \"%1\" steht über keinem Hauptdatenband.")
                                  .arg(bands_[pendingHeaders.front()].band->name));
    }

    // A detail band hangs under the band its `master` names (a detail band before it in its
    // section), else under the section's master band.
    int detailParent(const CompiledBand& detail) const
    {
        // sections_.back() is the section that buildSections has just assigned the detail band to.
        const Section& section = sections_.back();
        if (detail.band->master.isEmpty() || detail.band->master == bands_[section.master].band->name)
            return section.master;
        for (int candidate : section.details)
            if (bands_[candidate].band->name == detail.band->master)
                return candidate;
        throw ReportError(QStringLiteral("Das Detailband \"%1\" nennt das Datenband \"%2\", das vor ihm fehlt.")
                              .arg(detail.band->name, detail.band->master));
    }

    // Each dataset is opened at most once and shared by every band and expression that names it.
    // Its first row becomes current at once, so fields used outside data bands, such as in a
    // title, read that row.
    int slotFor(const QString& dataSetName, const ReportDataSets& dataSets)
    {
        const auto found = slotByName_.find(dataSetName);
        if (found != slotByName_.end())
            return found->second;
        // A name the datasets do not offer is reported to the user before anything is laid out.
        if (!dataSets.has(dataSetName))
            throw ReportError(QStringLiteral("Der Report verwendet den Datensatz \"%1\", den es nicht gibt.").arg(dataSetName));
        Slot slot;
        slot.data = dataSets.open(dataSetName);
        if (slot.data.rowCount() > 0)
            slot.current = &slot.data.rows().front();
        slots_.push_back(std::move(slot));
        const int index = static_cast<int>(slots_.size()) - 1;
        slotByName_[dataSetName] = index;
        return index;
    }

    // Returns the column index of a field, or rejects a field the dataset does not have.
    int columnOf(int slot, const QString& field) const
    {
        const auto column = slots_[slot].data.fieldIndex(field);
        if (!column)
            throw ReportError(QStringLiteral("Der Report verwendet das Feld \"%1\" des Datensatzes \"%2\", das es nicht gibt.")
                                  .arg(field, slots_[slot].data.name()));
        return *column;
    }

    // Binds every field reference in the expression to its slot and column. This can open datasets
    // that no data band uses.
    void resolveFields(Expression& expression, const ReportDataSets& dataSets)
    {
        expression.forEachField([&](FieldReference& reference) {
            reference.slot = slotFor(reference.dataSet, dataSets);
            reference.column = columnOf(reference.slot, reference.field);
        });
    }

    void openDataSets(const ReportDataSets& dataSets)
    {
        // The data bands first, so a dataset's rows are known before its fields are checked.
        for (CompiledBand& band : bands_) {
            if (band.band->kind == BandKind::MasterData || band.band->kind == BandKind::DetailData)
                band.slot = slotFor(band.band->dataSet, dataSets);
        }
        for (CompiledBand& band : bands_) {
            // These calls are made only for the errors they raise: they check that the link field
            // exists in the detail's dataset and that the master field (by default the same name)
            // exists in the parent's dataset. Later steps rely on both lookups succeeding.
            if (band.band->kind == BandKind::DetailData && !band.band->linkField.isEmpty()) {
                columnOf(band.slot, band.band->linkField);
                columnOf(bands_[band.masterBand].slot, band.band->masterField.isEmpty() ? band.band->linkField : band.band->masterField);
            }
            if (band.condition)
                resolveFields(*band.condition, dataSets);
            if (band.group)
                resolveFields(*band.group, dataSets);
            for (CompiledObject& object : band.objects) {
                for (Expression& expression : object.text.expressions())
                    resolveFields(expression, dataSets);
                if (object.condition)
                    resolveFields(*object.condition, dataSets);
                if (object.imageField)
                    resolveFields(*object.imageField, dataSets);
            }
        }
    }

    // Only data bands (slot >= 0) can be summed over. The first band with the name is used.
    int bandByName(const QString& name) const
    {
        for (int index = 0; index < static_cast<int>(bands_.size()); ++index)
            if (bands_[index].band->name == name && bands_[index].slot >= 0)
                return index;
        throw ReportError(QStringLiteral("Der Report summiert über das Datenband \"%1\", das es nicht gibt.").arg(name));
    }

    int sectionOfBand(int band) const
    {
        return band >= 0 ? bands_[band].section : -1;
    }

    // Each Sum reference gets an aggregator of its own, even if it repeats another. With no band
    // named, the owner's section master is used.
    void registerSums(Expression& expression, int ownerBand)
    {
        expression.forEachSum([&](SumReference& reference, Expression& argument) {
            Aggregator aggregator;
            aggregator.argument = &argument;
            if (!reference.band.isEmpty()) {
                aggregator.band = bandByName(reference.band);
            } else {
                // Bands outside any section, such as a title, page header or summary, fall back to
                // the first section. A sum in the summary therefore sums the first master band's
                // rows unless it names a band.
                const int section = bands_[ownerBand].section >= 0 ? bands_[ownerBand].section : (sections_.empty() ? -1 : 0);
                aggregator.band = section >= 0 ? sections_[section].master : -1;
            }
            if (aggregator.band >= 0)
                aggregator.groups.resize(sections_[bands_[aggregator.band].section].headers.size());
            reference.aggregator = static_cast<int>(aggregators_.size());
            aggregators_.push_back(std::move(aggregator));
        });
    }

    // Sums are collected only from object texts and object conditions; band conditions and group
    // expressions are not scanned. The index by band lets accumulate find a band's aggregators for
    // each row.
    void resolveSums()
    {
        for (int index = 0; index < static_cast<int>(bands_.size()); ++index)
            for (CompiledObject& object : bands_[index].objects) {
                for (Expression& expression : object.text.expressions())
                    registerSums(expression, index);
                if (object.condition)
                    registerSums(*object.condition, index);
            }
        for (int index = 0; index < static_cast<int>(aggregators_.size()); ++index)
            aggregatorsByBand_[aggregators_[index].band].push_back(index);
    }

    // The lowest y a content band may reach: the page height minus the bottom margin and the page
    // footers.
    double contentBottom() const
    {
        return report_.page.pageHeight() - report_.page.bottom - footerHeight_;
    }

    // Adds a page and resets every page sum. The report title goes only on the first page, above
    // the page headers. pageContentTop_ marks where content starts, so that ensureSpace and the
    // new-page headers can tell an empty page.
    void startPage()
    {
        // Pages of a report hold about as many items as the page before.
        const std::size_t expected = result_.pages.empty() ? 0 : result_.pages.back().items.size();
        result_.pages.emplace_back();
        result_.pages.back().items.reserve(expected);
        y_ = report_.page.top;
        for (Aggregator& aggregator : aggregators_)
            aggregator.page = std::monostate{};
        if (result_.pages.size() == 1)
            for (int index = 0; index < static_cast<int>(bands_.size()); ++index)
                if (bands_[index].band->kind == BandKind::ReportTitle)
                    emitBand(index);
        for (int index = 0; index < static_cast<int>(bands_.size()); ++index)
            if (bands_[index].band->kind == BandKind::PageHeader)
                emitBand(index);
        pageContentTop_ = y_;
    }

    // The cursor jumps to the footer area, so page footers sit at the foot of the page however
    // full it is.
    void finishPage()
    {
        y_ = contentBottom();
        for (int index = 0; index < static_cast<int>(bands_.size()); ++index)
            if (bands_[index].band->kind == BandKind::PageFooter)
                emitBand(index);
    }

    // A new page when `height` does not fit below the cursor (unless the page is still empty).
    void ensureSpace(double height)
    {
        // The second test stops endless page breaks: a band taller than a page is placed on an
        // empty page anyway, where emitBand cuts it. 1e-6 absorbs rounding.
        if (y_ + height > contentBottom() + 1e-6 && y_ > pageContentTop_ + 1e-6) {
            finishPage();
            startPage();
        }
    }

    // The heights of the band's growing texts for the current row (0: the object keeps its own).
    std::vector<double> grownHeights(int index)
    {
        // currentBand_ is set so that Line and sums in the texts read as they will when the band
        // is printed. Texts hidden by their condition or evaluating to nothing keep 0, and a
        // measured height never drops below the design height.
        CompiledBand& band = bands_[index];
        std::vector<double> heights(band.objects.size(), 0.0);
        const int previousBand = currentBand_;
        currentBand_ = index;
        for (std::size_t i = 0; i < band.objects.size(); ++i) {
            const CompiledObject& compiled = band.objects[i];
            const ReportObject& object = *compiled.object;
            if (object.kind != ObjectKind::Text || !object.canGrow)
                continue;
            if (compiled.condition && !isTrue(compiled.condition->evaluate(*this)))
                continue;
            const auto text = compiled.text.evaluate(*this, object.format, object.hideZero);
            if (text)
                heights[i] = std::max(object.height, measure_(*text, object.font, object.width));
        }
        currentBand_ = previousBand;
        return heights;
    }

    // Where the band's objects go for the current row: a growing text pushes every object that
    // starts below its own bottom down by as much as it grew, and the band keeps its margin below
    // the lowest object.
    struct Stretch {
        std::vector<double> shift;
        std::vector<double> height;
        double bandHeight = 0;
    };

    // Example: a band 20 high. Object A (y 0, height 10) grows to 25. Object B (y 12, height 5)
    // starts below A's bottom at 10, so it shifts by 15 and ends at 32. The nominal bottom is 17,
    // so the band becomes max(20, 32 + (20 - 17)) = 35.
    static Stretch stretch(const CompiledBand& band, const std::vector<double>& grown)
    {
        const std::size_t count = band.objects.size();
        Stretch result{std::vector<double>(count, 0.0), std::vector<double>(count, 0.0), band.band->height};
        double bottom = 0;
        double nominalBottom = 0;
        for (std::size_t j = 0; j < count; ++j) {
            const ReportObject& object = *band.objects[j].object;
            result.height[j] = grown[j] > 0 ? grown[j] : object.height;
            for (std::size_t i = 0; i < count; ++i) {
                const ReportObject& growing = *band.objects[i].object;
                // Only objects starting at or below the growing object's design bottom move;
                // objects beside it stay put. An object pushed by several texts takes the largest
                // growth.
                if (i != j && grown[i] > growing.height && object.y >= growing.y + growing.height - 1e-6)
                    result.shift[j] = std::max(result.shift[j], grown[i] - growing.height);
            }
            bottom = std::max(bottom, object.y + result.shift[j] + result.height[j]);
            nominalBottom = std::max(nominalBottom, object.y + object.height);
        }
        if (bottom > nominalBottom + 1e-6)
            result.bandHeight = std::max(band.band->height, bottom + std::max(0.0, band.band->height - nominalBottom));
        return result;
    }

    // The band's height for the current row, its growing texts included.
    double stretchedHeight(int index)
    {
        return stretch(bands_[index], grownHeights(index)).bandHeight;
    }

    // A band whose condition is false prints nothing and leaves the cursor where it was. Page
    // headers, page footers and the title skip the page-break check and the cutting, because
    // startPage and finishPage already place them.
    void emitBand(int index)
    {
        CompiledBand& band = bands_[index];
        const int previousBand = currentBand_;
        currentBand_ = index;
        if (band.condition && !isTrue(band.condition->evaluate(*this))) {
            currentBand_ = previousBand;
            return;
        }
        Stretch layout = stretch(band, grownHeights(index));
        double height = layout.bandHeight;
        const BandKind kind = band.band->kind;
        if (kind != BandKind::PageFooter && kind != BandKind::PageHeader && kind != BandKind::ReportTitle) {
            ensureSpace(height);
            // Set again after the possible page break, so the objects below evaluate as this band.
            currentBand_ = index;
            // What no page can hold is cut at the page's foot.
            height = std::max(band.band->height, std::min(height, contentBottom() - y_));
            for (std::size_t i = 0; i < band.objects.size(); ++i)
                layout.height[i] = std::min(layout.height[i], std::max(band.objects[i].object->height,
                                                                       height - band.objects[i].object->y - layout.shift[i]));
        }
        for (std::size_t i = 0; i < band.objects.size(); ++i)
            place(band.objects[i], layout.shift[i], layout.height[i]);
        y_ += height;
        currentBand_ = previousBand;
    }

    // Nothing is added when the object's condition fails, when its text evaluates to nothing, or
    // when an image ends up with no bytes; a field value that is not a blob counts as no bytes.
    // Growing texts are always wrapped, so they are drawn the way they were measured.
    void place(CompiledObject& compiled, double shift, double height)
    {
        if (compiled.condition && !isTrue(compiled.condition->evaluate(*this)))
            return;
        const ReportObject& object = *compiled.object;
        PageItem item;
        item.kind = object.kind;
        item.rect = QRectF(report_.page.left + object.x, y_ + object.y + shift, object.width, height);
        item.lineWidth = object.lineWidth;
        item.fill = object.fill;
        switch (object.kind) {
        case ObjectKind::Text: {
            auto text = compiled.text.evaluate(*this, object.format, object.hideZero);
            if (!text)
                return;
            item.text = std::move(*text);
            item.font = object.font;
            item.alignment = object.alignment;
            item.wordWrap = object.wordWrap || object.canGrow;
            break;
        }
        case ObjectKind::Image:
            if (compiled.imageField) {
                const ReportValue value = compiled.imageField->evaluate(*this);
                if (const auto* blob = std::get_if<platform::db::Blob>(&value))
                    item.image = blob->bytes;
            } else {
                item.image = compiled.imageFromFile;
            }
            if (item.image.isEmpty())
                return;
            break;
        case ObjectKind::Line:
        case ObjectKind::Rectangle:
            break;
        }
        auto& items = result_.pages.back().items;
        // The item's page and its position before the push are recorded for the page-count
        // replacement in run().
        if (item.text.contains(kPagesMarker))
            pageCountItems_.emplace_back(result_.pages.size() - 1, items.size());
        items.push_back(std::move(item));
    }

    // Adds the current row's value of every sum over this band to the grand total, the page sum
    // and every group level at once. resetGroups clears the levels when a new group starts.
    void accumulate(int band)
    {
        const auto found = aggregatorsByBand_.find(band);
        if (found == aggregatorsByBand_.end())
            return;
        const int previousBand = currentBand_;
        currentBand_ = band;
        for (int index : found->second) {
            Aggregator& aggregator = aggregators_[index];
            const ReportValue value = aggregator.argument->evaluate(*this);
            aggregator.total = addValues(aggregator.total, value);
            aggregator.page = addValues(aggregator.page, value);
            for (ReportValue& group : aggregator.groups)
                group = addValues(group, value);
        }
        currentBand_ = previousBand;
    }

    // Clears the sums of the given group level and all deeper levels, for aggregators over bands
    // of this section only.
    void resetGroups(int section, int fromLevel)
    {
        for (Aggregator& aggregator : aggregators_)
            if (sectionOfBand(aggregator.band) == section)
                for (std::size_t level = fromLevel; level < aggregator.groups.size(); ++level)
                    aggregator.groups[level] = std::monostate{};
    }

    // Footers are stored innermost first, so the ending levels print from the inside out.
    void emitFooters(const Section& section, int downToLevel)
    {
        for (int footer : section.footers)
            if (bands_[footer].level >= downToLevel)
                emitBand(footer);
    }

    using DetailIndex = std::unordered_map<QString, std::vector<int>>;

    // Groups the detail rows by the key of their link field. Without a link field, all rows share
    // the empty key, so every parent row gets every detail row. openDataSets has already checked
    // that the field exists.
    DetailIndex indexDetail(const CompiledBand& detail) const
    {
        DetailIndex index;
        const ReportDataSet& rows = slots_[detail.slot].data;
        const int column = detail.band->linkField.isEmpty() ? -1 : *rows.fieldIndex(detail.band->linkField);
        for (int row = 0; row < static_cast<int>(rows.rowCount()); ++row)
            index[column < 0 ? QString() : valueKey(rows.rows()[row][column])].push_back(row);
        return index;
    }

    // The rows of the section's detail band `d` under its parent's current row; null for none.
    const std::vector<int>* detailRows(const Section& section, const std::vector<DetailIndex>& indexes, std::size_t d) const
    {
        // The owner is the band being printed, so its current row is set. An unlinked detail looks
        // up the empty key, which holds all of its rows.
        const CompiledBand& detail = bands_[section.details[d]];
        const CompiledBand& owner = bands_[detail.masterBand];
        QString key;
        if (!detail.band->linkField.isEmpty()) {
            const QString& masterField = detail.band->masterField.isEmpty() ? detail.band->linkField : detail.band->masterField;
            const int column = *slots_[owner.slot].data.fieldIndex(masterField);
            key = valueKey((*slots_[owner.slot].current)[column]);
        }
        const auto found = indexes[d].find(key);
        return found == indexes[d].end() ? nullptr : &found->second;
    }

    // Tells whether any detail band under `parent` has rows for that parent's current row.
    bool hasDetails(const Section& section, const std::vector<DetailIndex>& indexes, int parent) const
    {
        for (std::size_t d = 0; d < section.details.size(); ++d)
            if (bands_[section.details[d]].masterBand == parent && detailRows(section, indexes, d))
                return true;
        return false;
    }

    // The detail bands under `parent` (the master band or a detail band) for its current row,
    // each followed by its own details. The last row printed under the parent keeps `closing`
    // (what must follow the parent's rows) on its page.
    void emitDetails(const Section& section, const std::vector<DetailIndex>& indexes, int parent, double closing)
    {
        // Finds the last detail band under the parent that has rows, because only its last row
        // carries `closing`. rowNumber restarts for each parent row, and the recursion follows
        // chains of detail bands.
        std::size_t lastWithRows = section.details.size();
        for (std::size_t d = 0; d < section.details.size(); ++d)
            if (bands_[section.details[d]].masterBand == parent && detailRows(section, indexes, d))
                lastWithRows = d;
        for (std::size_t d = 0; d < section.details.size(); ++d) {
            CompiledBand& detail = bands_[section.details[d]];
            if (detail.masterBand != parent)
                continue;
            const std::vector<int>* rows = detailRows(section, indexes, d);
            detail.rowNumber = 0;
            if (!rows)
                continue;
            Slot& slot = slots_[detail.slot];
            for (std::size_t i = 0; i < rows->size(); ++i) {
                slot.current = &slot.data.rows()[(*rows)[i]];
                ++detail.rowNumber;
                const double tail = d == lastWithRows && i + 1 == rows->size() ? closing : 0;
                // When that last row has details of its own, the closing space is handed down to
                // them instead of being kept here.
                const double kept = tail > 0 && hasDetails(section, indexes, section.details[d]) ? 0 : tail;
                // Break before summing, so the row counts on the page it is printed on.
                ensureSpace(stretchedHeight(section.details[d]) + kept);
                accumulate(section.details[d]);
                emitBand(section.details[d]);
                emitDetails(section, indexes, section.details[d], tail);
            }
        }
    }

    // The outermost group level whose key changes after the master row `row` (as many levels as
    // there are when none does), or nothing when no later row of the section is printed.
    std::optional<int> levelEndingAfter(const Section& section, std::size_t row, const std::vector<QString>& keys)
    {
        const CompiledBand& master = bands_[section.master];
        Slot& slot = slots_[master.slot];
        const auto* current = slot.current;
        const int previousBand = currentBand_;
        currentBand_ = section.master;
        std::optional<int> ending;
        for (std::size_t next = row + 1; next < slot.data.rowCount() && !ending; ++next) {
            slot.current = &slot.data.rows()[next];
            if (master.condition && !isTrue(master.condition->evaluate(*this)))
                continue;
            int level = 0;
            while (level < static_cast<int>(keys.size())
                   && valueKey(bands_[section.headers[level]].group->evaluate(*this)) == keys[level])
                ++level;
            ending = level;
        }
        slot.current = current;
        currentBand_ = previousBand;
        return ending;
    }

    // Each footer is measured with the rows current at the time of the call, not the ones it will
    // show when printed.
    double footersHeight(const Section& section, int fromLevel)
    {
        double height = 0;
        for (int footer : section.footers)
            if (bands_[footer].level >= fromLevel)
                height += stretchedHeight(footer);
        return height;
    }

    double summaryHeight()
    {
        double height = 0;
        for (std::size_t index = 0; index < bands_.size(); ++index)
            if (bands_[index].band->kind == BandKind::Summary)
                height += stretchedHeight(static_cast<int>(index));
        return height;
    }

    // What must follow the current master row on its page: the footers of the groups that end
    // with it and, after the report's last row, the summary. A total is never the first thing on
    // a page, away from the rows it sums.
    double closingAfter(const Section& section, int sectionIndex, std::size_t row, const std::vector<QString>& keys)
    {
        // A section with no footers that is not the last one never has anything to keep. When no
        // group ends, `ending` equals the number of headers, and no footer has that level, so the
        // result is 0.
        const bool lastSection = sectionIndex + 1 == static_cast<int>(sections_.size());
        if (section.footers.empty() && !lastSection)
            return 0;
        const std::optional<int> ending = levelEndingAfter(section, row, keys);
        if (!ending)
            return footersHeight(section, 0) + (lastSection ? summaryHeight() : 0);
        return footersHeight(section, *ending);
    }

    // Detail indexes are built once per section. For each master row that passes its condition,
    // the steps are: compute the group keys, find the outermost changed level, print the footers
    // of the groups that end (with the previous row current), reset and print the headers from
    // that level, then print the master row and its details.
    void runSection(int sectionIndex)
    {
        const Section& section = sections_[sectionIndex];
        CompiledBand& master = bands_[section.master];
        Slot& slot = slots_[master.slot];
        std::vector<DetailIndex> detailIndexes;
        for (int detail : section.details)
            detailIndexes.push_back(indexDetail(bands_[detail]));
        resetGroups(sectionIndex, 0);
        master.rowNumber = 0;
        const std::vector<platform::db::Value>* previous = nullptr;
        std::vector<QString> previousKeys;
        for (std::size_t index = 0; index < slot.data.rowCount(); ++index) {
            const auto& row = slot.data.rows()[index];
            slot.current = &row;
            currentBand_ = section.master;
            if (master.condition && !isTrue(master.condition->evaluate(*this)))
                continue;
            std::vector<QString> keys;
            for (int header : section.headers)
                keys.push_back(valueKey(bands_[header].group->evaluate(*this)));
            // Between bands no band is current; the helpers below set their own.
            currentBand_ = -1;
            // The first row prints every header (changed 0). Later rows start at "nothing changed"
            // (the number of headers), which the loop below lowers.
            int changed = previous ? static_cast<int>(keys.size()) : 0;
            for (std::size_t level = 0; previous && level < keys.size(); ++level)
                if (keys[level] != previousKeys[level]) {
                    changed = static_cast<int>(level);
                    break;
                }
            if (previous && changed < static_cast<int>(keys.size())) {
                // The footers show the group that ends: its last row is current.
                slot.current = previous;
                emitFooters(section, changed);
                slot.current = &row;
            }
            // This is measured before the headers print, so a header kept with its data also keeps
            // the closing bands.
            const double closing = closingAfter(section, sectionIndex, index, keys);
            // A row with details keeps the closing bands with its last detail row instead.
            const double kept = closing > 0 && hasDetails(section, detailIndexes, section.master) ? 0 : closing;
            for (int level = changed; level < static_cast<int>(section.headers.size()); ++level) {
                resetGroups(sectionIndex, level);
                const CompiledBand& header = bands_[section.headers[level]];
                // A header marked for a new page starts one unless the page holds no content yet.
                if (header.band->newPage && y_ > pageContentTop_ + 1e-6) {
                    finishPage();
                    startPage();
                }
                // Reserves room for the header, this master row and the closing bands together, so
                // a header never ends a page alone.
                if (header.band->keepWithData)
                    ensureSpace(stretchedHeight(section.headers[level]) + stretchedHeight(section.master) + kept);
                emitBand(section.headers[level]);
            }
            ++master.rowNumber;
            // The page breaks before summing, so the row counts toward the page sum of the page it
            // is printed on.
            ensureSpace(stretchedHeight(section.master) + kept);
            accumulate(section.master);
            emitBand(section.master);
            emitDetails(section, detailIndexes, section.master, closing);
            previous = &row;
            previousKeys = std::move(keys);
        }
        // previous stays null when no row was printed, and then no footers are printed either.
        if (previous) {
            slot.current = previous;
            // In the last section, the final footers and the summary are kept together; run()
            // prints the summary after this.
            if (sectionIndex + 1 == static_cast<int>(sections_.size()))
                ensureSpace(footersHeight(section, 0) + summaryHeight());
            emitFooters(section, 0);
        }
    }

    // report_ and measure_ are references; LayoutRun lives only for one layOut call.
    const ReportTemplate& report_;
    QString imageFolder_;
    QDateTime printedAt_;
    const ReportLayout::TextMeasure& measure_;
    std::vector<CompiledBand> bands_;
    std::vector<Section> sections_;
    std::vector<Slot> slots_;
    std::map<QString, int> slotByName_;
    std::vector<Aggregator> aggregators_;
    std::map<int, std::vector<int>> aggregatorsByBand_;
    PreparedReport result_;
    // A page index and an item index for each text that contains the page-count marker.
    std::vector<std::pair<std::size_t, std::size_t>> pageCountItems_;
    // The vertical cursor, measured from the top of the page in the template's units.
    double y_ = 0;
    double pageContentTop_ = 0;
    double footerHeight_ = 0;
    int currentBand_ = -1;
};

}  // namespace

// An empty measure function falls back to wrappedTextHeight.
ReportLayout::ReportLayout(const ReportDataSets& dataSets, QString imageFolder, QDateTime printedAt, TextMeasure measure)
    : dataSets_(dataSets)
    , imageFolder_(std::move(imageFolder))
    , printedAt_(std::move(printedAt))
    , measure_(measure ? std::move(measure) : TextMeasure(wrappedTextHeight))
{
}

// Each call builds a new run, so no cursor, sums or opened datasets carry over between calls.
// Errors in the template surface as ReportError while the run is built.
PreparedReport ReportLayout::layOut(const ReportTemplate& report) const
{
    return LayoutRun(report, dataSets_, imageFolder_, printedAt_, measure_).run();
}

// The texts of all text items, page by page in order of placement, with page counts already filled
// in.
QStringList PreparedReport::texts() const
{
    QStringList texts;
    for (const PreparedPage& page : pages)
        for (const PageItem& item : page.items)
            if (item.kind == ObjectKind::Text)
                texts.append(item.text);
    return texts;
}

}  // namespace platform::report
