#include "app/settings/PostalAccount.h"

#include <QRegularExpression>

namespace app {

std::optional<QString> readPostalAccount(const QString& typed)
{
    // Blanks carry no meaning in the number; hyphens, when written, must stand where the form has them.
    static const QRegularExpression withHyphens(QStringLiteral("^([0-9]{2})-([0-9]{1,6})-([0-9])$"));
    static const QRegularExpression digitsOnly(QStringLiteral("^([0-9]{2})([0-9]{1,6})([0-9])$"));
    const QString compact = QString(typed).remove(QRegularExpression(QStringLiteral("\\s")));
    if (compact.isEmpty())
        return QString();
    QRegularExpressionMatch match = withHyphens.match(compact);
    if (!match.hasMatch())
        match = digitsOnly.match(compact);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1) + QStringLiteral(" - ") + match.captured(2) + QStringLiteral(" - ") + match.captured(3);
}

}  // namespace app
