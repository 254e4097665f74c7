/*
 * Reads Mela and Paprika recipe objects into imported recipes. Both parsers take categories,
 * times, source and notes through the same shared readers and differ in how they clean text:
 * Mela's Markdown marks are removed, and Paprika's recipe references are replaced by the titles
 * they name. In both, step numbers come off last, after the markup that could stand around them. A
 * Mela recipe without ingredient and instruction keys is instead taken apart from its "text".
 */
#include "melapaprika.h"

#include "jsonfieldreaders.h"
#include "jsonrecipemap.h"
#include "pagelines.h"
#include "pagetext.h"
#include "webtext.h"

#include "app/services/import/engine/text/recipesource.h"
#include "app/utils/ecmaregexp.h"

using namespace Qt::StringLiterals;

namespace bw::webimport {

namespace {

// Matches a reference such as "[recipe: Pie Dough ]" and captures "Pie Dough": the lazy group
// leaves blanks at the end to the pattern after it. A title cannot contain "]" or a line break.
const EcmaRegExp &paprikaReference()
{
    static const EcmaRegExp reference(u"\\[recipe:\\s*([^\\]\\n]+?)\\s*\\]", EcmaFlag::IgnoreCase);
    return reference;
}

// The category names of a recipe as its tags and the course among them.
void takeCategories(const Json &categories, ImportedRecipeDetails &details)
{
    const QStringList names = jsonNames(categories);
    // Without names, tags and course stay unset rather than becoming an empty list.
    if (names.isEmpty()) {
        return;
    }
    details.tags = names;
    QList<std::optional<QString>> candidates;
    for (const QString &name : names) {
        candidates.append(name);
    }
    details.suggestedCourse = courseAmong(candidates);
}

std::optional<int> timeOf(const Json &object, std::string_view key)
{
    return jsonTime(object, { key });
}

// A Mela recipe written whole into its "text": ingredients before the first "---", steps after it;
// without the separator, the lines as a page's recipe text.
std::pair<QStringList, QStringList> melaBody(const QString &text)
{
    if (text.contains(u"---"_s)) {
        // The first piece must be taken off before the rest is joined. Further separators become
        // line breaks, so "- 2 eggs", "---", "Beat", "---", "Bake" on lines of their own give the
        // ingredient "2 eggs" and the steps "Beat" and "Bake".
        QStringList pieces = text.split(u"---"_s);
        QStringList ingredients;
        for (const QString &line : jsonLines(bw::jsonString(pieces.takeFirst()))) {
            // An empty bullet arrives trimmed to "-", so it does not start with "- " and needs
            // this test of its own.
            if (line != u"-") {
                ingredients.append(line.startsWith(u"- "_s) ? line.sliced(2) : line);
            }
        }
        return { ingredients, withoutStepNumbers(jsonLines(bw::jsonString(pieces.join(u'\n')))) };
    }
    if (const std::optional<ImportedRecipe> recipe = recipeFromLines(jsonLines(bw::jsonString(text)))) {
        return { recipe->ingredients(), recipe->instructions() };
    }
    // Two empty lists tell parseMelaRecipe to keep the text as the description.
    return {};
}

} // namespace

// Removes heading marks, then reduces links to their label, then unwraps bold and italic text: "##
// **Dough**" becomes "Dough". Text that is blank after this counts as absent. A single star
// followed by a blank is no emphasis, so "* 2 eggs" keeps its star.
std::optional<QString> melaText(const Json &value)
{
    static const EcmaRegExp headingMarks(u"^#+[ \\t]*", EcmaFlag::Multiline);
    static const EcmaRegExp link(u"\\[([^\\[\\]\\n]{1,300})\\]\\([^()\\s]{0,2000}\\)");
    static const EcmaRegExp emphasis(u"\\*\\*([^*\\n]{1,300})\\*\\*|\\*([^*\\s][^*\\n]{0,300})\\*");
    const std::optional<QString> text = jsonString(value);
    if (!text) {
        return std::nullopt;
    }
    QString clean = headingMarks.replaceAll(*text, QString());
    clean = link.replaceAll(clean, u"$1"_s);
    // Only one of the two groups takes part in a match, and the other has a start of -1: group 1
    // is bold, group 2 italic.
    clean
        = emphasis.replaceAll(clean, [](const QRegularExpressionMatch &match) { return match.capturedStart(1) >= 0 ? match.captured(1) : match.captured(2); });
    clean = ecmaTrimmed(clean);
    return clean.isEmpty() ? std::nullopt : std::optional(clean);
}

QStringList melaLines(const Json &value)
{
    QStringList lines;
    for (const QString &line : jsonLines(value)) {
        const std::optional<QString> clean = melaText(bw::jsonString(line));
        if (clean) {
            // The heading test looks at the raw line, because the cleaned text has already lost
            // its "#". A line of nothing but "#" cleans to nothing and is dropped.
            lines.append(line.startsWith(u'#') ? groupTitle(*clean) : *clean);
        }
    }
    return lines;
}

// Lines that stepText leaves empty are dropped, so the result can be shorter than the input and
// positions may shift.
QStringList withoutStepNumbers(const QStringList &lines)
{
    QStringList steps;
    for (const QString &line : lines) {
        if (QString step = stepText(line); !step.isEmpty()) {
            steps.append(std::move(step));
        }
    }
    return steps;
}

// Each input line gives exactly one output line, even an empty one, because titles is keyed by
// line position. For "1 [recipe: Pie Dough]" at index 3, the line becomes "1 Pie Dough" and titles
// maps 3 to "Pie Dough". When a line has several references, all are replaced in the text but only
// the first is recorded.
PaprikaLinks paprikaLinks(const QStringList &lines)
{
    static const EcmaRegExp spaces(u"\\s{2,}");
    PaprikaLinks links;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const QRegularExpressionMatch first = paprikaReference().match(line);
        if (!first.hasMatch()) {
            links.lines.append(line);
            continue;
        }
        links.titles.insert(int(i), first.captured(1));
        links.lines.append(ecmaTrimmed(spaces.replaceAll(paprikaReference().replaceAll(line, u"$1"_s), u" "_s)));
    }
    return links;
}

