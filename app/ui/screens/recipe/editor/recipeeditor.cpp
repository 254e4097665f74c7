/*
 * Holds the recipe form's state while it is edited: text fields, photo, rating, tags, nutrition,
 * and two row models for the ingredient lines and the steps. load() fills it from imported data,
 * from the database or with one blank step. Setters and row changes then report through
 * recordChanged, and takeSnapshot() fixes the baseline that hasUnsavedChanges() compares a fresh
 * snapshot with, so it has to come after loading. Sub-recipe links take another path: they are
 * written to the database at once and read back into the lines model. Database and nutrition work
 * runs as coroutines, which check that the editor still exists before they touch it again.
 */
#include "app/ui/screens/recipe/editor/recipeeditor.h"

#include "app/data/defaultrecipeimages.h"
#include "app/database/appdatabase.h"
#include "app/database/daos/tagsdao.h"
#include "app/database/rowids.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/platform/clock.h"
#include "app/providers/daoentry.h"
#include "app/services/imageservice/photoreference.h"
#include "app/ui/neighbours/recipeneighbours.h"
#include "app/ui/screens/recipe/editor/linkpicker.h"
#include "app/utils/diagnostics.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/json.h"
#include "app/utils/numbertext.h"

#include <QPointer>

#include <exception>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw {

using editor::EditorLine;
using instructions::EditorStep;

// The editor ---------------------------------------------------------------------------------------------

namespace {

// Turns a loosely typed import value into field text; a missing key or a null gives an empty
// string.
QString textOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        return {};
    }
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        // A whole number loses its fraction, so 4.0 becomes "4". Going through qint64 also avoids
        // the exponent form QString::number gives large doubles: 1234567.0 reads "1234567", not
        // "1.23457e+06". 2.5 fails the test and is written by the line below.
        if (number == double(qint64(number))) {
            return QString::number(qint64(number));
        }
        return numbertext::toShortestText(number);
    }
    return value.toString();
}

// The snapshot's form of the nutrition: { key: value, ... } in the order the record writes its keys.
QString nutritionPart(const std::optional<NutritionData> &nutrition)
{
    // No nutrition gives empty text while a record without entries gives "{}", so the snapshot
    // tells the two apart.
    if (!nutrition) {
        return {};
    }
    const Json json = nutrition->toJson();
    QStringList entries;
    for (auto it = json.begin(); it != json.end(); ++it) {
        // String values go in without quotes and the rest as JSON text. The result is for
        // comparing, not for parsing back.
        const QString value = it.value().is_string() ? toQString(it.value()) : toJsonText(it.value());
        entries.append(QString::fromStdString(it.key()) + u": "_s + value);
    }
    return u'{' + entries.join(u", "_s) + u'}';
}

} // namespace

