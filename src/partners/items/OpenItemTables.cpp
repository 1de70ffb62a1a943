/*
 * Holds the fixed table and column names of each side and puts them into statement patterns.
 */
#include "partners/items/OpenItemTables.h"

#include "platform/db/DbError.h"

#include <QString>

namespace partners {

const OpenItemTables& openItemTablesOf(books::AccountKind side)
{
    // The two sides differ in every table and in the partner column, and also in the discount VAT
    // prefix: SkontoBasisBetrag for debtors, SkontoBetrag for creditors.
    static constexpr OpenItemTables debtor{"Debitoren_OP", "Debitor_Nr", "DOP_Positionen", "ZahlBuchungenDebi",
                                           "SkontoBasisBetrag"};
    static constexpr OpenItemTables creditor{"Kreditoren_OP", "Kreditor_Nr", "KOP_Positionen", "ZahlBuchungenKredi",
                                             "SkontoBetrag"};
    if (side == books::AccountKind::Debtor)
        return debtor;
    if (side == books::AccountKind::Creditor)
        return creditor;
    throw platform::db::DbError(QStringLiteral("Offene Posten gibt es nur für Debitoren und Kreditoren."));
}

QString openItemSql(const char* pattern, books::AccountKind side)
{
    const OpenItemTables& t = openItemTablesOf(side);
    // QString::replace changes every occurrence, so a placeholder may appear more than once; a
    // pattern without placeholders is returned unchanged.
    return QString::fromLatin1(pattern)
        .replace(QStringLiteral("<items>"), QString::fromLatin1(t.items))
        .replace(QStringLiteral("<partner>"), QString::fromLatin1(t.partnerColumn))
        .replace(QStringLiteral("<snapshots>"), QString::fromLatin1(t.snapshots))
        .replace(QStringLiteral("<orders>"), QString::fromLatin1(t.orders));
}

}  // namespace partners
