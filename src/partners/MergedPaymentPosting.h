#pragma once

#include "books/AccountKind.h"
#include "posting/PostingOutcome.h"

#include <QDate>
#include <QString>

#include <vector>

namespace partners {

// What "Buchen" hands over: the partner and the lead items of its merged payments, in selection
// order, with the voucher date and number of the window.
struct MergedPaymentRequest {
    books::AccountKind side = books::AccountKind::Debtor;
    int partnerNr = 0;
    QString partnerName;
    QString partnerCurrency;
    double skontoProzent = 0.0;
    std::vector<int> leadOpNrs;
    QDate belegDatum;       // cxDateEdit1
    QString belegNr;        // eBeleg_Nr
    bool drawBelegNr = false;   // the window showed its proposal: a number is drawn when posted
};

inline const QString kBuchenNichtVerfuegbarText =
    QStringLiteral("Das Verbuchen von Zahlungen ist in dieser Version nicht verfügbar.");

// Posts merged payments. The default posts nothing and says so; the payment booking writer
// takes its place once it is installed, and "Buchen" is enabled only then.
class MergedPaymentPosting {
public:
    virtual ~MergedPaymentPosting() = default;
    virtual bool available() const { return false; }
    virtual posting::PostingOutcome post(const MergedPaymentRequest&)
    {
        return posting::PostingOutcome::refused(kBuchenNichtVerfuegbarText);
    }
    // The voucher number drawn for the last payment (`drawBelegNr`), also when it was then refused
    // or rolled back: the window keeps it for the payment made again.
    virtual QString drawnBelegNr() const { return {}; }
};

}  // namespace partners
