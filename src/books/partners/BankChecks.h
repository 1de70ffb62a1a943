#pragma once

#include <QString>

#include <optional>

namespace books {

inline const QString kIbanCheckText = QStringLiteral("Prüfzifferberechnung IBAN nicht gültig, bitte IBAN korrigieren!");
inline const QString kPostkontoCheckText = QStringLiteral("Die Prüfziffer der Postkonto-Nr ist nicht gültig!");
inline const QString kPostkontoFormText = QStringLiteral(
    "Die Postkonto-Nr besteht aus zwei Ziffern, bis zu sechs Ziffern und der Prüfziffer, zum Beispiel "
    "\"80-123456-7\" oder \"801234567\"!");

// An IBAN as it is stored: without blanks, in capitals ("ch93 0076 2011 6238 5295 7" ->
// "CH9300762011623852957").
QString normalisedIban(const QString& typed);
// Whether a credit transfer to this normalised IBAN may leave out the creditor's BIC: in Swiss
// francs or euros to a Swiss or Liechtenstein account the bank finds the creditor's bank by the IBAN.
bool bicOptional(const QString& iban, const QString& currency);
// The modulo-97 check of a normalised IBAN: the first four characters moved to the end, letters
// as 10..35, the number modulo 97 is 1.
bool ibanCheckDigitsValid(const QString& iban);

// A postal account number read as people write it, with hyphens and any blanks or its digits
// alone, in the one form the ESR slips print:
//
//     postalAccountForm("80-123456-3")      == "80 - 123456 - 3"
//     postalAccountForm("801234563")        == "80 - 123456 - 3"
//     postalAccountForm("80-1234567-1")     == nullopt (seven digits in the middle)
//
// An empty text reads as empty.
std::optional<QString> postalAccountForm(const QString& typed);
// The modulo-10-recursive check digit of the stored form's first two parts (the middle padded
// to six digits) matches its last digit.
bool postalAccountCheckDigitValid(const QString& storedForm);
// The modulo-10-recursive check digit of a string of digits.
int modulo10Recursive(QStringView digits);

}  // namespace books
