/*
 * Runs a whole AppRoot over test folders and a fake clock, and checks what trashing, restoring and
 * the start-up purge leave in the database and on disk. Each test seeds rows with SQL jobs and
 * photos with plain files, trashes a recipe through RecipeDao, then restores it through a
 * TrashScreenModel or moves the clock and restarts. Database jobs are waited for one by one, while
 * the model's list follows the database by itself, so tests poll its count before they go on. A
 * model borrows its services from the current root, so it has to be made after a restart and gone
 * before the next.
 */
#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/executor.h"
#include "app/database/syncjournal.h"
#include "app/lifecycle/lifecyclemanager.h"
#include "app/providers/databaseproviders.h"
#include "app/root/approot.h"
#include "app/router/launchlinks.h"
#include "app/ui/screens/settings/trash/trashscreenmodel.h"
#include "app/ui/screens/settings/trash/trashscreenservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/sharedcontrols.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/scopedtimezone.h"
#include "tests/support/testfolders.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Thirty days of 86'400'000 ms each, in the clock's unit; the timestamps in the SQL below are
// ten-digit values in seconds.
constexpr qint64 retentionMillis = 2'592'000'000;

// The whole program over folders that outlive it: a restart is the root destroyed and made again over
// the same folders, with the clock where the test put it.
class Installation
{
public:
    // Starts the program at once, so a test gets a root whose start-up work is already done.
    explicit Installation(qint64 startMillis) : m_clock(startMillis)
    {
        start();
    }

    // Blocks until the database has run the job and hands back its result by value. The wrapping
    // lambda holds a const copy of the job, so a mutable lambda would not compile here.
    template<typename Job>
    auto run(Job job)
    {
        return QCoro::waitFor(m_root->databases().database().run([job](Executor &executor) { return job(executor); }));
    }

    // Takes the seams a user's program would get over these folders and keeps all the listed ones
    // but the clock, which is the fake one. The rest is moved out of `program`, which must not be
    // used after that.
    void start()
    {
        AppRoot::Seams program = AppRoot::userSeams(m_folders.folders(), openDeepLinks({}, m_folders.folders().documents));
        AppRoot::Seams seams { .folders = program.folders,
            .clock = m_clock,
            .preferences = std::move(program.preferences),
            .deepLinks = std::move(program.deepLinks),
            .services = std::move(program.services),
            .makeBarcodeScanner = std::move(program.makeBarcodeScanner) };
        m_root = std::make_unique<AppRoot>(std::move(seams));
        // Waits for the start-up services to finish before the constructor or restart() returns,
        // so that no test looks at the rows too early.
        QCoro::waitFor(m_root->lifecycle().runStartupServices());
        // The start-up jobs (the purge among them) ran before this one.
        run([](Executor &) { return 0; });
    }
    void restart()
    {
        // The old root has to be gone first: the assignment in start() builds the new root before
        // it drops the old one, and two programs would then share the same folders for a while.
        m_root.reset();
        start();
    }

