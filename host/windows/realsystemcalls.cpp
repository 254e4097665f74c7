/*
 * Adapts the Win32 API to the host's neutral call table: each function casts handles and char16_t
 * text to Win32 types, makes the call and turns the result into a bool, a fixed-width integer or
 * an out-parameter. The functions share no state and are reached through one constant table, which
 * realSystemCalls gives out by reference. Where a query returns false, its out-parameter is left
 * untouched, so callers must test the result first.
 */
#include "host/windows/realsystemcalls.h"

#include <windows.h>

#include <dwmapi.h>

namespace bw::winhost {

// The neutral constants go to and come from Windows without translation, so a differing value has
// to stop the build.
static_assert(kShowNormal == SW_SHOWNORMAL && kShowMinimized == SW_SHOWMINIMIZED && kShowMaximized == SW_SHOWMAXIMIZED && kShowRestore == SW_RESTORE);
static_assert(kWaitObject0 == WAIT_OBJECT_0 && kWaitAbandoned == WAIT_ABANDONED && kWaitTimeout == WAIT_TIMEOUT && kWaitFailed == WAIT_FAILED);
static_assert(kSetPosNoSize == SWP_NOSIZE && kSetPosNoMove == SWP_NOMOVE && kSetPosShowWindow == SWP_SHOWWINDOW);
static_assert(kCodePageUtf8 == CP_UTF8 && kErrorOnInvalidChars == WC_ERR_INVALID_CHARS);
// The pointer casts between char16_t and wchar_t below need both to be 16-bit units.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

namespace {

// Casts without copying: the result lives only as long as the argument, and null stays null.
const wchar_t *wide(const char16_t *text)
{
    return reinterpret_cast<const wchar_t *>(text);
}

HWND window(NativeWindow handle)
{
    return static_cast<HWND>(handle);
}

NativeWindow findWindow(const char16_t *className, const char16_t *title)
{
    return FindWindowW(wide(className), wide(title));
}

std::uint32_t windowProcessId(NativeWindow handle)
{
    // A window that no longer exists leaves this at 0, which runsThisProgram takes as "no
    // process".
    DWORD processId = 0;
    GetWindowThreadProcessId(window(handle), &processId);
    return processId;
}

std::uint32_t currentProcessId()
{
    return GetCurrentProcessId();
}

bool processImagePath(std::uint32_t processId, std::u16string *path)
{
    // The limited right is enough to ask for the image path and is granted in more cases than the
    // full query right.
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr) {
        return false;
    }
    std::wstring buffer(32768, L'\0');
    // Goes in as the buffer's capacity in characters and comes back as the path's length without
    // the terminator, which is what the assignment below copies.
    DWORD size = static_cast<DWORD>(buffer.size());
    const BOOL ok = QueryFullProcessImageNameW(process, 0, buffer.data(), &size);
    // Closed before the result is tested, so the failure path does not leak the handle.
    CloseHandle(process);
    if (!ok) {
        return false;
    }
    path->assign(reinterpret_cast<const char16_t *>(buffer.data()), size);
    return true;
}

bool processSessionId(std::uint32_t processId, std::uint32_t *sessionId)
{
    DWORD session = 0;
    if (!ProcessIdToSessionId(processId, &session)) {
        return false;
    }
    *sessionId = session;
    return true;
}

bool samePath(const std::u16string &first, const std::u16string &second)
{
    // A failed comparison returns 0, not CSTR_EQUAL, and so counts as different paths.
    return CompareStringOrdinal(wide(first.c_str()), static_cast<int>(first.size()), wide(second.c_str()), static_cast<int>(second.size()), TRUE) == CSTR_EQUAL;
}

bool allowSetForegroundWindow(std::uint32_t processId)
{
    return AllowSetForegroundWindow(processId) != FALSE;
}

bool sendCopyData(NativeWindow handle, std::uintptr_t tag, const void *data, std::uint32_t size, std::uint32_t timeoutMs, std::intptr_t *answer)
{
    COPYDATASTRUCT copy {};
    copy.dwData = tag;
    copy.cbData = size;
    // The structure's pointer is not const, though a receiver must treat the bytes as read-only.
    copy.lpData = const_cast<void *>(data);
    DWORD_PTR result = 0;
    // Zero here means failure or time-out; the receiver's own answer arrives in result. A
    // delivered message answered with 0 therefore still returns true, and the caller has to check
    // both.
    if (SendMessageTimeoutW(window(handle), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy), SMTO_ABORTIFHUNG, timeoutMs, &result) == 0) {
        return false;
    }
    *answer = static_cast<std::intptr_t>(result);
    return true;
}

