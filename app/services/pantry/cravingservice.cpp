/*
 * Finds recipes that fit a craving, in the user's library, in the community feed or in both.
 * Library recipes are first tested on a few traits, then shuffled, cut to the limit and read
 * whole; community recipes come as one random page and are filtered by mood. Both kinds become
 * CravingResult values through the same preview code, and a search over both sources interleaves
 * them. The mood and category tests are pure functions over the constant tables below, where ids
 * are in lower case. Several moods, or several category options, widen a search, while moods and
 * categories together narrow it.
 */
#include "app/services/pantry/cravingservice.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"

#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <exception>
#include <span>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw::pantry {

namespace {

using community::CommunityRecipeFeed;
using community::CommunityRecipeFeedItem;

// Caps the library results, the community page and the merged list alike; interleaving gives each
// source half of it, 25, before filling up.
constexpr qsizetype mostResults = 50;
constexpr qsizetype previewLines = 4;
constexpr qsizetype previewSteps = 2;
// Inclusive: a recipe with 5 lines passes the "__5ings" rule, one with 6 does not.
constexpr qint64 fewestLinesMost = 5;

// The spans only point at the arrays below, which last as long as the program. A library recipe
// may match through either list, a community recipe only through the courses.
struct MoodIds
{
    CravingMood mood;
    std::span<const QStringView> courseIds;
    std::span<const QStringView> categoryIds;
};

constexpr QStringView sweetCourses[] = { u"dessert", u"breakfast" };
constexpr QStringView sweetCategories[] = { u"dessert", u"muffin", u"bread" };
constexpr QStringView savoryCourses[] = { u"main", u"appetizer", u"sauce" };
constexpr QStringView savoryCategories[] = { u"chicken-steak-meat", u"fish", u"pasta", u"rice", u"casserole", u"soup", u"burrito-taco", u"sandwich" };
constexpr QStringView lightCourses[] = { u"snack", u"side" };
constexpr QStringView lightCategories[] = { u"salad", u"vegetable", u"fruit" };
constexpr QStringView fillingCourses[] = { u"main" };
constexpr QStringView fillingCategories[] = { u"casserole", u"pasta", u"rice" };

// Which course and category ids satisfy a mood; quick and special have rules of their own.
constexpr MoodIds moodIds[] = {
    { CravingMood::Sweet, sweetCourses, sweetCategories },
    { CravingMood::Savory, savoryCourses, savoryCategories },
    { CravingMood::Light, lightCourses, lightCategories },
    { CravingMood::Filling, fillingCourses, fillingCategories },
};

// Gives null for Quick and Special, which have no entry. The callers use the result unchecked, so
// a mood added to their shared case labels needs an entry in moodIds too.
const MoodIds *idsOf(CravingMood mood)
{
    const auto *found = std::find_if(std::begin(moodIds), std::end(moodIds), [mood](const MoodIds &ids) { return ids.mood == mood; });
    return found == std::end(moodIds) ? nullptr : found;
}

// An option's id is either a course or category id or, with a leading "__", the name of a rule in
// cravingMatchesCategories. A new "__" id needs a branch there, or it is compared as a plain id.
struct MoodOption
{
    CravingMood mood;
    CravingCategoryOption option;
};

// The options of each mood, moods and options in the order offered.
constexpr MoodOption categoryOptionsByMood[] = {
    { CravingMood::Sweet, { u"dessert_label", u"🍰", u"dessert" } },
    { CravingMood::Sweet, { u"pastry", u"🥐", u"muffin" } },
    { CravingMood::Sweet, { u"baked_goods", u"🍞", u"bread" } },
    { CravingMood::Sweet, { u"breakfast_label", u"🍳", u"breakfast" } },
    { CravingMood::Savory, { u"dinner", u"🍖", u"main" } },
    { CravingMood::Savory, { u"appetizer_label", u"🥟", u"appetizer" } },
    { CravingMood::Savory, { u"soup_label", u"🍜", u"soup" } },
    { CravingMood::Savory, { u"sauce_label", u"🫗", u"sauce" } },
    { CravingMood::Light, { u"salad_label", u"🥗", u"salad" } },
    { CravingMood::Light, { u"snack_label", u"🍿", u"snack" } },
    { CravingMood::Light, { u"breakfast_label", u"🍳", u"breakfast" } },
    { CravingMood::Filling, { u"main_dish", u"🍖", u"main" } },
    { CravingMood::Filling, { u"pasta_label", u"🍝", u"pasta" } },
    { CravingMood::Filling, { u"rice_label", u"🍚", u"rice" } },
    { CravingMood::Filling, { u"casserole_label", u"🍲", u"casserole" } },
    { CravingMood::Quick, { u"under20", u"⚡", u"__under20" } },
    { CravingMood::Quick, { u"under30", u"⏱️", u"__under30" } },
    { CravingMood::Quick, { u"five_ings", u"🎯", u"__5ings" } },
    { CravingMood::Special, { u"impressive", u"🎩", u"__impressive" } },
    { CravingMood::Special, { u"crowd_pleaser", u"🎉", u"__crowd" } },
    { CravingMood::Special, { u"favorites_label", u"❤️", u"__favorites" } },
};

bool containsId(std::span<const QStringView> ids, const QString &lowered)
{
    return std::find(ids.begin(), ids.end(), QStringView(lowered)) != ids.end();
}

// An absent id becomes an empty text, which equals no id in the mood tables.
QString lowered(const std::optional<QString> &id)
{
    return id ? id->toLower() : QString();
}

// A recipe's category ids: the stored list holds them joined by ",".
QStringList categoryIdsOf(const RecipeTraits &recipe)
{
    // "Fish,Rice" gives "fish" and "rice". Empty parts are dropped, so a stray comma makes no
    // empty id.
    return recipe.categoryId ? recipe.categoryId->toLower().split(u',', Qt::SkipEmptyParts) : QStringList();
}

// A missing time counts as 0, so a total of 0 means that no time is known. The time rules
// therefore ask for more than 0.
int totalMinutes(const std::optional<int> &prep, const std::optional<int> &cook)
{
    return prep.value_or(0) + cook.value_or(0);
}

std::optional<int> minutesOf(const std::optional<qint64> &minutes)
{
    return minutes ? std::optional(int(*minutes)) : std::nullopt;
}

// Without the lower bound a recipe with no times would pass as quick. 20 and 9 minutes make 29 and
// pass; 20 and 10 do not.
bool isQuick(int minutes)
{
    return minutes >= 1 && minutes <= 29;
}

bool isHeading(const std::optional<QString> &notes)
{
    // Absent notes equal no text, so a line without notes is an ordinary ingredient.
    return notes == u"__header__"_s;
}

// Joins only the parts that hold text: "2", "cups" and "flour" give "2 cups flour", and without
// amount and unit the name stands alone with no leading space.
QString lineText(const std::optional<QString> &amount, const std::optional<QString> &unit, const QString &name)
{
    QStringList parts;
    if (amount && !amount->isEmpty()) {
        parts.append(*amount);
    }
    if (unit && !unit->isEmpty()) {
        parts.append(*unit);
    }
    parts.append(name);
    return parts.join(u' ');
}

// Fills the previews and counts from the lines and the steps' instructions.
template<typename Line>
void preview(CravingResult &result, const QList<Line> &lines, const QStringList &instructions)
{
    for (const Line &line : lines) {
        if (isHeading(line.notes)) {
            continue;
        }
        // Only the preview stops at four lines; the count goes on. Seven lines under one heading
        // give 4 previews and a count of 7.
        if (result.ingredientPreview.size() < previewLines) {
            result.ingredientPreview.append(lineText(line.amount, line.unit, line.name));
        }
        ++result.ingredientCount;
    }
    result.stepPreview = instructions.mid(0, previewSteps);
    result.stepCount = int(instructions.size());
}

// An ingredient row in the form the previews read.
struct PreviewLine
{
    std::optional<QString> amount;
    std::optional<QString> unit;
    QString name;
    std::optional<QString> notes;
};

// The rows are copied into PreviewLine because preview reads plain fields, as the community lines
// have them, while Ingredient offers methods.
CravingResult localResult(const Recipe &recipe, const QList<Ingredient> &ingredients, const QList<Step> &steps)
{
    CravingResult result { .id = recipe.id(),
        .title = recipe.title(),
        .description = recipe.description(),
        .imagePath = recipe.imagePath(),
        .servings = recipe.servings(),
        .prepTimeMinutes = minutesOf(recipe.prepTimeMinutes()),
        .cookTimeMinutes = minutesOf(recipe.cookTimeMinutes()),
        .courseId = recipe.courseId(),
        .categoryId = recipe.categoryId(),
        .isLocal = true };
    QList<PreviewLine> lines;
    lines.reserve(ingredients.size());
    for (const Ingredient &ingredient : ingredients) {
        lines.append({ ingredient.amount(), ingredient.unit(), ingredient.name(), ingredient.notes() });
    }
    QStringList instructions;
    for (const Step &step : steps) {
        instructions.append(step.instruction());
    }
    preview(result, lines, instructions);
    return result;
}

CravingResult communityResult(const CommunityRecipeFeedItem &item)
{
    // A feed item without an id is known by its title. The whole item is kept in the result beside
    // the fields copied from it.
    CravingResult result { .id = item.id.value_or(item.title),
        .title = item.title,
        .description = item.description,
        .imagePath = item.imagePath,
        .servings = item.servings,
        .prepTimeMinutes = item.prepTimeMinutes,
        .cookTimeMinutes = item.cookTimeMinutes,
        .courseId = item.courseId,
        .categoryId = std::nullopt,
        .isLocal = false,
        .publicationId = item.publicationId(),
        .communityItem = item };
    QStringList instructions;
    for (const community::CommunityStep &step : item.steps) {
        instructions.append(step.instruction);
    }
    preview(result, item.ingredients, instructions);
    return result;
}

// The lists are taken by value because the coroutine is suspended while the database works, when a
// caller's own lists may be gone. For the same reason the jobs capture copies.
QCoro::Task<QList<CravingResult>> findLocal(AppDatabase *database, CravingDraw draw, QList<CravingMood> moods, QStringList categoryIds)
{
    // The tests read a few fields of every recipe; only the kept ones are read whole.
    QStringList kept = co_await database->run([moods, categoryIds](Executor &executor) {
        RecipeDao recipes(executor);
        // The line counts are read only when the "__5ings" rule was chosen, the one test that
        // looks at them.
        const QHash<QString, qint64> lineCounts = categoryIds.contains(u"__5ings"_s) ? recipes.getIngredientLineCounts() : QHash<QString, qint64>();
        QStringList passed;
        for (const RecipeTraits &recipe : recipes.getLiveRecipeTraits()) {
            // The emptiness test comes first because cravingMatchesCategories matches nothing for
            // an empty list, whereas cravingMatchesMoods accepts every recipe when no mood is
            // given.
            if (cravingMatchesMoods(recipe, moods) && (categoryIds.isEmpty() || cravingMatchesCategories(recipe, categoryIds, lineCounts))) {
                passed.append(recipe.id);
            }
        }
        return passed;
    });
    // The shuffle must come before the cut. With 200 matches, cutting first would offer the same
    // first 50 in a new order each time; this way any of the 200 can appear.
    shuffleWith(kept, draw);
    kept = kept.mid(0, mostResults);
    // The kept recipes with their lines and steps in one job, as many reads as one after the other; a
    // recipe trashed meanwhile is left out.
    co_return co_await database->run([kept](Executor &executor) {
        RecipeDao recipes(executor);
        QList<CravingResult> results;
        results.reserve(kept.size());
        for (const QString &id : kept) {
            if (const std::optional<Recipe> recipe = recipes.getRecipeById(id)) {
                results.append(localResult(*recipe, recipes.getIngredientsForRecipe(id), recipes.getStepsForRecipe(id)));
            }
        }
        return results;
    });
}

// Filters by mood alone; chosen category options do not reach the feed. An exception while
// browsing or converting gives an empty list, so a search over both sources still shows the
// library's recipes.
QCoro::Task<QList<CravingResult>> findCommunity(CommunityRecipeFeed *feed, QList<CravingMood> moods)
{
    QList<CravingResult> results;
    try {
        // One page is asked for and filtered afterwards, so a narrow mood can leave far fewer than
        // 50 results.
        const std::optional<community::CommunityRecipeFeedResult> page = co_await feed->browseRecipes(u"random"_s, false, int(mostResults), 1, {}, {});
        if (!page) {
            co_return results;
        }
        for (const CommunityRecipeFeedItem &item : page->recipes) {
            if (results.size() == mostResults) {
                break;
            }
            // communityMatchesMoods is false for an empty list, so having no mood must be let
            // through here.
            if (moods.isEmpty() || communityMatchesMoods(item, moods)) {
                results.append(communityResult(item));
            }
        }
    } catch (const std::exception &) {
        // Drops what was gathered before the failure, so the answer is the whole filtered page or
        // nothing.
        results.clear();
    }
    co_return results;
}

// The sources are asked one after the other, and a source that was not chosen is not touched. A
// failure of the library search is not caught here and reaches whoever awaits the task.
QCoro::Task<QList<CravingResult>> search(
    AppDatabase *database, CommunityRecipeFeed *feed, CravingDraw draw, QList<CravingMood> moods, QStringList categoryIds, CravingSource source)
{
    QList<CravingResult> local;
    QList<CravingResult> community;
    if (source != CravingSource::Community) {
        local = co_await findLocal(database, draw, moods, categoryIds);
    }
    if (source != CravingSource::MyRecipes) {
        community = co_await findCommunity(feed, moods);
    }
    switch (source) {
    case CravingSource::Both:
        co_return interleaveCravingResults(local, community);
    case CravingSource::Community:
        co_return community.mid(0, mostResults);
    case CravingSource::MyRecipes:
        break;
    }
    co_return local.mid(0, mostResults);
}

} // namespace

