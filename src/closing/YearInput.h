#pragma once

#include "closing/QueryControls.h"

#include <QString>

#include <optional>

namespace books {
class Context;
}

namespace closing {

inline const QString kYearCaption = QStringLiteral("Eingabe");
inline const QString kYearLabel = QStringLiteral("Jahr der Vorperiode (4-stellig)");

// Asks for the closed year, proposing the year of `periodEnd` ("dd.MM.yyyy"); a text that is no
// year is refused and asked again. None when the answer is empty or the box cancelled.
std::optional<int> askClosedYear(books::Context& context, const QString& periodEnd);

}  // namespace closing
