#pragma once

class QWindow;

namespace bw {

class AppDatabase;
class Preferences;

// How the program ends after a reset: the window is asked to close, the preferences writer saves what
// it holds, the library file is closed after the jobs already sent, and the process exits with code 0.
// Nothing after it runs; the shell's destructors have nothing left that must reach a file.
[[noreturn]] void quitProgram(QWindow *window, Preferences &preferences, AppDatabase &database);

} // namespace bw
