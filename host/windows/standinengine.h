#pragma once
// The engine this build of the program carries in place of the UI engine, which is not built for
// Windows here: its view is a child window that draws the program's background, it reports its first
// frame once that frame is drawn, it keeps the plugins' registrars and writes a delivered link to the
// debug console.

#include "host/windows/engineembedding.h"

namespace bw::winhost {

class StandInEngineEmbedding : public EngineEmbedding
{
public:
    std::unique_ptr<EngineViewController> createViewController(int width, int height, const EngineProject &project) override;
    unsigned monitorDpi(void *monitor) override;
    void resyncOutputStreams() override;
};

// A monitor's effective DPI (GetDpiForMonitor); 96 for a monitor that gives none.
unsigned effectiveMonitorDpi(void *monitor);

} // namespace bw::winhost
