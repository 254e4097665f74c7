/*
 * Turns a file's text into recipes, with the extension choosing the reader and the look of the
 * text deciding where the extension does not. The bulk and the single road share the same readers:
 * the bulk one answers with a list that may be empty, the single one with a recipe in any case.
 * Free text is tried as JSON, then as a front-matter note, then by the structured parser. The file
 * name comes in last, as a title for a text that gave none. No state is kept between calls apart
 * from compiled patterns.
 */
#include "textfiles.h"

#include "app/services/import/engine/text/coursedetection.h"
#include "app/services/import/engine/text/frontmatter.h"
#include "app/services/import/engine/text/mealmaster.h"
#include "app/services/import/engine/text/parservocabulary.h"
#include "app/services/import/engine/text/structuredtextparser.h"
#include "app/services/import/engine/web/pagelines.h"
#include "app/services/import/engine/web/pagemarkup.h"
#include "app/services/import/engine/web/pagetext.h"
#include "app/services/import/engine/web/recipejson.h"
#include "app/services/import/files/readers/mastercookimporter.h"
#include "app/utils/ecmaregexp.h"

using namespace Qt::StringLiterals;

namespace bw::importfiles {

namespace {

// Stands for "nothing read" where the return type leaves no room for an absent recipe; callers can
// tell it by its two empty lists.
ImportedRecipe emptyResult()
{
    return ImportedRecipe(u"Imported Recipe"_s, {}, {});
}

bool hasLines(const ImportedRecipe &recipe)
{
    // One ingredient or one step is enough; a title, picture or note alone does not count.
    return !recipe.ingredients().isEmpty() || !recipe.instructions().isEmpty();
}

QList<ImportedRecipe> withLinesOnly(const ImportedRecipe &recipe)
{
    return hasLines(recipe) ? QList<ImportedRecipe> { recipe } : QList<ImportedRecipe> {};
}

QString withPlainLineEnds(const QString &text)
{
    // The pair "\r\n" has to go before the lone "\r": the other way round "a\r\nb" would become
    // "a\n\nb" and gain a blank line that could split a section.
    return QString(text).replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n').replace(u'\t', u' ');
}

// Builds a new recipe and leaves the given one as it is; without a title argument the old title is
// carried over.
ImportedRecipe withDetails(const ImportedRecipe &recipe, ImportedRecipeDetails details, std::optional<QString> title = std::nullopt)
{
    return webimport::rebuiltRecipe(recipe, title.value_or(recipe.title()), recipe.ingredients(), recipe.instructions(), std::move(details));
}

QList<ImportedRecipe> mxpRecipes(const QString &content, const QString &fileName, qsizetype maxRecipes)
{
    return fileimport::MasterCookImporter::importMxp(content, fileName, maxRecipes).recipes;
}

// The recipes of a plain text in a sniffed format, MealMaster before MasterCook; none when neither.
QList<ImportedRecipe> sniffedRecipes(const QString &content, const QString &fileName, qsizetype maxRecipes)
{
    if (recipetext::looksLikeMealMaster(content)) {
        // A text that looks like MealMaster but yields no recipe is not given up: it still gets
        // the MasterCook test below.
        if (QList<ImportedRecipe> recipes = recipetext::parseMealMaster(content, maxRecipes); !recipes.isEmpty()) {
            return recipes;
        }
    }
    if (fileimport::MasterCookImporter::looksLikeMxp(content)) {
        return mxpRecipes(content, fileName, maxRecipes);
    }
    return {};
}

ImportedRecipe firstOr(const QList<ImportedRecipe> &recipes)
{
    return recipes.isEmpty() ? emptyResult() : recipes.front();
}

} // namespace

QString fileExtension(const QString &fileName)
{
    const QString lowered = fileName.toLower();
    // Without a dot lastIndexOf() gives -1, so the slice starts at 0 and the whole name comes
    // back; "pie." gives an empty extension, which matches no branch of the callers.
    return lowered.sliced(lowered.lastIndexOf(u'.') + 1);
}

QList<ImportedRecipe> parseFromFileBulk(const QString &content, const QString &fileName, qsizetype maxRecipes)
{
    const QString extension = fileExtension(fileName);
    if (extension == u"json" || extension == u"crumb") {
        // The bulk app reader goes first because it can return several recipes; the general JSON
        // reader after it gives one at most.
        if (QList<ImportedRecipe> recipes = webimport::tryAppJsonBulk(content); !recipes.isEmpty()) {
            return recipes;
        }
        const std::optional<ImportedRecipe> recipe = webimport::tryParseJson(content);
        // A JSON recipe with a title but no lines is dropped here, while parseFromFile() would
        // return it.
        return recipe ? withLinesOnly(*recipe) : QList<ImportedRecipe> {};
    }
    if (extension == u"html" || extension == u"htm") {
        return webimport::parseFromHtml(content);
    }
    if (extension == u"mmf" || extension == u"mk") {
        return recipetext::parseMealMaster(content, maxRecipes);
    }
    if (extension == u"mxp") {
        return mxpRecipes(content, fileName, maxRecipes);
    }
    if (extension == u"txt") {
        // Recipes of a sniffed format are returned as they come; the check for lines applies to
        // the free-text reading below.
        if (QList<ImportedRecipe> recipes = sniffedRecipes(content, fileName, maxRecipes); !recipes.isEmpty()) {
            return recipes;
        }
        return withLinesOnly(namedByFile(parseFromText(content), fileName));
    }
    // Markdown and unlisted extensions share the single-recipe road, so they give one recipe at
    // most, and a result without lines becomes an empty list.
    return withLinesOnly(parseFromFile(content, fileName));
}

ImportedRecipe parseFromFile(const QString &content, const QString &fileName)
{
    const QString extension = fileExtension(fileName);
    if (extension == u"json" || extension == u"crumb") {
        if (std::optional<ImportedRecipe> recipe = webimport::tryAppJson(content)) {
            return *std::move(recipe);
        }
        return webimport::tryParseJson(content).value_or(emptyResult());
    }
    if (extension == u"md" || extension == u"markdown") {
        // Line ends are unified before the front-matter test, so that the test and both readers
        // work on the same text with "\n" alone.
        const QString text = withPlainLineEnds(content);
        const std::optional<QString> title = fileTitle(fileName);
        return recipetext::splitFrontMatter(text) ? parseFrontMatterNote(text, title) : parseMarkdown(text, title);
    }
    if (extension == u"mmf" || extension == u"mk") {
        return firstOr(recipetext::parseMealMaster(content, 1));
    }
    if (extension == u"mxp") {
        return firstOr(mxpRecipes(content, fileName, 1));
    }
    // Extensions without a branch above end up here, "txt" among them; one recipe is enough, hence
    // the limit of 1.
    if (QList<ImportedRecipe> recipes = sniffedRecipes(content, fileName, 1); !recipes.isEmpty()) {
        return recipes.front();
    }
    return namedByFile(parseFromText(content), fileName);
}

ImportedRecipe parseFromText(const QString &text)
{
    const QString plain = withPlainLineEnds(text);
    if (webimport::looksLikeJson(plain)) {
        // Text that looks like JSON but cannot be read as a recipe falls through and is treated as
        // ordinary text.
        if (std::optional<ImportedRecipe> recipe = webimport::tryParseJson(plain)) {
            return *std::move(recipe);
        }
    }
    if (recipetext::trimmedStart(plain).startsWith(u"---"_s)) {
        return parseFrontMatterNote(plain);
    }
    return recipetext::parseStructuredText(plain);
}

ImportedRecipe parseMarkdown(const QString &text, const std::optional<QString> &title)
{
    // The lazy match crosses line breaks and stops at the nearest closing fence: "~~~a~~~ mix
    // ~~~b~~~" keeps " mix ". A fence that is never closed stays in the text.
    static const EcmaRegExp tildeFence(u"~~~[\\s\\S]*?~~~");
    const QString unfenced = tildeFence.replaceAll(text, QString());
    recipetext::StructuredTextOptions options;
    options.titleIfNone = title;
    const ImportedRecipe recipe = webimport::withWebPicture(recipetext::parseStructuredText(unfenced, options));
    if (recipe.imageUrl()) {
        return recipe;
    }
    // The search runs on the unfenced text, so a picture inside a removed fence cannot come back
    // as the recipe's picture.
    const std::optional<QString> picture = webimport::absoluteUrl(recipetext::pictureIn(unfenced, true));
    if (!picture) {
        return recipe;
    }
    ImportedRecipeDetails details = webimport::recipeDetails(recipe);
    details.imageUrl = picture;
    return withDetails(recipe, std::move(details));
}

ImportedRecipe parseFrontMatterNote(const QString &text, const std::optional<QString> &title)
{
    return webimport::withWebPicture(recipetext::parseObsidianMarkdown(text, title));
}

std::optional<QString> fileTitle(const QString &fileName)
{
    static const EcmaRegExp pathSeparator(u"[\\\\/]");
    static const EcmaRegExp joiners(u"[-_]+");
    // After the listed word only blanks, digits and a few marks may follow: "IMG_1234" is
    // nameless, but "Recipe For Pie" is a title because letters follow.
    static const EcmaRegExp namelessFile(u"^(?:untitled|new\\s+(?:note|recipe|document|file)|recipes?|notes?|index|readme|pasted|document|draft|scan|export|"
                                         u"import|backup|file|text|temp|tmp|test|page|img|image|photo|screenshot)[\\s\\d()._-]*$",
        EcmaFlag::IgnoreCase);
    QString name = pathSeparator.split(fileName).constLast();
    // A dot at index 0 does not start an extension; cutting there would leave nothing of the name.
    if (const qsizetype dot = name.lastIndexOf(u'.'); dot > 0) {
        name.truncate(dot);
    }
    const bool hasBlank = std::any_of(name.cbegin(), name.cend(), [](QChar c) { return recipetext::isBlank(c); });
    // Only an all-lower-case name without blanks is taken apart. "Mac-n-Cheese" keeps its hyphens
    // because its capitals show a deliberate spelling, and "my-pie" becomes "My Pie".
    if (!hasBlank && name.toLower() == name) {
        QStringList words;
        for (QString &piece : joiners.split(name)) {
            // Joiners at either end give empty pieces, as in "-pie-"; they are skipped because
            // piece[0] needs a character.
            if (!piece.isEmpty()) {
                piece[0] = piece[0].toUpper();
                words.append(piece);
            }
        }
        name = words.join(u' ');
    }
    name = recipetext::trimmed(name);
    // The test comes after the joiners became spaces, so "new-recipe-2" is seen as "New Recipe 2"
    // and gives no title.
    if (!std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetter(); }) || namelessFile.test(name)) {
        return std::nullopt;
    }
    return name;
}

ImportedRecipe namedByFile(const ImportedRecipe &recipe, const QString &fileName)
{
    // This exact title marks a text in which no title was found; any other one is kept, whatever
    // the file is called.
    if (recipe.title() != u"Untitled Recipe") {
        return recipe;
    }
    const std::optional<QString> title = fileTitle(fileName);
    if (!title) {
        return recipe;
    }
    ImportedRecipeDetails details = webimport::recipeDetails(recipe);
    // The new title may tell a course or category that the placeholder could not, so detection
    // runs again before the rebuild.
    recipetext::detectCourseAndCategory(*title, details);
    return withDetails(recipe, std::move(details), title);
}

} // namespace bw::importfiles
