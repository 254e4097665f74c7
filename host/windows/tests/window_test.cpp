// The main window with real Win32 under Wine, the engine being the recording one and the call table the
// recording one over the real calls. The registry values the cases read (the DPI, the colour mode) are
// set for each run of the program before it starts; the cases that need one are named for it.

#include "host/windows/entry.h"
#include "host/windows/hostwindow.h"
#include "host/windows/plugins.h"
#include "host/windows/singleinstance.h"
#include "host/windows/tests/recordingengine.h"
#include "host/windows/tests/recordingsystemcalls.h"
#include "host/windows/text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bw::winhost {
namespace {

using testing::RecordingEngineEmbedding;
using testing::RecordingSystemCalls;

// The first test compares this list element by element, so a plugin that is added, dropped or
// moved in the registration has to change here in the same way.
const std::vector<std::string> pluginOrder = {
    "DeepLinksPlugin",
    "FileSelectorPlugin",
    "CloudCorePlugin",
    "SecureStoragePlugin",
    "PdfRenderPlugin",
    "PrintingPlugin",
    "ScreenGeometryPlugin",
    "SpeechToTextPlugin",
    "SqliteProviderPlugin",
    "UrlLauncherPlugin",
    "ShareSheetPlugin",
    "WindowManagerPlugin",
};

// Runs what is queued for the thread's windows without waiting.
void pumpMessages()
{
    MSG message {};
    // PeekMessageW answers FALSE as soon as the queue is empty, so a test that expects nothing to
    // happen ends instead of blocking, as it would with GetMessageW.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Each case gets a fresh fixture with no window yet; the cases call open() themselves, so they can
// first arrange for the engine to fail.
class WindowsMainWindow : public ::testing::Test
{
protected:
    bool open()
    {
        // The new object is built before the assignment destroys an earlier one. The object stays
        // in place even when openWindow answers false, so a case can still look at it afterwards.
        window = std::make_unique<HostWindow>(engine, EngineProject {});
        return window->openWindow(
            kWindowTitle, { kMainWindowPlacement.x, kMainWindowPlacement.y }, { kMainWindowPlacement.width, kMainWindowPlacement.height });
    }
    std::vector<std::string> titleBarCalls() const
    {
        // An entry holds the attribute and then the value: "dwmSetWindowAttribute 20 1" asks for
        // the dark title bar, and "20 0" for the light one.
        return calls.callsNamed({ "dwmSetWindowAttribute" });
    }

    // Members are destroyed in reverse order, so the window goes first, while the engine it refers
    // to and the call record still exist. Keep this order when adding members.
    RecordingSystemCalls calls;
    RecordingEngineEmbedding engine;
    std::unique_ptr<HostWindow> window;
};

TEST_F(WindowsMainWindow, StaysHiddenUntilTheFirstFrameWithTheTwelvePluginsInOrder)
{
    ASSERT_TRUE(open());
    HWND handle = window->windowHandle();
    EXPECT_FALSE(IsWindowVisible(handle));
    EXPECT_EQ(engine.record.registrarNames, pluginOrder);
    EXPECT_EQ(engine.record.acceptedPlugins, pluginOrder);
    // The callback is set before the redraw that is to produce the frame.
    EXPECT_EQ(engine.record.events, (std::vector<std::string> { "created", "nextFrameCallback", "redraw" }));
    // The view fills the client area and follows it.
    RECT client {};
    // Client rectangles start at 0, 0, so comparing right and bottom compares the whole size.
    RECT view {};
    GetClientRect(handle, &client);
    GetClientRect(window->childContent(), &view);
    EXPECT_EQ(GetParent(window->childContent()), handle);
    EXPECT_EQ(view.right, client.right);
    EXPECT_EQ(view.bottom, client.bottom);

    // Emptying the queue first shows that no waiting message makes the window visible; only the
    // produced frame does.
    pumpMessages();
    EXPECT_FALSE(IsWindowVisible(handle));
    engine.produceFrame();
    EXPECT_TRUE(IsWindowVisible(handle));
    EXPECT_FALSE(IsIconic(handle));
    EXPECT_FALSE(IsZoomed(handle));

    // SetWindowPos sends its messages straight to the window procedure of a window of the same
    // thread, so the child already has its new size when the call returns and no pumping is
    // needed.
    SetWindowPos(handle, nullptr, 0, 0, 900, 700, SWP_NOMOVE | SWP_NOZORDER);
    GetClientRect(handle, &client);
    GetClientRect(window->childContent(), &view);
    EXPECT_EQ(view.right, client.right);
    EXPECT_EQ(view.bottom, client.bottom);
}

TEST_F(WindowsMainWindow, AnEngineThatIsNotMadeRegistersNoPlugin)
{
    // The first round fails the engine and the second only the view, so both ways of failing have
    // to leave nothing registered.
    for (const bool failEngine : { true, false }) {
        engine.failEngine = failEngine;
        engine.failView = !failEngine;
        // Clears what the previous round recorded, so the checks below see this round alone.
        engine.record = {};
        EXPECT_FALSE(open());
        EXPECT_TRUE(engine.record.registrarNames.empty());
        EXPECT_TRUE(engine.record.acceptedPlugins.empty());
        // A callback left pending would later act for a window that did not open.
        EXPECT_FALSE(engine.hasPendingFrameCallback());
        // Ends this round's object before the flags and the record change for the next, so its
        // teardown falls in its own round.
        window.reset();
    }
}

TEST_F(WindowsMainWindow, TheBaseLimitsTheSmallestSizeUnlessTheEngineClaimsTheQuery)
{
    ASSERT_TRUE(open());
    MINMAXINFO limits {};
    // The 0 is the base handler's own answer after it has filled in the limits.
    EXPECT_EQ(SendMessageW(window->windowHandle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits)), 0);
    EXPECT_EQ(limits.ptMinTrackSize.x, 400);
    EXPECT_EQ(limits.ptMinTrackSize.y, 600);

    // The 7 is an arbitrary answer that the base never gives here. Getting it back, with the
    // zeroed structure untouched, shows that a claimed message does not go on to the base handler.
    engine.claimedMessages[WM_GETMINMAXINFO] = 7;
    MINMAXINFO claimed {};
    EXPECT_EQ(SendMessageW(window->windowHandle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&claimed)), 7);
    EXPECT_EQ(claimed.ptMinTrackSize.x, 0);
}

