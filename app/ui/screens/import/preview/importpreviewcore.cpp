/*
 * Judges and words what an import preview shows, with free functions that keep no state beyond
 * constant patterns and a name table. A recipe is first flattened into lines marked as heading or
 * item; the item count, the review flag and the test for real content all work on those lines.
 * Failures take a separate path: describeError puts a kind before the message, and sanitizeError
 * looks for those same kinds to cut away what stands before them. resultBanner sums up a finished
 * or stopped run in at most one message.
 */
#include "app/ui/screens/import/preview/importpreviewcore.h"

#include "app/database/databaseerror.h"
#include "app/l10n/applocalizations.h"
#include "app/services/import/engine/text/importtext.h"
#include "app/services/import/files/readers/fileimporterror.h"
#include "app/services/import/saver/importedrecipesaver.h"
#include "app/utils/ecmaregexp.h"

#include <QHash>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::importpreview {

namespace {

constexpr qsizetype titleMargin = 8;
constexpr qsizetype longestError = 120;
constexpr double reviewConfidence = 0.5;

const EcmaRegExp &nameCharacter()
{
    static const EcmaRegExp pattern(uR"([\p{L}\p{N}])", EcmaFlag::Unicode);
    return pattern;
}

const EcmaRegExp &notLetters()
{
    static const EcmaRegExp pattern(uR"([^\p{L}\p{N}]+)", EcmaFlag::Unicode);
    return pattern;
}

// Digits and ready-made fractions only; a number spelled out as a word does not match. Each
// character fits one UTF-16 unit, so the class works without the Unicode flag.
const EcmaRegExp &quantity()
{
    static const EcmaRegExp pattern(uR"([0-9½¼¾⅓⅔⅛⅜⅝⅞⅙⅚⅕⅖⅗⅘])");
    return pattern;
}

// Reduces text to lower-case letters and digits so that punctuation and spacing don't matter in a
// comparison: "Mac & Cheese!" becomes "maccheese".
QString lettersOf(const QString &text)
{
    return notLetters().replaceAll(text.toLower(), QString());
}

bool blank(const std::optional<QString> &text)
{
    return !text || fileimport::trimmedView(*text).isEmpty();
}

// A recognised heading carries the title the saver extracts, not the raw line; any other text is
// passed on untouched.
PreviewLine lineOf(const QString &text)
{
    if (const std::optional<QString> heading = ImportedRecipeSaver::headingTitle(text, true, true)) {
        return { true, *heading };
    }
    return { false, text };
}

// The lines that are more than the title said again.
QList<QString> countingLines(const QList<PreviewLine> &lines, const QString &title)
{
    const QString titleLetters = lettersOf(title);
    QList<QString> counting;
    for (const PreviewLine &line : lines) {
        if (line.heading) {
            continue;
        }
        const QString text = fileimport::trimmed(line.text);
        // A line over 8 characters longer than the title needs just one letter or digit; a shorter
        // one must also differ from the title in its letters. With the title "Pancakes",
        // "Pancakes!" does not count, while "Pancakes with warm syrup" does, 24 being more than
        // 16.
        const bool counts
            = text.size() > title.size() + titleMargin ? nameCharacter().test(text) : !lettersOf(text).isEmpty() && lettersOf(text) != titleLetters;
        if (counts) {
            counting.append(text);
        }
    }
    return counting;
}

} // namespace

// Structured rows win over plain texts whenever they are set, even if they hold nothing; only
// plain texts need the heading guess, as rows carry their own flag.
QList<PreviewLine> ingredientLines(const ImportedRecipe &recipe)
{
    QList<PreviewLine> lines;
    if (recipe.ingredientRows()) {
        for (const ImportedIngredient &row : *recipe.ingredientRows()) {
            lines.append({ row.isHeader, row.line() });
        }
        return lines;
    }
    for (const QString &text : recipe.ingredients()) {
        lines.append(lineOf(text));
    }
    return lines;
}