QStringView cravingMoodEmoji(CravingMood mood)
{
    static constexpr std::array<QStringView, 6> emoji { u"🍰", u"🍖", u"🥗", u"🍜", u"⚡", u"🎉" };
    // The mood's number is the index, so the list must follow the order of the enum. A value
    // beyond the list makes at() throw.
    return emoji.at(std::size_t(mood));
}

QStringView cravingSourceEmoji(CravingSource source)
{
    static constexpr std::array<QStringView, 3> emoji { u"📚", u"🌍", u"✨" };
    return emoji.at(std::size_t(source));
}

// Walks the moods in the order given and lists an id once, under the label met first. Savory then
// Filling shows "main" as "dinner" and leaves out "main_dish"; Filling then Savory does the
// reverse.
QList<CravingCategoryOption> getCategoryOptionsForMoods(const QList<CravingMood> &moods)
{
    const QList<CravingMood> walked = moods.isEmpty() ? QList<CravingMood>(std::begin(allCravingMoods), std::end(allCravingMoods)) : moods;
    QList<CravingCategoryOption> options;
    for (const CravingMood mood : walked) {
        for (const MoodOption &entry : categoryOptionsByMood) {
            const bool offered
                = std::any_of(options.cbegin(), options.cend(), [&entry](const CravingCategoryOption &option) { return option.id == entry.option.id; });
            if (entry.mood == mood && !offered) {
                options.append(entry.option);
            }
        }
    }
    return options;
}

