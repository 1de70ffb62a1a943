#pragma once

#include "books/VatRateLines.h"
#include "books/datamodule/VatFigureStore.h"
#include "closing/QueryControls.h"
#include "closing/StatementPeriod.h"
#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <set>
#include <utility>

namespace books {
class Context;
}

namespace closing {

using VatMethod = books::VatFigureStore::Method;

// How a figure fed by accounts enters the totals of a VAT statement:
//   Turnover (T) → 200, 299;  Deduction (D) → 289, and 200 where booked as turnover;
//   TurnoverReduction (235, 280) → 289, and the rate line of the rate it reduces (by the saldo
//     method the saldo line whose accounts are at that rate); a 280 row without a VAT code of its
//     own is an untaxed share of a consideration (land sold with a building) → 200 and 289;
//   OutputTax (S) → 399;  InputTax (P) and InputTaxCut (M) → 479 as P − M;
//   SaldoTurnover1/2 are turnover taxed at the first or second saldo rate (3215, 3315);
//   AcquisitionBase is taxed at the normal rate in force (3835);  Listed only shows.
enum class VatRole {
    Listed, Turnover, Deduction, TurnoverReduction, OutputTax, InputTax, InputTaxCut, SaldoTurnover1,
    SaldoTurnover2, AcquisitionBase
};

// The figure table of a method. Figures of the catalogue not named here are listed only.
const std::map<int, VatRole>& vatFigureRoles(VatMethod method);

// Whether the form counts a figure by the debits of its accounts (input tax, acquisitions,
// turnover reductions) rather than by their credits. 280 counts its untaxed credits; its rows
// booked with tax are reductions, counted by their debits.
bool countsDebits(int figure);

// The rates of the return's lines (see books/VatRateLines.h).
using books::swissNormalRate;
using books::vatLineRate;

// `percent` % of `amount`, from the exact product rounded to cents half to even:
//     percentOfInCents(10'000.00, 6.10) == 610.00;  percentOfInCents(0.25, 50) == 0.12
platform::Money percentOfInCents(platform::Money amount, platform::Money percent);

// What comes off each saldo rate line (321, 331) of a period's reductions that name no rate: in
// proportion to the lines' turnover of the period where both have turnover (the first share
// rounded half to even to the cent, the second the rest), else all off the one line with
// turnover, or off the first.
//     saldoLineShares(500.00, 6'000.00, 4'000.00) == {300.00, 200.00}
std::pair<platform::Money, platform::Money> saldoLineShares(platform::Money reduction, platform::Money first,
                                                            platform::Money second);

// The saldo method's rates of one run.
struct SaldoRates {
    platform::Money first;    // "1. Satz", for 321
    platform::Money second;   // "2. Satz", for 331
};

// The figures of a return and, by the effective method, what the authority's checks of the form
// find wrong in them (one German line per figure that disagrees).
struct VatReturn {
    std::map<int, platform::Money> figures;
    std::map<int, int> rows;  // ledger rows summed per figure
    QStringList disagreements;
};

// Computes the figures of a VAT statement for a period and writes them with the period's title.
// Each figure is the ledger sum of the accounts carrying it on the form's side; then the totals.
// By the effective method the rate lines are the turnover less its reductions at that rate, and
// the return is written only when it passes the form's checks: the rate lines 302–343 add up to
// 299, and the tax of each rate line (382/383 too) is its turnover × rate within the rounding of
// its booked rows (half a cent each, at least a cent); where a line's tax disagrees, the refusal
// names the accounts whose turnover went with tax of another line, or with none (else the line's
// turnover and tax accounts). By the saldo method a reduction that records the rate it reduces,
// or books the tax of its rate itself (a credit note on the reduction account), comes off the
// saldo line whose accounts are at that rate (their rate line under the effective method, as the
// chart keeps it for a change of method); one that names no rate, or whose rate both lines or
// neither are at, comes off 321 and 331 by their turnover (`saldoLineShares`), so that
// 299 = 321 + 331 as well.
class VatStatementCore {
public:
    static inline const QString NoColumnMessage = QStringLiteral("Die Kennziffer %1 hat keine Spalte in der MwSt-Abrechnung!");
    static inline const QString ChecksFailedMessage =
        QStringLiteral("Die MwSt-Abrechnung besteht die Kontrollen des Formulars nicht und wird nicht erstellt:");
    static inline const QString LinesDisagreeText =
        QStringLiteral("Die Umsätze der Ziffern 302 bis 343 ergeben %1, Ziffer 299 aber %2.");
    static inline const QString NoRateText =
        QStringLiteral("Ziffer %1: %2 lassen sich keinem Steuersatz zuordnen (keine Umsatzsteuer im selben Beleg).");
    static inline const QString TaxDisagreesText =
        QStringLiteral("Ziffer %1: Steuer %2 statt %3 × %4 % = %5.");
    // Under the lines whose tax disagrees: the accounts whose turnover and tax do not go together.
    static inline const QString TaxElsewhereText =
        QStringLiteral("Konto %1 (Ziffer %2): Umsatz %3 mit Steuer auf Ziffer %4 (%5).");
    static inline const QString WithoutTaxText = QStringLiteral("Konto %1 (Ziffer %2): Umsatz %3 ohne Steuer.");
    static inline const QString LineAccountsText = QStringLiteral("Ziffer %1: Umsatz auf %2, Steuer auf %3.");
    static inline const QString NoAccountText = QStringLiteral("keinem Konto");

