/*
 * Carries a start from its command line to the end of its message loop. runHost first settles
 * which instance runs, since a later start only hands over its link and leaves with 0; the one
 * that stays prepares its console and COM, checks the engine's files and opens the window. The
 * argument list is read once and used twice, so handOverLinkOf must read it before
 * engineProjectBeside takes it by move. Missing files or a window that does not open end with exit
 * code 1.
 */
#include "host/windows/entry.h"

#include "host/windows/hostwindow.h"
#include "host/windows/singleinstance.h"
#include "host/windows/text.h"

#include <windows.h>

#include <objbase.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace bw::winhost {

namespace {

constexpr char16_t kAssetsFolder[] = u"data\\assets";
constexpr char16_t kIcuData[] = u"data\\icudtl.dat";
constexpr char16_t kApplicationLibrary[] = u"data\\app.so";

// A path of the wrong kind counts as missing: a folder named app.so fails the check for a file.
bool exists(const std::u16string &path, bool folder)
{
    const DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t *>(path.c_str()));
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    return ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == folder;
}

std::u16string executablePath()
{
    std::wstring buffer(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    // A returned length that fills the buffer means the path was cut short, so it fails like 0
    // does. The empty path has no separator, and engineProjectBeside then gives no project.
    if (length == 0 || length >= buffer.size()) {
        return {};
    }
    return { reinterpret_cast<const char16_t *>(buffer.data()), length };
}

std::wstring wideOf(const std::string &utf8)
{
    // The first call only measures. Malformed UTF-8 gives 0 because of MB_ERR_INVALID_CHARS, and
    // so does an empty argument, so both come back as empty text.
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
    return text;
}

// The full path of an argument that names an existing file from the working folder, or none.
std::optional<std::string> fullPathOfFile(const std::string &argument)
{
    const std::wstring relative = wideOf(argument);
    if (relative.empty()) {
        return std::nullopt;
    }
    const DWORD attributes = GetFileAttributesW(relative.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    std::wstring full(32768, L'\0');
    const DWORD length = GetFullPathNameW(relative.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    // For a buffer that is too small the call returns the size it needs, so this one test covers
    // failure and overflow.
    if (length == 0 || length >= full.size()) {
        return std::nullopt;
    }
    full.resize(length);
    full.push_back(L'\0');
    return toUtf8(reinterpret_cast<const char16_t *>(full.c_str()));
}

} // namespace

std::string handOverLinkOf(const std::vector<std::string> &arguments)
{
    std::vector<std::string> candidates;
    for (const std::string &argument : arguments) {
        // Each argument is tried alone: a link is kept as written, the rest are looked up on disk,
        // and an option that names no file drops out.
        if (!launchLinkOf({ argument }).empty()) {
            candidates.push_back(argument);
        } else if (std::optional<std::string> full = fullPathOfFile(argument)) {
            candidates.push_back(*full);
        }
    }
    return launchLinkOf(candidates);
}

std::optional<EngineProject> engineProjectBeside(const std::u16string &path, std::vector<std::string> arguments)
{
    const std::size_t separator = path.find_last_of(u"\\/");
    if (separator == std::u16string::npos) {
        return std::nullopt;
    }
    const std::u16string folder = path.substr(0, separator + 1);
    EngineProject project;
    project.assetsPath = folder + kAssetsFolder;
    project.icuDataPath = folder + kIcuData;
    project.applicationLibraryPath = folder + kApplicationLibrary;
    project.entryPointArguments = std::move(arguments);
    if (!exists(project.assetsPath, true) || !exists(project.icuDataPath, false) || !exists(project.applicationLibraryPath, false)) {
        return std::nullopt;
    }
    return project;
}

void openDebugConsole(EngineEmbedding &embedding)
{
    if (!AllocConsole()) {
        return;
    }
    FILE *stream = nullptr;
    if (freopen_s(&stream, "CONOUT$", "w", stdout) != 0) {
        _dup2(_fileno(stdout), 1);
    }
    if (freopen_s(&stream, "CONOUT$", "w", stderr) != 0) {
        _dup2(_fileno(stdout), 2);
    }
    std::ios::sync_with_stdio();
    embedding.resyncOutputStreams();
}

void runMessageLoop()
{
    MSG message {};
    // GetMessageW returns 0 for WM_QUIT and -1 for an error; the comparison ends the loop on both,
    // where a plain truth test would carry on after -1.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

int runHost(EngineEmbedding &embedding)
{
    // Libraries load from the system's folders and the executable's, never from the working folder.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);

    std::vector<std::string> arguments = launchArguments();
    if (settleSingleInstance(kWindowTitle, handOverLinkOf(arguments)) == StartRole::HandedOver) {
        return 0;
    }
    // A start from a terminal writes to that terminal's console; a new one is opened only when
    // attaching fails and a debugger is present.
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent()) {
        openDebugConsole(embedding);
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    std::optional<EngineProject> project = engineProjectBeside(executablePath(), std::move(arguments));
    if (!project) {
        CoUninitialize();
        return 1;
    }
    auto window = std::make_unique<HostWindow>(embedding, std::move(*project));
    if (!window->openWindow(kWindowTitle, { kMainWindowPlacement.x, kMainWindowPlacement.y }, { kMainWindowPlacement.width, kMainWindowPlacement.height })) {
        window.reset();
        CoUninitialize();
        return 1;
    }
    window->setQuitWhenClosed(true);
    runMessageLoop();
    CoUninitialize();
    window.reset();
    return 0;
}

} // namespace bw::winhost
