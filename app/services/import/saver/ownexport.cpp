/*
 * Reads this program's JSON into ImportedRecipe values, taking each value through small helpers
 * that answer a missing key or wrong type with nothing instead of throwing. recipes() first builds
 * id-to-name tables from the top level of the document, then hands them to recipeOf for each
 * recipe object. recipeOf builds structured ingredient and step rows and derives the flat text
 * lines from those rows. Ids stay as exported; matching them to the user's library is left to the
 * code that takes the recipes.
 */
#include "app/services/import/saver/ownexport.h"

#include "app/utils/json.h"
#include "app/utils/numbertext.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Stored in a row's notes, this turns an ingredient or a step into a heading.
constexpr QStringView HeaderNote = u"__header__";

// A string as it is, a number as its decimal text: 4 stays "4" and 4.0 stays "4.0", as written.
std::optional<QString> textOf(const Json &value)
{
    if (value.is_string()) {
        return toQString(value);
    }
    // is_number_integer() is true for signed and unsigned values alike. The unsigned branch keeps
    // numbers above the qint64 maximum intact. Booleans, null, arrays and objects fall through to
    // no text.
    if (value.is_number_integer()) {
        return value.is_number_unsigned() ? QString::number(value.get<quint64>()) : QString::number(value.get<qint64>());
    }
    if (value.is_number_float()) {
        return numbertext::toShortestText(value.get<double>());
    }
    return std::nullopt;
}

std::optional<QString> textAt(const Json &object, std::string_view key)
{
    const auto found = object.find(key);
    return found == object.end() ? std::nullopt : textOf(*found);
}

