/*
 * Draws a ReportDesigner's template as bands stacked top to bottom, each under a title strip, and
 * turns mouse presses and drags on that drawing into selections and geometry edits; the window
 * around it adds a toolbar, a property form and a tree of dataset fields. Every change, whether
 * from the toolbar, the form or the canvas, goes to the logic object, and afterwards showSelection
 * copies the selected object and band back into the form. The showing_ flag is set while the form
 * is refilled, so the widgets' change signals fired by that refill are not taken as user edits. A
 * mouse release calls endGesture, so all the moves of one drag stay a single undo step.
 */
#include "platform/report/ReportDesignerWindow.h"

#include "platform/report/ReportDesigner.h"
#include "platform/ui/ScreenFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace platform::report {

namespace {

// Tolerance in mm by which a click may miss an object's rectangle and still hit it, and half the
// side of the resize square centred on its lower right corner; at 3 px per mm it is 4.5 px.
constexpr double kHandleMm = 1.5;

// The order of these entries is the order of the add-band menu, and the captions are shown to the
// user.
const std::pair<BandKind, const char*> kAddableBands[] = {
    {BandKind::ReportTitle, "Reporttitel"}, {BandKind::PageHeader, "Seitenkopf"},
    {BandKind::GroupHeader, "Gruppenkopf"}, {BandKind::MasterData, "Hauptdaten"},
    {BandKind::DetailData, "Detaildaten"}, {BandKind::GroupFooter, "Gruppenfuss"},
    {BandKind::Summary, "Zusammenfassung"}, {BandKind::PageFooter, "Seitenfuss"}};

}  // namespace

DesignerCanvas::DesignerCanvas(ReportDesigner& logic, QWidget* parent) : QWidget(parent), logic_(logic)
{
    setObjectName(QStringLiteral("canvas"));
    // Without tracking, move events arrive only while a button is held, so mouseMoveEvent only
    // sees drags.
    setMouseTracking(false);
    setAutoFillBackground(true);
}

// Adds, for each band above, its title strip and its height in pixels, then this band's own title,
// so the result is where the band's drawing area starts. For example, bands of 20 mm and 10 mm
// above give 16+60+16+30 = 122, plus 16 = 138. Rounding once at the end keeps pixel errors from
// adding up. Passing the band count gives the bottom of the last band plus one more title strip.
int DesignerCanvas::bandTop(int band) const
{
    double top = 0;
    for (int index = 0; index < band; ++index)
        top += kBandTitleHeight + logic_.Template.bands[index].height * kPixelsPerMm;
    return qRound(top) + kBandTitleHeight;
}

// The page width plus 2 px for the outline, and everything below the last band plus 10 px; with no
// bands the height is 16 + 10 = 26.
QSize DesignerCanvas::sizeHint() const
{
    const int bands = static_cast<int>(logic_.Template.bands.size());
    return QSize(qRound(logic_.Template.page.pageWidth() * kPixelsPerMm) + 2, bandTop(bands) + 10);
}

// Object positions are in mm, relative to the band's area and the page's left margin. Each side is
// at least 2 px, so an object with zero width or height is still drawn and can be clicked.
QRectF DesignerCanvas::objectRect(int band, int object) const
{
    const ReportObject& item = logic_.Template.bands[band].objects[object];
    const double left = logic_.Template.page.left * kPixelsPerMm;
    return QRectF(left + item.x * kPixelsPerMm, bandTop(band) + item.y * kPixelsPerMm,
                  std::max(2.0, item.width * kPixelsPerMm), std::max(2.0, item.height * kPixelsPerMm));
}

void DesignerCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const double width = logic_.Template.page.pageWidth() * kPixelsPerMm;
    for (int band = 0; band < static_cast<int>(logic_.Template.bands.size()); ++band) {
        const ReportBand& data = logic_.Template.bands[band];
        const int top = bandTop(band);
        const QRectF title(0, top - kBandTitleHeight, width, kBandTitleHeight);
        // The selected band's title strip is tinted so that the band also stands out when no
        // object is selected.
        painter.fillRect(title, band == logic_.SelectedBand ? QColor(0xc8, 0xdc, 0xf0) : QColor(0xe8, 0xe8, 0xe8));
        painter.setPen(Qt::black);
        QString caption = bandKindCaption(data.kind) + QStringLiteral(": ") + data.name;
        if (!data.dataSet.isEmpty())
            caption += QStringLiteral(" (") + data.dataSet + QStringLiteral(")");
        painter.drawText(title.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, caption);
        painter.setPen(QPen(Qt::lightGray, 1, Qt::DashLine));
        painter.drawRect(QRectF(0, top, width, data.height * kPixelsPerMm));
        for (int object = 0; object < static_cast<int>(data.objects.size()); ++object) {
            const ReportObject& item = data.objects[object];
            const QRectF area = objectRect(band, object);
            const bool selected = band == logic_.SelectedBand && object == logic_.SelectedObject;
            painter.setPen(QPen(selected ? Qt::blue : Qt::gray, selected ? 2 : 1));
            painter.drawRect(area);
            painter.setPen(Qt::black);
            QFont font(item.font.family);
            // 1 pt is 0.3528 mm, so a 10 pt font becomes 10 × 0.3528 × 3 ≈ 10.6, which rounds to
            // 11 px; the size never drops below 6 px, so even tiny text stays legible.
            font.setPixelSize(std::max(6, qRound(item.font.pointSize * 0.3528 * kPixelsPerMm)));
            font.setBold(item.font.bold);
            font.setItalic(item.font.italic);
            painter.setFont(font);
            // Text objects show their expression as written, not its value, and images show a
            // caption with their file and field; lines and rectangles get only their outline.
            const QString shown = item.kind == ObjectKind::Text ? item.text
                                : item.kind == ObjectKind::Image ? QStringLiteral("Bild ") + item.imageFile + item.imageField
                                                                 : QString();
            painter.drawText(area, static_cast<int>(item.alignment), shown);
        }
    }
}

// Bands are searched from the top down. Within a band the objects are searched from last to first,
// so the one painted last, and therefore on top, wins. An object hit counts before its band. A
// click in a band's title or area that misses every object selects only the band. A click below
// all bands changes nothing.
void DesignerCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    for (int band = 0; band < static_cast<int>(logic_.Template.bands.size()); ++band) {
        const auto& objects = logic_.Template.bands[band].objects;
        for (int object = static_cast<int>(objects.size()) - 1; object >= 0; --object) {
            const QRectF area = objectRect(band, object);
            const double handle = kHandleMm * kPixelsPerMm;
            if (!area.adjusted(-handle, -handle, handle, handle).contains(at))
                continue;
            logic_.select(band, object);
            // A press inside the square of 2 × handle centred on the lower right corner resizes
            // the object; anywhere else in the widened rectangle moves it.
            drag_ = QRectF(area.bottomRight() - QPointF(handle, handle), QSizeF(2 * handle, 2 * handle)).contains(at)
                      ? Drag::Resize : Drag::Move;
            dragStart_ = at;
            const ReportObject& item = objects[object];
            // The geometry at the press is kept in mm. Each move recomputes from it and the total
            // offset since the press, so a clamp applied by setGeometry on one move does not carry
            // into the next.
            startGeometry_ = QRectF(item.x, item.y, item.width, item.height);
            emit selectionChanged();
            update();
            return;
        }
        const int top = bandTop(band);
        if (at.y() >= top - kBandTitleHeight && at.y() < top + logic_.Template.bands[band].height * kPixelsPerMm) {
            logic_.select(band);
            emit selectionChanged();
            update();
            return;
        }
    }
}

// Without a press on an object, drag_ is None and nothing happens. The offset is converted from
// pixels to mm, so 30 px to the right is 10 mm. A move keeps the size and a resize keeps the top
// left corner. Each call is a geometry edit, and the logic merges those of one drag into one undo
// step.
void DesignerCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (drag_ == Drag::None)
        return;
    const QPointF delta = (event->position() - dragStart_) / kPixelsPerMm;
    if (drag_ == Drag::Move)
        logic_.setGeometry(startGeometry_.x() + delta.x(), startGeometry_.y() + delta.y(), startGeometry_.width(),
                           startGeometry_.height());
    else
        logic_.setGeometry(startGeometry_.x(), startGeometry_.y(), startGeometry_.width() + delta.x(),
                           startGeometry_.height() + delta.y());
    emit geometryChanged();
    update();
}

// Release also ends the gesture in the logic, so the next drag or spin-box change becomes an undo
// step of its own.
void DesignerCanvas::mouseReleaseEvent(QMouseEvent*)
{
    drag_ = Drag::None;
    logic_.endGesture();
}

