#pragma once
// The engine of the tests: it makes a real child window as its view, can fail to make the engine or the
// view, claims the messages it is told to, produces its first frame when asked (or at once on the forced
// redraw), and writes down what the host and the plugins did with it.

#include "host/windows/engineembedding.h"

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bw::winhost::testing {

struct EngineRecord
{
    std::vector<std::string> registrarNames; // asked for, in order
    std::vector<std::string> acceptedPlugins; // plugins that took their registrar, in order
    std::vector<std::string> links;
    std::vector<std::string> events; // "created", "nextFrameCallback", "redraw", "frame", "fonts", "destroyed"
    int fontReloads = 0;
};

class RecordingEngineEmbedding : public EngineEmbedding
{
public:
    RecordingEngineEmbedding();
    ~RecordingEngineEmbedding() override;

    bool failEngine = false;
    bool failView = false;
    // The next frame comes with the forced redraw, from the view's queue, as a real engine's would.
    bool frameOnRedraw = false;
    std::map<unsigned, std::intptr_t> claimedMessages;
    // Every message offered to the engine, and every event as it happens (for a test host's log).
    std::function<void(HWND, unsigned, std::uintptr_t, std::intptr_t)> onOffered;
    std::function<void(const std::string &)> onEvent;
    EngineRecord record;

    // Runs the pending next-frame callback, as the engine does when it has drawn a frame.
    void produceFrame();
    bool hasPendingFrameCallback() const;

    std::unique_ptr<EngineViewController> createViewController(int width, int height, const EngineProject &project) override;
    unsigned monitorDpi(void *monitor) override;
    void resyncOutputStreams() override;

    void note(const std::string &event);
    std::function<void()> pendingFrame;
};

} // namespace bw::winhost::testing
