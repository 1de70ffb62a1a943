/*
 * Drives the "Backup" dialog. FormShow fills the profile list from table Backup and resets every
 * field. The two name fields clear each other, and each loads the folders of the profile with that
 * exact name. bOKClick checks the folders, the name and the password, then copies them into the
 * public result fields. A new name is stored as a profile only when no row of that name exists.
 * Only a complete pass through bOKClick sets ExitDlg to false, which tells the caller to back up.
 */
#include "exchange/TBackup.h"

#include "platform/core/ProgramFolder.h"

#include "books/Context.h"
#include "books/Messages.h"
#include "exchange/ArchiveMessages.h"
#include "platform/core/PlainFileName.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Prompts.h"

namespace exchange {

TBackup::TBackup(books::Context& context)
    : StartFolder(context.programFolder().actDir())
    , context_(context)
{
}

QString TBackup::invalidNameMessage(const QString& name)
{
    // The message quotes the rejected name and appends the rule text for plain file names, so the
    // user sees why it was refused.
    return QStringLiteral("\"%1\" ist kein gültiger Name für ein Backup. %2").arg(name, platform::plainFileNameRule());
}

void TBackup::FormShow()
{
    cbSavedItems.clear();
    // A database error while reading the profiles is shown, and the dialog still opens with the
    // names read before the error.
    try {
        platform::db::Statement profiles(context_.UniDBConnection1(), QStringLiteral("select Bezeichnung from Backup"));
        profiles.execute();
        const platform::db::ClosingRows closing(profiles);
        while (profiles.next())
            cbSavedItems << profiles.getString(0);
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
    cbSaved.clear();
    eSave.clear();
    ePassword.clear();
    Password.clear();
    // ExitDlg stays true until bOKClick succeeds, so closing the dialog any other way starts no
    // backup.
    ExitDlg = true;
}

void TBackup::cbSavedPropertiesEditValueChanged()
{
    // Clearing the choice must not clear eSave or the folders; typing in "Neu" clears cbSaved, and
    // this handler would otherwise undo the typing.
    if (cbSaved.isEmpty())
        return;
    eSave.clear();
    takeProfileFolders(cbSaved);
}

void TBackup::eSavePropertiesEditValueChanged()
{
    if (eSave.isEmpty())
        return;
    cbSaved.clear();
    // A saved profile's name typed again is that profile: the trees show its folders.
    takeProfileFolders(eSave);
}

void TBackup::takeProfileFolders(const QString& name)
{
    try {
        // By its exact name: a prefix would find another profile's folders.
        platform::db::Statement profile(context_.UniDBConnection1(),
                                        QStringLiteral("select Source, Destination from Backup where Bezeichnung = :Bezeichnung"));
        profile.setString(QStringLiteral("Bezeichnung"), name);
        profile.execute();
        const platform::db::ClosingRows closing(profile);
        // Without a matching row the trees keep their folders, so a new name keeps the folders
        // already picked.
        if (profile.next()) {
            tvSource = profile.getString(0);
            tvDestination = profile.getString(1);
        }
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
}

void TBackup::bOKClick()
{
    platform::Prompts& prompts = context_.prompts();
    if (tvSource.isEmpty() || tvDestination.isEmpty()) {
        prompts.message(NoFoldersMessage, platform::MessageKind::Warning);
        return;
    }
    if (cbSaved.isEmpty() && eSave.isEmpty()) {
        prompts.message(NoNameMessage, platform::MessageKind::Warning);
        return;
    }
    // Only a new name is checked; a chosen profile's name came from the table.
    if (cbSaved.isEmpty() && !platform::isPlainFileName(eSave)) {
        prompts.message(invalidNameMessage(eSave), platform::MessageKind::Warning);
        return;
    }
    // Restore asks for a password; an archive without one could never be restored.
    if (ePassword.isEmpty()) {
        prompts.message(messages::kPasswordMissing, platform::MessageKind::Warning);
        return;
    }
    SourcePath = tvSource;
    BackupPath = tvDestination;
    Password = ePassword;
    Bezeichnung = cbSaved.isEmpty() ? eSave : cbSaved;
    // A failing insert keeps ExitDlg true, so no backup starts, although the result fields above
    // were already overwritten.
    if (cbSaved.isEmpty() && !insertProfile())
        return;
    ExitDlg = false;
}

bool TBackup::insertProfile()
{
    try {
        // A name typed again that is a saved profile's (the list may be older than the table) takes
        // that profile, as choosing it under "Gespeichert" does; its row keeps the folders saved.
        platform::db::Statement insert(
            context_.UniDBConnection1(),
            QStringLiteral("insert into Backup (Bezeichnung, Source, Destination) "
                           "select cast(:Bezeichnung as varchar(100)), cast(:Source as varchar(1000)), "
                           "cast(:Destination as varchar(1000)) from rdb$database "
                           "where not exists (select 1 from Backup where Bezeichnung = :Bezeichnung)"));
        insert.setString(QStringLiteral("Bezeichnung"), Bezeichnung);
        insert.setString(QStringLiteral("Source"), SourcePath);
        insert.setString(QStringLiteral("Destination"), BackupPath);
        insert.execute();
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return false;
    }
    return true;
}

}  // namespace exchange
