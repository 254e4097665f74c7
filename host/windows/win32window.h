#pragma once
// The base of the host's top-level window: one child window as its content, made at a size given in
// units of 96 DPI and scaled for the monitor, every message through a virtual handler, the smallest size
// limited, DPI changes followed, and the title bar in the user's dark or light colour mode.

#include "host/windows/engineembedding.h"
#include "host/windows/placement.h"

#include <windows.h>

#include <string>

namespace bw::winhost {

class Win32Window
{
public:
    explicit Win32Window(EngineEmbedding &embedding);
    virtual ~Win32Window();
    Win32Window(const Win32Window &) = delete;
    Win32Window &operator=(const Win32Window &) = delete;

    // Makes the native window, hidden, and runs onCreate; a window this object already has goes first.
    bool openWindow(const std::u16string &title, POINT origin, SIZE size);
    // Destroys the native window and, with the last object, unregisters the class.
    void closeWindow();
    void attachContent(HWND content);
    // Shows the window in its normal state; true when it was visible before.
    bool showNormal();
    RECT clientRect() const;
    void setQuitWhenClosed(bool quit);
    HWND windowHandle() const;
    HWND childContent() const;

    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static void applyTitleBarTheme(HWND window);
    // How many objects exist and whether the class is registered, for the class's lifetime.
    static int liveWindowCount();
    static bool windowClassRegistered();

protected:
    virtual LRESULT messageHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    virtual bool onCreate();
    virtual void onDestroy();
    EngineEmbedding &embedding();

private:
    EngineEmbedding &embedding_;
    bool quitWhenClosed_ = false;
    HWND windowHandle_ = nullptr;
    HWND childContent_ = nullptr;
};

} // namespace bw::winhost
