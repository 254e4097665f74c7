/*
 * Turns a stored recipe into a prompt for an AI assistant, checks the JSON that comes back and
 * writes it over the same recipe. buildEnhanceBlob makes the text, parseSingleEnhancedRecipe turns
 * the reply into one recipe, and applyEnhancement replaces the ingredient and step rows inside one
 * database transaction. New rows get new ids, so photos and recipe links have to be carried
 * across: matchStepPhotos aligns old and new steps by shared words, and links follow their
 * ingredient's name. Both are read before the old rows are deleted.
 */
#include "app/services/import/assistant/aiimportservice.h"

#include "app/data/categorydata.h"
#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/platform/clock.h"
#include "app/services/import/engine/text/importtext.h"
#include "app/utils/json.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Longer lists are matched by position: the alignment grid grows with the square of the steps.
constexpr qsizetype largestAlignment = 200;
// The cost of two steps with no word in common. Costs run from 0, where all words of the smaller
// set are in the other, up to this value.
constexpr int unmatched = 1000;
// The most a move pays when it advances on one side only. A split or merged step can therefore
// pass a poor pair for 600, where advancing on both sides into the same pair would cost up to
// 1000.
constexpr int sideMoveCap = 600;

// The format spelled out here uses the keys that serializeRecipeForEnhance writes and
// applyEnhancement reads, so a key renamed in one place must be renamed in all three.
const QStringList &enhanceInstructions()
{
    static const QStringList lines = {
        u"You are reformatting an EXISTING recipe to make it clearer and easier to follow. Return the SAME recipe as improved JSON in the exact format below. Output ONE JSON object only — no markdown, no backticks, no commentary."_s,
        QString(),
        u"DO (formatting and structure only):"_s,
        u"- Add SECTION HEADERS where the recipe has distinct parts. An ingredient header is an entry with \"notes\": \"__header__\", \"name\" set to the section title, and amount/unit null. A step header is a step with \"notes\": \"__header__\" and \"instruction\" set to the section title. Use the SAME section titles for matching ingredient and step sections (e.g. \"For the sauce\")."_s,
        u"- INLINE the exact ingredient amounts into the steps that use them, so the cook never scrolls back up. Write \"Add the 1/2 cup cream and 2 oz vodka\" — not \"Add the cream and vodka\". Distribute an amount across the steps that use it. Keep the ingredient list amounts unchanged."_s,
        u"- Improve wording/clarity of steps and fill in obviously-missing metadata (course, category) — only when clearly implied."_s,
        QString(),
        u"DO NOT (never change the actual recipe):"_s,
        u"- Do NOT add, remove, rename, or re-quantify ingredients. Keep every ingredient and its exact amount/unit."_s,
        u"- Do NOT change the method, temperatures, times, or the set of real steps (you may split a run-on step or add headers, but do not invent new cooking actions)."_s,
        u"- Do NOT drop the sourceUrl or the user's existing notes."_s,
        QString(),
        u"FORMAT:"_s,
        u"{"_s,
        u"  \"title\": \"Recipe Name\","_s,
        u"  \"description\": \"Brief description\","_s,
        u"  \"servings\": \"4\","_s,
        u"  \"prepTimeMinutes\": 15,"_s,
        u"  \"cookTimeMinutes\": 30,"_s,
        u"  \"course\": \"Main Dish\","_s,
        u"  \"category\": \"Pasta\","_s,
        u"  \"sourceUrl\": \"\","_s,
        u"  \"notes\": \"\","_s,
        u"  \"ingredients\": ["_s,
        u"    { \"amount\": null, \"unit\": null, \"name\": \"For the sauce\", \"notes\": \"__header__\" },"_s,
        u"    { \"amount\": \"2\", \"unit\": \"cups\", \"name\": \"crushed tomatoes\", \"notes\": null }"_s,
        u"  ],"_s,
        u"  \"steps\": ["_s,
        u"    { \"instruction\": \"For the sauce\", \"notes\": \"__header__\" },"_s,
        u"    { \"instruction\": \"Simmer the 2 cups crushed tomatoes for 20 minutes.\", \"durationMinutes\": 20 }"_s,
        u"  ]"_s,
        u"}"_s,
        QString(),
        u"RULES:"_s,
        u"- \"amount\" is a string (\"1/2\", \"1 1/2\") or null. \"unit\" is a string or null (e.g. \"3 eggs\" -> unit null)."_s,
        u"- \"course\" must be one of: Appetizer, Beverage, Breakfast, Brunch, Dessert, Main Dish, Sauce, Side Dish, Snack"_s,
        u"- \"category\" must be one of: Bean, Beverage, Bread, Burrito/Taco, Casserole, Chicken/Steak/Meat, Dessert, Fish, Fruit, Muffin, Pasta, Rice, Salad, Sandwich, Sauce, Soup, Vegetable"_s,
        u"- Only add headers if the recipe genuinely has separate sections. A simple one-part recipe needs no headers."_s,
        u"- Output valid JSON only — no markdown, no backticks, no commentary."_s,
    };
    return lines;
}

