#pragma once

#include "app/services/import/files/readers/fileimporterror.h"
#include "app/utils/jsonfwd.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <utility>

namespace bw {

class AppDatabase;
class Recipe;
class Ingredient;
class Step;

// What is wrong with a pasted assistant answer, in the order the screen picks its texts by.
enum class AiImportProblem {
    noRecipes,
    invalidJson,
    cutOff,
    outsideBrackets,
    blockUnreadable,
    missingTitle,
    missingIngredients,
    noIngredients,
    ingredientInvalid,
    ingredientNoName,
    missingSteps,
    noSteps,
    stepInvalid,
    stepNoInstruction,
};

// "AiImportProblem." and the member's name.
[[nodiscard]] QString toString(AiImportProblem problem);

// The first fault of an answer. The English message goes into failures and logs; the screen shows the
// translated text of the problem.
struct AiImportError
{
    AiImportProblem problem = AiImportProblem::invalidJson;
    QString message;
    // 1-based number of the failing recipe; absent for faults of the whole answer.
    std::optional<int> recipeIndex;
    // 1-based number of the failing ingredient or step, or of the unreadable block.
    std::optional<int> itemIndex;
    // Number of blocks, only for blockUnreadable.
    std::optional<int> blockCount;
    // The field standing outside every block, only for outsideBrackets.
    std::optional<QString> fieldName;

    friend bool operator==(const AiImportError &, const AiImportError &) = default;
};

// A fault found while scanning or decoding an answer. Part of the format-error family, so whoever
// swallows malformed input swallows this too; its error's message is still empty.
class AiJsonException : public fileimport::FormatError
{
public:
    AiJsonException(QString message, AiImportError error);

    [[nodiscard]] const AiImportError &error() const;

    void raise() const override;
    [[nodiscard]] AiJsonException *clone() const override;

private:
    AiImportError m_error;
};

// A cookbook id that names no cookbook.
class AiImportArgumentError : public std::invalid_argument
{
public:
    AiImportArgumentError(QString name, QString message);

    [[nodiscard]] const QString &name() const;
    [[nodiscard]] const QString &message() const;

private:
    QString m_name;
    QString m_message;
};

// The recipes of one answer object carrying "recipes" and "links": positions in the answer's recipe
// list (the first is the main recipe) and, per ingredient name of the main recipe, the titles it
// links to.
struct AiLinkedBlob
{
    QList<qsizetype> recipes;
    QList<std::pair<QString, QStringList>> links;
};

struct AiDecodeResult
{
    // Every recipe object, normalised, in reading order; those of linked sets included in place.
    QList<Json> recipes;
    QList<AiLinkedBlob> linkedSets;
};

// A step of a recipe for the photo match: its text and its photo paths.
struct AiPhotoStep
{
    QString instruction;
    std::optional<QString> imagePath;
    std::optional<QString> imageServerPath;

    [[nodiscard]] bool hasPhoto() const
    {
        return (imagePath && !imagePath->isEmpty()) || (imageServerPath && !imageServerPath->isEmpty());
    }
};

// Recipes that reach the library through an outside chat assistant: the prompt to copy, the tolerant
// reading and checking of the pasted answer, its import in one transaction, and the enhancement of an
// existing recipe by the same road. The reading is synchronous and holds no state between calls.
class AiImportService
{
public:
    static constexpr QStringView headingNotes = u"__header__";
    static constexpr QStringView videoTextStart = u"<<<VIDEO_TEXT_START>>>";
    static constexpr QStringView videoTextEnd = u"<<<VIDEO_TEXT_END>>>";

    // The prompt, the same text on every call and in every language.
    [[nodiscard]] static const QString &recipePrompt();
    // The prompt for the text of a cooking video, which the text cannot break out of.
    [[nodiscard]] static QString generateRecipePromptForText(const QString &videoText, const std::optional<QString> &sourceUrl = std::nullopt);

    // The first fault of the answer, or nothing when it can be imported. Never throws.
    [[nodiscard]] static std::optional<AiImportError> check(const QString &text);
    // The answer's recipe objects, normalised, in reading order; empty on any fault.
    [[nodiscard]] static QList<Json> extractRecipes(const QString &text);

