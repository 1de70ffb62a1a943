/*
 * Checks and forms of bank details as pure string functions with no state: an IBAN is normalised
 * and checked by modulo 97, a postal account number is parsed into its stored form, and its check
 * digit is then checked by the modulo-10-recursive method. `postalAccountCheckDigitValid` expects
 * the form that `postalAccountForm` returns.
 */
#include "books/partners/BankChecks.h"

#include <QRegularExpression>

#include <array>

namespace books {

bool bicOptional(const QString& iban, const QString& currency)
{
    // Compares the first two characters as they stand, so the IBAN must already be normalised:
    // "ch93..." does not match.
    const QString country = iban.left(2);
    const QString code = currency.trimmed().toUpper();
    return (country == QLatin1String("CH") || country == QLatin1String("LI"))
           && (code == QLatin1String("CHF") || code == QLatin1String("EUR"));
}

QString normalisedIban(const QString& typed)
{
    QString iban;
    for (const QChar c : typed)
        if (!c.isSpace())
            iban.append(c.toUpper());
    return iban;
}

bool ibanCheckDigitsValid(const QString& iban)
{
    // Fewer than five characters cannot hold country, check digits and any account.
    if (iban.size() < 5)
        return false;
    const QString rotated = iban.mid(4) + iban.left(4);
    int remainder = 0;
    for (const QChar c : rotated) {
        int value = 0;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            value = c.unicode() - '0';
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            value = c.unicode() - 'A' + 10;
        else
            return false;
        // A letter stands for two decimal digits, a digit for one, so the remainder is shifted by
        // 100 or by 10; e.g. with remainder 5, 'C' (12) gives (500 + 12) % 97 = 27.
        remainder = (remainder * (value >= 10 ? 100 : 10) + value) % 97;
    }
    return remainder == 1;
}

std::optional<QString> postalAccountForm(const QString& typed)
{
    // Blanks carry no meaning in the number; hyphens, when written, must stand where the form has them.
    static const QRegularExpression withHyphens(QStringLiteral("^([0-9]{2})-([0-9]{1,6})-([0-9])$"));
    // Greedy groups: the first two digits and the last digit are fixed, and the middle takes one
    // to six, so "801234563" splits into 80, 123456 and 3.
    static const QRegularExpression digitsOnly(QStringLiteral("^([0-9]{2})([0-9]{1,6})([0-9])$"));
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    // The blanks are removed from a copy, and a text of blanks alone reads as empty, not as
    // invalid.
    const QString compact = QString(typed).remove(blanks);
    if (compact.isEmpty())
        return QString();
    QRegularExpressionMatch match = withHyphens.match(compact);
    if (!match.hasMatch())
        match = digitsOnly.match(compact);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1) + QStringLiteral(" - ") + match.captured(2) + QStringLiteral(" - ") + match.captured(3);
}

int modulo10Recursive(QStringView digits)
{
    static constexpr std::array<int, 10> table{0, 9, 4, 6, 8, 2, 7, 1, 3, 5};
    int carry = 0;
    for (const QChar c : digits)
        carry = table[static_cast<std::size_t>((carry + (c.unicode() - '0')) % 10)];
    // The outer `% 10` turns a final carry of 0 into the check digit 0 rather than 10.
    return (10 - carry) % 10;
}

bool postalAccountCheckDigitValid(const QString& storedForm)
{
    const QStringList parts = storedForm.split(QStringLiteral(" - "));
    if (parts.size() != 3)
        return false;
    // The middle part is padded to six digits: "80 - 1234 - 5" is checked as "80001234" against 5.
    const QString digits = parts[0] + parts[1].rightJustified(6, QLatin1Char('0'));
    return modulo10Recursive(digits) == parts[2].toInt();
}

}  // namespace books
