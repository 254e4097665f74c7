/*
 * Holds an imported recipe and renders a structured ingredient row as display text. The
 * constructor moves title, lines, steps and optional details into the record, and the getters read
 * them back without checks or conversion. Text and list getters answer references into the record,
 * so a caller must keep it alive and a later setter shows through. Each setter replaces one field
 * and leaves the others alone.
 */
#include "app/models/importedrecipe.h"

#include <utility>

namespace bw {

namespace {

bool isFilled(const std::optional<QString> &part)
{
    // A present but empty text counts as absent, while a lone space counts as filled.
    return part && !part->isEmpty();
}

} // namespace

QString ImportedIngredient::line() const
{
    if (isHeader)
        return name;
    QStringList parts;
    if (isFilled(amount))
        parts.append(*amount);
    if (isFilled(unit))
        parts.append(*unit);
    // The name goes in even when empty, so amount "2" with an empty name gives "2 " with a
    // trailing space.
    parts.append(name);
    if (isFilled(notes))
        parts.append(u'(' + *notes + u')');
    // Amount "2", no unit, name "eggs" and notes "beaten" give "2 eggs (beaten)": joining only the
    // gathered parts leaves no double space where the unit is missing.
    return parts.join(u' ');
}

// Takes its arguments by value and moves them in, so temporaries are not copied deeply. Confidence
// is no argument and stays null until setConfidence.
ImportedRecipe::ImportedRecipe(QString title, QStringList ingredients, QStringList instructions, ImportedRecipeDetails details)
    : m_title(std::move(title)), m_ingredients(std::move(ingredients)), m_instructions(std::move(instructions)), m_details(std::move(details))
{
}

const QString &ImportedRecipe::title() const
{
    return m_title;
}

const QStringList &ImportedRecipe::ingredients() const
{
    return m_ingredients;
}

const QStringList &ImportedRecipe::instructions() const
{
    return m_instructions;
}

const std::optional<QString> &ImportedRecipe::description() const
{
    return m_details.description;
}

const std::optional<QString> &ImportedRecipe::imageUrl() const
{
    return m_details.imageUrl;
}

const std::optional<QString> &ImportedRecipe::imageData() const
{
    return m_details.imageData;
}

const std::optional<QString> &ImportedRecipe::imagePath() const
{
    return m_details.imagePath;
}

std::optional<int> ImportedRecipe::prepTimeMinutes() const
{
    return m_details.prepTimeMinutes;
}

std::optional<int> ImportedRecipe::cookTimeMinutes() const
{
    return m_details.cookTimeMinutes;
}

const std::optional<QString> &ImportedRecipe::servings() const
{
    return m_details.servings;
}

const std::optional<QString> &ImportedRecipe::sourceUrl() const
{
    return m_details.sourceUrl;
}

const std::optional<QString> &ImportedRecipe::notes() const
{
    return m_details.notes;
}

const std::optional<QStringList> &ImportedRecipe::tags() const
{
    return m_details.tags;
}

const std::optional<QString> &ImportedRecipe::cuisine() const
{
    return m_details.cuisine;
}

const std::optional<QString> &ImportedRecipe::suggestedCourse() const
{
    return m_details.suggestedCourse;
}

const std::optional<QString> &ImportedRecipe::suggestedCategory() const
{
    return m_details.suggestedCategory;
}

std::optional<int> ImportedRecipe::rating() const
{
    return m_details.rating;
}

const std::optional<QString> &ImportedRecipe::nutritionJson() const
{
    return m_details.nutritionJson;
}

const std::optional<QString> &ImportedRecipe::exportId() const
{
    return m_details.exportId;
}

std::optional<bool> ImportedRecipe::isFavorite() const
{
    return m_details.isFavorite;
}

const std::optional<QMap<QString, std::optional<QString>>> &ImportedRecipe::tagsById() const
{
    return m_details.tagsById;
}

const std::optional<QString> &ImportedRecipe::courseName() const
{
    return m_details.courseName;
}

const std::optional<QString> &ImportedRecipe::categoryName() const
{
    return m_details.categoryName;
}

const std::optional<QList<ImportedIngredient>> &ImportedRecipe::ingredientRows() const
{
    return m_details.ingredientRows;
}

const std::optional<QList<ImportedStep>> &ImportedRecipe::stepRows() const
{
    return m_details.stepRows;
}

// The keys count into ingredients(), which no setter changes, so they keep naming the same lines
// after construction.
const std::optional<QMap<int, QString>> &ImportedRecipe::linkedTitles() const
{
    return m_details.linkedTitles;
}

const std::optional<QString> &ImportedRecipe::sourceApp() const
{
    return m_details.sourceApp;
}

const std::optional<QString> &ImportedRecipe::sourceFile() const
{
    return m_details.sourceFile;
}

const std::optional<QString> &ImportedRecipe::rawOcrText() const
{
    return m_details.rawOcrText;
}

// Kept beside the details rather than in them, so a reader cannot set it while building the
// record; comparing two records still includes it.
std::optional<double> ImportedRecipe::confidence() const
{
    return m_confidence;
}

// Null clears the picture data; imagePath stays as it is and needs its own call.
void ImportedRecipe::setImageData(std::optional<QString> imageData)
{
    m_details.imageData = std::move(imageData);
}

void ImportedRecipe::setImagePath(std::optional<QString> imagePath)
{
    m_details.imagePath = std::move(imagePath);
}

void ImportedRecipe::setSourceFile(std::optional<QString> sourceFile)
{
    m_details.sourceFile = std::move(sourceFile);
}

void ImportedRecipe::setTitle(QString title)
{
    m_title = std::move(title);
}

void ImportedRecipe::setSourceApp(std::optional<QString> sourceApp)
{
    m_details.sourceApp = std::move(sourceApp);
}

void ImportedRecipe::setSuggestedCourse(std::optional<QString> suggestedCourse)
{
    m_details.suggestedCourse = std::move(suggestedCourse);
}

// Replaces the whole list: to add a tag, a caller passes the old tags along with the new one.
void ImportedRecipe::setTags(std::optional<QStringList> tags)
{
    m_details.tags = std::move(tags);
}

void ImportedRecipe::setConfidence(std::optional<double> confidence)
{
    m_confidence = confidence;
}

} // namespace bw
