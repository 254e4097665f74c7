/*
 * Runs the bulk nutrition calculation over a real library database and checks which recipes are
 * calculated, in what order, what each transaction writes and what the report says. Most tests
 * insert recipes and links, then let the fixture read the selection, empty its logs and start the
 * run. The calculator calls back into a scripted calculation for the values and into a recording
 * collaboration for edit rights and sync marks. An observer logs the SQL of the same database, so
 * writes, commits and marks can be compared in one sequence, and it can throw to imitate a disk
 * error. The last test uses the program's own calculation and compares the stored record with a
 * direct calculation of the same lines.
 */
#include "app/services/nutrition/bulknutritioncalculator.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/databaseerror.h"
#include "app/database/executor.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/recipelinks.h"
#include "app/services/nutrition/nutritioncalculator.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"
#include "tests/services/nutrition/foodlisttesting.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QMutex>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

using nutrition::BulkNutritionCalculator;
using nutrition::BulkNutritionCollaboration;
using nutrition::BulkNutritionControl;
using nutrition::BulkNutritionProgress;
using nutrition::BulkNutritionRecipe;
using nutrition::BulkNutritionReport;
using nutrition::BulkNutritionScope;
using nutrition::BulkNutritionSurvey;
using nutrition::IngredientNutritionResult;
using nutrition::LinkedRecipeNutrition;
using nutrition::LinkedRecipes;
using nutrition::NutritionCalculationResult;
using nutrition::StoredNutrition;

// The account's answers for the cookbooks it names, and the recipes marked for the sync in order.
class RecordingCollaboration final : public BulkNutritionCollaboration
{
public:
    // The two sets together give the rights: a cookbook in collab but not in editable may be read
    // but not written, one in both may be written, and one in neither is treated as the user's
    // own.
    QSet<QString> collab;
    QSet<QString> editable;
    QStringList dirty;
    // Called with each mark, to see what the library holds at that moment.
    std::function<void(const QString &recipeId)> onMark;

    [[nodiscard]] bool isCollabCookbook(const QString &cookbookId) const override
    {
        return collab.contains(cookbookId);
    }
    [[nodiscard]] bool canEditCookbook(const QString &cookbookId) const override
    {
        return editable.contains(cookbookId);
    }
    void markRecipeDirty(const QString &recipeId) override
    {
        dirty.append(recipeId);
        // Calling an empty std::function throws std::bad_function_call, so tests that do not set
        // the hook need this check.
        if (onMark) {
            onMark(recipeId);
        }
    }
};

// A calculator over a food list in which every row is found but those named "unknown ...": a found row
// counts 100 kcal times its amount (1 without one), a linked row its sub-recipe's serving times the
// sub-recipe's servings and the link's scale (nothing without nutrition), and a row named "boom"
// makes the whole calculation throw. It records every call.
class ScriptedCalculation
{
public:
    // The arguments of one calculation, with the recipe's id taken from its rows since the
    // calculation is not given it separately.
    struct Call
    {
        QString recipeId;
        LinkedRecipes linked;
        QString servings;
    };

    QList<Call> calls;
    // Called as a recipe's calculation starts.
    std::function<void(const QString &recipeId)> onCall;

    // The lambda captures this, so the script must outlive the calculator that holds the function.
    // It merely forwards: the coroutine is the member function, whose parameters live in its own
    // frame and stay valid after the lambda has returned.
    [[nodiscard]] nutrition::BulkRecipeCalculation function()
    {
        return [this](QList<Ingredient> rows, QString, LinkedRecipes linked, QString servings) {
            return calculate(std::move(rows), std::move(linked), std::move(servings));
        };
    }

    // The ids in the order the calculations started. A recipe whose calculation throws is
    // included.
    [[nodiscard]] QStringList recipeIds() const
    {
        QStringList ids;
        for (const Call &call : calls) {
            ids.append(call.recipeId);
        }
        return ids;
    }

private:
    QCoro::Task<NutritionCalculationResult> calculate(QList<Ingredient> rows, LinkedRecipes linked, QString servings)
    {
        // Needs at least one row, since front() on an empty list is undefined.
        const QString recipeId = rows.front().recipeId();
        // Recorded before a row can throw and before the hook runs, so a stop made from the hook
        // meets a recipe that is already under way.
        calls.append({ recipeId, linked, servings });
        if (onCall) {
            onCall(recipeId);
        }
        NutritionCalculationResult result;
        double calories = 0;
        qint64 matched = 0;
        for (qsizetype position = 0; position < rows.size(); ++position) {
            const Ingredient &row = rows[position];
            if (row.name() == u"boom"_s) {
                throw std::runtime_error("the food list broke");
            }
            IngredientNutritionResult rowResult { .ingredient = row };
            // The link is looked up before the name is considered, so a linked row whose
            // sub-recipe has no nutrition stays unmatched even if its name would be found. The key
            // includes the position, which keeps two rows of the same name apart.
            if (const auto link = linked.constFind(nutrition::IngredientRowKey::of(row, position)); link != linked.cend()) {
                if (link->nutrition) {
                    rowResult.isMatched = true;
                    // For a filling of 150 kcal a serving, 2 servings and a scale of 0.5 this adds
                    // 150 * 2 * 0.5 = 150.
                    calories += link->nutrition->value(NutritionData::Calories).value_or(0) * double(link->servings) * link->scale;
                }
            } else if (!row.name().startsWith(u"unknown"_s)) {
                rowResult.isMatched = true;
                calories += 100 * row.amount().value_or(u"1"_s).toDouble();
            }
            matched += rowResult.isMatched ? 1 : 0;
            result.ingredients.append(rowResult);
        }
        NutritionData total;
        total.setValue(NutritionData::Calories, calories);
        // The current time makes a new result differ from an equal stored estimate, which lets the
        // tests see whether the run ignores that difference. The number of servings is not set
        // here; the run adds it before storing.
        result.total = total.copyWith(
            { .calculatedAt = QDateTime::currentDateTime(), .isEstimated = true, .matchedIngredients = matched, .totalIngredients = rows.size() });
        co_return result;
    }
};

// What a library's statements did, in order: "begin", "update <recipe id>", "commit"; a statement for
// which the fault holds fails before it runs.
class StatementLog
{
public:
    // Called while the lock is held, so it must not call note(), events() or clear(): the mutex is
    // not recursive and would deadlock.
    std::function<bool(const QString &sql)> fault;