ReportDesignerWindow::ReportDesignerWindow(ReportDesigner& logic, QWidget* parent)
    : QDialog(parent)
    , logic_(logic)
    , canvas_(new DesignerCanvas(logic, this))
    , fields_(new QTreeWidget(this))
    , text_(new QLineEdit(this))
    , x_(new QDoubleSpinBox(this))
    , y_(new QDoubleSpinBox(this))
    , width_(new QDoubleSpinBox(this))
    , height_(new QDoubleSpinBox(this))
    , fontFamily_(new QFontComboBox(this))
    , fontSize_(new QDoubleSpinBox(this))
    , bold_(new QCheckBox(QStringLiteral("Fett"), this))
    , italic_(new QCheckBox(QStringLiteral("Kursiv"), this))
    , align_(new QComboBox(this))
    , valign_(new QComboBox(this))
    , grow_(new QCheckBox(QStringLiteral("Mit dem Text wachsen"), this))
    , format_(new QComboBox(this))
    , hideZero_(new QCheckBox(QStringLiteral("Null ausblenden"), this))
    , objectCondition_(new QLineEdit(this))
    , bandHeight_(new QDoubleSpinBox(this))
    , bandDataSet_(new QComboBox(this))
    , bandGroup_(new QLineEdit(this))
    , bandCondition_(new QLineEdit(this))
{
    setWindowTitle(logic_.Caption);
    text_->setObjectName(QStringLiteral("text"));
    // Positions, sizes and the band height share a range of 0 to 400 mm with one decimal; a value
    // from the template outside it is clamped by the box.
    for (QDoubleSpinBox* box : {x_, y_, width_, height_, bandHeight_}) {
        box->setRange(0, 400);
        box->setDecimals(1);
        box->setSuffix(QStringLiteral(" mm"));
    }
    fontSize_->setRange(4, 72);
    fontSize_->setDecimals(1);
    // Index 0, 1, 2 stands for left, centre, right and for top, middle, bottom; showSelection and
    // applyProperties both rely on this order.
    align_->addItems({QStringLiteral("Links"), QStringLiteral("Zentriert"), QStringLiteral("Rechts")});
    valign_->addItems({QStringLiteral("Oben"), QStringLiteral("Mitte"), QStringLiteral("Unten")});
    fontFamily_->setObjectName(QStringLiteral("fontFamily"));
    italic_->setObjectName(QStringLiteral("italic"));
    valign_->setObjectName(QStringLiteral("valign"));
    grow_->setObjectName(QStringLiteral("grow"));
    // The index is cast directly to ValueFormat and back, so these entries must stay in the order
    // of that enum's values.
    format_->addItems({QStringLiteral("Ohne"), QStringLiteral("Betrag"), QStringLiteral("Datum"), QStringLiteral("Prozent"),
                       QStringLiteral("Ganzzahl")});

    auto* toolbar = new QHBoxLayout;
    const auto addButton = [&](const QString& caption, auto action) {
        auto* button = new QPushButton(caption, this);
        // Without this, Enter in a line edit, which also finishes editing, would press a default
        // button of the dialog.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, action);
        toolbar->addWidget(button);
        return button;
    };
    auto* bandMenu = new QMenu(this);
    for (const auto& [kind, caption] : kAddableBands)
        bandMenu->addAction(QString::fromUtf8(caption), this, [this, kind = kind] {
            // A master or detail data band starts with the first dataset when any exists; other
            // kinds get none.
            const QString dataSet = (kind == BandKind::MasterData || kind == BandKind::DetailData) && !logic_.dataSetNames().isEmpty()
                                        ? logic_.dataSetNames().front() : QString();
            logic_.addBand(kind, dataSet);
            // The canvas size depends on the bands, so its hint is recomputed and the widget
            // resized, which lets the scroll area show the new band.
            canvas_->updateGeometry();
            canvas_->adjustSize();
            showSelection();
        });
    auto* addBand = new QToolButton(this);
    addBand->setText(QStringLiteral("Band hinzufügen"));
    addBand->setMenu(bandMenu);
    addBand->setPopupMode(QToolButton::InstantPopup);
    undo_ = addButton(QStringLiteral("Rückgängig"), [this] { logic_.UndoClick(); showSelection(); });
    redo_ = addButton(QStringLiteral("Wiederholen"), [this] { logic_.RedoClick(); showSelection(); });
    undo_->setObjectName(QStringLiteral("undo"));
    redo_->setObjectName(QStringLiteral("redo"));
    undo_->setToolTip(QStringLiteral("Rückgängig (Ctrl+Z)"));
    redo_->setToolTip(QStringLiteral("Wiederholen (Ctrl+Y)"));
    // The text fields keep their own undo while one of them has the focus.
    for (const auto& [keys, button] : {std::pair{QKeySequence::Undo, undo_}, std::pair{QKeySequence::Redo, redo_}}) {
        // The shortcuts only click the buttons, and showSelection disables those when there is
        // nothing to undo or redo, so the keys then do nothing.
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
    }
    toolbar->addWidget(addBand);
    addButton(QStringLiteral("Band entfernen"), [this] { logic_.removeBand(); canvas_->adjustSize(); showSelection(); });
    addButton(QStringLiteral("Text"), [this] { logic_.addObject(ObjectKind::Text); showSelection(); });
    addButton(QStringLiteral("Linie"), [this] { logic_.addObject(ObjectKind::Line); showSelection(); });
    addButton(QStringLiteral("Rechteck"), [this] { logic_.addObject(ObjectKind::Rectangle); showSelection(); });
    addButton(QStringLiteral("Bild..."), [this] {
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Bild wählen"), QString(),
                                                          QStringLiteral("Bilder (*.png *.jpg *.jpeg *.bmp)"));
        // An empty name means the dialog was cancelled, and nothing is added.
        if (!file.isEmpty()) {
            logic_.addImage(file);
            showSelection();
        }
    });
    addButton(QStringLiteral("Objekt entfernen"), [this] { logic_.removeObject(); showSelection(); });
    addButton(QStringLiteral("Vorschau"), [this] { logic_.PreviewClick(); });
    addButton(QStringLiteral("Speichern"), [this] { logic_.SaveClick(); });
    // Accept ends in done(), where CloseQuery can still keep the window open.
    addButton(QStringLiteral("Schliessen"), [this] { accept(); });
    toolbar->addStretch();

    auto* properties = new QFormLayout;
    properties->addRow(QStringLiteral("Text / Ausdruck"), text_);
    properties->addRow(QStringLiteral("Links"), x_);
    properties->addRow(QStringLiteral("Oben"), y_);
    properties->addRow(QStringLiteral("Breite"), width_);
    properties->addRow(QStringLiteral("Höhe"), height_);
    properties->addRow(QStringLiteral("Schriftart"), fontFamily_);
    properties->addRow(QStringLiteral("Schriftgrösse"), fontSize_);
    auto* style = new QHBoxLayout;
    style->addWidget(bold_);
    style->addWidget(italic_);
    properties->addRow(QString(), style);
    properties->addRow(QStringLiteral("Ausrichtung"), align_);
    properties->addRow(QStringLiteral("Vertikal"), valign_);
    properties->addRow(QString(), grow_);
    properties->addRow(QStringLiteral("Format"), format_);
    properties->addRow(QString(), hideZero_);
    properties->addRow(QStringLiteral("Bedingung"), objectCondition_);
    properties->addRow(QStringLiteral("Bandhöhe"), bandHeight_);
    properties->addRow(QStringLiteral("Datensatz"), bandDataSet_);
    properties->addRow(QStringLiteral("Gruppe nach"), bandGroup_);
    properties->addRow(QStringLiteral("Band-Bedingung"), bandCondition_);
    // The dataset names are read once here; the list does not change while the window is open.
    bandDataSet_->addItems(logic_.dataSetNames());
    bandDataSet_->setObjectName(QStringLiteral("bandDataSet"));
    bandGroup_->setObjectName(QStringLiteral("bandGroup"));
    fields_->setHeaderLabel(QStringLiteral("Datenfelder"));
    fields_->setObjectName(QStringLiteral("fields"));
    auto* side = new QVBoxLayout;
    side->addLayout(properties);
    side->addWidget(fields_);

    auto* scroll = new QScrollArea(this);
    scroll->setWidget(canvas_);
    // Brings the canvas to its size hint before the window first shows.
    canvas_->adjustSize();
    auto* body = new QHBoxLayout;
    body->addWidget(scroll, 3);
    body->addLayout(side, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolbar);
    layout->addLayout(body);
    platform::resizeWithinScreen(*this, {1200, 700});

    connect(canvas_, &DesignerCanvas::selectionChanged, this, &ReportDesignerWindow::showSelection);
    connect(canvas_, &DesignerCanvas::geometryChanged, this, &ReportDesignerWindow::showSelection);
    // Only a text that differs from the stored one is sent, so leaving the field unchanged records
    // no edit. A refused text is replaced by the stored one, because showSelection runs either
    // way.
    connect(text_, &QLineEdit::editingFinished, this, [this] {
        if (!showing_ && logic_.selectedObject() && text_->text() != logic_.selectedObject()->text)
            logic_.setText(text_->text());
        showSelection();
    });
    // An expression field takes its text when it is left; a refused one shows the stored text again.
    const auto expressionField = [this](QLineEdit* field, auto apply) {
        connect(field, &QLineEdit::editingFinished, this, [this, apply] {
            if (!showing_)
                apply();
            showSelection();
        });
    };
    expressionField(objectCondition_, [this] {
        // Comparing against the stored value keeps a mere focus change from calling the setter.
        if (logic_.selectedObject() && objectCondition_->text() != logic_.selectedObject()->condition)
            logic_.setObjectCondition(objectCondition_->text());
    });
    expressionField(bandGroup_, [this] {
        if (logic_.selectedBand() && bandGroup_->text() != logic_.selectedBand()->groupExpression)
            logic_.setBandGroup(bandGroup_->text());
    });
    expressionField(bandCondition_, [this] {
        if (logic_.selectedBand() && bandCondition_->text() != logic_.selectedBand()->condition)
            logic_.setBandCondition(bandCondition_->text());
    });
    // This also fires when showSelection sets the current text, which showing_ filters out.
    connect(bandDataSet_, &QComboBox::currentTextChanged, this, [this](const QString& dataSet) {
        if (!showing_ && logic_.selectedBand()) {
            logic_.setBandDataSet(dataSet);
            showSelection();
        }
    });
    // Any change in these boxes pushes the whole form again through applyProperties.
    for (QDoubleSpinBox* box : {x_, y_, width_, height_, fontSize_, bandHeight_})
        connect(box, &QDoubleSpinBox::valueChanged, this, &ReportDesignerWindow::applyProperties);
    for (QCheckBox* box : {bold_, italic_, grow_})
        connect(box, &QCheckBox::toggled, this, &ReportDesignerWindow::applyProperties);
    // Only a family the user picks changes the object's: the box shows the closest installed one.
    connect(fontFamily_, &QFontComboBox::currentFontChanged, this, [this](const QFont& chosen) {
        if (showing_ || !logic_.selectedObject())
            return;
        // Starts from the stored font so that only the family changes and the size and style stay
        // as they are.
        TextFont font = logic_.selectedObject()->font;
        font.family = chosen.family();
        logic_.setFont(font);
        showSelection();
    });
    connect(valign_, &QComboBox::currentIndexChanged, this, &ReportDesignerWindow::applyProperties);
    connect(hideZero_, &QCheckBox::toggled, this, &ReportDesignerWindow::applyProperties);
    connect(align_, &QComboBox::currentIndexChanged, this, &ReportDesignerWindow::applyProperties);
    connect(format_, &QComboBox::currentIndexChanged, this, &ReportDesignerWindow::applyProperties);
    connect(fields_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // Top-level items are datasets; only a double-click on a field under one inserts it.
        if (!item->parent())
            return;
        logic_.insertField(item->parent()->text(0), item->text(0));
        showSelection();
    });
    fillFieldList();
    showSelection();
}

