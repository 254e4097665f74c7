/*
 * Turns the chosen recipes of a decoded assistant answer into database rows. Control starts in
 * importAllFromJson, which decodes, fills in source links and validates before it opens a
 * transaction, then calls writeRecipe per chosen recipe and writeLinks once at the end. Links come
 * last because they need the ids of the recipes already written. One TagBook travels through the
 * loop so that recipes share tags, and writeLinks rebuilds the ingredient ids that writeRecipe
 * made from recipe id and position. The word tables map free wording to built-in ids.
 */
#include "app/services/import/assistant/aiimportservice.h"

#include "app/data/categorydata.h"
#include "app/database/appdatabase.h"
#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/tagsdao.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/recipetags.h"
#include "app/database/tables/steps.h"
#include "app/database/tables/tags.h"
#include "app/platform/clock.h"
#include "app/services/import/engine/text/importtext.h"
#include "app/utils/json.h"

#include <QUuid>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Counted in UTF-16 units, as QString::size() does, so a character outside the basic plane takes
// two.
constexpr qsizetype longestName = 200;
constexpr qint64 highestRating = 5;

QString newId(QStringView prefix)
{
    return prefix.toString() + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Keys must be lower case and trimmed, since resolveCourseId brings its input into that form and
// then looks for an exact match. Several words may share one id: "dinner" and "lunch" both give
// "main".
const QHash<QString, QString> &courseWords()
{
    static const QHash<QString, QString> words = {
        { u"appetizer"_s, u"appetizer"_s },
        { u"starter"_s, u"appetizer"_s },
        { u"beverage"_s, u"beverage"_s },
        { u"drink"_s, u"beverage"_s },
        { u"breakfast"_s, u"breakfast"_s },
        { u"brunch"_s, u"brunch"_s },
        { u"dessert"_s, u"dessert"_s },
        { u"main"_s, u"main"_s },
        { u"main dish"_s, u"main"_s },
        { u"main course"_s, u"main"_s },
        { u"entrée"_s, u"main"_s },
        { u"entree"_s, u"main"_s },
        { u"dinner"_s, u"main"_s },
        { u"lunch"_s, u"main"_s },
        { u"sauce"_s, u"sauce"_s },
        { u"side"_s, u"side"_s },
        { u"side dish"_s, u"side"_s },
        { u"snack"_s, u"snack"_s },
    };
    return words;
}

const QHash<QString, QString> &categoryWords()
{
    // The table is written id first for easy editing and inverted once, on first use, into word to
    // id. A word entered under two ids would end up with the later row, because insert overwrites.
    static const QHash<QString, QString> words = [] {
        const QList<std::pair<QString, QStringList>> table = {
            { u"bean"_s, { u"bean"_s, u"beans"_s, u"legume"_s, u"legumes"_s } },
            { u"beverage"_s, { u"beverage"_s, u"beverages"_s, u"drink"_s, u"drinks"_s } },
            { u"bread"_s, { u"bread"_s, u"breads"_s } },
            { u"burrito-taco"_s, { u"burrito"_s, u"taco"_s, u"burrito/taco"_s, u"mexican"_s } },
            { u"casserole"_s, { u"casserole"_s, u"bake"_s } },
            { u"chicken-steak-meat"_s, { u"chicken"_s, u"steak"_s, u"meat"_s, u"chicken/steak/meat"_s, u"beef"_s, u"pork"_s, u"poultry"_s } },
            { u"dessert"_s, { u"dessert"_s, u"desserts"_s, u"sweets"_s } },
            { u"fish"_s, { u"fish"_s, u"seafood"_s } },
            { u"fruit"_s, { u"fruit"_s, u"fruits"_s } },
            { u"muffin"_s, { u"muffin"_s, u"muffins"_s, u"cupcake"_s } },
            { u"pasta"_s, { u"pasta"_s, u"noodles"_s, u"noodle"_s } },
            { u"rice"_s, { u"rice"_s, u"grain"_s, u"grains"_s } },
            { u"salad"_s, { u"salad"_s, u"salads"_s } },
            { u"sandwich"_s, { u"sandwich"_s, u"sandwiches"_s, u"wrap"_s, u"wraps"_s } },
            { u"sauce"_s, { u"sauce"_s, u"sauces"_s, u"dip"_s, u"dips"_s, u"condiment"_s } },
            { u"soup"_s, { u"soup"_s, u"soups"_s, u"stew"_s, u"chili"_s } },
            { u"vegetable"_s, { u"vegetable"_s, u"vegetables"_s, u"veggie"_s, u"vegan"_s, u"vegetarian"_s } },
        };
        QHash<QString, QString> map;
        for (const auto &[id, list] : table) {
            for (const QString &word : list) {
                map.insert(word, id);
            }
        }
        return map;
    }();
    return words;
}

// Keys are in tagKey form, so punctuation is already gone: "Quick-and-Easy" arrives as "quick and
// easy" and matches.
const QHash<QString, QString> &builtInTagWords()
{
    static const QHash<QString, QString> words = {
        { u"quick"_s, u"tag_quick"_s },
        { u"easy"_s, u"tag_quick"_s },
        { u"quick and easy"_s, u"tag_quick"_s },
        { u"weeknight"_s, u"tag_weeknight"_s },
    };
    return words;
}

// The saver keeps times of at least a minute and ratings of one to five stars; the same holds here,
// so an answer's 0 or 9 never reaches a recipe.
std::optional<qint64> minutes(const Json &object, std::string_view key)
{
    const std::optional<qint64> value = AiImportService::optInt(object, key);
    return value && *value >= 1 ? value : std::nullopt;
}

// A value out of range is dropped, not clamped: 9 leaves the recipe unrated instead of giving it
// five stars.
std::optional<qint64> rating(const Json &object)
{
    const std::optional<qint64> value = AiImportService::optInt(object, "rating");
    return value && *value >= 1 && *value <= highestRating ? value : std::nullopt;
}

// For fields that are stored as plain text and not as an optional: a missing member, or one asText
// can't turn into text, gives an empty string where optString would give nothing.
QString textOf(const Json &object, std::string_view key)
{
    const auto member = object.find(key);
    if (member == object.end()) {
        return {};
    }
    return fileimport::trimmed(AiImportService::asText(*member).value_or(QString()));
}

// Lets callers loop without checking first, as a missing member or one of another type yields a
// shared empty array. The result is a reference into the object, so the object must outlive the
// loop.
const Json &arrayAt(const Json &object, std::string_view key)
{
    static const Json empty = Json::array();
    const auto member = object.find(key);
    return member != object.end() && member->is_array() ? *member : empty;
}

// Tag state for one import, filled from the live tags before the first recipe is written and
// extended by tagIdFor as new tags appear.
struct TagBook
{
    // Keyed by tagKey of the name, so spelling variants that differ only in case or punctuation
    // meet in one entry.
    QHash<QString, QString> idsByKey;
    QSet<QString> liveIds;
    // Sort order the next new tag receives; it grows with each insert.
    qint64 nextOrder = 0;
};

// Finds or creates the tag in three stages: a tag with the same key, then a built-in tag for a
// known word, then a new row. An existing tag named "Easy" therefore wins over tag_quick.
QString tagIdFor(Executor &executor, TagBook &book, const QString &name)
{
    const QString key = AiImportService::tagKey(name);
    if (const auto known = book.idsByKey.constFind(key); known != book.idsByKey.cend()) {
        return *known;
    }
    // The built-in id counts only while its tag is live. If tag_quick is not among the live tags,
    // "quick" becomes a new tag of its own instead of pointing at a missing one.
    if (const auto builtIn = builtInTagWords().constFind(key); builtIn != builtInTagWords().cend() && book.liveIds.contains(*builtIn)) {
        return *builtIn;
    }
    const QString id = newId(u"tag_");
    TagsTable::insert(executor, { .id = id, .name = AiImportService::tagTitle(name), .sortOrder = book.nextOrder++ });
    // Recorded at once, so the same word later in this import, even in another recipe, reuses the
    // row.
    book.idsByKey.insert(key, id);
    return id;
}

// Writes the recipe row first and then the rows that carry its id, and returns that id for the
// links. Expects a recipe that has passed validateSingleRecipe.
QString writeRecipe(Executor &executor, const Json &recipe, const QString &cookbookId, bool markViewed, TagBook &tags)
{
    const QString recipeId = newId(u"ai_");
    // Read once, so created, updated and viewed times of a new recipe are identical.
    const QDateTime now = executor.clock().nowLocal();
    RecipesCompanion row {
        .id = recipeId,
        .cookbookId = cookbookId,
        .title = textOf(recipe, "title"),
        .description = AiImportService::optString(recipe, "description"),
        .servings = AiImportService::optString(recipe, "servings"),
        .prepTimeMinutes = minutes(recipe, "prepTimeMinutes"),
        .cookTimeMinutes = minutes(recipe, "cookTimeMinutes"),
        .sourceUrl = AiImportService::optString(recipe, "sourceUrl"),
        .courseId = AiImportService::resolveCourseId(AiImportService::optString(recipe, "course")),
        .categoryId = AiImportService::resolveCategoryId(AiImportService::optString(recipe, "category")),
        .rating = rating(recipe),
        .notes = AiImportService::optString(recipe, "notes"),
        .createdAt = now,
        .updatedAt = now,
    };
    if (markViewed) {
        row.lastViewedAt = now;
    }
    RecipesTable::insert(executor, row);

    // Position serves both as sort order and as the id suffix. It must equal the index in the
    // answer's array, because writeLinks finds the row again by that index: the third ingredient
    // is always "_ing_2".
    qint64 position = 0;
    for (const Json &ingredient : arrayAt(recipe, "ingredients")) {
        const auto [name, notes] = AiImportService::fitIngredientName(textOf(ingredient, "name"), AiImportService::optString(ingredient, "notes"));
        IngredientsTable::insert(executor,
            {
                .id = QString(recipeId + u"_ing_"_s + QString::number(position)),
                .recipeId = recipeId,
                .sortOrder = position,
                .amount = AiImportService::optString(ingredient, "amount"),
                .unit = AiImportService::optString(ingredient, "unit"),
                .name = name,
                .notes = notes,
            });
        ++position;
    }
    position = 0;
    for (const Json &step : arrayAt(recipe, "steps")) {
        StepsTable::insert(executor,
            {
                .id = QString(recipeId + u"_step_"_s + QString::number(position)),
                .recipeId = recipeId,
                .sortOrder = position,
                .instruction = textOf(step, "instruction"),
                .durationMinutes = minutes(step, "durationMinutes"),
                .notes = AiImportService::optString(step, "notes"),
            });
        ++position;
    }
    QStringList tagIds;
    for (const Json &tag : arrayAt(recipe, "tags")) {
        // Entries that are not strings are skipped without failing the import.
        if (!tag.is_string()) {
            continue;
        }
        const QString id = tagIdFor(executor, tags, toQString(tag));
        // Different words can lead to one tag: "quick" and "easy" may both give tag_quick, which
        // is attached once.
        if (!tagIds.contains(id)) {
            tagIds.append(id);
            RecipeTagsTable::insert(executor, { .recipeId = recipeId, .tagId = id }, OnConflict::Ignore);
        }
    }
    return recipeId;
}

// Resolves the links by name and title. Names are compared with the answer's own ingredient names,
// not the stored ones, so a name shortened by fitIngredientName still matches.
void writeLinks(Executor &executor, const AiDecodeResult &decoded, const QHash<qsizetype, QString> &newIds, const QHash<QString, QString> &idsByTitle)
{
    for (const AiLinkedBlob &set : decoded.linkedSets) {
        const QString mainId = newIds.value(set.recipes.first());
        // An empty id means the main recipe was not chosen, so there is no ingredient row to link
        // from.
        if (mainId.isEmpty()) {
            continue;
        }
        QHash<QString, QString> setTitles;
        // Starts at 1 because position 0 is the main recipe. Of two recipes with the same title,
        // the first one written keeps it.
        for (qsizetype index = 1; index < set.recipes.size(); ++index) {
            const QString id = newIds.value(set.recipes[index]);
            const QString key = AiImportService::titleKey(decoded.recipes[set.recipes[index]].value("title", Json()));
            if (!id.isEmpty() && !setTitles.contains(key)) {
                setTitles.insert(key, id);
            }
        }
        QStringList ingredientKeys;
        for (const Json &ingredient : arrayAt(decoded.recipes[set.recipes.first()], "ingredients")) {
            // A non-object still adds an empty key; leaving it out would shift later positions
            // away from their "_ing_" ids.
            ingredientKeys.append(ingredient.is_object() ? AiImportService::titleKey(ingredient.value("name", Json())) : QString());
        }
        for (const auto &[name, titles] : set.links) {
            const qsizetype position = ingredientKeys.indexOf(fileimport::trimmed(name).toLower());
            if (position < 0) {
                continue;
            }
            for (const QString &title : titles) {
                const QString key = fileimport::trimmed(title).toLower();
                // A title is looked for inside its own set first, and only then among all recipes
                // written by this import. Two sets that each bring a "Pesto" thus link to their
                // own.
                QString linked = setTitles.value(key);
                if (linked.isEmpty()) {
                    linked = idsByTitle.value(key);
                }
                // Skips titles that match no written recipe, and a recipe that would link to
                // itself.
                if (linked.isEmpty() || linked == mainId) {
                    continue;
                }
                RecipeLinksTable::insert(executor,
                    { .sourceRecipeId = mainId, .ingredientId = QString(mainId + u"_ing_"_s + QString::number(position)), .linkedRecipeId = linked },
                    OnConflict::Replace);
            }
        }
    }
}

} // namespace

