// The host's decisions over the recording call table: natively on Linux, and under Wine, where the
// entries a case does not script are the real calls.

#include "host/windows/placement.h"
#include "host/windows/singleinstance.h"
#include "host/windows/systemcalls.h"
#include "host/windows/tests/recordingsystemcalls.h"
#include "host/windows/text.h"

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>
#endif

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bw::winhost {
namespace {

using testing::RecordingSystemCalls;

// Makes texts comparable and printable in failure messages. Each UTF-16 unit outside ASCII becomes
// one '?', so this suits the ASCII rows below but would hide differences between other characters.
std::vector<std::string> utf8All(const std::vector<std::u16string> &texts)
{
    std::vector<std::string> converted;
    for (const std::u16string &text : texts) {
        std::string utf8;
        for (char16_t c : text) {
            utf8 += c < 0x80 ? static_cast<char>(c) : '?';
        }
        converted.push_back(utf8);
    }
    return converted;
}

// One command line and what splitting it must give; the same row is also held against the system's
// own splitter on Windows.
struct SplitCase
{
    const char16_t *line;
    std::vector<std::string> arguments; // without the program name
};

// The rows of the system's splitting rules: blanks, quotes, backslash runs before and away from quotes,
// doubled quotes inside and outside a quoted part, an unclosed quote, and a quoted program name whose
// backslashes are not escapes.
const std::vector<SplitCase> splitCases = {
    { u"prog a \"b c\" d", { "a", "b c", "d" } },
    { u"prog", {} },
    { u"prog   ", {} },
    { u"prog \t a\t\tb ", { "a", "b" } },
    { u"prog \"\"", { "" } },
    { u"prog a\\\\b", { "a\\\\b" } },
    { u"prog a\\\"b", { "a\"b" } },
    { u"prog a\\\\\"b c\"", { "a\\b c" } },
    { u"prog a\\\\\\\"b", { "a\\\"b" } },
    { u"prog \"a\\\\\" b", { "a\\", "b" } },
    { u"prog \"a\"\"b\" c", { "a\"b c" } },
    { u"prog \"a\"\"b c", { "a\"b", "c" } },
    { u"prog \"a\"\"\"b c\"", { "a\"b c" } },
    { u"prog \"\"\"a\"", { "\"a" } },
    { u"prog \"\"\"\" x", { "\" x" } },
    { u"prog a\"b c\"d", { "ab cd" } },
    { u"prog \"unclosed arg", { "unclosed arg" } },
    { u"\"C:\\Program Files\\b\\\" x", { "x" } },
    { u"\"C:\\Program Files\\b.exe\"a b", { "a", "b" } },
    { u"C:\\b\\prog.exe \"C:\\Users\\me\\My Recipes\\soup.mxp\"", { "C:\\Users\\me\\My Recipes\\soup.mxp" } },
};

// Two rows traced: in `prog "a""b c` the doubled quote yields one literal quote and closes the
// quoted part, so the following blank splits and the arguments are `a"b` and `c`. In `prog a\\\"b`
// the first two backslashes give one and the third escapes the quote, which leaves `a\"b`.
TEST(WindowsCommandLineSplitting, FollowsTheSystemsRules)
{
    for (const SplitCase &row : splitCases) {
        const std::vector<std::u16string> split = splitCommandLine(row.line);
        // Has to stop the test, since begin() + 1 below needs at least the program name.
        ASSERT_FALSE(split.empty());
        const std::vector<std::string> arguments = utf8All({ split.begin() + 1, split.end() });
        EXPECT_EQ(arguments, row.arguments) << utf8All({ row.line }).front();
#ifdef _WIN32
        // The system's own splitting gives the same arguments.
        int count = 0;
        LPWSTR *system = CommandLineToArgvW(reinterpret_cast<const wchar_t *>(row.line), &count);
        // Stops before the null array would be read below.
        ASSERT_NE(system, nullptr);
        std::vector<std::u16string> theirs;
        // Starts at 1 to leave out the program name, as for the host's own result.
        for (int i = 1; i < count; ++i) {
            theirs.emplace_back(reinterpret_cast<const char16_t *>(system[i]));
        }
        // The array and its strings are one allocation, freed with LocalFree only after the texts
        // have been copied.
        LocalFree(system);
        EXPECT_EQ(utf8All(theirs), row.arguments) << "system: " << utf8All({ row.line }).front();
#endif
    }
}

TEST(WindowsCommandLineSplitting, LaunchArgumentsAreUtf8AfterTheProgramName)
{
    RecordingSystemCalls calls;
    // An empty argument and one with an unpaired surrogate each keep their place as an empty text.
    const std::u16string line = u"brindlewick.exe brindlewick://recipe/r1 \"\" caf\u00e9 bad\xD800x \U0001F35C";
    // The returned pointer refers to the local line, which outlives the calls made through this
    // lambda.
    calls.commandLine = [&line] { return line.c_str(); };
    // Five arguments give five results, so positions are kept. U+00E9 becomes the two bytes C3 A9,
    // and U+1F35C, a surrogate pair in UTF-16, becomes the four bytes F0 9F 8D 9C.
    EXPECT_EQ(launchArguments(), (std::vector<std::string> { "brindlewick://recipe/r1", "", "caf\xC3\xA9", "", "\xF0\x9F\x8D\x9C" }));

    // A program name alone leaves no arguments, not one empty argument.
    calls.commandLine = []() -> const char16_t * { return u"brindlewick.exe"; };
    EXPECT_TRUE(launchArguments().empty());
}

TEST(WindowsUtf8Conversion, InvalidOrEmptyTextGivesTheEmptyText)
{
    RecordingSystemCalls calls;
    // In a string literal the b after \xD800 would be read as another hex digit, so the units are
    // listed one by one.
    const char16_t loneHigh[] = { u'a', 0xD800, u'b', 0 };
    const char16_t loneLow[] = { 0xDC00, 0 };
    EXPECT_EQ(toUtf8(nullptr), "");
    EXPECT_EQ(toUtf8(u""), "");
    // One unpaired surrogate empties the whole text; the valid a and b around it are not kept.
    EXPECT_EQ(toUtf8(loneHigh), "");
    EXPECT_EQ(toUtf8(loneLow), "");
    // The counterpart to the failures: valid text comes through whole, with two bytes for U+00E9
    // and three for U+4E2D.
    EXPECT_EQ(toUtf8(u"Brindlewick \u00e9\u4e2d"), "Brindlewick \xC3\xA9\xE4\xB8\xAD");
}

TEST(WindowsUtf8Conversion, AFailedOrEmptyLengthQueryMakesNoBuffer)
{
    // A failed query answers 0, which taken as a length minus one would size a buffer of -1.
    for (const int queried : { 0, 1 }) {
        RecordingSystemCalls calls;
        int asked = 0;
        // Gives the same answer to any call, so the count is what shows whether a second,
        // converting call was made. An answer of 1 stands for the terminator alone, meaning there
        // is no text to convert.
        calls.wideCharToMultiByte = [&](unsigned, std::uint32_t, const char16_t *, int, char *, int) {
            ++asked;
            return queried;
        };
        EXPECT_EQ(toUtf8(u"text"), "") << queried;
        EXPECT_EQ(asked, 1) << queried;
    }
    RecordingSystemCalls calls;
    // Here the length query succeeds with 5, four letters and the terminator, and the conversion
    // itself fails. The result must be empty, not a buffer of that size with nothing written into
    // it.
    calls.wideCharToMultiByte = [](unsigned, std::uint32_t, const char16_t *, int, char *out, int) { return out == nullptr ? 5 : 0; };
    EXPECT_EQ(toUtf8(u"text"), "");
}

TEST(WindowsLaunchLink, IsTheFirstLinkOrAbsoluteFilePath)
{
    // The first argument that qualifies wins, and it is returned as written, even where the
    // scheme's letter case differs. A web address is passed over in favour of a later file path.
    // The last row gathers near misses: a relative file name, a drive without a path, three
    // backslashes with no server name, and a scheme one letter short.
    const std::vector<std::pair<std::vector<std::string>, std::string>> rows = {
        { {}, "" },
        { { "--verbose", "brindlewick://recipe/r1", "brindlewick://recipe/r2" }, "brindlewick://recipe/r1" },
        { { "BrindleWick://recipe/r1" }, "BrindleWick://recipe/r1" },
        { { "brindlewick:" }, "brindlewick:" },
        { { "https://example.com/a?code=x", "C:\\Users\\me\\soup.mxp" }, "C:\\Users\\me\\soup.mxp" },
        { { "d:/recipes/soup.paprikarecipes" }, "d:/recipes/soup.paprikarecipes" },
        { { "\\\\server\\share\\soup.cook" }, "\\\\server\\share\\soup.cook" },
        { { "soup.mxp", "C:", "\\\\\\x", "brindlewic://x" }, "" },
    };
    for (const auto &[arguments, link] : rows) {
        EXPECT_EQ(launchLinkOf(arguments), link);
    }
}

TEST(WindowsLinkPayload, AcceptsOnlyStrictUtf8)
{
    // The explicit length keeps the NUL inside the text, where a plain literal would end at it.
    // The rejected sequences would decode to forbidden values: C0 AF and E0 80 AF both to 2F, ED
    // A0 80 to the surrogate D800, and F4 90 80 80 to 110000. The last rows have a byte that never
    // occurs in UTF-8, a continuation byte with no lead, and a three-byte sequence missing its
    // end.
    const std::vector<std::pair<std::string, bool>> rows = {
        { "", true },
        { "brindlewick://recipe/r1", true },
        { "caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x8D\x9C", true },
        { std::string("a\0b", 3), true },
        { "\xC3", false }, // cut short
        { "\xC0\xAF", false }, // overlong slash
        { "\xE0\x80\xAF", false }, // overlong
        { "\xED\xA0\x80", false }, // a surrogate
        { "\xF4\x90\x80\x80", false }, // above U+10FFFF
        { "\xFF", false },
        { "\x80", false },
        { "\xE4\xB8", false },
    };
    for (const auto &[bytes, valid] : rows) {
        EXPECT_EQ(isStrictUtf8(bytes), valid) << bytes;
    }
}

TEST(WindowsShowState, BringsTheWindowBackAsItWas)
{
    EXPECT_EQ(showStateFor(kShowMinimized), kShowRestore);
    EXPECT_EQ(showStateFor(kShowMaximized), kShowMaximized);
    // Any state other than minimised or maximised ends up as normal, including 0 for a hidden
    // window and the -1 that windowShowCommand gives when the placement cannot be read.
    for (const int other : { kShowNormal, 0, 4, 5, 7, -1 }) {
        EXPECT_EQ(showStateFor(other), kShowNormal) << other;
    }
}

TEST(WindowsDpiPlacement, ScalesAndTruncates)
{
    const std::vector<std::pair<unsigned, WindowPlacement>> rows = {
        { 96, { 10, 10, 1280, 800 } },
        { 120, { 12, 12, 1600, 1000 } },
        { 144, { 15, 15, 1920, 1200 } },
        { 168, { 17, 17, 2240, 1400 } },
        { 72, { 7, 7, 960, 600 } },
    };
    // Each value is multiplied by dpi / 96 and cut off, not rounded: at 120 DPI a position of 10
    // becomes 12.5 and then 12, while a width of 1280 becomes exactly 1600. At 168 DPI 10 gives
    // 17.5 and then 17.
    for (const auto &[dpi, placement] : rows) {
        EXPECT_EQ(scaledPlacement(kMainWindowPlacement, dpi), placement) << dpi;
    }
    // Negative positions are cut towards zero: -10 gives -12.5 and then -12, and -3 gives -3.75
    // and then -3. Rounding down would give -13 and -4.
    EXPECT_EQ(scaledPlacement({ -10, -3, 100, 100 }, 120), (WindowPlacement { -12, -3, 125, 125 }));
}

// A running instance of this program in this session whose window answers the hand-over with `answer`.
struct RunningInstance
{
    // Only compared, never dereferenced, so any value other than null will do.
    NativeWindow window = reinterpret_cast<NativeWindow>(0x5150);
    std::uint32_t processId = 4242;
    // Differs in letter case from the path scripted for process 77, so a match depends on samePath
    // ignoring case.
    std::u16string image = u"C:\\Program Files\\Brindlewick\\BRINDLEWICK.EXE";
    std::uint32_t session = 1;
    bool delivered = true;
    std::intptr_t answer = 1;
    int showCommand = kShowMinimized;
    bool appeared = true;
    // The links that reached the window, including those it then refused.
    std::vector<std::string> sent;

    // The lambdas capture this object and read its fields when called. It must therefore stay in
    // place while the calls are in use, and a test may still change a field after scripting, as
    // the waiting test does with appeared.
    void script(RecordingSystemCalls &calls)
    {
        calls.findWindow = [this](const char16_t *className, const char16_t *title) -> NativeWindow {
            // Both names must match, so a lookup under a wrong class or title finds nothing.
            return appeared && std::u16string(className) == kHostWindowClassName && std::u16string(title) == u"Brindlewick" ? window : nullptr;
        };
        calls.windowProcessId = [this](NativeWindow found) { return found == window ? processId : 0u; };
        // 77 is this start's own process id; the path and session lookups below tell the two
        // processes apart by it.
        calls.currentProcessId = [] { return 77u; };
        calls.processImagePath = [this](std::uint32_t id, std::u16string *path) {
            *path = id == 77 ? u"c:\\program files\\brindlewick\\brindlewick.exe" : image;
            return true;
        };
        calls.processSessionId = [this](std::uint32_t id, std::uint32_t *sessionId) {
            *sessionId = id == 77 ? 1 : session;
            return true;
        };
        calls.samePath = [](const std::u16string &first, const std::u16string &second) {
            // Folds ASCII letters only, by adding 32 to A to Z, which is enough for the paths used
            // here.
            const auto fold = [](std::u16string text) {
                for (char16_t &c : text) {
                    c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
                }
                return text;
            };
            return fold(first) == fold(second);
        };
        calls.allowSetForegroundWindow = [](std::uint32_t) { return true; };
        calls.sendCopyData = [this](NativeWindow, std::uintptr_t tag, const void *data, std::uint32_t size, std::uint32_t, std::intptr_t *result) {
            // A wrong tag counts as not delivered, so a hand-over under another tag fails the
            // tests as well.
            if (tag != kLaunchLinkTag || !delivered) {
                return false;
            }
            // Built from pointer and size, because the payload carries no terminator.
            sent.emplace_back(static_cast<const char *>(data), size);
            *result = answer;
            return true;
        };
        calls.windowShowCommand = [this](NativeWindow) { return showCommand; };
        calls.showWindow = [](NativeWindow, int) { return true; };
        calls.setWindowPos = [](NativeWindow, NativeWindow, int, int, int, int, unsigned) { return true; };
        calls.setForegroundWindow = [](NativeWindow) { return true; };
    }
};

// The full exchange for a minimised window, in order: identity is checked before anything is
// granted or sent, and the window is touched only after the link was taken. The 9 is kShowRestore,
// and 67 is the sum of the flags 1, 2 and 64 for no size, no move and show. currentProcessId is
// called too but has no entry in this list.
const std::vector<std::string> handOverCalls = { "findWindow",
    "windowProcessId",
    "processImagePath 4242",
    "processImagePath 77",
    "processSessionId 4242",
    "processSessionId 77",
    "allowSetForegroundWindow 4242",
    "sendCopyData brindlewick://recipe/r1",
    "windowShowCommand",
    "showWindow 9",
    "setWindowPos 67",
    "setForegroundWindow" };

TEST(WindowsHandOver, FindsChecksAllowsSendsShowsRaises)
{
    RecordingSystemCalls calls;
    RunningInstance running;
    running.script(calls);
    EXPECT_TRUE(handOverToRunningInstance(kWindowTitle, "brindlewick://recipe/r1"));
    // Compares the whole record, so an added, missing or reordered call fails as well.
    EXPECT_EQ(calls.calls, handOverCalls);
    EXPECT_EQ(running.sent, std::vector<std::string> { "brindlewick://recipe/r1" });
}

TEST(WindowsHandOver, ShowsTheWindowAsItWas)
{
    for (const auto &[current, shown] :
        { std::pair { kShowMinimized, "showWindow 9" }, std::pair { kShowMaximized, "showWindow 3" }, std::pair { kShowNormal, "showWindow 1" } }) {
        RecordingSystemCalls calls;
        RunningInstance running;
        running.showCommand = current;
        running.script(calls);
        // An empty link is still handed over: a start without a link also brings the running
        // window forward.
        EXPECT_TRUE(handOverToRunningInstance(kWindowTitle, ""));
        EXPECT_EQ(calls.callsNamed({ "showWindow" }), std::vector<std::string> { shown });
    }
}

TEST(WindowsHandOver, ALinkNotTakenStopsBeforeTheShow)
{
    // Covers both ways to fail: the send itself does not succeed, or it succeeds and the window
    // answers 0.
    for (const bool delivered : { false, true }) {
        RecordingSystemCalls calls;
        RunningInstance running;
        running.delivered = delivered; // a hung or closing window, or one that answered FALSE
        running.answer = 0;
        running.script(calls);
        EXPECT_FALSE(handOverToRunningInstance(kWindowTitle, "brindlewick://recipe/r1"));
        // The send is the last recorded call, so not even the show command was asked for.
        EXPECT_EQ(calls.calls.back(), "sendCopyData brindlewick://recipe/r1");
        EXPECT_TRUE(calls.callsNamed({ "showWindow", "setWindowPos", "setForegroundWindow" }).empty());
    }
}

TEST(WindowsHandOver, AWindowOfAnotherProgramIsHandedNothing)
{
    // Each entry changes one thing about an otherwise matching instance, so each check has to
    // reject on its own: another folder, a longer file name, another session, no process id, and
    // no window at all.
    const std::vector<std::function<void(RunningInstance &)>> impostors = {
        [](RunningInstance &r) { r.image = u"C:\\Users\\me\\Downloads\\brindlewick.exe"; },
        [](RunningInstance &r) { r.image = u"C:\\Program Files\\Brindlewick\\brindlewick.exe.evil"; },
        [](RunningInstance &r) { r.session = 2; },
        [](RunningInstance &r) { r.processId = 0; },
        [](RunningInstance &r) { r.appeared = false; },
    };
    for (std::size_t i = 0; i < impostors.size(); ++i) {
        RecordingSystemCalls calls;
        RunningInstance running;
        impostors[i](running);
        running.script(calls);
        EXPECT_FALSE(handOverToRunningInstance(kWindowTitle, "brindlewick://invite/secret")) << i;
        EXPECT_TRUE(running.sent.empty()) << i;
        // The right to take the foreground must be withheld too, not just the link.
        EXPECT_TRUE(calls.callsNamed({ "allowSetForegroundWindow", "sendCopyData", "showWindow" }).empty()) << i;
    }
}

// The mutex another start holds, with the waits' answers in order (time-outs after the list runs out).
struct HeldMutex
{
    std::vector<std::uint32_t> answers;
    std::size_t waits = 0;
    // With exists false, this start made the mutex itself. With made false, creation fails: the
    // handle is null and alreadyExisted stays false, whatever exists says.
    void script(RecordingSystemCalls &calls, bool exists = true, bool made = true)
    {
        calls.createMutex = [exists, made](const char16_t *name, bool, bool *alreadyExisted) -> NativeHandle {
            // Only its address is used, as a handle that is not null and stays valid after the
            // lambda returns.
            static int handle = 0;
            // Compares with the spelled-out name and not the constant, so a change to the constant
            // is noticed. Starts that use different names would not see each other's mutex.
            EXPECT_EQ(std::u16string(name), u"Local\\Kestrane.Brindlewick.SingleInstance");
            *alreadyExisted = made && exists;
            return made ? &handle : nullptr;
        };
        calls.waitForSingleObject = [this](NativeHandle, std::uint32_t) {
            // An empty list therefore models an owner that never lets go.
            const std::uint32_t answer = waits < answers.size() ? answers[waits] : kWaitTimeout;
            ++waits;
            return answer;
        };
    }
};

TEST(WindowsSingleInstance, WaitsUntilTheWindowAppearsThenHandsOver)
{
    RecordingSystemCalls calls;
    RunningInstance running;
    running.appeared = false;
    running.script(calls);
    HeldMutex mutex;
    mutex.script(calls);
    // Kept before the entry is replaced, so the wrapper below can count the looks and still use
    // the scripted lookup.
    auto findWindow = calls.findWindow;
    int looks = 0;
    // Looked for before the mutex and after each time-out: found on the fourth look, after the third wait.
    calls.findWindow = [&](const char16_t *className, const char16_t *title) {
        running.appeared = ++looks == 4;
        return findWindow(className, title);
    };
    EXPECT_EQ(settleSingleInstance(kWindowTitle, "brindlewick://recipe/r1"), StartRole::HandedOver);
    // Four looks take three waits, because the first look comes before the mutex is made.
    EXPECT_EQ(mutex.waits, 3u);
    EXPECT_EQ(calls.callsNamed({ "createMutex", "waitForSingleObject", "sendCopyData" }),
        (std::vector<std::string> {
            "createMutex owned", "waitForSingleObject 100", "waitForSingleObject 100", "waitForSingleObject 100", "sendCopyData brindlewick://recipe/r1" }));
}

TEST(WindowsSingleInstance, GoesOnAsTheInstance)
{
    struct Row
    {
        const char *what;
        std::vector<std::uint32_t> answers;
        bool exists;
        bool made;
        // The expected number of waits, counting the one that ended the waiting.
        std::size_t waits;
    };
    // The rows cover the ways out of settleSingleInstance other than a hand-over. The first two
    // never wait, the next three stop at the first answer that is not a time-out, and the last
    // uses up all 50 waits of kMutexWaits.
    const std::vector<Row> rows = {
        { "no other start", {}, false, true, 0 },
        { "no mutex could be made", {}, true, false, 0 },
        { "abandoned at the second wait", { kWaitTimeout, kWaitAbandoned }, true, true, 2 },
        { "acquired at the first wait", { kWaitObject0 }, true, true, 1 },
        { "a failed wait", { kWaitFailed }, true, true, 1 },
        { "the owner never shows a window", {}, true, true, 50 },
    };
    for (const Row &row : rows) {
        RecordingSystemCalls calls;
        RunningInstance running;
        // With no window to find, no hand-over can succeed, so the mutex and the wait answers
        // alone decide the outcome.
        running.appeared = false;
        running.script(calls);
        HeldMutex mutex { row.answers };
        mutex.script(calls, row.exists, row.made);
        EXPECT_EQ(settleSingleInstance(kWindowTitle, ""), StartRole::RunningInstance) << row.what;
        EXPECT_EQ(mutex.waits, row.waits) << row.what;
        // Looked for once before the mutex and once after each time-out.
        const std::size_t timeouts = row.waits == 50 ? 50 : row.waits - (row.waits > 0 ? 1 : 0);
        // The wait that ends the waiting is followed by no look. Abandoned at the second wait
        // means one time-out and two looks; acquired at the first means none and one look; an
        // owner that never shows a window means 50 time-outs and 51 looks.
        EXPECT_EQ(calls.callsNamed({ "findWindow" }).size(), 1 + timeouts) << row.what;
    }
}

TEST(WindowsSingleInstance, AHandOverNeverMakesTheMutex)
{
    RecordingSystemCalls calls;
    RunningInstance running;
    running.script(calls);
    HeldMutex mutex;
    // The mutex is scripted as held by another start, yet must not be touched: a start that hands
    // its link over ends without becoming an owner others would wait for.
    mutex.script(calls);
    EXPECT_EQ(settleSingleInstance(kWindowTitle, "brindlewick://recipe/r1"), StartRole::HandedOver);
    EXPECT_TRUE(calls.callsNamed({ "createMutex", "waitForSingleObject" }).empty());
}

} // namespace
} // namespace bw::winhost