TEST_F(WindowsMainWindow, AFontChangeReloadsTheEnginesFontsAndReachesTheBase)
{
    ASSERT_TRUE(open());
    HWND handle = window->windowHandle();
    // Creating the window has already put messages through the default processing; clearing them
    // leaves only what the font change causes.
    calls.defaultProcessing.clear();
    SendMessageW(handle, WM_FONTCHANGE, 0, 0);
    EXPECT_EQ(engine.record.fontReloads, 1);
    // The base has no case for WM_FONTCHANGE and hands it to the default processing, so its entry
    // there proves that the message went all the way through.
    EXPECT_NE(std::find(calls.defaultProcessing.begin(), calls.defaultProcessing.end(), std::pair<NativeWindow, unsigned> { handle, WM_FONTCHANGE }),
        calls.defaultProcessing.end());
}

TEST_F(WindowsMainWindow, TheLastMessagesGetTheDefaultProcessingOfTheRealWindow)
{
    ASSERT_TRUE(open());
    HWND handle = window->windowHandle();
    calls.defaultProcessing.clear();
    // DestroyWindow sends WM_DESTROY and then WM_NCDESTROY before it returns. The first clears the
    // object's handle, so the second reaches the default processing only because the handler uses
    // the handle it was called with.
    DestroyWindow(handle);
    EXPECT_EQ(window->windowHandle(), nullptr);
    EXPECT_NE(std::find(calls.defaultProcessing.begin(), calls.defaultProcessing.end(), std::pair<NativeWindow, unsigned> { handle, WM_NCDESTROY }),
        calls.defaultProcessing.end());
    EXPECT_EQ(std::count(engine.record.events.begin(), engine.record.events.end(), "destroyed"), 1);
    // Without quitWhenClosed the message loop goes on.
    MSG quit {};
    // The filter lets only WM_QUIT through, so FALSE means that no quit was posted, whatever else
    // is waiting.
    EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(WindowsMainWindow, ClosingReleasesTheEngineBeforeTheMessageLoopEnds)
{
    ASSERT_TRUE(open());
    window->setQuitWhenClosed(true);
    engine.produceFrame();
    // Posted rather than sent, so that the close is handled inside the message loop, as it is when
    // a user closes the window.
    PostMessageW(window->windowHandle(), WM_CLOSE, 0, 0);
    runMessageLoop();
    // A marker put after the loop returns. With "destroyed" directly before it, the release is
    // known to have happened while the loop was still running.
    engine.record.events.emplace_back("loop ended");
    const auto &events = engine.record.events;
    EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()), (std::vector<std::string> { "destroyed", "loop ended" }));
    EXPECT_EQ(window->windowHandle(), nullptr);
}

