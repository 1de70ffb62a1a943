/*
 * Fills the new period's file from the old one. fill opens one transaction on new_ and runs the
 * parts in order: generators, the chart type's VAT codes, categories, chart of accounts, settings
 * row, the tables of carriedTables, payment proposals, prior-year values. It commits only after
 * the last part. Reads go to old_ and every write goes to new_, so a throw from any part leaves
 * the commit unreached.
 */
#include "closing/NewPeriodFile.h"

#include "closing/PriorYearValues.h"

#include "books/generators/Generators.h"
#include "books/tablecopy/TableCopier.h"
#include "partners/items/OpenItemTables.h"
#include "platform/core/DateText.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"

namespace closing {
namespace {

using platform::db::Statement;

// The settings the new period keeps; company, designation, dates, status and lock come from the
// new period's dialog.
const QStringList kCarriedSettings{
    QStringLiteral("BH_Typ"),          QStringLiteral("Land"),            QStringLiteral("KontenPlan_ID"),
    QStringLiteral("BasisWaehrung"),   QStringLiteral("ZweitWaehrung"),   QStringLiteral("KPandFW"),
    QStringLiteral("UStFrei"),         QStringLiteral("VorsteuerKonto_Nr"), QStringLiteral("MwStKonto_Nr"),
    QStringLiteral("VorsteuerKonto"),  QStringLiteral("MwStKonto"),       QStringLiteral("KGewinnKonto_Nr"),
    QStringLiteral("KVerlustKonto_Nr"), QStringLiteral("KGewinnKonto"),   QStringLiteral("KVerlustKonto"),
    QStringLiteral("ChangedContoStart"), QStringLiteral("SollVersteuerung"), QStringLiteral("A"),
    QStringLiteral("Strasse"),         QStringLiteral("PLZ"),             QStringLiteral("Ort"),
    QStringLiteral("UStID"),           QStringLiteral("SteuerNummer"),    QStringLiteral("Ref_Nr"),
    QStringLiteral("DebitorKonto_Nr"), QStringLiteral("DebitorKonto"),    QStringLiteral("KreditorKonto_Nr"),
    QStringLiteral("KreditorKonto"),   QStringLiteral("GewaehrteSkonti_Nr"), QStringLiteral("GewaehrteSkonti"),
    QStringLiteral("ErhalteneSkonti_Nr"), QStringLiteral("ErhalteneSkonti"), QStringLiteral("RechnungsText"),
    QStringLiteral("Mahnstufe1"),      QStringLiteral("Mahnstufe2"),      QStringLiteral("Mahnstufe3"),
    QStringLiteral("Mahnstufe4"),      QStringLiteral("Mahnstufe5"),      QStringLiteral("Mahnstufe6"),
    QStringLiteral("Verzugszins"),     QStringLiteral("MahnTage2"),       QStringLiteral("Mahnkosten1"),
    QStringLiteral("Mahnkosten2"),     QStringLiteral("Mahnkosten3"),     QStringLiteral("Mahnkosten4"),
    QStringLiteral("Mahnkosten5"),     QStringLiteral("Mahnkosten6"),     QStringLiteral("AutoBelegNr"),
    QStringLiteral("Enter"),           QStringLiteral("EMail"),           QStringLiteral("StapelInB"),
    QStringLiteral("L_Abrech_Nr"),     QStringLiteral("Big"),             QStringLiteral("BigDlg"),
    QStringLiteral("ESR_Code"),        QStringLiteral("ErtragIstVKonto_Nr"), QStringLiteral("ErtragIstVKonto"),
    QStringLiteral("UStIstVKonto_Nr"), QStringLiteral("UStIstVKonto"),
};

// Every whole-table copy goes through here, so all of them use CopyMode::Replace.
void copyWhole(platform::db::Connection& from, platform::db::Connection& to, const QString& table)
{
    books::TableCopier(from, to, table).copy(books::CopyMode::Replace);
}

}  // namespace

NewPeriodFile::NewPeriodFile(platform::db::Connection& oldBooks, platform::db::Connection& newBooks)
    : old_(oldBooks)
    , new_(newBooks)
{
}

const QStringList& NewPeriodFile::carriedTables()
{
    // A function-local static builds the list once. fill copies these 26 tables in this order
    // after the settings row.
    static const QStringList tables{
        QStringLiteral("Wechselkurs"),      QStringLiteral("Buchungstext"),       QStringLiteral("Debitoren"),
        QStringLiteral("Kreditoren"),       QStringLiteral("Debitoren_OP"),       QStringLiteral("DOP_IstV"),
        QStringLiteral("Kreditoren_OP"),    QStringLiteral("KOP_IstV"),
        QStringLiteral("DOP_Positionen"),   QStringLiteral("KOP_Positionen"),     QStringLiteral("ZahlBuchungenDebi"),
        QStringLiteral("ZahlBuchungenKredi"), QStringLiteral("ZahlBank"),         QStringLiteral("Zahlungsziele"),
        QStringLiteral("Abschreibungen"),   QStringLiteral("AnlageObjekte"),      QStringLiteral("KostenVerteilung"),
        QStringLiteral("KostenVerteilung_Lists"), QStringLiteral("Kosten_ST"),    QStringLiteral("GuV_BWA_Template"),
        QStringLiteral("Template_Kategorie"), QStringLiteral("Template_Konto"),   QStringLiteral("RBuchung"),
        QStringLiteral("ESR"),              QStringLiteral("Backup"),             QStringLiteral("KS_Tree"),
    };
    return tables;
}

void NewPeriodFile::fill(const NewPeriodContent& content, const std::function<void()>& step)
{
    // step runs only if one was given. With the 26 carried tables it runs 29 times: after the
    // generators, after the chart, after each table and after the prior-year values.
    const auto done = [&step] {
        if (step)
            step();
    };
    platform::db::TransactionGuard transaction(new_);
    carryGenerators();
    done();
    // VAT codes are copied only when the chart type has tables.
    if (const auto tables = books::chartTables(content.chart))
        copyWhole(old_, new_, tables->vatCodes);
    copyWhole(old_, new_, QStringLiteral("Kategorie"));
    carryChart(content);
    done();
    writeSettingsRow(content);
    for (const QString& table : carriedTables()) {
        copyWhole(old_, new_, table);
        done();
    }
    // Runs after the open-item tables are copied, since it edits their rows in new_.
    dropPaymentProposals();
    // The closed year's values are read from old_ and written to new_.
    writePriorYearValues(old_, new_, content.closedYear);
    done();
    transaction.commit();
}

// A payment proposal belongs to a selection in the open-item windows, which the new period does
// not have; only a merged payment waiting for posting (its lead, state B) keeps its amounts.
void NewPeriodFile::dropPaymentProposals()
{
    // Both sides run the same statement, with <items> resolved per side by openItemSql. Selected
    // rows and rows with Status_Sign B keep their amounts, and rows already all zero are not
    // touched.
    for (const books::AccountKind side : {books::AccountKind::Debtor, books::AccountKind::Creditor})
        new_.execute(partners::openItemSql(
            "update <items> set ZahlBetrag = 0, SkontoBetrag = 0, ZahlBasisBetrag = 0, SkontoBasisBetrag = 0 "
            "where Selected = 0 and coalesce(Status_Sign, '') <> 'B' and (ZahlBetrag <> 0 or SkontoBetrag <> 0 "
            "or ZahlBasisBetrag <> 0 or SkontoBasisBetrag <> 0)", side));
}

// Each value is drawn in the old file, so a later draw there never hands out a number the new
// period continues from.
void NewPeriodFile::carryGenerators()
{
    // GetNextID draws the next value in old_, and setGenerator sets that generator in new_ to it.
    for (const books::Generator generator : books::carriedGenerators())
        books::setGenerator(new_, generator, books::GetNextID(old_, generator));
}

void NewPeriodFile::carryChart(const NewPeriodContent& content)
{
    copyWhole(old_, new_, QStringLiteral("Konto"));
    // Accounts in columns 3, 4 and 5 start the new period at zero, prior-year columns included.
    new_.execute(QStringLiteral("update Konto set Saldo = 0, FW_Saldo = 0, Vorjahres_Saldo = 0, Vorjahres_FW_Saldo = 0 "
                                "where Spalten_Nr in (3, 4, 5)"));
    // Every other account copies its balance into the prior-year columns and keeps it as its
    // balance. For example, Saldo 1200 gives Vorjahres_Saldo 1200, and Saldo stays 1200.
    new_.execute(QStringLiteral("update Konto set Vorjahres_Saldo = Saldo, Vorjahres_FW_Saldo = FW_Saldo "
                                "where Spalten_Nr not in (3, 4, 5)"));
    // The work columns of the statements and the marks of the closed year start afresh.
    new_.execute(QStringLiteral(
        "update Konto set SaldoPM = 0, FinalContoChanged = 0, LastSaldo = 0, ZweitWaehrung_Saldo = 0, "
        "SaldoPM_ZweitWaehrung = 0, SummeBasisMonatKumPM = 0, SummeBasisSoll = 0, SummeBasisHaben = 0, "
        "Budget_Setted = 0"));
    // One prepared statement is reused for every share, and account 0 is skipped. Each amount is
    // rounded to cents before it is added. A share matching no row or several rows throws
    // TableCopyError, which abandons the whole fill.
    Statement share(new_, QStringLiteral("update Konto set Saldo = Saldo + :Betrag where Konto_Nr = :Konto_Nr"));
    for (const TGewinnverteilungKonto_Data& target : content.shares) {
        if (target.Konto_Nr == 0)
            continue;
        share.setMoney(QStringLiteral("Betrag"), target.Betrag.roundedToCents())
            .setInt(QStringLiteral("Konto_Nr"), target.Konto_Nr)
            .execute();
        if (share.rowsAffected() != 1)
            throw books::TableCopyError(
                QStringLiteral("Das Konto %1 der Gewinnverteilung fehlt im Kontenplan!").arg(target.Konto_Nr));
    }
}

void NewPeriodFile::writeSettingsRow(const NewPeriodContent& content)
{
    // The old settings must have a row. Only the first row read is carried.
    Statement read(old_, QStringLiteral("select %1 from Buchhaltung").arg(kCarriedSettings.join(QStringLiteral(", "))));
    read.execute();
    const platform::db::ClosingRows closing(read);
    if (!read.next())
        throw books::TableCopyError(QStringLiteral("Die Buchhaltung hat keine Einstellungen!"));

    // Eight columns filled from content are appended. Each column becomes a named parameter of the
    // same name, so Firma binds :Firma.
    QStringList columns = kCarriedSettings;
    columns << QStringLiteral("Firma") << QStringLiteral("Bezeichnung") << QStringLiteral("Von")
            << QStringLiteral("Bis") << QStringLiteral("Datum_Eroeff") << QStringLiteral("SperrDatum")
            << QStringLiteral("Status") << QStringLiteral("DiffBetrag");
    QStringList parameters;
    for (const QString& column : columns)
        parameters << QLatin1Char(':') + column;
    // Existing settings rows in the new file are deleted first, so the insert leaves exactly one.
    new_.execute(QStringLiteral("delete from Buchhaltung"));
    Statement insert(new_, QStringLiteral("insert into Buchhaltung (%1) values (%2)")
                               .arg(columns.join(QStringLiteral(", ")), parameters.join(QStringLiteral(", "))));
    // Carried settings pass over unchanged as the old row's values.
    for (const QString& column : kCarriedSettings)
        insert.set(column, read.value(column));
    const NewPhaseValues& phase = content.phase;
    insert.setString(QStringLiteral("Firma"), phase.Firma)
        .setString(QStringLiteral("Bezeichnung"), phase.Bezeichnung)
        .setString(QStringLiteral("Von"), platform::DateText::format(phase.Von))
        .setString(QStringLiteral("Bis"), platform::DateText::format(phase.Bis))
        .setString(QStringLiteral("Datum_Eroeff"), platform::DateText::format(phase.Datum_Eroeff))
        .setString(QStringLiteral("SperrDatum"), QStringLiteral("e"))
        .setString(QStringLiteral("Status"), QStringLiteral("Current"))
        .setMoney(QStringLiteral("DiffBetrag"), content.diffBetrag)
        .execute();
}

}  // namespace closing
