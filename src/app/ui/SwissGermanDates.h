#pragma once

#include <QByteArray>

namespace app {

// Qt's file dialog writes dates in the system locale, which Qt reads from the environment once:
// it reads Swiss German for dates whatever the machine's locale, and the C library keeps the
// machine's locale (de_CH may not be installed there).
class SwissGermanDates {
public:
    // Before the application object exists.
    SwissGermanDates();

    // After the application object exists: Qt reads the system locale now, then the environment
    // and the C library's locale are the machine's again.
    void restore() const;

private:
    QByteArray all_;
    QByteArray time_;
    QByteArray lang_;
};

}  // namespace app
