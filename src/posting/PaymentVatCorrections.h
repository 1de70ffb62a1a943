#pragma once

#include "platform/core/Money.h"
#include "platform/db/Statement.h"

#include "books/datamodule/DataRows.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace posting {

class JournalWriter;

// What the corrections take from the payment beside their own arguments: the voucher date, the
// booking text, the partner's own account as the tax row's counter-account, today, and the
// voucher of the settlement entry (`Receipt_Nr`).
struct CorrectionContext {
    QDate BelegDatum;
    QString Text;
    int Gegenkonto_Nr = 0;
    QString GegenKonto_Name;
    QDate BuchungsDatum;
    QString Receipt_Nr;
};

// Takes the VAT out of a settlement entry written gross against an account with a VAT code: the
// journal row gets net, VAT and code, the account's balance and ledger row fall by the VAT, the
// tax account's balance rises and gets a row of its own. VAT and net add up to the gross in whole
// cents. A code that the chart's VAT table does not hold, or without the tax account the
// correction needs, leaves the entry gross. Runs in the caller's transaction; throws on a
// database error.
class PaymentVatCorrections {
public:
    PaymentVatCorrections(platform::db::Connection& connection, JournalWriter& journal);

    // The VAT codes of the chart in use.
    void setCodes(std::vector<books::MwStRow> codes) { codes_ = std::move(codes); }

    // A debtor item offset against a fixed asset or an expense: the input tax.
    void AnlageVStBookingCorrect(const CorrectionContext& context, int Booking_Nr, platform::Money BasisBetrag,
                                 int AnlageKonto_Nr, const QString& VSt_Code, platform::Money Skonto);
    // A creditor item offset against revenue: the output tax.
    void ErtragUStBookingCorrect(const CorrectionContext& context, int Booking_Nr, platform::Money BasisBetrag,
                                 int ErtragKonto_Nr, const QString& USt_Code, platform::Money Skonto);

private:
    const books::MwStRow* findCode(const QString& code) const;
    void correctWithCode(const CorrectionContext& context, int Booking_Nr, platform::Money BasisBetrag, int kontoNr,
                         const QString& codeText, bool inputTax);
    void correct(const CorrectionContext& context, int Booking_Nr, platform::Money BasisBetrag, int kontoNr,
                 const books::MwStRow& code, int taxKontoNr, bool inputTax);
    void moveBalance(int kontoNr, platform::Money change);

    JournalWriter& journal_;
    std::vector<books::MwStRow> codes_;
    platform::db::Statement QryUpdBookingAnlVSt;
    platform::db::Statement qryUpdSaldoPM;
    platform::db::Statement qryUpdAnlKPositions;
    platform::db::Statement qryUpdErtrKPositions;
};

}  // namespace posting