QList<PreviewLine> stepLines(const ImportedRecipe &recipe)
{
    QList<PreviewLine> lines;
    if (recipe.stepRows()) {
        for (const ImportedStep &row : *recipe.stepRows()) {
            lines.append({ row.isHeader, row.instruction });
        }
        return lines;
    }
    for (const QString &text : recipe.instructions()) {
        lines.append(lineOf(text));
    }
    return lines;
}

int itemCount(const QList<PreviewLine> &lines)
{
    return int(
        std::count_if(lines.cbegin(), lines.cend(), [](const PreviewLine &line) { return !line.heading && !fileimport::trimmedView(line.text).isEmpty(); }));
}

// Nutrition data is enough for any recipe. Pictures, notes, description and source address count
// only when a source app is named. Otherwise at least one counting ingredient or step is needed,
// and a title alone never suffices.
bool hasRecipeContent(const ImportedRecipe &recipe)
{
    if (!blank(recipe.nutritionJson())) {
        return true;
    }
    if (recipe.sourceApp()) {
        for (const std::optional<QString> *field :
            { &recipe.imageData(), &recipe.imagePath(), &recipe.imageUrl(), &recipe.notes(), &recipe.description(), &recipe.sourceUrl() }) {
            if (!blank(*field)) {
                return true;
            }
        }
    }
    const QString title = fileimport::trimmed(recipe.title());
    const QList<QString> ingredients = countingLines(ingredientLines(recipe), title);
    // Two steps are enough to tell none, one and several apart, which is all the checks below ask.
    const QList<QString> steps = countingLines(stepLines(recipe), title).mid(0, 2);
    const QString lowerTitle = title.toLower();
    const bool placeholderTitle = lowerTitle.isEmpty() || lowerTitle == u"untitled recipe"_s || lowerTitle == u"imported recipe"_s;
    // A lone step under an empty or placeholder title, with no ingredients and no source app, must
    // hold a quantity: "Mix 2 eggs" passes, "Welcome to our site" does not.
    if (ingredients.isEmpty() && steps.size() == 1 && !recipe.sourceApp() && placeholderTitle) {
        return quantity().test(steps.first());
    }
    return !ingredients.isEmpty() || !steps.isEmpty();
}

// A recipe without a confidence value is never flagged, even when it has no ingredients or steps.
// With one, exactly 0.5 still passes, but an empty side flags it however high the value is.
bool needsReview(const ImportedRecipe &recipe)
{
    if (!recipe.confidence()) {
        return false;
    }
    return *recipe.confidence() < reviewConfidence || itemCount(ingredientLines(recipe)) == 0 || itemCount(stepLines(recipe)) == 0;
}

// A missing time counts as 0, and a total of 0 gives an empty string. 15 and 30 give "45m", 15 and
// 60 give "1h 15m", and 60 alone gives "1h 0m".
QString formatTime(std::optional<int> prepMinutes, std::optional<int> cookMinutes)
{
    const int total = prepMinutes.value_or(0) + cookMinutes.value_or(0);
    if (total == 0) {
        return {};
    }
    if (total < 60) {
        return QString::number(total) + u'm';
    }
    return QString::number(total / 60) + u"h "_s + QString::number(total % 60) + u'm';
}

QString appDisplayName(const QString &sourceApp)
{
    static const QHash<QString, QString> names = {
        { u"recipekeeper"_s, u"RecipeKeeper"_s },
        { u"copymeThat"_s, u"CopyMeThat"_s },
        { u"crouton"_s, u"Crouton"_s },
        { u"mealmaster"_s, u"MealMaster"_s },
        { u"tandoor"_s, u"Tandoor"_s },
        { u"mealie"_s, u"Mealie"_s },
        { u"samsungfood"_s, u"Samsung Food"_s },
        { u"paprika"_s, u"Paprika"_s },
        { u"brindlewick"_s, u"Brindlewick"_s },
    };
    // An id that is not in the table is shown as it came.
    return names.value(sourceApp, sourceApp);
}

