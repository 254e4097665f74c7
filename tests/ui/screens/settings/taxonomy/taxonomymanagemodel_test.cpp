/*
 * Runs one set of tests over the model behind both the categories and the courses screen, with a
 * KindCase giving what differs between them. The model lists the locked built-in entries first and
 * the selected cookbook's custom ones after them, so the number of built-ins is also the row of
 * the first custom entry. Tests change entries through the model, wait until no job is running,
 * and check the rows, the stored entries and the sync journal. Restoring the defaults takes two
 * steps, askRestore() and then restore(), as long as there are custom entries to delete.
 */
#include "app/ui/screens/settings/taxonomy/taxonomymanagemodel.h"

#include "app/data/categorydata.h"
#include "app/database/daos/customtaxonomydao.h"
#include "app/database/daos/recipelistpages.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/recipes.h"
#include "app/l10n/applocalizations.h"
#include "app/ui/screens/recipe/browse/browseentries.h"
#include "tests/ui/screens/settings/taxonomy/taxonomytesting.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

using Kind = TaxonomyManageModel::Kind;

// The two screens differ only by the table, so most cases run for both.
struct KindCase
{
    // Holds the expected values for one kind. The journal text is the entity name under which the
    // sync journal files that kind's entries.
    Kind kind;
    int builtIns;
    QString idPrefix;
    QString defaultEmoji;
    QString journal;
};

const KindCase categoriesCase { Kind::Categories, 17, u"custom_category_"_s, u"\U0001F4C1"_s, u"customCategories"_s };
// The plate emoji is two code points: U+FE0F asks for the colourful form. The stored default has
// to match both to be equal.
const KindCase coursesCase { Kind::Courses, 9, u"course_"_s, u"\U0001F37D\uFE0F"_s, u"customCourses"_s };

class TaxonomyManageModelTest : public testing::TestWithParam<KindCase>
{
protected:
    // The kind is set before the services, so that the first load is already for the right table.
    TaxonomyManageModelTest()
    {
        model.setKind(GetParam().kind);
        model.setServices(&library.services);
        settle();
    }

    // Lets the event loop run until the model's jobs are done, at most 5 seconds. Without it the
    // checks could read rows from before the write.
    void settle()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return model.running() == 0; }, 5000));
    }
    QVariant at(int row, int role) const
    {
        return model.data(model.index(row), role);
    }
    // Skips the built-in rows and keeps the order of the list, so callers check the sorting too.
    QStringList customTitles() const
    {
        QStringList titles;
        for (int row = GetParam().builtIns; row < model.rowCount(); ++row) {
            titles.append(at(row, TaxonomyManageModel::TitleRole).toString());
        }
        return titles;
    }
    // Custom rows are sorted by name, so this is the entry just added only when it is the sole
    // custom one. Without custom entries it gives a built-in id.
    QString lastId() const
    {
        return at(model.rowCount() - 1, TaxonomyManageModel::IdRole).toString();
    }
    // One shape for the rows of both tables, so the tests need not tell categories from courses.
    struct Stored
    {
        QString id;
        QString cookbookId;
        QString name;
        QString emoji;
        qint64 sortOrder;
    };
    QList<Stored> stored(const QString &cookbookId)
    {
        const bool categories = GetParam().kind == Kind::Categories;
        // The kind and the cookbook are captured by value, so the job holds its own copies.
        return library.run([categories, cookbookId](Executor &executor) {
            QList<Stored> rows;
            CustomTaxonomyDao dao(executor);
            if (categories) {
                for (const CustomCategory &row : dao.getCustomCategories(cookbookId)) {
                    rows.append({ row.id(), row.cookbookId(), row.name(), row.emoji(), row.sortOrder() });
                }
            } else {
                for (const CustomCourse &row : dao.getCustomCourses(cookbookId)) {
                    rows.append({ row.id(), row.cookbookId(), row.name(), row.emoji(), row.sortOrder() });
                }
            }
            return rows;
        });
    }
    QStringList tombstones()
    {
        const QString journal = GetParam().journal;
        return library.run([journal](Executor &executor) {
            QStringList ids;
            // The journal lists deletions of all entities together, so only those of this kind are
            // kept. Sorting makes the result independent of the journal's order.
            for (const JournalEntry &entry : SyncJournal::pendingDeletions(executor)) {
                if (entry.entity == journal) {
                    ids.append(entry.entityId);
                }
            }
            ids.sort();
            return ids;
        });
    }
    void add(const QString &name, const QString &emoji = {})
    {
        // A failed assertion leaves this helper only, not the test that called it. The name is
        // printed so that the failing add can be recognised.
        ASSERT_TRUE(model.add(name, emoji)) << name.toStdString();
        settle();
    }

    TaxonomyLibrary library;
    TaxonomyManageModel model;
};