ImportedRecipe parseMelaRecipe(const Json &object)
{
    ImportedRecipeDetails details;
    details.description = melaText(member(object, "text"));
    QStringList ingredients = melaLines(member(object, "ingredients"));
    QStringList instructions = withoutStepNumbers(melaLines(member(object, "instructions")));

    const std::optional<QString> body = jsonString(member(object, "text"));
    // The presence of the keys decides, not their content: an object with an empty "ingredients"
    // keeps its text as the description.
    if (body && !object.contains("ingredients") && !object.contains("instructions")) {
        std::tie(ingredients, instructions) = melaBody(*body);
        if (!ingredients.isEmpty() || !instructions.isEmpty()) {
            // The text has now supplied the ingredients or steps, so keeping it as the description
            // would show it twice.
            details.description.reset();
        }
    }

    takeCategories(member(object, "categories"), details);
    details.prepTimeMinutes = timeOf(object, "prepTime");
    details.cookTimeMinutes = timeOf(object, "cookTime");
    applyTotalTime(details.prepTimeMinutes, details.cookTimeMinutes, timeOf(object, "totalTime"));

    std::optional<QString> title = jsonString(member(object, "title"));
    if (!title) {
        title = jsonString(member(object, "name"));
    }
    details.servings = jsonServings(member(object, "yield"));
    const recipetext::RecipeSource source = recipetext::recipeSource(jsonString(member(object, "link")), std::nullopt);
    details.sourceUrl = source.sourceUrl;
    details.imageData = firstImageData(member(object, "images"));
    details.notes = joinNotes({ melaText(member(object, "notes")), labelledNote(u"Nutrition"_s, melaText(member(object, "nutrition"))), source.note });
    details.sourceApp = u"mela"_s;
    return ImportedRecipe(title.value_or(u"Mela Recipe"_s), ingredients, instructions, std::move(details));
}

ImportedRecipe parsePaprikaRecipe(const Json &object)
{
    ImportedRecipeDetails details;
    takeCategories(member(object, "categories"), details);
    details.prepTimeMinutes = timeOf(object, "prep_time");
    details.cookTimeMinutes = timeOf(object, "cook_time");
    applyTotalTime(details.prepTimeMinutes, details.cookTimeMinutes, timeOf(object, "total_time"));

    const recipetext::RecipeSource source = recipetext::recipeSource(jsonString(member(object, "source_url")), jsonString(member(object, "source")));
    details.sourceUrl = source.sourceUrl;

    PaprikaLinks ingredients = paprikaLinks(jsonLines(member(object, "ingredients")));
    if (!ingredients.titles.isEmpty()) {
        // The titles refer to positions in ingredients.lines, so that list must reach the recipe
        // below without lines being added, removed or reordered.
        details.linkedTitles = ingredients.titles;
    }
    // References are replaced before numbers are removed. The titles found in directions are not
    // kept.
    const QStringList instructions = withoutStepNumbers(paprikaLinks(jsonLines(member(object, "directions"))).lines);

    std::optional<QString> title = jsonString(member(object, "name"));
    if (!title) {
        title = jsonString(member(object, "title"));
    }
    details.description = jsonString(member(object, "description"));
    details.servings = jsonServings(member(object, "servings"));
    details.rating = jsonRating(member(object, "rating"));
    details.notes = joinNotes({ jsonString(member(object, "notes")),
        source.note,
        labelledNote(u"Difficulty"_s, jsonString(member(object, "difficulty"))),
        labelledNote(u"Nutrition"_s, jsonString(member(object, "nutritional_info"))) });
    details.imageUrl = absoluteUrl(jsonString(member(object, "image_url")));
    // The single photo is wrapped in a list because firstImageData reads lists; "photos" is tried
    // only when it gives no image.
    details.imageData = firstImageData(Json::array({ member(object, "photo_data") }));
    if (!details.imageData) {
        details.imageData = firstImageData(member(object, "photos"));
    }
    details.sourceApp = u"paprika"_s;
    return ImportedRecipe(title.value_or(u"Paprika Recipe"_s), ingredients.lines, instructions, std::move(details));
}

} // namespace bw::webimport
