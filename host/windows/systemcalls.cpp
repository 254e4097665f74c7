/*
 * Keeps only the table's address: useSystemCalls must run before systemCalls.
 */
#include "host/windows/systemcalls.h"

namespace bw::winhost {

namespace {
const SystemCalls *current = nullptr;
}

const SystemCalls &systemCalls()
{
    return *current;
}

void useSystemCalls(const SystemCalls &calls)
{
    current = &calls;
}

} // namespace bw::winhost
