#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

namespace platform {

// The date field of every window: the user types "dd.MM.yyyy" (also "d.M.yyyy" or "d.M.yy"), the
// dots stay as typed, and leaving the field shows a date as "dd.MM.yyyy". The button at its end,
// F4 and Alt+Down open a calendar at the field's date, or at today while it holds none; a day
// chosen there is the field's new date. An empty field or a text that is no date reads as no date.
//
//     auto* field = new DateEdit(parent);
//     field->setDate(QDate(2026, 2, 25));        // shows "25.02.2026"
//     // typing "1.3.26" and Tab: date() == QDate(2026, 3, 1), shown "01.03.2026"
//
// A layout never makes it narrower than a whole "dd.MM.yyyy" beside its button, in the font it
// has, so that no digit of a date is scrolled out of sight.
class DateEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit DateEdit(QWidget* parent = nullptr);

    QDate date() const;  // invalid while the text is no date
    void setDate(const QDate& date);  // an invalid date empties the field

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void showCalendar();
    // The calendar while it is open (for tests), else nullptr.
    QCalendarWidget* calendar() const;

signals:
    // The user changed the date, by typing or in the calendar; invalid while the text is no date.
    void dateEdited(const QDate& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showAsDate();
    void choose(const QDate& date);

    QWidget* popup_ = nullptr;
};

}  // namespace platform
