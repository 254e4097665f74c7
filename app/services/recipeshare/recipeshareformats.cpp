/*
 * Reads a recipe, the recipes its ingredients link and the links themselves in one database job,
 * then turns that content into plain text or indented JSON. The formatting functions open no
 * database, so content read once can feed both forms. The main recipe and the linked ones travel
 * in the same kind of row bundle, which lets the same helpers write either. The export with links
 * names ingredients and recipes by their texts, since the file carries no row ids for them.
 */
#include "app/services/recipeshare/recipeshareformats.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/l10n/applocalizations.h"
#include "app/services/imageservice/photoreference.h"
#include "app/utils/json.h"
#include "app/utils/text/datetext.h"

#include <QHash>
#include <QStringBuilder>
#include <algorithm>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::recipeshare {
namespace {

// Takes the caller's RecipeDao, so the ingredients and steps are read in the same database job as
// the recipe they belong to.
RecipeRows rowsOf(RecipeDao &recipes, const Recipe &recipe)
{
    return { .recipe = recipe, .ingredients = recipes.getIngredientsForRecipe(recipe.id()), .steps = recipes.getStepsForRecipe(recipe.id()) };
}

// An absent text and an empty one count alike, but white space alone counts as text here, unlike
// in servingsText.
bool hasText(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

// The servings as a reader takes them: "4" for " 4 ", a range or a word as written, nothing for none.
std::optional<QString> servingsText(const std::optional<QString> &servings)
{
    if (!servings || servings->trimmed().isEmpty()) {
        return std::nullopt;
    }
    const QString trimmed = servings->trimmed();
    // toLongLong also accepts a sign, so the digit check is what keeps "+4" as written, and a
    // number too long for 64 bits fails the conversion and stays as written too. " 04 " becomes
    // "4", while " 2-3 " comes back with its spaces, because the untrimmed value is returned.
    bool whole = false;
    const qlonglong number = trimmed.toLongLong(&whole);
    const bool digitsOnly = std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return whole && digitsOnly ? QString::number(number) : *servings;
}

// Writes the heading even for an empty list, so callers test for rows first.
void appendIngredientLines(QString &text, const QList<Ingredient> &ingredients, const AppLocalizations &texts)
{
    text += u"🥕 "_s % texts.ingredientsTitle() % u":\n"_s;
    for (const Ingredient &ingredient : ingredients) {
        // Absent parts are not added, so the join leaves no double spaces: amount "2", no unit and
        // the name "eggs" give "• 2 eggs".
        QStringList parts;
        if (ingredient.amount()) {
            parts.append(*ingredient.amount());
        }
        if (ingredient.unit()) {
            parts.append(*ingredient.unit());
        }
        parts.append(ingredient.name());
        text += u"• "_s % parts.join(u' ') % u'\n';
    }
}

void appendStepLines(QString &text, const QList<Step> &steps, const AppLocalizations &texts)
{
    text += u"📝 "_s % texts.tabInstructions() % u":\n"_s;
    // The number comes from the position in the list, so the rows must already be in cooking
    // order; numbering starts again at 1 for each recipe.
    for (qsizetype i = 0; i < steps.size(); ++i) {
        text += QString::number(i + 1) % u". "_s % steps.at(i).instruction() % u'\n';
    }
}

// A step without a photo and one whose photo is not remote both give JSON null, so the imagePath
// key is written either way.
Json photoReference(const Step &step)
{
    if (step.imagePath() && images::isRemotePhoto(*step.imagePath())) {
        return jsonString(*step.imagePath());
    }
    return nullptr;
}

// The links by ingredient name; links of an ingredient row that is gone are left out.
Json linksByName(const RecipeShareContent &content)
{
    // The links are keyed by ingredient id, which the file does not carry, so this table turns
    // each id into the name the importer can find among the exported ingredients.
    QHash<QString, QString> names;
    for (const Ingredient &ingredient : content.recipe.ingredients) {
        names.insert(ingredient.id(), ingredient.name());
    }
    Json links = Json::object();
    for (const QString &ingredientId : content.links.ingredientIds()) {
        const auto name = names.constFind(ingredientId);
        if (name == names.constEnd()) {
            continue;
        }
        Json titles = Json::array();
        for (const RecipeLinkInfo &link : content.links.value(ingredientId)) {
            titles.push_back(jsonString(link.recipe.title()));
        }
        links[name->toStdString()] = std::move(titles);
    }
    return links;
}

} // namespace

QCoro::Task<RecipeShareContent> readRecipeShareContent(AppDatabase &database, QString recipeId)
{
    // The task gets a name before it is awaited: GCC 12 destroys the captures of a temporary in a
    // co_await twice, and this lambda captures the id.
    QCoro::Task<RecipeShareContent> reading = database.run([recipeId](Executor &executor) {
        RecipeDao recipes(executor);
        const std::optional<Recipe> recipe = recipes.getRecipeById(recipeId);
        if (!recipe) {
            throw std::runtime_error("the recipe is no longer there");
        }
        RecipeShareContent content { .recipe = rowsOf(recipes, *recipe), .linkedRecipes = {}, .links = recipes.getIngredientLinksMap(recipeId) };
        // Goes one level deep: links of a linked recipe are not followed, so two recipes that link
        // each other cannot make this loop.
        for (const Recipe &linked : recipes.getLinkedRecipes(recipeId)) {
            content.linkedRecipes.append(rowsOf(recipes, linked));
        }
        return content;
    });
    RecipeShareContent content = co_await std::move(reading);
    co_return content;
}

// Reads no ingredient or step rows and, unlike readRecipeShareContent, does not check that the
// recipe itself is there.
QCoro::Task<QStringList> readLinkedRecipeTitles(AppDatabase &database, QString recipeId)
{
    QCoro::Task<QStringList> reading = database.run([recipeId](Executor &executor) {
        QStringList titles;
        for (const Recipe &linked : RecipeDao(executor).getLinkedRecipes(recipeId)) {
            titles.append(linked.title());
        }
        return titles;
    });
    QStringList titles = co_await std::move(reading);
    co_return titles;
}

// Each section brings its own trailing blank line, so a section left out leaves no gap behind.
QString recipeShareText(const RecipeShareContent &content, const AppLocalizations &texts)
{
    const Recipe &recipe = content.recipe.recipe;
    QString text = u"📖 "_s % recipe.title() % u"\n\n"_s;
    if (hasText(recipe.description())) {
        text += *recipe.description() % u"\n\n"_s;
    }
    // Collected first so that the separator falls only between facts that are there: servings and
    // a cooking time without a preparation time give two facts and one " | ". The times are tested
    // for presence, not value, so a stored 0 is still printed.
    QStringList facts;
    if (const std::optional<QString> servings = servingsText(recipe.servings())) {
        facts.append(texts.shareServings(*servings));
    }
    if (recipe.prepTimeMinutes()) {
        facts.append(texts.sharePrep(int(*recipe.prepTimeMinutes())));
    }
    if (recipe.cookTimeMinutes()) {
        facts.append(texts.shareCook(int(*recipe.cookTimeMinutes())));
    }
    if (!facts.isEmpty()) {
        text += facts.join(u" | "_s) % u"\n\n"_s;
    }
    if (!content.recipe.ingredients.isEmpty()) {
        appendIngredientLines(text, content.recipe.ingredients, texts);
        text += u'\n';
    }
    if (!content.recipe.steps.isEmpty()) {
        appendStepLines(text, content.recipe.steps, texts);
        text += u'\n';
    }
    if (hasText(recipe.notes())) {
        text += u"💡 "_s % texts.printLabelNotes() % u":\n"_s % *recipe.notes() % u"\n\n"_s;
    }
    if (!content.linkedRecipes.isEmpty()) {
        // The heading is the same in every language: the receiver may read another one than the sender.
        text += QString(21, QChar(0x2500)) % u"\n🔗 Linked Recipes:\n\n"_s;
        // A linked recipe gives only its title, ingredients and steps; its description, servings,
        // times and notes stay out of the text.
        for (const RecipeRows &linked : content.linkedRecipes) {
            text += u"📖 "_s % linked.recipe.title() % u'\n';
            if (!linked.ingredients.isEmpty()) {
                appendIngredientLines(text, linked.ingredients, texts);
            }
            if (!linked.steps.isEmpty()) {
                appendStepLines(text, linked.steps, texts);
            }
            text += u'\n';
        }
    }
    text += texts.shareFromApp() % u'\n';
    return text;
}

// The same keys are written for the main recipe and for linked ones. Step order is carried by the
// array order alone, as no step number is written.
Json recipeExportObject(const RecipeRows &rows)
{
    const Recipe &recipe = rows.recipe;
    Json ingredients = Json::array();
    for (const Ingredient &ingredient : rows.ingredients) {
        ingredients.push_back(Json { { "amount", jsonText(ingredient.amount()) },
            { "unit", jsonText(ingredient.unit()) },
            { "name", jsonString(ingredient.name()) },
            { "notes", jsonText(ingredient.notes()) } });
    }
    Json instructions = Json::array();
    for (const Step &step : rows.steps) {
        instructions.push_back(Json { { "instruction", jsonString(step.instruction()) },
            { "imagePath", photoReference(step) },
            { "durationMinutes", jsonInteger(step.durationMinutes()) },
            { "notes", jsonText(step.notes()) } });
    }
    return Json { { "title", jsonString(recipe.title()) },
        { "description", jsonText(recipe.description()) },
        { "servings", jsonText(recipe.servings()) },
        { "prepTimeMinutes", jsonInteger(recipe.prepTimeMinutes()) },
        { "cookTimeMinutes", jsonInteger(recipe.cookTimeMinutes()) },
        { "sourceUrl", jsonText(recipe.sourceUrl()) },
        { "courseId", jsonText(recipe.courseId()) },
        { "categoryId", jsonText(recipe.categoryId()) },
        { "rating", jsonInteger(recipe.rating()) },
        { "notes", jsonText(recipe.notes()) },
        { "nutritionJson", jsonText(recipe.nutritionJson()) },
        { "ingredients", std::move(ingredients) },
        { "instructions", std::move(instructions) } };
}

QByteArray recipeExportFile(const RecipeShareContent &content, bool withLinked, qint64 exportedAtMicros)
{
    const Json exportDate = jsonString(localIsoTime(exportedAtMicros));
    // Here the recipe's fields sit at the top level beside the export details, and the links are
    // dropped, since the titles they name would not be in this file.
    if (!withLinked) {
        Json document = recipeExportObject(content.recipe);
        document["exportedFrom"] = "Brindlewick";
        document["exportDate"] = exportDate;
        document["version"] = "2.0";
        return toJsonBytes(document, 2);
    }
    Json links = linksByName(content);
    Json first = recipeExportObject(content.recipe);
    // Copied, not moved, because the same links also go into the document below. The recipe gets
    // the key only when there are links, while the document's "links" is written even when empty.
    if (!links.empty()) {
        first["ingredientLinks"] = links;
    }
    Json recipes = Json::array();
    // The shared recipe comes first, ahead of its linked ones; nothing else in the file marks it
    // as the main one.
    recipes.push_back(std::move(first));
    for (const RecipeRows &linked : content.linkedRecipes) {
        recipes.push_back(recipeExportObject(linked));
    }
    Json document = Json::object();
    document["recipes"] = std::move(recipes);
    document["links"] = std::move(links);
    document["exportedFrom"] = "Brindlewick";
    document["exportDate"] = exportDate;
    document["version"] = "3.0";
    return toJsonBytes(document, 2);
}

// Works through the title one UTF-16 unit at a time, so both halves of an emoji are dropped.
// "Crème Brûlée 2" with ".pdf" gives "crme_brle_2.pdf". Each white space character becomes its own
// underscore, and an empty title gives the extension alone.
QString recipeFileName(QStringView title, QStringView extension)
{
    QString name;
    for (const QChar c : title) {
        const char16_t u = c.unicode();
        const bool asciiWord = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u'-';
        if (c.isSpace()) {
            name += u'_';
        } else if (asciiWord) {
            name += c.toLower();
        }
    }
    return name % extension;
}

} // namespace bw::recipeshare