RecipeEditor::RecipeEditor(RecipeEditorServices services, Options options, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_options(std::move(options))
    , m_lines(new EditorLinesModel(this))
    , m_steps(new InstructionStepsModel(this))
    , m_linkPicker(new RecipeLinkPicker(*this))
{
    // The calories' text is worded in the language shown.
    connect(&m_services.catalogue, &Catalogue::languageChanged, this, &RecipeEditor::recordChanged);
    // The lambdas refer to the clock itself, not to this local name, so the clock must live as
    // long as the steps model.
    const Clock &clock = m_services.clock;
    m_steps->setClocks([&clock] { return clock.nowMillis(); }, [&clock] { return clock.nowMicros(); });
    // Edits inside either model reach the editor's listeners this way, so code that changes rows
    // need not announce the change itself.
    connect(m_lines, &EditorLinesModel::rowsChanged, this, &RecipeEditor::recordChanged);
    connect(m_steps, &InstructionStepsModel::rowsChanged, this, &RecipeEditor::recordChanged);
}

RecipeEditor::~RecipeEditor() = default;

qint64 RecipeEditor::nowMs() const
{
    return m_services.clock.nowMillis();
}

// Picks one of three starts. Import data wins even if an id is given as well; without either, the
// form begins with one blank step. These two finish before the call returns, while a stored recipe
// finishes later in loadFromLibrary().
void RecipeEditor::load()
{
    if (m_options.importData) {
        prefill(*m_options.importData);
    } else if (!m_options.id) {
        appendEmptyStep();
    } else {
        // A failing read leaves the editor loading; the line tells why.
        QCoro::connect(loadFromLibrary(*m_options.id), this, [] {});
        // Returning here keeps m_loading set until the read is done. Falling through would
        // announce a loaded form whose fields are still blank, and a snapshot taken then would
        // make the stored recipe look like an unsaved change.
        return;
    }
    m_loading = false;
    Q_EMIT recordChanged();
    Q_EMIT loadingChanged();
}

// Adds a blank step by copying the rows, appending one and replacing the whole list. Its id is
// "step_" and the time, such as "step_1700000000000".
void RecipeEditor::appendEmptyStep()
{
    QList<EditorStep> rows = m_steps->rows();
    rows.append(EditorStep { u"step_"_s + QString::number(nowMs()), QString(), std::nullopt, false, std::nullopt });
    m_steps->replaceRows(std::move(rows));
}

// Fills the form from an import map. Absent keys leave their text fields empty, since textOf()
// maps an invalid value to an empty string.
void RecipeEditor::prefill(const QVariantMap &data)
{
    m_title = textOf(data.value(u"title"_s));
    m_description = textOf(data.value(u"description"_s));
    m_servings = textOf(data.value(u"servings"_s));
    m_prepTime = textOf(data.value(u"prepTime"_s));
    m_cookTime = textOf(data.value(u"cookTime"_s));
    m_sourceUrl = textOf(data.value(u"sourceUrl"_s));
    const QString imageUrl = textOf(data.value(u"imageUrl"_s));
    // The image address is kept apart from m_imagePath, so hasPhoto() and photoSource() don't see
    // it.
    if (data.contains(u"imageUrl"_s) && !imageUrl.isEmpty()) {
        m_importImageUrl = imageUrl;
    }
    const QVariant ingredients = data.value(u"ingredients"_s);
    // Only a list is taken as ingredients; with any other type the lines model stays as it was.
    // Blank items in the list are kept as blank lines.
    if (ingredients.typeId() == QMetaType::QVariantList || ingredients.typeId() == QMetaType::QStringList) {
        QList<EditorLine> lines;
        for (const QVariant &item : ingredients.toList()) {
            // Many lines can be made within one millisecond, so the line's position is added to
            // the time to keep ids apart: at 1700000000000 the third line gets "17000000000002".
            lines.append(EditorLine { QString::number(nowMs()) + QString::number(lines.size()), textOf(item), false, std::nullopt });
        }
        m_lines->replaceRows(std::move(lines));
    }
    const QVariant instructions = data.value(u"instructions"_s);
    QList<EditorStep> steps;
    if (instructions.typeId() == QMetaType::QVariantList || instructions.typeId() == QMetaType::QStringList) {
        const QVariantList items = instructions.toList();
        for (int i = 0; i < items.size(); ++i) {
            steps.append(
                EditorStep { u"step_"_s + QString::number(nowMs()) + u'_' + QString::number(i), textOf(items.at(i)), std::nullopt, false, std::nullopt });
        }
    } else if (instructions.typeId() == QMetaType::QString) {
        // Instructions given as one text are cut at blank lines; a single line break stays inside
        // its step.
        static const EcmaRegExp paragraphs(u"\\n\\n+"_s);
        const QStringList pieces = paragraphs.split(instructions.toString());
        for (int i = 0; i < pieces.size(); ++i) {
            const QString piece = pieces.at(i).trimmed();
            // Pieces that trim to nothing are dropped but still use up their index. "Mix\n\n
            // \n\nBake" splits into three pieces and yields two steps, whose ids end in _0 and _2.
            if (!piece.isEmpty()) {
                steps.append(EditorStep { u"step_"_s + QString::number(nowMs()) + u'_' + QString::number(i), piece, std::nullopt, false, std::nullopt });
            }
        }
    }
    m_steps->replaceRows(std::move(steps));
    // Covers missing, empty and unsupported instructions alike: the form still gets a step to
    // write in.
    if (m_steps->rows().isEmpty()) {
        appendEmptyStep();
    }
}

// Reads the recipe with its tags, lines, steps and links in one database run, then fills the
// fields. The id is taken by value because the coroutine goes on after load() has returned.
QCoro::Task<> RecipeEditor::loadFromLibrary(QString id)
{
    struct Read
    {
        std::optional<Recipe> recipe;
        QStringList tagIds;
        QList<Ingredient> ingredients;
        QList<Step> steps;
        IngredientLinksMap links;
    };
    // The editor can be destroyed while the read is pending. The guard turns null then, and no
    // member may be used after the await until it has been checked.
    QPointer<RecipeEditor> guard(this);
    QCoro::Task<Read> reading = m_services.database.run([id](Executor &executor) {
        Read read;
        RecipeDao recipes(executor);
        read.recipe = recipes.getRecipeById(id);
        // With no such recipe the other reads are skipped. The fields then stay as they were and
        // storedChanged is not sent, but loading still ends.
        if (!read.recipe) {
            return read;
        }
        for (const Tag &tag : TagsDao(executor).getTagsForRecipe(id)) {
            read.tagIds.append(tag.id());
        }
        read.ingredients = recipes.getIngredientsForRecipe(id);
        read.steps = recipes.getStepsForRecipe(id);
        read.links = recipes.getIngredientLinksMap(id);
        return read;
    });
    Read read = co_await std::move(reading);
    if (!guard) {
        co_return;
    }
    if (read.recipe) {
        const Recipe &recipe = *read.recipe;
        m_title = recipe.title();
        m_description = recipe.description().value_or(QString());
        m_servings = recipe.servings().value_or(QString());
        m_prepTime = recipe.prepTimeMinutes() ? QString::number(*recipe.prepTimeMinutes()) : QString();
        m_cookTime = recipe.cookTimeMinutes() ? QString::number(*recipe.cookTimeMinutes()) : QString();
        m_sourceUrl = recipe.sourceUrl().value_or(QString());
        m_notes = recipe.notes().value_or(QString());
        m_imagePath = recipe.imagePath();
        // Remembers the photo the recipe came with; setImagePath() changes m_imagePath alone.
        m_loadedImagePath = recipe.imagePath();
        if (!m_imagePath) {
            m_defaultImageAsset = defaultRecipeImageAsset(recipe.id());
        }
        m_rating = int(recipe.rating().value_or(0));
        m_courseId = recipe.courseId();
        m_categoryId = recipe.categoryId();
        if (const std::optional<QString> json = recipe.nutritionJson(); json && !json->isEmpty()) {
            m_nutrition = readNutritionJson(*json).value;
        }
        m_tagIds = read.tagIds;
        QList<EditorLine> lines;
        for (const Ingredient &row : read.ingredients) {
            // A heading is stored as an ingredient row marked by its notes text, with the
            // heading's words in the name. Other rows are put together into one line of text. The
            // stored row travels with the line, so that partsOf() can tell later whether the text
            // was edited.
            const bool heading = row.notes() == editor::headingNotesText();
            lines.append(EditorLine { row.id(), heading ? row.name() : editor::lineTextOf(row), heading, row });
        }
        m_lines->replaceRows(std::move(lines));
        m_lines->setLinks(read.links);
        QList<EditorStep> steps;
        for (const Step &row : read.steps) {
            steps.append(EditorStep { row.id(), row.instruction(), row.imagePath(), row.notes() == editor::headingNotesText(), row.durationMinutes() });
            // Keyed by the step's local image path and not by its row, so the entry is still found
            // after steps are reordered. A newly picked image has no entry.
            if (row.imagePath() && row.imageServerPath()) {
                m_stepServerPaths.insert(*row.imagePath(), *row.imageServerPath());
            }
        }
        m_steps->replaceRows(std::move(steps));
        if (m_steps->rows().isEmpty()) {
            appendEmptyStep();
        }
        Q_EMIT storedChanged();
    }
    // Cleared before the signals go out, because a listener that calls takeSnapshot() would be
    // turned away while the flag is set.
    m_loading = false;
    Q_EMIT recordChanged();
    Q_EMIT loadingChanged();
}

// Fixes the baseline once. Calls during loading do nothing, and so do calls after the first
// success, so the baseline can't move onto edits already made.
void RecipeEditor::takeSnapshot()
{
    if (m_snapshotTaken || m_loading) {
        return;
    }
    m_initialSnapshot = editSnapshot();
    m_snapshotTaken = true;
    Q_EMIT recordChanged();
}

bool RecipeEditor::isEditing() const
{
    return m_options.id.has_value();
}

bool RecipeEditor::isLoading() const
{
    return m_loading;
}

bool RecipeEditor::isSaving() const
{
    return m_saving;
}

bool RecipeEditor::isStored() const
{
    return !storedId().isEmpty();
}

// An id in m_committedId comes before the one the editor was opened with; empty means the recipe
// is not in the database yet. Hence isStored() can be true while isEditing(), which looks only at
// the opening id, is false.
QString RecipeEditor::storedId() const
{
    if (m_committedId) {
        return *m_committedId;
    }
    return m_options.id.value_or(QString());
}

// Shared by the text setters; field must be one of the editor's own members. Setting an equal text
// sends no signal, which keeps a two-way binding from echoing back and forth.
void RecipeEditor::setText(QString &field, const QString &text)
{
    if (field != text) {
        field = text;
        Q_EMIT recordChanged();
    }
}

QString RecipeEditor::title() const
{
    return m_title;
}
void RecipeEditor::setTitle(const QString &text)
{
    setText(m_title, text);
}
QString RecipeEditor::description() const
{
    return m_description;
}
void RecipeEditor::setDescription(const QString &text)
{
    setText(m_description, text);
}
QString RecipeEditor::servings() const
{
    return m_servings;
}
void RecipeEditor::setServings(const QString &text)
{
    setText(m_servings, text);
}
QString RecipeEditor::prepTime() const
{
    return m_prepTime;
}
void RecipeEditor::setPrepTime(const QString &text)
{
    setText(m_prepTime, text);
}
QString RecipeEditor::cookTime() const
{
    return m_cookTime;
}
void RecipeEditor::setCookTime(const QString &text)
{
    setText(m_cookTime, text);
}
QString RecipeEditor::sourceUrl() const
{
    return m_sourceUrl;
}
void RecipeEditor::setSourceUrl(const QString &text)
{
    setText(m_sourceUrl, text);
}
QString RecipeEditor::notes() const
{
    return m_notes;
}
void RecipeEditor::setNotes(const QString &text)
{
    setText(m_notes, text);
}

const std::optional<QString> &RecipeEditor::imagePath() const
{
    return m_imagePath;
}

void RecipeEditor::setImagePath(std::optional<QString> path)
{
    if (path != m_imagePath) {
        m_imagePath = std::move(path);
        Q_EMIT recordChanged();
    }
}

QString RecipeEditor::imagePathText() const
{
    return m_imagePath.value_or(QString());
}

// The text form has no separate "none", so an empty text clears the path; imagePathText() maps it
// back to empty.
void RecipeEditor::setImagePathText(const QString &path)
{
    setImagePath(path.isEmpty() ? std::nullopt : std::optional<QString>(path));
}

QString RecipeEditor::defaultImageAssetText() const
{
    return m_defaultImageAsset.value_or(QString());
}

// Taps outside 1 to 5 are ignored. The new rating depends on the present one as well as on the
// star, so it is not simply the star tapped.
void RecipeEditor::tapStar(int star)
{
    if (star >= 1 && star <= 5) {
        setRating(editor::ratingAfterTap(m_rating, star));
    }
}

void RecipeEditor::choosePhoto(const QString &path)
{
    if (path.isEmpty()) {
        // Taking the photo away leaves m_defaultImageAsset alone, so a recipe that still has its
        // default picture goes on showing it.
        setImagePath(std::nullopt);
        return;
    }
    m_defaultImageAsset.reset();
    setImagePath(path);
    // setImagePath() is silent when the path is unchanged, yet dropping the default asset above
    // may have changed what the photo getters return, so the change is announced in any case.
    Q_EMIT recordChanged();
}

// The recipe's own photo comes first, then the default picture as a resource address. A path on
// the server yields an empty source although hasPhoto() stays true, so an empty result does not
// mean there is no photo.
QString RecipeEditor::photoSource() const
{
    if (m_imagePath && !m_imagePath->isEmpty()) {
        if (images::isServerPath(*m_imagePath)) {
            return {};
        }
        return *m_imagePath;
    }
    return m_defaultImageAsset ? u"qrc:/"_s + *m_defaultImageAsset : QString();
}

bool RecipeEditor::photoIsDefault() const
{
    return (!m_imagePath || m_imagePath->isEmpty()) && m_defaultImageAsset.has_value();
}

bool RecipeEditor::hasPhoto() const
{
    return (m_imagePath && !m_imagePath->isEmpty()) || m_defaultImageAsset.has_value();
}

bool RecipeEditor::hasNutrition() const
{
    return m_nutrition.has_value();
}

// Absent nutrition and a record without calories are handled alike: both pass an empty optional to
// wholeCalories().
QString RecipeEditor::caloriesText() const
{
    const std::optional<double> calories = m_nutrition ? m_nutrition->value(NutritionData::Calories) : std::nullopt;
    return catalogue().nutritionCalCount(static_cast<int>(editor::wholeCalories(calories)));
}

QString RecipeEditor::proteinText() const
{
    return editor::macroValueText(m_nutrition ? m_nutrition->value(NutritionData::Protein) : std::nullopt) + u'g';
}

QString RecipeEditor::carbsText() const
{
    return editor::macroValueText(m_nutrition ? m_nutrition->value(NutritionData::Carbohydrates) : std::nullopt) + u'g';
}

QString RecipeEditor::fatText() const
{
    return editor::macroValueText(m_nutrition ? m_nutrition->value(NutritionData::Fat) : std::nullopt) + u'g';
}

bool RecipeEditor::isCalculatingNutrition() const
{
    return m_calculatingNutrition;
}

void RecipeEditor::clearNutrition()
{
    setNutrition(std::nullopt);
}

// The nutrition service is optional and may be null, so the pointer is tested before it is asked.
bool RecipeEditor::canCalculateNutrition() const
{
    return m_services.nutrition && m_services.nutrition->isAvailable();
}

void RecipeEditor::calculateNutrition()
{
    if (!m_calculatingNutrition) {
        QCoro::connect(calculateNutritionNow(), this, [] {});
    }
}

// Sends the written ingredient lines to the nutrition service and stores the result. Only one
// calculation runs at a time; the flag is tested here too because this can be awaited directly,
// without calculateNutrition().
QCoro::Task<> RecipeEditor::calculateNutritionNow()
{
    if (m_calculatingNutrition) {
        co_return;
    }
    QList<editor::EditorLine> lines;
    for (const editor::EditorLine &line : m_lines->rows()) {
        // Headings and blank lines carry no food. If nothing else is left, the user gets a notice
        // and the busy flag is never raised.
        if (!line.isHeader && !line.text.trimmed().isEmpty()) {
            lines.append(line);
        }
    }
    if (lines.isEmpty()) {
        Q_EMIT notice(catalogue().ingredientsEmpty());
        co_return;
    }
    m_calculatingNutrition = true;
    Q_EMIT calculatingChanged();
    QPointer<RecipeEditor> guard(this);
    // A failure is kept and reported after the try block, so that success and failure pass the
    // same guard check and the same clearing of the busy flag.
    std::exception_ptr failure;
    try {
        const QString recipeId = storedId().isEmpty() ? u"new"_s : storedId();
        QList<Ingredient> ingredients;
        for (const editor::EditorLine &line : lines) {
            const editor::ParsedLine parts = editor::parseIngredientLine(line.text.trimmed());
            ingredients.append(Ingredient(Ingredient::Fields {
                .id = line.id,
                .recipeId = recipeId,
                .sortOrder = 0,
                .amount = parts.amount,
                .unit = parts.unit,
                .name = parts.name,
                .notes = parts.notes,
            }));
        }
        // Blank servings count as one; otherwise the text goes on exactly as typed.
        const QString servings = m_servings.trimmed().isEmpty() ? u"1"_s : m_servings;
        if (!m_services.nutrition) {
            // Thrown inside the try so that a missing service ends like any failed calculation:
            // with a notice and the flag cleared.
            throw std::runtime_error("the nutrition calculation is not available");
        }
        QCoro::Task<std::optional<NutritionData>> calculating = m_services.nutrition->calculate(std::nullopt, ingredients, recipeId, servings);
        std::optional<NutritionData> result = co_await std::move(calculating);
        if (!guard) {
            co_return;
        }
        // An empty result is not an error: the nutrition already there stays and no notice is
        // shown.
        if (result) {
            setNutrition(std::move(result));
            Q_EMIT notice(catalogue().nutritionCalculated());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // An exception can also arrive after the editor is gone, and the check inside the try is
    // skipped then.
    if (!guard) {
        co_return;
    }
    if (failure) {
        Q_EMIT notice(catalogue().nutritionCalculationFailed() + u": "_s + exceptionText(failure));
    }
    m_calculatingNutrition = false;
    Q_EMIT calculatingChanged();
}

const std::optional<QString> &RecipeEditor::courseId() const
{
    return m_courseId;
}

void RecipeEditor::setCourseId(std::optional<QString> id)
{
    if (id != m_courseId) {
        m_courseId = std::move(id);
        Q_EMIT recordChanged();
    }
}

const std::optional<QString> &RecipeEditor::categoryId() const
{
    return m_categoryId;
}

void RecipeEditor::setCategoryId(std::optional<QString> ids)
{
    if (ids != m_categoryId) {
        m_categoryId = std::move(ids);
        Q_EMIT recordChanged();
    }
}

QString RecipeEditor::courseIdText() const
{
    return m_courseId.value_or(QString());
}

void RecipeEditor::setCourseIdText(const QString &id)
{
    setCourseId(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
}

QString RecipeEditor::categoryIdsText() const
{
    return m_categoryId.value_or(QString());
}

void RecipeEditor::setCategoryIdsText(const QString &ids)
{
    setCategoryId(ids.isEmpty() ? std::nullopt : std::optional<QString>(ids));
}

AppDatabase *RecipeEditor::databasePointer() const
{
    return &database();
}

int RecipeEditor::rating() const
{
    return m_rating;
}

void RecipeEditor::setRating(int rating)
{
    if (rating != m_rating) {
        m_rating = rating;
        Q_EMIT recordChanged();
    }
}

const QStringList &RecipeEditor::tagIds() const
{
    return m_tagIds;
}

void RecipeEditor::setTagIds(QStringList ids)
{
    // The comparison respects order: [a, b] to [b, a] is a change, here and in the snapshot.
    if (ids != m_tagIds) {
        m_tagIds = std::move(ids);
        Q_EMIT recordChanged();
    }
}

const std::optional<NutritionData> &RecipeEditor::nutrition() const
{
    return m_nutrition;
}

// Unlike the other setters this one does not compare first, so recordChanged goes out even for an
// equal value.
void RecipeEditor::setNutrition(std::optional<NutritionData> nutrition)
{
    m_nutrition = std::move(nutrition);
    Q_EMIT recordChanged();
}

bool RecipeEditor::isSortMode() const
{
    return m_sortMode;
}

// Sort mode is a state of the view, with its own signal; it is not in the snapshot and can't make
// the recipe count as changed.
void RecipeEditor::setSortMode(bool on)
{
    if (on != m_sortMode) {
        m_sortMode = on;
        Q_EMIT sortModeChanged();
    }
}

const QHash<QString, QString> &RecipeEditor::stepServerPaths() const
{
    return m_stepServerPaths;
}

EditorLinesModel *RecipeEditor::lines() const
{
    return m_lines;
}

InstructionStepsModel *RecipeEditor::steps() const
{
    return m_steps;
}

RecipeLinkPicker *RecipeEditor::linkPicker() const
{
    return m_linkPicker;
}

AppDatabase &RecipeEditor::database() const
{
    return m_services.database;
}

const AppLocalizations &RecipeEditor::catalogue() const
{
    return m_services.catalogue.texts();
}

// Opens the link page for one ingredient line. A row outside the list or a heading is ignored, as
// headings can't be linked.
void RecipeEditor::showLinkPicker(int row)
{
    if (row < 0 || row >= m_lines->rows().size() || m_lines->rows().at(row).isHeader) {
        return;
    }
    // The reference points into the model's rows. It is needed only until open() is called, which
    // takes both strings by value.
    const editor::EditorLine &line = m_lines->rows().at(row);
    QCoro::connect(m_linkPicker->open(line.id, line.text), this, [] {});
}

void RecipeEditor::addIngredient()
{
    m_lines->append(EditorLine { QString::number(nowMs()), QString(), false, std::nullopt });
    Q_EMIT ingredientAdded();
}

// The "hdr_" prefix sets a heading's id apart from that of an ingredient added in the same
// millisecond. No ingredientAdded is sent for headings.
void RecipeEditor::addHeader()
{
    m_lines->append(EditorLine { u"hdr_"_s + QString::number(nowMs()), QString(), true, std::nullopt });
}

// Writes the editable state as one string, so that two states can be compared. Ids and sub-recipe
// links are left out: links are stored at once and are never unsaved.
QString RecipeEditor::editSnapshot() const
{
    QStringList ingredients;
    for (const EditorLine &line : m_lines->rows()) {
        // The prefix makes turning a line into a heading count as a change even if its text stays:
        // "H:Sauce|I:2 eggs" differs from "I:Sauce|I:2 eggs".
        ingredients.append((line.isHeader ? u"H:"_s : u"I:"_s) + line.text);
    }
    QStringList steps;
    for (const EditorStep &step : m_steps->rows()) {
        // The image path follows a tilde, so "Bake" without a picture reads "Bake~" and a new
        // picture alone alters the snapshot.
        steps.append((step.isHeader ? u"H:"_s : QString()) + step.text + u'~' + step.imagePath.value_or(QString()));
    }
    const QStringList parts = {
        m_title,
        m_description,
        m_servings,
        m_prepTime,
        m_cookTime,
        m_sourceUrl,
        m_notes,
        m_courseId.value_or(QString()),
        m_categoryId.value_or(QString()),
        QString::number(m_rating),
        m_imagePath.value_or(QString()),
        m_tagIds.join(u','),
        ingredients.join(u'|'),
        steps.join(u'|'),
        nutritionPart(m_nutrition),
    };
    // A control character that is not normally typed separates the fields; joined without one,
    // title "ab" with no description would equal title "a" with description "b".
    return parts.join(QChar(0x0001));
}

// Compares content rather than counting edits, so typing a word and deleting it again leaves
// nothing unsaved. Before the snapshot is taken the answer is false.
bool RecipeEditor::hasUnsavedChanges() const
{
    return m_snapshotTaken && editSnapshot() != m_initialSnapshot;
}

// Gives a line's amount, unit, name and notes. A stored heading is excluded from the shortcut,
// since its notes hold the heading mark, which would otherwise pass into an ingredient. Restoring
// an edited line to its loaded text brings the stored parts back.
editor::ParsedLine RecipeEditor::partsOf(const EditorLine &line)
{
    // A loaded line that still reads as loaded keeps its stored parts: parsing it again would move a
    // unit outside the short list into the name, or split a name that holds parentheses.
    if (line.stored && line.stored->notes() != editor::headingNotesText() && line.text == editor::lineTextOf(*line.stored)) {
        return { line.stored->amount(), line.stored->unit(), line.stored->name(), line.stored->notes() };
    }
    return editor::parseIngredientLine(line.text);
}

// Reads the recipe's whole link map anew and replaces the one in the lines model; without a stored
// recipe there is nothing to read.
QCoro::Task<> RecipeEditor::reloadLinks()
{
    const QString id = storedId();
    if (id.isEmpty()) {
        co_return;
    }
    QPointer<RecipeEditor> guard(this);
    QCoro::Task<IngredientLinksMap> reading = DaoEntry<RecipeDao>(m_services.database).run([id](RecipeDao &dao) { return dao.getIngredientLinksMap(id); });
    IngredientLinksMap links = co_await std::move(reading);
    if (guard) {
        m_lines->setLinks(std::move(links));
    }
}

// Writes one link, then refreshes the lines from the database. Without a stored recipe it does
// nothing, as the link needs its id. If the write throws, the exception reaches the awaiting
// caller and the refresh is skipped.
QCoro::Task<> RecipeEditor::linkRecipe(QString lineId, QString recipeId)
{
    const QString id = storedId();
    if (id.isEmpty()) {
        co_return;
    }
    QPointer<RecipeEditor> guard(this);
    QCoro::Task<void> linking
        = DaoEntry<RecipeDao>(m_services.database).run([id, lineId, recipeId](RecipeDao &dao) { dao.addIngredientRecipeLink(id, lineId, recipeId); });
    co_await std::move(linking);
    // reloadLinks() uses members from its first line, so the editor must be known to exist before
    // it is called.
    if (!guard) {
        co_return;
    }
    QCoro::Task<> reloading = reloadLinks();
    co_await std::move(reloading);
}

// The counterpart of linkRecipe(), with the same order: write, check the guard, then refresh.
QCoro::Task<> RecipeEditor::unlinkRecipe(QString lineId, QString recipeId)
{
    const QString id = storedId();
    if (id.isEmpty()) {
        co_return;
    }
    QPointer<RecipeEditor> guard(this);
    QCoro::Task<void> unlinking
        = DaoEntry<RecipeDao>(m_services.database).run([id, lineId, recipeId](RecipeDao &dao) { dao.removeIngredientRecipeLink(id, lineId, recipeId); });
    co_await std::move(unlinking);
    if (!guard) {
        co_return;
    }
    QCoro::Task<> reloading = reloadLinks();
    co_await std::move(reloading);
}

// Duplicates a recipe into the given cookbook and links the line to the copy, not to the original.
// Linking is a second step, taken once the copy exists.
QCoro::Task<> RecipeEditor::copyAndLinkRecipe(QString lineId, QString recipeId, QString cookbookId)
{
    const QString id = storedId();
    if (id.isEmpty()) {
        co_return;
    }
    QPointer<RecipeEditor> guard(this);
    // The id is chosen before the copy is made, so the same value serves to create it, look it up
    // and link it.
    const QString copyId = newTimeId(u"recipe_", m_services.clock);
    QCoro::Task<bool> copying = DaoEntry<RecipeDao>(m_services.database).run([recipeId, copyId, cookbookId](RecipeDao &dao) {
        dao.duplicateRecipe(recipeId, { .newId = copyId, .targetCookbookId = cookbookId });
        // Reading the copy back shows whether the duplication produced a recipe; if not, no link
        // is written and the function ends quietly.
        return dao.getRecipeById(copyId).has_value();
    });
    const bool copied = co_await std::move(copying);
    if (!guard || !copied) {
        co_return;
    }
    QCoro::Task<> linking = linkRecipe(lineId, copyId);
    co_await std::move(linking);
}

} // namespace bw

#include "moc_recipeeditor.cpp"