// Collects the number as a double, which holds every int exactly, so one range check serves all
// sources. 12.5 gives 13, the string " 15 " gives 15, and 3000000000 gives nothing.
std::optional<int> wholeOf(const Json &value)
{
    std::optional<double> number;
    if (value.is_number_integer()) {
        number = value.is_number_unsigned() ? double(value.get<quint64>()) : double(value.get<qint64>());
    } else if (value.is_number_float()) {
        number = std::round(value.get<double>()); // half away from zero
    } else if (value.is_string()) {
        if (const std::optional<qint64> parsed = numbertext::parseInteger(toQString(value).trimmed())) {
            number = double(*parsed);
        }
    }
    // Must come before the cast: converting a NaN, an infinity or an out-of-range double to int is
    // undefined behaviour.
    if (!number || !std::isfinite(*number) || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return int(*number);
}

std::optional<int> wholeAt(const Json &object, std::string_view key)
{
    const auto found = object.find(key);
    return found == object.end() ? std::nullopt : wholeOf(*found);
}

// The pointers lead into the given JSON, so it must stay alive and unchanged while they are used.
// A missing key or a value that is no array gives an empty list, and elements that are no objects
// are skipped.
QList<const Json *> mapsAt(const Json &object, std::string_view key)
{
    QList<const Json *> maps;
    if (const auto found = object.find(key); found != object.end() && found->is_array()) {
        for (const Json &element : *found) {
            if (element.is_object()) {
                maps.append(&element);
            }
        }
    }
    return maps;
}

// Ids pass through textAt, so a numeric id 4 is stored under "4". An entry lacking an id or a name
// is left out, and for a repeated id the last name wins.
QHash<QString, QString> namesAt(const Json &document, std::string_view key)
{
    QHash<QString, QString> names;
    for (const Json *entry : mapsAt(document, key)) {
        const std::optional<QString> id = textAt(*entry, "id");
        const std::optional<QString> name = textAt(*entry, "name");
        if (id && name) {
            names.insert(*id, *name);
        }
    }
    return names;
}

// Names by exported id, built once per document and shared by all its recipes.
struct Lookups
{
    QHash<QString, QString> tags;
    QHash<QString, QString> courses;
    QHash<QString, QString> categories;
};

std::optional<QString> trimmedText(const std::optional<QString> &text)
{
    return text ? std::optional<QString>(text->trimmed()) : std::nullopt;
}

// Groups a recipe's links by the exported id of the ingredient row they belong to, each group in
// sort order.
QHash<QString, QList<ImportedIngredientLink>> linksOf(const Json &recipe)
{
    QList<std::pair<int, const Json *>> ordered;
    for (const Json *link : mapsAt(recipe, "recipeLinks")) {
        ordered.append({ wholeAt(*link, "sortOrder").value_or(0), link });
    }
    // A missing sort order counts as 0, and the stable sort keeps links of equal order as the file
    // has them. Orders 2, none, 1 come out as none, 1, 2.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QHash<QString, QList<ImportedIngredientLink>> links;
    for (const auto &[order, link] : ordered) {
        const std::optional<QString> ingredient = textAt(*link, "ingredientId");
        const std::optional<QString> linked = textAt(*link, "linkedRecipeId");
        if (!ingredient || !linked) {
            continue;
        }
        // A scale that is missing, not a number, zero or negative falls back to 1, so each link
        // multiplies by a positive finite value.
        double scale = 1.0;
        if (const auto found = link->find("scale"); found != link->end() && found->is_number()) {
            if (const double value = found->get<double>(); std::isfinite(value) && value > 0) {
                scale = value;
            }
        }
        links[*ingredient].append({ *linked, scale });
    }
    return links;
}

ImportedRecipe recipeOf(const Json &recipe, const Lookups &lookups)
{
    const QHash<QString, QList<ImportedIngredientLink>> links = linksOf(recipe);
    QList<ImportedIngredient> ingredientRows;
    for (const Json *row : mapsAt(recipe, "ingredients")) {
        // A row without a name is dropped together with its links, since links are attached only
        // through a kept row.
        const QString name = trimmedText(textAt(*row, "name")).value_or(QString());
        if (name.isEmpty()) {
            continue;
        }
        const std::optional<QString> notes = textAt(*row, "notes");
        ImportedIngredient ingredient;
        ingredient.name = name;
        // A heading keeps its name alone; amount, unit and links are not read for it.
        if (notes == HeaderNote) {
            ingredient.isHeader = true;
        } else {
            ingredient.amount = textAt(*row, "amount");
            ingredient.unit = textAt(*row, "unit");
            ingredient.notes = notes;
            if (const std::optional<QString> id = textAt(*row, "id")) {
                // value() gives an empty list for an id without links. Links whose ingredientId
                // fits no row are never fetched and so disappear.
                ingredient.links = links.value(*id);
            }
        }
        ingredientRows.append(std::move(ingredient));
    }
    QList<ImportedStep> stepRows;
    for (const Json *row : mapsAt(recipe, "steps")) {
        ImportedStep step;
        step.instruction = trimmedText(textAt(*row, "instruction")).value_or(QString());
        const std::optional<QString> picture = textAt(*row, "imageBase64");
        // A step with a picture but no text is kept, so the picture is not lost.
        if (step.instruction.isEmpty() && !picture) {
            continue;
        }
        if (textAt(*row, "notes") == HeaderNote) {
            step.isHeader = true;
        } else {
            step.durationMinutes = wholeAt(*row, "durationMinutes");
            step.imageBase64 = picture;
        }
        stepRows.append(std::move(step));
    }
    QStringList ingredients;
    for (const ImportedIngredient &row : std::as_const(ingredientRows)) {
        ingredients.append(row.line());
    }
    QStringList instructions;
    for (const ImportedStep &row : std::as_const(stepRows)) {
        // Picture-only steps add no line, so positions in instructions can differ from those in
        // stepRows: three steps with a bare picture in the middle give two lines.
        if (!row.instruction.isEmpty()) {
            instructions.append(row.instruction);
        }
    }

    ImportedRecipeDetails details;
    details.description = textAt(recipe, "description");
    details.imageData = textAt(recipe, "imageBase64");
    details.prepTimeMinutes = wholeAt(recipe, "prepTimeMinutes");
    details.cookTimeMinutes = wholeAt(recipe, "cookTimeMinutes");
    details.servings = textAt(recipe, "servings");
    details.sourceUrl = textAt(recipe, "sourceUrl");
    details.notes = textAt(recipe, "notes");
    // Holds the exported id, not a name. The name is added only when the document lists that id
    // among its custom courses; otherwise it stays absent rather than empty.
    details.suggestedCourse = textAt(recipe, "courseId");
    if (details.suggestedCourse && lookups.courses.contains(*details.suggestedCourse)) {
        details.courseName = lookups.courses.value(*details.suggestedCourse);
    }
    details.suggestedCategory = textAt(recipe, "categoryId");
    if (details.suggestedCategory && lookups.categories.contains(*details.suggestedCategory)) {
        details.categoryName = lookups.categories.value(*details.suggestedCategory);
    }
    details.rating = wholeAt(recipe, "rating");
    details.nutritionJson = textAt(recipe, "nutritionJson");
    details.exportId = textAt(recipe, "id");
    details.isFavorite = boolAt(recipe, "isFavorite") == true;
    // A QMap sorts by key, so the tags end up in id order instead of file order, and a repeated id
    // is stored once.
    QMap<QString, std::optional<QString>> tagsById;
    if (const auto found = recipe.find("tagIds"); found != recipe.end() && found->is_array()) {
        for (const Json &id : *found) {
            if (id.is_string()) {
                const QString key = toQString(id);
                // An id without a listed name is kept with no name, because it may still match an
                // existing tag by id.
                tagsById.insert(key, lookups.tags.contains(key) ? std::optional<QString>(lookups.tags.value(key)) : std::nullopt);
            }
        }
    }
    details.tagsById = tagsById;
    details.ingredientRows = ingredientRows;
    details.stepRows = stepRows;
    // Must equal ownExportApp in importlibrary.cpp; with any other value the course and category
    // ids would be treated as another program's words.
    details.sourceApp = u"brindlewick"_s;

    // A missing or blank title becomes "Untitled", so several recipes of one file can share that
    // title.
    QString title = trimmedText(textAt(recipe, "title")).value_or(QString());
    if (title.isEmpty()) {
        title = u"Untitled"_s;
    }
    return ImportedRecipe(title, ingredients, instructions, std::move(details));
}

} // namespace

// Tests only that the keys are present, not their values or whether there are recipes, so a
// matching document can still give an empty list.
bool OwnExport::matches(const Json &document)
{
    return document.is_object() && document.contains("version") && (document.contains("cookbook") || document.contains("cookbooks"));
}

QList<ImportedRecipe> OwnExport::recipes(const Json &document)
{
    if (!document.is_object()) {
        return {};
    }
    // Built before any recipe is read, because each recipe refers to tags, courses and categories
    // by id only.
    const Lookups lookups { namesAt(document, "tags"), namesAt(document, "customCourses"), namesAt(document, "customCategories") };
    QList<ImportedRecipe> recipes;
    for (const Json *cookbook : mapsAt(document, "cookbooks")) {
        for (const Json *recipe : mapsAt(*cookbook, "recipes")) {
            recipes.append(recipeOf(*recipe, lookups));
        }
    }
    // Both places are read without comparing them, so a recipe listed in both comes out twice. The
    // "cookbook" object itself is not read here.
    for (const Json *recipe : mapsAt(document, "recipes")) {
        recipes.append(recipeOf(*recipe, lookups));
    }
    return recipes;
}

} // namespace bw
