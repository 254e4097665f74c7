#pragma once

#include "host/windows/systemcalls.h"

namespace bw::winhost {

// The table over the real Windows calls.
const SystemCalls &realSystemCalls();

} // namespace bw::winhost
