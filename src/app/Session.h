#pragma once

#include "app/BookkeepingState.h"
#include "app/ModalDialogs.h"
#include "app/TAboutBox.h"
#include "app/TChangePassword.h"
#include "app/TDBLogin.h"
#include "app/TForm1.h"
#include "app/TMultiUser.h"
#include "app/accounts/ContoCollectionLoader.h"
#include "app/accounts/TContoCollection.h"
#include "app/create/BookkeepingCreation.h"
#include "app/create/Form1CreationShell.h"
#include "app/datamodule/TDataModule1.h"
#include "app/settings/TBH_Einstellungen.h"
#include "platform/core/Clock.h"
#include "platform/core/ProgramFolder.h"
#include "platform/db/Connection.h"
#include "platform/ui/Prompts.h"
#include "posting/TBuchungsErfassung.h"

#include <memory>

namespace app {

class DesktopShell;

// The program's single instances for one run: the program folder, the clock, the prompts,
// the two database connections, the bookkeeping state, the data module, the account collection
// and the logic objects of the windows. Created once by main(); a test makes a fresh one.
// Nothing of it lives in free globals.
//
// The windows are created in the program's fixed order, the main window first.
class Session {
public:
    Session(platform::ProgramFolder programFolder, platform::Prompts& prompts,
            std::unique_ptr<platform::Clock> clock = std::make_unique<platform::SystemClock>());
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const platform::ProgramFolder& programFolder() const { return programFolder_; }
    platform::Prompts& prompts() { return prompts_; }
    const platform::Clock& clock() const { return *clock_; }

    // The connection that holds the open bookkeeping for the whole program.
    platform::db::Connection& UniDBConnection1() { return connection1_; }
    // The second connection, for work across two databases (new period, prior year, table import).
    platform::db::Connection& UniDBConnection2() { return connection2_; }

    // The state of the open bookkeeping.
    BookkeepingState& State() { return state_; }

    // The shared statements and table access of the open bookkeeping.
    TDataModule1& DataModule1() { return dataModule_; }
    // The account collection of the open bookkeeping; empty while none is open.
    std::unique_ptr<TContoCollection>& ContoCollection() { return contoCollection_; }
    ContoCollectionLoader& ContoLoader() { return contoLoader_; }
    // The posting engine ("Buchungen erfassen").
    posting::TBuchungsErfassung& BuchungsErfassung() { return buchungsErfassung_; }

    // How each window is shown modally (widgets in the program, a scripted user in tests).
    ModalDialogs& dialogs() { return dialogs_; }
    // Documents, links and programs handed to the desktop; set by main() or a test.
    DesktopShell& desktopShell();
    void setDesktopShell(DesktopShell& shell) { desktopShell_ = &shell; }

    // The windows.
    TForm1& Form1() { return form1_; }
    TAboutBox& AboutBox() { return aboutBox_; }
    TChangePassword& ChangePassword() { return changePassword_; }
    TDBLogin& DBLogin() { return dbLogin_; }
    TMultiUser& MultiUser() { return multiUser_; }
    // "Neue Buchhaltung" with its dialog and the chart step.
    BookkeepingCreation& Creation() { return creation_; }
    TNewBH& NewBH() { return creation_.NewBH(); }
    TBH_Einstellungen& BH_Einstellungen() { return bhEinstellungen_; }

private:
    platform::ProgramFolder programFolder_;
    platform::Prompts& prompts_;
    std::unique_ptr<platform::Clock> clock_;
    platform::db::Connection connection1_;
    platform::db::Connection connection2_;
    BookkeepingState state_;
    TDataModule1 dataModule_;
    std::unique_ptr<TContoCollection> contoCollection_;
    ContoCollectionLoader contoLoader_;
    ModalDialogs dialogs_;
    DesktopShell* desktopShell_ = nullptr;

    TForm1 form1_{*this};
    TAboutBox aboutBox_;
    TChangePassword changePassword_{prompts_};
    TDBLogin dbLogin_{*this};
    TMultiUser multiUser_{prompts_};
    Form1CreationShell creationShell_{*this};
    BookkeepingCreation creation_{*this, creationShell_};
    posting::TBuchungsErfassung buchungsErfassung_{*this};
    TBH_Einstellungen bhEinstellungen_{*this};
};

}  // namespace app