// Runs only from the constructor; fieldsOf runs each dataset's statement, so opening the window
// runs every statement once.
void ReportDesignerWindow::fillFieldList()
{
    for (const QString& dataSet : logic_.dataSetNames()) {
        auto* top = new QTreeWidgetItem(fields_, {dataSet});
        for (const QString& field : logic_.fieldsOf(dataSet))
            new QTreeWidgetItem(top, {field});
    }
}

// The object fields are enabled only with a selected object, and the band fields only with a
// selected band of a suitable kind. With nothing selected, the form keeps its last values but is
// disabled. The canvas is resized and repainted, because an edit, undo or redo may change band
// heights.
void ReportDesignerWindow::showSelection()
{
    showing_ = true;
    const ReportObject* object = logic_.selectedObject();
    for (QWidget* field : std::initializer_list<QWidget*>{text_, x_, y_, width_, height_, fontFamily_, fontSize_, bold_, italic_,
                                                          align_, valign_, grow_, format_, hideZero_, objectCondition_})
        field->setEnabled(object != nullptr);
    undo_->setEnabled(logic_.canUndo());
    redo_->setEnabled(logic_.canRedo());
    const ReportBand* selectedBand = logic_.selectedBand();
    const bool dataBand = selectedBand && (selectedBand->kind == BandKind::MasterData || selectedBand->kind == BandKind::DetailData);
    bandHeight_->setEnabled(selectedBand != nullptr);
    bandCondition_->setEnabled(selectedBand != nullptr);
    bandDataSet_->setEnabled(dataBand);
    bandGroup_->setEnabled(selectedBand && selectedBand->kind == BandKind::GroupHeader);
    if (object) {
        text_->setText(object->text);
        x_->setValue(object->x);
        y_->setValue(object->y);
        width_->setValue(object->width);
        height_->setValue(object->height);
        fontFamily_->setCurrentFont(QFont(object->font.family));
        fontSize_->setValue(object->font.pointSize);
        bold_->setChecked(object->font.bold);
        italic_->setChecked(object->font.italic);
        // Right takes precedence over centre, and no horizontal flag shows as left. Top is checked
        // first, then bottom, and anything else shows as middle. For example,
        // AlignRight|AlignVCenter gives indices 2 and 1.
        align_->setCurrentIndex(object->alignment & Qt::AlignRight ? 2 : (object->alignment & Qt::AlignHCenter ? 1 : 0));
        valign_->setCurrentIndex(object->alignment & Qt::AlignTop ? 0 : (object->alignment & Qt::AlignBottom ? 2 : 1));
        grow_->setChecked(object->canGrow);
        format_->setCurrentIndex(static_cast<int>(object->format));
        hideZero_->setChecked(object->hideZero);
        objectCondition_->setText(object->condition);
    }
    if (selectedBand) {
        bandHeight_->setValue(selectedBand->height);
        // On this non-editable box only a name from the list is selected; an unknown dataset
        // leaves the previous item shown.
        bandDataSet_->setCurrentText(selectedBand->dataSet);
        bandGroup_->setText(selectedBand->groupExpression);
        bandCondition_->setText(selectedBand->condition);
    }
    setWindowTitle(logic_.Caption + (logic_.Modified ? QStringLiteral(" *") : QString()));
    canvas_->adjustSize();
    canvas_->update();
    showing_ = false;
}

