/*
 * Parses the benchmark options, applies each one to the shared settings and removes it from argv,
 * so that QApplication and the benchmark see only the arguments left over.
 */
#include "common/Options.h"

#include "common/BookSize.h"

#include "platform/db/AttachmentParameters.h"
#include "platform/db/PageSize.h"
#include "support/TempDatabase.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace benchsupport {

namespace {

// Prefixes matched with strncmp over their own length; the value is whatever follows the "=".
constexpr const char* kGcOption = "--gc=";
constexpr const char* kPageSizeOption = "--page-size=";

platform::db::GarbageCollection garbageCollectionNamed(const char* name)
{
    if (std::strcmp(name, "cooperative") == 0)
        return platform::db::GarbageCollection::Cooperative;
    if (std::strcmp(name, "engine") == 0)
        return platform::db::GarbageCollection::EngineDefault;
    // Any other name stops the run with exit code 2 before anything is measured.
    std::fprintf(stderr, "unknown garbage collection \"%s\": cooperative or engine\n", name);
    std::exit(2);
}

int pageSizeNamed(const char* name)
{
    // A value that is not a number gives 0 from atoi and fails the check below like any other
    // unknown size.
    const int bytes = std::atoi(name);
    if (bytes != platform::db::kPageSize && bytes != 8192) {
        std::fprintf(stderr, "unknown page size \"%s\": %d or 8192\n", name, platform::db::kPageSize);
        std::exit(2);
    }
    return bytes;
}

}  // namespace

void readOptions(int& argc, char** argv)
{
    // A benchmark's windows are never shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Slot 0, the program name, always stays; unrecognised arguments are moved down in their
    // original order.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--checks") == 0)
            setChecksOnly();
        else if (std::strncmp(argv[i], kGcOption, std::strlen(kGcOption)) == 0)
            platform::db::setEmbeddedGarbageCollection(garbageCollectionNamed(argv[i] + std::strlen(kGcOption)));
        else if (std::strncmp(argv[i], kPageSizeOption, std::strlen(kPageSizeOption)) == 0)
            testsupport::setPageSize(pageSizeNamed(argv[i] + std::strlen(kPageSizeOption)));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    // Ends the shortened list with a null pointer, as argv is ended on entry.
    argv[argc] = nullptr;
    if (checksOnly())
        std::printf("checks only: one round on a small book, the timings mean nothing\n");
    std::printf("garbage collection: %s\n",
                platform::db::embeddedGarbageCollection() == platform::db::GarbageCollection::Cooperative
                    ? "cooperative (the program's)"
                    : "the engine's own (a background collector)");
    // The size is printed in kilobytes, so 8192 bytes reads "8 KB".
    std::printf("page size: %d KB%s\n", testsupport::pageSize() / 1024,
                testsupport::pageSize() == platform::db::kPageSize ? " (the bookkeeping's)" : " (an older bookkeeping's)");
    // Flushed so the settings appear ahead of any output the benchmark writes later.
    std::fflush(stdout);
}

}  // namespace benchsupport
