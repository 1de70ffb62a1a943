/*
 * Opens a chosen prior-period bookkeeping on `UniDBConnection2` using the open bookkeeping's
 * login. `open` refuses the open file itself, attaches the source, and runs `refusal`, which reads
 * the source's single settings row into `Firma`, `Status` and `Bis`. A different company needs the
 * user's consent. The destructor detaches whatever stays attached.
 */
#include "closing/PriorPeriodSource.h"

#include "closing/YearEndShell.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionParams.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Prompts.h"

#include <QFileInfo>

namespace closing {
namespace {

// When both paths exist as files, their canonical paths are compared; otherwise the names are
// compared as text, ignoring case.
bool sameDatabase(const QString& a, const QString& b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

QString PriorPeriodSource::otherCompanyQuestion(const QString& firma)
{
    return QStringLiteral("Die gewählte Buchhaltung gehört zur Firma %1. Trotzdem übernehmen?").arg(firma);
}

PriorPeriodSource::PriorPeriodSource(books::Context& context)
    : context_(context)
{
}

PriorPeriodSource::~PriorPeriodSource()
{
    platform::db::Connection& source = context_.UniDBConnection2();
    if (source.isConnected())
        source.detach();
}

bool PriorPeriodSource::choose(const YearEndShell& shell)
{
    if (shell.showStartPage)
        shell.showStartPage();
    const std::optional<QString> database = shell.chooseClosedDatabase();
    return database && open(*database);
}

bool PriorPeriodSource::open(const QString& database)
{
    platform::Prompts& prompts = context_.prompts();
    if (sameDatabase(database, context_.State().BH_FileName)) {
        prompts.message(OwnFileMessage, platform::MessageKind::Warning);
        return false;
    }
    platform::db::Connection& source = context_.UniDBConnection2();
    // A source left attached from before is dropped first.
    if (source.isConnected())
        source.detach();
    platform::db::ConnectionParams params = context_.UniDBConnection1().params();
    params.database = database;
    try {
        source.attach(params);
    } catch (const platform::db::DbError& error) {
        prompts.message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return false;
    }
    // Every refusal or decline detaches the source before returning false.
    if (const auto refused = refusal()) {
        source.detach();
        prompts.message(*refused, platform::MessageKind::Warning);
        return false;
    }
    // `Firma` was filled by `refusal` just before this check.
    if (Firma != context_.State().BH_Firma && !prompts.question(otherCompanyQuestion(Firma))) {
        source.detach();
        return false;
    }
    return true;
}

// Any `DbError`, a missing row, a NULL chart id or a second settings row counts as no bookkeeping.
// `Firma`, `Status` and `Bis` are set before the chart check, so they hold values even when the
// chart refuses.
std::optional<QString> PriorPeriodSource::refusal()
{
    try {
        platform::db::Statement settings(context_.UniDBConnection2(),
                                         QStringLiteral("select KontenPlan_ID, Firma, Status, Bis from Buchhaltung"));
        settings.execute();
        const platform::db::ClosingRows closing(settings);
        if (!settings.next() || settings.isNull(QStringLiteral("KontenPlan_ID")))
            return NoBookkeepingMessage;
        const std::int64_t chart = settings.getInt(QStringLiteral("KontenPlan_ID"));
        Firma = settings.getString(QStringLiteral("Firma"));
        Status = settings.getString(QStringLiteral("Status"));
        Bis = settings.getString(QStringLiteral("Bis"));
        if (settings.next())
            return NoBookkeepingMessage;
        if (chart != static_cast<int>(context_.State().Kontenplan_ID))
            return OtherChartMessage;
    } catch (const platform::db::DbError&) {
        return NoBookkeepingMessage;
    }
    return std::nullopt;
}

}  // namespace closing