CravingDraw systemCravingDraw()
{
    // Draws a number from 0 up to, but not including, the bound.
    return [](quint32 bound) { return QRandomGenerator::global()->bounded(bound); };
}

// Only a text that is a whole number counts: " 4 " gives 4, while "4-6" or "4 people" gives 0,
// which the callers read as unknown.
int cravingServingsCount(const std::optional<QString> &servings)
{
    if (!servings) {
        return 0;
    }
    bool whole = false;
    const int count = servings->trimmed().toInt(&whole);
    return whole ? count : 0;
}

// One fitting mood is enough. Course, categories and minutes are worked out once, before the moods
// are walked.
bool cravingMatchesMoods(const RecipeTraits &recipe, const QList<CravingMood> &moods)
{
    if (moods.isEmpty()) {
        return true;
    }
    const QString course = lowered(recipe.courseId);
    const QStringList categories = categoryIdsOf(recipe);
    const int minutes = totalMinutes(minutesOf(recipe.prepTimeMinutes), minutesOf(recipe.cookTimeMinutes));
    return std::any_of(moods.cbegin(), moods.cend(), [&](CravingMood mood) {
        switch (mood) {
        case CravingMood::Sweet:
        case CravingMood::Savory:
        case CravingMood::Light: {
            const MoodIds *ids = idsOf(mood);
            return containsId(ids->courseIds, course)
                || std::any_of(categories.cbegin(), categories.cend(), [ids](const QString &category) { return containsId(ids->categoryIds, category); });
        }
        case CravingMood::Filling: {
            const MoodIds *ids = idsOf(mood);
            const bool dish = containsId(ids->courseIds, course)
                || std::any_of(categories.cbegin(), categories.cend(), [ids](const QString &category) { return containsId(ids->categoryIds, category); });
            const int servings = cravingServingsCount(recipe.servings);
            // Unknown servings do not rule a dish out: a casserole for "4-6" reads as 0 and
            // passes, one for "3" passes, one for "2" does not.
            return dish && (servings == 0 || servings >= 3);
        }
        case CravingMood::Quick:
            return isQuick(minutes);
        case CravingMood::Special:
            return recipe.rating.value_or(0) >= 4 || recipe.isFavorite;
        }
        return false;
    });
}

