/*
 * Ties the engine's view to the life of a native window. onCreate makes the controller, registers
 * the plugins, attaches the view and asks for the frame whose callback shows the window;
 * messageHandler offers messages to the controller before the base class; onDestroy ends the
 * controller ahead of the base's own cleanup. Messages can arrive while viewController_ is null,
 * so it is tested before use.
 */
#include "host/windows/hostwindow.h"

#include "host/windows/plugins.h"

#include <utility>

namespace bw::winhost {

HostWindow::HostWindow(EngineEmbedding &embedding, EngineProject project) : Win32Window(embedding), engineProject_(std::move(project))
{
}

HostWindow::~HostWindow()
{
    viewController_.reset();
}

EngineViewController *HostWindow::viewController() const
{
    return viewController_.get();
}

bool HostWindow::onCreate()
{
    if (!Win32Window::onCreate()) {
        return false;
    }
    const RECT area = clientRect();
    viewController_ = embedding().createViewController(area.right - area.left, area.bottom - area.top, engineProject_);
    // A controller can come back without its engine or its view, so both are checked before
    // plugins or content rely on them.
    if (!viewController_ || !viewController_->hasEngine() || !viewController_->hasView()) {
        return false;
    }
    registerNativePlugins(*viewController_);
    attachContent(static_cast<HWND>(viewController_->viewWindow()));
    viewController_->setNextFrameCallback([this] { showNormal(); });
    // The callback is in place before the frame it waits for is asked for.
    viewController_->forceRedraw();
    return true;
}

LRESULT HostWindow::messageHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (viewController_) {
        if (const std::optional<std::intptr_t> handled = viewController_->offerWindowMessage(window, message, wParam, lParam)) {
            // An answer ends the handling here: neither the font reload nor the base class sees
            // that message.
            return *handled;
        }
    }
    if (message == WM_FONTCHANGE && viewController_) {
        viewController_->reloadSystemFonts();
    }
    return Win32Window::messageHandler(window, message, wParam, lParam);
}

void HostWindow::onDestroy()
{
    if (viewController_) {
        // The pointer goes first: messages the engine's end sends find no controller.
        std::unique_ptr<EngineViewController> ending = std::move(viewController_);
        ending.reset();
    }
    Win32Window::onDestroy();
}

} // namespace bw::winhost
