/*
 * Makes dates follow de_CH while the object lives. LC_ALL is moved into LANG so the other
 * categories keep its value. restore puts LC_TIME, LANG and LC_ALL back and resets the C library's
 * locale from the environment.
 */
#include "app/ui/SwissGermanDates.h"

#include <QLocale>
#include <QtGlobal>

#include <clocale>

namespace app {
namespace {

void restoreVariable(const char* name, const QByteArray& value)
{
    // An empty saved value means unset, so a variable that was set but empty ends up unset.
    if (value.isEmpty())
        qunsetenv(name);
    else
        qputenv(name, value);
}

}  // namespace

SwissGermanDates::SwissGermanDates()
    : all_(qgetenv("LC_ALL"))
    , time_(qgetenv("LC_TIME"))
{
    // LC_ALL would override LC_TIME; LANG carries its value to the other categories meanwhile.
    if (!all_.isEmpty()) {
        lang_ = qgetenv("LANG");
        qputenv("LANG", all_);
        qunsetenv("LC_ALL");
    }
    qputenv("LC_TIME", "de_CH.UTF-8");
}

void SwissGermanDates::restore() const
{
    // The system locale is read here, while the Swiss variables are still in place.
    QLocale::system();
    restoreVariable("LC_TIME", time_);
    if (!all_.isEmpty()) {
        restoreVariable("LANG", lang_);
        qputenv("LC_ALL", all_);
    }
    // The C library's locale is reset from the restored environment.
    std::setlocale(LC_ALL, "");
}

}  // namespace app