// The pointer must hold an exception, as std::rethrow_exception requires. Handlers are tried from
// top to bottom, so std::logic_error has to stay ahead of its base std::exception, or its "Bad
// state: " prefix would never be used.
QString describeError(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const InvalidDataError &error) {
        return u"InvalidDataError: "_s + error.message();
    } catch (const DatabaseError &error) {
        return u"DatabaseError: "_s + QString::fromUtf8(error.what());
    } catch (const fileimport::FormatError &error) {
        return u"FormatError: "_s + QString::fromUtf8(error.what());
    } catch (const std::logic_error &error) {
        return u"Bad state: "_s + QString::fromUtf8(error.what());
    } catch (const std::exception &error) {
        return u"Exception: "_s + QString::fromUtf8(error.what());
    } catch (...) {
    }
    return u"Exception: unknown failure"_s;
}

QString sanitizeError(const QString &text)
{
    QString shown = text;
    // The order of the markers decides, not their place in the text: "Exception: DatabaseError:
    // locked" is cut to "DatabaseError: locked" because that marker is tried first. Text without a
    // marker stays whole.
    for (const QString &marker : { u"DatabaseError"_s, u"InvalidDataError"_s, u"FormatError"_s, u"Exception: "_s, u"Bad state: "_s }) {
        const qsizetype at = text.indexOf(marker);
        if (at >= 0) {
            shown = text.sliced(at);
            break;
        }
    }
    if (shown.size() <= longestError) {
        return shown;
    }
    // The dots count towards the limit: 121 characters become 117 plus three, so 120 in all.
    return shown.first(longestError - 3) + u"..."_s;
}

std::optional<ResultBanner> resultBanner(const RunResult &result, int selectedCount, bool canOpenRecipe, const AppLocalizations &texts)
{
    using Kind = ResultBanner::Kind;
    const int failed = int(result.errors.size());
    // Stopping before anything was saved or failed needs no message.
    if (result.stopped && result.savedCount == 0 && failed == 0) {
        return std::nullopt;
    }
    QStringList notes;
    if (result.imagesNotSaved > 0) {
        notes.append(texts.importImagesNotSaved(result.imagesNotSaved));
    }
    if (result.linksNotSaved) {
        notes.append(texts.importLinksNotSaved());
    }
    // The notes share one pair of brackets, as in " (first, second)". The messages for a run that
    // saved nothing leave them out.
    const QString suffix = notes.isEmpty() ? QString() : u" ("_s + notes.join(u", "_s) + u')';
    if (result.savedCount == 0) {
        return failed > 0 ? ResultBanner { Kind::Error, texts.failedToImport(result.errors.first()) }
                          : ResultBanner { Kind::Error, texts.importNothingSaved() };
    }
    // Has to come before the two checks below, each of which would match this case and lose half
    // of it.
    if (result.stopped && failed > 0) {
        return ResultBanner { Kind::Error, texts.importStoppedSomeFailed(result.savedCount, selectedCount, failed) + suffix };
    }
    if (failed > 0) {
        return ResultBanner { Kind::Error, texts.importSomeFailed(result.savedCount, failed) + suffix };
    }
    if (result.stopped) {
        return ResultBanner { Kind::Info, texts.importStoppedCount(result.savedCount, selectedCount) + suffix };
    }
    // The action needs exactly one saved recipe, its id and a caller able to open it; otherwise
    // the plain success message is used.
    if (result.savedCount == 1 && !result.lastSavedId.isEmpty() && canOpenRecipe) {
        return ResultBanner { Kind::SuccessWithAction, texts.recipesImported(1) + suffix, result.lastSavedId };
    }
    return ResultBanner { Kind::Success, texts.recipesImported(result.savedCount) + suffix };
}

} // namespace bw::importpreview
