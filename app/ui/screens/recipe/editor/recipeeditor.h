#pragma once

#include "app/database/daos/recipedao.h"
#include "app/models/nutritiondata.h"
#include "app/ui/screens/recipe/editor/editorlinesmodel.h"
#include "app/ui/screens/recipe/editor/editorrules.h"
#include "app/ui/widgets/instructions/instructionstepsmodel.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace bw {

class AppDatabase;
class AppLocalizations;
class Catalogue;
class Clock;
namespace http {
class HttpClient;
}
namespace recipeview {
class Collaboration;
class NutritionCalculation;
} // namespace recipeview
class RecipeLinkPicker;

// What one save writes in its transaction: the recipe's row (inserted when new, else its present
// fields updated), its ingredient and step rows in list order and its tags.
struct RecipeSavePlan
{
    bool isNew = false;
    QString recipeId;
    RecipesCompanion recipe;
    QList<IngredientsCompanion> ingredients;
    QList<StepsCompanion> steps;
    QStringList tagIds;
};

// Writes the plan, in the caller's transaction. An update that finds no recipe throws before writing
// a row; the stored links of ingredient ids that none of the rows holds go with the old rows.
void writeRecipe(Executor &executor, const RecipeSavePlan &plan);

// What an editor works with besides its record. Everything given must outlive the editor.
struct RecipeEditorServices
{
    AppDatabase &database;
    const Clock &clock;
    // The texts of the language shown, read at each use.
    const Catalogue &catalogue;
    // The documents folder: photos go to its "images" folder.
    QString documents;
    // Whether an account is signed in, so photos are uploaded.
    std::function<bool()> signedIn;
    // Uploads a local photo file and answers its server path; nothing on any failure.
    std::function<QCoro::Task<std::optional<QString>>(QString path)> upload;
    // The client of the prefill photo's download, with its address guard; none downloads nothing.
    http::HttpClient *http = nullptr;
    recipeview::Collaboration *collaboration = nullptr;
    // The nutrition calculation sheet; none offers no calculation.
    recipeview::NutritionCalculation *nutrition = nullptr;
    // The longest whole download of a prefill photo, and its size cap.
    std::chrono::milliseconds photoDeadline { 20'000 };
    qint64 photoMaxBytes = 20 * 1024 * 1024;
};

// The working record of one open recipe editor: the texts, photo, course, categories, rating, tags and
// nutrition, the ingredient lines and the steps, read from the library or prefilled from an import;
// whether it changed since it was shown; and its save, which writes the recipe, its rows and its tags
// in one transaction after the photos are settled.
class RecipeEditor final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool editing READ isEditing CONSTANT FINAL)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged FINAL)
    Q_PROPERTY(bool saving READ isSaving NOTIFY savingChanged FINAL)
    // A recipe of the library is edited: only then may lines link sub-recipes.
    Q_PROPERTY(bool stored READ isStored NOTIFY storedChanged FINAL)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY recordChanged FINAL)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY recordChanged FINAL)
    Q_PROPERTY(QString servings READ servings WRITE setServings NOTIFY recordChanged FINAL)
    Q_PROPERTY(QString prepTime READ prepTime WRITE setPrepTime NOTIFY recordChanged FINAL)
    Q_PROPERTY(QString cookTime READ cookTime WRITE setCookTime NOTIFY recordChanged FINAL)
    Q_PROPERTY(QString sourceUrl READ sourceUrl WRITE setSourceUrl NOTIFY recordChanged FINAL)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY recordChanged FINAL)
    Q_PROPERTY(QString imagePath READ imagePathText WRITE setImagePathText NOTIFY recordChanged FINAL)
    Q_PROPERTY(QString defaultImageAsset READ defaultImageAssetText NOTIFY recordChanged FINAL)
    Q_PROPERTY(int rating READ rating WRITE setRating NOTIFY recordChanged FINAL)
    // The course id and the comma-joined category ids as the pickers take them; empty for none.
    Q_PROPERTY(QString courseIdText READ courseIdText WRITE setCourseIdText NOTIFY recordChanged FINAL)
    Q_PROPERTY(QString categoryIdsText READ categoryIdsText WRITE setCategoryIdsText NOTIFY recordChanged FINAL)
    // The chosen tag ids in the order chosen.
    Q_PROPERTY(QStringList tagIds READ tagIds WRITE setTagIds NOTIFY recordChanged FINAL)
    // The library the pickers read and add their own courses and categories to.
    Q_PROPERTY(bw::AppDatabase *database READ databasePointer CONSTANT FINAL)
    // The photo box: a picture to draw (a file, a web address or the default asset), whether it is the
    // default asset, and whether the box holds a photo at all (a server photo draws nothing).
    Q_PROPERTY(QString photoSource READ photoSource NOTIFY recordChanged FINAL)
    Q_PROPERTY(bool photoIsDefault READ photoIsDefault NOTIFY recordChanged FINAL)
    Q_PROPERTY(bool hasPhoto READ hasPhoto NOTIFY recordChanged FINAL)
    // The nutrition section's texts.
    Q_PROPERTY(bool hasNutrition READ hasNutrition NOTIFY recordChanged FINAL)
    Q_PROPERTY(QString caloriesText READ caloriesText NOTIFY recordChanged FINAL)
    Q_PROPERTY(QString proteinText READ proteinText NOTIFY recordChanged FINAL)
    Q_PROPERTY(QString carbsText READ carbsText NOTIFY recordChanged FINAL)
    Q_PROPERTY(QString fatText READ fatText NOTIFY recordChanged FINAL)
    Q_PROPERTY(bool calculatingNutrition READ isCalculatingNutrition NOTIFY calculatingChanged FINAL)
    // Whether a nutrition calculation is offered: not while the calculation is not built.
    Q_PROPERTY(bool canCalculateNutrition READ canCalculateNutrition CONSTANT FINAL)
    Q_PROPERTY(bool sortMode READ isSortMode WRITE setSortMode NOTIFY sortModeChanged FINAL)
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY recordChanged FINAL)
    Q_PROPERTY(bw::EditorLinesModel *lines READ lines CONSTANT FINAL)
    Q_PROPERTY(bw::InstructionStepsModel *steps READ steps CONSTANT FINAL)
    Q_PROPERTY(bw::RecipeLinkPicker *linkPicker READ linkPicker CONSTANT FINAL)

