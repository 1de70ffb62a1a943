#pragma once

#include <QDate>
#include <QDateTime>

namespace platform {

// "Today" for every rule that depends on the date (dunning, VAT rates, file names).
// Tests set a fixed day; the program uses the system clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime now) : now_(std::move(now)) {}
    explicit FixedClock(QDate today) : now_(today, QTime(12, 0)) {}
    QDateTime now() const override { return now_; }
    void set(QDateTime now) { now_ = std::move(now); }
    void set(QDate today) { now_ = QDateTime(today, QTime(12, 0)); }

private:
    QDateTime now_;
};

}  // namespace platform
