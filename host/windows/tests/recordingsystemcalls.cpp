#include "host/windows/tests/recordingsystemcalls.h"

#ifdef _WIN32
#include "host/windows/realsystemcalls.h"
#endif

#include <cstring>
#include <string_view>

namespace bw::winhost::testing {

int strictWideToUtf8(const char16_t *text, int length, char *out, int outSize)
{
    const bool terminated = length < 0;
    const std::size_t count = terminated ? std::char_traits<char16_t>::length(text) : static_cast<std::size_t>(length);
    std::string utf8;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (i + 1 >= count || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) {
                return 0;
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            ++i;
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            return 0;
        }
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else if (code < 0x800) {
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (code >> 18));
            utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    if (terminated) {
        utf8 += '\0';
    }
    if (out == nullptr || outSize == 0) {
        return static_cast<int>(utf8.size());
    }
    if (static_cast<std::size_t>(outSize) < utf8.size()) {
        return 0;
    }
    utf8.copy(out, utf8.size());
    return static_cast<int>(utf8.size());
}

namespace {

RecordingSystemCalls *active = nullptr;

#ifndef _WIN32
// Linux has no system to ask: the answers of a session where no other start runs.
const SystemCalls &baseCalls()
{
    static const SystemCalls calls {
        [](const char16_t *, const char16_t *) -> NativeWindow { return nullptr; },
        [](NativeWindow) -> std::uint32_t { return 0; },
        []() -> std::uint32_t { return 1; },
        [](std::uint32_t, std::u16string *path) {
            *path = u"C:\\Brindlewick\\brindlewick.exe";
            return true;
        },
        [](std::uint32_t, std::uint32_t *session) {
            *session = 1;
            return true;
        },
        [](const std::u16string &first, const std::u16string &second) {
            const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
            if (first.size() != second.size()) {
                return false;
            }
            for (std::size_t i = 0; i < first.size(); ++i) {
                if (fold(first[i]) != fold(second[i])) {
                    return false;
                }
            }
            return true;
        },
        [](std::uint32_t) { return true; },
        [](NativeWindow, std::uintptr_t, const void *, std::uint32_t, std::uint32_t, std::intptr_t *) { return false; },
        [](NativeWindow) { return kShowNormal; },
        [](NativeWindow, int) { return true; },
        [](NativeWindow, NativeWindow, int, int, int, int, unsigned) { return true; },
        [](NativeWindow) { return true; },
        [](const char16_t *, bool, bool *alreadyExisted) -> NativeHandle {
            static int mutex = 0;
            *alreadyExisted = false;
            return &mutex;
        },
        [](NativeHandle, std::uint32_t) { return kWaitObject0; },
        []() -> const char16_t * { return u"brindlewick.exe"; },
        [](unsigned, std::uint32_t, const char16_t *text, int length, char *out, int outSize) { return strictWideToUtf8(text, length, out, outSize); },
        [](NativeWindow, unsigned, std::uintptr_t, std::intptr_t) -> std::intptr_t { return 0; },
        [](const char16_t *, const char16_t *, std::uint32_t *) { return false; },
        [](NativeWindow, std::uint32_t, const void *, std::uint32_t) -> long { return 0; },
    };
    return calls;
}
#else
const SystemCalls &baseCalls()
{
    return realSystemCalls();
}
#endif

std::string utf8Of(const void *data, std::uint32_t size)
{
    return { static_cast<const char *>(data), size };
}

RecordingSystemCalls &recorder()
{
    return *active;
}

const SystemCalls recording {
    [](const char16_t *className, const char16_t *title) {
        recorder().calls.emplace_back("findWindow");
        return recorder().findWindow(className, title);
    },
    [](NativeWindow window) {
        recorder().calls.emplace_back("windowProcessId");
        return recorder().windowProcessId(window);
    },
    []() { return recorder().currentProcessId(); },
    [](std::uint32_t processId, std::u16string *path) {
        recorder().calls.push_back("processImagePath " + std::to_string(processId));
        return recorder().processImagePath(processId, path);
    },
    [](std::uint32_t processId, std::uint32_t *session) {
        recorder().calls.push_back("processSessionId " + std::to_string(processId));
        return recorder().processSessionId(processId, session);
    },
    [](const std::u16string &first, const std::u16string &second) { return recorder().samePath(first, second); },
    [](std::uint32_t processId) {
        recorder().calls.push_back("allowSetForegroundWindow " + std::to_string(processId));
        return recorder().allowSetForegroundWindow(processId);
    },
    [](NativeWindow window, std::uintptr_t tag, const void *data, std::uint32_t size, std::uint32_t timeoutMs, std::intptr_t *answer) {
        recorder().calls.push_back("sendCopyData " + (size > 200 ? std::to_string(size) + " bytes" : utf8Of(data, size)));
        return recorder().sendCopyData(window, tag, data, size, timeoutMs, answer);
    },
    [](NativeWindow window) {
        recorder().calls.emplace_back("windowShowCommand");
        return recorder().windowShowCommand(window);
    },
    [](NativeWindow window, int command) {
        recorder().calls.push_back("showWindow " + std::to_string(command));
        return recorder().showWindow(window, command);
    },
    [](NativeWindow window, NativeWindow insertAfter, int x, int y, int width, int height, unsigned flags) {
        recorder().calls.push_back("setWindowPos " + std::to_string(flags));
        return recorder().setWindowPos(window, insertAfter, x, y, width, height, flags);
    },
    [](NativeWindow window) {
        recorder().calls.emplace_back("setForegroundWindow");
        return recorder().setForegroundWindow(window);
    },
    [](const char16_t *name, bool initiallyOwned, bool *alreadyExisted) {
        recorder().calls.push_back(std::string("createMutex") + (initiallyOwned ? " owned" : ""));
        return recorder().createMutex(name, initiallyOwned, alreadyExisted);
    },
    [](NativeHandle handle, std::uint32_t milliseconds) {
        recorder().calls.push_back("waitForSingleObject " + std::to_string(milliseconds));
        return recorder().waitForSingleObject(handle, milliseconds);
    },
    []() { return recorder().commandLine(); },
    [](unsigned codePage, std::uint32_t flags, const char16_t *text, int length, char *out, int outSize) {
        ++recorder().conversions;
        return recorder().wideCharToMultiByte(codePage, flags, text, length, out, outSize);
    },
    [](NativeWindow window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
        recorder().defaultProcessing.emplace_back(window, message);
        return recorder().defWindowProc(window, message, wParam, lParam);
    },
    [](const char16_t *subKey, const char16_t *valueName, std::uint32_t *value) {
        recorder().calls.emplace_back("readUserDword");
        return recorder().readUserDword(subKey, valueName, value);
    },
    [](NativeWindow window, std::uint32_t attribute, const void *value, std::uint32_t size) {
        std::string line = "dwmSetWindowAttribute " + std::to_string(attribute);
        if (size == 4) {
            std::int32_t flag = 0;
            std::memcpy(&flag, value, 4);
            line += " " + std::to_string(flag);
        }
        recorder().calls.push_back(line);
        return recorder().dwmSetWindowAttribute(window, attribute, value, size);
    },
};

} // namespace

RecordingSystemCalls::RecordingSystemCalls()
{
    const SystemCalls &base = baseCalls();
    findWindow = base.findWindow;
    windowProcessId = base.windowProcessId;
    currentProcessId = base.currentProcessId;
    processImagePath = base.processImagePath;
    processSessionId = base.processSessionId;
    samePath = base.samePath;
    allowSetForegroundWindow = base.allowSetForegroundWindow;
    sendCopyData = base.sendCopyData;
    windowShowCommand = base.windowShowCommand;
    showWindow = base.showWindow;
    setWindowPos = base.setWindowPos;
    setForegroundWindow = base.setForegroundWindow;
    createMutex = base.createMutex;
    waitForSingleObject = base.waitForSingleObject;
    commandLine = base.commandLine;
    wideCharToMultiByte = base.wideCharToMultiByte;
    defWindowProc = base.defWindowProc;
    readUserDword = base.readUserDword;
    dwmSetWindowAttribute = base.dwmSetWindowAttribute;
    active = this;
    useSystemCalls(recording);
}

RecordingSystemCalls::~RecordingSystemCalls()
{
    active = nullptr;
    useSystemCalls(baseCalls());
}

std::vector<std::string> RecordingSystemCalls::callsNamed(std::initializer_list<std::string_view> names) const
{
    std::vector<std::string> named;
    for (const std::string &call : calls) {
        for (std::string_view name : names) {
            if (call.compare(0, name.size(), name) == 0 && (call.size() == name.size() || call[name.size()] == ' ')) {
                named.push_back(call);
                break;
            }
        }
    }
    return named;
}

} // namespace bw::winhost::testing
