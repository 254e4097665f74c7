#pragma once
// The start of the host program: one instance per logon, the process prepared, the engine's project
// described, the main window opened and the message loop run.

#include "host/windows/engineembedding.h"

#include <optional>
#include <string>

namespace bw::winhost {

// The project from the "data" folder beside the executable, never from the working folder: a start from
// a browser's link or a download folder would otherwise load a planted library. None when the executable's
// folder cannot be found or a file the engine needs is missing.
std::optional<EngineProject> engineProjectBeside(const std::u16string &executablePath, std::vector<std::string> arguments);

// The launch link a later start sends: the first link or file path among the arguments, where a file
// named relative to this start's working folder (a start from a console) is sent as its full path, since
// the running instance stands in another folder.
std::string handOverLinkOf(const std::vector<std::string> &arguments);

// A console for a start under a debugger that has none: standard output and error go to it.
void openDebugConsole(EngineEmbedding &embedding);

// GetMessageW, TranslateMessage and DispatchMessageW until the quit message.
void runMessageLoop();

// The whole start on the table in use; the exit code.
int runHost(EngineEmbedding &embedding);

} // namespace bw::winhost
