#include "app/root/quitapp.h"

#include "app/database/appdatabase.h"
#include "app/platform/filepreferences.h"
#include "app/utils/diagnostics.h"

#include <QWindow>

#include <cstdio>
#include <unistd.h>

namespace bw {

void quitProgram(QWindow *window, Preferences &preferences, AppDatabase &database)
{
    if (window) {
        window->close();
    }
    if (auto *file = dynamic_cast<FilePreferences *>(&preferences); file && !file->flush()) {
        diag(u"Reset", QStringLiteral("The preferences could not be saved before the program ended"));
    }
    database.close();
    std::fflush(stdout);
    std::fflush(stderr);
    // The event loop and the objects' destructors would send more work to the closed library; the
    // process ends here, its files complete.
    ::_exit(0);
}

} // namespace bw
