#pragma once

#include "books/AccountKind.h"
#include "partners/items/OpenItemTables.h"
#include "platform/db/ColumnMap.h"

namespace partners {

// The item columns every row type read from an open-item table begins with (the window's list,
// the snapshot rows): key, partner, voucher, texts and the open, payment, discount and rest
// amounts, in this order.
template <typename Row>
platform::db::ColumnMap<Row>& addLeadingItemColumns(platform::db::ColumnMap<Row>& m, books::AccountKind side)
{
    return m.add("OP_Nr", &Row::OP_Nr)
        .add(openItemTablesOf(side).partnerColumn, &Row::Partner_Nr)
        .add("Beleg", &Row::Beleg)
        .add("BelegDatum", &Row::BelegDatum)
        .add("Text1", &Row::Text1)
        .add("Text2", &Row::Text2)
        .add("OffenerBetrag", &Row::OffenerBetrag)
        .add("OffenerBasisBetrag", &Row::OffenerBasisBetrag)
        .add("ZahlBetrag", &Row::ZahlBetrag)
        .add("ZahlBasisBetrag", &Row::ZahlBasisBetrag)
        .add("SkontoBetrag", &Row::SkontoBetrag)
        .add("SkontoBasisBetrag", &Row::SkontoBasisBetrag)
        .add("SkontoDatum", &Row::SkontoDatum)
        .add("RestBetrag", &Row::RestBetrag);
}

}  // namespace partners
