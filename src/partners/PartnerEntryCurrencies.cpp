/*
 * Collects the currency codes a partner may use: the base and the second currency unless they
 * carry the none marker, plus both columns of every `Wechselkurs` row, all trimmed and
 * upper-cased. `known` normalises the code it is given the same way and answers with the stored
 * form only when the set holds it.
 */
#include "partners/PartnerEntryCurrencies.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "platform/core/NoneMarker.h"
#include "platform/db/Statement.h"

namespace partners {

PartnerEntryCurrencies::PartnerEntryCurrencies(books::Context& context)
{
    const books::BookkeepingState& state = context.State();
    for (const QString& code : {state.AktBasisWaehrung, state.AktZweitWaehrung}) {
        if (!platform::NoneMarker::isNone(code))
            codes_.insert(normalised(code));
    }
    platform::db::Statement rates(context.UniDBConnection1(),
                                  QStringLiteral("select AusgangsWaehrung, ZielWaehrung from Wechselkurs"));
    // Null columns are skipped, so a rate row with one currency empty still adds the other.
    for (rates.execute(); rates.next();) {
        for (int column = 0; column < 2; ++column) {
            if (!rates.isNull(column))
                codes_.insert(normalised(rates.getString(column)));
        }
    }
    // A blank code that trims to nothing is dropped, so an empty currency field is never accepted
    // as known.
    codes_.erase(QString());
}

QString PartnerEntryCurrencies::normalised(const QString& code)
{
    return code.trimmed().toUpper();
}

std::optional<QString> PartnerEntryCurrencies::known(const QString& code) const
{
    QString stored = normalised(code);
    if (!codes_.contains(stored))
        return std::nullopt;
    return stored;
}

}  // namespace partners
