#pragma once

namespace bw::test {

// The peak resident memory since the last call, in KiB: Linux lets a process reset its high-water
// mark, so each case is held to its ceiling alone, not to what the cases before it reached.
[[nodiscard]] long peakMemoryKiBSinceLast();

// Whether that peak is the reading's: under AddressSanitizer the resident memory also holds the shadow
// of every block and the freed blocks it keeps in quarantine, often more than a gigabyte, so
// a ceiling on it says nothing there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool PeakMemoryIsTheReadings = false;
#elif defined(__has_feature)
constexpr bool PeakMemoryIsTheReadings = !__has_feature(address_sanitizer);
#else
constexpr bool PeakMemoryIsTheReadings = true;
#endif

// The resident memory now, in KiB.
[[nodiscard]] long residentMemoryKiB();

} // namespace bw::test