TEST_F(WindowsMainWindow, OpeningAgainEndsTheFirstWindowAndTheClassLivesWithTheObjects)
{
    ASSERT_TRUE(open());
    HWND first = window->windowHandle();
    // Opens again on the same object: openWindow closes the first window itself, while the object
    // still counts as live, so the window class stays registered.
    ASSERT_TRUE(window->openWindow(kWindowTitle, { 10, 10 }, { 1280, 800 }));
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(std::count(engine.record.events.begin(), engine.record.events.end(), "destroyed"), 1);

    {
        RecordingEngineEmbedding otherEngine;
        HostWindow other(otherEngine, EngineProject {});
        // The count is of objects, not of open windows: the second object counts although it never
        // opens one.
        EXPECT_EQ(Win32Window::liveWindowCount(), 2);
        // Takes the count from 2 to 1, which must leave the class registered; the end of the block
        // takes it to 0 and the class goes.
        window.reset();
        EXPECT_TRUE(Win32Window::windowClassRegistered());
    }
    EXPECT_FALSE(Win32Window::windowClassRegistered());
    // Opening after the class was unregistered has to register it again.
    ASSERT_TRUE(open());
    EXPECT_TRUE(Win32Window::windowClassRegistered());
}

TEST_F(WindowsMainWindow, TakesOnlyAValidLinkAndSaysSo)
{
    ASSERT_TRUE(open());
    HWND handle = window->windowHandle();
    struct Row
    {
        // Sent by its length, so no terminator is part of the message.
        std::string bytes;
        LRESULT answer;
        bool delivered;
    };
    // The empty text is accepted but delivers nothing. C3 28 has a lead byte without a
    // continuation byte, and ED A0 80 encodes the surrogate U+D800. The last two rows stand on
    // either side of the limit: 1048576 bytes pass and 1048577 do not.
    const std::vector<Row> rows = {
        { "brindlewick://recipe/r1", TRUE, true },
        { "", TRUE, false },
        { "brindlewick://recipe/\xC3\x28", FALSE, false },
        { "\xED\xA0\x80", FALSE, false },
        { std::string(1024 * 1024, 'a'), TRUE, true },
        { std::string(1024 * 1024 + 1, 'a'), FALSE, false },
    };
    for (const Row &row : rows) {
        engine.record.links.clear();
        COPYDATASTRUCT copy { kLaunchLinkTag, static_cast<DWORD>(row.bytes.size()), const_cast<char *>(row.bytes.data()) };
        // A failure prints the size instead of the bytes, which may be a megabyte long.
        EXPECT_EQ(SendMessageW(handle, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy)), row.answer) << row.bytes.size();
        EXPECT_EQ(engine.record.links.size(), row.delivered ? 1u : 0u) << row.bytes.size();
    }
    // Another tag is not the deep-link plugin's.
    COPYDATASTRUCT other { 1, 3, const_cast<char *>("abc") };
    SendMessageW(handle, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&other));
    EXPECT_TRUE(engine.record.links.empty());
}