    explicit VatStatementCore(books::Context& context);

    // The return of the period; nullopt after the message when the catalogue names a figure
    // without its result column.
    std::optional<VatReturn> compute(VatMethod method, const StatementPeriod& period, const SaldoRates& rates = {});
    // Computes and writes the result row and `MwStTitle`; false when refused (nothing written):
    // a figure without its column, or a return that fails the form's checks (the message names
    // each figure that disagrees).
    bool run(VatMethod method, const StatementPeriod& period, const SaldoRates& rates = {});

private:
    // The rows of 235 and 280 by the rate line of the tax they belong to (`lineTaxes`). By the
    // effective method a row with a rate reduces the turnover of that rate line in `values`; by
    // the saldo method it is counted at the line's rate (`atRate`). Without tax, a 280 row is the
    // untaxed share of a consideration, counted into 200 and deducted again; a 235 row has no
    // rate line to leave and stays unassigned: the effective form's checks name it, the saldo
    // method takes it off its rate lines by their turnover.
    struct Reductions {
        platform::Money deductions;
        platform::Money bookedAsTurnover;
        std::map<int, platform::Money> unassigned;
        std::map<platform::Money, platform::Money> atRate;
    };
    Reductions addReductions(std::map<int, platform::Money>& values, VatMethod method, const StatementPeriod& period,
                             const std::set<int>& figures, const std::set<int>& lineTaxes);
    // What comes off the saldo lines 321 and 331 of the period's reductions: each rate's off the
    // one line whose accounts are at that rate, the rest by the lines' turnover.
    std::pair<platform::Money, platform::Money> offSaldoLines(const Reductions& reductions, const StatementPeriod& period,
                                                              platform::Money first, platform::Money second);
    // The effective return's two form checks; `unassigned` holds the reductions without a rate.
    // `taxLines` receives the rate lines whose tax disagrees.
    static QStringList formDisagreements(const std::set<int>& figures, const std::map<int, platform::Money>& values,
                                         const std::map<int, int>& taxRows,
                                         const std::map<int, platform::Money>& unassigned, const QDate& von,
                                         std::set<int>& taxLines);
    // The accounts behind the rate lines `taxLines` whose tax disagrees with their turnover.
    QStringList disagreeingAccounts(const StatementPeriod& period, const std::set<int>& figures,
                                    const std::set<int>& taxLines);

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
    // The bookkeeping and period the boxes were proposed for: within them a choice made stays from
    // one showing to the next; in another the open period is proposed again.
    QString ProposedFor;

    // Starts with "Monat"; in a bookkeeping or period other than the last one shown, the year,
    // month, quarter and half-year of the date the open period proposes (`books::ProposedDate`).
    void FormShow(books::Context& context);
    void cxRadioGroup1PropertiesChange();
    // The chosen period, titled by the trimmed box text and the year; nullopt after the message
    // when the chosen kind's box is empty or the year is no number.
    std::optional<StatementPeriod> period(books::Context& context) const;
};

}  // namespace closing