int windowShowCommand(NativeWindow handle)
{
    WINDOWPLACEMENT placement {};
    // GetWindowPlacement fails unless the length is filled in first.
    placement.length = sizeof placement;
    if (!GetWindowPlacement(window(handle), &placement)) {
        return -1;
    }
    return static_cast<int>(placement.showCmd);
}

// ShowWindow reports whether the window was visible before, so false is no sign of failure.
bool showWindow(NativeWindow handle, int command)
{
    return ShowWindow(window(handle), command) != FALSE;
}

bool setWindowPos(NativeWindow handle, NativeWindow insertAfter, int x, int y, int width, int height, unsigned flags)
{
    return SetWindowPos(window(handle), window(insertAfter), x, y, width, height, flags) != FALSE;
}

bool setForegroundWindow(NativeWindow handle)
{
    return SetForegroundWindow(window(handle)) != FALSE;
}

NativeHandle createMutex(const char16_t *name, bool initiallyOwned, bool *alreadyExisted)
{
    // An existing mutex is opened and also gives a valid handle; only the last error tells the
    // cases apart. The request for ownership is then ignored, which is why settleSingleInstance
    // has to wait.
    HANDLE mutex = CreateMutexW(nullptr, initiallyOwned ? TRUE : FALSE, wide(name));
    *alreadyExisted = mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
    return mutex;
}

std::uint32_t waitForSingleObject(NativeHandle handle, std::uint32_t milliseconds)
{
    return WaitForSingleObject(static_cast<HANDLE>(handle), milliseconds);
}

const char16_t *commandLine()
{
    return reinterpret_cast<const char16_t *>(GetCommandLineW());
}

int wideCharToMultiByte(unsigned codePage, std::uint32_t flags, const char16_t *text, int length, char *out, int outSize)
{
    // UTF-8 requires both default-character arguments to be null.
    return WideCharToMultiByte(codePage, flags, wide(text), length, out, outSize, nullptr, nullptr);
}

std::intptr_t defWindowProc(NativeWindow handle, unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    return DefWindowProcW(window(handle), message, wParam, lParam);
}

bool readUserDword(const char16_t *subKey, const char16_t *valueName, std::uint32_t *value)
{
    DWORD data = 0;
    DWORD size = sizeof data;
    // The type filter makes a value stored as anything but a DWORD fail instead of being misread.
    if (RegGetValueW(HKEY_CURRENT_USER, wide(subKey), wide(valueName), RRF_RT_REG_DWORD, nullptr, &data, &size) != ERROR_SUCCESS) {
        return false;
    }
    *value = data;
    return true;
}

long dwmSetWindowAttribute(NativeWindow handle, std::uint32_t attribute, const void *value, std::uint32_t size)
{
    return DwmSetWindowAttribute(window(handle), attribute, value, size);
}

// Initialised by position, so the entries must follow the member order of SystemCalls; a member
// added at the end without an entry here would be a null pointer.
const SystemCalls table {
    findWindow,
    windowProcessId,
    currentProcessId,
    processImagePath,
    processSessionId,
    samePath,
    allowSetForegroundWindow,
    sendCopyData,
    windowShowCommand,
    showWindow,
    setWindowPos,
    setForegroundWindow,
    createMutex,
    waitForSingleObject,
    commandLine,
    wideCharToMultiByte,
    defWindowProc,
    readUserDword,
    dwmSetWindowAttribute,
};

} // namespace

const SystemCalls &realSystemCalls()
{
    return table;
}

} // namespace bw::winhost