    void see(const QString &sql)
    {
        const QMutexLocker locker(&m_lock);
        // Throws before the event is noted, so a failed UPDATE does not appear in events() or
        // count in transactions().
        if (fault && fault(sql)) {
            throw DatabaseError(DatabaseError::Kind::Engine, u"disk I/O error"_s, sql);
        }
        if (sql == u"BEGIN"_s) {
            m_events.append(u"begin"_s);
        } else if (sql == u"COMMIT"_s) {
            m_events.append(u"commit"_s);
        } else if (sql.startsWith(u"UPDATE \"recipes\""_s)) {
            // The id is the last value of the statement.
            const qsizetype quote = sql.lastIndexOf(u'\'', sql.size() - 2);
            // For a statement that ends in 'typed', the search for the opening quote starts one
            // character before the closing one, and the text between them is "typed". This works
            // as long as the quoted id ends the statement and holds no quote itself.
            m_events.append(u"update "_s + sql.mid(quote + 1, sql.lastIndexOf(u'\'') - quote - 1));
        }
    }
    // Lets a test put its own events between the statements, so that their order can be checked in
    // one list.
    void note(const QString &event)
    {
        const QMutexLocker locker(&m_lock);
        m_events.append(event);
    }
    [[nodiscard]] QStringList events() const
    {
        const QMutexLocker locker(&m_lock);
        return m_events;
    }
    // The number of recipes each transaction wrote.
    [[nodiscard]] QList<int> transactions() const
    {
        // The events begin, update a, update b, commit, begin, update c, commit give 2 and 1. A
        // transaction that updates no recipe appears as 0, and one that never commits is counted
        // too, since commits are not looked at. events() hands over a copy, so the lock is not
        // held while counting.
        QList<int> sizes;
        for (const QString &event : events()) {
            if (event == u"begin"_s) {
                sizes.append(0);
            } else if (event.startsWith(u"update "_s) && !sizes.isEmpty()) {
                ++sizes.back();
            }
        }
        return sizes;
    }
    void clear()
    {
        const QMutexLocker locker(&m_lock);
        m_events.clear();
    }

private:
    mutable QMutex m_lock;
    QStringList m_events;
};

struct RecipeFields
{
    // The tests use this cookbook without inserting it, so it has to be present in a new library.
    QString cookbook = u"starter"_s;
    std::optional<QString> servings;
    std::optional<QString> nutrition;
};

// The estimate the scripted calculation makes of found rows worth the given calories, as stored.
QString estimateJson(double calories, qint64 matched, qint64 total, qint64 servings = 1)
{
    // The fixed time lies in the past, so an estimate calculated now differs from it. The default
    // of 1 serving is what a recipe without a servings text is stored with, so such a recipe can
    // yield the same record again.
    NutritionData data;
    data.setValue(NutritionData::Calories, calories);
    return toJsonText(data.copyWith({ .calculatedAt = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC),
                                        .calculatedServings = servings,
                                        .isEstimated = true,
                                        .matchedIngredients = matched,
                                        .totalIngredients = total })
                          .toJson());
}

// Has counted nutrients and no isEstimated member, so it is classed as entered by hand.
const QString enteredJson = u"{\"calories\":250.0,\"protein\":4.0}"_s;

class BulkNutritionRunTest : public testing::Test
{
protected:
    BulkNutritionRunTest()
    {
        // WithValues puts the bound values into the SQL text. Without them neither the id of an
        // updated recipe nor a fault aimed at one recipe could be recognised.
        m_database.setStatementObserver([this](const QString &sql) { m_log.see(sql); }, StatementText::WithValues);
    }

    // Waits for the job and records a failure without leaving the test, because an ASSERT cannot
    // be used in a function that returns a value. After a failure the outcome holds no value, so
    // callers that need one supply a fallback.
    template<typename Job>
    auto run(Job job)
    {
        const auto outcome = outcomeOf(m_database.run(std::move(job)));
        if (outcome.failure) {
            ADD_FAILURE() << exceptionText(outcome.failure).toStdString();
        }
        return outcome;
    }

    // The owner is just stored with the cookbook here. What the user may do with it is set
    // separately in m_collaboration, so a test of shared cookbooks fills in both.
    void cookbook(const QString &id, const std::optional<QString> &sharedOwner = std::nullopt, bool trashed = false)
    {
        run([=](Executor &executor) {
            CookbooksTable::insert(executor,
                { .id = id, .name = id, .deletedAt = trashed ? std::optional(QDateTime::currentDateTimeUtc()) : std::nullopt, .sharedOwnerId = sharedOwner });
            return 0;
        });
    }

    // A recipe with its ingredient lines: a name, or "amount name"; "# text" is a heading.
    void recipe(const QString &id, const QStringList &lines, const RecipeFields &fields = {})
    {
        run([=](Executor &executor) {
            const QDateTime now = QDateTime::currentDateTime();
            RecipesTable::insert(executor,
                { .id = id,
                    .cookbookId = fields.cookbook,
                    .title = QString(u"Title of "_s + id),
                    .servings = fields.servings,
                    .nutritionJson = fields.nutrition,
                    .createdAt = now,
                    .updatedAt = now });
            for (qsizetype position = 0; position < lines.size(); ++position) {
                const QString &line = lines[position];
                const bool heading = line.startsWith(u"# "_s);
                const qsizetype blank = line.indexOf(u' ');
                // "2 flour" splits into the amount "2" and the name "flour", while "unknown stone"
                // does not start with a digit and stays whole. Requiring a blank beyond the first
                // character also keeps front() away from an empty line.
                const bool counted = !heading && blank > 0 && line.front().isDigit();
                // The id is the recipe's id and the position, such as pie_1. link() builds the
                // same id to find the line.
                IngredientsTable::insert(executor,
                    { .id = QString(id + u"_"_s + QString::number(position)),
                        .recipeId = id,
                        .sortOrder = position,
                        .amount = counted ? std::optional(line.left(blank)) : std::nullopt,
                        .name = heading ? line.mid(2)
                            : counted   ? line.mid(blank + 1)
                                        : line,
                        .notes = heading ? std::optional(u"__header__"_s) : std::nullopt });
            }
            return 0;
        });
    }

