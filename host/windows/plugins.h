#pragma once
// The native plugins the engine is given, in the order they register.

#include "host/windows/engineembedding.h"

#include <array>
#include <string_view>

namespace bw::winhost {

using PluginRegistration = void (*)(PluginRegistrar *registrar);

struct NativePlugin
{
    std::string_view registrarName;
    PluginRegistration registration;
};

// The deep-link plugin's registrar name; it takes the launch links later starts send.
inline constexpr std::string_view kDeepLinksPluginName = "DeepLinksPlugin";

const std::array<NativePlugin, 12> &nativePlugins();

// For each plugin in order: the registrar the engine keeps under its name, handed to its registration
// entry; a missing registrar is handed on as none, and no plugin stops the others.
void registerNativePlugins(EngineViewController &controller);

} // namespace bw::winhost

// The cloud SDK's application-core plugin is part of the program, and its registration entry is the
// program's one export.
extern "C" __declspec(dllexport) void CloudCorePluginRegisterWithRegistrar(bw::winhost::PluginRegistrar *registrar);
