#pragma once

#include <QString>

namespace books {

// The text of an account in every account picker: the number, padded with zeros to four digits
// only when it has two or three digits, a blank, and the name ("0045 Kasse", "7 X", "1020 Bank").
// Code that selects an account builds the same text and selects the item with equal text.
QString KontoLabel(int kontoNr, const QString& name);

}  // namespace books
