#include "host/windows/plugins.h"

#include "host/windows/singleinstance.h"
#include "host/windows/text.h"

#include <windows.h>

#include <optional>
#include <string>

namespace bw::winhost {

namespace {

// The running instance's end of a later start's hand-over: a WM_COPYDATA with the launch-link tag is
// answered TRUE only once a valid text was taken and handed to the engine; the sender reads FALSE as a
// hand-over that did not happen and goes on as if no instance ran.
std::optional<std::intptr_t> takeLaunchLink(PluginRegistrar *registrar, unsigned message, std::intptr_t lParam)
{
    if (message != WM_COPYDATA) {
        return std::nullopt;
    }
    const auto *copy = reinterpret_cast<const COPYDATASTRUCT *>(lParam);
    if (copy == nullptr || copy->dwData != kLaunchLinkTag) {
        return std::nullopt;
    }
    if (copy->cbData > kMaximumLinkBytes || (copy->cbData > 0 && copy->lpData == nullptr)) {
        return FALSE;
    }
    const std::string_view link(static_cast<const char *>(copy->lpData), copy->cbData);
    if (!isStrictUtf8(link)) {
        return FALSE;
    }
    // An empty text only brings the window forward, which the sender does.
    if (!link.empty()) {
        registrar->deliverLink(link);
    }
    return TRUE;
}

void registerDeepLinks(PluginRegistrar *registrar)
{
    if (registrar == nullptr) {
        return;
    }
    registrar->acceptPlugin(kDeepLinksPluginName);
    registrar->addWindowMessageDelegate(
        [registrar](NativeWindow, unsigned message, std::uintptr_t, std::intptr_t lParam) { return takeLaunchLink(registrar, message, lParam); });
}

// The plugins whose libraries the engine of this build does not carry: each takes its registrar so the
// engine knows it was offered, and offers the application library nothing.
template<const std::string_view &name>
void registerStandIn(PluginRegistrar *registrar)
{
    if (registrar != nullptr) {
        registrar->acceptPlugin(name);
    }
}

constexpr std::string_view kFileSelector = "FileSelectorPlugin";
constexpr std::string_view kCloudCore = "CloudCorePlugin";
constexpr std::string_view kSecureStorage = "SecureStoragePlugin";
constexpr std::string_view kPdfRender = "PdfRenderPlugin";
constexpr std::string_view kPrinting = "PrintingPlugin";
constexpr std::string_view kScreenGeometry = "ScreenGeometryPlugin";
constexpr std::string_view kSpeechToText = "SpeechToTextPlugin";
constexpr std::string_view kSqliteProvider = "SqliteProviderPlugin";
constexpr std::string_view kUrlLauncher = "UrlLauncherPlugin";
constexpr std::string_view kShareSheet = "ShareSheetPlugin";
constexpr std::string_view kWindowManager = "WindowManagerPlugin";

const std::array<NativePlugin, 12> plugins { {
    { kDeepLinksPluginName, registerDeepLinks },
    { kFileSelector, registerStandIn<kFileSelector> },
    { kCloudCore, CloudCorePluginRegisterWithRegistrar },
    { kSecureStorage, registerStandIn<kSecureStorage> },
    { kPdfRender, registerStandIn<kPdfRender> },
    { kPrinting, registerStandIn<kPrinting> },
    { kScreenGeometry, registerStandIn<kScreenGeometry> },
    { kSpeechToText, registerStandIn<kSpeechToText> },
    { kSqliteProvider, registerStandIn<kSqliteProvider> },
    { kUrlLauncher, registerStandIn<kUrlLauncher> },
    { kShareSheet, registerStandIn<kShareSheet> },
    { kWindowManager, registerStandIn<kWindowManager> },
} };

} // namespace

const std::array<NativePlugin, 12> &nativePlugins()
{
    return plugins;
}

void registerNativePlugins(EngineViewController &controller)
{
    for (const NativePlugin &plugin : plugins) {
        plugin.registration(controller.registrar(plugin.registrarName));
    }
}

} // namespace bw::winhost

extern "C" void CloudCorePluginRegisterWithRegistrar(bw::winhost::PluginRegistrar *registrar)
{
    if (registrar != nullptr) {
        registrar->acceptPlugin("CloudCorePlugin");
    }
}
