#include "host/windows/tests/recordingengine.h"

#include "host/windows/standinengine.h"

namespace bw::winhost::testing {

namespace {

constexpr wchar_t kViewClassName[] = L"BrindlewickRecordingView";
constexpr UINT kFrameDrawn = WM_APP + 2;

LRESULT CALLBACK viewProcedure(HWND view, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kFrameDrawn) {
        if (auto *engine = reinterpret_cast<RecordingEngineEmbedding *>(GetWindowLongPtrW(view, GWLP_USERDATA))) {
            engine->produceFrame();
        }
        return 0;
    }
    return DefWindowProcW(view, message, wParam, lParam);
}

class RecordingRegistrar : public PluginRegistrar
{
public:
    RecordingRegistrar(RecordingEngineEmbedding &engine, std::vector<WindowMessageDelegate> &delegates) : engine_(engine), delegates_(delegates)
    {
    }
    void acceptPlugin(std::string_view pluginName) override
    {
        engine_.record.acceptedPlugins.emplace_back(pluginName);
    }
    void addWindowMessageDelegate(WindowMessageDelegate delegate) override
    {
        delegates_.push_back(std::move(delegate));
    }
    void deliverLink(std::string_view link) override
    {
        engine_.record.links.emplace_back(link);
        engine_.note("link " + std::string(link));
    }

private:
    RecordingEngineEmbedding &engine_;
    std::vector<WindowMessageDelegate> &delegates_;
};

class RecordingViewController : public EngineViewController
{
public:
    RecordingViewController(RecordingEngineEmbedding &engine, int width, int height) : engine_(engine)
    {
        if (engine.failEngine) {
            hasEngine_ = false;
        }
        if (!engine.failView) {
            view_ = CreateWindowExW(
                0, kViewClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
            SetWindowLongPtrW(view_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&engine));
        }
        engine.note("created");
    }
    ~RecordingViewController() override
    {
        if (view_ != nullptr) {
            SetWindowLongPtrW(view_, GWLP_USERDATA, 0);
            DestroyWindow(view_);
        }
        engine_.pendingFrame = nullptr;
        engine_.note("destroyed");
    }

    bool hasEngine() const override
    {
        return hasEngine_;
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
        engine_.record.registrarNames.emplace_back(pluginName);
        auto [at, made] = registrars_.try_emplace(std::string(pluginName), engine_, delegates_);
        return &at->second;
    }

    void setNextFrameCallback(std::function<void()> callback) override
    {
        engine_.pendingFrame = std::move(callback);
        engine_.note("nextFrameCallback");
    }

    void forceRedraw() override
    {
        engine_.note("redraw");
        if (engine_.frameOnRedraw) {
            PostMessageW(view_, kFrameDrawn, 0, 0);
        }
    }

    std::optional<std::intptr_t> offerWindowMessage(NativeWindow window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override
    {
        if (engine_.onOffered) {
            engine_.onOffered(static_cast<HWND>(window), message, wParam, lParam);
        }
        for (const WindowMessageDelegate &delegate : delegates_) {
            if (std::optional<std::intptr_t> handled = delegate(window, message, wParam, lParam)) {
                return handled;
            }
        }
        if (auto claimed = engine_.claimedMessages.find(message); claimed != engine_.claimedMessages.end()) {
            return claimed->second;
        }
        return std::nullopt;
    }

    void reloadSystemFonts() override
    {
        ++engine_.record.fontReloads;
        engine_.note("fonts");
    }

private:
    RecordingEngineEmbedding &engine_;
    bool hasEngine_ = true;
    HWND view_ = nullptr;
    std::vector<WindowMessageDelegate> delegates_;
    std::map<std::string, RecordingRegistrar, std::less<>> registrars_;
};

} // namespace

RecordingEngineEmbedding::RecordingEngineEmbedding()
{
    // Once per process: several engines may live at once, and the class outlives each.
    static const bool registered = [] {
        WNDCLASSW viewClass {};
        viewClass.lpfnWndProc = viewProcedure;
        viewClass.hInstance = GetModuleHandleW(nullptr);
        viewClass.lpszClassName = kViewClassName;
        return RegisterClassW(&viewClass) != 0;
    }();
    (void)registered;
}

RecordingEngineEmbedding::~RecordingEngineEmbedding() = default;

void RecordingEngineEmbedding::note(const std::string &event)
{
    record.events.push_back(event);
    if (onEvent) {
        onEvent(event);
    }
}

void RecordingEngineEmbedding::produceFrame()
{
    std::function<void()> callback = std::move(pendingFrame);
    pendingFrame = nullptr;
    note("frame");
    if (callback) {
        callback();
    }
}

bool RecordingEngineEmbedding::hasPendingFrameCallback() const
{
    return static_cast<bool>(pendingFrame);
}

std::unique_ptr<EngineViewController> RecordingEngineEmbedding::createViewController(int width, int height, const EngineProject &)
{
    return std::make_unique<RecordingViewController>(*this, width, height);
}

unsigned RecordingEngineEmbedding::monitorDpi(void *monitor)
{
    return effectiveMonitorDpi(monitor);
}

void RecordingEngineEmbedding::resyncOutputStreams()
{
}

} // namespace bw::winhost::testing
