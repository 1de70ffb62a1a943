#include "partners/payments/CreditTransferPlan.h"

#include "books/partners/BankChecks.h"
#include "books/partners/PaymentReferenceChecks.h"

#include <QRegularExpression>

namespace partners::payments {

namespace {

constexpr int kMax35 = 35;
constexpr int kMax70 = 70;
constexpr int kMax140 = 140;
constexpr int kMaxAccountId = 34;

// "e" or an empty text: the stored marker for none.
bool isNone(const QString& value)
{
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() || trimmed == QLatin1String("e");
}

QString compactUpper(const QString& text)
{
    return books::normalisedIban(text);
}

bool isBic(const QString& bic)
{
    static const QRegularExpression form(QStringLiteral("^[A-Z]{6}[A-Z2-9][A-NP-Z0-9]([A-Z0-9]{3})?$"));
    return form.match(bic).hasMatch();
}

bool isIbanForm(const QString& iban)
{
    static const QRegularExpression form(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Za-z0-9]{1,30}$"));
    return form.match(iban).hasMatch();
}

bool ibanValid(const QString& iban)
{
    return isIbanForm(iban) && books::ibanCheckDigitsValid(iban);
}

QString orderTail(const PaymentOrder& order, const QString& amount)
{
    return QStringLiteral("%1 OP Nr: %2 Betrag: %3 !").arg(order.DK_Nr).arg(order.OP_Nr).arg(amount);
}

// The debtor side of a block, or the refusal.
std::variant<PaymentBlock, QString> blockOf(const PaymentBank& bank)
{
    PaymentBlock block;
    block.kontoNr = bank.Konto_Nr;
    if (!isNone(bank.IBAN)) {
        block.iban = books::normalisedIban(bank.IBAN);
        if (!ibanValid(block.iban))
            return QStringLiteral("Prüfzifferberechnung IBAN nicht gültig, bitte IBAN korrigieren bei Konto Nr: %1 !")
                .arg(bank.Konto_Nr);
    } else {
        block.accountNumber = isoText(bank.Bankkonto_Nr, kMaxAccountId);
        if (block.accountNumber.isEmpty() || block.accountNumber == QLatin1String("e"))
            return QStringLiteral("IBAN und Konto Nr fehlt bei Konto Nr: %1 !").arg(bank.Konto_Nr);
    }
    block.bic = compactUpper(bank.SWIFT);
    if (!isBic(block.bic))
        return QStringLiteral("BIC fehlt bei Konto Nr: %1 !").arg(bank.Konto_Nr);
    return block;
}

std::variant<CreditTransfer, QString> transferOf(const PaymentOrder& order)
{
    CreditTransfer transfer;
    transfer.order = order;
    transfer.amount = order.Betrag.roundedToCents().toString();
    transfer.currency = compactUpper(order.Waehrung);
    transfer.creditorName = isoText(order.DK_Name, kMax140);
    if (!isNone(order.Ort)) {
        transfer.addressLines << isoText(order.Ort, kMax70);
        if (!isNone(order.LaenderCode))
            transfer.addressLines << isoText(order.LaenderCode, kMax70);
    }
    const QString tail = orderTail(order, transfer.amount);
    transfer.bic = compactUpper(order.BIC);
    if (isNone(order.BIC) || !isBic(transfer.bic))
        return QStringLiteral("BIC fehlt bei Kreditor: ") + tail;
    if (!isNone(order.IBAN)) {
        transfer.iban = books::normalisedIban(order.IBAN);
        if (!ibanValid(transfer.iban))
            return QStringLiteral("Prüfzifferberechnung IBAN nicht gültig, bitte IBAN korrigieren bei Kreditor: ") + tail;
        // A QR-IBAN takes only payments with a QR reference, which an order does not carry.
        if (books::isQrIban(transfer.iban))
            return QStringLiteral("QR-IBAN ohne QR-Referenz bei Kreditor: ") + tail;
    } else if (!isNone(order.Bankkonto_Nr)) {
        transfer.accountNumber = isoText(order.Bankkonto_Nr, kMaxAccountId);
    } else {
        return QStringLiteral("IBAN und Konto Nr fehlt bei Kreditor: ") + tail;
    }
    transfer.documentNumber = QString::number(order.OP_Nr);
    transfer.documentDate = order.BelegDatum;
    return transfer;
}

}  // namespace

QString isoText(const QString& text, int maxLength)
{
    QString clean = text;
    for (QChar& c : clean)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    clean = clean.simplified();
    if (clean.size() > maxLength) {
        clean.truncate(maxLength);
        if (clean.back().isHighSurrogate())
            clean.chop(1);
        clean = clean.trimmed();
    }
    return clean;
}

std::variant<CreditTransferMessage, QString> planCreditTransfer(const CreditTransferInput& input)
{
    CreditTransferMessage message;
    const QString time = input.now.time().toString(QStringLiteral("HH:mm:ss"));
    message.msgId = isoText(input.messageIdPrefix, kMax35 - static_cast<int>(time.size())) + time;
    message.created = input.now;
    message.company = isoText(input.company, kMax140);
    message.executionDate = input.executionDate;

    int transactions = 0;
    platform::Money controlSum;
    for (const BankOrders& bank : input.banks) {
        if (bank.orders.empty())
            continue;
        auto block = blockOf(bank.bank);
        if (auto* refusal = std::get_if<QString>(&block))
            return *refusal;
        PaymentBlock& paymentBlock = std::get<PaymentBlock>(block);
        paymentBlock.pmtInfId = QString::number(message.blocks.size() + 1);
        int inBlock = 0;
        for (const PaymentOrder& order : bank.orders) {
            auto transfer = transferOf(order);
            if (auto* refusal = std::get_if<QString>(&transfer))
                return *refusal;
            CreditTransfer& written = std::get<CreditTransfer>(transfer);
            written.instrId = paymentBlock.pmtInfId + QLatin1Char('-') + QString::number(++inBlock);
            written.endToEndId = QString::number(++transactions);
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
