/*
 * Drives the ESR import dialog from the choice of profile to the result window. FormShow fills the
 * code list and, through cbCodePropertiesEditValueChanged, loads the bookkeeping's stored profile
 * into the fields. bImportESRClick checks the file name and the fields in checkedProfile and hands
 * the resulting Profile to importFile. importFile parses the file, asks before importing a file
 * whose hash is already recorded, and within one database transaction records the file and stages
 * its credits through the poster. Only after the commit does it sum the totals into the result
 * fields, which TESRResult::FormShow turns into text for the modal result window.
 */
#include "partners/payments/TESRImport.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/BooksChanged.h"
#include "books/Messages.h"
#include "books/collection/TContoCollection.h"
#include "partners/payments/EsrFileRecords.h"
#include "platform/core/Clock.h"
#include "platform/core/ProgramFolder.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Prompts.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace partners::payments {

namespace {

QString amountText(platform::Money amount)
{
    return amount.toDisplayString();
}

}  // namespace

// The checked form fields of one import; gegenkonto points into the context's account collection
// and is used only while importFile runs.
struct TESRImport::Profile {
    EsrRecordType type;
    EsrSeparation separation;
    EsrReferenceParts parts;
    const books::TKonto* gegenkonto;
};

void TESRResult::FormShow()
{
    // Copies the results of the import's last run into display text; each unstaged credit becomes
    // one line with its file line, its reference and its amount in Money's display form.
    eATransaktionen = QString::number(import_.ATransaktionen_I);
    eTransKurs = import_.TransKurs;
    eGesamtBetrag = amountText(import_.BetragCurr);
    eErstellungsDatum = import_.Erstellungsdatum;
    eTaxes = amountText(import_.TaxesCurr);
    eEDebitor = QString::number(import_.ECount);
    Unstaged.clear();
    for (const UnstagedCredit& credit : import_.Unstaged)
        Unstaged << QStringLiteral("Zeile %1: Referenz %2, Betrag %3")
                        .arg(credit.line)
                        .arg(credit.reference, amountText(credit.amount));
}

void TESRResult::bOKClick()
{
    // OK closes the import dialog through its Close callback, which the window sets; the default
    // callback does nothing.
    import_.Close();
}

// result_ keeps a reference to this object but reads its fields only later, when its FormShow
// runs.
TESRImport::TESRImport(books::Context& context)
    : context_(context)
    , poster_(context)
    , result_(*this)
{
}

void TESRImport::mESRImportClick()
{
    FormShow();
    context_.dialogs().showModal(*this);
}

