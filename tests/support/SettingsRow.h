#pragma once

#include "books/datamodule/BuchhaltungRow.h"

#include <QString>

namespace testsupport {

// The settings row of a test bookkeeping, with Swiss defaults: "Muster Treuhand GmbH", chart type 3,
// period 01.01.-31.12.2025, base currency CHF, agreed VAT, collective accounts 1100 Debitoren and
// 2000 Kreditoren. The setters change what a test varies; anything rarer is set on the row it gives.
//
//   insertBuchhaltung(SettingsRow().year(2026).foreignCurrencies());
class SettingsRow {
public:
    SettingsRow();

    SettingsRow& firma(const QString& firma);
    SettingsRow& bezeichnung(const QString& bezeichnung);
    // Period 01.01.-31.12. of `year`.
    SettingsRow& year(int year);
    SettingsRow& chart(int kontenPlanId);
    SettingsRow& baseCurrency(const QString& currency);
    SettingsRow& secondCurrency(const QString& currency);
    // Ledger accounts and partners in foreign currencies (KPandFW).
    SettingsRow& foreignCurrencies(bool on = true);
    SettingsRow& vatExempt(bool on = true);
    // VAT on payments received instead of on agreed amounts.
    SettingsRow& cashBasis(bool on = true);
    SettingsRow& debtorAccount(int nr, const QString& name);
    SettingsRow& creditorAccount(int nr, const QString& name);
    SettingsRow& lockDate(const QString& date);
    // Enter moves to the next field and triggers the posting fields' actions (Enter).
    SettingsRow& enterAsTab(bool on = true);

    const books::BuchhaltungRow& row() const { return row_; }
    operator const books::BuchhaltungRow&() const { return row_; }

private:
    books::BuchhaltungRow row_;
};

}  // namespace testsupport
