// The writer that KilledWriterTest kills at a random moment. It commits one recipe with twelve
// ingredient rows after another, each as one job, into the file named by its first argument, the
// recipes numbered from its second argument on, and prints each recipe's id on a line of its own
// once the job has reported success. It never stops by itself; a failing job ends it with the
// failure on its error output.

#include "app/database/appdatabase.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipes.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <exception>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool numbered = false;
    const qint64 first = arguments.value(2).toLongLong(&numbered);
    if (arguments.size() != 3 || !numbered) {
        std::fprintf(stderr, "Usage: database_writer <file> <first number>\n");
        return 2;
    }
    bw::AppDatabase database(arguments.at(1));
    try {
        for (qint64 number = first;; ++number) {
            const QString id = u"written_%1"_s.arg(number);
            QCoro::waitFor(database.transaction([id](bw::Executor &executor) {
                bw::RecipesTable::insert(executor, { .id = id, .cookbookId = u"starter"_s, .title = QString(u"Written "_s % id) });
                for (int row = 0; row < 12; ++row) {
                    bw::IngredientsTable::insert(executor,
                        { .id = QString(id % u"_ing_"_s % QString::number(row)), .recipeId = id, .sortOrder = row, .amount = u"2"_s, .name = u"flour"_s });
                }
            }));
            std::printf("%s\n", qPrintable(id));
            std::fflush(stdout);
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "A write failed: %s\n", error.what());
        return 1;
    }
}
