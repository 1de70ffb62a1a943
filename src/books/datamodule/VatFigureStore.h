#pragma once

#include "platform/core/Money.h"
#include "platform/db/Statement.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace books {

// The tables of the two VAT statements: the figure catalogue of a method, the ledger summed per
// figure and the result row the template prints. The result rows are per connection, so each
// user prints the figures of their own run.
class VatFigureStore {
public:
    enum class Method { Effektiv, Saldo };

    // The figures of the result row of a method: each has its column "Ziffer" + number.
    static const std::vector<int>& resultFigures(Method method);

    explicit VatFigureStore(platform::db::Connection& connection);

    // The catalogue's figure texts in table order ("303", "3035", …).
    QStringList catalogue(Method method);
    // `SHBasis` summed per figure (`Konto.Kennzahl`) over the ledger rows from `von` to `bis`, both
    // ends inclusive. The opening rows of balance accounts (text "Eröffnung") are left out: they
    // carry last year's balances, not this year's turnover or tax.
    std::map<int, platform::Money> sums(const QDate& von, const QDate& bis);
    // Replaces the result row of the method and the title in `Buchhaltung.MwStTitle` in one
    // transaction. Figures not given are 0; the saldo method's rates go beside.
    void write(Method method, const std::map<int, platform::Money>& figures, const QString& title,
               const std::map<QString, platform::Money>& rates = {});

private:
    platform::db::Connection& connection_;
    platform::db::Statement QryKennziffern;
    platform::db::Statement QryKennziffern2;
    platform::db::Statement QryFigureAccounts;
    platform::db::Statement QrySumAccounts;
    platform::db::Statement DeleteKennziffernWert;
    platform::db::Statement DeleteKennziffernWert2;
    platform::db::Statement InsertKennziffernWert;
    platform::db::Statement InsertKennziffernWert2;
    platform::db::Statement UpdateMwStTitle;
};

}  // namespace books
