/*
 * Fills the report tables Konto_Report and BWA_REPORT from the statement views' FigureRows and
 * prints the statements through the report engine. The constructor prepares the statements and
 * registers three data sets whose callbacks run at print time. BH reads the company data,
 * BWAKontosDataSet reads back what fillIncome wrote, and SaldenFilterDataSet lists the views' rows
 * directly. Each print method opens a Printing scope that stores and writes the title and raises
 * printing_, fills the tables it needs, then shows a standard or user-designed layout.
 */
#include "closing/StatementReports.h"

#include "books/BookkeepingState.h"
#include "books/ChartType.h"
#include "books/Context.h"
#include "books/datamodule/ReportTables.h"
#include "books/datamodule/TDataModule1.h"
#include "closing/StatementViews.h"
#include "closing/TBilanzQuery.h"
#include "closing/TERQuery.h"
#include "platform/db/DbError.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/ReportDataSet.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Prompts.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <map>

namespace closing {

using platform::Money;

namespace {

// The money columns of `Konto_Report`; a fill sets some, the others stay 0.
constexpr std::array<const char*, 13> kMoneyColumns{
    "Saldo", "Saldo_Minus", "FW_Saldo", "ZweitWaehrung_Saldo", "ZweitWaehrung_Saldo_Minus", "SummeBasisMonat",
    "SummeBasisMonatPM", "SummeBasisMonatKum", "SummeBasisMonatKumPM", "PSummeBasisMonat", "PSummeBasisMonatKum",
    "BasisMonatDiff", "BasisMonatKumDiff"};

// The category codes of the fixed scheme: each has its column "Kateg" + code in `BWA_REPORT`.
enum class Group { Leistung, Material, Kosten, NeutralErtrag, NeutralAufwand, AusserErtrag, AusserAufwand, Steuern };
// Every code in KategZiffern must appear here, otherwise CollectSumsKategInTable throws. The map's
// order by code sets the column order of the BWA insert.
const std::map<int, Group> kSchemeCodes{
    {301, Group::Leistung}, {302, Group::Leistung}, {303, Group::Leistung}, {304, Group::Leistung},
    {305, Group::Material}, {3051, Group::Material},
    {306, Group::Kosten}, {3061, Group::Kosten}, {307, Group::Kosten}, {3071, Group::Kosten}, {308, Group::Kosten},
    {3081, Group::Kosten}, {3082, Group::Kosten}, {3083, Group::Kosten}, {3084, Group::Kosten}, {3085, Group::Kosten},
    {3086, Group::Kosten}, {3087, Group::Kosten},
    {310, Group::NeutralErtrag}, {311, Group::NeutralErtrag}, {312, Group::NeutralErtrag},
    {314, Group::NeutralAufwand}, {315, Group::NeutralAufwand},
    {318, Group::AusserErtrag}, {319, Group::AusserAufwand},
    {321, Group::Steuern}, {3211, Group::Steuern}};

// These names are listed in the same order as the totals array in CollectSumsKategInTable, which
// binds them by index.
constexpr std::array<const char*, 7> kTotals{"Gesamtleistung", "Rohertrag", "Gesamtkosten", "Betriebsergebnis",
                                             "VorlErgebnis", "AussErgebnis", "JahresErgebnis"};

// Column and parameter names are the same words, so setMoney("Saldo") binds the Saldo column. The
// text ends up as "Insert into Konto_Report (Spalten_Nr, …, Kategorie_Nr, Saldo, …) values
// (:Spalten_Nr, …)".
QString insertKontoReportSql()
{
    QString columns = QStringLiteral(
        "Spalten_Nr, Spalten_Name, StructA_Nr, StructA_Name, StructAB_Nr, StructAB_Name, Konto_Nr, Name, Kategorie_Nr");
    QString values = QStringLiteral(
        ":Spalten_Nr, :Spalten_Name, :StructA_Nr, :StructA_Name, :StructAB_Nr, :StructAB_Name, :Konto_Nr, :Name,"
        " :Kategorie_Nr");
    for (const char* column : kMoneyColumns) {
        columns += QStringLiteral(", ") + QLatin1String(column);
        values += QStringLiteral(", :") + QLatin1String(column);
    }
    return QStringLiteral("Insert into Konto_Report (") + columns + QStringLiteral(") values (") + values
           + QLatin1Char(')');
}

// There is one column per scheme code, named Kateg plus the code (as Kateg301 or Kateg3051),
// followed by the totals.
QString insertBWAReportSql()
{
    QString columns;
    QString values;
    const auto add = [&](const QString& column) {
        // An empty text marks the first item, so the separator is placed only between items.
        columns += (columns.isEmpty() ? QString() : QStringLiteral(", ")) + column;
        values += (values.isEmpty() ? QStringLiteral(":") : QStringLiteral(", :")) + column;
    };
    for (const auto& [code, group] : kSchemeCodes)
        add(QStringLiteral("Kateg") + QString::number(code));
    for (const char* total : kTotals)
        add(QLatin1String(total));
    return QStringLiteral("Insert into BWA_REPORT (") + columns + QStringLiteral(") values (") + values
           + QLatin1Char(')');
}

bool isExpense(const FigureRow& row)
{
    return row.Spalten_Nr == 3;
}

// An expense balance of 200.00 is written as -200.00; revenue (class 4) keeps its sign.
Money negatedForExpense(const FigureRow& row, Money amount)
{
    return isExpense(row) ? -amount : amount;
}

}  // namespace

StatementReports::StatementReports(books::Context& context, StatementViews& views)
    : context_(context)
    , views_(views)
    , DeleteKontoReport(context.UniDBConnection1(), QStringLiteral("Delete from Konto_Report"))
    , InsertKontoReport(context.UniDBConnection1(), insertKontoReportSql())
    , KategZiffern(context.UniDBConnection1(), QStringLiteral("Select Kat_Code from KategZiffern order by Kat_Code"))
    , DeleteBWAReport(context.UniDBConnection1(), QStringLiteral("Delete from BWA_REPORT"))
    , QryBH(context.UniDBConnection1(), QStringLiteral(
          "Select Firma, Bezeichnung, Steuernummer, Ref_Nr,"
          " iif(cast(:OwnVat as integer) = 1, cast(:MwStTitle as varchar(255)), MwStTitle) as MwStTitle,"
          " iif(cast(:Own as integer) = 1, cast(:ERFilterTitle as varchar(255)), ERFilterTitle) as ERFilterTitle,"
          " Strasse, PLZ, Ort, Land, BasisWaehrung,"
          " case when ZweitWaehrung = 'e' then '' else ZweitWaehrung end as ZweitWaehrung"
          " from Buchhaltung"))
    , DSBWAKontos(context.UniDBConnection1(), QStringLiteral(
          "Select coalesce(k.BWA_Gruppe_Nr, 0) as BWA_Gruppe_Nr, coalesce(k.BWA_Gruppe, 'Ohne Kategorie') as BWA_Gruppe,"
          " r.Kategorie_Nr, coalesce(k.Kategorie, 'Ohne Kategorie') as Kategorie, r.Konto_Nr, r.Name,"
          " r.SummeBasisMonat, r.SummeBasisMonatKum, r.SummeBasisMonatPM, r.SummeBasisMonatKumPM, r.PSummeBasisMonat,"
          " r.PSummeBasisMonatKum, r.BasisMonatDiff, r.BasisMonatKumDiff"
          " from Konto_Report r left join Kategorie k on k.Kat_Code = r.Kategorie_Nr"
          " where r.Spalten_Nr = 3 or r.Spalten_Nr = 4 order by 1, r.Konto_Nr"))
{
    // Registration comes last: the callbacks capture this and use QryBH and DSBWAKontos, which are
    // built by then.
    registerDataSets();
}

void StatementReports::registerDataSets()
{
    using platform::report::ReportDataSet;
    auto& dataSets = context_.Reports().DataSets();
    dataSets.add(QStringLiteral("BH"), [this] {
        // Own and OwnVat switch the query to the bound titles. While printing_ is set,
        // ERFilterTitle is printTitle_ instead of the stored column; while vatTitle_ holds a
        // value, it replaces MwStTitle. A ZweitWaehrung of 'e' comes back empty.
        QryBH.setInt(QStringLiteral("Own"), printing_ ? 1 : 0)
            .setString(QStringLiteral("ERFilterTitle"), printTitle_)
            .setInt(QStringLiteral("OwnVat"), vatTitle_ ? 1 : 0)
            .setString(QStringLiteral("MwStTitle"), vatTitle_.value_or(QString()))
            .execute();
        return ReportDataSet::fromStatement(QStringLiteral("BH"), QryBH);
    });
    dataSets.add(QStringLiteral("BWAKontosDataSet"), [this] {
        // Reads Konto_Report as the last fill left it, classes 3 and 4 only. Rows are grouped by
        // BWA group, with uncategorised accounts under 0, "Ohne Kategorie".
        DSBWAKontos.execute();
        return ReportDataSet::fromStatement(QStringLiteral("BWAKontosDataSet"), DSBWAKontos);
    });
    dataSets.add(QStringLiteral("SaldenFilterDataSet"), [this] {
        // The list is built from the views' rows when the report asks for it. It takes accounts
        // below class 6 with a debit or credit sum, and only applyTrialBalance sets those sums.
        std::vector<const FigureRow*> listed;
        for (const FigureRow& row : views_.Rows())
            if (row.Spalten_Nr < 6 && (!row.SummeBasisSoll.isZero() || !row.SummeBasisHaben.isZero()))
                listed.push_back(&row);
        // The order is by category class, then account number, rather than the chart's tree order.
        std::stable_sort(listed.begin(), listed.end(), [](const FigureRow* a, const FigureRow* b) {
            return std::tie(a->Kontenklasse_Nr, a->Konto_Nr) < std::tie(b->Kontenklasse_Nr, b->Konto_Nr);
        });
        ReportDataSet rows(QStringLiteral("SaldenFilterDataSet"),
                           {QStringLiteral("Kontenklasse_Nr"), QStringLiteral("Kontenklasse"), QStringLiteral("Konto_Nr"),
                            QStringLiteral("Name"), QStringLiteral("SummeBasisSoll"), QStringLiteral("SummeBasisHaben"),
                            QStringLiteral("SummeBasisMonat")});
        for (const FigureRow* row : listed)
            rows.addRow({std::int64_t{row->Kontenklasse_Nr}, row->Kontenklasse, std::int64_t{row->Konto_Nr}, row->Name,
                         row->SummeBasisSoll, row->SummeBasisHaben, row->SummeBasisMonat});
        return rows;
    });
}

// Scope guard for one print. The constructor sets and writes the title and raises printing_; the
// destructor lowers it again on return or exception. The BH data set therefore overrides the title
// only during that print.
class StatementReports::Printing {
public:
    Printing(StatementReports& reports, const QString& title) : reports_(reports)
    {
        reports_.printTitle_ = title;
        reports_.writeTitle();
        reports_.printing_ = true;
    }
    // Without a given title, the view's current filter title is used.
    explicit Printing(StatementReports& reports) : Printing(reports, reports.views_.State.AktERFilterTitle) {}
    ~Printing() { reports_.printing_ = false; }
    Printing(const Printing&) = delete;
    Printing& operator=(const Printing&) = delete;

private:
    StatementReports& reports_;
};

void StatementReports::writeTitle()
{
    context_.DataModule1().Reports().WriteERFilterTitle(printTitle_);
}

QString StatementReports::balanceTitle() const
{
    const StatementState& state = views_.State;
    // A ranged balance with a valid end date shows that date; otherwise the stored Periode_Ende
    // text is used as it is.
    const QString day = state.BilanzRanged && state.BilanzBis.isValid()
                            ? state.BilanzBis.toString(QStringLiteral("dd.MM.yyyy"))
                            : context_.State().Periode_Ende;
    return QStringLiteral("per ") + day;
}

QString StatementReports::incomeTitle() const
{
    const QString& shown = views_.cxLabel7;
    // The shown period label wins unless it is empty or the whole-period title. In that case the
    // booking period is spelled out from its stored begin and end.
    if (!shown.isEmpty() && shown != TERQuery::WholePeriodTitle)
        return shown;
    const books::BookkeepingState& state = context_.State();
    return state.Periode_Beginn + QStringLiteral(" – ") + state.Periode_Ende;
}

// Replaces the whole table in one transaction. Each ReportLine names its row and only the money
// columns it sets.
void StatementReports::replaceKontoReport(const std::vector<ReportLine>& lines)
{
    platform::db::TransactionGuard transaction(context_.UniDBConnection1());
    DeleteKontoReport.execute();
    for (const ReportLine& line : lines) {
        const FigureRow& row = *line.row;
        InsertKontoReport.setInt(QStringLiteral("Spalten_Nr"), row.Spalten_Nr)
            .setString(QStringLiteral("Spalten_Name"), row.Spalten_Name)
            .setInt(QStringLiteral("StructA_Nr"), row.StructA_Nr)
            .setString(QStringLiteral("StructA_Name"), row.StructA_Name)
            .setInt(QStringLiteral("StructAB_Nr"), row.StructAB_Nr)
            .setString(QStringLiteral("StructAB_Name"), row.StructAB_Name)
            .setInt(QStringLiteral("Konto_Nr"), row.Konto_Nr)
            .setString(QStringLiteral("Name"), row.Name)
            .setInt(QStringLiteral("Kategorie_Nr"), row.Kategorie);
        // The prepared insert keeps its last values, so every money column is zeroed before each
        // row. Otherwise an earlier line's amounts would remain in columns this line leaves out.
        for (const char* column : kMoneyColumns)
            InsertKontoReport.setMoney(QLatin1String(column), Money());
        // The line's own amounts are then set, rounded to cents.
        for (const auto& [column, amount] : line.amounts)
            InsertKontoReport.setMoney(column, amount.roundedToCents());
        InsertKontoReport.execute();
    }
    transaction.commit();
}

void StatementReports::fillIncome(IncomeFill fill)
{
    const StatementState& state = views_.State;
    // With ReportSaldoFilter, ERReport "b" uses period sums and "a" uses balances but skips zero
    // ones. Without the filter, every income account is listed with its balances.
    const bool periodSource = state.ReportSaldoFilter && state.ERReport == QLatin1String("b");
    const bool onlyBalances = state.ReportSaldoFilter && state.ERReport == QLatin1String("a");
    std::vector<ReportLine> lines;
    for (const FigureRow& row : views_.Rows()) {
        if (!row.isIncomeAccount())
            continue;
        if (periodSource) {
            // An account with no period, cumulated or prior-year month amount is left out.
            if (row.SummeBasisMonat.isZero() && row.SummeBasisMonatKum.isZero() && row.PSummeBasisMonat.isZero())
                continue;
            // The statement needs only the amount and its signed form. The BWA with accounts
            // carries every period, cumulated, prior-year and difference column for
            // BWAKontosDataSet.
            if (fill == IncomeFill::Statement)
                lines.push_back({&row, {{QStringLiteral("SummeBasisMonat"), row.SummeBasisMonat},
                                        {QStringLiteral("Saldo_Minus"), row.SummeBasisMonatPM}}});
            else
                lines.push_back({&row, {{QStringLiteral("SummeBasisMonat"), row.SummeBasisMonat},
                                        {QStringLiteral("SummeBasisMonatPM"), row.SummeBasisMonatPM},
                                        {QStringLiteral("SummeBasisMonatKum"), row.SummeBasisMonatKum},
                                        {QStringLiteral("SummeBasisMonatKumPM"), row.SummeBasisMonatKumPM},
                                        {QStringLiteral("PSummeBasisMonat"), row.PSummeBasisMonat},
                                        {QStringLiteral("PSummeBasisMonatKum"), row.PSummeBasisMonatKum},
                                        {QStringLiteral("BasisMonatDiff"), row.BasisMonatDiff},
                                        {QStringLiteral("BasisMonatKumDiff"), row.BasisMonatKumDiff}}});
            continue;
        }
        // In balance mode, amounts are written with expense negated through negatedForExpense.
        if (onlyBalances && row.Saldo.isZero())
            continue;
        lines.push_back({&row, {{QStringLiteral("Saldo"), negatedForExpense(row, row.Saldo)},
                                {QStringLiteral("FW_Saldo"), negatedForExpense(row, row.FW_Saldo)},
                                {QStringLiteral("SummeBasisMonat"), negatedForExpense(row, row.SummeBasisMonat)}}});
    }
    replaceKontoReport(lines);
}

void StatementReports::fillBalance()
{
    const StatementState& state = views_.State;
    // This is a copy, so the second-currency figures never reach the views' rows.
    FigureRows rows = views_.Rows();
    if (state.SecondCurrency) {
        const auto rate = views_.secondCurrencyRate();
        // Without a rate the method returns before replaceKontoReport, so Konto_Report keeps what
        // the last fill wrote.
        if (!rate)
            return;
        // ERReport "b" converts the period sums; otherwise the balances are converted.
        figures::applySecondCurrency(rows, *rate, state.ERReport == QLatin1String("b"));
    }
    std::vector<ReportLine> lines;
    for (const FigureRow& row : rows) {
        // With the filter on, an asset or liability without period movement is left out.
        if (!row.isBalanceAccount() || (state.ReportSaldoFilter && row.SummeBasisMonat.isZero()))
            continue;
        if (state.SecondCurrency)
            lines.push_back({&row, {{QStringLiteral("ZweitWaehrung_Saldo"), row.ZweitWaehrung_Saldo},
                                    {QStringLiteral("ZweitWaehrung_Saldo_Minus"), row.SaldoPM_ZweitWaehrung}}});
        else
            lines.push_back({&row, {{QStringLiteral("SummeBasisMonat"), row.SummeBasisMonat},
                                    {QStringLiteral("Saldo_Minus"), row.SummeBasisMonatPM}}});
    }
    replaceKontoReport(lines);
}

void StatementReports::CollectSumsKategInTable()
{
    std::vector<int> codes;
    KategZiffern.execute();
    while (KategZiffern.next())
        codes.push_back(static_cast<int>(KategZiffern.getInt(0)));
    // The codes are checked before summing and before any write, so an unknown code throws while
    // BWA_REPORT is still untouched.
    for (int code : codes)
        if (!kSchemeCodes.count(code))
            throw platform::db::DbError(
                QStringLiteral("Die Kategorie %1 hat keine Spalte in BWA_REPORT.").arg(code));

    // ERReport "b" sums the period movements, otherwise the balances. Amounts are added as stored,
    // without class signs.
    const bool periodSums = views_.State.ERReport == QLatin1String("b");
    std::map<int, Money> byCode;
    std::map<Group, Money> byGroup;
    for (int code : codes) {
        Money sum;
        for (const FigureRow& row : views_.Rows())
            if (row.Kategorie == code)
                sum += periodSums ? row.SummeBasisMonat : row.Saldo;
        byCode[code] = sum;
        // Each code adds to its group. Scheme codes that KategZiffern lacks get 0 through
        // byCode[code] when the insert is bound.
        byGroup[kSchemeCodes.at(code)] += sum;
    }
    const Money gesamtleistung = byGroup[Group::Leistung];
    const Money rohertrag = gesamtleistung - byGroup[Group::Material];
    const Money gesamtkosten = byGroup[Group::Kosten];
    // Example: Leistung 1000, Material 300 and Kosten 400 give Rohertrag 700 and Betriebsergebnis
    // 300. NeutralErtrag 50 and NeutralAufwand 20 give 330, no extraordinary items keep 330, and
    // Steuern 80 leave JahresErgebnis 250.
    const Money betriebsergebnis = rohertrag - gesamtkosten;
    const Money vorlErgebnis = betriebsergebnis + byGroup[Group::NeutralErtrag] - byGroup[Group::NeutralAufwand];
    const Money aussErgebnis = vorlErgebnis + byGroup[Group::AusserErtrag] - byGroup[Group::AusserAufwand];
    const Money jahresErgebnis = aussErgebnis - byGroup[Group::Steuern];
    const std::array<Money, 7> totals{gesamtleistung, rohertrag,    gesamtkosten,  betriebsergebnis,
                                      vorlErgebnis,   aussErgebnis, jahresErgebnis};

    // The insert is bound before the transaction opens. The delete and the single insert then run
    // together, so BWA_REPORT ends with exactly this one row.
    platform::db::Statement insert(context_.UniDBConnection1(), insertBWAReportSql());
    for (const auto& [code, group] : kSchemeCodes)
        insert.setMoney(QStringLiteral("Kateg") + QString::number(code), byCode[code].roundedToCents());
    for (std::size_t i = 0; i < kTotals.size(); ++i)
        insert.setMoney(QLatin1String(kTotals[i]), totals[i].roundedToCents());
    platform::db::TransactionGuard transaction(context_.UniDBConnection1());
    DeleteBWAReport.execute();
    insert.execute();
    transaction.commit();
}

void StatementReports::printBWA(const TERQuery& query)
{
    const Printing printing(*this);
    const bool withAccounts = views_.State.PlusGuVKontos;
    // The accounts are written before the design is chosen, so a user design sees them too.
    if (withAccounts)
        fillIncome(IncomeFill::BWAWithAccounts);
    auto& reports = context_.Reports();
    if (!query.StandardReport) {
        // A user design receives the query's Aufbau_ID and its own file; the chart check below
        // applies only to standard reports.
        context_.DataModule1().Reports().setAufbauID(query.Aufbau_ID);
        reports.showUserDesign(QStringLiteral("BWAReportInd"), query.DesignDatei);
        return;
    }
    const int chart = static_cast<int>(context_.State().Kontenplan_ID);
    // The standard BWA is shown only for Kontenplan_ID 1 to 3; any other chart gets
    // NoStandardBWAMessage and nothing is printed.
    if (chart < 1 || chart > 3) {
        context_.prompts().message(NoStandardBWAMessage);
        return;
    }
    if (withAccounts) {
        // Without OnlyKum, the plain account report is used; OnlyKum with ReportMonth picks the
        // month layout, and OnlyKum alone picks the All layout. Component and file follow the same
        // choice.
        const QString file = !query.OnlyKum      ? QStringLiteral("BWAKontenReport.fr3")
                             : query.ReportMonth ? QStringLiteral("BWAKontenReportMonth.fr3")
                                                 : QStringLiteral("BWAKontenReportAll.fr3");
        const QString component = !query.OnlyKum      ? QStringLiteral("BWAKontosReport")
                                  : query.ReportMonth ? QStringLiteral("BWAKontosReportMonth")
                                                      : QStringLiteral("BWAKontosReportAll");
        reports.showStandard(component, file);
        // The account option is cleared after one print, so the next BWA prints without accounts
        // unless the option is set again.
        views_.State.PlusGuVKontos = false;
        return;
    }
    // A DbError for an unknown category propagates from here; Printing still lowers printing_ on
    // the way out.
    CollectSumsKategInTable();
    reports.showStandard(QStringLiteral("BWAReport"), QStringLiteral("BWAReport.fr3"));
}

void StatementReports::printSaldenListe()
{
    const Printing printing(*this);
    // The list comes from SaldenFilterDataSet, so the views' rows must already hold the
    // trial-balance debit and credit sums.
    context_.Reports().showStandard(QStringLiteral("SaldenFilterReport"), QStringLiteral("SaldenFilterReport.fr3"));
}

void StatementReports::printErfolgsrechnung(const TERQuery& query)
{
    // The title is computed before Printing writes it; Konto_Report is then filled for the
    // statement.
    const Printing printing(*this, incomeTitle());
    fillIncome(IncomeFill::Statement);
    if (query.StandardReport)
        context_.Reports().showStandard(QStringLiteral("ErfolgsrechnungReport"),
                                        QStringLiteral("ErfolgsRechnungReport.fr3"));
    else
        context_.Reports().showUserDesign(QStringLiteral("ErfolgsrechnungReport"), query.DesignDatei);
}

void StatementReports::printBilanz(const TBilanzQuery& query)
{
    const Printing printing(*this, balanceTitle());
    // The table is filled for both standard and user designs.
    fillBalance();
    auto& reports = context_.Reports();
    if (!query.StandardReport) {
        reports.showUserDesign(QStringLiteral("BilanzReport"), query.DesignDatei);
        return;
    }
    const bool second = views_.State.SecondCurrency;
    if (context_.State().A == 1) {
        if (second)
            reports.showStandard(QStringLiteral("BilanzSecondCurrencyOneReport"),
                                 QStringLiteral("BilanzSecondCurrencyOneReport.fr3"));
        else
            reports.showStandard(QStringLiteral("BilanzOneFilterReport"), QStringLiteral("BilanzOneFilterReport.fr3"),
                                 platform::report::ReportEngine::MissingFile::BuiltInLayout);
        return;
    }
    if (second)
        reports.showStandard(QStringLiteral("BilanzSecondCurrencyReport"),
                             QStringLiteral("BilanzSecondCurrencyReport.fr3"));
    else
        reports.showStandard(QStringLiteral("BilanzReport"), QStringLiteral("BilanzReport.fr3"));
}

void StatementReports::printChart(const QByteArray& picture)
{
    using platform::report::ObjectKind;
    using platform::report::PageItem;
    platform::report::PreparedReport report;
    report.name = QStringLiteral("Bilanz Diagramm");
    report.landscape = true;
    // The page is landscape, 297 wide and 210 high. Every item starts at 15 and is 267 wide,
    // leaving 15 on each side (15 + 267 + 15 = 297).
    report.pageWidth = 297;
    report.pageHeight = 210;
    auto& items = report.pages.emplace_back().items;
    // Adds one text line across the usable width at height y, with the given font size and weight.
    const auto text = [&](const QString& content, double y, double height, double size, bool bold) {
        PageItem item;
        item.rect = QRectF(15, y, 267, height);
        item.text = content;
        item.font.pointSize = size;
        item.font.bold = bold;
        items.push_back(std::move(item));
    };
    text(context_.State().BH_Firma, 12, 7, 14, true);
    text(QStringLiteral("Bilanz Diagramm ") + balanceTitle(), 19, 6, 11, false);
    PageItem image;
    image.kind = ObjectKind::Image;
    // The picture spans 30 to 195, leaving 15 below it on the 210-high page.
    image.rect = QRectF(15, 30, 267, 165);
    image.image = picture;
    items.push_back(std::move(image));
    context_.Reports().showPrepared(std::move(report));
}

void StatementReports::printVat(const QString& title, const QString& componentName, const QString& fileName)
{
    // Clears vatTitle_ when the scope ends, on return or exception, so the next BH read uses the
    // stored MwStTitle again.
    struct Shown {
        std::optional<QString>& title;
        ~Shown() { title.reset(); }
    } shown{vatTitle_};
    // The title is set after the guard exists, so even a show that throws leaves no title behind.
    vatTitle_ = title;
    context_.Reports().showStandard(componentName, fileName);
}

}  // namespace closing