    // Links line `position` of the source recipe to the linked recipe.
    void link(const QString &sourceId, int position, const QString &linkedId, double scale = 1.0)
    {
        // The position is the index in the list given to recipe(), headings included, and the
        // source recipe must have been inserted with that line.
        run([=](Executor &executor) {
            RecipeLinksTable::insert(executor,
                { .sourceRecipeId = sourceId,
                    .ingredientId = QString(sourceId + u"_"_s + QString::number(position)),
                    .linkedRecipeId = linkedId,
                    .scale = scale });
            return 0;
        });
    }

    [[nodiscard]] std::optional<QString> stored(const QString &id)
    {
        // The recipe must exist, since the lookup is dereferenced unchecked. The outcome holds an
        // optional inside an optional; value_or flattens it, so a failed read also gives nullopt,
        // but run() has then recorded a test failure.
        return run([id](Executor &executor) { return RecipeDao(executor).getRecipeById(id)->nutritionJson(); }).value.value_or(std::nullopt);
    }

    [[nodiscard]] std::optional<NutritionData> storedData(const QString &id)
    {
        return nutrition::parseStoredNutrition(stored(id));
    }

    [[nodiscard]] QList<Recipe> recipes(const QStringList &ids)
    {
        // Keeps the order of the ids, because the order of the selection is part of what the tests
        // check. Every id must exist.
        return run([ids](Executor &executor) {
            QList<Recipe> found;
            for (const QString &id : ids) {
                found.append(*RecipeDao(executor).getRecipeById(id));
            }
            return found;
        }).value.value_or(QList<Recipe> {});
    }

    // Runs over the recipes, in the order given, logging from an empty log.
    TaskOutcome<BulkNutritionReport> runOver(const QStringList &ids, BulkNutritionScope scope)
    {
        // Read again for each run, so the selection carries the nutrition that an earlier run has
        // stored.
        const QList<Recipe> selection = recipes(ids);
        // Cleared after the inserts and the read above, so the events that remain belong to the
        // run.
        m_log.clear();
        m_progress.clear();
        m_calculation.calls.clear();
        // Returns the failure together with the value, for tests in which the run is meant to
        // fail. The control is shared by all runs of a test and is not reset here.
        return outcomeOf(m_calculator.run(
            selection, &m_control, u"en"_s, [this](const BulkNutritionProgress &progress) { m_progress.append(progress); }, scope));
    }

    // For runs that should succeed. A failed run is recorded and yields an empty report, so the
    // expectations that follow can still be evaluated without touching a missing value.
    [[nodiscard]] BulkNutritionReport reportOver(const QStringList &ids, BulkNutritionScope scope)
    {
        TaskOutcome<BulkNutritionReport> outcome = runOver(ids, scope);
        if (outcome.failure) {
            ADD_FAILURE() << "the run failed: " << exceptionText(outcome.failure).toStdString();
            return {};
        }
        return *outcome.value;
    }

    [[nodiscard]] static QStringList idsOf(const QList<BulkNutritionRecipe> &recipes)
    {
        QStringList ids;
        for (const BulkNutritionRecipe &recipe : recipes) {
            ids.append(recipe.id);
        }
        return ids;
    }

    TestFolders m_folders;
    // Before the library, which may still run statements as it closes.
    StatementLog m_log;
    // Opened in the temporary folders, so it is declared after them and closes before they go.
    AppDatabase m_database { m_folders.folders() };
    RecordingCollaboration m_collaboration;
    ScriptedCalculation m_calculation;
    BulkNutritionControl m_control;
    // Refers to the database, the script and the collaboration, so it is declared after them and
    // destroyed before them.
    BulkNutritionCalculator m_calculator { m_database, m_calculation.function(), m_collaboration };
    QList<BulkNutritionProgress> m_progress;
};

struct StoredCase
{
    const char *name;
    std::optional<QString> json;
    StoredNutrition expected;
};

class StoredNutritionOf : public testing::TestWithParam<StoredCase>
{
};

} // namespace

// A record counts when it is a JSON object with readable numbers and at least one counted
// nutrient. isEstimated then decides: true makes it Calculated, false or absent makes it Entered.
TEST_P(StoredNutritionOf, CountsOnlyAReadableRecordWithAMainNutrient)
{
    EXPECT_EQ(nutrition::storedNutritionOf(GetParam().json), GetParam().expected) << GetParam().name;
}

// The record with the fat breakdown and water is marked as an estimate and still gives None, so
// the flag does not help a record without a counted nutrient. Selenium alone is enough, even at
// 0.01.
INSTANTIATE_TEST_SUITE_P(Texts,
    StoredNutritionOf,
    testing::Values(StoredCase { "no text", std::nullopt, StoredNutrition::None },
        StoredCase { "not JSON", u"{\"calories\":"_s, StoredNutrition::None },
        StoredCase { "not an object", u"[100]"_s, StoredNutrition::None },
        StoredCase { "a text where a number belongs", u"{\"calories\":\"250\"}"_s, StoredNutrition::None },
        StoredCase { "only the fat breakdown and water", u"{\"saturatedFat\":3.0,\"water\":80.0,\"isEstimated\":true}"_s, StoredNutrition::None },
        StoredCase { "an estimate", u"{\"calories\":250.0,\"isEstimated\":true}"_s, StoredNutrition::Calculated },
        StoredCase { "typed in", u"{\"protein\":4.0}"_s, StoredNutrition::Entered },
        StoredCase { "a last counted nutrient, not an estimate", u"{\"selenium\":0.01,\"isEstimated\":false}"_s, StoredNutrition::Entered }));

TEST(BulkNutritionSurvey, CountsMissingExistingAndEntered)
{
    const auto recipe = [](const QString &id, const std::optional<QString> &json) {
        return Recipe(Recipe::Fields { .id = id, .cookbookId = u"starter"_s, .title = id, .nutritionJson = json });
    };
    const BulkNutritionSurvey survey = BulkNutritionSurvey::of({ recipe(u"a"_s, std::nullopt),
        recipe(u"b"_s, enteredJson),
        recipe(u"c"_s, u"{\"calories\":1.0,\"isEstimated\":true}"_s),
        recipe(u"d"_s, u"{\"water\":1.0}"_s),
        recipe(u"e"_s, u"{\"fiber\":2.0}"_s) });
    // Missing are a, without a record, and d, which has just water. The others exist: c is an
    // estimate, b and e were entered. So missing and existing add up to the total of 5, and
    // entered is a part of existing.
    EXPECT_EQ(survey, (BulkNutritionSurvey { .total = 5, .missing = 2, .existing = 3, .entered = 2 }));
}

