#include "tests/support/crashtrace.h"

#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <unistd.h>

namespace bw::test {
namespace {

void writeText(const char *text)
{
    // Only async-signal-safe calls from here on: the heap may be what broke.
    const ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

void onCrash(int signal)
{
    writeText("\n*** crashed with signal ");
    writeText(sigdescr_np(signal) ? sigdescr_np(signal) : "?");
    writeText("; the stack:\n");
    void *frames[64];
    const int depth = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    // The default action, as if nothing had caught the signal: the exit status says how it ended.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void traceCrashes()
{
    // backtrace loads libgcc on its first call, which a signal handler must not be the one to do.
    void *warm[1];
    (void)::backtrace(warm, 1);
    for (const int signal : { SIGSEGV, SIGBUS, SIGABRT, SIGILL, SIGFPE }) {
        struct sigaction action
        {
        };
        action.sa_handler = &onCrash;
        sigemptyset(&action.sa_mask);
        // A stack overflow would leave no stack to run the handler on; the alternate one is the
        // thread's if it has one, which the main thread does not, so overflows still die silently.
        action.sa_flags = SA_RESETHAND | SA_NODEFER;
        sigaction(signal, &action, nullptr);
    }
}

} // namespace bw::test
