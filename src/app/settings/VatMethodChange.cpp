#include "app/settings/VatMethodChange.h"

#include "app/create/KPInKonto.h"
#include "app/settings/TBH_Einstellungen.h"
#include "books/BookkeepingState.h"
#include "closing/VatMethodFigures.h"
#include "platform/core/DateText.h"
#include "platform/db/Statement.h"

#include <algorithm>

namespace app {

namespace {

QDate periodStart(const books::BookkeepingState& state)
{
    return platform::DateText::parse(state.Periode_Beginn).value_or(QDate());
}

closing::VatMethod methodOf(bool saldo)
{
    return saldo ? closing::VatMethod::Saldo : closing::VatMethod::Effektiv;
}

}  // namespace

VatMethodChange::VatMethodChange(platform::db::Connection& connection, const books::BookkeepingState& state,
                                 bool toSaldo)
    : connection_(connection)
    , state_(state)
    , toSaldo_(toSaldo)
{
}

VatMethodChange::Effects VatMethodChange::effects() const
{
    Effects effects;
    platform::db::Statement bookings(connection_, QStringLiteral("select count(*) from Buchung"));
    bookings.execute();
    effects.bookings = bookings.next() ? static_cast<int>(bookings.getInt(0)) : 0;
    bookings.close();
    const auto moves =
        closing::VatMethodFigures(connection_).plan(methodOf(toSaldo_), state_.Kontenplan_ID, periodStart(state_));
    effects.accountsMoved = static_cast<int>(
        std::count_if(moves.begin(), moves.end(), [](const auto& move) { return move.figureChanges(); }));
    if (!toSaldo_)
        effects.vatAccountsAdded = missingTemplateVatAccounts(connection_, state_.Kontenplan_ID);
    return effects;
}

QString VatMethodChange::question(const Effects& effects, bool toSaldo)
{
    if (effects.bookings == 0)
        return {};
    const QString& from = TBH_Einstellungen::Methoden.at(toSaldo ? 0 : 1);
    const QString& to = TBH_Einstellungen::Methoden.at(toSaldo ? 1 : 0);
    QString text = QStringLiteral("Das Jahr enthält bereits %1 Buchungen. Die Versteuerungs-Methode wechselt in der "
                                  "Regel nur zu Beginn einer Steuerperiode.\n\n"
                                  "Der Wechsel von „%2“ zu „%3“\n")
                       .arg(effects.bookings)
                       .arg(from, to);
    text += QStringLiteral("– gibt %1 Konten die Kennziffern der Abrechnung nach „%2“; ihre bisherigen Kennziffern "
                           "bleiben für einen Wechsel zurück gespeichert,\n")
                .arg(effects.accountsMoved)
                .arg(to);
    if (effects.vatAccountsAdded > 0)
        text += QStringLiteral("– ergänzt den Kontenplan um %1 Vorsteuer- und Mehrwertsteuer-Konten,\n")
                    .arg(effects.vatAccountsAdded);
    text += QStringLiteral("– erstellt die MwSt-Abrechnungen des ganzen Jahres nach „%1“, auch die der "
                           "schon eingereichten Perioden.\n"
                           "Die gebuchten Buchungen bleiben, wie sie sind.\n\n"
                           "Wollen Sie die Methode trotzdem wechseln?")
                .arg(to);
    return text;
}

void VatMethodChange::apply()
{
    // The chart's own accounts first: those copied from the template come with the effective
    // form's figures and keep nothing.
    closing::VatMethodFigures(connection_).changeMethod(methodOf(toSaldo_), state_.Kontenplan_ID, periodStart(state_));
    if (!toSaldo_)
        addTemplateVatAccounts(connection_, state_.Kontenplan_ID);
}

}  // namespace app