TEST(BulkNutritionReport, DerivesSkippedExternalNotCalculatedAndLowMatch)
{
    const auto entry = [](const char *id, int matched, int total, bool external = false) {
        return BulkNutritionRecipe { .id = QString::fromUtf8(id), .title = {}, .matched = matched, .total = total, .external = external };
    };
    const BulkNutritionReport report { .calculated = { entry("six", 6, 10), entry("seven", 7, 10), entry("sub", 3, 3, true), entry("empty", 0, 0) },
        .noIngredients = { entry("headings", 0, 0), entry("subHeadings", 0, 0, true) },
        .failed = { entry("nothing", 0, 4), entry("subFailed", 0, 2, true) },
        .skippedBefore = 3,
        .notReached = 2 };
    // External recipes that were not calculated are listed but were never the user's to skip.
    EXPECT_EQ(report.skipped(), 3 + 2 + 1 + 1);
    // Counts the external recipes that were calculated, here "sub". The external ones in the other
    // two lists do not add to it.
    EXPECT_EQ(report.externalCount(), 1);
    // Lists the recipes without ingredients first, then the failed ones, external ones included.
    EXPECT_EQ(report.notCalculated(),
        (QList<BulkNutritionRecipe> { entry("headings", 0, 0), entry("subHeadings", 0, 0, true), entry("nothing", 0, 4), entry("subFailed", 0, 2, true) }));
    // Six of ten is low and seven of ten is not, so the limit lies above 0.6 and no higher than
    // 0.7. A recipe with 0 of 0 lines counts as low as well.
    EXPECT_EQ(report.lowMatch(), (QList<BulkNutritionRecipe> { entry("six", 6, 10), entry("empty", 0, 0) }));

    // A total of 0 gives a full bar instead of a division by zero, and 5 of 4 is capped at 1.
    EXPECT_EQ((BulkNutritionProgress { .done = 0, .total = 0 }).fraction(), 1.0);
    EXPECT_EQ((BulkNutritionProgress { .done = 3, .total = 4 }).fraction(), 0.75);
    EXPECT_EQ((BulkNutritionProgress { .done = 5, .total = 4 }).fraction(), 1.0);
    EXPECT_EQ(nutrition::textOf(BulkNutritionScope::MissingOnly), u"BulkNutritionScope.missingOnly"_s);
}

// Scope and writes

TEST_F(BulkNutritionRunTest, ASelectionThatHasNutritionNeedsNothingUnderMissingOnly)
{
    recipe(u"a"_s, { u"butter"_s }, { .nutrition = enteredJson });
    recipe(u"b"_s, { u"flour"_s }, { .nutrition = estimateJson(100, 1, 1) });
    const BulkNutritionReport report = reportOver({ u"a"_s, u"b"_s }, BulkNutritionScope::MissingOnly);
    EXPECT_EQ(report.skipped(), 2);
    EXPECT_TRUE(report.calculated.isEmpty());
    EXPECT_TRUE(m_calculation.calls.isEmpty());
    // No empty transaction is opened when there is nothing to write.
    EXPECT_TRUE(m_log.transactions().isEmpty());
    // Even a run without work reports its progress once, with a total of 0 and no title.
    EXPECT_EQ(m_progress, (QList<BulkNutritionProgress> { { .done = 0, .total = 0, .title = std::nullopt } }));
}

TEST_F(BulkNutritionRunTest, AllReplacesTypedInNutritionButNotAnEstimateThatDiffersOnlyInItsTime)
{
    // Both stored records hold what the calculation gives: 100 kcal of one found row.
    recipe(u"typed"_s,
        { u"butter"_s },
        { .nutrition = u"{\"calories\":100.0,\"isEstimated\":false,\"matchedIngredients\":1,\"totalIngredients\":1,\"calculatedServings\":1}"_s });
    recipe(u"estimated"_s, { u"butter"_s }, { .nutrition = estimateJson(100, 1, 1) });
    const QString estimateBefore = *stored(u"estimated"_s);

    const BulkNutritionReport report = reportOver({ u"typed"_s, u"estimated"_s }, BulkNutritionScope::All);
    EXPECT_EQ(idsOf(report.calculated), (QStringList { u"typed"_s, u"estimated"_s }));
    // Both recipes are calculated but one is written. The typed record changes its isEstimated
    // from false to true, while the estimate differs from the new one in calculatedAt alone and is
    // left as it was.
    EXPECT_EQ(m_log.events(), (QStringList { u"begin"_s, u"update typed"_s, u"commit"_s }));
    EXPECT_EQ(storedData(u"typed"_s)->isEstimated, true);
    EXPECT_EQ(stored(u"estimated"_s), estimateBefore);
}

TEST_F(BulkNutritionRunTest, WritesInTransactionsOfTwentyAfterTheirRecipes)
{
    QStringList ids;
    for (int index = 0; index < 45; ++index) {
        // Pads the number to two digits, r00 to r44, so the ids also sort in the order of the
        // loop.
        ids.append(u"r%1"_s.arg(index, 2, 10, QLatin1Char('0')));
        recipe(ids.back(), { u"butter"_s });
    }
    const BulkNutritionReport report = reportOver(ids, BulkNutritionScope::MissingOnly);
    EXPECT_EQ(report.calculated.size(), 45);
    // 45 recipes fill two batches of 20, and the remaining 5 are written at the end of the run.
    EXPECT_EQ(m_log.transactions(), (QList<int> { 20, 20, 5 }));
    for (const QString &id : std::as_const(ids)) {
        EXPECT_EQ(storedData(id)->value(NutritionData::Calories), 100) << id.toStdString();
    }
    // One report before each of the 45 recipes and a closing one without a title. The report at
    // index 2 therefore names r02, the recipe about to start, with 2 done.
    ASSERT_EQ(m_progress.size(), 46);
    EXPECT_EQ(m_progress[2], (BulkNutritionProgress { .done = 2, .total = 45, .title = u"Title of r02"_s }));
    EXPECT_EQ(m_progress.back(), (BulkNutritionProgress { .done = 45, .total = 45, .title = std::nullopt }));
}

