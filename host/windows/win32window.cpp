/*
 * Ties a top-level Win32 window to a C++ object that handles its messages. openWindow registers
 * the class when needed and creates the window with the object as its creation parameter;
 * windowProcedure stores that pointer at WM_NCCREATE and passes later messages to messageHandler.
 * closeWindow is the one teardown path, reached from reopening, from the destructor and from
 * WM_DESTROY. All objects share the count of live objects and the class registration, which ends
 * with the last object.
 */
#include "host/windows/win32window.h"

#include "host/windows/singleinstance.h"
#include "host/windows/systemcalls.h"

#include <cwchar>

namespace bw::winhost {

namespace {

// Counts objects from constructor to destructor, whether or not they have a window open.
int liveWindows = 0;
bool classRegistered = false;
constexpr int kIconResource = 101;
constexpr char16_t kPersonalizeKey[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr char16_t kLightThemeValue[] = u"AppsUseLightTheme";

// wchar_t has 16 bits on Windows, so only the type changes. Nothing is copied, and the result is
// valid only as long as the text passed in.
const wchar_t *wide(const char16_t *text)
{
    return reinterpret_cast<const wchar_t *>(text);
}

// Windows announces a change of the apps' colour mode as a setting change named so, without always
// sending a colourisation change with it.
bool namesColourModeChange(LPARAM lParam)
{
    const auto *area = reinterpret_cast<const wchar_t *>(lParam);
    // Many setting changes come without a name, so the null check has to come before the
    // comparison.
    return area != nullptr && std::wcscmp(area, L"ImmersiveColorSet") == 0;
}

} // namespace

Win32Window::Win32Window(EngineEmbedding &embedding) : embedding_(embedding)
{
    ++liveWindows;
}

Win32Window::~Win32Window()
{
    // Lowered before closeWindow, which unregisters the class only when it sees 0. The derived
    // part is already gone here, so the onDestroy that runs is the empty one of this class; a
    // derived class has to release its own things in its own destructor.
    --liveWindows;
    closeWindow();
}

int Win32Window::liveWindowCount()
{
    return liveWindows;
}

bool Win32Window::windowClassRegistered()
{
    return classRegistered;
}

EngineEmbedding &Win32Window::embedding()
{
    return embedding_;
}

bool Win32Window::openWindow(const std::u16string &title, POINT origin, SIZE size)
{
    closeWindow();
    HINSTANCE module = GetModuleHandleW(nullptr);
    if (!classRegistered) {
        WNDCLASSW windowClass {};
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = windowProcedure;
        windowClass.hInstance = module;
        windowClass.hIcon = LoadIconW(module, MAKEINTRESOURCEW(kIconResource));
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = wide(kHostWindowClassName);
        // A failed registration shows as the failed creation below.
        RegisterClassW(&windowClass);
        classRegistered = true;
    }
    // The DPI has to be known before the window exists, so it is taken from the monitor nearest to
    // the unscaled origin. At 120 DPI a width of 1280 is created as 1600.
    HMONITOR monitor = MonitorFromPoint(origin, MONITOR_DEFAULTTONEAREST);
    const WindowPlacement placement = scaledPlacement(
        { static_cast<int>(origin.x), static_cast<int>(origin.y), static_cast<int>(size.cx), static_cast<int>(size.cy) }, embedding_.monitorDpi(monitor));
    // The last argument comes back in WM_NCCREATE, so the object holds its handle before this call
    // returns.
    HWND window = CreateWindowExW(0,
        wide(kHostWindowClassName),
        wide(title.c_str()),
        WS_OVERLAPPEDWINDOW,
        placement.x,
        placement.y,
        placement.width,
        placement.height,
        nullptr,
        nullptr,
        module,
        this);
    if (window == nullptr) {
        return false;
    }
    // The window is created without WS_VISIBLE, so the title bar has its colour before anything is
    // shown.
    applyTitleBarTheme(window);
    // When onCreate answers false the window still exists; closeWindow or the destructor ends it.
    return onCreate();
}

void Win32Window::closeWindow()
{
    // Runs on every call, also when no window was ever opened and again when WM_DESTROY re-enters,
    // so an override must cope with having nothing left to release.
    onDestroy();
    if (windowHandle_ != nullptr) {
        HWND window = windowHandle_;
        // Cleared before DestroyWindow, which sends WM_DESTROY before it returns. That handler
        // calls closeWindow again, and the null handle keeps the nested call from destroying the
        // window twice.
        windowHandle_ = nullptr;
        DestroyWindow(window);
    }
    if (liveWindows == 0) {
        UnregisterClassW(wide(kHostWindowClassName), GetModuleHandleW(nullptr));
        classRegistered = false;
    }
}

void Win32Window::attachContent(HWND content)
{
    // Needs an open window. Once stored, the content follows WM_SIZE and takes the focus on
    // WM_ACTIVATE.
    childContent_ = content;
    SetParent(content, windowHandle_);
    const RECT area = clientRect();
    MoveWindow(content, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
    SetFocus(content);
}

bool Win32Window::showNormal()
{
    // ShowWindow tells whether the window was visible before, not whether it worked, so the first
    // showing gives false.
    return ShowWindow(windowHandle_, SW_SHOWNORMAL) != FALSE;
}

RECT Win32Window::clientRect() const
{
    RECT area {};
    GetClientRect(windowHandle_, &area);
    return area;
}

void Win32Window::setQuitWhenClosed(bool quit)
{
    quitWhenClosed_ = quit;
}

HWND Win32Window::windowHandle() const
{
    return windowHandle_;
}

HWND Win32Window::childContent() const
{
    return childContent_;
}

bool Win32Window::onCreate()
{
    return true;
}

void Win32Window::onDestroy()
{
}

LRESULT CALLBACK Win32Window::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto *creation = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        auto *object = static_cast<Win32Window *>(creation->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
        // user32 is loaded in every GUI process; the scaling of the frame is there from Windows 10 on.
        using EnableScaling = BOOL(WINAPI *)(HWND);
        if (HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
            // Looked up at run time, so a system without the function still runs the program, only
            // without the scaled frame.
            if (auto enable = reinterpret_cast<EnableScaling>(reinterpret_cast<void *>(GetProcAddress(user32, "EnableNonClientDpiScaling")))) {
                enable(window);
            }
        }
        object->windowHandle_ = window;
        // The default processing has to answer this message: a FALSE here would make
        // CreateWindowExW fail.
        return systemCalls().defWindowProc(window, message, wParam, lParam);
    }
    // WM_GETMINMAXINFO can arrive before WM_NCCREATE, when no object is stored yet; such messages
    // get the default processing below.
    if (auto *object = reinterpret_cast<Win32Window *>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
        return object->messageHandler(window, message, wParam, lParam);
    }
    return systemCalls().defWindowProc(window, message, wParam, lParam);
}

LRESULT Win32Window::messageHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        // The window is already being destroyed, so the handle is cleared first and closeWindow
        // only releases the rest. The quit is posted after that, so the release comes before the
        // message loop ends.
        windowHandle_ = nullptr;
        closeWindow();
        if (quitWhenClosed_) {
            PostQuitMessage(0);
        }
        return 0;
    case WM_SIZE:
        if (childContent_ != nullptr) {
            const RECT area = clientRect();
            MoveWindow(childContent_, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
        }
        return 0;
    case WM_ACTIVATE:
        if (childContent_ != nullptr) {
            SetFocus(childContent_);
        }
        return 0;
    case WM_GETMINMAXINFO: {
        auto *limits = reinterpret_cast<MINMAXINFO *>(lParam);
        limits->ptMinTrackSize.x = kMinimumTrackWidth;
        limits->ptMinTrackSize.y = kMinimumTrackHeight;
        return 0;
    }
    case WM_DPICHANGED: {
        const auto *suggested = reinterpret_cast<const RECT *>(lParam);
        // The size change sends WM_SIZE in turn, which fits the content to the new client area.
        SetWindowPos(window,
            nullptr,
            suggested->left,
            suggested->top,
            suggested->right - suggested->left,
            suggested->bottom - suggested->top,
            SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        applyTitleBarTheme(window);
        return 0;
    case WM_SETTINGCHANGE:
        if (namesColourModeChange(lParam)) {
            applyTitleBarTheme(window);
        }
        // Leaves the switch instead of returning, so a setting change still gets the default
        // processing, whether or not it was about the colour mode.
        break;
    default:
        break;
    }
    // The window the procedure was called for: during WM_NCDESTROY and after WM_DESTROY the object no
    // longer holds it.
    return systemCalls().defWindowProc(window, message, wParam, lParam);
}

void Win32Window::applyTitleBarTheme(HWND window)
{
    std::uint32_t light = 0;
    // Without the value the title bar is left as it is, rather than being set to light.
    if (!systemCalls().readUserDword(kPersonalizeKey, kLightThemeValue, &light)) {
        return;
    }
    // The registry value says light and the attribute says dark, so the sense is turned round: 0
    // gives TRUE, and any other value FALSE.
    const BOOL dark = light == 0 ? TRUE : FALSE;
    systemCalls().dwmSetWindowAttribute(window, kImmersiveDarkModeAttribute, &dark, sizeof dark);
}

} // namespace bw::winhost
