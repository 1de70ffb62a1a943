/*
 * Works out, kind by kind, the GRANT statements that give each added table or generator the
 * whole-object rights a user or role holds on every other non-system object of that kind. Then it
 * either reports whether any such statements exist or runs them. missingGrants reads the other
 * objects from the catalogue and the rights held on them from RDB$USER_PRIVILEGES, grouped by
 * grantee and privilege letter. From these it builds one GRANT per grantee and added object. Both
 * public functions rebuild the list from the catalogue on every call, so nothing carries over
 * between them.
 */
#include "books/datamodule/AddedObjectRights.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/db/Statement.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace books {
namespace {

using Kind = AddedObject::Kind;

// RDB$USER_TYPE of a user and of a role; rights of procedures, triggers and the like stay out.
constexpr int kUserType = 8;
constexpr int kRoleType = 13;

struct Privilege {
    char letter;  // RDB$PRIVILEGE
    const char* keyword;
};

// The order here sets the keyword order in each GRANT, because missingGrants walks this array
// rather than the held letters: held letters D and S come out as "SELECT, DELETE".
constexpr Privilege kTablePrivileges[] = {
    {'S', "SELECT"}, {'I', "INSERT"}, {'U', "UPDATE"}, {'D', "DELETE"}, {'R', "REFERENCES"}};
constexpr Privilege kGeneratorPrivileges[] = {{'G', "USAGE"}};

struct KindInCatalogue {
    int objectType;                       // RDB$OBJECT_TYPE of its rights
    const char* objects;                  // the bookkeeping's own objects of the kind
    const char* onClause;                 // how GRANT names one
    std::span<const Privilege> privileges;
};

// Any kind other than Table falls through to the generator entry.
KindInCatalogue catalogueOf(Kind kind)
{
    if (kind == Kind::Table)
        return {0, "select trim(RDB$RELATION_NAME) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0",
                "TABLE", kTablePrivileges};
    return {14, "select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0",
            "SEQUENCE", kGeneratorPrivileges};
}

// Returns nullptr for a letter outside the kind's list, which is how holdingsOf drops rights that
// this kind never grants.
const Privilege* privilegeOf(const KindInCatalogue& kind, const QString& letter)
{
    for (const Privilege& privilege : kind.privileges)
        if (letter == QLatin1Char(privilege.letter))
            return &privilege;
    return nullptr;
}

// Name and type together form the key, so a user and a role of the same name stay apart in
// Holdings and each gets its own statement.
struct Grantee {
    QString name;
    int type;
    bool operator<(const Grantee& other) const { return std::tie(name, type) < std::tie(other.name, other.type); }
};

// Whole-object rights of users and roles on the objects of one kind: who holds which on what.
using Holdings = std::map<std::pair<Grantee, QString>, std::set<QString>>;  // (grantee, letter) -> objects

Holdings holdingsOf(platform::db::Connection& connection, const KindInCatalogue& kind)
{
    // A row with a field name is a column right and is left out, so only rights on the whole
    // object count.
    platform::db::Statement rights(connection, QStringLiteral(
        "select trim(RDB$USER), RDB$USER_TYPE, trim(RDB$PRIVILEGE), trim(RDB$RELATION_NAME) from RDB$USER_PRIVILEGES "
        "where RDB$OBJECT_TYPE = :O and RDB$FIELD_NAME is null and RDB$USER_TYPE in (:U, :R)"));
    rights.setInt(QStringLiteral("O"), kind.objectType)
        .setInt(QStringLiteral("U"), kUserType)
        .setInt(QStringLiteral("R"), kRoleType);
    Holdings held;
    for (rights.execute(); rights.next();) {
        const QString letter = rights.getString(2);
        if (privilegeOf(kind, letter))
            held[{Grantee{rights.getString(0), static_cast<int>(rights.getInt(1))}, letter}].insert(rights.getString(3));
    }
    return held;
}

QString granteeClause(const Grantee& grantee)
{
    // The role test comes first, so a role named PUBLIC still gets "ROLE" and a quoted name; only
    // a user named PUBLIC becomes the bare keyword.
    if (grantee.type == kRoleType)
        return QStringLiteral("ROLE ") + platform::db::quotedIdentifier(grantee.name);
    if (grantee.name == QLatin1String("PUBLIC"))
        return QStringLiteral("PUBLIC");
    return QStringLiteral("USER ") + platform::db::quotedIdentifier(grantee.name);
}

// The GRANT statements that give each of `added` of one kind what its grantees hold on every other
// object of the kind and lack on it.
QStringList missingGrants(platform::db::Connection& connection, Kind which, std::span<const AddedObject> added)
{
    const KindInCatalogue kind = catalogueOf(which);
    QSet<QString> addedNames;
    for (const AddedObject& object : added)
        if (object.kind == which)
            addedNames.insert(QString::fromLatin1(object.name));
    // When nothing of this kind was added, no catalogue query runs.
    if (addedNames.isEmpty())
        return {};

    // Other added objects are excluded as well, so rights on one added object never count toward
    // another.
    QStringList others;
    platform::db::Statement objects(connection, QString::fromLatin1(kind.objects));
    for (objects.execute(); objects.next();) {
        const QString name = objects.getString(0);
        if (!addedNames.contains(name))
            others << name;
    }
    // With no other object, "held on every other" would hold for every grantee's letter, and
    // rights held on one added object would spread to the rest; returning empty prevents that.
    if (others.isEmpty())
        return {};

    const Holdings held = holdingsOf(connection, kind);
    QStringList grants;
    for (const QString& object : addedNames) {
        // Per grantee the rights held on every other object and not yet on this one.
        std::map<Grantee, QStringList> missing;
        // Example: others A and B, added N; ANNA holding S on {A, B} lacks it on N and gets it;
        // ANNA holding U only on {A} gets nothing; BOB holding S on {A, B, N} already has it.
        for (const auto& [key, on] : held) {
            const auto& [grantee, letter] = key;
            const bool onEveryOther = std::all_of(others.begin(), others.end(),
                                                  [&on](const QString& other) { return on.contains(other); });
            if (onEveryOther && !on.contains(object))
                missing[grantee] << letter;
        }
        // One statement per grantee joins all its missing letters. The std::map orders grantees by
        // name, then type.
        for (const auto& [grantee, letters] : missing) {
            QStringList keywords;
            for (const Privilege& privilege : kind.privileges)
                if (letters.contains(QLatin1Char(privilege.letter)))
                    keywords << QString::fromLatin1(privilege.keyword);
            grants << QStringLiteral("GRANT %1 ON %2 %3 TO %4")
                          .arg(keywords.join(QStringLiteral(", ")), QString::fromLatin1(kind.onClause),
                               platform::db::quotedIdentifier(object), granteeClause(grantee));
        }
    }
    return grants;
}

QStringList missingGrants(platform::db::Connection& connection, std::span<const AddedObject> added)
{
    // Table grants come before generator grants in the list.
    return missingGrants(connection, Kind::Table, added) + missingGrants(connection, Kind::Generator, added);
}

}  // namespace

bool lacksTheOthersRights(platform::db::Connection& connection, std::span<const AddedObject> added)
{
    // Builds the whole list only to test whether it is empty, so it issues no GRANT.
    return !missingGrants(connection, added).isEmpty();
}

int grantTheOthersRights(platform::db::Connection& connection, std::span<const AddedObject> added)
{
    const QStringList grants = missingGrants(connection, added);
    // Grants run in list order. A throw partway leaves the earlier grants executed and returns no
    // count.
    for (const QString& grant : grants)
        connection.execute(grant);
    // Without a throw, this equals the number of statements executed.
    return static_cast<int>(grants.size());
}

}  // namespace books