TEST_P(TaxonomyManageModelTest, ACookbookWithoutEntriesListsTheBuiltInOnesLockedAndLocalised)
{
    EXPECT_FALSE(model.loading());
    ASSERT_EQ(model.count(), GetParam().builtIns);
    for (int row = 0; row < model.count(); ++row) {
        EXPECT_TRUE(at(row, TaxonomyManageModel::BuiltInRole).toBool()) << row;
        EXPECT_EQ(at(row, TaxonomyManageModel::SubtitleRole).toString(), u"Built-in"_s) << row;
    }
    // The two kinds have their built-in entries in separate tables, and the first of them is
    // expected in row 0.
    const QString firstId
        = GetParam().kind == Kind::Categories ? CategoryData::categories().front().id.toString() : CourseData::courses().front().id.toString();
    EXPECT_EQ(at(0, TaxonomyManageModel::IdRole).toString(), firstId);

    // A built-in entry is neither edited nor deleted.
    EXPECT_FALSE(model.edit(firstId, u"Mine"_s, {}));
    // remove() reports nothing back, so the unchanged number of rows has to show that it was
    // ignored.
    model.remove(firstId);
    settle();
    EXPECT_EQ(model.count(), GetParam().builtIns);

    const QString english = at(0, TaxonomyManageModel::TitleRole).toString();
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The model was given no catalogue of its own; it follows the language of the library's
    // catalogue. The titles are there at once, without a reload.
    library.catalogue.setLanguage(u"de"_s);
    EXPECT_EQ(changed.count(), 1);
    const QString german = at(0, TaxonomyManageModel::TitleRole).toString();
    EXPECT_NE(german, english);
    EXPECT_EQ(at(0, TaxonomyManageModel::SubtitleRole).toString(), library.catalogue.texts().taxonomyBuiltIn());
    EXPECT_EQ(model.title(),
        GetParam().kind == Kind::Categories ? library.catalogue.texts().settingsManageCategories() : library.catalogue.texts().settingsManageCourses());
}

TEST_P(TaxonomyManageModelTest, CustomEntriesFollowInByteOrderTrimmedWithTheirDefaults)
{
    QSignalSpy added(&model, &TaxonomyManageModel::added);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    EXPECT_FALSE(model.add(u"   "_s, u"🥗"_s)) << "a blank name writes nothing";
    add(u"apple"_s, u" 🍎 "_s);
    // An emoji of blanks counts as none and is replaced by the kind's default, while the name
    // loses its outer blanks.
    add(u"  Zucchini "_s, u"   "_s);
    // Named like a built-in entry and like the custom one: another entry all the same.
    add(u"apple"_s, u"🍏"_s);
    // Names need not be unique, not even against the built-in ones, since entries are told apart
    // by their id.
    add(at(0, TaxonomyManageModel::TitleRole).toString());

    ASSERT_EQ(added.count(), 4);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(model.count(), GetParam().builtIns + 4);
    const QString builtInName = at(0, TaxonomyManageModel::TitleRole).toString();
    QStringList expected { builtInName, u"Zucchini"_s, u"apple"_s, u"apple"_s };
    // Compares the UTF-8 bytes, not the alphabet of a language: "Z" is 0x5A and "a" is 0x61, so
    // "Zucchini" comes before "apple".
    std::sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) { return a.toUtf8() < b.toUtf8(); });
    EXPECT_EQ(customTitles(), expected);

    const QList<Stored> rows = stored(u"starter"_s);
    ASSERT_EQ(rows.size(), 4);
    const auto zucchini = std::find_if(rows.cbegin(), rows.cend(), [](const Stored &row) { return row.name == u"Zucchini"_s; });
    ASSERT_NE(zucchini, rows.cend());
    EXPECT_EQ(zucchini->emoji, GetParam().defaultEmoji);
    // The stored order is 0 and not a running number, so it does not carry the sequence in which
    // entries were added.
    EXPECT_EQ(zucchini->sortOrder, 0);
    const auto apple = std::find_if(rows.cbegin(), rows.cend(), [](const Stored &row) { return row.name == u"apple"_s; });
    // Two rows are called "apple". The search stops at the first one the DAO returns, which is
    // expected to be the one added first.
    EXPECT_EQ(apple->emoji, u"🍎"_s);
    for (const Stored &row : rows) {
        EXPECT_TRUE(row.id.startsWith(GetParam().idPrefix)) << row.id.toStdString();
        EXPECT_EQ(row.cookbookId, u"starter"_s);
    }
    for (int row = GetParam().builtIns; row < model.count(); ++row) {
        EXPECT_FALSE(at(row, TaxonomyManageModel::BuiltInRole).toBool());
        EXPECT_EQ(at(row, TaxonomyManageModel::SubtitleRole).toString(), u"Custom"_s);
    }
}