    // The reference dies with the next restart(), as does everything taken from it, so ask for it
    // again afterwards.
    AppRoot &root()
    {
        return *m_root;
    }
    FakeClock &clock()
    {
        return m_clock;
    }
    [[nodiscard]] QString documents() const
    {
        return m_folders.folders().documents;
    }
    // Writes a file below the documents folder, making its parent folders, and returns the full
    // path in the form the image_path columns get here. The file is closed, and so flushed, on
    // return.
    QString photo(const QString &relative, const QByteArray &bytes)
    {
        const QString path = QDir(documents()).filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

private:
    test::TestFolders m_folders;
    FakeClock m_clock;
    // Declared last and so destroyed first, while the clock and the folders it was built over are
    // still there.
    std::unique_ptr<AppRoot> m_root;
};

// A file that can't be opened gives an empty array, which never equals the 64 hex digits of a
// readable one; a photo lost on the way therefore shows up as a difference.
QByteArray sha256Of(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

// Every row that hangs on the recipe, as text, update and deletion times aside.
QStringList rowsOf(Executor &executor, const QString &id)
{
    QStringList rows;
    // Turns each row into one string such as "tags: recipe_id=soup, tag_id=tag_a". Columns come
    // from the result itself, so a column added to a table is compared without a change here.
    const auto add = [&](const QString &table, const QString &sql) {
        for (const ResultRow &row : executor.select(sql, { id })) {
            QStringList fields;
            for (qsizetype column = 0; column < row.columnNames().size(); ++column) {
                const QString &name = row.columnNames().at(column);
                if (name != u"updated_at" && name != u"deleted_at") {
                    fields.append(name + u'=' + row.values().at(column).toDisplayString());
                }
            }
            rows.append(table + u": "_s + fields.join(u", "));
        }
    };
    // The fixed order of the tables and the ORDER BY in each query make two calls comparable as
    // plain lists.
    add(u"recipes"_s, u"SELECT * FROM recipes WHERE id = ?"_s);
    add(u"ingredients"_s, u"SELECT * FROM ingredients WHERE recipe_id = ? ORDER BY sort_order, id"_s);
    add(u"steps"_s, u"SELECT * FROM steps WHERE recipe_id = ? ORDER BY sort_order, id"_s);
    add(u"tags"_s, u"SELECT * FROM recipe_tags WHERE recipe_id = ? ORDER BY tag_id"_s);
    // ?1 is used twice, so the one bound id is looked for at both ends of a link.
    add(u"links"_s, u"SELECT * FROM recipe_links WHERE source_recipe_id = ?1 OR linked_recipe_id = ?1 ORDER BY source_recipe_id, ingredient_id"_s);
    return rows;
}

// 2026-06-20 10:00:00 UTC.
constexpr qint64 june = 1781949600000;

// Gives one recipe rows in every table that rowsOf() reads, trashes it, restarts three days later
// and restores it from the screen's model. The rows and the photo bytes must then equal what was
// noted before the deletion.
TEST(TrashProgram, ARecipeComesBackWholeAfterARestart)
{
    Installation installation(june);
    const QString cover = installation.photo(u"images/soup.jpg"_s, "cover bytes");
    const QString firstStep = installation.photo(u"images/steps/step_soup_1.jpg"_s, "first step");
    const QString secondStep = installation.photo(u"images/steps/step_soup_2.jpg"_s, "second step");
    installation.run([&](Executor &executor) {
        executor.execute(u"INSERT INTO recipes (id, cookbook_id, title, image_path, rating, nutrition_json, created_at, updated_at) "
                         "VALUES ('soup', 'starter', 'Soup', ?, 4, '{\"calories\":210}', 1781900000, 1781900000)"_s,
            { cover });
        executor.execute(
            u"INSERT INTO recipes (id, cookbook_id, title, created_at, updated_at) VALUES ('stock', 'starter', 'Stock', 1781900000, 1781900000)"_s);
        executor.execute(u"INSERT INTO recipes (id, cookbook_id, title, created_at, updated_at) VALUES ('stew', 'starter', 'Stew', 1781900000, 1781900000)"_s);
        for (int line = 0; line < 12; ++line) {
            executor.execute(u"INSERT INTO ingredients (id, recipe_id, sort_order, name, amount, unit) VALUES (?, 'soup', ?, ?, ?, 'g')"_s,
                { SqlValue(u"soup_i"_s + QString::number(line)),
                    SqlValue(qint64(line)),
                    SqlValue(line == 4 ? u"__header__"_s : u"part "_s + QString::number(line)),
                    SqlValue(line * 10.0) });
        }
        // The ingredient of the other recipe that the second link below hangs on.
        executor.execute(u"INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('stew_i0', 'stew', 0, 'soup')"_s);
        for (int step = 0; step < 8; ++step) {
            executor.execute(u"INSERT INTO steps (id, recipe_id, sort_order, instruction, image_path) VALUES (?, 'soup', ?, ?, ?)"_s,
                { SqlValue(u"soup_s"_s + QString::number(step)),
                    SqlValue(qint64(step)),
                    SqlValue(u"step "_s + QString::number(step)),
                    step == 1       ? SqlValue(firstStep)
                        : step == 5 ? SqlValue(secondStep)
                                    : SqlValue() });
        }
        for (const QString &tag : { u"tag_a"_s, u"tag_b"_s, u"tag_c"_s }) {
            // OR IGNORE lets the insert pass if the tag is there already.
            executor.execute(u"INSERT OR IGNORE INTO tags (id, name) VALUES (?, ?)"_s, { tag, tag });
            executor.execute(u"INSERT INTO recipe_tags (recipe_id, tag_id) VALUES ('soup', ?)"_s, { tag });
        }
        // One link leads from the soup to the stock, the next from the stew to the soup, so the
        // recipe stands at both ends.
        executor.execute(u"INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id, scale, sort_order, created_at) "
                         "VALUES ('soup', 'soup_i2', 'stock', 1.0, 0, 1781900000)"_s);
        executor.execute(u"INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id, scale, sort_order, created_at) "
                         "VALUES ('stew', 'stew_i0', 'soup', 0.5, 0, 1781900000)"_s);
        return 0;
    });
    const QStringList before = installation.run([](Executor &executor) { return rowsOf(executor, u"soup"_s); });
    // 26 rows in all. Without this check two empty lists would compare as equal further down.
    ASSERT_EQ(before.size(), 1 + 12 + 8 + 3 + 2);
    const QList<QByteArray> photos { sha256Of(cover), sha256Of(firstStep), sha256Of(secondStep) };

    installation.run([](Executor &executor) { return RecipeDao(executor).softDeleteRecipe(u"soup"_s); });
    // Three days are well inside the thirty, so the purge at the restart has to leave the recipe
    // alone.
    installation.clock().advanceMillis(3 * 86'400'000LL);
    installation.restart();

    TrashScreenModel model;
    model.setServices(&installation.root().trashScreen());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.count() == 1; }, 5000));
    // The spy must listen before restore() is called, or it could miss the signal.
    QSignalSpy restored(&model, &TrashScreenModel::restored);
    model.restore(u"soup"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return restored.count() == 1; }, 5000));
    EXPECT_EQ(restored.first().at(1).toString(), u"\"Soup\" restored"_s);

    EXPECT_EQ(installation.run([](Executor &executor) { return rowsOf(executor, u"soup"_s); }), before);
    // The outer parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ((QList<QByteArray> { sha256Of(cover), sha256Of(firstStep), sha256Of(secondStep) }), photos);
    // rowsOf() leaves deleted_at out, so the end of the deletion is checked by itself.
    EXPECT_FALSE(installation.run([](Executor &executor) { return RecipeDao(executor).getRecipeById(u"soup"_s); })->deletedAt().has_value());
}

