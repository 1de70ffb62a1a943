/*
 * Keeps report components by name, loads their templates from files or from a built-in layout, and
 * lays a template out with the shared datasets, the program folder and the current time into a
 * prepared report shown in a modal preview. The designer's preview goes through the same prepare
 * and show path. design first copies the standard template to the user's path when no file exists
 * there, then opens that file in the designer and shows it modal.
 */
#include "platform/report/ReportEngine.h"

#include "platform/core/Clock.h"
#include "platform/core/ProgramFolder.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportTemplateFile.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform::report {

ReportEngine::ReportEngine(const ProgramFolder& programFolder, ModalDialogs& dialogs, Prompts& prompts, const Clock& clock)
    : programFolder_(programFolder)
    , dialogs_(dialogs)
    , prompts_(prompts)
    , clock_(clock)
    , preview_(prompts)
    , designer_(prompts, dataSets_, [this](const ReportTemplate& layout) { showPrepared(prepare(layout)); })
{
}

ReportComponent& ReportEngine::component(const QString& name)
{
    // Looking up an unknown name adds an empty component; the name is written on every lookup.
    ReportComponent& component = components_[name];
    component.Name = name;
    return component;
}

QString ReportEngine::standardPath(const QString& fileName) const
{
    return programFolder_.filePath(fileName);
}

void ReportEngine::loadFromFile(const QString& componentName, const QString& path, MissingFile missing)
{
    ReportComponent& target = component(componentName);
    // The built-in layout is used only when the file is missing, the caller asked for it and the
    // component has one; in every other case the file is read.
    if (!QFile::exists(path) && missing == MissingFile::BuiltInLayout && target.BuiltInLayout) {
        target.Layout = target.BuiltInLayout();
        return;
    }
    target.Layout = readTemplateFile(path);
}

PreparedReport ReportEngine::prepare(const ReportTemplate& layout)
{
    return ReportLayout(dataSets_, programFolder_.actDir(), clock_.now()).layOut(layout);
}

PreparedReport ReportEngine::prepare(const QString& componentName)
{
    const ReportComponent& source = component(componentName);
    if (!source.Layout)
        throw ReportError(QStringLiteral("Der Report \"%1\" hat kein Layout.").arg(componentName));
    return prepare(*source.Layout);
}

void ReportEngine::showPrepared(PreparedReport report)
{
    preview_.show(std::move(report));
    dialogs_.showModal(preview_);
}

void ReportEngine::showStandard(const QString& componentName, const QString& fileName, MissingFile missing)
{
    loadFromFile(componentName, standardPath(fileName), missing);
    showPrepared(prepare(componentName));
}

bool ReportEngine::showUserDesign(const QString& componentName, const QString& path)
{
    PreparedReport report;
    try {
        // Errors from loading or layout become the wrong-report message and false; the preview is
        // shown outside the try, so errors from showing it are not caught here.
        loadFromFile(componentName, path);
        report = prepare(componentName);
    } catch (const ReportError&) {
        prompts_.message(WrongReportMessage, MessageKind::Error);
        return false;
    }
    showPrepared(std::move(report));
    return true;
}

void ReportEngine::design(const QString& componentName, const QString& userDesignPath, const QString& standardFileName)
{
    if (!QFile::exists(userDesignPath)) {
        const QString standard = standardPath(standardFileName);
        if (!QFile::exists(standard))
            throw ReportError(QStringLiteral("Die Report-Vorlage \"%1\" wurde nicht gefunden.").arg(standardFileName));
        QDir().mkpath(QFileInfo(userDesignPath).absolutePath());
        // The folder is created first, since the copy does not create it.
        if (!QFile::copy(standard, userDesignPath))
            throw ReportError(QStringLiteral("Der Report \"%1\" kann nicht angelegt werden.").arg(QFileInfo(userDesignPath).fileName()));
        // A copy keeps the source's permissions, so the owner gets write access for the designer
        // to save.
        QFile::setPermissions(userDesignPath, QFile::permissions(userDesignPath) | QFileDevice::WriteOwner);
    }
    designer_.open(userDesignPath);
    // The component is given the template as it was opened, before the designer is shown.
    component(componentName).Layout = designer_.Template;
    dialogs_.showModal(designer_);
}

}  // namespace platform::report