// One fitting option is enough, and an empty list matches nothing. The line counts need to be
// filled only when "__5ings" is among the ids.
bool cravingMatchesCategories(const RecipeTraits &recipe, const QStringList &categoryIds, const QHash<QString, qint64> &lineCounts)
{
    const QString course = lowered(recipe.courseId);
    const QStringList categories = categoryIdsOf(recipe);
    const int minutes = totalMinutes(minutesOf(recipe.prepTimeMinutes), minutesOf(recipe.cookTimeMinutes));
    return std::any_of(categoryIds.cbegin(), categoryIds.cend(), [&](const QString &id) {
        if (id == u"__under20") {
            // A total of 19 passes and 20 does not; a recipe without times is left out.
            return minutes > 0 && minutes < 20;
        }
        if (id == u"__under30") {
            return minutes > 0 && minutes < 30;
        }
        if (id == u"__5ings") {
            // A recipe with no entry in the counts is taken to have 0 lines and passes.
            return lineCounts.value(recipe.id, 0) <= fewestLinesMost;
        }
        if (id == u"__impressive") {
            // Looks at the cooking time alone: 60 minutes of preparation and 40 of cooking do not
            // pass, 46 of cooking do.
            return recipe.cookTimeMinutes.value_or(0) > 45;
        }
        if (id == u"__crowd") {
            // Here unknown servings fail, since 0 is not above 5, unlike in the Filling mood.
            return cravingServingsCount(recipe.servings) > 5;
        }
        if (id == u"__favorites") {
            return recipe.isFavorite || recipe.rating.value_or(0) > 3;
        }
        // An option does not say whether it names a course or a category, so "dessert" matches a
        // recipe that has it as either.
        const QString wanted = id.toLower();
        return wanted == course || categories.contains(wanted);
    });
}

