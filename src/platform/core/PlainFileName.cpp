/*
 * Checks a name character by character against the plain-file-name rule, and words that rule for
 * the user in German.
 */
#include "platform/core/PlainFileName.h"

namespace platform {

bool isPlainFileName(const QString& name)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    // ".." is refused anywhere in the name, so "a..b" fails too.
    if (name.isEmpty() || name.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : name) {
        if (forbidden.contains(c) || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

}  // namespace platform

namespace platform {

QString plainFileNameRule()
{
    return QStringLiteral("Der Name darf weder \"..\" noch Steuerzeichen noch eines der Zeichen \\ / : * ? \" < > | "
                          "enthalten!");
}

}  // namespace platform
