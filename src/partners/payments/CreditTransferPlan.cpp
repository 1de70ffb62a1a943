/*
 * Turns bank accounts and their pending payment orders into a checked credit-transfer message, or
 * into the first refusal text met. planCreditTransfer builds one block per bank that has orders
 * through blockOf, and one transfer per order through transferOf. It numbers the blocks,
 * instructions and end-to-end ids and sums the rounded amounts. A failing check anywhere returns
 * its German message and drops the whole plan. isoText cleans every free text into the allowed
 * character set and length.
 */
#include "partners/payments/CreditTransferPlan.h"

#include "books/partners/BankChecks.h"
#include "partners/items/PaymentReferenceChecks.h"

#include <QHash>
#include <QRegularExpression>

namespace partners::payments {

namespace {

// The lengths the Swiss payment standard allows: identifications 35, names and address lines 70.
constexpr int kMax35 = 35;
constexpr int kMax70 = 70;
// Identifiers other than an IBAN are cut to this length.
constexpr int kMaxAccountId = 34;

// "e" or an empty text: the stored marker for none.
bool isNone(const QString& value)
{
    // Whitespace around the marker is ignored, so " e " counts as none too.
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() || trimmed == QLatin1String("e");
}

QString compactUpper(const QString& text)
{
    return books::normalisedIban(text);
}

bool isBic(const QString& bic)
{
    // Eight or eleven characters: six letters, a location pair whose first character is not 0 or 1
    // and whose second is not O, then an optional three-place branch.
    static const QRegularExpression form(QStringLiteral("^[A-Z]{6}[A-Z2-9][A-NP-Z0-9]([A-Z0-9]{3})?$"));
    return form.match(bic).hasMatch();
}

bool isIbanForm(const QString& iban)
{
    // Two letters, two digits and 1 to 30 alphanumerics; only the shape, the check digits are
    // tested by ibanValid.
    static const QRegularExpression form(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Za-z0-9]{1,30}$"));
    return form.match(iban).hasMatch();
}

bool ibanValid(const QString& iban)
{
    return isIbanForm(iban) && books::ibanCheckDigitsValid(iban);
}

QString orderTail(const PaymentOrder& order, const QString& amount)
{
    // The shared tail of the creditor refusals, naming DK_Nr, OP_Nr and the rounded amount.
    return QStringLiteral("%1 OP Nr: %2 Betrag: %3 !").arg(order.DK_Nr).arg(order.OP_Nr).arg(amount);
}

// The institution's clearing number (IID) in a Swiss or Liechtenstein IBAN, without the zeros
// that pad it to five places: "CH9300762011623852957" -> "762". None for other countries and for a
// QR-IBAN, whose QR-IID names no bank of the clearing.
std::optional<QString> clearingNumberOf(const QString& iban)
{
    const std::optional<int> iid = partners::swissInstitutionId(iban);
    // Zero is refused as an id. The number passes through int, which drops the padding zeros.
    if (!iid || *iid <= 0 || partners::isQrIban(iban))
        return std::nullopt;
    return QString::number(*iid);
}

// The debtor side of a block, or the refusal.
std::variant<PaymentBlock, QString> blockOf(const PaymentBank& bank)
{
    PaymentBlock block;
    block.kontoNr = bank.Konto_Nr;
    // A stored IBAN is used when present; an invalid one refuses rather than falling back to the
    // bank account number.
    if (!isNone(bank.IBAN)) {
        block.iban = books::normalisedIban(bank.IBAN);
        if (!ibanValid(block.iban))
            return QStringLiteral("Prüfzifferberechnung IBAN nicht gültig, bitte IBAN korrigieren bei Konto Nr: %1 !")
                .arg(bank.Konto_Nr);
    } else {
        block.accountNumber = isoText(bank.Bankkonto_Nr, kMaxAccountId);
        // Checked after cleaning, so a number made only of spaces or control characters is refused
        // as well.
        if (block.accountNumber.isEmpty() || block.accountNumber == QLatin1String("e"))
            return QStringLiteral("IBAN und Konto Nr fehlt bei Konto Nr: %1 !").arg(bank.Konto_Nr);
    }
    const QString bicMissing = QStringLiteral("BIC fehlt bei Konto Nr: %1 !").arg(bank.Konto_Nr);
    // A stored BIC must have a valid form, even where the IBAN would allow a clearing number
    // instead.
    if (!isNone(bank.SWIFT)) {
        block.bic = compactUpper(bank.SWIFT);
        if (!isBic(block.bic))
            return bicMissing;
    } else if (const auto clearingNumber = clearingNumberOf(block.iban)) {
        // A Swiss or Liechtenstein bank may be named by its clearing number in place of a BIC.
        block.clearingNumber = *clearingNumber;
    } else {
        return bicMissing;
    }
    return block;
}

std::variant<CreditTransfer, QString> transferOf(const PaymentOrder& order)
{
    CreditTransfer transfer;
    transfer.order = order;
    // Rounded to cents once; the same text goes into the file and into the refusal tails.
    transfer.amount = order.Betrag.roundedToCents().toString();
    transfer.currency = compactUpper(order.Waehrung);
    transfer.creditorName = isoText(order.DK_Name, kMax70);
    // The country line is written only together with a place; a country stored without Ort is
    // dropped.
    if (!isNone(order.Ort)) {
        transfer.addressLines << isoText(order.Ort, kMax70);
        if (!isNone(order.LaenderCode))
            transfer.addressLines << isoText(order.LaenderCode, kMax70);
    }
    const QString tail = orderTail(order, transfer.amount);
    const bool hasBic = !isNone(order.BIC);
    transfer.bic = hasBic ? compactUpper(order.BIC) : QString();
    if (hasBic && !isBic(transfer.bic))
        return QStringLiteral("BIC fehlt bei Kreditor: ") + tail;
    if (!isNone(order.IBAN)) {
        transfer.iban = books::normalisedIban(order.IBAN);
        if (!ibanValid(transfer.iban))
            return QStringLiteral("Prüfzifferberechnung IBAN nicht gültig, bitte IBAN korrigieren bei Kreditor: ") + tail;
        // A QR-IBAN takes only payments with a QR reference, which an order does not carry.
        if (partners::isQrIban(transfer.iban))
            return QStringLiteral("QR-IBAN ohne QR-Referenz bei Kreditor: ") + tail;
    } else if (!isNone(order.Bankkonto_Nr)) {
        transfer.accountNumber = isoText(order.Bankkonto_Nr, kMaxAccountId);
    } else {
        return QStringLiteral("IBAN und Konto Nr fehlt bei Kreditor: ") + tail;
    }
    // Without a BIC, bicOptional decides from the IBAN and the currency whether the transfer may
    // go without one. For an account-number transfer it receives an empty IBAN.
    if (!hasBic && !books::bicOptional(transfer.iban, transfer.currency))
        return QStringLiteral("BIC fehlt bei Kreditor: ") + tail;
    transfer.documentNumber = QString::number(order.OP_Nr);
    transfer.documentDate = order.BelegDatum;
    return transfer;
}

}  // namespace

namespace {

// The restricted Latin character set the Swiss payment standard allows in pain.001.001.03 texts.
bool inPaymentCharacterSet(char32_t c)
{
    static const QString kLatin1Letters = QStringLiteral("£´ÀÁÂÄÇÈÉÊËÌÍÎÏÑÒÓÔÖÙÚÛÜßàáâäçèéêëìíîïñòóôö÷ùúûüý");
    // Printable ASCII except ^ and | is allowed; beyond that, only the listed letters.
    if (c >= 0x20 && c <= 0x7E)
        return c != U'^' && c != U'|';
    // The c <= 0xFFFF test guards the char16_t cast, so a character outside the BMP is never
    // matched through truncation.
    return c <= 0xFFFF && kLatin1Letters.contains(QChar(static_cast<char16_t>(c)));
}

// Each character outside the set as its nearest letters in it, or "." when there are none.
QString toPaymentCharacterSet(const QString& text)
{
    // Letters whose decomposition gives no base letter of the set.
    static const QHash<char32_t, QString> kSpelled{
        {U'Ł', QStringLiteral("L")},  {U'ł', QStringLiteral("l")},  {U'Ø', QStringLiteral("O")},
        {U'ø', QStringLiteral("o")},  {U'Đ', QStringLiteral("D")},  {U'đ', QStringLiteral("d")},
        {U'Ð', QStringLiteral("D")},  {U'ð', QStringLiteral("d")},  {U'Ħ', QStringLiteral("H")},
        {U'ħ', QStringLiteral("h")},  {U'ı', QStringLiteral("i")},  {U'Æ', QStringLiteral("AE")},
        {U'æ', QStringLiteral("ae")}, {U'Œ', QStringLiteral("OE")}, {U'œ', QStringLiteral("oe")},
        {U'Þ', QStringLiteral("TH")}, {U'þ', QStringLiteral("th")}, {U'ẞ', QStringLiteral("SS")},
        {U'€', QStringLiteral("EUR")}, {U'‘', QStringLiteral("'")}, {U'’', QStringLiteral("'")},
        {U'‚', QStringLiteral("'")},  {U'“', QStringLiteral("\"")}, {U'”', QStringLiteral("\"")},
        {U'„', QStringLiteral("\"")}, {U'–', QStringLiteral("-")}, {U'—', QStringLiteral("-")},
        {U'«', QStringLiteral("\"")}, {U'»', QStringLiteral("\"")}, {U'\u00A0', QStringLiteral(" ")},
    };
    QString mapped;
    mapped.reserve(text.size());
    // Works on code points, so a character written as a surrogate pair becomes one "." and not
    // two.
    for (const char32_t c : text.toUcs4()) {
        if (inPaymentCharacterSet(c)) {
            mapped += QString::fromUcs4(&c, 1);
            continue;
        }
        if (const auto spelled = kSpelled.find(c); spelled != kSpelled.end()) {
            mapped += *spelled;
            continue;
        }
        // An accented letter outside the set loses its accents (ż -> z, Ã -> A).
        const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
        // The first code point of the decomposition is the base letter, and a size above 1 means
        // marks followed: ő gives o. A character that does not decompose becomes ".".
        const char32_t base = decomposed.isEmpty() ? 0 : decomposed.toUcs4().front();
        if (decomposed.size() > 1 && inPaymentCharacterSet(base))
            mapped += QString::fromUcs4(&base, 1);
        else
            mapped += QLatin1Char('.');
    }
    return mapped;
}

}  // namespace

QString isoText(const QString& text, int maxLength)
{
    QString clean = text;
    // Control characters turn into spaces first; otherwise the mapping would make dots of them
    // instead of letting simplified() fold them.
    for (QChar& c : clean)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    clean = toPaymentCharacterSet(clean).simplified();
    // Cutting can leave a trailing space, which is trimmed, so the result may be shorter than
    // maxLength: "AB CD" cut to 3 gives "AB".
    if (clean.size() > maxLength) {
        clean.truncate(maxLength);
        clean = clean.trimmed();
    }
    return clean;
}

std::variant<CreditTransferMessage, QString> planCreditTransfer(const CreditTransferInput& input)
{
    CreditTransferMessage message;
    const QString time = input.now.time().toString(QStringLiteral("HH:mm:ss"));
    // A separator keeps a typed ID ending in digits apart from the time.
    const QString separator = QStringLiteral("-");
    // The prefix gets the room left beside the time and the separator: 35 - 8 - 1 = 26 characters.
    const QString prefix = isoText(input.messageIdPrefix, kMax35 - static_cast<int>(time.size() + separator.size()));
    // An empty cleaned prefix leaves only the time, "14:05:09"; otherwise the result is
    // "Z1-14:05:09".
    message.msgId = prefix.isEmpty() ? time : prefix + separator + time;
    message.created = input.now;
    message.company = isoText(input.company, kMax70);
    message.executionDate = input.executionDate;

    int transactions = 0;
    platform::Money controlSum;
    for (const BankOrders& bank : input.banks) {
        // Banks without orders are skipped before their data is checked, so an incomplete idle
        // bank never refuses the export.
        if (bank.orders.empty())
            continue;
        auto block = blockOf(bank.bank);
        if (auto* refusal = std::get_if<QString>(&block))
            return *refusal;
        PaymentBlock& paymentBlock = std::get<PaymentBlock>(block);
        // Blocks are numbered 1, 2, ... as they are added, so a skipped bank leaves no gap.
        paymentBlock.pmtInfId = QString::number(message.blocks.size() + 1);
        int inBlock = 0;
        for (const PaymentOrder& order : bank.orders) {
            auto transfer = transferOf(order);
            if (auto* refusal = std::get_if<QString>(&transfer))
                return *refusal;
            CreditTransfer& written = std::get<CreditTransfer>(transfer);
            // Instruction ids restart in each block ("2-1", "2-2"), while end-to-end ids run on
            // across blocks (4, 5).
            written.instrId = paymentBlock.pmtInfId + QLatin1Char('-') + QString::number(++inBlock);
            written.endToEndId = QString::number(++transactions);
            // The control sum adds the same rounded amounts that the transfers carry, so it
            // matches their total.
            controlSum += order.Betrag.roundedToCents();
            paymentBlock.transfers.push_back(std::move(written));
        }
        message.blocks.push_back(std::move(paymentBlock));
    }
    message.numberOfTransactions = QString::number(transactions);
    message.controlSum = controlSum.toString();
    return message;
}

}  // namespace partners::payments
