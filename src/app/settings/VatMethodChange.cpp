/*
 * Plans and carries out a change of the VAT method. `effects` counts the bookings and asks
 * `VatMethodFigures` for the planned account moves, counting those whose figures change. Towards
 * "Effektiv" it also counts the template VAT accounts missing from the chart; towards
 * "Saldo/Pauschal" with bookings, it gathers the output and input tax already booked apart.
 * `question` turns these effects into the confirmation text. `apply` performs the change and,
 * towards "Effektiv", adds the template VAT accounts. Both `effects` and `apply` read the chart id
 * and the period start from the state the object refers to.
 */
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
    // An unreadable `Periode_Beginn` yields a null date.
    return platform::DateText::parse(state.Periode_Beginn).value_or(QDate());
}

closing::VatMethod methodOf(bool saldo)
{
    return saldo ? closing::VatMethod::Saldo : closing::VatMethod::Effektiv;
}

// The journal rows whose VAT code split a tax off the net, and their ledger rows on a tax account
// of one kind (`MwSt_Konto` "M" output tax, "V" input tax), taken where it is parked for one.
const QString kTaxBookedApartRows = QStringLiteral(
    "from Buchung b join KontoPosition p on p.Buchung_Nr = b.Buchung_Nr "
    "join Konto k on k.Konto_Nr = iif(p.UStKonto_Nr <> 0, p.UStKonto_Nr, p.Konto_Nr) "
    "where k.MwSt_Konto = :Art and b.MwSt <> 0 and b.MwSt_Code not in ('', 'e', '0') ");

VatMethodChange::TaxBookedApart taxBookedApart(platform::db::Connection& connection, const QString& kind)
{
    VatMethodChange::TaxBookedApart taxed;
    platform::db::Statement bookings(connection, QStringLiteral(
        "select count(distinct b.Buchung_Nr), min(b.BelegDatum), max(b.BelegDatum) ") + kTaxBookedApartRows);
    bookings.setString(QStringLiteral("Art"), kind).execute();
    // Without matching bookings, the defaults stay: zero bookings and no dates.
    if (bookings.next() && bookings.getInt(0) > 0) {
        taxed.bookings = static_cast<int>(bookings.getInt(0));
        taxed.from = bookings.getDate(1);
        taxed.to = bookings.getDate(2);
    }
    // The first statement is closed before the second one runs on the same connection.
    bookings.close();
    // With no bookings there is no tax to sum, so the second query is skipped.
    if (taxed.bookings == 0)
        return taxed;
    platform::db::Statement tax(connection, QStringLiteral("select k.Konto_Nr, sum(p.SHBasis) ") + kTaxBookedApartRows
                                                + QStringLiteral("group by k.Konto_Nr order by k.Konto_Nr"));
    tax.setString(QStringLiteral("Art"), kind).execute();
    const platform::db::ClosingRows closing(tax);
    // Gives one entry per tax account, by account number, summing `SHBasis` over its ledger rows.
    while (tax.next())
        taxed.taxByAccount.emplace_back(static_cast<int>(tax.getInt(0)), tax.getMoney(1));
    return taxed;
}

// "dem Konto 2200" or "den Konten 2200, 2201".
QString accountsNamed(const VatMethodChange::TaxBookedApart& taxed)
{
    QStringList accounts;
    for (const auto& [kontoNr, amount] : taxed.taxByAccount)
        accounts << QString::number(kontoNr);
    // One account gives "dem Konto 2200"; two or more give "den Konten 2200, 2201".
    return (accounts.size() == 1 ? QStringLiteral("dem Konto ") : QStringLiteral("den Konten "))
           + accounts.join(QStringLiteral(", "));
}

