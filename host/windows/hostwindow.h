#pragma once
// The main window: its content is the engine's view, made for the client area when the native window
// exists; the twelve plugins are registered with the engine, the window is shown at the engine's first
// frame, the engine sees every message first, and it ends with the window.

#include "host/windows/engineembedding.h"
#include "host/windows/win32window.h"

#include <memory>

namespace bw::winhost {

class HostWindow : public Win32Window
{
public:
    HostWindow(EngineEmbedding &embedding, EngineProject project);
    ~HostWindow() override;

    EngineViewController *viewController() const;

protected:
    LRESULT messageHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    bool onCreate() override;
    void onDestroy() override;

private:
    EngineProject engineProject_;
    std::unique_ptr<EngineViewController> viewController_;
};

} // namespace bw::winhost
