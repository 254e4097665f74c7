#pragma once

namespace bw::test {

// On a crash (a bad access, a bus error, an abort, an illegal instruction or a floating-point fault)
// writes the signal and the stack to standard error before the process dies as it would have: a crash
// that comes once in many runs on a loaded machine leaves where it was in the test's log, where there
// is no core file and no debugger.
void traceCrashes();

} // namespace bw::test
