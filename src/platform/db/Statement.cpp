/*
 * Wraps one prepared Firebird statement behind named parameters and typed getters. The constructor
 * rewrites ":name" markers to "?" and records each name's positions, and set stores a Value at
 * every position of its name. execute prepares on first use and uses the connection's transaction
 * or starts a read-committed one of its own. It then builds input metadata that fits the values'
 * kinds and either opens a cursor for a select or executes anything else, keeping its output row,
 * if any, as one pending row. next fetches rows and, at the end, closes the cursor and commits an
 * own transaction; the getters read cells from the output buffer and convert them.
 */
#include "platform/db/Statement.h"

#include "platform/core/DateText.h"
#include "platform/db/ConnectionImpl.h"
#include "platform/db/SqlText.h"
#include "platform/db/StatementImpl.h"

#include <ibase.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace platform::db {
namespace {

using fb::guarded;

constexpr unsigned kCharsetOctets = 1;
constexpr unsigned kCharsetUtf8 = 4;
// Bytes per segment written to a BLOB, and the size of the stack buffer that segments are read
// into.
constexpr unsigned kBlobSegment = 32768;

using Int128 = __int128;

// Exponents come from column scales; 0 or less gives 1. Int128 lets a scaled amount be compared
// with the int64 range before it is narrowed.
Int128 powerOfTen(int exponent)
{
    Int128 value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

// Rounds num / den to the nearest integer, ties to the even one; den is a positive power of ten
// here. 25/10: quotient 2, remainder 5, twice 10 equals den and 2 is even, so 2. 35/10 gives 4.
// -35/10 has quotient -3 and remainder -5, so it gives -4.
Int128 divideHalfEven(Int128 num, Int128 den)
{
    Int128 quotient = num / den;
    const Int128 remainder = num % den;
    const Int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
    if (twice > den || (twice == den && quotient % 2 != 0))
        quotient += num < 0 ? -1 : 1;
    return quotient;
}

// Refuses an amount with more decimals than its parameter's scale (e.g. -2 for cents): rounding
// here would store what the caller never computed, and a booking's rows could stop adding up.
void requireWholeAtScale(const QString& field, Money money, int scale)
{
    // Money counts ten-thousandths, so scale -2 needs units divisible by 10^2: 12.34 (123400)
    // passes, 12.345 (123450) throws. A scale of -4 or finer never refuses.
    if (scale > -4 && money.units() % powerOfTen(scale + 4) != 0)
        throw TooManyDecimals(field, money, -scale);
}

// Money in ten-thousandths at a column's scale (e.g. -2); `requireWholeAtScale` has passed it.
std::int64_t moneyAtScale(Money money, int scale)
{
    const Int128 units = money.units();
    // Scale -2 divides by 100 (123400 units become 12340 cents); scale -6 multiplies by 100. The
    // Int128 result is checked against the int64 range below.
    Int128 scaled = units;
    if (scale > -4)
        scaled = units / powerOfTen(scale + 4);
    else if (scale < -4)
        scaled = units * powerOfTen(-4 - scale);
    if (scaled > std::numeric_limits<std::int64_t>::max() || scaled < std::numeric_limits<std::int64_t>::min())
        throw DbError(QStringLiteral("Betrag ausserhalb des Wertebereichs der Spalte."));
    return static_cast<std::int64_t>(scaled);
}

// A stored value that Money cannot hold (a NUMERIC(18,2) beyond 922'337'203'685'477.58) is
// refused, never wrapped into a wrong amount.
Money moneyFromScaled(std::int64_t value, int scale)
{
    // Back to ten-thousandths. Scale -2 multiplies by 100, so a stored 1234 is 12.34. A scale
    // finer than -4 divides with half-even rounding, so 1234567 at scale -6 becomes 12346 units,
    // that is 1.2346.
    const Int128 units = scale >= -4 ? value * powerOfTen(4 + scale) : divideHalfEven(value, powerOfTen(-4 - scale));
    if (units > std::numeric_limits<std::int64_t>::max() || units < std::numeric_limits<std::int64_t>::min())
        throw MoneyError(MoneyError::Reason::OutOfRange, "column read");
    return Money::fromUnits(static_cast<std::int64_t>(units));
}

// Callers pass the type with its low bit, the nullable flag, cleared.
bool isExactNumeric(unsigned type)
{
    return type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64;
}

// The most bytes a VARCHAR of a message can carry (its length prefix is 16 bits).
constexpr qsizetype kMaxVaryingBytes = 32765;
// A UTF-8 column described as n bytes therefore holds n / 4 characters.
constexpr unsigned kMaxBytesPerUtf8Character = 4;

// Counts every byte that is not a continuation byte (10xxxxxx): "Grüße" is 7 bytes and 5
// characters.
qsizetype characterCount(const QByteArray& utf8)
{
    qsizetype count = 0;
    for (const char byte : utf8) {
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

// Refuses a text that its parameter's column cannot take, naming the field and its limit, the
// same way for every length: the database would refuse some and a message could not carry others.
// A BLOB takes any length.
void requireFits(const QString& field, const QByteArray& bytes, bool isText, unsigned describedType,
                 unsigned describedLength, unsigned describedCharset)
{
    if (describedType == SQL_BLOB)
        return;
    const bool textColumn = describedType == SQL_TEXT || describedType == SQL_VARYING;
    // A value for a column that is not text travels as a UTF-8 VARCHAR, so it is measured as UTF-8
    // too. A text column of any other character set is measured in bytes.
    const bool utf8 = !textColumn || describedCharset == kCharsetUtf8;
    const qsizetype limitBytes = textColumn ? std::min<qsizetype>(describedLength, kMaxVaryingBytes) : kMaxVaryingBytes;
    // A UTF-8 column described as 40 bytes takes 10 characters; a column that is not text takes
    // 32765 / 4 = 8191.
    const qsizetype limit = utf8 ? limitBytes / kMaxBytesPerUtf8Character : limitBytes;
    const qsizetype length = utf8 && isText ? characterCount(bytes) : bytes.size();
    if (length > limit || bytes.size() > kMaxVaryingBytes)
        throw TextTooLong(field, limit);
}

// Byte lengths of text parameters are rounded up so that the built message can be reused.
unsigned roundedLength(qsizetype bytes)
{
    // Doubles from 32 until the length fits: 0 to 32 bytes give 32, and 70 bytes give 128. Texts
    // of similar length then share a signature, and bindInput keeps its built metadata.
    unsigned length = 32;
    while (length < static_cast<unsigned>(bytes))
        length *= 2;
    return length;
}

template <typename T>
T readAs(const unsigned char* data)
{
    // memcpy reads the bytes without relying on the buffer's alignment.
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

// A CHAR value without the blanks that pad it to its length.
QString paddedText(const unsigned char* data, unsigned length)
{
    // length is the CHAR's byte length as described; only trailing blanks go, leading ones stay.
    QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    text.truncate(end);
    return text;
}

QString varyingText(const unsigned char* data)
{
    // A VARCHAR in a message is a 16-bit length followed by that many bytes.
    return QString::fromUtf8(reinterpret_cast<const char*>(data + 2), readAs<std::uint16_t>(data));
}

// The stored integer of a SMALLINT, INTEGER or BIGINT column (scaled for a NUMERIC).
std::int64_t exactNumber(unsigned type, const unsigned char* data)
{
    // Only exact numeric types reach here; SQL_INT64 falls to the default.
    switch (type) {
    case SQL_SHORT:
        return readAs<std::int16_t>(data);
    case SQL_LONG:
        return readAs<std::int32_t>(data);
    default:
        return readAs<std::int64_t>(data);
    }
}

// A DATE counts days from 17 November 1858, the day before Julian day 2400001.
QDate dateOf(const unsigned char* data)
{
    constexpr qint64 kJulianDayOfDateZero = 2400001;
    return QDate::fromJulianDay(kJulianDayOfDateZero + readAs<ISC_DATE>(data));
}

bool isKnownType(unsigned type)
{
    // The types value() decodes. isNull reports a cell of any other type as NULL, matching
    // value()'s monostate for it.
    switch (type) {
    case SQL_TEXT: case SQL_VARYING: case SQL_SHORT: case SQL_LONG: case SQL_INT64: case SQL_FLOAT:
    case SQL_DOUBLE: case SQL_D_FLOAT: case SQL_TYPE_DATE: case SQL_TIMESTAMP: case SQL_TYPE_TIME:
    case SQL_BLOB: case SQL_BOOLEAN:
        return true;
    default:
        return false;
    }
}

template <typename T>
void writeAs(unsigned char* data, T value)
{
    std::memcpy(data, &value, sizeof value);
}

// Declared noreturn, so a getter can end with it and needs no value after it.
[[noreturn]] void conversionError(const Statement& statement, int column, const char* target)
{
    throw DbError(QStringLiteral("Spalte %1 lässt sich nicht als %2 lesen.")
                      .arg(statement.columnName(column), QString::fromLatin1(target)));
}

// What the message of one parameter looks like; equal signatures share a built message.
struct InputSlot {
    unsigned type = 0;
    int scale = 0;
    int subType = 0;
    unsigned length = 0;
    unsigned charset = 0;
    bool keepDescribed = false;  // NULL: send as the engine described it

    // Packs each field into its own bits, offsetting scale by 64 and subType by 8 so negative
    // values stay positive: scale -2 becomes 62, subType -1 becomes 7. A NULL slot gives 0, which
    // no set value gives since its type bits are not zero. A switch between NULL and a value
    // therefore rebuilds the metadata.
    std::uint64_t signature() const
    {
        if (keepDescribed)
            return 0;
        return (std::uint64_t{type} << 48) ^ (std::uint64_t(scale + 64) << 40) ^ (std::uint64_t(subType + 8) << 36)
            ^ (std::uint64_t{charset} << 32) ^ length;
    }
};

// The bytes of a text or BLOB value, empty for the others.
QByteArray bytesOf(const Value& value)
{
    // These bytes are both measured by requireFits and written into the message or BLOB.
    if (const auto* text = std::get_if<QString>(&value))
        return text->toUtf8();
    if (const auto* blob = std::get_if<Blob>(&value))
        return blob->bytes;
    return {};
}

// Chooses the message type from the value's kind and the type the engine described. A text into a
// BLOB column goes as a text BLOB (sub-type 1), otherwise as a UTF-8 VARCHAR. Binary bytes into a
// column that is not a BLOB go as an OCTETS VARCHAR.
InputSlot slotFor(const Value& value, qsizetype bytes, unsigned describedType, int describedScale)
{
    InputSlot slot;
    if (std::holds_alternative<std::monostate>(value)) {
        slot.keepDescribed = true;
    } else if (std::holds_alternative<std::int64_t>(value)) {
        slot = {SQL_INT64, 0, 0, 8, 0};
    } else if (std::holds_alternative<double>(value)) {
        slot = {SQL_DOUBLE, 0, 0, 8, 0};
    } else if (std::holds_alternative<QString>(value)) {
        if (describedType == SQL_BLOB)
            slot = {SQL_BLOB, 0, 1, 8, 0};
        else
            slot = {SQL_VARYING, 0, 0, roundedLength(bytes), kCharsetUtf8};
    } else if (std::holds_alternative<Money>(value)) {
        // Money takes the column's own scale when the column is an exact numeric with scale 0 or
        // less, so a NUMERIC(18,2) gets cents; elsewhere it goes at -4, Money's own scale.
        const int scale = isExactNumeric(describedType) && describedScale <= 0 ? describedScale : -4;
        slot = {SQL_INT64, scale, 0, 8, 0};
    } else if (std::holds_alternative<QDate>(value)) {
        slot = {SQL_TYPE_DATE, 0, 0, sizeof(ISC_DATE), 0};
    } else if (std::holds_alternative<QDateTime>(value)) {
        slot = {SQL_TIMESTAMP, 0, 0, sizeof(ISC_TIMESTAMP), 0};
    } else if (const auto* blob = std::get_if<Blob>(&value)) {
        if (describedType == SQL_BLOB)
            slot = {SQL_BLOB, 0, blob->isText ? 1 : 0, 8, 0};
        else
            slot = {SQL_VARYING, 0, 0, roundedLength(bytes), blob->isText ? kCharsetUtf8 : kCharsetOctets};
    }
    return slot;
}

// Writes the bytes in segments of at most kBlobSegment: 70,000 bytes go as 32,768, 32,768 and
// 4,464. The returned id is what the message carries.
ISC_QUAD writeBlob(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction, const QByteArray& bytes)
{
    return guarded([&] {
        fb::Status status;
        ISC_QUAD id{};
        Firebird::IBlob* blob = attachment->createBlob(&status, transaction, &id, 0, nullptr);
        for (qsizetype pos = 0; pos < bytes.size(); pos += kBlobSegment) {
            const unsigned length = static_cast<unsigned>(std::min<qsizetype>(kBlobSegment, bytes.size() - pos));
            blob->putSegment(&status, length, bytes.constData() + pos);
        }
        blob->close(&status);
        return id;
    });
}

QByteArray readBlob(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction, ISC_QUAD id)
{
    return guarded([&] {
        fb::Status status;
        QByteArray bytes;
        Firebird::IBlob* blob = attachment->openBlob(&status, transaction, &id, 0, nullptr);
        char segment[kBlobSegment];
        for (;;) {
            unsigned length = 0;
            const int result = blob->getSegment(&status, sizeof segment, segment, &length);
            // RESULT_SEGMENT means the buffer held only part of a segment. Both it and RESULT_OK
            // append and read on; any other result, such as the end of the BLOB, stops.
            if (result == Firebird::IStatus::RESULT_OK || result == Firebird::IStatus::RESULT_SEGMENT)
                bytes.append(segment, length);
            else
                break;
        }
        blob->close(&status);
        return bytes;
    });
}

}  // namespace

// --- Impl -----------------------------------------------------------------------------------

Statement::Impl::~Impl()
{
    releaseHandles();
    // The Impl leaves the connection's set of statements, which the Statement constructor added it
    // to.
    if (connection)
        connection->statements.erase(this);
}

void Statement::Impl::listOpen()
{
    // listedOpen keeps the Impl in openCursors at most once.
    if (listedOpen || !connection)
        return;
    connection->openCursors.push_back(this);
    listedOpen = true;
}

void Statement::Impl::unlistOpen()
{
    if (!listedOpen)
        return;
    listedOpen = false;
    if (!connection)
        return;
    std::vector<Impl*>& open = connection->openCursors;
    const auto found = std::find(open.begin(), open.end(), this);
    if (found != open.end()) {
        *found = open.back();
        open.pop_back();
    }
}

void Statement::Impl::prepare()
{
    Firebird::IAttachment* attachment = connection->requireAttachment();
    Firebird::ITransaction* tra = connection->transaction;
    const bool own = tra == nullptr;
    // Preparing needs a transaction. Without one on the connection, a read-committed one is
    // started here and committed once the statement is described.
    if (own)
        tra = connection->startTransaction(Isolation::ReadCommitted);
    try {
        const QByteArray text = sql.toUtf8();
        guarded([&] {
            fb::Status status;
            statement = attachment->prepare(&status, tra, static_cast<unsigned>(text.size()), text.constData(), 3,
                                            Firebird::IStatement::PREPARE_PREFETCH_METADATA);
            inputMetadata = statement->getInputMetadata(&status);
            outputMetadata = statement->getOutputMetadata(&status);
            type = statement->getType(&status);
            // The buffer is counted in max_align_t so that the message is aligned for any field,
            // and the extra element covers the remainder. Where max_align_t is 16 bytes, a
            // 100-byte message gets 7 elements, 112 bytes.
            outputBuffer.assign(outputMetadata->getMessageLength(&status) / sizeof(std::max_align_t) + 1, {});
            outputColumns.clear();
            QStringList names;
            const unsigned count = outputMetadata->getCount(&status);
            for (unsigned i = 0; i < count; ++i) {
                // Each type is stored with its low bit, the nullable flag, cleared, so the
                // switches compare plain types.
                outputColumns.push_back({outputMetadata->getNullOffset(&status, i), outputMetadata->getOffset(&status, i),
                                         outputMetadata->getLength(&status, i), outputMetadata->getType(&status, i) & ~1u,
                                         outputMetadata->getScale(&status, i), outputMetadata->getSubType(&status, i)});
                names << QString::fromUtf8(outputMetadata->getAlias(&status, i));
            }
            columns = ColumnNames(std::move(names));
            // The engine's count of "?" must equal the markers toPositional found; otherwise the
            // positions in named would point at the wrong parameters.
            if (inputMetadata->getCount(&status) != static_cast<unsigned>(parameterNames.size()))
                throw DbError(QStringLiteral("Die Parameter der Anweisung passen nicht zu ihrem Text:\n") + sql);
            if (own)
                tra->commit(&status);
        });
    } catch (const DbError&) {
        // Handles obtained before the failure are released before the rollback.
        releaseHandles();
        if (own) {
            try {
                guarded([&] {
                    fb::Status status;
                    tra->rollback(&status);
                });
            } catch (const DbError&) {
                // The preparation error is the one to report.
            }
        }
        throw;
    }
    // A new statement has no built input metadata yet, so the next bindInput builds it.
    boundSignature.clear();
}

void Statement::Impl::requirePrepared() const
{
    if (!connection)
        throw DbError(QStringLiteral("Die Verbindung der Anweisung besteht nicht mehr."));
    // Preparation happens on first use, not in the constructor; const_cast lets const callers such
    // as columnIndex trigger it.
    if (!statement)
        const_cast<Impl*>(this)->prepare();
}

void Statement::Impl::requireRow() const
{
    if (!hasRow)
        throw DbError(QStringLiteral("Keine aktuelle Zeile."));
}

void Statement::Impl::closeCursor()
{
    // The row state is cleared before anything can throw, so a failed close never leaves a row to
    // read.
    hasRow = false;
    pendingSingletonRow = false;
    unlistOpen();
    if (cursor) {
        Firebird::IResultSet* open = cursor;
        // Nulled before close, so a throwing close is not closed again. On failure the interface
        // is released, an own transaction is rolled back and the error is rethrown.
        cursor = nullptr;
        try {
            guarded([&] {
                fb::Status status;
                open->close(&status);
            });
        } catch (const DbError&) {
            open->release();
            endOwnTransaction(false);
            throw;
        }
    }
    // Reached whether or not a cursor was open. For a borrowed transaction this only forgets the
    // pointer.
    endOwnTransaction(true);
}

void Statement::Impl::endOwnTransaction(bool commit)
{
    // A borrowed transaction is only forgotten; its owner ends it.
    if (!ownTransaction || !transaction) {
        if (!ownTransaction)
            transaction = nullptr;
        return;
    }
    Firebird::ITransaction* tra = transaction;
    // The fields are cleared before ending, so if endTransaction throws, the Impl no longer points
    // at the transaction that has been rolled back.
    transaction = nullptr;
    ownTransaction = false;
    fb::endTransaction(tra, commit);
}

void Statement::Impl::releaseHandles()
{
    unlistOpen();
    // Unlike closeCursor, this releases the cursor without closing it. It also rolls back an own
    // transaction and swallows that error, since it runs from the destructor and after a failed
    // prepare.
    if (cursor) {
        cursor->release();
        cursor = nullptr;
    }
    if (ownTransaction && transaction) {
        try {
            endOwnTransaction(false);
        } catch (const DbError&) {
            transaction = nullptr;
            ownTransaction = false;
        }
    }
    fb::release(boundMetadata);
    fb::release(inputMetadata);
    fb::release(outputMetadata);
    fb::release(statement);
    boundSignature.clear();
    hasRow = false;
    pendingSingletonRow = false;
}

Firebird::IMessageMetadata* Statement::Impl::bindInput(Firebird::ITransaction* tra)
{
    const unsigned count = static_cast<unsigned>(parameters.size());
    // Without parameters the described metadata serves and inputBuffer stays empty, so execute
    // passes a null buffer.
    if (count == 0)
        return inputMetadata;

    return guarded([&] {
        fb::Status status;
        std::vector<InputSlot> inputSlots(count);
        std::vector<std::uint64_t> signature(count);
        std::vector<QByteArray> bytes(count);
        // This first pass checks every value and works out its slot before anything is written. A
        // text that is too long, or money with too many decimals, throws with the message
        // untouched.
        for (unsigned i = 0; i < count; ++i) {
            const Value& value = parameters[i];
            const unsigned describedType = inputMetadata->getType(&status, i) & ~1u;
            bytes[i] = bytesOf(value);
            if (std::holds_alternative<QString>(value) || std::holds_alternative<Blob>(value)) {
                const bool isText = std::holds_alternative<QString>(value) || std::get<Blob>(value).isText;
                requireFits(parameterSpellings.value(static_cast<qsizetype>(i)), bytes[i], isText, describedType,
                            inputMetadata->getLength(&status, i), inputMetadata->getCharSet(&status, i));
            }
            inputSlots[i] = slotFor(value, bytes[i].size(), describedType, inputMetadata->getScale(&status, i));
            if (const auto* money = std::get_if<Money>(&value))
                requireWholeAtScale(parameterSpellings.value(static_cast<qsizetype>(i)), *money, inputSlots[i].scale);
            signature[i] = inputSlots[i].signature();
        }
        // Metadata is rebuilt only when the shape changes. Running the statement again with texts
        // of 10 and 20 bytes keeps both at length 32 and reuses the built message.
        if (!boundMetadata || signature != boundSignature) {
            Firebird::IMetadataBuilder* builder = inputMetadata->getBuilder(&status);
            for (unsigned i = 0; i < count; ++i) {
                const InputSlot& slot = inputSlots[i];
                // A NULL keeps the type the engine described; its indicator alone says NULL.
                if (slot.keepDescribed)
                    continue;
                builder->setType(&status, i, slot.type);
                builder->setSubType(&status, i, slot.subType);
                builder->setLength(&status, i, slot.length);
                builder->setScale(&status, i, slot.scale);
                if (slot.type == SQL_VARYING)
                    builder->setCharSet(&status, i, slot.charset);
            }
            Firebird::IMessageMetadata* built = builder->getMetadata(&status);
            builder->release();
            fb::release(boundMetadata);
            boundMetadata = built;
            boundSignature = signature;
            inputBuffer.assign(boundMetadata->getMessageLength(&status) / sizeof(std::max_align_t) + 1, {});
        }

        auto* buffer = reinterpret_cast<unsigned char*>(inputBuffer.data());
        for (unsigned i = 0; i < count; ++i) {
            const Value& value = parameters[i];
            unsigned char* data = buffer + boundMetadata->getOffset(&status, i);
            // The indicator is a short, -1 for NULL and 0 otherwise, and it is set for every
            // parameter.
            writeAs<short>(buffer + boundMetadata->getNullOffset(&status, i), db::isNull(value) ? -1 : 0);
            if (db::isNull(value))
                continue;
            const unsigned type = boundMetadata->getType(&status, i) & ~1u;
            if (const auto* number = std::get_if<std::int64_t>(&value)) {
                writeAs<std::int64_t>(data, *number);
            } else if (const auto* real = std::get_if<double>(&value)) {
                writeAs<double>(data, *real);
            } else if (const auto* money = std::get_if<Money>(&value)) {
                // The scale is read back from the built metadata: the one slotFor chose and
                // requireWholeAtScale checked.
                writeAs<std::int64_t>(data, moneyAtScale(*money, boundMetadata->getScale(&status, i)));
            } else if (const auto* date = std::get_if<QDate>(&value)) {
                writeAs<ISC_DATE>(data, fb::util()->encodeDate(date->year(), date->month(), date->day()));
            } else if (const auto* stamp = std::get_if<QDateTime>(&value)) {
                const QTime time = stamp->time();
                ISC_TIMESTAMP encoded;
                encoded.timestamp_date = fb::util()->encodeDate(stamp->date().year(), stamp->date().month(), stamp->date().day());
                // The time part is given in ten-thousandths of a second, so milliseconds are
                // multiplied by 10.
                encoded.timestamp_time = fb::util()->encodeTime(time.hour(), time.minute(), time.second(), time.msec() * 10);
                writeAs<ISC_TIMESTAMP>(data, encoded);
            } else {
                const QByteArray& text = bytes[i];
                if (type == SQL_BLOB) {
                    // The BLOB is created in the transaction the statement runs in, so bindInput
                    // must run after that transaction is chosen.
                    writeAs<ISC_QUAD>(data, writeBlob(connection->attachment, tra, text));
                } else {
                    // The slot's length was rounded up to at least the byte count, so the bytes
                    // fit behind the 16-bit length.
                    writeAs<std::uint16_t>(data, static_cast<std::uint16_t>(text.size()));
                    std::memcpy(data + 2, text.constData(), static_cast<std::size_t>(text.size()));
                }
            }
        }
        return boundMetadata;
    });
}

// --- Statement ------------------------------------------------------------------------------

Statement::Statement(Connection& connection, const QString& sql)
    : d_(std::make_unique<Impl>())
{
    // Given "a = :X or b = :x", the SQL becomes "a = ? or b = ?" and parameterNames becomes [X,
    // X]. There is one named entry X with positions 0 and 1, keeping the spelling first seen.
    const PositionalSql positional = toPositional(sql);
    d_->connection = &connection.impl();
    d_->sql = positional.sql;
    d_->parameterNames = positional.parameterNames;
    d_->parameterSpellings = positional.parameterSpellings;
    d_->parameters.resize(static_cast<std::size_t>(positional.parameterNames.size()));
    for (qsizetype position = 0; position < d_->parameterNames.size(); ++position) {
        const QString& name = d_->parameterNames[position];
        auto same = std::find_if(d_->named.begin(), d_->named.end(),
                                 [&name](const Impl::NamedParameter& named) { return named.name == name; });
        if (same == d_->named.end())
            same = d_->named.insert(d_->named.end(), {name, d_->parameterSpellings[position], {}});
        same->positions.push_back(static_cast<std::size_t>(position));
    }
    // The statement is registered with its connection but not prepared; preparation waits for
    // first use.
    d_->connection->statements.insert(d_.get());
}

Statement::~Statement()
{
    // d_ is null in a moved-from Statement.
    if (!d_)
        return;
    try {
        // Closing commits a transaction the statement started for a cursor still open.
        d_->closeCursor();
    } catch (const DbError&) {
        // Nothing can be reported from a destructor.
    }
}

Statement::Statement(Statement&&) noexcept = default;
Statement& Statement::operator=(Statement&&) noexcept = default;

Statement& Statement::set(const QString& name, Value value)
{
    // An invalid date would be encoded as a garbage day number; NULL is set with setNull.
    const auto* date = std::get_if<QDate>(&value);
    const auto* stamp = std::get_if<QDateTime>(&value);
    if ((date && !date->isValid()) || (stamp && !stamp->isValid()))
        throw DbError(QStringLiteral("Ungültiges Datum für den Parameter %1 in:\n%2").arg(name, d_->sql));
    Impl::NamedParameter* named = d_->findNamed(name);
    if (!named)
        throw DbError(QStringLiteral("Unbekannter Parameter %1 in:\n%2").arg(name, d_->sql));
    // The value is stored at every position of the name, so ":X" used twice needs one set call.
    for (const std::size_t position : named->positions)
        d_->parameters[position] = value;
    return *this;
}

// Callers mostly spell a name as the statement does, which compares byte for byte; otherwise the
// name is compared without regard to case, with the length first and without a capitalised copy.
Statement::Impl::NamedParameter* Statement::Impl::findNamed(const QString& name)
{
    const std::size_t count = named.size();
    for (std::size_t step = 0; step < count; ++step) {
        // The search starts after the last hit, so setting parameters in the order the SQL names
        // them finds each on the first step. With A, B and C, finding A leaves nextNamed at 1, and
        // B is the first candidate.
        const std::size_t index = (nextNamed + step) % count;
        NamedParameter& candidate = named[index];
        if (candidate.name.size() == name.size()
            && (candidate.spelling == name || candidate.name.compare(name, Qt::CaseInsensitive) == 0)) {
            nextNamed = (index + 1) % count;
            return &candidate;
        }
    }
    return nullptr;
}

bool Statement::hasParameter(const QString& name) const
{
    // Compared upper-cased, as parameterNames holds them.
    return d_->parameterNames.contains(name.toUpper());
}

QStringList Statement::parameterNames() const
{
    QStringList names = d_->parameterNames;
    // Each name appears once, in the order of its first occurrence.
    names.removeDuplicates();
    return names;
}

void Statement::execute()
{
    d_->requirePrepared();
    // Closing first ends the previous run: its cursor, and any transaction it started, which is
    // committed.
    d_->closeCursor();
    Connection::Impl& connection = *d_->connection;
    Firebird::ITransaction* tra = connection.transaction;
    const bool own = tra == nullptr;
    if (own)
        tra = connection.startTransaction(Isolation::ReadCommitted);
    d_->transaction = tra;
    d_->ownTransaction = own;
    d_->affected = 0;
    try {
        Firebird::IMessageMetadata* input = d_->bindInput(tra);
        void* inputData = d_->inputBuffer.empty() ? nullptr : d_->inputBuffer.data();
        guarded([&] {
            fb::Status status;
            // Only a select opens a cursor. Any other statement runs at once, and an output row it
            // produces (its output metadata has columns) is kept for next to hand out.
            if (d_->type == isc_info_sql_stmt_select || d_->type == isc_info_sql_stmt_select_for_upd) {
                d_->cursor = d_->statement->openCursor(&status, tra, input, inputData, d_->outputMetadata, 0);
            } else {
                const bool hasOutput = d_->outputMetadata->getCount(&status) > 0;
                d_->statement->execute(&status, tra, input, inputData, hasOutput ? d_->outputMetadata : nullptr,
                                       hasOutput ? d_->outputBuffer.data() : nullptr);
                d_->affected = static_cast<std::int64_t>(d_->statement->getAffectedRecords(&status));
                d_->pendingSingletonRow = hasOutput;
            }
        });
        // Without a cursor, an own transaction is committed now. With a cursor it stays open until
        // next reaches the end or the statement is closed.
        if (!d_->cursor && own)
            d_->endOwnTransaction(true);
        // Rows read in the caller's transaction are closed when it ends.
        if (d_->cursor && !own)
            d_->listOpen();
    } catch (const DbError&) {
        if (d_->cursor) {
            d_->cursor->release();
            d_->cursor = nullptr;
        }
        try {
            d_->endOwnTransaction(false);
        } catch (const DbError&) {
            // The statement's error is the one to report.
        }
        throw;
    }
}

bool Statement::next()
{
    // The first next after execute delivers a pending row that the output buffer already holds.
    if (d_->pendingSingletonRow) {
        d_->pendingSingletonRow = false;
        d_->hasRow = true;
        return true;
    }
    if (!d_->cursor) {
        if (d_->hasRow)
            d_->closeCursor();  // the singleton row was read: end its transaction
        return false;
    }
    const int result = guarded([&] {
        fb::Status status;
        return d_->cursor->fetchNext(&status, d_->outputBuffer.data());
    });
    // Any result but RESULT_OK, such as no more data, closes the cursor and commits an own
    // transaction.
    if (result == Firebird::IStatus::RESULT_OK) {
        d_->hasRow = true;
        return true;
    }
    d_->closeCursor();
    return false;
}

void Statement::close()
{
    d_->closeCursor();
}

ClosingRows::~ClosingRows()
{
    try {
        statement_.close();
    } catch (const DbError&) {
        // A destructor reports nothing; the statement's next execution closes what is left.
    }
}

std::int64_t Statement::rowsAffected() const
{
    // Reset to 0 by each execute and left there for a select.
    return d_->affected;
}

int Statement::columnCount() const
{
    return d_->columns.count();
}

QString Statement::columnName(int column) const
{
    return d_->columns.name(column);
}

int Statement::columnIndex(const QString& name) const
{
    // Prepares if needed, so column names can be looked up before the first execute.
    d_->requirePrepared();
    const int column = d_->columns.find(name);
    if (column < 0)
        throw DbError(QStringLiteral("Unbekannte Spalte %1 in:\n%2").arg(name, d_->sql));
    return column;
}

bool Statement::isNull(int column) const
{
    const Impl::OutputColumn* layout = nullptr;
    // A cell of a type value() cannot decode counts as NULL, as value() returns nothing for it.
    return d_->cell(column, layout) == nullptr || !isKnownType(layout->type);
}

const unsigned char* Statement::Impl::cell(int column, const OutputColumn*& layout) const
{
    requireRow();
    if (column < 0 || column >= static_cast<int>(outputColumns.size()))
        throw DbError(QStringLiteral("Spalte %1 gibt es nicht.").arg(column));
    layout = &outputColumns[static_cast<std::size_t>(column)];
    const auto* buffer = reinterpret_cast<const unsigned char*>(outputBuffer.data());
    // A non-zero null indicator gives nullptr. The row and column are checked first, so a missing
    // row throws rather than reading as NULL.
    return readAs<short>(buffer + layout->nullOffset) != 0 ? nullptr : buffer + layout->offset;
}

Value Statement::value(int column) const
{
    const Impl::OutputColumn* found = nullptr;
    const unsigned char* data = d_->cell(column, found);
    if (!data)
        return std::monostate{};
    const Impl::OutputColumn& layout = *found;
    return guarded([&]() -> Value {
        const int scale = layout.scale;
        switch (layout.type) {
        case SQL_TEXT:
            return paddedText(data, layout.length);
        case SQL_VARYING:
            return varyingText(data);
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            const std::int64_t number = exactNumber(layout.type, data);
            // An exact number with scale 0 comes back as an integer, and with any other scale as
            // Money: a NUMERIC(18,2) storing 1234 reads as 12.34.
            return scale == 0 ? Value(number) : Value(moneyFromScaled(number, scale));
        }
        case SQL_FLOAT:
            return double{readAs<float>(data)};
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return readAs<double>(data);
        case SQL_TYPE_DATE:
            return dateOf(data);
        case SQL_TIMESTAMP: {
            // The date half of an ISC_TIMESTAMP is its first field, so dateOf reads it from the
            // same bytes. Fractions in ten-thousandths become milliseconds by dividing by 10.
            const auto stamp = readAs<ISC_TIMESTAMP>(data);
            unsigned hours = 0, minutes = 0, seconds = 0, fractions = 0;
            fb::util()->decodeTime(stamp.timestamp_time, &hours, &minutes, &seconds, &fractions);
            return QDateTime(dateOf(data),
                             QTime(static_cast<int>(hours), static_cast<int>(minutes), static_cast<int>(seconds),
                                   static_cast<int>(fractions / 10)));
        }
        case SQL_TYPE_TIME: {
            unsigned hours = 0, minutes = 0, seconds = 0, fractions = 0;
            fb::util()->decodeTime(readAs<ISC_TIME>(data), &hours, &minutes, &seconds, &fractions);
            // A TIME comes back as text, hours to seconds, with its fractions dropped.
            return QTime(static_cast<int>(hours), static_cast<int>(minutes), static_cast<int>(seconds)).toString(QStringLiteral("HH:mm:ss"));
        }
        case SQL_BLOB: {
            // A BLOB is read through the statement's transaction, which the statement holds from
            // execute until closeCursor ends or forgets it.
            if (!d_->transaction)
                throw DbError(QStringLiteral("BLOB-Spalte ausserhalb ihrer Transaktion gelesen."));
            return Blob{readBlob(d_->connection->attachment, d_->transaction, readAs<ISC_QUAD>(data)),
                        layout.subType == 1};
        }
        case SQL_BOOLEAN:
            // A BOOLEAN reads as 0 or 1.
            return std::int64_t{readAs<unsigned char>(data) != 0 ? 1 : 0};
        default:
            return std::monostate{};
        }
    });
}

std::int64_t Statement::getInt(int column) const
{
    // The common case straight from the row, without a Value between.
    const Impl::OutputColumn* layout = nullptr;
    // The fast path takes an unscaled exact number; anything else, NULL included, goes through
    // value().
    if (const unsigned char* data = d_->cell(column, layout); data && isExactNumeric(layout->type) && layout->scale == 0)
        return exactNumber(layout->type, data);
    const Value v = value(column);
    if (const auto* number = std::get_if<std::int64_t>(&v))
        return *number;
    // Money converts only when whole: 12.00 gives 12, while 12.50 ends in a conversion error. A
    // double converts likewise, only without a fraction.
    if (const auto* money = std::get_if<Money>(&v); money && money->units() % Money::kUnitsPerWhole == 0)
        return money->units() / Money::kUnitsPerWhole;
    if (const auto* real = std::get_if<double>(&v); real && *real == static_cast<double>(static_cast<std::int64_t>(*real)))
        return static_cast<std::int64_t>(*real);
    if (const auto* text = std::get_if<QString>(&v)) {
        bool ok = false;
        // Text is trimmed, so " 42 " reads as 42. NULL and anything else end in the conversion
        // error.
        const qlonglong number = text->trimmed().toLongLong(&ok);
        if (ok)
            return number;
    }
    conversionError(*this, column, "Ganzzahl");
}

double Statement::getDouble(int column) const
{
    const Value v = value(column);
    // No text is parsed here, and NULL ends in the conversion error.
    if (const auto* real = std::get_if<double>(&v))
        return *real;
    if (const auto* number = std::get_if<std::int64_t>(&v))
        return static_cast<double>(*number);
    if (const auto* money = std::get_if<Money>(&v))
        return money->toDouble();
    conversionError(*this, column, "Zahl");
}

QString Statement::getString(int column) const
{
    const Impl::OutputColumn* layout = nullptr;
    // A VARCHAR is read straight from the row. Other kinds are formatted below, a double to 15
    // significant digits.
    if (const unsigned char* data = d_->cell(column, layout); data && layout->type == SQL_VARYING)
        return varyingText(data);
    const Value v = value(column);
    if (const auto* text = std::get_if<QString>(&v))
        return *text;
    if (const auto* blob = std::get_if<Blob>(&v); blob && blob->isText)
        return QString::fromUtf8(blob->bytes);
    if (const auto* number = std::get_if<std::int64_t>(&v))
        return QString::number(*number);
    if (const auto* money = std::get_if<Money>(&v))
        return money->toExactString();
    if (const auto* real = std::get_if<double>(&v))
        return QString::number(*real, 'g', 15);
    if (const auto* date = std::get_if<QDate>(&v))
        return DateText::format(*date);
    conversionError(*this, column, "Text");
}

Money Statement::getMoney(int column) const
{
    const Impl::OutputColumn* layout = nullptr;
    // Any scaled exact number reads as Money directly; an unscaled one becomes whole Money through
    // fromWhole.
    if (const unsigned char* data = d_->cell(column, layout); data && isExactNumeric(layout->type) && layout->scale < 0)
        return moneyFromScaled(exactNumber(layout->type, data), layout->scale);
    const Value v = value(column);
    if (const auto* money = std::get_if<Money>(&v))
        return *money;
    if (const auto* number = std::get_if<std::int64_t>(&v))
        return Money::fromWhole(*number);
    if (const auto* real = std::get_if<double>(&v))
        return Money::fromDouble(*real);
    if (const auto* text = std::get_if<QString>(&v)) {
        if (const auto parsed = Money::parse(*text))
            return *parsed;
    }
    conversionError(*this, column, "Betrag");
}

QDate Statement::getDate(int column) const
{
    const Impl::OutputColumn* layout = nullptr;
    // A timestamp gives its date, and text is parsed with DateText::parse.
    if (const unsigned char* data = d_->cell(column, layout); data && layout->type == SQL_TYPE_DATE)
        return dateOf(data);
    const Value v = value(column);
    if (const auto* date = std::get_if<QDate>(&v))
        return *date;
    if (const auto* stamp = std::get_if<QDateTime>(&v))
        return stamp->date();
    if (const auto* text = std::get_if<QString>(&v)) {
        if (const auto parsed = DateText::parse(*text))
            return *parsed;
    }
    conversionError(*this, column, "Datum");
}

QDateTime Statement::getDateTime(int column) const
{
    const Value v = value(column);
    if (const auto* stamp = std::get_if<QDateTime>(&v))
        return *stamp;
    // A date becomes that date at midnight.
    if (const auto* date = std::get_if<QDate>(&v))
        return QDateTime(*date, QTime(0, 0));
    conversionError(*this, column, "Zeitpunkt");
}

QByteArray Statement::getBlob(int column) const
{
    const Value v = value(column);
    if (const auto* blob = std::get_if<Blob>(&v))
        return blob->bytes;
    // Text comes back as its UTF-8 bytes.
    if (const auto* text = std::get_if<QString>(&v))
        return text->toUtf8();
    conversionError(*this, column, "BLOB");
}

}  // namespace platform::db
