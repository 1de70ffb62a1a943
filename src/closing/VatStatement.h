#pragma once

#include "books/datamodule/VatFigureStore.h"
#include "closing/QueryControls.h"
#include "closing/StatementPeriod.h"
#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace books {
class Context;
}

namespace closing {

using VatMethod = books::VatFigureStore::Method;

// How a figure fed by accounts enters the totals of a VAT statement:
//   Turnover (T) → 200, 299;  Deduction and NegatedDeduction (D) → 200, 289;
//   OutputTax (S) → 399;  InputTax (P) and InputTaxCut (M) → 479 as P − M;
//   SaldoTurnover1/2 are turnover taxed at the first or second saldo rate (3215, 3315);
//   AcquisitionBase is taxed at the normal rate in force (3835);  Listed only shows.
enum class VatRole {
    Listed, Turnover, Deduction, NegatedDeduction, OutputTax, InputTax, InputTaxCut, SaldoTurnover1,
    SaldoTurnover2, AcquisitionBase
};

// The figure table of a method. Figures of the catalogue not named here are listed only.
const std::map<int, VatRole>& vatFigureRoles(VatMethod method);

// The Swiss normal VAT rate in percent in force on a day: 7.5 from 1999, 7.6 from 2001, 8.0 from
// 2011, 7.7 from 2018, 8.1 from 2024.
platform::Money swissNormalRate(const QDate& day);

// `percent` % of `amount`, from the exact product rounded to cents half to even:
//     percentOfInCents(10'000.00, 6.10) == 610.00;  percentOfInCents(0.25, 50) == 0.12
platform::Money percentOfInCents(platform::Money amount, platform::Money percent);

// The saldo method's rates of one run.
struct SaldoRates {
    platform::Money first;    // "1. Satz", for 321
    platform::Money second;   // "2. Satz", for 331
};

// Computes the figures of a VAT statement for a period and writes them with the period's title.
// Each figure is the ledger sum of the accounts carrying it, signed as posted (235 and 280
// negated); then the totals.
class VatStatementCore {
public:
    static inline const QString NoColumnMessage = QStringLiteral("Die Kennziffer %1 hat keine Spalte in der MwSt-Abrechnung!");

    explicit VatStatementCore(books::Context& context);

    // The figures of the period; nullopt after the message when the catalogue names a figure
    // without its result column.
    std::optional<std::map<int, platform::Money>> compute(VatMethod method, const StatementPeriod& period,
                                                          const SaldoRates& rates = {});
    // Computes and writes the result row and `MwStTitle`; false when refused (nothing written).
    bool run(VatMethod method, const StatementPeriod& period, const SaldoRates& rates = {});

private:
    books::Context& context_;
    books::VatFigureStore store_;
};

// The period boxes of the two VAT dialogs: "Monat", "Quartal" and (saldo method) "Halbjahr", each
// with its box, and the year.
struct VatPeriodChoice {
    static inline const QString NoPeriodMessage = QStringLiteral("Bitte geben Sie einen Zeitraum ein!");
    enum class Kind { Monat, Quartal, Halbjahr };

    static const QStringList& monthItems();     // "Januar" … "Dezember" ("August " as the box has it)
    static const QStringList& quarterItems();   // "1.Quartal" … "4.Quartal"
    static const QStringList& halfYearItems();  // "1.Halbjahr", "2.Halbjahr"

    Kind cxRadioGroup1 = Kind::Monat;
    int cxComboBox2 = -1;   // month
    int cxComboBox3 = -1;   // quarter
    int cxComboBox1 = -1;   // half-year
    bool cxComboBox2Enabled = true;
    bool cxComboBox3Enabled = false;
    bool cxComboBox1Enabled = false;
    YearBox Year;

    void FormShow(books::Context& context);
    void cxRadioGroup1PropertiesChange();
    // The chosen period, titled by the trimmed box text and the year; nullopt after the message
    // when the chosen kind's box is empty or the year is no number.
    std::optional<StatementPeriod> period(books::Context& context) const;
};

}  // namespace closing
