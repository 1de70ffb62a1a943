#pragma once

#include <QString>

namespace partners {

// The partner entry stores the salutation with the name and a comma ("Sehr geehrter Herr Meier,");
// a partner entered without one (a firm) is stored as " Meier Consulting GmbH," and is greeted in
// general. Letters open with this text, and the partner lists show it as the partner's "Anrede".
inline QString letterSalutation(const QString& stored)
{
    if (stored.startsWith(QLatin1Char(' ')))
        return QStringLiteral("Sehr geehrte Damen und Herren,");
    return stored;
}

}  // namespace partners