Json textOrNull(const std::optional<QString> &text)
{
    return text ? jsonString(*text) : Json();
}

Json numberOrNull(const std::optional<qint64> &number)
{
    return number ? Json(*number) : Json();
}

// Goes through normalizeHeaderMarker, so a reply that says "header" counts as a heading just like
// the stored mark.
bool isHeadingMark(const std::optional<QString> &notes)
{
    return AiImportService::normalizeHeaderMarker(notes) == AiImportService::headingNotes;
}

// Names an ingredient by its text and its occurrence, since row ids do not survive the rewrite:
// two rows called "Salt" give "salt#0" and "salt#1". Call it once per row in list order, with a
// separate hash for the old and the new list, or the numbers no longer correspond.
QString ingredientKey(const QString &name, QHash<QString, int> &seen)
{
    const QString lower = fileimport::trimmed(name.toLower());
    return lower + u'#' + QString::number(seen[lower]++);
}

// Covers scripts such as Thai, Khmer and Chinese, where spaces do not separate words, so a run of
// letters says nothing about word limits. Everything from 0x2E80 up is included, Hangul too,
// although Korean does use spaces.
bool isUnspaced(char32_t code)
{
    return (code >= 0x0E00 && code <= 0x0EFF) || (code >= 0x1000 && code <= 0x109F) || (code >= 0x1780 && code <= 0x17FF) || code >= 0x2E80;
}