// Judges by the course where the library test also reads categories, so Filling asks neither for a
// category nor for servings here.
bool communityMatchesMoods(const CommunityRecipeFeedItem &recipe, const QList<CravingMood> &moods)
{
    const QString course = lowered(recipe.courseId);
    return std::any_of(moods.cbegin(), moods.cend(), [&](CravingMood mood) {
        switch (mood) {
        case CravingMood::Sweet:
        case CravingMood::Savory:
        case CravingMood::Light:
        case CravingMood::Filling:
            return containsId(idsOf(mood)->courseIds, course);
        case CravingMood::Quick:
            return isQuick(totalMinutes(recipe.prepTimeMinutes, recipe.cookTimeMinutes));
        case CravingMood::Special:
            // Downloads stand in for the rating and favourite mark used for library recipes: 11
            // pass, 10 do not.
            return recipe.downloadCount > 10;
        }
        return false;
    });
}

// Takes turns, library first, up to 25 from each, then fills up from a source that has more. With
// 40 library and 5 community recipes the turns give 30 and the library's last 15 make 45; with 10
// and 60 the turns give 35 and 15 more from the community reach 50.
QList<CravingResult> interleaveCravingResults(const QList<CravingResult> &local, const QList<CravingResult> &community)
{
    constexpr qsizetype half = mostResults / 2;
    const qsizetype localTaken = std::min(local.size(), half);
    const qsizetype communityTaken = std::min(community.size(), half);
    QList<CravingResult> results;
    results.reserve(mostResults);
    for (qsizetype i = 0; i < std::max(localTaken, communityTaken); ++i) {
        if (i < localTaken) {
            results.append(local.at(i));
        }
        if (i < communityTaken) {
            results.append(community.at(i));
        }
    }
    // If both sources exceed 25, the turns have already filled all 50 places and the loop below
    // adds nothing; if neither does, its size condition keeps it from running.
    const QList<CravingResult> &surplus = local.size() > half ? local : community;
    for (qsizetype i = half; i < surplus.size() && results.size() < mostResults && surplus.size() > half; ++i) {
        results.append(surplus.at(i));
    }
    return results.mid(0, mostResults);
}

// Only references to the database and the feed are kept, and a search works through pointers to
// them, so both must outlive the service and its running searches.
CravingService::CravingService(AppDatabase &database, community::CommunityRecipeFeed &feed, CravingDraw draw)
    : m_database(database), m_feed(feed), m_draw(std::move(draw))
{
}

QCoro::Task<QList<CravingResult>> CravingService::findRecipes(QList<CravingMood> moods, QStringList categoryIds, CravingSource source) const
{
    // A search holds copies, so the service may go while one runs.
    return search(&m_database, &m_feed, m_draw, std::move(moods), std::move(categoryIds), source);
}

} // namespace bw::pantry
