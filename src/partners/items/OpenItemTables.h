#pragma once

#include "books/AccountKind.h"

#include <QString>

namespace partners {

// The tables of one side's open items, fixed here and never taken from input.
struct OpenItemTables {
    const char* items;               // Debitoren_OP / Kreditoren_OP
    const char* partnerColumn;       // Debitor_Nr / Kreditor_Nr
    const char* snapshots;           // DOP_Positionen / KOP_Positionen
    const char* orders;              // ZahlBuchungenDebi / ZahlBuchungenKredi
    const char* discountVatColumn;   // prefix of the six discount VAT columns
};

// Throws DbError for a side without open items.
const OpenItemTables& openItemTablesOf(books::AccountKind side);

// A statement over one side's tables: "<items>", "<partner>", "<snapshots>" and "<orders>" in
// `pattern` become the side's names, never anything from input.
QString openItemSql(const char* pattern, books::AccountKind side);

}  // namespace partners