struct ServingsCase
{
    const char *name;
    std::optional<QString> servings;
    // The text handed to the calculation, which is the recipe's own text unchanged, or "1" if it
    // has none. The number in the next field is what ends up in the stored record.
    QString calculatedWith;
    qint64 stored;
};

// The base fixture is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class BulkNutritionServings : public BulkNutritionRunTest, public testing::WithParamInterface<ServingsCase>
{
};

TEST_P(BulkNutritionServings, StoresTheFirstNumberOfTheServingsText)
{
    const ServingsCase &c = GetParam();
    recipe(u"soup"_s, { u"butter"_s }, { .servings = c.servings });
    (void)reportOver({ u"soup"_s }, BulkNutritionScope::MissingOnly);
    ASSERT_EQ(m_calculation.calls.size(), 1);
    EXPECT_EQ(m_calculation.calls.front().servings, c.calculatedWith);
    EXPECT_EQ(storedData(u"soup"_s)->calculatedServings, c.stored) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Texts,
    BulkNutritionServings,
    testing::Values(ServingsCase { "none", std::nullopt, u"1"_s, 1 },
        ServingsCase { "a count", u"4 servings"_s, u"4 servings"_s, 4 },
        ServingsCase { "no digit", u"a few"_s, u"a few"_s, 1 }));

// Order and links

TEST_F(BulkNutritionRunTest, ASubRecipeOfTheSelectionIsCalculatedFirstAndCountedWithItsNewValues)
{
    recipe(u"pie"_s, { u"2 flour"_s, u"filling"_s });
    recipe(u"filling"_s, { u"3 apples"_s }, { .servings = u"2"_s });
    link(u"pie"_s, 1, u"filling"_s, 0.5);
    const BulkNutritionReport report = reportOver({ u"pie"_s, u"filling"_s }, BulkNutritionScope::MissingOnly);
    // The pie comes first in the selection, but its filling has to be finished before the pie can
    // count it.
    EXPECT_EQ(m_calculation.recipeIds(), (QStringList { u"filling"_s, u"pie"_s }));
    // The filling is reached through a link but also belongs to the selection, so it is not
    // external.
    EXPECT_EQ(report.externalCount(), 0);
    // The filling's 300 kcal for 2 servings, handed on as one serving of 150 used twice at half scale.
    const LinkedRecipeNutrition handed = m_calculation.calls[1].linked.begin().value();
    EXPECT_EQ(handed.servings, 2);
    EXPECT_EQ(handed.scale, 0.5);
    EXPECT_EQ(handed.nutrition->value(NutritionData::Calories), 150);
    // The 2 flour give 200, and the filling gives 150 * 2 servings * 0.5 = 150, in all 350.
    EXPECT_EQ(storedData(u"pie"_s)->value(NutritionData::Calories), 200 + 150);
}

TEST_F(BulkNutritionRunTest, ASubRecipeOutsideTheSelectionIsCalculatedOnlyWhenItHasNoneAndMayBeWritten)
{
    cookbook(u"lent"_s, u"ana"_s);
    m_collaboration.collab.insert(u"lent"_s);
    // Each line links to a sub-recipe in a different state: stock can be calculated, gravy has no
    // line that is found, sauce already has nutrition and dressing may not be written.
    recipe(u"stew"_s, { u"stock"_s, u"gravy"_s, u"sauce"_s, u"dressing"_s });
    recipe(u"stock"_s, { u"bones"_s });
    recipe(u"gravy"_s, { u"unknown dripping"_s });
    recipe(u"sauce"_s, { u"cream"_s }, { .nutrition = estimateJson(70, 1, 1) });
    recipe(u"dressing"_s, { u"oil"_s }, { .cookbook = u"lent"_s });
    link(u"stew"_s, 0, u"stock"_s);
    link(u"stew"_s, 1, u"gravy"_s);
    link(u"stew"_s, 2, u"sauce"_s);
    link(u"stew"_s, 3, u"dressing"_s);
    const QString sauceBefore = *stored(u"sauce"_s);

    // All applies to the selection. A linked recipe outside it that has nutrition keeps it and is
    // not calculated again.
    const BulkNutritionReport report = reportOver({ u"stew"_s }, BulkNutritionScope::All);
    // The sauce has nutrition and the dressing lies in a cookbook shared without edit rights.
    EXPECT_EQ(m_calculation.recipeIds(), (QStringList { u"stock"_s, u"gravy"_s, u"stew"_s }));
    EXPECT_EQ(report.externalCount(), 1);
    EXPECT_EQ(idsOf(report.notCalculated()), (QStringList { u"gravy"_s }));
    // The gravy failed, but it is external and so does not count as skipped.
    EXPECT_EQ(report.skipped(), 0);
    EXPECT_EQ(stored(u"sauce"_s), sauceBefore);
    EXPECT_EQ(stored(u"dressing"_s), std::nullopt);
    // Stock 100 and the sauce's stored 70 count; the failed gravy and the dressing count as unmatched.
    EXPECT_EQ(storedData(u"stew"_s)->value(NutritionData::Calories), 170);
    // Stock and sauce are the 2 matched lines of 4. The stew comes last in the list because its
    // sub-recipes were finished first.
    EXPECT_EQ(report.calculated.back(), (BulkNutritionRecipe { .id = u"stew"_s, .title = u"Title of stew"_s, .matched = 2, .total = 4, .external = false }));
}

TEST_F(BulkNutritionRunTest, RecipesLinkingEachOtherAreCalculatedOnceEach)
{
    recipe(u"a"_s, { u"butter"_s, u"b"_s });
    recipe(u"b"_s, { u"sugar"_s, u"a"_s });
    link(u"a"_s, 1, u"b"_s);
    link(u"b"_s, 1, u"a"_s);
    const BulkNutritionReport report = reportOver({ u"a"_s, u"b"_s }, BulkNutritionScope::MissingOnly);
    // b, met first from a, closes the cycle with a's stored (missing) values; a then counts b's.
    EXPECT_EQ(m_calculation.recipeIds(), (QStringList { u"b"_s, u"a"_s }));
    EXPECT_EQ(report.calculated.size(), 2);
    // b gets 100 from its sugar and nothing from a, which has no values yet. a then adds its own
    // 100 for butter and the 100 of b.
    EXPECT_EQ(storedData(u"a"_s)->value(NutritionData::Calories), 200);
}