// Restores the same recipe twice: first while another cookbook is still live, then when none is.
// Its own cookbook is deleted both times.
TEST(TrashProgram, ARestoredRecipeWithoutItsCookbookFindsAHome)
{
    Installation installation(june);
    installation.run([](Executor &executor) {
        executor.execute(u"INSERT INTO cookbooks (id, name, created_at, updated_at) VALUES ('gone', 'Gone', 1781000000, 1781000000)"_s);
        executor.execute(u"INSERT INTO recipes (id, cookbook_id, title, created_at, updated_at) VALUES ('orphan', 'gone', 'Orphan', 1781000000, 1781000000)"_s);
        // The recipe goes to the trash first, and its cookbook is marked as deleted after it with
        // plain SQL.
        RecipeDao(executor).softDeleteRecipe(u"orphan"_s);
        return executor.execute(u"UPDATE cookbooks SET deleted_at = 1781900000 WHERE id = 'gone'"_s);
    });
    // Dereferences the result without a check, so it may only be called while the recipe's row
    // exists.
    const auto homeOf = [&] { return installation.run([](Executor &executor) { return RecipeDao(executor).getRecipeById(u"orphan"_s)->cookbookId(); }); };
    TrashScreenModel model;
    model.setServices(&installation.root().trashScreen());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.count() == 1; }, 5000));
    model.restore(u"orphan"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.count() == 0; }, 5000));
    EXPECT_EQ(homeOf(), u"starter"_s) << "the oldest own live cookbook";

    // With no live cookbook left, a new "My Recipes".
    installation.run([](Executor &executor) {
        RecipeDao(executor).softDeleteRecipe(u"orphan"_s);
        // The first restore moved the recipe to 'starter', so it is put back into the deleted
        // cookbook. The next update has no WHERE and marks every cookbook as deleted, 'starter'
        // included.
        executor.execute(u"UPDATE recipes SET cookbook_id = 'gone' WHERE id = 'orphan'"_s);
        return executor.execute(u"UPDATE cookbooks SET deleted_at = 1781900000"_s);
    });
    // The same model is still open and sees the second deletion by itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.count() == 1; }, 5000));
    model.restore(u"orphan"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.count() == 0; }, 5000));
    const QString home = homeOf();
    // The new id is built from the clock's milliseconds. This test never moves the clock from
    // `june`, so it expects cookbook_1781949600000.
    EXPECT_EQ(home, u"cookbook_"_s + QString::number(installation.clock().nowMillis()));
    EXPECT_EQ(installation.run(
                  [home](Executor &executor) { return executor.selectFirst(u"SELECT name FROM cookbooks WHERE id = ?"_s, { home })->value(u"name").toText(); }),
        u"My Recipes"_s);
}

