#include "platform/db/DbError.h"

#include <ibase.h>

#include <algorithm>

namespace platform::db {

DbError::DbError(const QString& message, int sqlCode, long gdsCode, QString sqlState, std::vector<long> allGdsCodes)
    : std::runtime_error(message.toStdString())
    , message_(message)
    , sqlCode_(sqlCode)
    , gdsCode_(gdsCode)
    , sqlState_(std::move(sqlState))
    , gdsCodes_(std::move(allGdsCodes))
{
    if (gdsCode_ != 0 && !hasCode(gdsCode_))
        gdsCodes_.push_back(gdsCode_);
}

bool DbError::hasCode(long code) const
{
    return std::find(gdsCodes_.begin(), gdsCodes_.end(), code) != gdsCodes_.end();
}

bool DbError::isLockConflict() const
{
    // Firebird 3 reports an UPDATE … RETURNING whose row a concurrent writer changed meanwhile as
    // "no current record for fetch operation".
    return hasCode(isc_deadlock) || hasCode(isc_lock_conflict) || hasCode(isc_lock_timeout)
        || hasCode(isc_update_conflict) || hasCode(isc_no_cur_rec);
}

TextTooLong::TextTooLong(const QString& field, long long limitInCharacters)
    : DbError(QStringLiteral("Der Text im Feld %1 ist zu lang: höchstens %2 Zeichen.").arg(field).arg(limitInCharacters))
    , field_(field)
    , limit_(limitInCharacters)
{
}

}  // namespace platform::db