TEST_F(BulkNutritionRunTest, ARecipeThatNeedsNothingLeavesItsSubRecipeAlone)
{
    recipe(u"cake"_s, { u"frosting"_s }, { .nutrition = enteredJson });
    recipe(u"frosting"_s, { u"sugar"_s });
    link(u"cake"_s, 0, u"frosting"_s);
    const BulkNutritionReport report = reportOver({ u"cake"_s }, BulkNutritionScope::MissingOnly);
    EXPECT_TRUE(m_calculation.calls.isEmpty());
    // The frosting has no nutrition and would be calculated if the cake were. Links are followed
    // from a recipe that is to be calculated, and the cake is skipped before that.
    EXPECT_EQ(report.skippedBefore, 1);
    EXPECT_EQ(stored(u"frosting"_s), std::nullopt);
}

TEST_F(BulkNutritionRunTest, TwoLinesOfOneNameKeepTheirOwnSubRecipes)
{
    recipe(u"plate"_s, { u"sauce"_s, u"sauce"_s });
    recipe(u"red"_s, { u"tomatoes"_s }, { .nutrition = estimateJson(40, 1, 1) });
    recipe(u"green"_s, { u"herbs"_s }, { .nutrition = estimateJson(90, 1, 1) });
    link(u"plate"_s, 0, u"red"_s);
    link(u"plate"_s, 1, u"green"_s);
    (void)reportOver({ u"plate"_s }, BulkNutritionScope::MissingOnly);
    // 40 from red and 90 from green. If the links were found by the name alone, both lines would
    // take the same sub-recipe and give 80 or 180.
    EXPECT_EQ(storedData(u"plate"_s)->value(NutritionData::Calories), 130);
}

// Classes and the report

TEST_F(BulkNutritionRunTest, UnusableStoredNutritionCountsAsNone)
{
    // Three ways to be unusable: no counted nutrient, text that is not JSON, and a text where a
    // number belongs. MissingOnly takes up all three as if nothing were stored.
    recipe(u"water"_s, { u"butter"_s }, { .nutrition = u"{\"saturatedFat\":2.0,\"water\":50.0}"_s });
    recipe(u"broken"_s, { u"butter"_s }, { .nutrition = u"{calories"_s });
    recipe(u"text"_s, { u"butter"_s }, { .nutrition = u"{\"calories\":\"lots\"}"_s });
    const QStringList ids { u"water"_s, u"broken"_s, u"text"_s };
    EXPECT_EQ(idsOf(reportOver(ids, BulkNutritionScope::MissingOnly).calculated), ids);
    EXPECT_EQ(m_log.transactions(), (QList<int> { 3 }));
}

TEST_F(BulkNutritionRunTest, SortsRecipesByWhatTheirLinesGave)
{
    QStringList six(4, u"unknown"_s);
    QStringList seven(3, u"unknown"_s);
    // The loop adds 7 found lines to the 3 unknown ones of seven and 6 to the 4 of six. Both
    // recipes end with 10 lines, one on each side of the limit for a low match.
    for (int found = 0; found < 7; ++found) {
        seven.append(u"butter"_s);
        if (found < 6) {
            six.append(u"butter"_s);
        }
    }
    recipe(u"six"_s, six);
    recipe(u"seven"_s, seven);
    recipe(u"headings"_s, { u"# For the dough"_s, u"# For the filling"_s });
    recipe(u"nothing"_s, { u"unknown stone"_s, u"# Topping"_s, u"unknown dust"_s });
    const BulkNutritionReport report = reportOver({ u"six"_s, u"seven"_s, u"headings"_s, u"nothing"_s }, BulkNutritionScope::MissingOnly);
    EXPECT_EQ(idsOf(report.calculated), (QStringList { u"six"_s, u"seven"_s }));
    EXPECT_EQ(idsOf(report.lowMatch()), (QStringList { u"six"_s }));
    // With headings alone there is nothing to match, so the recipe is listed here with a total of
    // 0 and not as failed.
    EXPECT_EQ(report.noIngredients,
        (QList<BulkNutritionRecipe> { { .id = u"headings"_s, .title = u"Title of headings"_s, .matched = 0, .total = 0, .external = false } }));
    // The heading between the two lines is not counted, hence a total of 2.
    EXPECT_EQ(
        report.failed, (QList<BulkNutritionRecipe> { { .id = u"nothing"_s, .title = u"Title of nothing"_s, .matched = 0, .total = 2, .external = false } }));
    // A recipe without a single match gets no record, so it still counts as missing in a later
    // run.
    EXPECT_EQ(stored(u"nothing"_s), std::nullopt);
}

// Rights and dirty marks

TEST_F(BulkNutritionRunTest, WritesIntoEditableSharedCookbooksAreMarkedForTheSyncAfterTheirCommit)
{
    cookbook(u"family"_s, u"ana"_s);
    cookbook(u"readonly"_s, u"ben"_s);
    m_collaboration.collab = { u"family"_s, u"readonly"_s };
    m_collaboration.editable = { u"family"_s };
    // Writes the marks into the statement log, which makes their place relative to the commit
    // visible.
    m_collaboration.onMark = [this](const QString &recipeId) { m_log.note(u"dirty "_s + recipeId); };
    recipe(u"own"_s, { u"butter"_s });
    recipe(u"shared"_s, { u"butter"_s }, { .cookbook = u"family"_s });
    recipe(u"theirs"_s, { u"butter"_s }, { .cookbook = u"readonly"_s });

    const BulkNutritionReport report = reportOver({ u"own"_s, u"shared"_s, u"theirs"_s }, BulkNutritionScope::All);
    EXPECT_TRUE(report.sharedChanged);
    // The recipe in the read-only cookbook counts as skipped from the start, although it has no
    // nutrition and the scope is All.
    EXPECT_EQ(report.skippedBefore, 1);
    // The own and the shared recipe go into one transaction, and the mark follows the commit, so
    // no mark is made for a write that could still be rolled back. The own recipe needs no mark.
    EXPECT_EQ(m_log.events(), (QStringList { u"begin"_s, u"update own"_s, u"update shared"_s, u"commit"_s, u"dirty shared"_s }));
    EXPECT_EQ(stored(u"theirs"_s), std::nullopt);

    // Nothing changed, so nothing is written nor marked.
    const BulkNutritionReport again = reportOver({ u"own"_s, u"shared"_s }, BulkNutritionScope::All);
    EXPECT_EQ(again.calculated.size(), 2);
    EXPECT_FALSE(again.sharedChanged);
    EXPECT_TRUE(m_log.events().isEmpty());
}