TEST_P(TaxonomyManageModelTest, TwoAddsInOneMillisecondGiveTwoEntries)
{
    // There is no wait between the two calls and the clock stands still, so both see the same
    // millisecond. An id made of the time alone would be the same for both.
    ASSERT_TRUE(model.add(u"One"_s, {}));
    ASSERT_TRUE(model.add(u"Two"_s, {}));
    settle();

    const QList<Stored> rows = stored(u"starter"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_NE(rows.at(0).id, rows.at(1).id);
    EXPECT_EQ(customTitles(), QStringList({ u"One"_s, u"Two"_s }));
}

TEST_P(TaxonomyManageModelTest, AnEditWritesTheTrimmedNameAndEmojiWithItsTouchedEntry)
{
    add(u"Vegan"_s, u"🌱"_s);
    const QString id = lastId();
    // Moves the clock away from the time of the add, so the journal time checked below can only
    // come from the edit.
    library.clock.advanceMillis(60'000);
    QSignalSpy edited(&model, &TaxonomyManageModel::edited);

    // A blank name is refused even though the emoji is fine; the call as a whole writes nothing.
    EXPECT_FALSE(model.edit(id, u"  "_s, u"🥦"_s));
    ASSERT_TRUE(model.edit(id, u" Plant based "_s, u""_s));
    settle();

    ASSERT_EQ(edited.count(), 1);
    const QList<Stored> rows = stored(u"starter"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().name, u"Plant based"_s);
    // An empty emoji in an edit does not keep the old one but sets the kind's default.
    EXPECT_EQ(rows.first().emoji, GetParam().defaultEmoji);
    const QString journal = GetParam().journal;
    const QHash<QString, QDateTime> touched = library.run([journal](Executor &executor) { return SyncJournal::touched(executor, journal); });
    EXPECT_EQ(touched.value(id), library.clock.nowLocal());
    EXPECT_EQ(customTitles(), QStringList({ u"Plant based"_s }));
}

TEST_P(TaxonomyManageModelTest, ADeleteAsksByNameAndLeavesATombstone)
{
    add(u"Vegan"_s);
    const QString id = lastId();
    const QString what = GetParam().kind == Kind::Categories ? u"category"_s : u"course"_s;
    // Apart from the entry's name, only the word for the kind differs between the two questions.
    EXPECT_EQ(model.deleteQuestion(id), u"Delete \"Vegan\"? Recipes using this "_s + what + u" will become uncategorized."_s);
    QSignalSpy removed(&model, &TaxonomyManageModel::removed);

    model.remove(id);
    settle();

    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(model.count(), GetParam().builtIns);
    EXPECT_TRUE(stored(u"starter"_s).isEmpty());
    // The row is gone from the table, but its id stays in the journal as a pending deletion for
    // the sync.
    EXPECT_EQ(tombstones(), QStringList({ id }));
}

TEST_P(TaxonomyManageModelTest, EachCookbookHasItsOwnEntriesAndNoneSelectedIsTheStarterOne)
{
    library.run([](Executor &executor) {
        // The two cookbooks are created in the table because the test needs more than the starter
        // one.
        executor.execute(u"INSERT INTO cookbooks (id, name) VALUES ('book_a', 'A'), ('book_b', 'B')"_s);
        return 0;
    });
    add(u"Starter's"_s);
    library.selectedCookbook = u"book_a"_s;
    // The test changes the selection without telling the model, so reload() is needed to make it
    // read the new cookbook's entries.
    model.reload();
    settle();
    EXPECT_TRUE(customTitles().isEmpty()) << "the starter cookbook's entry is not A's";
    add(u"Of A"_s);
    library.selectedCookbook = u"book_b"_s;
    model.reload();
    settle();
    EXPECT_TRUE(customTitles().isEmpty());
    add(u"Of B"_s);

    QSignalSpy question(&model, &TaxonomyManageModel::restoreQuestion);
    model.askRestore();
    settle();
    ASSERT_EQ(question.count(), 1);
    // Carries out the question just asked. It was asked for book_b, so only that cookbook's entry
    // may go; the entries of book_a and the starter cookbook are checked below.
    model.restore();
    settle();

    EXPECT_TRUE(stored(u"book_b"_s).isEmpty());
    ASSERT_EQ(stored(u"book_a"_s).size(), 1);
    EXPECT_EQ(stored(u"book_a"_s).first().name, u"Of A"_s);
    ASSERT_EQ(stored(u"starter"_s).size(), 1);
    // With nothing selected the starter cookbook applies, so its entry from the beginning is
    // listed again.
    library.selectedCookbook.clear();
    model.reload();
    settle();
    EXPECT_EQ(customTitles(), QStringList({ u"Starter's"_s }));
}

TEST_P(TaxonomyManageModelTest, RestoringDefaultsAsksFirstNamingHowManyGo)
{
    add(u"One"_s);
    add(u"Two"_s);
    add(u"Three"_s);
    QSignalSpy question(&model, &TaxonomyManageModel::restoreQuestion);
    QSignalSpy restored(&model, &TaxonomyManageModel::restored);

    model.askRestore();
    settle();
    ASSERT_EQ(question.count(), 1);
    const QString what = GetParam().kind == Kind::Categories ? u"categories"_s : u"courses"_s;
    EXPECT_EQ(question.first().at(0).toString(), u"Restore Defaults?"_s);
    // The number comes from the entries found when the question is asked, here the three added
    // above.
    EXPECT_EQ(question.first().at(1).toString(), u"This deletes the 3 custom "_s + what + u" of this cookbook. The built-in "_s + what + u" stay."_s);
    // Asking alone must not show the success message; it belongs to a finished restore.
    EXPECT_EQ(library.snackbar.current(), nullptr);

    // Cancelled: nothing goes, and a later restore without a question does nothing.
    model.cancelRestore();
    model.restore();
    settle();
    EXPECT_EQ(stored(u"starter"_s).size(), 3);
    EXPECT_EQ(restored.count(), 0);

    model.askRestore();
    settle();
    // A cancelled question can be asked again, and the restore after it works as usual.
    ASSERT_EQ(question.count(), 2);
    model.restore();
    settle();
    ASSERT_EQ(restored.count(), 1);
    EXPECT_TRUE(stored(u"starter"_s).isEmpty());
    // Each deleted entry leaves its own tombstone, so the restore can reach other devices through
    // the sync.
    EXPECT_EQ(tombstones().size(), 3);
    EXPECT_EQ(model.count(), GetParam().builtIns);
    ASSERT_NE(library.snackbar.current(), nullptr);
    EXPECT_EQ(library.snackbar.current()->message(), u"Custom items deleted, defaults restored"_s);
}

TEST_P(TaxonomyManageModelTest, RestoringWithoutCustomEntriesWritesNothingAndShowsTheBanner)
{
    QSignalSpy question(&model, &TaxonomyManageModel::restoreQuestion);
    QSignalSpy restored(&model, &TaxonomyManageModel::restored);
    // Counts changes to the tables of the database, so even a delete that found nothing but was
    // still reported as a change would show here.
    QSignalSpy written(&library.databases.database(), &AppDatabase::tablesChanged);

    model.askRestore();
    settle();

    // With nothing to lose there is nothing to ask: askRestore() goes straight on to the restored
    // signal and the message, without a call to restore().
    EXPECT_EQ(question.count(), 0);
    EXPECT_EQ(restored.count(), 1);
    EXPECT_EQ(written.count(), 0);
    ASSERT_NE(library.snackbar.current(), nullptr);
    EXPECT_EQ(library.snackbar.current()->message(), u"Custom items deleted, defaults restored"_s);
}

TEST_P(TaxonomyManageModelTest, AFailedWriteSendsNoSignalSoTheDialogStaysOpen)
{
    // A library that refuses every new entry.
    library.run([](Executor &executor) {
        // RAISE(ABORT) makes SQLite fail the INSERT and undo it, so the model meets a real error
        // from the database. Both tables get a trigger so the test fits either kind.
        executor.execute(u"CREATE TRIGGER refuse_custom BEFORE INSERT ON custom_categories BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
        executor.execute(u"CREATE TRIGGER refuse_course BEFORE INSERT ON custom_courses BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
        return 0;
    });
    QSignalSpy added(&model, &TaxonomyManageModel::added);

    // The name passes the check made at once, so add() returns true although the write then fails.
    // True means that the write was started, not that it succeeded.
    ASSERT_TRUE(model.add(u"Vegan"_s, {}));
    settle();

    EXPECT_EQ(added.count(), 0);
    EXPECT_EQ(model.count(), GetParam().builtIns);
}

// The returned words end up in the test names, so a failure tells which kind it concerns.
INSTANTIATE_TEST_SUITE_P(Kinds, TaxonomyManageModelTest, testing::Values(categoriesCase, coursesCase), [](const testing::TestParamInfo<KindCase> &info) {
    return info.param.kind == Kind::Categories ? std::string("Categories") : std::string("Courses");
});

// Runs for courses only and builds its own library and model, as it does not need the parameter.
// The library is declared first because the model uses its services until it is destroyed.
TEST(TaxonomyManageModelCourses, ADeletedCourseLeavesItsRecipesWithTheIdListedWithoutACourse)
{
    TaxonomyLibrary library;
    TaxonomyManageModel model;
    model.setKind(Kind::Courses);
    model.setServices(&library.services);
    ASSERT_TRUE(model.add(u"Brunch"_s, {}));
    ASSERT_TRUE(QTest::qWaitFor([&model] { return model.running() == 0; }, 5000));
    // "Brunch" is the only custom course, so it is the last row.
    const QString courseId = model.data(model.index(model.rowCount() - 1), TaxonomyManageModel::IdRole).toString();
    library.run([courseId](Executor &executor) {
        RecipesTable::insert(executor, { .id = u"recipe_1"_s, .cookbookId = u"starter"_s, .title = u"Eggs"_s, .courseId = courseId });
        return 0;
    });
    // Lists the recipes whose course is not recognised. The live custom courses are read anew on
    // each call, so the same lambda gives the state before and after the delete.
    const auto withoutCourse = [&library] {
        return library.run([](Executor &executor) {
            QSet<QString> live;
            for (const CustomCourse &course : CustomTaxonomyDao(executor).getAllLiveCustomCourses()) {
                live.insert(course.id());
            }
            RecipePageQuery query;
            query.cookbookId = u"starter"_s;
            query.unrecognised = uncategorizedTaxonomy(true, live, {});
            return RecipeListPages(executor).ids(query, 0, -1);
        });
    };
    // While the course exists its id is recognised; without this check the last expectation could
    // hold for the wrong reason.
    EXPECT_FALSE(withoutCourse().contains(u"recipe_1"_s));

    model.remove(courseId);
    ASSERT_TRUE(QTest::qWaitFor([&model] { return model.running() == 0; }, 5000));

    const std::optional<QString> kept
        = library.run([](Executor &executor) { return RecipesTable::select(executor, u"WHERE id = 'recipe_1'"_s).first().courseId(); });
    // Deleting a course does not rewrite the recipes. The old id stays in the recipe's row, and
    // the recipe counts as having no course because that id is no longer among the live ones.
    EXPECT_EQ(kept, courseId);
    EXPECT_TRUE(withoutCourse().contains(u"recipe_1"_s));
}

} // namespace
} // namespace bw::test
