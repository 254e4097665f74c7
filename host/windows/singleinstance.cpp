#include "host/windows/singleinstance.h"

#include "host/windows/systemcalls.h"

#include <string>

namespace bw::winhost {

int showStateFor(int currentShowCommand)
{
    switch (currentShowCommand) {
    case kShowMinimized:
        return kShowRestore;
    case kShowMaximized:
        return kShowMaximized;
    default:
        return kShowNormal;
    }
}

namespace {

// Any program of the session can make a window of our class and title; only one running our own
// executable in our own session is handed links, which carry invitation codes and sign-in callbacks.
bool runsThisProgram(const SystemCalls &calls, NativeWindow window, std::uint32_t *processId)
{
    const std::uint32_t theirs = calls.windowProcessId(window);
    if (theirs == 0) {
        return false;
    }
    const std::uint32_t ours = calls.currentProcessId();
    std::u16string theirPath;
    std::u16string ourPath;
    if (!calls.processImagePath(theirs, &theirPath) || !calls.processImagePath(ours, &ourPath) || !calls.samePath(theirPath, ourPath)) {
        return false;
    }
    std::uint32_t theirSession = 0;
    std::uint32_t ourSession = 0;
    if (!calls.processSessionId(theirs, &theirSession) || !calls.processSessionId(ours, &ourSession) || theirSession != ourSession) {
        return false;
    }
    *processId = theirs;
    return true;
}

} // namespace

bool handOverToRunningInstance(std::u16string_view title, std::string_view link)
{
    const SystemCalls &calls = systemCalls();
    const std::u16string terminatedTitle(title);
    const NativeWindow window = calls.findWindow(kHostWindowClassName, terminatedTitle.c_str());
    if (window == nullptr) {
        return false;
    }
    std::uint32_t processId = 0;
    if (!runsThisProgram(calls, window, &processId)) {
        return false;
    }
    // The foreground rules let only the foreground process hand the foreground on; this start has it.
    calls.allowSetForegroundWindow(processId);
    std::intptr_t answer = 0;
    if (!calls.sendCopyData(window, kLaunchLinkTag, link.data(), static_cast<std::uint32_t>(link.size()), kHandOverTimeoutMs, &answer) || answer != 1) {
        return false;
    }
    calls.showWindow(window, showStateFor(calls.windowShowCommand(window)));
    calls.setWindowPos(window, nullptr, 0, 0, 0, 0, kSetPosNoMove | kSetPosNoSize | kSetPosShowWindow);
    calls.setForegroundWindow(window);
    return true;
}

StartRole settleSingleInstance(std::u16string_view title, std::string_view link)
{
    if (handOverToRunningInstance(title, link)) {
        return StartRole::HandedOver;
    }
    const SystemCalls &calls = systemCalls();
    bool alreadyExisted = false;
    const NativeHandle mutex = calls.createMutex(kSingleInstanceMutexName, true, &alreadyExisted);
    if (mutex == nullptr || !alreadyExisted) {
        return StartRole::RunningInstance;
    }
    for (int wait = 0; wait < kMutexWaits; ++wait) {
        // Acquired, abandoned by a start that ended, or a failed wait: this start goes on.
        if (calls.waitForSingleObject(mutex, kMutexWaitMs) != kWaitTimeout) {
            return StartRole::RunningInstance;
        }
        if (handOverToRunningInstance(title, link)) {
            return StartRole::HandedOver;
        }
    }
    // The owner never showed a window: this start opens its own.
    return StartRole::RunningInstance;
}

} // namespace bw::winhost
