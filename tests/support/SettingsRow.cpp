/*
 * Builds a settings row with chained setters, each writing one or two row fields and returning the
 * builder. The constructor sets the defaults through the same setters, then sets agreed VAT
 * directly.
 */
#include "support/SettingsRow.h"

namespace testsupport {

SettingsRow::SettingsRow()
{
    firma(QStringLiteral("Muster Treuhand GmbH")).bezeichnung(QStringLiteral("Test"));
    chart(3).year(2025).baseCurrency(QStringLiteral("CHF"));
    debtorAccount(1100, QStringLiteral("Debitoren")).creditorAccount(2000, QStringLiteral("Kreditoren"));
    // 1 means agreed VAT; cashBasis writes 0 here.
    row_.SollVersteuerung = 1;
}

SettingsRow& SettingsRow::firma(const QString& firma)
{
    row_.Firma = firma;
    return *this;
}

SettingsRow& SettingsRow::bezeichnung(const QString& bezeichnung)
{
    row_.Bezeichnung = bezeichnung;
    return *this;
}

SettingsRow& SettingsRow::year(int year)
{
    // year(2026) gives Von "01.01.2026" and Bis "31.12.2026", both stored as day.month.year
    // strings.
    row_.Von = QStringLiteral("01.01.%1").arg(year);
    row_.Bis = QStringLiteral("31.12.%1").arg(year);
    return *this;
}

SettingsRow& SettingsRow::chart(int kontenPlanId)
{
    row_.KontenPlan_ID = kontenPlanId;
    return *this;
}

SettingsRow& SettingsRow::baseCurrency(const QString& currency)
{
    row_.BasisWaehrung = currency;
    return *this;
}

SettingsRow& SettingsRow::secondCurrency(const QString& currency)
{
    row_.ZweitWaehrung = currency;
    return *this;
}

SettingsRow& SettingsRow::foreignCurrencies(bool on)
{
    // The row keeps its flags as the integers 0 and 1, not as booleans.
    row_.KPandFW = on ? 1 : 0;
    return *this;
}

SettingsRow& SettingsRow::vatExempt(bool on)
{
    row_.UStFrei = on ? 1 : 0;
    return *this;
}

SettingsRow& SettingsRow::cashBasis(bool on)
{
    // Inverted: turning the cash basis on stores 0 in SollVersteuerung.
    row_.SollVersteuerung = on ? 0 : 1;
    return *this;
}

SettingsRow& SettingsRow::debtorAccount(int nr, const QString& name)
{
    // Number and name are set together, so the row cannot keep one account's name with another's
    // number.
    row_.DebitorKonto_Nr = nr;
    row_.DebitorKonto = name;
    return *this;
}

SettingsRow& SettingsRow::creditorAccount(int nr, const QString& name)
{
    row_.KreditorKonto_Nr = nr;
    row_.KreditorKonto = name;
    return *this;
}

SettingsRow& SettingsRow::lockDate(const QString& date)
{
    row_.SperrDatum = date;
    return *this;
}

SettingsRow& SettingsRow::enterAsTab(bool on)
{
    row_.Enter = on ? 1 : 0;
    return *this;
}

}  // namespace testsupport
