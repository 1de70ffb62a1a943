/*
 * Sets and releases the bookkeeping's lock date and backs the "Buchungssperre" dialog.
 * BookingLockDate writes the date text to the settings row first and to the state's `DatumSperre`
 * after it, so both change together. TSperr opens the dialog with its date cleared, or releases
 * the lock from the menu, showing any database error instead of the confirmation.
 */
#include "journal/BookingLock.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "platform/core/DateText.h"
#include "platform/core/NoneMarker.h"
#include "platform/db/DbError.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Prompts.h"

namespace journal {

BookingLockDate::BookingLockDate(books::Context& context)
    : context_(context)
    , QryUpdateSperrDatum(context.UniDBConnection1(), QStringLiteral("update Buchhaltung set SperrDatum = :SperrDatum"))
{
}

void BookingLockDate::set(const QDate& date)
{
    write(platform::DateText::format(date));
}

void BookingLockDate::release()
{
    write(platform::NoneMarker::kText);
}

void BookingLockDate::write(const QString& text)
{
    QryUpdateSperrDatum.setString(QStringLiteral("SperrDatum"), text).execute();
    // Reached only when the update did not throw, so a failed write leaves the state's old lock
    // date in place.
    context_.State().DatumSperre = text;
}

TSperr::TSperr(books::Context& context)
    : context_(context)
    , lock_(context)
{
}

void TSperr::Buchungensperren1Click()
{
    FormShow();
    context_.dialogs().showModal(*this);
}

void TSperr::Buchungenfreigeben1Click()
{
    try {
        lock_.release();
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return;
    }
    context_.prompts().message(kFreigegebenText);
}

void TSperr::FormShow()
{
    // Cleared on each opening, so "OK" warns until a date is chosen.
    cxDateEdit1 = QDate();
    Closed = false;
}

void TSperr::cxButton1Click()
{
    if (!cxDateEdit1.isValid()) {
        context_.prompts().message(kDatumEingebenText, platform::MessageKind::Warning);
        return;
    }
    try {
        lock_.set(cxDateEdit1);
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return;
    }
    // Set only after the lock date was written; without a date or on a database error the dialog
    // stays open.
    Closed = true;
}

void TSperr::cxButton2Click()
{
    Closed = true;
}

}  // namespace journal
