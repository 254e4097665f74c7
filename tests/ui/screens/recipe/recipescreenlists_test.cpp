#include "app/database/appdatabase.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/l10n/applocalizations.h"
#include "app/providers/dismissedallergywarnings.h"
#include "app/providers/settingsnotifier.h"
#include "app/ui/screens/recipe/recipescreenlists.h"
#include "app/ui/screens/recipe/recipescreenmodel.h"
#include "app/ui/screens/recipe/recipesections.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/databasesettling.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// The signals of a model, each counted, and a tester over it that stops the test on a broken promise
// of the model's (a row signal out of step with the rows it reports).
class ModelWatch
{
public:
    explicit ModelWatch(QAbstractItemModel *model)
        : m_tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal)
        , m_resets(model, &QAbstractItemModel::modelReset)
        , m_inserted(model, &QAbstractItemModel::rowsInserted)
        , m_removed(model, &QAbstractItemModel::rowsRemoved)
        , m_changed(model, &QAbstractItemModel::dataChanged)
    {
    }

    // "reset", "inserted first-last", "removed first-last" and "changed first-last" in the order they
    // came, and forgets them.
    QStringList take()
    {
        QStringList seen;
        const auto range = [](const QString &what, const QList<QVariant> &arguments, int first, int last) -> QString {
            return what + u' ' + QString::number(arguments.at(first).toInt()) + u'-' + QString::number(arguments.at(last).toInt());
        };
        for (qsizetype i = 0; i < m_resets.size(); ++i) {
            seen.append(u"reset"_s);
        }
        for (const QList<QVariant> &arguments : std::as_const(m_removed)) {
            seen.append(range(u"removed"_s, arguments, 1, 2));
        }
        for (const QList<QVariant> &arguments : std::as_const(m_inserted)) {
            seen.append(range(u"inserted"_s, arguments, 1, 2));
        }
        for (const QList<QVariant> &arguments : std::as_const(m_changed)) {
            seen.append(u"changed "_s + QString::number(arguments.at(0).toModelIndex().row()) + u'-' + QString::number(arguments.at(1).toModelIndex().row()));
        }
        m_resets.clear();
        m_removed.clear();
        m_inserted.clear();
        m_changed.clear();
        return seen;
    }

private:
    QAbstractItemModelTester m_tester;
    QSignalSpy m_resets;
    QSignalSpy m_inserted;
    QSignalSpy m_removed;
    QSignalSpy m_changed;
};