// The line of the question on the bookings that left a tax on its accounts, and what the return of
// `method` does with it: "– lässt 2 Buchungen vom 15.07.2025 bis 20.08.2025 mit MwSt-Code (Netto und
// Umsatzsteuer getrennt gebucht) wie sie sind: ihre Umsatzsteuer von 21.40 bleibt auf den Konten 2200,
// 2201, und die Abrechnung nach „Saldo/Pauschal“ zählt …"
QString taxLeftLine(const VatMethodChange::TaxBookedApart& taxed, const QString& tax, const QString& method,
                    const QString& returnDoes)
{
    // `%4` occurs twice and both take the tax name; the eight values fill `%1` to `%8` in order.
    return QStringLiteral("– lässt %1 Buchungen vom %2 bis %3 mit MwSt-Code (Netto und %4 getrennt gebucht) wie sie "
                          "sind: ihre %4 von %5 bleibt auf %6, und die Abrechnung nach „%7“ %8,\n")
        .arg(QString::number(taxed.bookings), platform::DateText::format(taxed.from), platform::DateText::format(taxed.to),
             tax, taxed.tax().toDisplayString(), accountsNamed(taxed), method, returnDoes);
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
    // A missing result row counts as no bookings.
    effects.bookings = bookings.next() ? static_cast<int>(bookings.getInt(0)) : 0;
    bookings.close();
    const auto moves =
        closing::VatMethodFigures(connection_).plan(methodOf(toSaldo_), state_.Kontenplan_ID, periodStart(state_));
    // Only moves whose figures actually change are counted.
    effects.accountsMoved = static_cast<int>(
        std::count_if(moves.begin(), moves.end(), [](const auto& move) { return move.figureChanges(); }));
    // Towards "Saldo/Pauschal" without bookings neither tax is read, since `question` returns
    // empty in that case anyway.
    if (!toSaldo_)
        effects.vatAccountsAdded = missingTemplateVatAccounts(connection_, state_.Kontenplan_ID);
    else if (effects.bookings > 0) {
        effects.outputTax = taxBookedApart(connection_, QStringLiteral("M"));
        effects.inputTax = taxBookedApart(connection_, QStringLiteral("V"));
    }
    return effects;
}

platform::Money VatMethodChange::TaxBookedApart::tax() const
{
    // Sums the per-account amounts; with no accounts the result is a default-constructed `Money`.
    platform::Money sum;
    for (const auto& [kontoNr, amount] : taxByAccount)
        sum += amount;
    return sum;
}

QString VatMethodChange::question(const Effects& effects, bool toSaldo)
{
    // The caller takes an empty question as "no confirmation needed".
    if (effects.bookings == 0)
        return {};
    // Towards "Saldo/Pauschal", `from` is "Effektiv" and `to` is "Saldo/Pauschal", and the reverse
    // otherwise.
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
    // This line appears only when template accounts are missing, which is counted only towards
    // "Effektiv".
    if (effects.vatAccountsAdded > 0)
        text += QStringLiteral("– ergänzt den Kontenplan um %1 Vorsteuer- und Mehrwertsteuer-Konten,\n")
                    .arg(effects.vatAccountsAdded);
    // The tax lines appear only where bookings with a tax booked apart were found.
    if (effects.outputTax.bookings > 0)
        text += taxLeftLine(effects.outputTax, QStringLiteral("Umsatzsteuer"), to,
                            QStringLiteral("zählt von ihnen nur den Nettobetrag auf den Ertragskonten als Umsatz – ihren "
                                           "Bruttoumsatz nur, wenn diese Steuer auf die Ertragskonten umgebucht wird"));
    if (effects.inputTax.bookings > 0)
        text += taxLeftLine(effects.inputTax, QStringLiteral("Vorsteuer"), to,
                            QStringLiteral("zieht sie nicht ab – als Aufwand zählt sie nur, wenn sie auf die "
                                           "Aufwandskonten umgebucht wird"));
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
    // Template VAT accounts are added only when moving to "Effektiv".
    if (!toSaldo_)
        addTemplateVatAccounts(connection_, state_.Kontenplan_ID);
}

}  // namespace app
