/*
 * Provides a view window filled with one background colour, together with the plugin and frame
 * plumbing the host expects of an engine. A resize or a call to forceRedraw fills an off-screen
 * bitmap, invalidates the view and posts kFrameDrawn; WM_PAINT copies the bitmap to the window,
 * and kFrameDrawn runs the stored callback once. The window finds its controller through its user
 * data, which is set after creation and cleared before destruction. All registrars append to one
 * delegate list held by the controller, and offerWindowMessage walks that list in registration
 * order.
 */
#include "host/windows/standinengine.h"

#include <windows.h>

#include <shellscalingapi.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace bw::winhost {

namespace {

constexpr wchar_t kViewClassName[] = L"BrindlewickEngineView";
// The first frame is reported from the view's own queue, after the drawing that made it.
constexpr UINT kFrameDrawn = WM_APP + 1;
constexpr COLORREF kBackground = RGB(0xFF, 0xF9, 0xF2);

// Converts in two passes, the first with no buffer to learn the length. Empty text returns early
// because the API rejects a length of 0. With no flags set, malformed bytes become replacement
// characters instead of failing the call.
std::wstring wideOf(std::string_view utf8)
{
    if (utf8.empty()) {
        return {};
    }
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
    return text;
}

// The debug console's lines: the debugger's output and the standard output, where a console or a pipe
// takes them.
void writeToConsole(const std::wstring &line)
{
    OutputDebugStringW(line.c_str());
    std::fputws(line.c_str(), stdout);
    std::fflush(stdout);
}

// Holds a reference to the controller's delegate list, so it must not outlive the controller,
// which keeps it in its own map.
class StandInRegistrar : public PluginRegistrar
{
public:
    explicit StandInRegistrar(std::vector<WindowMessageDelegate> &delegates) : delegates_(delegates)
    {
    }
    void acceptPlugin(std::string_view) override
    {
    }
    void addWindowMessageDelegate(WindowMessageDelegate delegate) override
    {
        delegates_.push_back(std::move(delegate));
    }
    void deliverLink(std::string_view link) override
    {
        writeToConsole(L"Brindlewick: launch link " + wideOf(link) + L"\n");
    }

private:
    std::vector<WindowMessageDelegate> &delegates_;
};

class StandInViewController : public EngineViewController
{
public:
    StandInViewController(int width, int height)
    {
        // The class must exist before the window is created; if either step fails, view_ stays
        // null and hasView returns false.
        registerViewClass();
        // The view is a child from the start; the host makes its window the parent when it attaches it.
        view_ = CreateWindowExW(0, kViewClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), this);
        // Messages sent during creation find no controller and get default handling. That matters
        // because view_ is still null then and forceRedraw needs it.
        if (view_ != nullptr) {
            SetWindowLongPtrW(view_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        }
    }
    ~StandInViewController() override
    {
        if (view_ != nullptr) {
            // Cleared first so that messages sent during DestroyWindow no longer reach an object
            // being torn down.
            SetWindowLongPtrW(view_, GWLP_USERDATA, 0);
            DestroyWindow(view_);
        }
        if (frame_ != nullptr) {
            DeleteObject(frame_);
        }
    }

    bool hasEngine() const override
    {
        return true;
    }
    bool hasView() const override
    {
        return view_ != nullptr;
    }
    NativeWindow viewWindow() const override
    {
        return view_;
    }

    PluginRegistrar *registrar(std::string_view pluginName) override
    {
        // A registrar is built only for a new name, and the same name gives the same one again.
        // Map nodes do not move, so the returned pointer stays valid as long as the controller
        // lives.
        auto [at, made] = registrars_.try_emplace(std::string(pluginName), delegates_);
        return &at->second;
    }

    void setNextFrameCallback(std::function<void()> callback) override
    {
        // Replaces a callback still waiting; it is used for one frame only.
        nextFrame_ = std::move(callback);
    }

    // Draws the frame off screen, as an engine renders before its window is shown, and reports it.
    void forceRedraw() override
    {
        RECT area {};
        GetClientRect(view_, &area);
        HDC screen = GetDC(view_);
        HDC memory = CreateCompatibleDC(screen);
        if (frame_ != nullptr) {
            DeleteObject(frame_);
        }
        // Made compatible with the view's context, since a fresh memory context is monochrome. A
        // side of 0 is raised to 1, so an empty 0 by 0 view still gets a 1 by 1 bitmap.
        frame_ = CreateCompatibleBitmap(screen, std::max<LONG>(area.right, 1), std::max<LONG>(area.bottom, 1));
        HGDIOBJ previous = SelectObject(memory, frame_);
        HBRUSH brush = CreateSolidBrush(kBackground);
        FillRect(memory, &area, brush);
        DeleteObject(brush);
        // The bitmap must leave this context before paint can select it into another or
        // DeleteObject can free it.
        SelectObject(memory, previous);
        DeleteDC(memory);
        ReleaseDC(view_, screen);
        // No background erase is asked for, because paint covers the whole client area.
        InvalidateRect(view_, nullptr, FALSE);
        PostMessageW(view_, kFrameDrawn, 0, 0);
    }