// The lists of one recipe screen over a recipe in a scratch library: ingredient rows are names, or
// "#" and a heading.
class RecipeScreenListsTest : public testing::Test
{
protected:
    void writeRecipe(const QStringList &ingredients, const QStringList &steps = {})
    {
        QCoro::waitFor(m_database.run([ingredients, steps](Executor &executor) {
            executor.execute(u"DELETE FROM ingredients WHERE recipe_id = 'soup'"_s);
            executor.execute(u"DELETE FROM steps WHERE recipe_id = 'soup'"_s);
            if (!RecipeDao(executor).getRecipeById(u"soup"_s)) {
                RecipesTable::insert(executor, { .id = u"soup"_s, .cookbookId = u"starter"_s, .title = u"Soup"_s });
            }
            for (int i = 0; i < ingredients.size(); ++i) {
                const QString &row = ingredients.at(i);
                const bool heading = row.startsWith(u'#');
                IngredientsTable::insert(executor,
                    { .id = heading ? row.mid(1) : row,
                        .recipeId = u"soup"_s,
                        .sortOrder = i,
                        .name = heading ? row.mid(1) : row,
                        .notes = heading ? std::optional<QString>(recipeview::headingNotes.toString()) : std::nullopt });
            }
            for (int i = 0; i < steps.size(); ++i) {
                StepsTable::insert(executor, { .id = steps.at(i), .recipeId = u"soup"_s, .sortOrder = i, .instruction = steps.at(i) });
            }
        }));
    }
    void open()
    {
        m_model = std::make_unique<RecipeScreenModel>(m_database, m_timers, RecipeScreenModel::Options { .recipeId = u"soup"_s });
        m_lists = std::make_unique<RecipeScreenLists>(RecipeScreenLists::Parts {
            .model = *m_model,
            .settings = m_settings,
            .ticks = m_ticks,
            .folds = m_folds,
            .dismissed = m_dismissed,
            .snackbar = m_snackbar,
            .catalogue = [this]() -> const AppLocalizations & { return *m_english; },
            .haptics = [] { return nullptr; },
            .neighbours = [] { return nullptr; },
        });
        m_model->open();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !m_model->isLoading(); }, 5000));
    }
    void reload()
    {
        m_model->reload();
        settleDatabase(m_database);
    }
    RecipeSectionsModel &sections()
    {
        return *m_lists->ingredientSections();
    }
    // Each section as its heading ("-" for none), its rows and its rows before, with the marks: "x*" is
    // ticked, "A~" folded, "A!" done.
    QStringList shown()
    {
        QStringList out;
        for (int s = 0; s < sections().rowCount(); ++s) {
            const RecipeLinesModel *lines = sections().linesAt(s);
            QStringList rows;
            for (const RecipeLinesModel::Line &line : lines->lines()) {
                rows.append(line.name + (line.ticked ? u"*"_s : QString()));
            }
            const QString title = sections().valueAt(s, u"title"_s).toString();
            out.append((title.isEmpty() ? u"-"_s : title) + (sections().valueAt(s, u"folded"_s).toBool() ? u"~"_s : QString())
                + (sections().valueAt(s, u"done"_s).toBool() ? u"!"_s : QString()) + u':' + rows.join(u',') + u'@'
                + QString::number(sections().valueAt(s, u"rowsBefore"_s).toInt()));
        }
        return out;
    }

    TestFolders m_folders;
    FakeClock m_clock { 1710072000000 };
    AppDatabase m_database { m_folders.base() + u"/library.sqlite"_s, m_clock };
    ManualTimers m_timers;
    MemoryPreferences m_preferences;
    SettingsNotifier m_settings { m_preferences };
    DismissedAllergyWarningsNotifier m_dismissed { m_preferences };
    AppSnackbar m_snackbar { m_timers };
    recipeview::RecipeMarks m_ticks;
    recipeview::RecipeMarks m_folds;
    std::unique_ptr<AppLocalizations> m_english = lookupAppLocalizations(u"en");
    std::unique_ptr<RecipeScreenModel> m_model;
    std::unique_ptr<RecipeScreenLists> m_lists;
};

TEST_F(RecipeScreenListsTest, TicksAndFoldsChangeRowsInPlaceWithoutAReset)
{
    writeRecipe({ u"#A"_s, u"x"_s, u"y"_s, u"#B"_s, u"z"_s }, { u"Stir"_s });
    open();
    EXPECT_EQ(shown(), (QStringList { u"A:x,y@0"_s, u"B:z@2"_s }));
    ModelWatch sectionSignals(&sections());
    ModelWatch first(sections().linesAt(0));
    ModelWatch second(sections().linesAt(1));
    ModelWatch steps(m_lists->stepSections()->linesAt(0));

    m_lists->toggleIngredient(u"x"_s);
    EXPECT_EQ(shown(), (QStringList { u"A:x*,y@0"_s, u"B:z@2"_s }));
    EXPECT_EQ(first.take(), QStringList { u"changed 0-0"_s });
    EXPECT_EQ(sectionSignals.take(), QStringList {});

    // The last open line of a headed section ticked folds it: the section's row changes, and the rows
    // after it count its lines no more.
    m_lists->toggleIngredient(u"y"_s);
    EXPECT_EQ(shown(), (QStringList { u"A~!:x*,y*@0"_s, u"B:z@0"_s }));
    EXPECT_EQ(first.take(), QStringList { u"changed 1-1"_s });
    EXPECT_EQ(sectionSignals.take(), (QStringList { u"changed 0-0"_s, u"changed 0-0"_s, u"changed 1-1"_s }));

    m_lists->toggleFold(u"A"_s);
    m_lists->toggleFold(u"B"_s);
    EXPECT_EQ(shown(), (QStringList { u"A!:x*,y*@0"_s, u"B~:z@2"_s }));
    EXPECT_EQ(sectionSignals.take(), (QStringList { u"changed 0-0"_s, u"changed 1-1"_s, u"changed 1-1"_s }));

    m_lists->toggleStep(u"Stir"_s);
    EXPECT_EQ(steps.take(), QStringList { u"changed 0-0"_s });
    EXPECT_TRUE(second.take().isEmpty());
}

