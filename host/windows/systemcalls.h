#pragma once
// The Windows calls whose answers decide what the host does, behind one table of function pointers: the
// program runs on the real table, the tests on a recording one that scripts answers and writes down what
// was asked, and the platform-neutral logic compiles and runs on Linux as well. Handles are plain
// pointers here so that no Windows header is needed outside the Windows-only files.

#include <cstdint>
#include <string>

namespace bw::winhost {

using NativeWindow = void *;
using NativeHandle = void *;

// The values the Windows headers give these names; the real table checks at compile time that they
// agree.
inline constexpr int kShowNormal = 1;
inline constexpr int kShowMinimized = 2;
inline constexpr int kShowMaximized = 3;
inline constexpr int kShowRestore = 9;
inline constexpr std::uint32_t kWaitObject0 = 0x00000000;
inline constexpr std::uint32_t kWaitAbandoned = 0x00000080;
inline constexpr std::uint32_t kWaitTimeout = 0x00000102;
inline constexpr std::uint32_t kWaitFailed = 0xFFFFFFFF;
inline constexpr unsigned kSetPosNoSize = 0x0001;
inline constexpr unsigned kSetPosNoMove = 0x0002;
inline constexpr unsigned kSetPosShowWindow = 0x0040;
inline constexpr unsigned kCodePageUtf8 = 65001;
inline constexpr std::uint32_t kErrorOnInvalidChars = 0x00000080;
inline constexpr std::uint32_t kImmersiveDarkModeAttribute = 20;

struct SystemCalls
{
    // The running instance: its window, the process behind it and the way it is brought forward.
    NativeWindow (*findWindow)(const char16_t *className, const char16_t *title);
    std::uint32_t (*windowProcessId)(NativeWindow window);
    std::uint32_t (*currentProcessId)();
    // The full path of the executable a process runs (of this one for its own id); false when the
    // process cannot be opened or asked.
    bool (*processImagePath)(std::uint32_t processId, std::u16string *path);
    bool (*processSessionId)(std::uint32_t processId, std::uint32_t *sessionId);
    // Paths compare as the file system compares them: without regard to letter case.
    bool (*samePath)(const std::u16string &first, const std::u16string &second);
    bool (*allowSetForegroundWindow)(std::uint32_t processId);
    // WM_COPYDATA through SendMessageTimeoutW with SMTO_ABORTIFHUNG; false when the message could not be
    // delivered in time, otherwise the window procedure's result in *answer.
    bool (*sendCopyData)(NativeWindow window, std::uintptr_t tag, const void *data, std::uint32_t size, std::uint32_t timeoutMs, std::intptr_t *answer);
    // The show command of GetWindowPlacement, or -1 when the placement cannot be read.
    int (*windowShowCommand)(NativeWindow window);
    bool (*showWindow)(NativeWindow window, int command);
    bool (*setWindowPos)(NativeWindow window, NativeWindow insertAfter, int x, int y, int width, int height, unsigned flags);
    bool (*setForegroundWindow)(NativeWindow window);

    // The single-instance mutex: created with initial ownership asked for; *alreadyExisted tells whether
    // another start made it first (GetLastError's ERROR_ALREADY_EXISTS, read at once).
    NativeHandle (*createMutex)(const char16_t *name, bool initiallyOwned, bool *alreadyExisted);
    std::uint32_t (*waitForSingleObject)(NativeHandle handle, std::uint32_t milliseconds);

    // The process's command line as GetCommandLineW gives it.
    const char16_t *(*commandLine)();
    int (*wideCharToMultiByte)(unsigned codePage, std::uint32_t flags, const char16_t *text, int length, char *out, int outSize);

    // The window side.
    std::intptr_t (*defWindowProc)(NativeWindow window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
    // A 32-bit value of the current user's registry (RegGetValueW on HKEY_CURRENT_USER with
    // RRF_RT_REG_DWORD); false when it cannot be read.
    bool (*readUserDword)(const char16_t *subKey, const char16_t *valueName, std::uint32_t *value);
    long (*dwmSetWindowAttribute)(NativeWindow window, std::uint32_t attribute, const void *value, std::uint32_t size);
};

// The table the host's logic calls through; set once at the start (the program's entry, a test's set-up).
const SystemCalls &systemCalls();
void useSystemCalls(const SystemCalls &calls);

} // namespace bw::winhost