TEST_F(BulkNutritionRunTest, TheLibraryIsEveryLiveRecipeOfAWritableCookbookByTitle)
{
    cookbook(u"family"_s, u"ana"_s);
    cookbook(u"readonly"_s, u"ben"_s);
    // Has no shared owner but is listed in collab without edit rights. Its recipe is left out
    // below, so the rights come from the collaboration and not from the owner stored with the
    // cookbook.
    cookbook(u"collab"_s);
    cookbook(u"binned"_s, std::nullopt, true);
    m_collaboration.collab = { u"family"_s, u"readonly"_s, u"collab"_s };
    m_collaboration.editable = { u"family"_s };
    recipe(u"z"_s, { u"butter"_s });
    recipe(u"a"_s, { u"butter"_s }, { .cookbook = u"family"_s });
    recipe(u"b"_s, { u"butter"_s }, { .cookbook = u"readonly"_s });
    recipe(u"c"_s, { u"butter"_s }, { .cookbook = u"collab"_s });
    recipe(u"d"_s, { u"butter"_s }, { .cookbook = u"binned"_s });
    recipe(u"trashed"_s, { u"butter"_s });
    run([](Executor &executor) { return RecipeDao(executor).softDeleteRecipe(u"trashed"_s); });

    // Comparing ids is enough to check the order by title, as a title is "Title of " followed by
    // the id and both sort alike.
    const auto titles = [](const QList<Recipe> &recipes) {
        QStringList ids;
        for (const Recipe &recipe : recipes) {
            ids.append(recipe.id());
        }
        return ids;
    };
    // z was inserted before a, so this order cannot come from the insertion. Left out are the
    // recipes of the two cookbooks without edit rights, the one in the binned cookbook and the
    // trashed recipe.
    EXPECT_EQ(titles(*outcomeOf(m_calculator.recipesOfLibrary()).value), (QStringList { u"a"_s, u"z"_s }));
    // Reading one cookbook does not filter by rights; it is the run that skips what may not be
    // written.
    EXPECT_EQ(titles(*outcomeOf(m_calculator.recipesOfCookbook(u"readonly"_s)).value), (QStringList { u"b"_s }));
}

// Stopping and resuming

TEST_F(BulkNutritionRunTest, AStopLetsTheRecipeUnderWayFinishAndWritesWhatWasCalculated)
{
    const QStringList ids { u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s };
    for (const QString &id : ids) {
        recipe(id, { u"butter"_s });
    }
    // Stops while c is being calculated, which shows that the recipe under way is finished and
    // that d is not begun.
    m_calculation.onCall = [this](const QString &recipeId) {
        if (recipeId == u"c"_s) {
            m_control.stop();
        }
    };
    const BulkNutritionReport report = reportOver(ids, BulkNutritionScope::MissingOnly);
    EXPECT_TRUE(report.stopped);
    EXPECT_EQ(idsOf(report.calculated), (QStringList { u"a"_s, u"b"_s, u"c"_s }));
    EXPECT_EQ(report.notReached, 2);
    EXPECT_EQ(report.skipped(), 2);
    // The three finished recipes do not fill a batch of 20 and are written all the same.
    EXPECT_EQ(m_log.transactions(), (QList<int> { 3 }));
    EXPECT_EQ(m_progress.back(), (BulkNutritionProgress { .done = 3, .total = 5, .title = std::nullopt }));
}

TEST_F(BulkNutritionRunTest, ARunCutOffInItsFourthBatchIsTakenUpWhereItEnded)
{
    QStringList ids;
    for (int index = 0; index < 100; ++index) {
        ids.append(u"r%1"_s.arg(index, 3, 10, QLatin1Char('0')));
        // The amounts run from 1 to 100, so every recipe gets a different number of calories and a
        // record stored under the wrong recipe would show in the last run.
        recipe(ids.back(), { u"%1 butter"_s.arg(index + 1) });
    }
    // The disk fails in the middle of the fourth batch, as a crash would end it there.
    int updates = 0;
    // Three batches make 60 updates, so the 65th is the fifth of the fourth batch. The count is
    // raised for updates of recipes alone, because && stops at other statements.
    m_log.fault = [&updates](const QString &sql) { return sql.startsWith(u"UPDATE \"recipes\""_s) && ++updates == 65; };
    // Uses runOver because this run has to fail: an error while writing ends the whole run, unlike
    // an error in reading one recipe.
    const TaskOutcome<BulkNutritionReport> cut = runOver(ids, BulkNutritionScope::MissingOnly);
    EXPECT_TRUE(cut.failureAs<DatabaseError>().has_value());
    // Removed before the next run and before the local counter it refers to goes out of scope.
    m_log.fault = {};
    for (int index = 0; index < 100; ++index) {
        // The four updates that had succeeded in the fourth batch are rolled back with it, so
        // exactly the first 60 recipes have a record.
        EXPECT_EQ(stored(ids[index]).has_value(), index < 60) << index;
    }

    const BulkNutritionReport resumed = reportOver(ids, BulkNutritionScope::MissingOnly);
    // The resumed run calculates the last 40 alone and writes them in two full batches.
    EXPECT_EQ(m_calculation.recipeIds(), ids.mid(60));
    EXPECT_EQ(resumed.skippedBefore, 60);
    EXPECT_EQ(m_log.transactions(), (QList<int> { 20, 20 }));

    const BulkNutritionReport again = reportOver(ids, BulkNutritionScope::All);
    EXPECT_EQ(again.calculated.size(), 100);
    // All calculates the 100 recipes again but finds the same values, so the two partial runs
    // together stored what a single run would have.
    EXPECT_TRUE(m_log.transactions().isEmpty());
}

// One bad recipe