TEST_F(WindowsMainWindow, AHandOverBringsTheWindowBackAsItWas)
{
    // The running instance is this process's own window: the same executable in the same session.
    ASSERT_TRUE(open());
    HWND handle = window->windowHandle();
    engine.produceFrame();
    // Pairs the state the window is put in with a check of the state it must have afterwards: a
    // minimised window comes back restored, a maximised one stays maximised and a normal one stays
    // normal.
    for (const auto &[shown, check] : { std::pair<int, bool (*)(HWND)> { SW_MINIMIZE, [](HWND w) { return !IsIconic(w) && !IsZoomed(w); } },
             std::pair<int, bool (*)(HWND)> { SW_MAXIMIZE, [](HWND w) { return IsZoomed(w) != FALSE; } },
             std::pair<int, bool (*)(HWND)> { SW_SHOWNORMAL, [](HWND w) { return !IsIconic(w) && !IsZoomed(w); } } }) {
        ShowWindow(handle, shown);
        engine.record.links.clear();
        // Without this the permission recorded in the previous round would be counted again below.
        calls.calls.clear();
        EXPECT_TRUE(handOverToRunningInstance(kWindowTitle, "brindlewick://recipe/r1")) << shown;
        EXPECT_EQ(engine.record.links, std::vector<std::string> { "brindlewick://recipe/r1" }) << shown;
        EXPECT_TRUE(IsWindowVisible(handle)) << shown;
        EXPECT_TRUE(check(handle)) << shown;
        // The receiving window belongs to the test itself, so the process that is allowed to take
        // the foreground is the current one.
        EXPECT_EQ(
            calls.callsNamed({ "allowSetForegroundWindow" }), std::vector<std::string> { "allowSetForegroundWindow " + std::to_string(GetCurrentProcessId()) });
    }
    // A link the running instance refuses leaves the window as it is and the start waiting on.
    ShowWindow(handle, SW_MINIMIZE);
    calls.calls.clear();
    EXPECT_FALSE(handOverToRunningInstance(kWindowTitle, std::string(1024 * 1024 + 1, 'a')));
    EXPECT_TRUE(IsIconic(handle));
    EXPECT_TRUE(calls.callsNamed({ "showWindow", "setForegroundWindow" }).empty());
}

