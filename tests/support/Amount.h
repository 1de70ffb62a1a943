#pragma once

#include "platform/core/Money.h"

#include <QString>

namespace testsupport {

// An amount written as text, as tests write amounts: m("1234.50").
inline platform::Money m(const char* text)
{
    return *platform::Money::parse(QString::fromLatin1(text));
}

}  // namespace testsupport
