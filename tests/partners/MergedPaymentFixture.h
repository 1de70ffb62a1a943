#pragma once

#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"
#include "support/QtPrinters.h"

#include "partners/OpenItemWindow.h"
#include "partners/items/OpenItemSnapshot.h"

#include <QDate>
#include <QStringList>

#include <optional>
#include <vector>

namespace partnertests {

// The posting bookkeeping with both banks in "ZahlBank" (1020 Bank in CHF, 1025 Bank EUR), a 2 %
// discount within 10 days for debtors 100001 (CHF), 100002 (EUR) and creditors 200001 (CHF),
// 200003 (EUR), and automatic voucher numbers unless the settings say otherwise. Payments are
// merged and posted through the open-item windows as a bookkeeper does it.
class MergedPaymentBook : public testsupport::InSession<testsupport::PostingBookkeeping> {
public:
    explicit MergedPaymentBook(books::BuchhaltungRow settings = withAutoBelegNr(PostingBookkeeping::settings()));

    static books::BuchhaltungRow withAutoBelegNr(books::BuchhaltungRow settings);

    static bool isDebtor(int partnerNr) { return partnerNr < 200000; }
    static books::AccountKind sideOf(int partnerNr)
    {
        return isDebtor(partnerNr) ? books::AccountKind::Debtor : books::AccountKind::Creditor;
    }
    partners::OpenItemWindow& window(int partnerNr);

    // "Zahlen" for one item through a bank of "ZahlBank", with a partial amount when one is given,
    // "Datum" typed first; the item becomes the lead of its payment.
    void merge(int partnerNr, int opNr, int bankNr, std::optional<platform::Money> partial = std::nullopt,
               const QDate& datum = QDate(2025, 3, 20));
    // The same for several items chosen together: the last chosen becomes the lead.
    void merge(int partnerNr, const std::vector<int>& opNrs, int bankNr, std::optional<platform::Money> partial,
               const QDate& datum);
    // Selects the leads and presses "Buchen" with the voucher and its date.
    bool buchen(int partnerNr, const std::vector<int>& leads, const QString& beleg = QStringLiteral("Z-1"),
                const QDate& belegDatum = QDate(2025, 3, 20));

    // The bookings of a voucher in journal order: "1020 100001 980.00 Debitor: 100001".
    QStringList journal(const QString& beleg = QStringLiteral("Z-1"));
    // The same with their foreign part: "Kursbuchung 1 EUR 980.00", "- 0 - -" for none.
    QStringList foreignParts(const QString& beleg = QStringLiteral("Z-1"));
    int belegGenerator();
    std::optional<partners::OpenItemSnapshot> openItem(int partnerNr, int opNr);
    int count(const QString& sql);
    // The rows of a statement without parameters, their first `columns` cells joined by "|".
    QStringList cells(const QString& sql, int columns);
    // The partner's "StatusVerbuchen" icon file: "SP.ico" or "E.ico".
    QString verbuchenIcon(int partnerNr);
    // Makes the third journal row with this text from now on fail with a database error.
    void failThirdBooking(const QString& text);
};

}  // namespace partnertests
