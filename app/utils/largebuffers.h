#pragma once

#include <QString>

#include <cstddef>

// Buffers of many megabytes, the size of a large file's text or of the tree of a large page.
namespace bw {

// Asks the system to back the whole huge pages (2 MiB) inside the buffer with huge pages. The first
// writing of a fresh buffer costs a page fault for each 4 KiB page, and walking it a TLB miss for each;
// huge pages make both small. A hint: where the system declines it, nothing changes.
void adviseHugePages(void *data, std::size_t bytes);

// A text of `units` UTF-16 units left uninitialized, for a decoder to write in one pass, advised huge
// pages.
[[nodiscard]] QString uninitializedText(qsizetype units);

} // namespace bw
