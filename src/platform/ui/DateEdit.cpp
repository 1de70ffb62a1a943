#include "platform/ui/DateEdit.h"

#include "platform/core/DateText.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {
namespace {

// A small calendar sheet for the field's button, drawn here so that the field needs no icon file.
QIcon calendarIcon(const QPalette& palette)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QColor ink = palette.color(QPalette::Text);
    painter.setPen(ink);
    painter.drawRect(1, 2, 13, 12);
    painter.fillRect(1, 2, 14, 4, ink);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column)
            painter.fillRect(3 + 3 * column, 8 + 3 * row, 2, 2, ink);
    return QIcon(pixmap);
}

}  // namespace

DateEdit::DateEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    // Digits and dots in the shape of a date; what is typed stays as typed.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,2}(\\.[0-9]{0,2}(\\.[0-9]{0,4})?)?")), this));
    QAction* open = addAction(calendarIcon(palette()), QLineEdit::TrailingPosition);
    open->setToolTip(QStringLiteral("Kalender (F4)"));
    open->setObjectName(QStringLiteral("calendarButton"));
    connect(open, &QAction::triggered, this, &DateEdit::showCalendar);
    connect(this, &QLineEdit::textEdited, this, [this] { emit dateEdited(date()); });
    connect(this, &QLineEdit::editingFinished, this, &DateEdit::showAsDate);
}

QSize DateEdit::sizeHint() const
{
    QSize hint = QLineEdit::sizeHint();
    hint.setWidth(std::max(hint.width(), minimumSizeHint().width()));
    return hint;
}

// Qt's own size hint is room for 17 "x" with the frame, the margins and the calendar button; the
// same with room for the widest date and the cursor behind it.
QSize DateEdit::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    const int qtText = metrics.horizontalAdvance(QLatin1Char('x')) * 17;
    const int dateText = metrics.horizontalAdvance(QStringLiteral("00.00.0000")) + 3;
    return QSize(QLineEdit::sizeHint().width() - qtText + dateText, QLineEdit::minimumSizeHint().height());
}

// A larger font ("Grössere Schrift für Dialoge") needs a wider field.
void DateEdit::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateGeometry();
    QLineEdit::changeEvent(event);
}

QDate DateEdit::date() const
{
    return DateText::parseTyped(text()).value_or(QDate());
}

void DateEdit::setDate(const QDate& date)
{
    if (text() != DateText::format(date))
        setText(DateText::format(date));
}

// "1.3.26" becomes "01.03.2026" once the user is done with the field; a text that is no date stays
// for the user to mend.
void DateEdit::showAsDate()
{
    const QDate typed = date();
    if (typed.isValid() && text() != DateText::format(typed))
        setText(DateText::format(typed));
}

QCalendarWidget* DateEdit::calendar() const
{
    return popup_ ? popup_->findChild<QCalendarWidget*>() : nullptr;
}

void DateEdit::showCalendar()
{
    if (!popup_) {
        popup_ = new QWidget(this, Qt::Popup);
        popup_->setAttribute(Qt::WA_DeleteOnClose);
        auto* calendar = new QCalendarWidget(popup_);
        calendar->setLocale(QLocale(QLocale::German, QLocale::Switzerland));
        calendar->setFirstDayOfWeek(Qt::Monday);
        calendar->setGridVisible(true);
        auto* layout = new QVBoxLayout(popup_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(calendar);
        connect(calendar, &QCalendarWidget::activated, this, &DateEdit::choose);
        connect(calendar, &QCalendarWidget::clicked, this, &DateEdit::choose);
        connect(popup_, &QObject::destroyed, this, [this] { popup_ = nullptr; });
    }
    QCalendarWidget* shown = calendar();
    const QDate current = date().isValid() ? date() : QDate::currentDate();
    shown->setSelectedDate(current);
    shown->setCurrentPage(current.year(), current.month());
    popup_->adjustSize();
    // Below the field, moved up or left where the screen ends.
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        if (at.y() + popup_->height() > room.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - popup_->height());
        at.setX(std::max(room.left(), std::min(at.x(), room.right() - popup_->width())));
    }
    popup_->move(at);
    popup_->show();
    shown->setFocus();
}

void DateEdit::choose(const QDate& date)
{
    if (popup_)
        popup_->close();
    setText(DateText::format(date));
    setFocus();
    emit dateEdited(date);
}

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    const bool f4 = event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier;
    const bool altDown = event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier;
    if (f4 || altDown) {
        showCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace platform
