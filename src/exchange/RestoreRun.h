#pragma once

#include <QString>
#include <QStringList>

namespace books {
class Context;
}
namespace platform {
class Progress;
}

namespace exchange {

class OpenBookkeeping;
class TRestore;

// "Buchhaltung" › "Restore", all or nothing: every entry is checked, extracted into a hidden
// temporary folder inside the target and verified there; only then are the files renamed into
// place, after one question that lists the files it replaces. A failure removes the temporary
// folder and changes nothing; a folder that an interrupted restore left is removed by the next.
// The open bookkeeping among the replaced files is closed first and stays closed; a database
// file held elsewhere refuses the restore.
class RestoreRun {
public:
    RestoreRun(books::Context& context, TRestore& dialog, OpenBookkeeping& bookkeeping, platform::Progress& progress);

    void mRestoreClick();

    // The prefix of the temporary folders inside the target.
    static inline const QString WorkFolderPrefix = QStringLiteral(".brevalo-restore-");
    static inline const QString NoRoomMessage = QStringLiteral("Im Restore-Verzeichnis ist nicht genug Platz frei!");
    static QString replaceQuestion(const QStringList& files);

private:
    bool run(const QString& archivePath, const QString& folder, const QString& password);
    void recomputeStatistics(const QString& workFolder, const QStringList& names);
    bool placeFiles(const QString& workFolder, const QString& folder, const QStringList& names);
    static void removeLeftovers(const QString& folder);

    books::Context& context_;
    TRestore& dialog_;
    OpenBookkeeping& bookkeeping_;
    platform::Progress& progress_;
};

}  // namespace exchange
