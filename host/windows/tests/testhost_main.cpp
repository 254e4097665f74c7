// The program with the recording engine, for the tests that start it as separate processes under Wine:
// what happens is written line by line to the file BRINDLEWICK_TEST_HOST_LOG names, and the environment
// scripts the engine (BRINDLEWICK_TEST_HOST_FAIL_ENGINE=1 fails its creation; ..._CLOSE_AFTER_LINKS=N
// closes the window after N links; ..._MINIMIZE=1 minimises it once it is shown).

#include "host/windows/entry.h"
#include "host/windows/realsystemcalls.h"
#include "host/windows/tests/recordingengine.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

FILE *logFile = nullptr;
constexpr UINT_PTR kCloseTimer = 77;

void logLine(const std::string &line)
{
    if (logFile == nullptr) {
        return;
    }
    std::fprintf(logFile, "%lu %s\n", GetCurrentProcessId(), line.c_str());
    std::fflush(logFile);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    using namespace bw::winhost;
    const std::string logPath = environment("BRINDLEWICK_TEST_HOST_LOG");
    if (!logPath.empty()) {
        logFile = std::fopen(logPath.c_str(), "a");
    }
    useSystemCalls(realSystemCalls());
    testing::RecordingEngineEmbedding engine;
    engine.failEngine = environment("BRINDLEWICK_TEST_HOST_FAIL_ENGINE") == "1";
    engine.frameOnRedraw = true;
    const int closeAfter = std::atoi(environment("BRINDLEWICK_TEST_HOST_CLOSE_AFTER_LINKS").c_str());
    const bool minimize = environment("BRINDLEWICK_TEST_HOST_MINIMIZE") == "1";
    HWND topLevel = nullptr;
    engine.onOffered = [&topLevel](HWND window, unsigned message, std::uintptr_t wParam, std::intptr_t) {
        topLevel = window;
        if (message == WM_SIZE) {
            logLine("size " + std::to_string(wParam));
        }
        if (message == WM_TIMER && wParam == kCloseTimer) {
            KillTimer(window, kCloseTimer);
            PostMessageW(window, WM_CLOSE, 0, 0);
        }
    };
    engine.onEvent = [&](const std::string &event) {
        logLine(event);
        // The close comes a while after the link, so that the sender's show and raise reach the window
        // first.
        if (event.rfind("link", 0) == 0 && closeAfter > 0 && static_cast<int>(engine.record.links.size()) >= closeAfter) {
            SetTimer(topLevel, kCloseTimer, 1500, nullptr);
        }
    };
    // Once the window is up: say so (the tests wait for this line), and minimise it when asked.
    engine.onOffered = [&, previous = engine.onOffered](HWND window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
        previous(window, message, wParam, lParam);
        if (message == WM_SHOWWINDOW && wParam == TRUE) {
            PostMessageW(window, WM_APP + 7, 0, 0);
        }
        if (message == WM_APP + 7) {
            if (minimize) {
                ShowWindow(window, SW_MINIMIZE);
            }
            logLine(IsIconic(window) ? "ready minimised" : "ready");
        }
    };
    logLine("start");
    const int code = runHost(engine);
    logLine("registrations " + std::to_string(engine.record.registrarNames.size()));
    logLine("exit " + std::to_string(code));
    if (logFile != nullptr) {
        std::fclose(logFile);
    }
    return code;
}