// How many of its list's shortest rows a line is at least as high as: the screen makes at once the
// lines the window reaches by that count.
TEST_F(RecipeScreenListsTest, LinkedRecipesAndStepPhotosCountAsRowsOfTheirLine)
{
    writeRecipe({ u"x"_s, u"y"_s, u"#B"_s, u"z"_s }, { u"Roast"_s, u"Serve"_s });
    QCoro::waitFor(m_database.run([](Executor &executor) {
        for (const QString &linked : { u"stock"_s, u"sauce"_s }) {
            RecipesTable::insert(executor, { .id = linked, .cookbookId = u"starter"_s, .title = linked });
            RecipeLinksTable::insert(executor, { .sourceRecipeId = u"soup"_s, .ingredientId = u"x"_s, .linkedRecipeId = linked });
        }
        executor.execute(u"UPDATE steps SET image_path = 'user42/roast.jpg' WHERE id = 'Roast'"_s);
    }));
    open();
    EXPECT_EQ(shown(), (QStringList { u"-:x,y@0"_s, u"B:z@4"_s }));
    EXPECT_EQ(sections().linesAt(0)->valueAt(1, u"rowsBefore"_s).toInt(), 3);
    EXPECT_EQ(m_lists->stepSections()->linesAt(0)->valueAt(1, u"rowsBefore"_s).toInt(), 5);
}

struct EditCase
{
    const char *name;
    QStringList before;
    QStringList after;
    // The signals of the sections, and of the lines of the section that is first before and after.
    QStringList sectionSignals;
    QStringList firstSectionSignals;
    QStringList shown;
};

class RecipeScreenListsEdits : public RecipeScreenListsTest, public testing::WithParamInterface<EditCase>
{
};

// A recipe read again after an edit keeps the rows it kept: the rows added and taken away come and go
// by row signals, and only kept rows in another order make the rows anew.
TEST_P(RecipeScreenListsEdits, ComeAndGoByRowSignals)
{
    const EditCase &edit = GetParam();
    writeRecipe(edit.before);
    open();
    m_lists->toggleIngredient(u"x"_s);
    ModelWatch sectionSignals(&sections());
    ModelWatch first(sections().linesAt(0));

    writeRecipe(edit.after);
    reload();
    EXPECT_EQ(shown(), edit.shown);
    EXPECT_EQ(sectionSignals.take(), edit.sectionSignals);
    EXPECT_EQ(first.take(), edit.firstSectionSignals);
}

INSTANTIATE_TEST_SUITE_P(RecipeScreenLists,
    RecipeScreenListsEdits,
    testing::Values(
        EditCase {
            "line_added_and_line_taken_away",
            { u"#A"_s, u"x"_s, u"y"_s, u"z"_s, u"#B"_s, u"w"_s },
            { u"#A"_s, u"v"_s, u"x"_s, u"z"_s, u"u"_s, u"t"_s, u"#B"_s, u"w"_s },
            { u"changed 0-0"_s, u"changed 1-1"_s },
            // The line kept after the one inserted before it has a row more before it.
            { u"removed 1-1"_s, u"inserted 0-0"_s, u"inserted 3-4"_s, u"changed 1-1"_s },
            { u"A:v,x*,z,u,t@0"_s, u"B:w@5"_s },
        },
        EditCase {
            "heading_added_splits_a_section",
            { u"x"_s, u"y"_s, u"z"_s },
            { u"x"_s, u"#B"_s, u"y"_s, u"z"_s },
            { u"inserted 1-1"_s, u"changed 0-0"_s },
            { u"removed 1-2"_s },
            { u"-:x*@0"_s, u"B:y,z@1"_s },
        },
        EditCase {
            "section_taken_away",
            { u"x"_s, u"#B"_s, u"y"_s, u"#C"_s, u"z"_s },
            { u"x"_s, u"#C"_s, u"z"_s },
            { u"removed 1-1"_s, u"changed 1-1"_s },
            {},
            { u"-:x*@0"_s, u"C:z@1"_s },
        },
        EditCase {
            "rows_reordered",
            { u"x"_s, u"y"_s, u"z"_s },
            { u"z"_s, u"y"_s, u"x"_s },
            {},
            { u"reset"_s },
            { u"-:z,y,x*@0"_s },
        }),
    [](const testing::TestParamInfo<EditCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace bw::test
