#pragma once
// The UI engine's desktop embedding as the host uses it. The program links the stand-in engine
// (standinengine.h); the tests link a recording one of their own.

#include "host/windows/systemcalls.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw::winhost {

// What the engine is made from; the paths are full paths below the executable's "data" folder.
struct EngineProject
{
    std::u16string assetsPath;
    std::u16string icuDataPath;
    std::u16string applicationLibraryPath;
    std::string entryPointName;
    std::vector<std::string> entryPointArguments;
};

// A top-level window message offered to a plugin or to the engine; an answer means it was handled.
using WindowMessageDelegate = std::function<std::optional<std::intptr_t>(NativeWindow window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam)>;

// What the engine keeps for one plugin, under the plugin's registrar name.
class PluginRegistrar
{
public:
    virtual ~PluginRegistrar() = default;
    // The plugin took this registrar.
    virtual void acceptPlugin(std::string_view pluginName) = 0;
    // The plugin sees the top-level window's messages before the engine does.
    virtual void addWindowMessageDelegate(WindowMessageDelegate delegate) = 0;
    // A link for the application library's deep-link handling.
    virtual void deliverLink(std::string_view link) = 0;
};

class EngineViewController
{
public:
    virtual ~EngineViewController() = default;
    virtual bool hasEngine() const = 0;
    virtual bool hasView() const = 0;
    virtual NativeWindow viewWindow() const = 0;
    // The registrar the engine keeps under a plugin's name, or none.
    virtual PluginRegistrar *registrar(std::string_view pluginName) = 0;
    // Run once when the engine has produced its next frame.
    virtual void setNextFrameCallback(std::function<void()> callback) = 0;
    virtual void forceRedraw() = 0;
    virtual std::optional<std::intptr_t> offerWindowMessage(NativeWindow window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
    virtual void reloadSystemFonts() = 0;
};

class EngineEmbedding
{
public:
    virtual ~EngineEmbedding() = default;
    // A view controller of the given size for an engine made from the project; it lacks its engine or
    // its view when making them failed.
    virtual std::unique_ptr<EngineViewController> createViewController(int width, int height, const EngineProject &project) = 0;
    // The DPI of a monitor (an HMONITOR); 96 for a monitor that gives none.
    virtual unsigned monitorDpi(void *monitor) = 0;
    // After a console was opened for the process.
    virtual void resyncOutputStreams() = 0;
};

} // namespace bw::winhost