// Marks count as part of a word because combining accents and vowel signs would otherwise cut it
// in two. Digits do not count, so amounts and temperatures play no part in comparing steps.
bool isLetterOrMark(char32_t code)
{
    switch (QChar::category(code)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

// Files one run of letters under the words that matter or under the short ones, which stepWords
// uses only as a fallback. Lengths are in code points.
void addSegment(const QList<char32_t> &segment, bool unspaced, QSet<QString> &main, QSet<QString> &shortWords)
{
    if (segment.isEmpty()) {
        return;
    }
    // An unspaced run is cut into overlapping pairs, so a run ABCD gives AB, BC and CD, and two
    // texts can share part of it. A single such character goes to the short words below.
    if (unspaced && segment.size() >= 2) {
        for (qsizetype i = 0; i + 1 < segment.size(); ++i) {
            main.insert(QString::fromUcs4(&segment[i], 2));
        }
        return;
    }
    const QString word = QString::fromUcs4(segment.constData(), segment.size());
    (segment.size() >= 3 ? main : shortWords).insert(word);
}

// The best way from one pair of an old and a new step to the last pair of both lists. The cost of
// the pair itself is not included, only that of the pairs entered after it.
struct Cell
{
    // Sum of the prices paid, with one-sided moves capped at sideMoveCap; this decides first.
    int total = 0;
    // The same sum without the cap, which separates ways whose capped totals are equal.
    int costSum = 0;
    // Number of moves left to the last pair; on a full tie the longer way wins.
    int moves = 0;
    // Index into moveDi and moveDj. It stays -1 only on the last pair, where the walk ends before
    // reading it.
    int move = -1;
};

} // namespace

// Absent description, servings, source address and notes are written as empty strings, while
// absent numbers and ingredient fields become null. Notes of ingredients and steps go out
// unchanged, so heading rows keep their mark and the assistant sees the existing sections.
Json AiImportService::serializeRecipeForEnhance(const Recipe &recipe, const QList<Ingredient> &ingredients, const QList<Step> &steps)
{
    Json json = Json::object();
    json["title"] = jsonString(recipe.title());
    json["description"] = jsonString(recipe.description().value_or(QString()));
    json["servings"] = jsonString(recipe.servings().value_or(QString()));
    json["prepTimeMinutes"] = numberOrNull(recipe.prepTimeMinutes());
    json["cookTimeMinutes"] = numberOrNull(recipe.cookTimeMinutes());
    // The prompt lists courses and categories by name, so the stored ids are translated; an id
    // with no built-in entry gives null.
    const std::optional<Course> course = recipe.courseId() ? CourseData::getById(*recipe.courseId()) : std::nullopt;
    json["course"] = course ? jsonString(course->name) : Json();
    const std::optional<BuiltInCategory> category = recipe.categoryId() ? CategoryData::getById(*recipe.categoryId()) : std::nullopt;
    json["category"] = category ? jsonString(category->name) : Json();
    json["sourceUrl"] = jsonString(recipe.sourceUrl().value_or(QString()));
    json["notes"] = jsonString(recipe.notes().value_or(QString()));
    Json ingredientList = Json::array();
    for (const Ingredient &ingredient : ingredients) {
        Json entry = Json::object();
        entry["amount"] = textOrNull(ingredient.amount());
        entry["unit"] = textOrNull(ingredient.unit());
        entry["name"] = jsonString(ingredient.name());
        entry["notes"] = textOrNull(ingredient.notes());
        ingredientList.push_back(std::move(entry));
    }
    json["ingredients"] = std::move(ingredientList);
    Json stepList = Json::array();
    for (const Step &step : steps) {
        Json entry = Json::object();
        entry["instruction"] = jsonString(step.instruction());
        entry["durationMinutes"] = numberOrNull(step.durationMinutes());
        entry["notes"] = textOrNull(step.notes());
        stepList.push_back(std::move(entry));
    }
    json["steps"] = std::move(stepList);
    return json;
}

QString AiImportService::buildEnhanceBlob(const Recipe &recipe, const QList<Ingredient> &ingredients, const QList<Step> &steps)
{
    return enhanceInstructions().join(u'\n') + u"\n\nHERE IS THE RECIPE TO ENHANCE:\n"_s + toJsonText(serializeRecipeForEnhance(recipe, ingredients, steps), 2);
}

// Takes the first recipe decoded from the reply and ignores further ones. Throws FormatError when
// nothing decodes or when validateSingleRecipe returns a message, which becomes the error text.
Json AiImportService::parseSingleEnhancedRecipe(const QString &text)
{
    AiDecodeResult decoded = decodeMultipleBlobs(text);
    if (decoded.recipes.isEmpty()) {
        throw fileimport::FormatError(u"That didn't look like valid recipe JSON."_s);
    }
    Json recipe = std::move(decoded.recipes.first());
    if (const std::optional<QString> message = validateSingleRecipe(recipe)) {
        throw fileimport::FormatError(*message);
    }
    // An unknown course or category is blanked instead of failing the whole reply. A known one
    // stays as the assistant wrote it; applyEnhancement resolves it to an id later.
    if (!knownCourseId(optString(recipe, "course"))) {
        recipe["course"] = Json();
    }
    if (!knownCategoryId(optString(recipe, "category"))) {
        recipe["category"] = Json();
    }
    return recipe;
}

std::optional<QString> AiImportService::knownCourseId(const std::optional<QString> &text)
{
    const std::optional<QString> id = resolveCourseId(text);
    return id && CourseData::getById(*id) ? id : std::nullopt;
}

std::optional<QString> AiImportService::knownCategoryId(const std::optional<QString> &text)
{
    const std::optional<QString> resolved = resolveCategoryId(text);
    if (!resolved) {
        return std::nullopt;
    }
    // The resolved text may hold several ids joined by commas. Unknown ones are dropped one by
    // one, so "a,x,b" without an entry for x gives "a,b", and none is returned when nothing is
    // left.
    QStringList ids;
    for (const QString &id : resolved->split(u',')) {
        if (CategoryData::getById(id)) {
            ids.append(id);
        }
    }
    return ids.isEmpty() ? std::nullopt : std::optional(ids.join(u','));
}

// Maps both spellings of the heading mark, with or without surrounding blanks, to the stored one.
// Any other note is returned exactly as it came, not trimmed. The comparison is case-sensitive.
std::optional<QString> AiImportService::normalizeHeaderMarker(const std::optional<QString> &notes)
{
    if (!notes) {
        return std::nullopt;
    }
    const QString trimmed = fileimport::trimmed(*notes);
    return trimmed == u"header" || trimmed == headingNotes ? std::optional(headingNotes.toString()) : notes;
}

// Keeps the user's notes and adds only what is new, so a reply that repeats them does not double
// them. Old "Serve hot" and new "Serve hot with rice" give the new text; unrelated notes are
// joined with a blank line between them.
std::optional<QString> AiImportService::mergeNotes(const std::optional<QString> &oldNotes, const std::optional<QString> &newNotes)
{
    const QString old = fileimport::trimmed(oldNotes.value_or(QString()));
    const QString fresh = fileimport::trimmed(newNotes.value_or(QString()));
    if (fresh.isEmpty()) {
        return old.isEmpty() ? std::nullopt : std::optional(old);
    }
    if (old.isEmpty()) {
        return fresh;
    }
    // The Unicode option lets \s match blanks such as the no-break space as well.
    static const QRegularExpression spaces(u"\\s+"_s, QRegularExpression::UseUnicodePropertiesOption);
    // Only the copies are flattened, for the containment tests; the returned text keeps its own
    // line breaks.
    const QString oldFlat = QString(old).replace(spaces, u" "_s);
    const QString freshFlat = QString(fresh).replace(spaces, u" "_s);
    if (oldFlat.contains(freshFlat)) {
        return old;
    }
    if (freshFlat.contains(oldFlat)) {
        return fresh;
    }
    return old + u"\n\n"_s + fresh;
}

// The set of words by which steps are compared. "Add the 2 cups cream" gives add, the, cups and
// cream. Words under three letters are returned only when there is nothing longer, so "Go on"
// still has something to match with.
QSet<QString> AiImportService::stepWords(const QString &text)
{
    // UCS-4 makes a character outside the basic plane one code, which the category lookup and the
    // pairing need.
    const QList<uint> codes = text.toLower().toUcs4();
    QSet<QString> main;
    QSet<QString> shortWords;
    QList<char32_t> segment;
    bool segmentUnspaced = false;
    for (const uint code : codes) {
        if (!isLetterOrMark(code)) {
            addSegment(segment, segmentUnspaced, main, shortWords);
            segment.clear();
            continue;
        }
        const bool unspaced = isUnspaced(code);
        // A change between spaced and unspaced script ends the run even without a blank, since
        // each kind is cut differently.
        if (!segment.isEmpty() && unspaced != segmentUnspaced) {
            addSegment(segment, segmentUnspaced, main, shortWords);
            segment.clear();
        }
        segmentUnspaced = unspaced;
        segment.append(code);
    }
    // The last run has no separator behind it that would have stored it.
    addSegment(segment, segmentUnspaced, main, shortWords);
    return main.isEmpty() ? shortWords : main;
}

// Maps the index of a new step to the index of the old step whose photo it takes. Both indexes
// count plain steps without headings. A new step gets at most one photo, and a photo goes to at
// most one new step.
QMap<qsizetype, qsizetype> AiImportService::matchStepPhotos(const QList<AiPhotoStep> &oldSteps, const QStringList &newTexts)
{
    QMap<qsizetype, qsizetype> result;
    const qsizetype m = oldSteps.size();
    const qsizetype n = newTexts.size();
    const bool anyPhoto = std::any_of(oldSteps.cbegin(), oldSteps.cend(), [](const AiPhotoStep &step) { return step.hasPhoto(); });
    if (n == 0 || !anyPhoto) {
        return result;
    }
    // With equal counts the steps are taken to be the same ones reworded, so position decides and
    // no words are compared. When the old list is longer, photos past the end of the new one find
    // no place here.
    if (m == n || m > largestAlignment || n > largestAlignment) {
        for (qsizetype i = 0; i < std::min(m, n); ++i) {
            if (oldSteps[i].hasPhoto()) {
                result.insert(i, i);
            }
        }
        return result;
    }

    QList<QSet<QString>> oldWords;
    QList<QSet<QString>> newWords;
    // For each word, the number of old steps and of new steps that contain it. The sets count a
    // word once per step.
    QHash<QString, std::pair<qsizetype, qsizetype>> counts;
    for (const AiPhotoStep &step : oldSteps) {
        oldWords.append(stepWords(step.instruction));
        for (const QString &word : oldWords.last()) {
            ++counts[word].first;
        }
    }
    for (const QString &text : newTexts) {
        newWords.append(stepWords(text));
        for (const QString &word : newWords.last()) {
            ++counts[word].second;
        }
    }
    // Words most steps on both sides share (the dish's main ingredient) make every pair look alike.
    for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
        // More than half is needed on both sides. With 3 old and 4 new steps, a word in 2 old and
        // 3 new ones is dropped; in 2 old and 2 new ones it stays.
        if (count->first * 2 > m && count->second * 2 > n) {
            for (QSet<QString> &words : oldWords) {
                words.remove(count.key());
            }
            for (QSet<QString> &words : newWords) {
                words.remove(count.key());
            }
        }
    }
    // One row per old step, one column per new step. Both counts are at most 200 here and differ,
    // so the grid has at most 39,800 entries.
    std::vector<int> cost(std::size_t(m * n));
    for (qsizetype i = 0; i < m; ++i) {
        for (qsizetype j = 0; j < n; ++j) {
            const QSet<QString> &a = oldWords[i];
            const QSet<QString> &b = newWords[j];
            // A step left without words keeps the full cost, which also keeps the division below
            // from dividing by zero.
            int value = unmatched;
            if (!a.isEmpty() && !b.isEmpty()) {
                const QSet<QString> &smaller = a.size() <= b.size() ? a : b;
                const QSet<QString> &larger = a.size() <= b.size() ? b : a;
                qsizetype shared = 0;
                for (const QString &word : smaller) {
                    shared += larger.contains(word) ? 1 : 0;
                }
                // Measured against the smaller set, so a short piece of a split step costs 0 when
                // all its words come from the old step. Sets of 5 and 3 words sharing 2 cost 1000
                // - 666 = 334.
                value = unmatched - int((qint64(unmatched) * shared) / smaller.size());
            }
            cost[std::size_t(i * n + j)] = value;
        }
    }
    const auto costAt = [&cost, n](qsizetype i, qsizetype j) { return cost[std::size_t(i * n + j)]; };

    std::vector<Cell> cells(std::size_t(m * n));
    const auto cellAt = [&cells, n](qsizetype i, qsizetype j) -> Cell & { return cells[std::size_t(i * n + j)]; };
    // Move 0 advances on both sides, move 1 to the next new step only, as for a split step, and
    // move 2 to the next old step only, as for merged steps.
    constexpr qsizetype moveDi[] = { 1, 0, 1 };
    constexpr qsizetype moveDj[] = { 1, 1, 0 };
    // Runs from the end backwards because each cell builds on the cells to its right, below and
    // diagonally below, which must be final by then.
    for (qsizetype i = m - 1; i >= 0; --i) {
        for (qsizetype j = n - 1; j >= 0; --j) {
            if (i == m - 1 && j == n - 1) {
                continue;
            }
            Cell &cell = cellAt(i, j);
            bool chosen = false;
            int bestTotal = 0;
            int bestCostSum = 0;
            int bestMoves = 0;
            for (int move = 0; move < 3; ++move) {
                const qsizetype ri = i + moveDi[move];
                const qsizetype rj = j + moveDj[move];
                // At the edge of the grid only the move along it is left. Every pair but the last
                // has at least one move, so a move is chosen for each.
                if (ri >= m || rj >= n) {
                    continue;
                }
                const Cell &reached = cellAt(ri, rj);
                const int reachedCost = costAt(ri, rj);
                const int price = move == 0 ? reachedCost : std::min(reachedCost, sideMoveCap);
                const int total = reached.total + price;
                const int costSum = reachedCost + reached.costSum;
                // Compares capped total, then uncapped sum, then number of moves. Side moves into
                // pairs costing 700 and 1000 both pay 600, and the uncapped sum then prefers the
                // 700. If all three are equal the earlier move stays, which favours advancing on
                // both sides.
                const bool better = !chosen || total < bestTotal || (total == bestTotal && costSum < bestCostSum)
                    || (total == bestTotal && costSum == bestCostSum && reached.moves > bestMoves);
                if (better) {
                    chosen = true;
                    bestTotal = total;
                    bestCostSum = costSum;
                    bestMoves = reached.moves;
                    cell.move = move;
                }
            }
            cell.total = bestTotal;
            cell.costSum = bestCostSum;
            cell.moves = bestMoves + 1;
        }
    }

    // One above the highest cost, so the first pair visited for an old step is taken even when the
    // two share no word.
    QList<int> bestCost(m, unmatched + 1);
    QList<qsizetype> match(m, 0);
    qsizetype i = 0;
    qsizetype j = 0;
    // Follows the stored moves from the first pair to the last, passing every old step, and notes
    // its cheapest new step. With old A, B and new A1, A2, B, where each piece matches fully, the
    // walk is (0,0), (0,1), (1,2) at total 0.
    for (;;) {
        const int value = costAt(i, j);
        // On equal cost the later new step wins, so a split step's photo lands on its last
        // matching piece, A2 in that example. Between pairs without a common word the first one
        // stays.
        if (value < bestCost[i] || (value == bestCost[i] && value < unmatched)) {
            bestCost[i] = value;
            match[i] = j;
        }
        if (i == m - 1 && j == n - 1) {
            break;
        }
        const int move = cellAt(i, j).move;
        i += moveDi[move];
        j += moveDj[move];
    }

    // New step to the old step whose photo it gets. When merged steps compete for one new step,
    // the closer match wins; on equal cost the later old step does, unless neither shares a word
    // with it.
    QHash<qsizetype, qsizetype> owner;
    for (qsizetype k = 0; k < m; ++k) {
        if (!oldSteps[k].hasPhoto()) {
            continue;
        }
        const qsizetype g = match[k];
        const auto current = owner.constFind(g);
        if (current == owner.cend() || bestCost[k] < bestCost[*current] || (bestCost[k] == bestCost[*current] && bestCost[k] < unmatched)) {
            owner.insert(g, k);
        }
    }
    for (auto entry = owner.cbegin(); entry != owner.cend(); ++entry) {
        result.insert(entry.key(), entry.value());
    }
    // Photos that lost their new step move to the nearest free one. This runs after all winners
    // are entered, so that no photo is pushed off its own match.
    for (qsizetype k = 0; k < m; ++k) {
        if (!oldSteps[k].hasPhoto() || owner.value(match[k], -1) == k) {
            continue;
        }
        const qsizetype g = match[k];
        // Looks first on the side where the photo stood relative to the winner, which tends to
        // keep the photos in order. For a later photo with g = 2 and five new steps, the tries are
        // 3, 1, 4, 0.
        const qsizetype direction = k < owner.value(g) ? -1 : 1;
        // These distances reach every new step, so a photo is dropped here only when all of them
        // already have one.
        for (qsizetype d = 1; d < n; ++d) {
            const qsizetype forward = g + d * direction;
            const qsizetype backward = g - d * direction;
            if (forward >= 0 && forward < n && !result.contains(forward)) {
                result.insert(forward, k);
                break;
            }
            if (backward >= 0 && backward < n && !result.contains(backward)) {
                result.insert(backward, k);
                break;
            }
        }
    }
    return result;
}