public:
    struct Options
    {
        // The recipe edited; none for a new one.
        std::optional<QString> id;
        // The cookbook of a new recipe ("starter" when none).
        std::optional<QString> cookbookId;
        // Prefill values of a new recipe.
        std::optional<QVariantMap> importData;
    };

    RecipeEditor(RecipeEditorServices services, Options options, QObject *parent = nullptr);
    ~RecipeEditor() override;

    // Fills the record: from the import data, as a new recipe, or from the library.
    void load();
    // The record as first shown counts as unchanged from here on.
    Q_INVOKABLE void takeSnapshot();

    [[nodiscard]] bool isEditing() const;
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool isSaving() const;
    [[nodiscard]] bool isStored() const;
    // The id under which the recipe is stored; empty for a new recipe before its first save.
    [[nodiscard]] QString storedId() const;

    [[nodiscard]] QString title() const;
    void setTitle(const QString &text);
    [[nodiscard]] QString description() const;
    void setDescription(const QString &text);
    [[nodiscard]] QString servings() const;
    void setServings(const QString &text);
    [[nodiscard]] QString prepTime() const;
    void setPrepTime(const QString &text);
    [[nodiscard]] QString cookTime() const;
    void setCookTime(const QString &text);
    [[nodiscard]] QString sourceUrl() const;
    void setSourceUrl(const QString &text);
    [[nodiscard]] QString notes() const;
    void setNotes(const QString &text);
    [[nodiscard]] const std::optional<QString> &imagePath() const;
    void setImagePath(std::optional<QString> path);
    [[nodiscard]] QString imagePathText() const;
    void setImagePathText(const QString &path);
    [[nodiscard]] QString defaultImageAssetText() const;
    [[nodiscard]] const std::optional<QString> &courseId() const;
    void setCourseId(std::optional<QString> id);
    [[nodiscard]] const std::optional<QString> &categoryId() const;
    void setCategoryId(std::optional<QString> ids);
    [[nodiscard]] QString courseIdText() const;
    void setCourseIdText(const QString &id);
    [[nodiscard]] QString categoryIdsText() const;
    void setCategoryIdsText(const QString &ids);
    [[nodiscard]] AppDatabase *databasePointer() const;
    [[nodiscard]] int rating() const;
    void setRating(int rating);
    [[nodiscard]] const QStringList &tagIds() const;
    void setTagIds(QStringList ids);
    [[nodiscard]] const std::optional<NutritionData> &nutrition() const;
    void setNutrition(std::optional<NutritionData> nutrition);
    [[nodiscard]] bool isSortMode() const;
    void setSortMode(bool on);
    [[nodiscard]] const QHash<QString, QString> &stepServerPaths() const;

    [[nodiscard]] EditorLinesModel *lines() const;
    [[nodiscard]] InstructionStepsModel *steps() const;
    [[nodiscard]] RecipeLinkPicker *linkPicker() const;
    [[nodiscard]] AppDatabase &database() const;
    [[nodiscard]] const AppLocalizations &catalogue() const;

    // "Link Recipe" on the line at the row: opens the link picker for it (only for a stored recipe).
    Q_INVOKABLE void showLinkPicker(int row);

    Q_INVOKABLE void addIngredient();
    Q_INVOKABLE void addHeader();

    // A tap on star 1 to 5 of the rating.
    Q_INVOKABLE void tapStar(int star);
    // A photo chosen for the recipe, which replaces the default picture for good; an empty path
    // removes the photo (the default picture stays).
    Q_INVOKABLE void choosePhoto(const QString &path);
    [[nodiscard]] QString photoSource() const;
    [[nodiscard]] bool photoIsDefault() const;
    [[nodiscard]] bool hasPhoto() const;
    [[nodiscard]] bool hasNutrition() const;
    [[nodiscard]] QString caloriesText() const;
    [[nodiscard]] QString proteinText() const;
    [[nodiscard]] QString carbsText() const;
    [[nodiscard]] QString fatText() const;
    [[nodiscard]] bool isCalculatingNutrition() const;
    Q_INVOKABLE void clearNutrition();
    // Hands the ingredient lines to the nutrition sheet and keeps its answer; the outcome arrives as
    // notice().
    Q_INVOKABLE void calculateNutrition();
    [[nodiscard]] bool canCalculateNutrition() const;
    [[nodiscard]] QCoro::Task<> calculateNutritionNow();

    // The edit snapshot: fifteen parts joined by U+0001.
    [[nodiscard]] QString editSnapshot() const;
    [[nodiscard]] bool hasUnsavedChanges() const;

    // Saves unless a save runs; the outcome arrives as saved() or saveFailed().
    Q_INVOKABLE void save();
    [[nodiscard]] QCoro::Task<> saveNow();

    // Links a recipe to the line at once, and unlinks it; then reads the links again. A failing link
    // throws to the caller and leaves the links as they were.
    [[nodiscard]] QCoro::Task<> linkRecipe(QString lineId, QString recipeId);
    [[nodiscard]] QCoro::Task<> unlinkRecipe(QString lineId, QString recipeId);
    // Copies a recipe of another cookbook into the edited recipe's cookbook and links the copy.
    [[nodiscard]] QCoro::Task<> copyAndLinkRecipe(QString lineId, QString recipeId, QString cookbookId);
    [[nodiscard]] QCoro::Task<> reloadLinks();

    // One line's ingredient parts as saved.
    [[nodiscard]] static editor::ParsedLine partsOf(const editor::EditorLine &line);