    std::optional<std::intptr_t> offerWindowMessage(NativeWindow window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override
    {
        for (const WindowMessageDelegate &delegate : delegates_) {
            // Tests whether there is a value, not what it is: a delegate answering 0 has handled
            // the message and ends the walk.
            if (std::optional<std::intptr_t> handled = delegate(window, message, wParam, lParam)) {
                return handled;
            }
        }
        return std::nullopt;
    }

    void reloadSystemFonts() override
    {
    }

private:
    static void registerViewClass()
    {
        // The class is registered once per process; a failed attempt leaves the flag false, so the
        // next controller tries again.
        static bool registered = false;
        if (registered) {
            return;
        }
        WNDCLASSW viewClass {};
        viewClass.lpfnWndProc = viewProcedure;
        viewClass.hInstance = GetModuleHandleW(nullptr);
        viewClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        viewClass.lpszClassName = kViewClassName;
        registered = RegisterClassW(&viewClass) != 0;
    }

    static LRESULT CALLBACK viewProcedure(HWND view, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto *self = reinterpret_cast<StandInViewController *>(GetWindowLongPtrW(view, GWLP_USERDATA));
        if (self != nullptr) {
            if (message == kFrameDrawn) {
                // Taken out and cleared before it runs, so the callback may set a successor
                // without losing it. When several redraws have queued several messages, the first
                // uses the callback and the others find none.
                std::function<void()> callback = std::move(self->nextFrame_);
                self->nextFrame_ = nullptr;
                if (callback) {
                    callback();
                    writeToConsole(L"Brindlewick: first frame\n");
                }
                return 0;
            }
            if (message == WM_PAINT) {
                self->paint(view);
                return 0;
            }
            if (message == WM_SIZE) {
                // The old bitmap has the old size; the message then still goes on to the default
                // procedure.
                self->forceRedraw();
            }
        }
        return DefWindowProcW(view, message, wParam, lParam);
    }

    void paint(HWND view)
    {
        PAINTSTRUCT paint {};
        // BeginPaint also validates the view; without it Windows would keep sending WM_PAINT.
        HDC target = BeginPaint(view, &paint);
        RECT area {};
        GetClientRect(view, &area);
        if (frame_ != nullptr) {
            HDC memory = CreateCompatibleDC(target);
            HGDIOBJ previous = SelectObject(memory, frame_);
            BitBlt(target, 0, 0, area.right, area.bottom, memory, 0, 0, SRCCOPY);
            SelectObject(memory, previous);
            DeleteDC(memory);
        } else {
            // Reached when the view is painted before any frame has been drawn.
            HBRUSH brush = CreateSolidBrush(kBackground);
            FillRect(target, &area, brush);
            DeleteObject(brush);
        }
        EndPaint(view, &paint);
    }

    HWND view_ = nullptr;
    HBITMAP frame_ = nullptr;
    std::function<void()> nextFrame_;
    std::vector<WindowMessageDelegate> delegates_;
    std::map<std::string, StandInRegistrar, std::less<>> registrars_;
};

} // namespace

std::unique_ptr<EngineViewController> StandInEngineEmbedding::createViewController(int width, int height, const EngineProject &)
{
    // The project is not used. A failed window creation shows in hasView, not as a null pointer.
    return std::make_unique<StandInViewController>(width, height);
}

unsigned StandInEngineEmbedding::monitorDpi(void *monitor)
{
    return effectiveMonitorDpi(monitor);
}

unsigned effectiveMonitorDpi(void *monitor)
{
    UINT dpiX = 0;
    UINT dpiY = 0;
    // A null monitor is caught before the call. Only the horizontal value is used, as the
    // effective DPI is the same on both axes.
    if (monitor == nullptr || FAILED(GetDpiForMonitor(static_cast<HMONITOR>(monitor), MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) || dpiX == 0) {
        return 96;
    }
    return dpiX;
}

void StandInEngineEmbedding::resyncOutputStreams()
{
}

} // namespace bw::winhost
