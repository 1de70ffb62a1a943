#pragma once

#include "partners/payments/EsrFileReader.h"

#include "platform/core/Money.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace books {
class TKonto;
}
namespace platform {
class Progress;
}
namespace books {
class Context;
}
namespace posting {
class Poster;
}

namespace partners::payments {

// Where the debtor number and the invoice number stand in a reference (positions from 1).
struct EsrReferenceParts {
    int positionDebitor = 0;
    int zeichenDebitor = 0;
    int positionRechnung = 0;
    int zeichenRechnung = 0;

    // The texts cut from a reference; a start or count beyond it gives a shorter or empty text.
    //     reference "000000000000000123400047117" (15 zeros, 1234, 0004711, check digit 7),
    //     debtor 16/4, invoice 20/7  -> "1234", "0004711"
    QString debitor(const QString& reference) const { return reference.mid(positionDebitor - 1, zeichenDebitor); }
    QString rechnung(const QString& reference) const { return reference.mid(positionRechnung - 1, zeichenRechnung); }
};

// The engine met a database error while staging; it has shown its message.
struct EsrStagingAborted {};

// The bookkeeper pressed "Abbrechen" while the credits were staged.
struct EsrStagingCancelled {};

// A credit that was not staged: its debtor is unknown or the engine refused it.
struct UnstagedCredit {
    int line = 0;
    QString reference;
    platform::Money amount;
};

// Stages the credits of a checked ESR file as pending bookings of the batch, one per credit,
// through the poster: debit the counter account, credit the debtor found
// by the number in the reference, the invoice number as voucher and as the open item to settle,
// no VAT, the amount in the debtor's currency. Runs in the caller's transaction; credits of an
// unknown debtor or refused by the engine are returned, not staged. A database error ends the run
// with `EsrStagingAborted`, "Abbrechen" with `EsrStagingCancelled` (the caller's transaction then
// stages nothing).
class EsrStaging {
public:
    EsrStaging(books::Context& context, posting::Poster& poster, const books::TKonto& gegenkonto, EsrReferenceParts parts)
        : context_(context), poster_(poster), gegenkonto_(gegenkonto), parts_(parts) {}

    std::vector<UnstagedCredit> stage(const std::vector<EsrCredit>& credits, const QDate& today,
                                      platform::Progress& progress);

private:
    // False when the credit was not staged.
    bool stageOne(const EsrCredit& credit, const QDate& today);

    books::Context& context_;
    posting::Poster& poster_;
    const books::TKonto& gegenkonto_;
    EsrReferenceParts parts_;
};

}  // namespace partners::payments
