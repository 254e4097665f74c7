/*
 * Finds a recipe in the plain text of a page by recognising headings, measured amounts and typical
 * closing lines. tryGenericHtml turns candidate regions into lines and passes them to
 * recipeFromLines, which cuts out the span from recipeStart to recipeEnd, normalises it with
 * parserLines, adds a missing method heading and runs the structured text parser. readsLikeRecipe
 * then decides whether the parsed result counts. The patterns are function-local statics, built on
 * first use and shared by later calls. recipeDetails and rebuiltRecipe serve to copy a recipe with
 * some parts changed.
 */
#include "pagelines.h"

#include "cssselector.h"
#include "microdata.h"
#include "pagetext.h"
#include "webtext.h"

#include "app/services/import/engine/text/structuredtextparser.h"
#include "app/services/import/limits/importlimits.h"
#include "app/utils/ecmaregexp.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::webimport {

namespace {

// The section headings written into the parser's text in place of the page's own.
const QString ingredientsLine = u"Ingredients"_s;
const QString instructionsLine = u"Instructions"_s;
const QString notesLine = u"Notes"_s;

// A heading is a short line; anything longer is a sentence that happens to start with the word.
constexpr qsizetype headingLimit = 60;
// What follows a recipe, and nutrition blocks, start with a line no longer than a heading of a page.
constexpr qsizetype sectionLineLimit = 80;
// A line this long is prose, whatever separators it holds.
constexpr qsizetype proseLength = 200;
// The lines above the start that may state servings and times.
constexpr qsizetype contextLineCount = 12;
// An introduction paragraph that may serve as the description.
constexpr qsizetype shortestDescription = 60;
constexpr qsizetype longestDescription = 499;

const EcmaRegExp &headingDecoration()
{
    static const EcmaRegExp pattern(u"^[#*_\\s]+|[*_:\\s]+$");
    return pattern;
}

// A lookahead ends the word, and the rest of the line may hold no sentence stop: "Ingredients for
// the dough" is a heading, "Ingredients matter here." is not.
const EcmaRegExp &ingredientsHeading()
{
    static const EcmaRegExp pattern(u"^(?:ingredients?|what you(?:['’]?ll)? need|you['’]?ll need|shopping list|zutaten|ingredientes|ingrédients|ingredienti|"
                                    u"ingrediënten|benodigdheden|składniki)(?![\\p{L}\\p{N}])[^.!?]*$",
        EcmaFlag::IgnoreCase | EcmaFlag::Unicode);
    return pattern;
}

// Apart from "how to make", a name must fill the whole heading text, so "Method" counts and
// "Method for the sauce" does not.
const EcmaRegExp &methodHeading()
{
    static const EcmaRegExp pattern(u"^(?:instructions?|directions?|method|steps?|preparation|procedure|zubereitung|anleitung|preparación|elaboración|"
                                    u"instrucciones|pasos|préparation|étapes|preparazione|procedimento|istruzioni|bereiding|bereidingswijze|werkwijze|"
                                    u"instructies|przygotowanie|sposób przygotowania|wykonanie|modo de preparo|modo de preparação|preparo|preparação|"
                                    u"instruções|how to make(?![\\p{L}\\p{N}])[^.!?]*)$",
        EcmaFlag::IgnoreCase | EcmaFlag::Unicode);
    return pattern;
}

const EcmaRegExp &notesHeading()
{
    static const EcmaRegExp pattern(u"^(?:(?:recipe |chef['’]?s |cook['’]?s )?(?:notes?|tips?|variations?)|tipps?|hinweise?|notas|consejos|astuces|conseils|"
                                    u"consigli|opmerkingen|uwagi|wskazówki|dicas)$",
        EcmaFlag::IgnoreCase | EcmaFlag::Unicode);
    return pattern;
}

const EcmaRegExp &nutritionHeading()
{
    static const EcmaRegExp pattern(u"^nutrition\\b", EcmaFlag::IgnoreCase);
    return pattern;
}

// The second alternative drops menu rows such as "Home | Recipes | About": pieces of at most 40
// characters without digits. A row holding a digit, such as "Flour | 200 g", stays.
const EcmaRegExp &siteFurniture()
{
    static const EcmaRegExp pattern(u"^(?:©|copyright\\b|all rights reserved\\b)|^[^|\\d]{1,40}(?:\\s\\|\\s[^|\\d]{1,40})+$", EcmaFlag::IgnoreCase);
    return pattern;
}

// "Tags" and "categories" count only with a colon, and a lone "related" only as the whole line,
// because ordinary lines may begin with those words.
const EcmaRegExp &afterRecipeHeading()
{
    static const EcmaRegExp pattern(
        u"^(?:(?:you (?:might|may) also (?:like|enjoy|love)|related (?:recipes|posts|articles)|more recipes|leave a (?:comment|reply)|"
        u"comments|\\d{1,6} (?:comments?|responses|replies|thoughts)|share this|about the author|reader interactions|"
        u"did you make this|posted (?:in|by|on|at|under)|filed under|tagged)\\b|(?:tags|categories|labels):|(?:like this|related):?$)",
        EcmaFlag::IgnoreCase);
    return pattern;
}

// An amount must be followed by a unit: "1 1/2 cups flour", "2-3 tbsp oil" and "200g sugar" match,
// "2 eggs" does not. The closing word boundary keeps "2 grapes" from matching through the unit g.
const EcmaRegExp &measuredLine()
{
    static const EcmaRegExp pattern(
        u"^\\s{0,8}(?:\\d{1,4}\\s{0,3}/\\s{0,3}\\d{1,4}|[½¼¾⅓⅔⅛⅜⅝⅞]|\\d{1,5}(?:[.,]\\d{1,3})?\\s{0,3}(?:\\d{1,3}/\\d{1,3}|[½¼¾⅓⅔⅛⅜⅝⅞])?"
        u"\\s{0,3}(?:-\\s{0,3}\\d{1,5}\\s{0,3})?(?:cups?|tbsps?|tbs|tsps?|tablespoons?|teaspoons?|oz|ounces?|lbs?|pounds?|g|grams?|kg|ml|l|"
        u"lit(?:er|re)s?|dl|cloves?|pinch|cans?|sticks?|slices?)\\b)",
        EcmaFlag::IgnoreCase);
    return pattern;
}

// White space is required after the mark, so "1.5 cups" is not taken for item 1.
const EcmaRegExp &listNumber()
{
    static const EcmaRegExp pattern(u"^\\d{1,3}[.)]\\s");
    return pattern;
}

// A letter must follow the number, so "1. Mix the flour" is a step while "1. 200 g flour" is not.
const EcmaRegExp &numberedStep()
{
    static const EcmaRegExp pattern(u"^(?:\\d{1,3}[.)]|step \\d{1,3}[.:)]?)\\s{1,3}\\p{L}", EcmaFlag::IgnoreCase | EcmaFlag::Unicode);
    return pattern;
}

const EcmaRegExp &sentenceStop()
{
    static const EcmaRegExp pattern(u"[.!?]$");
    return pattern;
}

bool isHeadingOf(const EcmaRegExp &heading, const QString &line)
{
    return line.size() < headingLimit && heading.test(headingText(line));
}

bool isAnyHeading(const QString &line)
{
    return isIngredientsHeading(line) || isMethodHeading(line) || isNotesHeading(line);
}

// Where the recipe starts: a real ingredients heading (a table of contents lists the headings one under
// the other, so a heading followed by another heading does not count), else the first measured line.
qsizetype recipeStart(const QStringList &lines)
{
    // In the lines "Ingredients", "Instructions", "Ingredients", "2 eggs" the first heading is
    // passed over and index 2 returned. A heading on the last line has nothing after it and is not
    // considered.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (isIngredientsHeading(lines[i]) && !isAnyHeading(lines[i + 1])) {
            return i;
        }
    }
    const auto measured = std::find_if(lines.cbegin(), lines.cend(), [](const QString &line) { return measuredLine().test(line); });
    return measured == lines.cend() ? -1 : measured - lines.cbegin();
}

