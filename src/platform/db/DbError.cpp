#include "platform/db/DbError.h"

#include <algorithm>

namespace platform::db {

DbError::DbError(const QString& message, int sqlCode, long gdsCode, QString sqlState, std::vector<long> gdsCodes)
    : std::runtime_error(message.toStdString())
    , message_(message)
    , sqlCode_(sqlCode)
    , gdsCode_(gdsCode)
    , sqlState_(std::move(sqlState))
    , gdsCodes_(std::move(gdsCodes))
{
    if (gdsCodes_.empty() && gdsCode_ != 0)
        gdsCodes_.push_back(gdsCode_);
}

bool DbError::hasGdsCode(long code) const
{
    return std::find(gdsCodes_.begin(), gdsCodes_.end(), code) != gdsCodes_.end();
}

}  // namespace platform::db
