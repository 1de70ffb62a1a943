/*
 * Builds database errors that carry Firebird's message and every GDS code, plus the two refusals
 * raised before a statement runs. The constructor makes sure the code list holds the primary code,
 * so hasGdsCode answers for both and isLockConflict checks its five codes across the whole list.
 */
#include "platform/db/DbError.h"

#include <ibase.h>

#include <algorithm>

namespace platform::db {

// The message is also handed to runtime_error, so what() returns it.
DbError::DbError(const QString& message, int sqlCode, long gdsCode, QString sqlState, std::vector<long> gdsCodes)
    : std::runtime_error(message.toStdString())
    , message_(message)
    , sqlCode_(sqlCode)
    , gdsCode_(gdsCode)
    , sqlState_(std::move(sqlState))
    , gdsCodes_(std::move(gdsCodes))
{
    // A primary code missing from the list goes first, e.g. primary 7 with codes {5} gives {7, 5};
    // a code already listed is not duplicated and 0 is never added.
    if (gdsCode_ != 0 && !hasGdsCode(gdsCode_))
        gdsCodes_.insert(gdsCodes_.begin(), gdsCode_);
}

bool DbError::hasGdsCode(long code) const
{
    // A linear search over the list, which toDbError fills with every code of the status vector in
    // order.
    return std::find(gdsCodes_.begin(), gdsCodes_.end(), code) != gdsCodes_.end();
}

bool DbError::isLockConflict() const
{
    // Firebird 3 reports an UPDATE … RETURNING whose row a concurrent writer changed meanwhile as
    // "no current record for fetch operation".
    return hasGdsCode(isc_deadlock) || hasGdsCode(isc_lock_conflict) || hasGdsCode(isc_lock_timeout)
        || hasGdsCode(isc_update_conflict) || hasGdsCode(isc_no_cur_rec);
}

TextTooLong::TextTooLong(const QString& field, long long limitInCharacters)
    : DbError(QStringLiteral("Der Text im Feld %1 ist zu lang: höchstens %2 Zeichen.").arg(field).arg(limitInCharacters))
    , field_(field)
    , limit_(limitInCharacters)
{
}

TooManyDecimals::TooManyDecimals(const QString& field, Money amount, int decimals)
    : DbError(QStringLiteral("Der Betrag %1 im Feld %2 hat mehr als %3 Nachkommastellen.")
                  .arg(amount.toExactString(), field)
                  .arg(decimals))
    , field_(field)
    , amount_(amount)
    , decimals_(decimals)
{
}

}  // namespace platform::db