qsizetype recipeEnd(const QStringList &lines, qsizetype start)
{
    for (qsizetype i = start; i < lines.size(); ++i) {
        if (lines[i].size() < sectionLineLimit && afterRecipeHeading().test(lines[i])) {
            return i;
        }
    }
    return lines.size();
}

// The lines of the recipe as the parser reads them: canonical section headings, without site
// furniture and without nutrition blocks, whose figures would read as ingredients.
QStringList parserLines(const QStringList &lines, qsizetype start, qsizetype end)
{
    QStringList kept;
    bool inNutrition = false;
    // A nutrition block lasts until the next recognised heading, so its lines are dropped even
    // when they are ordinary text. The canonical headings let recipeFromLines look for them by
    // plain comparison.
    for (qsizetype i = start; i < end; ++i) {
        const QString &line = lines[i];
        if (isIngredientsHeading(line)) {
            kept.append(ingredientsLine);
            inNutrition = false;
        } else if (isMethodHeading(line)) {
            kept.append(instructionsLine);
            inNutrition = false;
        } else if (isNotesHeading(line)) {
            kept.append(notesLine);
            inNutrition = false;
        } else if (line.size() < sectionLineLimit && nutritionHeading().test(line)) {
            inNutrition = true;
        } else if (!inNutrition && (line.size() >= proseLength || !siteFurniture().test(line))) {
            // Outside a nutrition block, lines of 200 characters or more skip the furniture test
            // and are kept as prose.
            kept.append(line);
        }
    }
    return kept;
}

