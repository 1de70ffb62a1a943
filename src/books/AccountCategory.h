#pragma once

namespace books::category {

// Codes of table `Kategorie` (`Konto.Kategorie`) that the program itself relies on; the catalogue
// of the template database defines them with these numbers.
inline constexpr int kMobileAssets = 111;        // "Mobile Sachanlagen"
inline constexpr int kRealEstate = 112;          // "Immobile Sachanlagen"
inline constexpr int kIntangibleAssets = 113;    // "Immaterielle Werte"
inline constexpr int kFinancialAssets = 114;     // "Finanzanlagen und Beteiligungen"
inline constexpr int kTradeReceivables = 122;    // "Forderungen aus Lieferungen und Leistungen"
inline constexpr int kCash = 124;                // "Flüssige Mittel"
inline constexpr int kInventory = 131;           // "Vorräte und nicht fakturierte Dienstleistungen"
inline constexpr int kCreditors = 241;           // "Kreditoren und nicht fällige Umsatzsteuer"

// A fixed asset that is bought like an expense (its VAT is input tax on investment).
inline constexpr bool isFixedAsset(int kategorie)
{
    return kategorie == kMobileAssets || kategorie == kRealEstate || kategorie == kIntangibleAssets;
}

}  // namespace books::category
