#pragma once
// The call table of the tests: every entry is a function a test may replace, and the calls that decide
// the host's behaviour are written down in order. Unreplaced entries answer as the system does: on
// Windows they are the real calls, on Linux plain answers (no window, a mutex nobody else made, a
// conversion as strict as WideCharToMultiByte's).

#include "host/windows/systemcalls.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bw::winhost::testing {

class RecordingSystemCalls
{
public:
    // Installs itself as the table in use until it is destroyed.
    RecordingSystemCalls();
    ~RecordingSystemCalls();
    RecordingSystemCalls(const RecordingSystemCalls &) = delete;
    RecordingSystemCalls &operator=(const RecordingSystemCalls &) = delete;

    std::function<NativeWindow(const char16_t *, const char16_t *)> findWindow;
    std::function<std::uint32_t(NativeWindow)> windowProcessId;
    std::function<std::uint32_t()> currentProcessId;
    std::function<bool(std::uint32_t, std::u16string *)> processImagePath;
    std::function<bool(std::uint32_t, std::uint32_t *)> processSessionId;
    std::function<bool(const std::u16string &, const std::u16string &)> samePath;
    std::function<bool(std::uint32_t)> allowSetForegroundWindow;
    std::function<bool(NativeWindow, std::uintptr_t, const void *, std::uint32_t, std::uint32_t, std::intptr_t *)> sendCopyData;
    std::function<int(NativeWindow)> windowShowCommand;
    std::function<bool(NativeWindow, int)> showWindow;
    std::function<bool(NativeWindow, NativeWindow, int, int, int, int, unsigned)> setWindowPos;
    std::function<bool(NativeWindow)> setForegroundWindow;
    std::function<NativeHandle(const char16_t *, bool, bool *)> createMutex;
    std::function<std::uint32_t(NativeHandle, std::uint32_t)> waitForSingleObject;
    std::function<const char16_t *()> commandLine;
    std::function<int(unsigned, std::uint32_t, const char16_t *, int, char *, int)> wideCharToMultiByte;
    std::function<std::intptr_t(NativeWindow, unsigned, std::uintptr_t, std::intptr_t)> defWindowProc;
    std::function<bool(const char16_t *, const char16_t *, std::uint32_t *)> readUserDword;
    std::function<long(NativeWindow, std::uint32_t, const void *, std::uint32_t)> dwmSetWindowAttribute;

    // The calls made, one line each ("allowSetForegroundWindow 4242", "showWindow 9", ...); the window
    // procedure's default processing and the conversions are kept apart, being many.
    std::vector<std::string> calls;
    std::vector<std::pair<NativeWindow, unsigned>> defaultProcessing;
    int conversions = 0;

    // The calls whose line starts with one of the names, in order.
    std::vector<std::string> callsNamed(std::initializer_list<std::string_view> names) const;
};

// The UTF-8 form as WideCharToMultiByte with WC_ERR_INVALID_CHARS gives it: the needed size when out is
// none, 0 for text that is not valid UTF-16 or a buffer too small; a length of -1 counts the terminator.
int strictWideToUtf8(const char16_t *text, int length, char *out, int outSize);

} // namespace bw::winhost::testing
