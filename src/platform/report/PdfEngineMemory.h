#pragma once

namespace platform::report {

// Qt's PDF engine (QPdfWriter, and QPrinter on Linux) takes two buffers of 10 MB and a new
// deflate state for every page it writes and frees them after the page. glibc gives blocks of
// that size back to the system at once and takes them again for the next page, a page fault for
// every 4 KB touched: on a long report that cost three times the drawing itself. This keeps them
// in the heap: blocks up to 32 MB are taken from the heap, and up to 64 MB of free heap stay with
// the process. Once per process, before the first page; without glibc it does nothing.
void keepPdfPageBuffersInHeap();

}  // namespace platform::report
