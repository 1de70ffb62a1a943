/*
 * Reads the ESR table through one column map and picks the profile of a bookkeeping by its code.
 */
#include "app/bookkeeping/EsrProfile.h"

#include "platform/db/Statement.h"

#include <vector>

namespace app {

const platform::db::ColumnMap<books::TESRObject>& EsrColumns()
{
    using books::TESRObject;
    // Built once on the first call. The same map supplies selectList and readAll, so the selected
    // columns and the filled fields stay in step.
    static const platform::db::ColumnMap<TESRObject> map = [] {
        platform::db::ColumnMap<TESRObject> m;
        m.add("Code", &TESRObject::Code)
            .add("RecordType", &TESRObject::RecordType)
            .add("Teilnehmer_Nr", &TESRObject::Teilnehmer_Nr)
            .add("RecordsSeparation", &TESRObject::RecordsSeparation)
            .add("Positio_Debi", &TESRObject::PositionDebi)
            .add("Zeichen_Debi", &TESRObject::ZeichenDebi)
            .add("Positio_Re", &TESRObject::PositionRe)
            .add("Zeichen_Re", &TESRObject::ZeichenRe)
            .add("Gegenkonto", &TESRObject::Gegenkonto);
        return m;
    }();
    return map;
}

std::optional<books::TESRObject> findEsrProfile(platform::db::Connection& connection, const QString& code)
{
    if (code.trimmed().isEmpty())
        return std::nullopt;
    platform::db::Statement select(connection, QStringLiteral("select %1 from ESR").arg(EsrColumns().selectList()));
    const std::vector<books::TESRObject> profiles = EsrColumns().readAll(select);
    // The whole table is read and searched in two passes. Example: for code "01" with rows "0123"
    // and "01", the exact pass returns "01"; without that row, the prefix pass returns "0123".
    for (const books::TESRObject& profile : profiles) {
        if (profile.Code == code)
            return profile;
    }
    for (const books::TESRObject& profile : profiles) {
        if (profile.Code.startsWith(code))
            return profile;
    }
    return std::nullopt;
}

}  // namespace app
