#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The two entry points of a fuzz target, as libFuzzer names them, so one target source builds both
// as a libFuzzer program (clang, BRINDLEWICK_FUZZ=ON) and with the generative driver of fuzzdriver.cpp.
// A target reads the bytes as its reader would meet them and returns 0; a fault is a crash, a
// sanitizer report or a run longer than the driver's timeout.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
// Set up once per process (fuzzsupport.cpp): diagnostic lines are dropped, or every run would print.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace bw::fuzz {

// The bytes as text, decoded the way the import decodes what it reads: invalid UTF-8 becomes U+FFFD.
[[nodiscard]] QString text(const uint8_t *data, size_t size);

// The bytes before the last byte, which a target may spend on choosing options. The last one, so a
// seed file keeps its text whole and gives up only its final line break.
struct Split
{
    uint8_t choice = 0;
    const uint8_t *data = nullptr;
    size_t size = 0;
};
[[nodiscard]] Split takeChoice(const uint8_t *data, size_t size);

// A property every input must keep; a broken one is a fault like a crash, and reported as one.
inline void check(bool holds)
{
    if (!holds) {
        std::abort();
    }
}

} // namespace bw::fuzz
