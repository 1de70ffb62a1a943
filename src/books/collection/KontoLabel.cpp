/*
 * Builds picker text, padding 45 to "0045"; 7 and 1020 stay unpadded.
 */
#include "books/collection/KontoLabel.h"

namespace books {

QString KontoLabel(int kontoNr, const QString& name)
{
    QString number = QString::number(kontoNr);
    if (kontoNr >= 10 && kontoNr <= 999)
        number = number.rightJustified(4, QLatin1Char('0'));
    return number + QLatin1Char(' ') + name;
}

}  // namespace books
