#include "app/bookkeeping/EsrProfile.h"

#include "platform/db/Statement.h"

#include <vector>

namespace app {

std::optional<books::TESRObject> findEsrProfile(platform::db::Connection& connection, const QString& code)
{
    if (code.trimmed().isEmpty())
        return std::nullopt;
    platform::db::Statement select(connection, QStringLiteral(
        "select Code, RecordType, Teilnehmer_Nr, RecordsSeparation, Positio_Debi, Zeichen_Debi, Positio_Re, "
        "Zeichen_Re, Gegenkonto from ESR"));
    select.execute();
    std::vector<books::TESRObject> profiles;
    while (select.next()) {
        books::TESRObject profile;
        profile.Code = select.getString(0);
        profile.RecordType = static_cast<int>(select.getInt(1));
        profile.Teilnehmer_Nr = select.getString(2);
        profile.RecordsSeparation = static_cast<int>(select.getInt(3));
        profile.PositionDebi = static_cast<int>(select.getInt(4));
        profile.ZeichenDebi = static_cast<int>(select.getInt(5));
        profile.PositionRe = static_cast<int>(select.getInt(6));
        profile.ZeichenRe = static_cast<int>(select.getInt(7));
        profile.Gegenkonto = select.getString(8);
        profiles.push_back(profile);
    }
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
