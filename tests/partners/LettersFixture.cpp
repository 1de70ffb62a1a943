/*
 * Sets up a bookkeeping for letter tests: letter texts, company and debtor addresses and an extra
 * debtor 100003, then binds the report-choice and preview dialogs so that showing them runs a
 * callback instead of waiting for a user. The report callback answers with the fixture's choice
 * and designFile when confirmChoice is set; the preview callback counts showings, keeps the
 * report's texts and, when exportPdf is set, exports to pdfPath(). Helpers then read item states
 * and icons straight from the database, flatten any query into pipe-joined strings for comparison,
 * and extract the exported PDF's text.
 */
#include "LettersFixture.h"

#include "platform/ui/ModalDialogs.h"

#include <QFile>
#include <QProcess>

namespace partnertests {

using platform::Money;
using testsupport::m;

LettersBookkeeping::LettersBookkeeping()
{
    books::BookkeepingState& state = session().State();
    state.RechnungsText = QStringLiteral("Wir danken für Ihren Auftrag und verrechnen Ihnen:");
    state.BH_MwSt_Nr = QStringLiteral("CHE-123.456.789 MWST");
    // Two dunning texts, each paired with an amount.
    state.MahnungsText[0] = {QStringLiteral("Zahlungserinnerung: bestimmt ein Versehen."), m("10.00")};
    state.MahnungsText[1] = {QStringLiteral("Zweite Mahnung: bitte zahlen Sie jetzt."), m("20.00")};
    state.GlobVerzugsZins = 5.0;
    state.Glob2Mahntage = 10;
    execute(QStringLiteral("update Buchhaltung set Firma = 'Treuhand Muster AG', Strasse = 'Seestrasse 5', PLZ = '6003', "
                           "Ort = 'Luzern', Land = 'Schweiz'"));
    execute(QStringLiteral("update Debitoren set Anrede = 'Sehr geehrte Frau Meier', Vorname = 'Anna', Name = 'Meier', "
                           "VName = 'Anna Meier', Strasse = 'Bahnhofstrasse 1', PLZ = '8001', Ort = 'Zürich', "
                           "Land = 'Schweiz', SkontoSatz = 2, SkontoTage = 10 where Debitor_Nr = 100001"));
    execute(QStringLiteral("update Debitoren set Anrede = '', Name = 'Handel GmbH', VName = ' Handel GmbH', "
                           "Strasse = 'Hauptstrasse 9', PLZ = '79539', Ort = 'Lörrach', Land = 'Deutschland' "
                           "where Debitor_Nr = 100002"));
    addPartner(books::AccountKind::Debtor, 100003, QStringLiteral("Leer AG"), QStringLiteral("CHF"));
    // Reloads so the session sees the rows changed by the SQL above.
    reload();

    platform::ModalDialogs& dialogs = session().dialogs();
    dialogs.bind(letters().RMStdInd(), [this](partners::TRMStdInd& dialog) {
        // Without confirmChoice, OK is never pressed, so the dialog keeps the state FormShow gave
        // it.
        if (!confirmChoice)
            return;
        dialog.rgReport = choice;
        // Runs before the file is set, because this handler is what enables the file field.
        dialog.rgReportPropertiesEditValueChanged();
        dialog.beDesignDatei = designFile;
        dialog.bOKClick();
    });
    dialogs.bind(letters().Preview(), [this](partners::LetterPreview& preview) {
        // Counts every showing, also when no export follows.
        ++previews;
        shownTexts = preview.Preview.Report.texts();
        if (!exportPdf)
            return;
        if (beforeExport)
            beforeExport();
        // Queues the path so the export's save prompt returns pdfPath() instead of waiting for
        // input.
        prompts().expectSaveFile(pdfPath());
        preview.PdfExportClick();
    });
}

QString LettersBookkeeping::pdfText() const
{
    QProcess pdftotext;
    // Output goes to stdout ("-"); if the tool cannot run, the result is an empty string.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath(), QStringLiteral("-")});
    pdftotext.waitForFinished(30000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

int LettersBookkeeping::opNr(int partner, const char* beleg)
{
    return item(partner, QString::fromLatin1(beleg)).value().OP_Nr;
}

QString LettersBookkeeping::letter(int opNr)
{
    platform::db::Statement select(connection(), QStringLiteral("select Status_Sign from Debitoren_OP where OP_Nr = :Nr"));
    select.setInt(QStringLiteral("Nr"), opNr).execute();
    // "<gone>" lets a test tell a deleted item from one with an empty status.
    const QString value = select.next() ? select.getString(0) : QStringLiteral("<gone>");
    select.close();
    return value;
}

QByteArray LettersBookkeeping::statusIcon(int opNr)
{
    platform::db::Statement select(connection(), QStringLiteral("select Status from Debitoren_OP where OP_Nr = :Nr"));
    select.setInt(QStringLiteral("Nr"), opNr).execute();
    // A missing row and a NULL icon both come back as an empty byte array.
    const QByteArray value = select.next() && !select.isNull(0) ? select.getBlob(0) : QByteArray();
    select.close();
    return value;
}

QByteArray LettersBookkeeping::partnerMahnIcon(int debitorNr)
{
    platform::db::Statement select(connection(), QStringLiteral("select StatusMahnen from Debitoren where Debitor_Nr = :Nr"));
    select.setInt(QStringLiteral("Nr"), debitorNr).execute();
    const QByteArray value = select.next() && !select.isNull(0) ? select.getBlob(0) : QByteArray();
    select.close();
    return value;
}

QByteArray LettersBookkeeping::iconFile(const char* file)
{
    QFile icon(session().programFolder().filePath(QString::fromLatin1(file)));
    // An unreadable file also gives an empty array, the same as a missing icon.
    return icon.open(QIODevice::ReadOnly) ? icon.readAll() : QByteArray();
}

QStringList LettersBookkeeping::rowsOf(const QString& sql)
{
    platform::db::Statement select(connection(), sql);
    select.execute();
    QStringList rows;
    while (select.next()) {
        QStringList cells;
        // Each cell is written by its type: Money by its own text, dates as dd.MM.yyyy, blobs as
        // UTF-8, numbers and texts as is, and anything else as empty. For example, a row holding
        // 100001 and "R-1" becomes "100001|R-1".
        for (int column = 0; column < select.columnCount(); ++column) {
            const platform::db::Value value = select.value(column);
            if (const auto* money = std::get_if<Money>(&value))
                cells << money->toString();
            else if (const auto* date = std::get_if<QDate>(&value))
                cells << date->toString(QStringLiteral("dd.MM.yyyy"));
            else if (const auto* blob = std::get_if<platform::db::Blob>(&value))
                cells << QString::fromUtf8(blob->bytes);
            else if (const auto* number = std::get_if<std::int64_t>(&value))
                cells << QString::number(*number);
            else if (const auto* real = std::get_if<double>(&value))
                cells << QString::number(*real);
            else if (const auto* text = std::get_if<QString>(&value))
                cells << *text;
            else
                cells << QString();
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

LettersBookkeeping::Figures LettersBookkeeping::figures()
{
    // Gathers the Buchung and KontoPosition rows, the balance total and the saldo of 1100 in the
    // order Figures lists them.
    return {rows("Buchung"), rows("KontoPosition"), balanceTotal(), saldo(1100)};
}

}  // namespace partnertests
