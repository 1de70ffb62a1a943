#pragma once

#include "platform/db/DbErrorText.h"

#include <QString>
#include <QStringList>

// German texts that several features show the same way. One place, so that a changed wording
// reaches every window at once.
namespace books::messages {

inline const QString kDbError = QStringLiteral("Fehler bei DB-Zugriff!");
inline const QString kDbErrorRollback = QStringLiteral("Fehler bei DB-Zugriff, die Transaktion wird zurückgesetzt!");
inline const QString kIncompleteInput = QStringLiteral("Bitte vervollständigen Sie die Eingaben!");
inline const QString kRateMissing = QStringLiteral("Wechselkurs ist nicht in Tabelle enthalten!");
inline const QString kVoucherDateMissing = QStringLiteral("Bitte Belegdatum eingeben!");
inline const QString kAmountTooLarge = QStringLiteral("Der Betrag ist zu gross für die Buchhaltung.");

// A request to complete the inputs with the inputs still empty, by their captions:
// "Ergänzen Sie bitte die Eingaben!\nEs fehlt: IBAN, BIC".
inline QString withMissing(const QString& request, const QStringList& captions)
{
    return request + QStringLiteral("\nEs fehlt: ") + captions.join(QStringLiteral(", "));
}

// "Fehler bei DB-Zugriff!" with the database's own message on the next line.
inline QString dbErrorWith(const QString& detail)
{
    return kDbError + QLatin1Char('\n') + detail;
}

// "Fehler bei DB-Zugriff!" with what the error means in German and Firebird's text below.
inline QString dbErrorWith(const platform::db::DbError& error)
{
    return dbErrorWith(platform::db::describeDbError(error));
}

// A date field whose text is no date, named by its caption: 'Belegdatum: "31.02.2026" ist kein
// gültiges Datum. ...'.
inline QString invalidDate(const QString& caption, const QString& text)
{
    return QStringLiteral("%1: \"%2\" ist kein gültiges Datum. Bitte geben Sie das Datum als TT.MM.JJJJ ein!")
        .arg(caption, text.trimmed());
}

// The settings row `Buchhaltung` must be exactly one row.
inline QString settingsRowCount(long long rows)
{
    return QStringLiteral("Die Tabelle Buchhaltung hat %1 statt einer Zeile.").arg(rows);
}

}  // namespace books::messages
