#pragma once

#include "closing/NewPeriodFile.h"
#include "closing/TNewPeriod.h"
#include "closing/TNewPhase.h"
#include "closing/YearEndShell.h"

#include "platform/core/Money.h"
#include "platform/ui/Progress.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace books {
class Context;
}

namespace closing {

// "Neue Buchungsperiode": closes the year of the open bookkeeping into the next period's file.
//
// All or nothing. Every input comes first (distribution of the profit, name, closed year, the new
// period's dialog); then the new file is built whole under a temporary name that no dialog lists
// (a leftover of a killed run is removed), its opening bookings posted in it, and it is renamed
// with a note beside it (`PeriodClosingNote`). Only then are the old file's marks committed in one
// transaction ("NewPeriod", `DiffBetrag`, `FinalContoChanged` reset, `LastSaldo` of every carried
// account as the new file opened it); if they fail, the new file goes. A refusal, an error or a
// kill before the rename leaves the old period "Current" and unmarked, only the generator draws
// consumed; no period is marked without its file. A run killed between the rename and the marks
// is completed by the next: it says so, commits the marks and opens the file, asking nothing. At
// the end the program opens the new file, shows its balance sheet and "Bilanz ist neu eröffnet!".
class PeriodClosing {
public:
    enum class Outcome { Closed, Cancelled, Refused, Failed };

    static inline const QString AlreadyClosedMessage = QStringLiteral("Buchhaltung wurde bereits neu eröffnet!");
    static inline const QString OtherUsersMessage =
        QStringLiteral("Die Buchhaltung ist noch von anderen Benutzern geöffnet!");
    static inline const QString OtherUsersUnseenMessage = QStringLiteral(
        "Eine neue Buchungsperiode kann nur der Administrator (SYSDBA) oder der Eigentümer der Buchhaltung "
        "erstellen: nur sie sehen, ob noch andere Benutzer in der Buchhaltung arbeiten!");
    static inline const QString MissingOpeningAccountMessage =
        QStringLiteral("Das Eröffnungskonto %1 fehlt im Kontenplan!");
    static inline const QString NameCaption = QStringLiteral("Name der neuen Buchhaltung für die neue Periode");
    static inline const QString NameLabel =
        QStringLiteral("Bitte geben Sie den Namen der neuen Buchhaltung für die neue Periode ein!");
    static inline const QString DoneMessage = QStringLiteral("Bilanz ist neu eröffnet!");
    static inline const QString ProgressCaption = QStringLiteral("Neue Buchungsperiode wird erstellt …");
    static inline const QString UnfinishedMessage =
        QStringLiteral("Die Buchhaltung \"%1\" der neuen Periode wurde bereits erstellt, der Abschluss wird jetzt beendet.");

    PeriodClosing(books::Context& context, YearEndShell& shell, TNewPeriod& newPeriod, TNewPhase& newPhase);

    Outcome NeueBuchungsperiode1Click();

    void setProgress(platform::Progress& progress) { progress_ = &progress; }

    // The name under which a new period's file is built before it is complete.
    static QString buildingFileName(const QString& fileName);

private:
    struct Inputs;
    // Whether the new period's file was made by this run, or found in place from an earlier one.
    enum class NewFile { Made, Kept };

    bool closedAlready();
    // The file name of a new period whose closing of this bookkeeping stopped between the rename
    // and the marks; notes of closings that finished or never renamed their file are removed.
    std::optional<QString> unfinishedClosing();
    std::optional<QString> refusalBeforeInputs();
    platform::Money profit();
    Outcome build(Inputs& inputs);
    // `step` runs after each opening booking.
    void postOpeningBookings(const QString& database, const NewPhaseValues& phase, const std::function<void()>& step);
    // Marks the old period and opens the new file `fileName`, which is in place.
    Outcome complete(const QString& fileName, NewFile newFile);
    void markOldPeriod(const QString& newDatabase);
    // On a server: the refusal while other users may still work in the bookkeeping.
    std::optional<QString> otherUsersRefusal();

    books::Context& context_;
    YearEndShell& shell_;
    TNewPeriod& newPeriod_;
    TNewPhase& newPhase_;
    platform::SilentProgress silent_;
    platform::Progress* progress_ = &silent_;
};

}  // namespace closing
