// The writer that PantryKilledWriter kills at a random moment. Over the preferences file named by its
// first argument, it adds one numbered item after another to the pantry, numbered from its second
// argument on, and prints each item's name on a line of its own once its operation has ended. It never
// stops by itself; a failing operation ends it with the failure on its error output.

#include "app/platform/clock.h"
#include "app/platform/filepreferences.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/utils/diagnostics.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<int> addForever(bw::PantryService &pantry, qint64 first)
{
    try {
        for (qint64 number = first;; ++number) {
            const QString name = u"item %1"_s.arg(number);
            co_await pantry.addItem(name);
            std::printf("%s\n", qPrintable(name));
            std::fflush(stdout);
        }
    } catch (...) {
        std::fprintf(stderr, "An addition failed: %s\n", qPrintable(bw::exceptionText(std::current_exception())));
    }
    co_return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool numbered = false;
    const qint64 first = arguments.value(2).toLongLong(&numbered);
    if (arguments.size() != 3 || !numbered) {
        std::fprintf(stderr, "Usage: pantry_writer <preferences file> <first number>\n");
        return 2;
    }
    bw::FilePreferences preferences(arguments.at(1));
    bw::PantryService pantry(preferences, bw::systemClock());
    return QCoro::waitFor(addForever(pantry, first));
}