std::pair<QString, std::optional<QString>> AiImportService::fitIngredientName(const QString &name, const std::optional<QString> &notes)
{
    if (name.size() <= longestName) {
        return { name, notes };
    }
    // Leaves room for the ellipsis: 199 units plus one make 200. If unit 198 opens a surrogate
    // pair, the cut moves to 198 so that the pair is not split.
    const qsizetype cut = name[longestName - 2].isHighSurrogate() ? longestName - 2 : longestName - 1;
    const QString shortForm = name.left(cut) + u'…';
    // The heading marker must stay the whole note, as added text would stop it from being
    // recognised by an equality test, so the cut-off part is not kept here.
    if (notes == headingNotes) {
        return { shortForm, notes };
    }
    const bool hasNotes = notes && !notes->isEmpty();
    qsizetype separator = -1;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] == u',' || name[i] == u'(' || name[i] == u';') {
            separator = i;
            break;
        }
    }
    // Prefers a natural break: an overlong "flour, sifted twice…" becomes "flour" with the rest in
    // the notes. A separator at position 0 leaves no name in front of it and doesn't count.
    if (separator >= 1) {
        const QString before = fileimport::trimmed(QStringView(name).first(separator));
        if (!before.isEmpty() && before.size() <= longestName) {
            QString rest = fileimport::trimmed(QStringView(name).sliced(separator));
            // A comma or semicolon is dropped, while an opening bracket stays so that its closing
            // partner still has a match.
            if (!rest.startsWith(u'(')) {
                rest = fileimport::trimmed(QStringView(rest).sliced(1));
            }
            QStringList parts;
            if (!rest.isEmpty()) {
                parts.append(rest);
            }
            if (hasNotes) {
                parts.append(*notes);
            }
            return { before, parts.isEmpty() ? std::nullopt : std::optional(parts.join(u"; "_s)) };
        }
    }
    // Without a usable break the notes receive the full name ahead of the old notes, so nothing is
    // lost.
    return { shortForm, hasNotes ? name + u"; "_s + *notes : name };
}

