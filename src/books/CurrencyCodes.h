#pragma once

#include <QStringList>

namespace books {

// The entries of every currency list of the program's dialogs: 168 three-letter codes in this
// order, followed by four empty entries.
const QStringList& CurrencyCodes();

}  // namespace books