Q_SIGNALS:
    void loadingChanged();
    void savingChanged();
    void storedChanged();
    void recordChanged();
    void sortModeChanged();
    void calculatingChanged();
    // A banner to show.
    void notice(const QString &message);
    // The line just added by "Add Ingredient", to be scrolled into view.
    void ingredientAdded();
    // A save ended well: the banner's message, and the recipe's id for "View" and the way out.
    void saved(const QString &message, const QString &recipeId);
    // A save failed or was refused, with the banner's message; the record stays as it was.
    void saveFailed(const QString &message);

private:
    QCoro::Task<> loadFromLibrary(QString id);
    void prefill(const QVariantMap &data);
    void appendEmptyStep();
    void setText(QString &field, const QString &text);
    [[nodiscard]] qint64 nowMs() const;

    QCoro::Task<std::optional<QString>> copyMainImage(QString path, QString recipeId);
    QCoro::Task<std::optional<QString>> downloadImage(QString address, QString recipeId);
    QCoro::Task<std::optional<QString>> stepServerPathFor(std::optional<QString> photo);

    RecipeEditorServices m_services;
    Options m_options;
    EditorLinesModel *m_lines = nullptr;
    InstructionStepsModel *m_steps = nullptr;
    RecipeLinkPicker *m_linkPicker = nullptr;

    QString m_title;
    QString m_description;
    QString m_servings;
    QString m_prepTime;
    QString m_cookTime;
    QString m_sourceUrl;
    QString m_notes;
    std::optional<QString> m_imagePath;
    std::optional<QString> m_loadedImagePath;
    QHash<QString, QString> m_stepServerPaths;
    // Step photos this editor copied into the step photo folder: source path to the copy.
    QHash<QString, QString> m_keptStepPhotos;
    std::optional<QString> m_importImageUrl;
    std::optional<QString> m_defaultImageAsset;
    std::optional<QString> m_courseId;
    std::optional<QString> m_categoryId;
    int m_rating = 0;
    QStringList m_tagIds;
    std::optional<NutritionData> m_nutrition;
    bool m_loading = true;
    bool m_saving = false;
    bool m_sortMode = false;
    bool m_calculatingNutrition = false;
    QString m_initialSnapshot;
    bool m_snapshotTaken = false;
    // Set once a save has committed a new recipe: later saves update it (its cookbook and photo too).
    std::optional<QString> m_committedId;
};

} // namespace bw