// One change sends every field to the logic through its own setter. Since an edit is recorded only
// when it changes the template, setters called with unchanged values add no undo steps.
void ReportDesignerWindow::applyProperties()
{
    if (showing_)
        return;
    if (const ReportObject* object = logic_.selectedObject()) {
        logic_.setGeometry(x_->value(), y_->value(), width_->value(), height_->value());
        // The family is kept from the stored font, because only the font box handles it.
        TextFont font = object->font;
        font.pointSize = fontSize_->value();
        font.bold = bold_->isChecked();
        font.italic = italic_->isChecked();
        logic_.setFont(font);
        const Qt::Alignment horizontal = align_->currentIndex() == 2 ? Qt::AlignRight
                                       : align_->currentIndex() == 1 ? Qt::AlignHCenter : Qt::AlignLeft;
        const Qt::Alignment vertical = valign_->currentIndex() == 0 ? Qt::AlignTop
                                     : valign_->currentIndex() == 2 ? Qt::AlignBottom : Qt::AlignVCenter;
        logic_.setAlignment(horizontal | vertical);
        logic_.setCanGrow(grow_->isChecked());
        logic_.setFormat(static_cast<ValueFormat>(format_->currentIndex()));
        logic_.setHideZero(hideZero_->isChecked());
    }
    // The band height goes through its own setter on every call; an unchanged height records
    // nothing.
    if (logic_.selectedBand() && bandHeight_->isEnabled())
        logic_.setBandHeight(bandHeight_->value());
    showSelection();
}

// Closing by button, Escape or the title bar all pass here, and when CloseQuery returns false the
// dialog stays open.
void ReportDesignerWindow::done(int result)
{
    if (!logic_.CloseQuery())
        return;
    QDialog::done(result);
}

}  // namespace platform::report