// Writes the checked reply over the stored recipe. Everything to be carried over is collected
// first, then the recipe row, ingredients, steps and links are written in that order. Throws
// RecipeNotFoundError when the recipe no longer exists.
QCoro::Task<void> AiImportService::applyEnhancement(AppDatabase &database, Json recipe, QString recipeId)
{
    QCoro::Task<void> write = database.transaction([recipe, recipeId](Executor &executor) {
        const QList<Recipe> found = RecipesTable::select(executor, u"WHERE id = ?"_s, { recipeId });
        if (found.isEmpty()) {
            throw RecipeNotFoundError(recipeId);
        }
        const Recipe &current = found.first();
        QList<AiPhotoStep> oldSteps;
        for (const Step &step : StepsTable::select(executor, u"WHERE recipe_id = ? ORDER BY sort_order"_s, { recipeId })) {
            // Headings are left out so that an index into oldSteps counts plain steps, as the
            // texts and plainPosition below do.
            if (step.notes() != headingNotes) {
                oldSteps.append({ step.instruction(), step.imagePath(), step.imageServerPath() });
            }
        }
        QHash<QString, QString> keyOfIngredient;
        QHash<QString, int> seen;
        for (const Ingredient &ingredient : IngredientsTable::select(executor, u"WHERE recipe_id = ? ORDER BY sort_order"_s, { recipeId })) {
            keyOfIngredient.insert(ingredient.id(), ingredientKey(ingredient.name(), seen));
        }
        // Links grouped by ingredient key, because the ingredient ids they hold are about to
        // disappear. A list keeps them in rowid order. A link whose ingredient is not in this
        // recipe has no key and is not written back.
        QList<std::pair<QString, QList<RecipeLink>>> linkGroups;
        for (const RecipeLink &link : RecipeLinksTable::select(executor, u"WHERE source_recipe_id = ? ORDER BY rowid"_s, { recipeId })) {
            const QString key = keyOfIngredient.value(link.ingredientId());
            if (key.isEmpty()) {
                continue;
            }
            auto group = std::find_if(linkGroups.begin(), linkGroups.end(), [&key](const auto &entry) { return entry.first == key; });
            if (group == linkGroups.end()) {
                linkGroups.append({ key, { link } });
            } else {
                group->second.append(link);
            }
        }

        // A course or category already set wins over the reply, which only fills a blank one.
        const QString oldCourse = fileimport::trimmed(current.courseId().value_or(QString()));
        const QString oldCategory = fileimport::trimmed(current.categoryId().value_or(QString()));
        const std::optional<QString> course = oldCourse.isEmpty() ? knownCourseId(optString(recipe, "course")) : std::optional(oldCourse);
        const std::optional<QString> category = oldCategory.isEmpty() ? knownCategoryId(optString(recipe, "category")) : std::optional(oldCategory);
        const QString title = optString(recipe, "title").value_or(QString());
        // A time below 1 or an absent one keeps the stored value: a reply of 0 leaves 30 minutes
        // at 30.
        const auto positive = [&recipe](std::string_view key, std::optional<qint64> old) {
            const std::optional<qint64> value = optInt(recipe, key);
            return value && *value >= 1 ? value : old;
        };
        // The source address is not among the fields written, so a reply that changes or drops it
        // has no effect.
        RecipesTable::update(executor,
            {
                .title = title.isEmpty() ? current.title() : title,
                .description = optString(recipe, "description") ? optString(recipe, "description") : current.description(),
                .servings = optString(recipe, "servings") ? optString(recipe, "servings") : current.servings(),
                .prepTimeMinutes = positive("prepTimeMinutes", current.prepTimeMinutes()),
                .cookTimeMinutes = positive("cookTimeMinutes", current.cookTimeMinutes()),
                .courseId = course,
                .categoryId = category,
                .notes = mergeNotes(current.notes(), optString(recipe, "notes")),
                .updatedAt = executor.clock().nowLocal(),
            },
            u"id = ?"_s,
            { recipeId });

        // Static because listAt returns a reference. A missing member, or one that is no array,
        // reads as an empty list.
        static const Json none = Json::array();
        const auto listAt = [&recipe](std::string_view key) -> const Json & {
            const auto member = recipe.find(key);
            return member != recipe.end() && member->is_array() ? *member : none;
        };

        // The deletes have to come before the inserts: new ids are built from recipe id and
        // position, so a recipe enhanced before already holds rows with the same ids.
        executor.execute(u"DELETE FROM recipe_links WHERE source_recipe_id = ?"_s, { recipeId });
        executor.execute(u"DELETE FROM ingredients WHERE recipe_id = ?"_s, { recipeId });
        QHash<QString, QString> newIngredientIds;
        QHash<QString, int> newSeen;
        qint64 position = 0;
        for (const Json &element : listAt("ingredients")) {
            const QString name = fileimport::trimmed(element.is_object() ? asText(element.value("name", Json())).value_or(QString()) : QString());
            const std::optional<QString> notes = normalizeHeaderMarker(element.is_object() ? optString(element, "notes") : std::nullopt);
            const auto [fittedName, fittedNotes] = fitIngredientName(name, notes);
            const QString id = recipeId + u"_ing_"_s + QString::number(position);
            IngredientsTable::insert(executor,
                {
                    .id = id,
                    .recipeId = recipeId,
                    .sortOrder = position,
                    .amount = element.is_object() ? optString(element, "amount") : std::nullopt,
                    .unit = element.is_object() ? optString(element, "unit") : std::nullopt,
                    .name = fittedName,
                    .notes = fittedNotes,
                });
            // Counts repeated names as was done for the old rows, so the links of the second
            // "Salt" find the second "Salt" again.
            const QString key = ingredientKey(name, newSeen);
            if (!newIngredientIds.contains(key)) {
                newIngredientIds.insert(key, id);
            }
            ++position;
        }

        executor.execute(u"DELETE FROM steps WHERE recipe_id = ?"_s, { recipeId });
        const Json &steps = listAt("steps");
        QStringList texts;
        for (const Json &element : steps) {
            // Must be the same heading test as in the insert loop below, or the photo indexes
            // would shift against the rows.
            if (!isHeadingMark(element.is_object() ? optString(element, "notes") : std::nullopt)) {
                texts.append(element.is_object() ? asText(element.value("instruction", Json())).value_or(QString()) : QString());
            }
        }
        const QMap<qsizetype, qsizetype> photos = matchStepPhotos(oldSteps, texts);
        // position numbers all rows, headings included, and gives id and sort order; plainPosition
        // skips headings and is what the photo map is keyed by.
        position = 0;
        qsizetype plainPosition = 0;
        for (const Json &element : steps) {
            StepsCompanion row {
                .id = QString(recipeId + u"_step_"_s + QString::number(position)),
                .recipeId = recipeId,
                .sortOrder = position,
                .instruction = fileimport::trimmed(element.is_object() ? asText(element.value("instruction", Json())).value_or(QString()) : QString()),
            };
            if (isHeadingMark(element.is_object() ? optString(element, "notes") : std::nullopt)) {
                row.notes = headingNotes.toString();
            } else {
                const std::optional<qint64> duration = element.is_object() ? optInt(element, "durationMinutes") : std::nullopt;
                // A duration below 1 is stored as none; the old step's duration is not consulted.
                row.durationMinutes = duration && *duration >= 1 ? duration : std::nullopt;
                if (const auto photo = photos.constFind(plainPosition); photo != photos.cend()) {
                    row.imagePath = oldSteps[*photo].imagePath;
                    row.imageServerPath = oldSteps[*photo].imageServerPath;
                }
                ++plainPosition;
            }
            StepsTable::insert(executor, row);
            ++position;
        }

        // Comes last because it needs the new ingredient ids. If the reply renamed or dropped an
        // ingredient, its key is not found and its links are not restored.
        for (const auto &[key, links] : linkGroups) {
            const QString ingredientId = newIngredientIds.value(key);
            if (ingredientId.isEmpty()) {
                continue;
            }
            for (const RecipeLink &link : links) {
                RecipeLinksTable::insert(executor,
                    { .sourceRecipeId = recipeId, .ingredientId = ingredientId, .linkedRecipeId = link.linkedRecipeId(), .scale = link.scale() },
                    OnConflict::Replace);
            }
        }
    });
    co_await std::move(write);
}

} // namespace bw