ImportedRecipe parseLines(const QStringList &lines, const std::stop_token &stop)
{
    return recipetext::parseStructuredText(u"Recipe\n"_s % lines.join(u'\n'), { .stop = stop });
}

qsizetype countMatching(const QStringList &lines, const EcmaRegExp &pattern)
{
    return std::count_if(lines.cbegin(), lines.cend(), [&pattern](const QString &line) { return pattern.test(line); });
}

const CssSelector &pageRegions()
{
    static const CssSelector selector(u"article, main, [role=\"main\"], .entry-content, .post-content, .post-body");
    return selector;
}

} // namespace

std::optional<ImportedRecipe> tryGenericHtml(const HtmlNode &page, const std::stop_token &stop)
{
    constexpr qsizetype regionsTried = 6;
    static const CssSelector body(u"body");

    QList<HtmlNode> regions = pageRegions().selectAll(page);
    // Limits the work on pages with many matching regions; the body comes on top as a last resort,
    // so at most seven regions are parsed.
    regions.resize(std::min(regionsTried, regions.size()));
    if (const HtmlNode pageBody = body.selectFirst(page); !pageBody.isNull()) {
        regions.append(pageBody);
    }

    std::optional<ImportedRecipe> found;
    // The first region with both lists ends the search. Until then the earliest partial recipe is
    // kept, and later partial ones do not replace it.
    for (const HtmlNode &region : std::as_const(regions)) {
        recipeimport::throwIfStopped(stop);
        std::optional<ImportedRecipe> recipe = recipeFromLines(blockLines(region), stop);
        if (isComplete(recipe)) {
            found = std::move(recipe);
            break;
        }
        if (recipe && !found) {
            found = std::move(recipe);
        }
    }
    if (!found) {
        return std::nullopt;
    }

    ImportedRecipeDetails details = recipeDetails(*found);
    if (!details.description) {
        details.description = getMetaContent(page, u"og:description"_s);
        if (!details.description) {
            details.description = getMetaContent(page, u"description"_s);
        }
    }
    return rebuiltRecipe(*found, extractBestTitle(page), found->ingredients(), found->instructions(), std::move(details));
}

std::optional<ImportedRecipe> recipeFromLines(const QStringList &lines, const std::stop_token &stop)
{
    const qsizetype start = recipeStart(lines);
    if (start < 0) {
        return std::nullopt;
    }
    QStringList kept = parserLines(lines, start, recipeEnd(lines, start));
    // Both flags are taken before a heading is inserted below, so readsLikeRecipe weighs just the
    // headings the page itself had.
    const bool hasIngredientsHeading = kept.contains(ingredientsLine);
    const bool hasMethodHeading = kept.contains(instructionsLine);
    if (const qsizetype methodStart = unheadedMethodStart(kept); methodStart > 0) {
        kept.insert(methodStart, instructionsLine);
    }

    const ImportedRecipe parsed = parseLines(kept, stop);
    if (!readsLikeRecipe(parsed, hasIngredientsHeading, hasMethodHeading)) {
        return std::nullopt;
    }

    ImportedRecipeDetails details = recipeDetails(parsed);
    details.suggestedCourse.reset();
    details.suggestedCategory.reset();

    QStringList context;
    for (qsizetype i = std::max<qsizetype>(0, start - contextLineCount); i < start; ++i) {
        if (lines[i].size() < sectionLineLimit) {
            context.append(lines[i]);
        }
    }
    const ImportedRecipe header = parseLines(context, stop);
    if (!details.servings) {
        details.servings = header.servings();
    }
    if (!details.prepTimeMinutes) {
        details.prepTimeMinutes = header.prepTimeMinutes();
    }
    if (!details.cookTimeMinutes) {
        details.cookTimeMinutes = header.cookTimeMinutes();
    }

    // The first line of 60 to 499 characters above the recipe becomes the description and replaces
    // one the parser found. All lines above the start are searched, not just the context lines.
    const auto introduction = std::find_if(
        lines.cbegin(), lines.cbegin() + start, [](const QString &line) { return line.size() >= shortestDescription && line.size() <= longestDescription; });
    if (introduction != lines.cbegin() + start) {
        details.description = *introduction;
    }
    return rebuiltRecipe(parsed, parsed.title(), parsed.ingredients(), parsed.instructions(), std::move(details));
}

