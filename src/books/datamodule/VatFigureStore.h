#pragma once

#include "platform/core/Money.h"
#include "platform/db/Statement.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <tuple>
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
    // The net credit (credits less debits in base currency) per figure (`Konto.Kennzahl`) over the
    // ledger rows from `von` to `bis`, both ends inclusive, whatever the classes of the accounts.
    // The opening rows of balance accounts (text "Eröffnung") are left out: they carry last
    // year's balances, not this year's turnover or tax. `rows` counts the amounts summed that were
    // each rounded to the cent on their own: one per ledger row, several for a row that adds up
    // several (`KontoPosition.Rundungen`, a cash-basis release of the lines of a split voucher).
    struct FigureSum {
        platform::Money amount;
        int rows = 0;
    };
    std::map<int, FigureSum> sums(const QDate& von, const QDate& bis);

    // The net credit of the ledger rows from `von` to `bis` of the accounts carrying one of
    // `figures`, by figure, by account and by the tax figure the rows belong to: for a row that
    // records the rate it reduces (`Minderung_Prozent`), the figure of `taxFigures` whose rate line
    // has that rate in the period; for a row written before that was kept, the one figure of
    // `taxFigures` carried by the other rows of the row's booking or, failing that, of its voucher,
    // or, where the voucher carries several, of its rows booked against the row's counter-account (a
    // discount's net and its VAT, each against the debtors, beside releases of other rates); 0 where
    // there is none or more than one; with `TaxSource::OwnBooking` only its own booking's tax
    // counts (a credit note on the reduction account with the tax it takes back), never that of
    // the rest of its voucher. A row of one of `ownCodeOnly` belongs to a tax figure
    // only when it carries a VAT code itself: beside the taxed lines of its voucher it is an
    // untaxed share (the land of a deed). Opening rows are left out as in `sums`.
    struct TaxShare {
        int figure;
        int taxFigure;
        int kontoNr = 0;   // the account of the rows
        bool operator<(const TaxShare& other) const
        {
            return std::tie(figure, taxFigure, kontoNr) < std::tie(other.figure, other.taxFigure, other.kontoNr);
        }
    };
    enum class TaxSource { BookingOrVoucher, OwnBooking };
    std::map<TaxShare, platform::Money> sumsByTax(const QDate& von, const QDate& bis, const std::set<int>& figures,
                                                  const std::set<int>& taxFigures, const std::set<int>& ownCodeOnly,
                                                  TaxSource source = TaxSource::BookingOrVoucher);
    // Replaces the result row of the method and the title in `Buchhaltung.MwStTitle` in one
    // transaction. Figures not given are 0; the saldo method's rates go beside.
    void write(Method method, const std::map<int, platform::Money>& figures, const QString& title,
               const std::map<QString, platform::Money>& rates = {});

private:
    struct FigureAccount {
        int figure;
        int spalte;
    };
    std::map<int, FigureAccount> figureAccounts();

    platform::db::Connection& connection_;
    platform::db::Statement QryKennziffern;
    platform::db::Statement QryKennziffern2;
    platform::db::Statement QryFigureAccounts;
    platform::db::Statement QrySumAccounts;
    platform::db::Statement QryAccountRows;
    platform::db::Statement QryVoucherRows;
    platform::db::Statement DeleteKennziffernWert;
    platform::db::Statement DeleteKennziffernWert2;
    platform::db::Statement InsertKennziffernWert;
    platform::db::Statement InsertKennziffernWert2;
    platform::db::Statement UpdateMwStTitle;
};

}  // namespace books
