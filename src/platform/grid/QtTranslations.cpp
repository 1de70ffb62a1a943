/*
 * Installs Qt's German base translation into an application and reports whether that worked.
 */
#include "platform/grid/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform::grid {

bool installGermanQtTranslations(QCoreApplication& application)
{
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        // On a failed load or install the translator is deleted at once instead of staying with
        // the application.
        delete translator;
        return false;
    }
    return true;
}

}  // namespace platform::grid