    // Writes the chosen recipes (0-based positions of decodeMultipleBlobs' list) into the cookbook in
    // one transaction and returns their new ids in writing order. A source link fills the recipes that
    // have none. Any failure reaches the caller and leaves nothing written.
    [[nodiscard]] static QCoro::Task<QStringList> importAllFromJson(
        QString text, AppDatabase &database, QString cookbookId, QSet<qsizetype> positions, std::optional<QString> sourceUrl = std::nullopt);

    // The answer's cleaned JSON blocks. Throws AiJsonException.
    [[nodiscard]] static QStringList splitMultipleJson(const QString &text);
    // The recipes and linked sets of the answer. Throws AiJsonException, or FormatError with the JSON
    // decoder's own message.
    [[nodiscard]] static AiDecodeResult decodeMultipleBlobs(const QString &text);
    // Brings a recipe object into the one value form the import reads.
    static void normalizeRecipe(Json &recipe);
    [[nodiscard]] static std::optional<AiImportError> checkSingleRecipe(const Json &recipe, std::optional<int> recipeIndex = std::nullopt);
    [[nodiscard]] static std::optional<QString> validateSingleRecipe(const Json &recipe, std::optional<int> recipeIndex = std::nullopt);
    // Runs of letters and digits in lower case, joined by one space.
    [[nodiscard]] static QString tagKey(const QString &text);
    // A text's trimmed lower-case form; empty for any other value.
    [[nodiscard]] static QString titleKey(const Json &value);
    [[nodiscard]] static QString tagTitle(const QString &name);
    [[nodiscard]] static QStringList tagNames(const std::optional<QString> &cuisine, const Json *tags);

    // The value as text, or nothing.
    [[nodiscard]] static std::optional<QString> asText(const Json &value);
    // The value as a whole number, or nothing.
    [[nodiscard]] static std::optional<qint64> asInt(const Json &value);
    // A member as trimmed text, nothing when absent, null or blank.
    [[nodiscard]] static std::optional<QString> optString(const Json &object, std::string_view key);
    [[nodiscard]] static std::optional<qint64> optInt(const Json &object, std::string_view key);

    // A name within the 200 characters of an ingredient row, with what had to go moved to the notes.
    [[nodiscard]] static std::pair<QString, std::optional<QString>> fitIngredientName(const QString &name, const std::optional<QString> &notes);
    // The built-in course id of a course word, or nothing for a word of no course.
    [[nodiscard]] static std::optional<QString> resolveCourseId(const std::optional<QString> &text);
    // The built-in category ids of the comma-separated words, joined by ","; unknown words left out.
    [[nodiscard]] static std::optional<QString> resolveCategoryId(const std::optional<QString> &text);

    // The enhancement: the text to copy, the answer read back and written over the recipe.
    [[nodiscard]] static Json serializeRecipeForEnhance(const Recipe &recipe, const QList<Ingredient> &ingredients, const QList<Step> &steps);
    [[nodiscard]] static QString buildEnhanceBlob(const Recipe &recipe, const QList<Ingredient> &ingredients, const QList<Step> &steps);
    // The first recipe of the answer, checked. Throws FormatError with the text to show.
    [[nodiscard]] static Json parseSingleEnhancedRecipe(const QString &text);
    // Rewrites the recipe from the answer in one transaction, keeping its step photos and sub-recipe
    // links. Throws RecipeNotFoundError for an id of no recipe, and any database failure.
    [[nodiscard]] static QCoro::Task<void> applyEnhancement(AppDatabase &database, Json recipe, QString recipeId);

    [[nodiscard]] static std::optional<QString> knownCourseId(const std::optional<QString> &text);
    [[nodiscard]] static std::optional<QString> knownCategoryId(const std::optional<QString> &text);
    // New step position to the old step whose photo moves there.
    [[nodiscard]] static QMap<qsizetype, qsizetype> matchStepPhotos(const QList<AiPhotoStep> &oldSteps, const QStringList &newTexts);
    [[nodiscard]] static QSet<QString> stepWords(const QString &text);
    [[nodiscard]] static std::optional<QString> mergeNotes(const std::optional<QString> &oldNotes, const std::optional<QString> &newNotes);
    [[nodiscard]] static std::optional<QString> normalizeHeaderMarker(const std::optional<QString> &notes);
};

} // namespace bw
