#pragma once

#include "platform/core/ProgramFolder.h"
#include "platform/db/DbError.h"

#include <QByteArray>
#include <QString>

#include <map>

namespace books {

// The status icons that open items and partners store whole in their image columns: "A.ico"
// (open), "E.ico" (nothing pending), "M.ico", "SP.ico", ... of the program folder. Each file is
// read once and kept.
class StatusIcons {
public:
    static inline const QString Open = QStringLiteral("A.ico");
    static inline const QString Empty = QStringLiteral("E.ico");

    explicit StatusIcons(platform::ProgramFolder folder);

    // The bytes of the icon file; throws MissingStatusIcon when it cannot be read.
    const QByteArray& icon(const QString& fileName);

private:
    platform::ProgramFolder folder_;
    std::map<QString, QByteArray> read_;
};

inline const QString kStatusIconFehltText = QStringLiteral("Die Datei %1 kann nicht gelesen werden.");

// An icon file of the program folder that cannot be read; `message()` is the German text. A
// DbError, so that a writer that meets it in its transaction rolls back like after any failed write.
class MissingStatusIcon : public platform::db::DbError {
public:
    explicit MissingStatusIcon(const QString& path)
        : DbError(kStatusIconFehltText.arg(path))
    {
    }
};

}  // namespace books
