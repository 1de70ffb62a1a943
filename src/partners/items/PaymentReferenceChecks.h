#pragma once

#include <QString>

#include <optional>

namespace partners {

// The 27-digit reference of an ESR or QR slip: 26 digits and their modulo-10-recursive check digit
// (the same rule as the postal account's check digit):
//
//     esrReferenceValid("210000000003139471430009017") == true
//     esrReferenceValid("210000000003139471430009018") == false   (check digit 7 expected)
bool esrReferenceValid(const QString& reference);

// The institution id of a Swiss or Liechtenstein IBAN, the five digits after the check digits;
// none for other countries. Takes a normalised IBAN.
//
//     swissInstitutionId("CH9300762011623852957") == 762
//     swissInstitutionId("DE89370400440532013000") == std::nullopt
std::optional<int> swissInstitutionId(const QString& iban);

// A QR-IBAN (Swiss or Liechtenstein IBAN whose institution id, the five digits after the check
// digits, lies in 30000..31999): payments to it need a QR reference. Takes a normalised IBAN.
//
//     isQrIban("CH4431999123000889012") == true
//     isQrIban("CH9300762011623852957") == false
bool isQrIban(const QString& iban);

}  // namespace partners