std::optional<QString> AiImportService::resolveCourseId(const std::optional<QString> &text)
{
    const QString word = text ? fileimport::trimmed(*text).toLower() : QString();
    if (word.isEmpty()) {
        return std::nullopt;
    }
    // A word of no course stays out: the column holds course ids only.
    const auto id = courseWords().constFind(word);
    return id == courseWords().cend() ? std::nullopt : std::optional(*id);
}

// Keeps the order of first mention and names each id once: "Beef, pork, rice" gives
// "chicken-steak-meat,rice".
std::optional<QString> AiImportService::resolveCategoryId(const std::optional<QString> &text)
{
    if (!text) {
        return std::nullopt;
    }
    QStringList ids;
    for (const QString &part : text->split(u',')) {
        const QString word = fileimport::trimmed(part).toLower();
        const auto id = categoryWords().constFind(word);
        if (!word.isEmpty() && id != categoryWords().cend() && !ids.contains(*id)) {
            ids.append(*id);
        }
    }
    return ids.isEmpty() ? std::nullopt : std::optional(ids.join(u','));
}

QCoro::Task<QStringList> AiImportService::importAllFromJson(
    QString text, AppDatabase &database, QString cookbookId, QSet<qsizetype> positions, std::optional<QString> sourceUrl)
{
    AiDecodeResult decoded = decodeMultipleBlobs(text);
    QList<qsizetype> kept;
    // Walks the decoded list instead of the set, whose order is undefined; this fixes the writing
    // order, and positions beyond the list are ignored.
    for (qsizetype index = 0; index < decoded.recipes.size(); ++index) {
        if (positions.contains(index)) {
            kept.append(index);
        }
    }
    const QString link = sourceUrl ? fileimport::trimmed(*sourceUrl) : QString();
    if (!link.isEmpty()) {
        for (const qsizetype index : kept) {
            if (!optString(decoded.recipes[index], "sourceUrl")) {
                decoded.recipes[index]["sourceUrl"] = jsonString(link);
            }
        }
    }
    if (kept.isEmpty()) {
        throw fileimport::FormatError(u"No recipes found in JSON"_s);
    }
    for (qsizetype number = 0; number < kept.size(); ++number) {
        // The number passed on counts the chosen recipes, not those of the answer: with positions
        // 2 and 4 chosen, a fault in the recipe at 4 is reported for recipe 2.
        if (std::optional<QString> message = validateSingleRecipe(decoded.recipes[kept[number]], int(number + 1))) {
            throw fileimport::FormatError(*message);
        }
    }
    // The lambda owns copies of what it reads, so it doesn't depend on this function's locals.
    QCoro::Task<QStringList> write = database.transaction([decoded, kept, cookbookId](Executor &executor) {
        // Checked inside the transaction, so the check and the inserts see the same state.
        if (!CookbookDao(executor).getCookbookById(cookbookId)) {
            throw AiImportArgumentError(u"cookbookId"_s, u"No such cookbook"_s);
        }
        TagBook tags;
        const QList<Tag> live = TagsDao(executor).getLiveTags();
        for (const Tag &tag : live) {
            tags.liveIds.insert(tag.id());
            const QString key = tagKey(tag.name());
            // If two live tags share a key, the first in the list's order is used.
            if (!tags.idsByKey.contains(key)) {
                tags.idsByKey.insert(key, tag.id());
            }
        }
        // Continues after the last listed tag, which relies on getLiveTags returning the highest
        // sort order last. With 11 there, new tags get 12, 13 and so on.
        tags.nextOrder = live.isEmpty() ? 0 : live.last().sortOrder() + 1;

        QStringList ids;
        QHash<qsizetype, QString> newIds;
        QHash<QString, QString> idsByTitle;
        for (const qsizetype index : kept) {
            const Json &recipe = decoded.recipes[index];
            // Only a recipe imported alone is marked as viewed; in a batch the viewed time stays
            // unset.
            const QString id = writeRecipe(executor, recipe, cookbookId, kept.size() == 1, tags);
            ids.append(id);
            newIds.insert(index, id);
            const QString key = titleKey(recipe.value("title", Json()));
            if (!idsByTitle.contains(key)) {
                idsByTitle.insert(key, id);
            }
        }
        writeLinks(executor, decoded, newIds, idsByTitle);
        return ids;
    });
    // An exception thrown in the lambda surfaces at this await.
    QStringList ids = co_await std::move(write);
    co_return ids;
}

} // namespace bw
