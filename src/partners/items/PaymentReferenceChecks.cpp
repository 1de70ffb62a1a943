/*
 * Text checks on Swiss payment data: a 27-digit slip reference with its check digit, and the
 * institution id read from a CH or LI IBAN. A QR-IBAN is recognised when that id falls in its
 * range.
 */
#include "partners/items/PaymentReferenceChecks.h"

#include "books/partners/BankChecks.h"

namespace partners {

namespace {

bool allDigits(QStringView text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    // An empty text counts as not all digits, so every caller rejects it.
    return !text.isEmpty();
}

}  // namespace

bool esrReferenceValid(const QString& reference)
{
    if (reference.size() != 27 || !allDigits(reference))
        return false;
    return books::modulo10Recursive(QStringView(reference).first(26)) == reference.at(26).unicode() - '0';
}

std::optional<int> swissInstitutionId(const QString& iban)
{
    if (iban.size() < 9 || !(iban.startsWith(QLatin1String("CH")) || iban.startsWith(QLatin1String("LI"))))
        return std::nullopt;
    // Characters 4 to 8, just after the country code and the two check digits.
    const QStringView institution = QStringView(iban).mid(4, 5);
    if (!allDigits(institution))
        return std::nullopt;
    return institution.toInt();
}

bool isQrIban(const QString& iban)
{
    const std::optional<int> id = swissInstitutionId(iban);
    return id && *id >= 30000 && *id <= 31999;
}

}  // namespace partners
