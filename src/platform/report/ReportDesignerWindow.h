#pragma once

#include <QDialog>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QPushButton;
class QLineEdit;
class QTreeWidget;

namespace platform::report {

class ReportDesigner;

// The page of the designer: the bands one below the other with their objects. A click selects
// an object (or a band), dragging moves it, dragging its lower right corner resizes it.
class DesignerCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr double kPixelsPerMm = 3.0;
    static constexpr int kBandTitleHeight = 16;

    DesignerCanvas(ReportDesigner& logic, QWidget* parent);
    QSize sizeHint() const override;
    // The top of a band's drawing area, in pixels.
    int bandTop(int band) const;

signals:
    void selectionChanged();
    void geometryChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRectF objectRect(int band, int object) const;

    ReportDesigner& logic_;
    enum class Drag { None, Move, Resize } drag_ = Drag::None;
    QPointF dragStart_;
    QRectF startGeometry_;
};

// The modal designer window over ReportDesigner.
class ReportDesignerWindow : public QDialog {
    Q_OBJECT
public:
    ReportDesignerWindow(ReportDesigner& logic, QWidget* parent);

    DesignerCanvas* canvas() const { return canvas_; }

protected:
    void done(int result) override;

private:
    void showSelection();
    void applyProperties();
    void fillFieldList();

    ReportDesigner& logic_;
    DesignerCanvas* canvas_;
    QTreeWidget* fields_;
    QLineEdit* text_;
    QDoubleSpinBox* x_;
    QDoubleSpinBox* y_;
    QDoubleSpinBox* width_;
    QDoubleSpinBox* height_;
    QFontComboBox* fontFamily_;
    QDoubleSpinBox* fontSize_;
    QCheckBox* bold_;
    QCheckBox* italic_;
    QComboBox* align_;
    QComboBox* valign_;
    QCheckBox* grow_;
    QComboBox* format_;
    QCheckBox* hideZero_;
    QLineEdit* objectCondition_;
    QDoubleSpinBox* bandHeight_;
    QComboBox* bandDataSet_;
    QLineEdit* bandGroup_;
    QLineEdit* bandCondition_;
    QPushButton* undo_ = nullptr;
    QPushButton* redo_ = nullptr;
    bool showing_ = false;
};

}  // namespace platform::report
