#pragma once

#include <QString>

#include <ostream>

// How GoogleTest shows a QString (and so a QStringList) in a failure: as its text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