// The tests go from strong evidence to weak. Lines such as "2 eggs" carry no unit and so count
// only in the last test, which is why that one needs an ingredients heading.
bool readsLikeRecipe(const ImportedRecipe &recipe, bool hasIngredientsHeading, bool hasMethodHeading)
{
    if (countMatching(recipe.ingredients(), measuredLine()) >= 2) {
        return true;
    }
    if (!hasIngredientsHeading) {
        return false;
    }
    if (hasMethodHeading && isComplete(recipe)) {
        return true;
    }
    return countMatching(recipe.ingredients(), amountLed()) >= 2;
}

qsizetype unheadedMethodStart(const QStringList &lines)
{
    const auto heading = std::find_if(lines.cbegin(), lines.cend(), isIngredientsHeading);
    if (heading == lines.cend() || std::any_of(lines.cbegin(), lines.cend(), isMethodHeading)) {
        return -1;
    }
    const qsizetype headingIndex = heading - lines.cbegin();

    // In a numbered ingredient list "3. Butter" looks like a step, so numbers then say nothing and
    // a long sentence alone marks the method.
    bool numberedIngredients = false;
    for (qsizetype i = headingIndex + 1; i < lines.size(); ++i) {
        if (!isBlank(lines[i])) {
            numberedIngredients = listNumber().test(lines[i]);
            break;
        }
    }

    // For "Ingredients", "2 eggs", "1 cup milk", "1. Beat the eggs" the result is 3, the place
    // where the method heading goes in. Starting two lines down leaves at least one line as an
    // ingredient.
    for (qsizetype i = headingIndex + 2; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const bool step = (!numberedIngredients && numberedStep().test(line)) || (line.size() >= 51 && sentenceStop().test(line));
        if (step) {
            // A step found after a notes heading may belong to the notes, so no method start is
            // claimed.
            const bool notesFirst = std::any_of(lines.cbegin() + headingIndex + 1, lines.cbegin() + i, isNotesHeading);
            return notesFirst ? -1 : i;
        }
    }
    return -1;
}

bool isIngredientsHeading(const QString &line)
{
    return isHeadingOf(ingredientsHeading(), line);
}

bool isMethodHeading(const QString &line)
{
    return isHeadingOf(methodHeading(), line);
}

bool isNotesHeading(const QString &line)
{
    return isHeadingOf(notesHeading(), line);
}

QString headingText(const QString &line)
{
    // Replacing all matches is needed because the pattern can match once at each end of the line.
    return headingDecoration().replaceAll(line, QString());
}

ImportedRecipeDetails recipeDetails(const ImportedRecipe &recipe)
{
    // Each optional part must be named here: one left out would fall back to its default in the
    // copies made by rebuiltRecipe. Designated initialisers have to follow the order in which the
    // fields are declared.
    return {
        .description = recipe.description(),
        .imageUrl = recipe.imageUrl(),
        .imageData = recipe.imageData(),
        .imagePath = recipe.imagePath(),
        .prepTimeMinutes = recipe.prepTimeMinutes(),
        .cookTimeMinutes = recipe.cookTimeMinutes(),
        .servings = recipe.servings(),
        .sourceUrl = recipe.sourceUrl(),
        .notes = recipe.notes(),
        .tags = recipe.tags(),
        .cuisine = recipe.cuisine(),
        .suggestedCourse = recipe.suggestedCourse(),
        .suggestedCategory = recipe.suggestedCategory(),
        .rating = recipe.rating(),
        .nutritionJson = recipe.nutritionJson(),
        .exportId = recipe.exportId(),
        .isFavorite = recipe.isFavorite(),
        .tagsById = recipe.tagsById(),
        .courseName = recipe.courseName(),
        .categoryName = recipe.categoryName(),
        .ingredientRows = recipe.ingredientRows(),
        .stepRows = recipe.stepRows(),
        .linkedTitles = recipe.linkedTitles(),
        .sourceApp = recipe.sourceApp(),
        .sourceFile = recipe.sourceFile(),
        .rawOcrText = recipe.rawOcrText(),
    };
}

ImportedRecipe rebuiltRecipe(const ImportedRecipe &recipe, QString title, QStringList ingredients, QStringList instructions, ImportedRecipeDetails details)
{
    ImportedRecipe rebuilt(std::move(title), std::move(ingredients), std::move(instructions), std::move(details));
    // The confidence is not among the constructor's arguments, so it is carried over separately.
    rebuilt.setConfidence(recipe.confidence());
    return rebuilt;
}

} // namespace bw::webimport
