/*
 * Sets glibc's two malloc thresholds under std::call_once, so later or concurrent calls do
 * nothing; other C libraries get an empty function.
 */
#include "platform/report/PdfEngineMemory.h"

#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform::report {

void keepPdfPageBuffersInHeap()
{
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    });
#endif
}

}  // namespace platform::report
