#pragma once

#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportTemplate.h"

#include <QString>
#include <QStringList>

#include <QByteArray>

#include <functional>
#include <vector>

namespace platform {
class Prompts;
}

namespace platform::report {

// The designer window as a logic object: one template file open, a selected band and object,
// and the edits a bookkeeper makes (place, move and resize objects, change an object's text,
// font, alignment and format, add and remove bands and objects, put in a field of a dataset),
// the preview with the live datasets, and saving back to the file. Every edit can be undone and
// redone; a drag of the mouse is one edit. The widget draws the bands and passes mouse and field
// edits through.
class ReportDesigner {
public:
    using ShowPreview = std::function<void(const ReportTemplate&)>;

    ReportDesigner(Prompts& prompts, const ReportDataSets& dataSets, ShowPreview preview);

    QString Caption;
    QString FileName;
    ReportTemplate Template;
    bool Modified = false;
    int SelectedBand = -1;
    int SelectedObject = -1;

    // Opens a template file; ReportError when it cannot be read.
    void open(const QString& fileName);

    ReportBand* selectedBand();
    ReportObject* selectedObject();
    void select(int band, int object = -1);

    // Edits of the selected object; positions and sizes in mm, never outside the band's left and top.
    void setGeometry(double x, double y, double width, double height);
    void moveBy(double dx, double dy);
    // A text that does not parse is refused with its message and the object keeps its text.
    bool setText(const QString& text);
    void setFont(const TextFont& font);
    // Horizontal and vertical alignment together.
    void setAlignment(Qt::Alignment alignment);
    // The text grows with its wrapped lines, and its band with it.
    void setCanGrow(bool grow);
    void setFormat(ValueFormat format);
    void setHideZero(bool hide);
    void setBandHeight(double height);
    // The selected band's dataset (data bands), group expression (group headers) and condition;
    // an expression that does not parse is refused with its message and the band keeps its own.
    void setBandDataSet(const QString& dataSet);
    bool setBandGroup(const QString& expression);
    bool setBandCondition(const QString& expression);
    bool setObjectCondition(const QString& expression);

    // A band after the selected one (at the end when none is selected).
    void addBand(BandKind kind, const QString& dataSet = {});
    void removeBand();
    void addObject(ObjectKind kind);
    // An image object showing a file of the program folder (or any path).
    void addImage(const QString& file);
    void removeObject();
    // A text object showing `DataSet."Feld"` in the selected band.
    void insertField(const QString& dataSet, const QString& field);

    QStringList dataSetNames() const;
    // The fields a dataset offers (its statement runs).
    QStringList fieldsOf(const QString& dataSet) const;

    // Back to the template before the last edit, and forward again; the selection follows.
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    void UndoClick();
    void RedoClick();
    // Ends a drag: the next geometry edit is an edit of its own.
    void endGesture() { gesture_.clear(); }

    void PreviewClick();
    // Writes the file; false when it could not be written (said).
    bool SaveClick();
    // Before the window closes: unsaved changes are saved, dropped or the window stays (false).
    bool CloseQuery();

private:
    struct Step {
        ReportTemplate layout;
        int band = -1;
        int object = -1;
    };
    // After each edit: records the template before it as one undo step when the edit changed
    // anything. Edits with the same `gesture` key in a row are one step (a drag).
    void changed(const QString& gesture = {});
    // A new object in the selected band, selected; the caller records the edit.
    ReportObject* appendObject(ObjectKind kind);
    Step current() const { return {Template, SelectedBand, SelectedObject}; }
    void restore(Step step);
    // One step back (undo to redo) or forward (redo to undo).
    void travel(std::vector<Step>& from, std::vector<Step>& to);
    bool parses(const QString& expression);
    // Stores an expression that parses into `target` (nothing selected: nullptr).
    bool storeExpression(QString* target, const QString& expression);
    template <class Edit>
    void editSelected(Edit edit)
    {
        if (ReportObject* object = selectedObject()) {
            edit(*object);
            changed();
        }
    }

    Prompts& prompts_;
    const ReportDataSets& dataSets_;
    ShowPreview preview_;
    // The template as last recorded and as last saved, to tell what an edit changed.
    Step recorded_;
    QByteArray recordedXml_;
    QByteArray savedXml_;
    std::vector<Step> undo_;
    std::vector<Step> redo_;
    QString gesture_;
};

}  // namespace platform::report