TEST_F(BulkNutritionRunTest, ARecipeThatCannotBeReadOrCalculatedIsListedAndTheRunGoesOn)
{
    recipe(u"before"_s, { u"butter"_s });
    recipe(u"unreadable"_s, { u"butter"_s });
    recipe(u"unlinked"_s, { u"butter"_s });
    recipe(u"throwing"_s, { u"boom"_s, u"butter"_s });
    recipe(u"after"_s, { u"butter"_s });
    // Lets the read of the ingredients fail for one recipe and the read of the links for another.
    // It is set after the inserts, which name the same table and ids.
    m_log.fault = [](const QString &sql) {
        return (sql.contains(u"FROM \"ingredients\""_s) && sql.contains(u"'unreadable'"_s))
            || (sql.contains(u"recipe_links"_s) && sql.contains(u"'unlinked'"_s));
    };
    DiagnosticCapture capture;
    const BulkNutritionReport report = reportOver({ u"before"_s, u"unreadable"_s, u"unlinked"_s, u"throwing"_s, u"after"_s }, BulkNutritionScope::MissingOnly);
    EXPECT_EQ(idsOf(report.failed), (QStringList { u"unreadable"_s, u"unlinked"_s, u"throwing"_s }));
    // Its rows had been read before the calculation threw, so their number is known.
    EXPECT_EQ(report.failed[2].total, 2);
    EXPECT_EQ(idsOf(report.calculated), (QStringList { u"before"_s, u"after"_s }));
    // The failed recipes leave no gap in the batch: the two that worked share one transaction.
    EXPECT_EQ(m_log.transactions(), (QList<int> { 2 }));
    EXPECT_TRUE(stored(u"after"_s).has_value());
    const QStringList lines = capture.linesOf(u"BulkNutrition");
    ASSERT_EQ(lines.size(), 3) << lines.join(u'\n').toStdString();
    // The text of a database error may go on after this, so the beginning is compared. The line
    // for the thrown exception is compared in full.
    EXPECT_TRUE(lines[0].startsWith(u"[BulkNutrition] unreadable: disk I/O error"_s)) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(u"[BulkNutrition] unlinked: disk I/O error"_s)) << lines[1].toStdString();
    EXPECT_EQ(lines[2], u"[BulkNutrition] throwing: the food list broke"_s);
}

// The program's calculation

TEST(BulkNutritionOverTheFoodList, StoresWhatTheCalculatorGivesForTheSameLines)
{
    DiagnosticCapture quiet;
    LoadedFoodLibrary library;
    RecordingCollaboration collaboration;
    const QList<std::pair<QString, QString>> lines {
        { u"2"_s, u"cups flour"_s }, { u"100"_s, u"g butter"_s }, { u"3"_s, u"eggs"_s }, { u"1"_s, u"tsp salt"_s }, { {}, u"moon dust"_s }
    };
    QList<Ingredient> rows;
    for (qsizetype position = 0; position < lines.size(); ++position) {
        const auto &[amount, rest] = lines[position];
        // "cups flour" gives the unit "cups" and the name "flour". "eggs" has no blank, so it gets
        // no unit, and mid(-1 + 1) keeps the whole name. "moon dust" has no amount and therefore
        // stays whole too.
        const qsizetype blank = rest.indexOf(u' ');
        rows.append(Ingredient(Ingredient::Fields { .id = u"bread_%1"_s.arg(position),
            .recipeId = u"bread"_s,
            .sortOrder = position,
            .amount = amount.isEmpty() ? std::nullopt : std::optional(amount),
            .unit = amount.isEmpty() || blank < 0 ? std::nullopt : std::optional(rest.left(blank)),
            .name = amount.isEmpty() ? rest : rest.mid(blank + 1) }));
    }
    // Stores the same rows that are later handed to the direct calculation, with their ids and
    // order, so both sides work on equal input.
    awaited(library.database().run([rows](Executor &executor) {
        const QDateTime now = QDateTime::currentDateTime();
        RecipesTable::insert(
            executor, { .id = u"bread"_s, .cookbookId = u"starter"_s, .title = u"Bread"_s, .servings = u"8 slices"_s, .createdAt = now, .updatedAt = now });
        for (const Ingredient &row : rows) {
            IngredientsTable::insert(executor,
                { .id = row.id(), .recipeId = row.recipeId(), .sortOrder = row.sortOrder(), .amount = row.amount(), .unit = row.unit(), .name = row.name() });
        }
        return 0;
    }));

    const std::unique_ptr<BulkNutritionCalculator> calculator
        = nutrition::makeBulkNutritionCalculator(library.database(), library.sharedFoodList(), collaboration);
    BulkNutritionControl control;
    const QList<Recipe> selection = awaited(calculator->recipesOfCookbook(u"starter"_s));
    // The cookbook may hold other recipes as well, so the bread is picked out and run alone.
    const auto bread = std::ranges::find_if(selection, [](const Recipe &recipe) { return recipe.id() == u"bread"_s; });
    ASSERT_NE(bread, selection.end());
    const BulkNutritionReport report = awaited(calculator->run({ *bread }, &control, u"en"_s, {}, BulkNutritionScope::MissingOnly));

    // Uses the same food list, language and servings text as the bulk run. The empty third
    // argument stands for no links, as the bread has none.
    nutrition::NutritionCalculator onTheUiThread(library.sharedFoodList());
    const NutritionCalculationResult expected = awaited(onTheUiThread.calculateForRecipe(rows, u"en"_s, {}, u"8 slices"_s));
    ASSERT_EQ(report.calculated.size(), 1);
    EXPECT_EQ(report.calculated.front().matched, expected.matchedCount());
    // All five lines count towards the total, whether or not the food list knows them.
    EXPECT_EQ(report.calculated.front().total, 5);
    const std::optional<NutritionData> stored = nutrition::parseStoredNutrition(
        awaited(library.database().run([](Executor &executor) { return RecipeDao(executor).getRecipeById(u"bread"_s)->nutritionJson(); })));
    ASSERT_TRUE(stored.has_value());
    // The two calculations end at different times, so the stored time is replaced by the expected
    // one before comparing. The 8 comes from "8 slices": the bulk run adds it to the calculator's
    // total, so it is added to the expected side as well.
    EXPECT_EQ(stored->copyWith({ .calculatedAt = expected.total.calculatedAt }), expected.total.copyWith({ .calculatedServings = 8 }));
}

} // namespace bw::test
