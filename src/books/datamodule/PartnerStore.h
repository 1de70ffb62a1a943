#pragma once

#include "books/datamodule/DataRows.h"
#include "platform/db/Statement.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace books {

struct OpenItemRow;

// Debtors and creditors: their rows, their open items, and what is pending or posted on their
// personal accounts.
class PartnerStore {
public:
    explicit PartnerStore(platform::db::Connection& connection);

    // `Debitoren` / `Kreditoren` in partner-number order; each row carries its kind.
    std::vector<PartnerRow> readDebitoren();
    std::vector<PartnerRow> readKreditoren();

    std::vector<OpenItemRow> GetDOP(int debitorNr, const QString& beleg);
    std::vector<OpenItemRow> GetKOP(int kreditorNr, const QString& beleg);
    std::vector<PendingOnAccountRow> GetDebiKrediCBuchungfromBeleg(int kontoNr, const QString& belegNr);
    std::vector<LedgerOnAccountRow> GetDebiKrediKPosFromBeleg(int kontoNr, const QString& belegNr);

    // Sets the partner's posting-state icon (`StatusVerbuchen`) and dunning icon (`StatusMahnen`)
    // where given; a partner not in its table is left alone.
    void setStatusIcons(AccountKind kind, int partnerNr, const std::optional<QByteArray>& statusVerbuchen,
                        const std::optional<QByteArray>& statusMahnen);
    // True when both of the partner's icons are already `icon`.
    bool hasStatusIcons(AccountKind kind, int partnerNr, const QByteArray& icon);

private:
    std::vector<OpenItemRow> readOpenItems(AccountKind side, platform::db::Statement& statement,
                                           const QString& partnerParameter, int partnerNr, const QString& beleg);

    platform::db::Connection& connection_;
    platform::db::Statement QryGetDOP;
    platform::db::Statement QryGetKOP;
    platform::db::Statement QryGetDebiKrediCBuchungfromBeleg;
    platform::db::Statement QryGetDebiKrediKPosFromBeleg;
    // StatusVerbuchen and StatusMahnen of Debitoren, then of Kreditoren.
    platform::db::Statement setDebitorVerbuchen_;
    platform::db::Statement setDebitorMahnen_;
    platform::db::Statement setKreditorVerbuchen_;
    platform::db::Statement setKreditorMahnen_;
    platform::db::Statement debitorIcons_;
    platform::db::Statement kreditorIcons_;
};

}  // namespace books
