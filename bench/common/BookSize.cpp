#include "common/BookSize.h"

#include <cstdio>
#include <cstring>

namespace benchsupport {

namespace {

bool checks = false;

}  // namespace

void readChecksOption(int& argc, char** argv)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--checks") == 0)
            checks = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    if (checks)
        std::printf("checks only: one round on a small book, the timings mean nothing\n");
}

bool checksOnly()
{
    return checks;
}

}  // namespace benchsupport