// The start-up purge, by whole seconds after the deletion: the recipe's rows go with one tombstone, and
// its photos with them, but not a photo another recipe names, nor a file outside the photo folder.
TEST(TrashProgram, TheStartUpPurgeComesThirtyDaysOfSecondsAfterTheDeletion)
{
    struct Case
    {
        const char *zone;
        // Noon on the day before the spring change in Berlin, and an ordinary June day.
        qint64 deletedMillis;
    };
    // The Berlin case is 11:00 UTC on 28 March 2026. Thirty times 24 hours later the wall clock
    // there reads 13:00, not 12:00, on 27 April, so counting calendar days would purge an hour
    // early and fail the first check below.
    for (const Case &c : { Case { "UTC", june }, Case { "Europe/Berlin", 1774695600000 } }) {
        const test::ScopedTimeZone zone(c.zone);
        // A new installation for each case, so nothing carries over from one zone to the next.
        Installation installation(c.deletedMillis);
        const QString cover = installation.photo(u"images/old.jpg"_s, "old");
        const QString shared = installation.photo(u"images/shared.jpg"_s, "shared");
        const QString outside = installation.photo(u"exports/outside.jpg"_s, "outside");
        installation.run([&](Executor &executor) {
            executor.execute(
                u"INSERT INTO recipes (id, cookbook_id, title, image_path, created_at, updated_at) VALUES ('old', 'starter', 'Old', ?, 1, 1)"_s, { cover });
            executor.execute(
                u"INSERT INTO recipes (id, cookbook_id, title, image_path, created_at, updated_at) VALUES ('live', 'starter', 'Live', ?, 1, 1)"_s, { shared });
            // The purged recipe names this photo too, but the 'live' recipe still does afterwards,
            // which is what keeps the file.
            executor.execute(u"INSERT INTO steps (id, recipe_id, sort_order, instruction, image_path) VALUES ('old_s0', 'old', 0, 'a', ?)"_s, { shared });
            executor.execute(u"INSERT INTO steps (id, recipe_id, sort_order, instruction, image_path) VALUES ('old_s1', 'old', 1, 'b', ?)"_s, { outside });
            return RecipeDao(executor).softDeleteRecipe(u"old"_s);
        });
        // Reads the table directly with no condition on deleted_at, so a trashed recipe counts as
        // 1 and only a purged one as 0.
        const auto stored
            = [&] { return installation.run([](Executor &executor) { return executor.select(u"SELECT id FROM recipes WHERE id = 'old'"_s).size(); }); };

        installation.clock().setMillis(c.deletedMillis + retentionMillis - 1000);
        installation.restart();
        EXPECT_EQ(stored(), 1) << c.zone << ": one second short";
        {
            // The block ends the model's life before the next restart destroys the root that its
            // services belong to.
            TrashScreenModel model;
            model.setServices(&installation.root().trashScreen());
            ASSERT_TRUE(QTest::qWaitFor([&] { return model.count() == 1; }, 5000));
            // One second is left, which is zero whole days, and zero reads as "Expires today".
            EXPECT_EQ(model.data(model.index(0), TrashScreenModel::DaysLeftTextRole).toString(), u"Expires today"_s) << c.zone;
        }

        installation.clock().setMillis(c.deletedMillis + retentionMillis + 1000);
        installation.restart();
        EXPECT_EQ(stored(), 0) << c.zone;
        EXPECT_EQ(installation.run([](Executor &executor) { return executor.select(u"SELECT id FROM steps WHERE recipe_id = 'old'"_s).size(); }), 0);
        // Other entries in the journal are passed over; just those for this recipe count, and
        // there must be exactly one.
        EXPECT_EQ(installation.run([](Executor &executor) {
            qsizetype tombstones = 0;
            for (const JournalEntry &entry : SyncJournal::pendingDeletions(executor)) {
                tombstones += entry.entity == u"recipes" && entry.entityId == u"old" ? 1 : 0;
            }
            return tombstones;
        }),
            1);
        EXPECT_FALSE(QFile::exists(cover)) << c.zone;
        EXPECT_TRUE(QFile::exists(shared)) << c.zone;
        // After the purge no row names this file any more. It stays because it lies in exports/
        // and not in images/.
        EXPECT_TRUE(QFile::exists(outside)) << c.zone;
    }
}

} // namespace
} // namespace bw
