#include "platform/db/DbError.h"

namespace platform::db {

DbError::DbError(const QString& message, int sqlCode, long gdsCode, QString sqlState)
    : std::runtime_error(message.toStdString())
    , message_(message)
    , sqlCode_(sqlCode)
    , gdsCode_(gdsCode)
    , sqlState_(std::move(sqlState))
{
}

}  // namespace platform::db
