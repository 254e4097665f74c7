#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw {

// A sub-recipe linked to an ingredient row: the exportId of the linked recipe in the same batch and
// the factor by which that recipe is scaled.
struct ImportedIngredientLink
{
    QString recipeId;
    double scale = 1.0;

    friend bool operator==(const ImportedIngredientLink &, const ImportedIngredientLink &) = default;
};

// One structured ingredient row of an imported recipe: an ingredient, or the heading of a group.
struct ImportedIngredient
{
    QString name; // the heading text for a heading row
    std::optional<QString> amount; // as written
    std::optional<QString> unit; // as written
    std::optional<QString> notes;
    bool isHeader = false;
    QList<ImportedIngredientLink> links; // empty for a heading

    // The row as one display line: amount, unit, name and "(notes)" joined by single spaces, leaving
    // out an absent or empty amount, unit or note; a heading gives its name alone. Nothing is trimmed.
    [[nodiscard]] QString line() const;

    friend bool operator==(const ImportedIngredient &, const ImportedIngredient &) = default;
};

// One structured step row of an imported recipe: a step, or the heading of a group.
struct ImportedStep
{
    QString instruction; // the heading text for a heading row
    std::optional<int> durationMinutes; // timer length of the step
    std::optional<QString> imageBase64;
    bool isHeader = false;

    friend bool operator==(const ImportedStep &, const ImportedStep &) = default;
};

// The optional parts of an imported recipe, named where the reader builds it:
// ImportedRecipe(title, lines, steps, { .description = ..., .rating = 4 }). Absent means null: there
// are no other defaults.
struct ImportedRecipeDetails
{
    std::optional<QString> description;
    std::optional<QString> imageUrl;
    // The picture as Base64 text; a data-URL header up to the first "," may precede it, and white
    // space inside the Base64 text is ignored by the consumer.
    std::optional<QString> imageData;
    std::optional<QString> imagePath; // a picture file on this device
    std::optional<int> prepTimeMinutes;
    std::optional<int> cookTimeMinutes;
    std::optional<QString> servings; // free text, such as "4 people"
    std::optional<QString> sourceUrl;
    std::optional<QString> notes;
    std::optional<QStringList> tags; // tag names
    std::optional<QString> cuisine;
    // A built-in or exported course id, or a course word; the saver resolves it.
    std::optional<QString> suggestedCourse;
    // Category ids (several joined by ",") or category words; the saver resolves them.
    std::optional<QString> suggestedCategory;
    std::optional<int> rating; // stars
    std::optional<QString> nutritionJson; // the shared nutrition JSON text
    // The id the recipe had in the program's own export; links within one batch are resolved through it.
    std::optional<QString> exportId;
    std::optional<bool> isFavorite;
    // Tag ids of the source with the tag's name, null where the source names no tag for the id.
    std::optional<QMap<QString, std::optional<QString>>> tagsById;
    // From the program's own export: the names of the user-defined course and category the recipe
    // carried, so that the saver can find or create them by name.
    std::optional<QString> courseName;
    std::optional<QString> categoryName;
    std::optional<QList<ImportedIngredient>> ingredientRows;
    std::optional<QList<ImportedStep>> stepRows;
    // Sub-recipe references of ingredient lines: the line's position in ingredients() (from 0) to the
    // title of the referenced recipe.
    std::optional<QMap<int, QString>> linkedTitles;
    std::optional<QString> sourceApp; // short key of the app or format the recipe came from
    std::optional<QString> sourceFile; // name of the file the recipe was read from
    std::optional<QString> rawOcrText; // the unprocessed recognised text of a photographed recipe

    friend bool operator==(const ImportedRecipeDetails &, const ImportedRecipeDetails &) = default;
};

// The one record in which every reader of outside recipes hands over a recipe. It stores what it is
// given unchanged: a blank title or an out-of-range value is the business of the reader or the saver.
// When a reader fills the structured rows it also fills the plain lists, so that every consumer can
// work from ingredients() and instructions() alone.
class ImportedRecipe
{
public:
    ImportedRecipe(QString title, QStringList ingredients, QStringList instructions, ImportedRecipeDetails details = {});

    [[nodiscard]] const QString &title() const;
    [[nodiscard]] const QStringList &ingredients() const; // one plain text per line, in order
    [[nodiscard]] const QStringList &instructions() const; // one plain text per step, in order

    [[nodiscard]] const std::optional<QString> &description() const;
    [[nodiscard]] const std::optional<QString> &imageUrl() const;
    [[nodiscard]] const std::optional<QString> &imageData() const;
    [[nodiscard]] const std::optional<QString> &imagePath() const;
    [[nodiscard]] std::optional<int> prepTimeMinutes() const;
    [[nodiscard]] std::optional<int> cookTimeMinutes() const;
    [[nodiscard]] const std::optional<QString> &servings() const;
    [[nodiscard]] const std::optional<QString> &sourceUrl() const;
    [[nodiscard]] const std::optional<QString> &notes() const;
    [[nodiscard]] const std::optional<QStringList> &tags() const;
    [[nodiscard]] const std::optional<QString> &cuisine() const;
    [[nodiscard]] const std::optional<QString> &suggestedCourse() const;
    [[nodiscard]] const std::optional<QString> &suggestedCategory() const;
    [[nodiscard]] std::optional<int> rating() const;
    [[nodiscard]] const std::optional<QString> &nutritionJson() const;
    [[nodiscard]] const std::optional<QString> &exportId() const;
    [[nodiscard]] std::optional<bool> isFavorite() const;
    [[nodiscard]] const std::optional<QMap<QString, std::optional<QString>>> &tagsById() const;
    [[nodiscard]] const std::optional<QString> &courseName() const;
    [[nodiscard]] const std::optional<QString> &categoryName() const;
    [[nodiscard]] const std::optional<QList<ImportedIngredient>> &ingredientRows() const;
    [[nodiscard]] const std::optional<QList<ImportedStep>> &stepRows() const;
    [[nodiscard]] const std::optional<QMap<int, QString>> &linkedTitles() const;
    [[nodiscard]] const std::optional<QString> &sourceApp() const;
    [[nodiscard]] const std::optional<QString> &sourceFile() const;
    [[nodiscard]] const std::optional<QString> &rawOcrText() const;
    // How sure the text parser is of its reading, from 0 to 1; null for every other source.
    [[nodiscard]] std::optional<double> confidence() const;

    // The only fields that change after construction: a reader that moves inline picture data into a
    // file sets the path and clears the data, the file importers name the file and program they read
    // and add what an archive's folders say of course and tags, and the text parser states its
    // confidence once it has parsed; the import preview puts in the title the user renamed it to.
    void setTitle(QString title);
    void setImageData(std::optional<QString> imageData);
    void setImagePath(std::optional<QString> imagePath);
    void setSourceFile(std::optional<QString> sourceFile);
    void setSourceApp(std::optional<QString> sourceApp);
    void setSuggestedCourse(std::optional<QString> suggestedCourse);
    void setTags(std::optional<QStringList> tags);
    void setConfidence(std::optional<double> confidence);

    friend bool operator==(const ImportedRecipe &, const ImportedRecipe &) = default;

private:
    QString m_title;
    QStringList m_ingredients;
    QStringList m_instructions;
    ImportedRecipeDetails m_details;
    std::optional<double> m_confidence;
};

} // namespace bw