TEST_F(WindowsMainWindow, TitleBarUnsetWithoutTheColourModeValue)
{
    ASSERT_TRUE(open());
    SendMessageW(window->windowHandle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
    SendMessageW(window->windowHandle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    // One read comes from opening the window and one from each of the two messages. The value is
    // looked for each time, and its absence leaves the title bar alone each time.
    EXPECT_EQ(calls.callsNamed({ "readUserDword" }).size(), 3u);
    EXPECT_TRUE(titleBarCalls().empty());
}

// Run with "AppsUseLightTheme" 0 and "LogPixels" 120.
TEST_F(WindowsMainWindow, TitleBarDarkFollowsEveryColourModeChange)
{
    ASSERT_TRUE(open());
    HWND handle = window->windowHandle();
    // The value 0 means that apps are not light, so opening alone already sets the dark attribute
    // once.
    EXPECT_EQ(titleBarCalls(), std::vector<std::string> { "dwmSetWindowAttribute 20 1" });
    SendMessageW(handle, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
    EXPECT_EQ(titleBarCalls().size(), 2u);
    // Neither another area name nor a missing one is a colour mode change, so the count stays at
    // 2.
    SendMessageW(handle, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    SendMessageW(handle, WM_SETTINGCHANGE, 0, 0);
    EXPECT_EQ(titleBarCalls().size(), 2u);
    SendMessageW(handle, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    EXPECT_EQ(titleBarCalls(), std::vector<std::string>(3, "dwmSetWindowAttribute 20 1"));
}

// Run with "AppsUseLightTheme" 1.
TEST_F(WindowsMainWindow, TitleBarLightWhenAppsUseTheLightTheme)
{
    ASSERT_TRUE(open());
    EXPECT_EQ(titleBarCalls(), std::vector<std::string> { "dwmSetWindowAttribute 20 0" });
}

// Run with "LogPixels" 120.
TEST_F(WindowsMainWindow, Dpi120OpensTheWindowScaled)
{
    ASSERT_TRUE(open());
    RECT frame {};
    GetWindowRect(window->windowHandle(), &frame);
    // The scale is 120 / 96 = 1.25. A window of 1280 by 800 becomes 1600 by 1000, and an origin of
    // 10 becomes 12.5, which ends as 12; the right edge is then 12 + 1600 = 1612.
    EXPECT_EQ(frame.left, 12);
    EXPECT_EQ(frame.top, 12);
    EXPECT_EQ(frame.right, 1612);
    EXPECT_EQ(frame.bottom, 1012);
    // The smallest size is in physical pixels, not scaled.
    MINMAXINFO limits {};
    SendMessageW(window->windowHandle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, 400);
    EXPECT_EQ(limits.ptMinTrackSize.y, 600);
    // A move to a monitor of another DPI takes the rectangle the system suggests.
    RECT suggested { 30, 40, 1630, 1040 };
    // The suggested rectangle measures 1600 by 1000. The window takes exactly that, with no
    // further scaling by the 144 in the message.
    SendMessageW(window->windowHandle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    GetWindowRect(window->windowHandle(), &frame);
    EXPECT_EQ(frame.left, 30);
    EXPECT_EQ(frame.top, 40);
    EXPECT_EQ(frame.right, 1630);
    EXPECT_EQ(frame.bottom, 1040);
}

TEST(WindowsHandOverLink, AFileNamedFromTheWorkingFolderIsSentWithItsFullPath)
{
    RecordingSystemCalls calls;
    wchar_t temporary[MAX_PATH] {};
    GetTempPathW(MAX_PATH, temporary);
    wchar_t previous[MAX_PATH] {};
    GetCurrentDirectoryW(MAX_PATH, previous);
    // The working folder belongs to the whole process, so the previous one is kept and set again
    // at the end.
    ASSERT_TRUE(SetCurrentDirectoryW(temporary));
    HANDLE file = CreateFileW(L"soup.mxp", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The file was opened without sharing, so the handle is closed before anything else looks at
    // the file.
    CloseHandle(file);
    wchar_t full[MAX_PATH] {};
    // The system works out the expected path itself, so the case does not depend on where the
    // temporary folder is.
    GetFullPathNameW(L"soup.mxp", MAX_PATH, full, nullptr);
    const std::string expected = toUtf8(reinterpret_cast<const char16_t *>(full));

    // The option and the missing file are passed over, and the existing file wins over the link
    // because it comes earlier; the next line has them the other way round.
    EXPECT_EQ(handOverLinkOf({ "--verbose", "missing.mxp", "soup.mxp", "brindlewick://recipe/r1" }), expected);
    EXPECT_EQ(handOverLinkOf({ "brindlewick://recipe/r1", "soup.mxp" }), "brindlewick://recipe/r1");
    // "." exists but is a folder, so existing is not enough to be sent.
    EXPECT_EQ(handOverLinkOf({ ".", "missing.mxp" }), "");
    DeleteFileW(L"soup.mxp");
    SetCurrentDirectoryW(previous);
}

TEST(WindowsEngineProjectPaths, LieBelowTheExecutablesFolderAndMustExist)
{
    wchar_t temporary[MAX_PATH] {};
    GetTempPathW(MAX_PATH, temporary);
    // The process id keeps runs that happen at the same time out of each other's folder.
    std::wstring folder = std::wstring(temporary) + L"brindlewick-project-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    CreateDirectoryW((folder + L"\\data").c_str(), nullptr);
    // No such executable is created; its path only tells where the data folder lies.
    const std::u16string executable = reinterpret_cast<const char16_t *>((folder + L"\\brindlewick.exe").c_str());
    const auto touch = [](const std::wstring &path) {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        CloseHandle(file);
    };
    // The data folder exists but is still empty here. The parts are then added step by step, and
    // the answer stays empty until app.so, the last of them, is there.
    EXPECT_FALSE(engineProjectBeside(executable, {}));
    CreateDirectoryW((folder + L"\\data\\assets").c_str(), nullptr);
    touch(folder + L"\\data\\icudtl.dat");
    EXPECT_FALSE(engineProjectBeside(executable, {}));
    touch(folder + L"\\data\\app.so");
    const std::optional<EngineProject> project = engineProjectBeside(executable, { "brindlewick://recipe/r1" });
    ASSERT_TRUE(project);
    // Cuts off the file name but keeps the backslash before it, so the relative parts can be
    // appended directly.
    const std::u16string base = executable.substr(0, executable.size() - std::u16string(u"brindlewick.exe").size());
    EXPECT_EQ(project->assetsPath, base + u"data\\assets");
    EXPECT_EQ(project->icuDataPath, base + u"data\\icudtl.dat");
    EXPECT_EQ(project->applicationLibraryPath, base + u"data\\app.so");
    EXPECT_TRUE(project->entryPointName.empty());
    EXPECT_EQ(project->entryPointArguments, std::vector<std::string> { "brindlewick://recipe/r1" });
    // The contents go first, because RemoveDirectoryW removes only an empty folder.
    DeleteFileW((folder + L"\\data\\app.so").c_str());
    DeleteFileW((folder + L"\\data\\icudtl.dat").c_str());
    RemoveDirectoryW((folder + L"\\data\\assets").c_str());
    RemoveDirectoryW((folder + L"\\data").c_str());
    RemoveDirectoryW(folder.c_str());
}

} // namespace
} // namespace bw::winhost