void TESRImport::FormShow()
{
    cxButtonEdit1.clear();
    // While the list is refilled, the flag makes cbCodePropertiesEditValueChanged return at once,
    // so no profile is loaded midway; a database error leaves the list holding what was read so
    // far.
    cbCodeChangedEvent = true;
    cbCodeItems.clear();
    try {
        platform::db::Statement select(context_.UniDBConnection1(), QStringLiteral("select Code from ESR order by Code"));
        select.execute();
        while (select.next())
            cbCodeItems << select.getString(0);
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
    cbCodeChangedEvent = false;
    const QString code = context_.State().ESR_Code;
    // A stored code of a single space, or one no longer in ESR, selects nothing and leaves the
    // fields as they were; otherwise the profile is loaded by calling the handler directly, since
    // assigning cbCode does not run it.
    if (code != QLatin1String(" ") && cbCodeItems.contains(code)) {
        cbCode = code;
        cbCodePropertiesEditValueChanged();
    }
}

void TESRImport::cbCodePropertiesEditValueChanged()
{
    if (cbCodeChangedEvent)
        return;
    try {
        platform::db::Statement select(context_.UniDBConnection1(), QStringLiteral(
            "select RecordType, Teilnehmer_Nr, RecordsSeparation, Positio_Debi, Zeichen_Debi, Positio_Re, Zeichen_Re, "
            "Gegenkonto from ESR where Code = :Code"));
        select.setString(QStringLiteral("Code"), cbCode).execute();
        // closing ends the result set on every exit, including the early return when the code has
        // no row, which leaves every field unchanged.
        const platform::db::ClosingRows closing(select);
        if (!select.next())
            return;
        // A stored 0 means record type 4 and a 1 means type 3; any other value leaves the previous
        // record type in the field, for checkedProfile to judge.
        const auto recordType = select.getInt(QStringLiteral("RecordType"));
        if (recordType == 0)
            eRecordType = kRecordType4;
        else if (recordType == 1)
            eRecordType = kRecordType3;
        eTeilnehmer_Nr = select.getString(QStringLiteral("Teilnehmer_Nr"));
        // Only a stored 1 selects the second option, delimiter-separated records; every other
        // value selects fixed length.
        rgRecords = static_cast<int>(select.getInt(QStringLiteral("RecordsSeparation"))) == 1 ? 1 : 0;
        ePositionDeNr = QString::number(select.getInt(QStringLiteral("Positio_Debi")));
        eZeichenDeNr = QString::number(select.getInt(QStringLiteral("Zeichen_Debi")));
        ePositionReNr = QString::number(select.getInt(QStringLiteral("Positio_Re")));
        eZeichenReNr = QString::number(select.getInt(QStringLiteral("Zeichen_Re")));
        eGegenkonto = select.getString(QStringLiteral("Gegenkonto"));
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
}

void TESRImport::cxButtonEdit1PropertiesButtonClick()
{
    const auto path = context_.prompts().openFile(QStringLiteral("ESR-Datei öffnen"), context_.programFolder().actDir(),
                                                  QStringLiteral("ESR-Dateien (*)"));
    if (path)
        cxButtonEdit1 = *path;
}

std::optional<TESRImport::Profile> TESRImport::checkedProfile()
{
    platform::Prompts& prompts = context_.prompts();
    struct Number {
        const QString& text;
        const char* name;
        bool isPosition;
        int* value;
    };
    // The four numbers are checked in table order and written straight into parts, and the first
    // failure stops with its message. Example: " 5 " parses as 5 and passes as a position; "0"
    // fails as a count, "28" fails as a position, and "abc" fails anywhere, quoted as typed.
    EsrReferenceParts parts;
    const Number numbers[] = {
        {ePositionDeNr, "der Debitor-Nr", true, &parts.positionDebitor},
        {eZeichenDeNr, "der Debitor-Nr", false, &parts.zeichenDebitor},
        {ePositionReNr, "der Rechnungs-Nr", true, &parts.positionRechnung},
        {eZeichenReNr, "der Rechnungs-Nr", false, &parts.zeichenRechnung},
    };
    for (const Number& number : numbers) {
        bool ok = false;
        *number.value = number.text.trimmed().toInt(&ok);
        if (!ok) {
            prompts.message(QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(number.text), platform::MessageKind::Error);
            return std::nullopt;
        }
        if (number.isPosition && (*number.value < 1 || *number.value > 27)) {
            prompts.message(QStringLiteral("Die Position %1 muss zwischen 1 und 27 liegen!").arg(QString::fromLatin1(number.name)));
            return std::nullopt;
        }
        if (!number.isPosition && *number.value < 1) {
            prompts.message(QStringLiteral("Die Anzahl Zeichen %1 muss mindestens 1 sein!").arg(QString::fromLatin1(number.name)));
            return std::nullopt;
        }
    }
    // Checked after the numbers, so a bad number is reported first.
    if (eRecordType != kRecordType3 && eRecordType != kRecordType4) {
        prompts.message(QStringLiteral("Bitte wählen Sie als Record Typ \"%1\" oder \"%2\"!").arg(kRecordType3, kRecordType4));
        return std::nullopt;
    }
    // The counter account is found by the number its text begins with, so a renamed account still is.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*(\\d+)"));
    // Example: "1020 Bank" captures 1020. Text without a leading number, a missing collection, an
    // unknown number and an account that is not a ledger account all end in the same message.
    const QRegularExpressionMatch match = leadingNumber.match(eGegenkonto);
    const books::TKonto* gegenkonto =
        match.hasMatch() && context_.ContoCollection() ? context_.ContoCollection()->FindKonto(match.captured(1).toInt()) : nullptr;
    if (!gegenkonto || !gegenkonto->isLedgerAccount()) {
        prompts.message(QStringLiteral("Das Gegenkonto \"%1\" ist nicht im Kontenplan!").arg(eGegenkonto));
        return std::nullopt;
    }
    // rgRecords 1 maps to line separation, and anything else to fixed-length records.
    return Profile{eRecordType == kRecordType3 ? EsrRecordType::Type3 : EsrRecordType::Type4,
                   rgRecords == 1 ? EsrSeparation::Lines : EsrSeparation::Fixed, parts, gegenkonto};
}

void TESRImport::fault(const QString& reason)
{
    context_.prompts().message(reason, platform::MessageKind::Error);
}

void TESRImport::clearResults()
{
    // Reset at the start of each import, so a failed or cancelled run leaves no totals from an
    // earlier one.
    BetragCurr = {};
    TaxesCurr = {};
    TransKurs.clear();
    Erstellungsdatum.clear();
    ATransaktionen_I = 0;
    ECount = 0;
    Unstaged.clear();
}

bool TESRImport::bImportESRClick()
{
    // The file name is checked before the profile; either failure returns false without opening
    // the file.
    if (cxButtonEdit1.trimmed().isEmpty()) {
        context_.prompts().message(kChooseFileText);
        return false;
    }
    const auto profile = checkedProfile();
    return profile && importFile(*profile);
}

bool TESRImport::importFile(const Profile& profile)
{
    clearResults();
    const QString& path = cxButtonEdit1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fault(QStringLiteral("Die ESR-Datei %1 kann nicht geöffnet werden: %2").arg(path, file.errorString()));
        return false;
    }
    // Reads at most one byte past kMaxEsrFileBytes, so a larger file is never loaded whole, while
    // readEsrFile still receives more than the limit.
    const auto read = readEsrFile(file.read(kMaxEsrFileBytes + 1), profile.type, profile.separation);
    if (const auto* error = std::get_if<EsrFault>(&read)) {
        fault(QStringLiteral("Die ESR-Datei %1 ist fehlerhaft (Zeile %2): %3").arg(path).arg(error->line).arg(error->reason));
        return false;
    }
    const EsrFile& esr = std::get<EsrFile>(read);
    EsrFileRecords records(context_.UniDBConnection1());
    // The hash identifies the parsed content for the duplicate check; a recorded hash only
    // prompts, and answering no ends the import before anything is posted.
    const QString hash = EsrFileRecords::hashOf(esr);
    try {
        if (const auto imported = records.importedAt(hash)) {
            const QString question = QStringLiteral("Die ESR-Datei %1 wurde bereits am %2 importiert. Trotzdem nochmals importieren?")
                                         .arg(path, imported->toString(QStringLiteral("dd.MM.yyyy")));
            if (!context_.prompts().question(question))
                return false;
        }
    } catch (const platform::db::DbError& error) {
        fault(books::messages::dbErrorWith(error));
        return false;
    }

    // The poster must start before the transaction opens; if it cannot, nothing has been written.
    if (!poster_.start())
        return false;
    try {
        // Recording the file and staging its credits share one transaction, committed only when
        // both succeed; each handler below returns before the commit. EsrImportedMeanwhile covers
        // another user recording the same file between the check above and this record.
        platform::db::TransactionGuard transaction(context_.UniDBConnection1());
        records.record(hash, QFileInfo(path).fileName(), context_.clock().now(), esr);
        Unstaged = EsrStaging(context_, poster_, *profile.gegenkonto, profile.parts).stage(esr.credits, context_.clock().today(), *progress_);
        transaction.commit();
    } catch (const EsrImportedMeanwhile&) {
        fault(QStringLiteral("Die ESR-Datei %1 wurde inzwischen von einem anderen Benutzer importiert!").arg(path));
        return false;
    } catch (const EsrStagingCancelled&) {
        fault(QStringLiteral("Der Import der ESR-Datei %1 wurde abgebrochen, es wurde nichts gebucht.").arg(path));
        return false;
    } catch (const EsrStagingAborted&) {
        // The poster has said why; the transaction staged nothing.
        return false;
    } catch (const platform::db::DbError& error) {
        fault(books::messages::dbErrorWith(error));
        return false;
    }
    // Reported only after the commit, naming the two tables the import wrote.
    context_.booksChanged().report({{}, {QStringLiteral("CBuchung"), QStringLiteral("ESR_Dateien")}, {}});

    // Amounts, charges and counts add up over every total record, while the creation date and
    // currency keep the last record that has them; type 3 dates get a two-digit year. Example:
    // totals of 100.00 and 50.00 give 150.00.
    for (const EsrTotal& total : esr.totals) {
        BetragCurr += total.amount;
        TaxesCurr += total.charges;
        ATransaktionen_I += total.count;
        if (total.created)
            Erstellungsdatum = total.created->toString(profile.type == EsrRecordType::Type3 ? QStringLiteral("dd.MM.yy")
                                                                                            : QStringLiteral("dd.MM.yyyy"));
        if (!total.currency.isEmpty())
            TransKurs = total.currency;
    }
    // ECount counts the credits that staging left unstaged, not those it staged.
    ECount = static_cast<int>(Unstaged.size());
    result_.FormShow();
    context_.dialogs().showModal(result_);
    return true;
}

}  // namespace partners::payments
