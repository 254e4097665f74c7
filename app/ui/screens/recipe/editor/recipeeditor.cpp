#include "app/ui/screens/recipe/editor/recipeeditor.h"

#include "app/data/defaultrecipeimages.h"
#include "app/database/appdatabase.h"
#include "app/database/daos/tagsdao.h"
#include "app/database/rowids.h"
#include "app/database/subrecipeautolinker.h"
#include "app/database/tables/tags.h"
#include "app/l10n/applocalizations.h"
#include "app/platform/clock.h"
#include "app/providers/daoentry.h"
#include "app/services/image_service/photoreference.h"
#include "app/services/limited_fetch/limitedfetch.h"
#include "app/ui/screens/recipe/editor/linkpicker.h"
#include "app/ui/screens/recipe/recipeneighbours.h"
#include "app/utils/diagnostics.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/files/fileexistscache.h"
#include "app/utils/files/stepimagefiles.h"
#include "app/utils/json.h"
#include "app/utils/numbertext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QSet>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <exception>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw {

using editor::EditorLine;
using instructions::EditorStep;

// Lines ----------------------------------------------------------------------------------------------

EditorLinesModel::EditorLinesModel(QObject *parent) : QAbstractListModel(parent)
{
}

int EditorLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariantList EditorLinesModel::linksOf(const EditorLine &line) const
{
    QVariantList links;
    if (line.isHeader) {
        return links;
    }
    for (const RecipeLinkInfo &link : m_links.value(line.id)) {
        links.append(QVariantMap {
            { u"id"_s, link.recipe.id() },
            { u"title"_s, link.recipe.title() },
            { u"imagePath"_s, link.recipe.imagePath().value_or(QString()) },
            { u"courseId"_s, link.recipe.courseId().value_or(QString()) },
            { u"categoryId"_s, link.recipe.categoryId().value_or(QString()) },
        });
    }
    return links;
}

QVariant EditorLinesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return {};
    }
    const EditorLine &line = m_rows.at(index.row());
    switch (role) {
    case IdRole:
        return line.id;
    case TextRole:
        return line.text;
    case IsHeaderRole:
        return line.isHeader;
    case LinksRole:
        return linksOf(line);
    default:
        return {};
    }
}

QHash<int, QByteArray> EditorLinesModel::roleNames() const
{
    return { { IdRole, "lineId" }, { TextRole, "lineText" }, { IsHeaderRole, "isHeader" }, { LinksRole, "links" } };
}

const QList<EditorLine> &EditorLinesModel::rows() const
{
    return m_rows;
}

void EditorLinesModel::replaceRows(QList<EditorLine> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    Q_EMIT rowsChanged();
}

void EditorLinesModel::append(EditorLine line)
{
    const int at = int(m_rows.size());
    beginInsertRows({}, at, at);
    m_rows.append(std::move(line));
    endInsertRows();
    Q_EMIT rowsChanged();
}

void EditorLinesModel::setLinks(IngredientLinksMap links)
{
    m_links = std::move(links);
    if (!m_rows.isEmpty()) {
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), { LinksRole });
    }
}

const IngredientLinksMap &EditorLinesModel::links() const
{
    return m_links;
}

void EditorLinesModel::setRowText(int row, const QString &text)
{
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).text == text) {
        return;
    }
    m_rows[row].text = text;
    Q_EMIT dataChanged(index(row), index(row), { TextRole });
    Q_EMIT rowsChanged();
}

void EditorLinesModel::setRowHeader(int row, bool isHeader)
{
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).isHeader == isHeader) {
        return;
    }
    m_rows[row].isHeader = isHeader;
    Q_EMIT dataChanged(index(row), index(row), { IsHeaderRole, LinksRole });
    Q_EMIT rowsChanged();
}

void EditorLinesModel::removeRow(int row)
{
    if (row < 0 || row >= m_rows.size()) {
        return;
    }
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    Q_EMIT rowsChanged();
}

int EditorLinesModel::dropPosition(const QVariantList &rowMiddles, int from, double draggedMiddle) const
{
    QList<double> middles;
    middles.reserve(rowMiddles.size());
    for (const QVariant &middle : rowMiddles) {
        middles.append(middle.toDouble());
    }
    return instructions::dropPosition(middles, from, draggedMiddle);
}

void EditorLinesModel::moveRow(int from, int to)
{
    if (from < 0 || from >= m_rows.size()) {
        return;
    }
    QList<EditorLine> moved = m_rows;
    editor::moveLine(moved, from, to);
    const QString id = m_rows.at(from).id;
    int destination = 0;
    while (moved.at(destination).id != id) {
        ++destination;
    }
    if (destination == from) {
        return;
    }
    beginMoveRows({}, from, from, {}, destination > from ? destination + 1 : destination);
    m_rows = std::move(moved);
    endMoveRows();
    Q_EMIT rowsChanged();
}

// The editor ---------------------------------------------------------------------------------------------

namespace {

QString textOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        return {};
    }
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        if (number == double(qint64(number))) {
            return QString::number(qint64(number));
        }
        return numbertext::toShortestText(number);
    }
    return value.toString();
}

std::optional<int> minutesOf(const QString &text)
{
    bool ok = false;
    const int minutes = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(minutes) : std::nullopt;
}

std::optional<QString> trimmedOrNull(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

QString errorText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return u"unknown error"_s;
    }
}

// The snapshot's form of the nutrition: { key: value, ... } in the order the record writes its keys.
QString nutritionPart(const std::optional<NutritionData> &nutrition)
{
    if (!nutrition) {
        return {};
    }
    const Json json = nutrition->toJson();
    QStringList entries;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const QString value = it.value().is_string() ? toQString(it.value()) : toJsonText(it.value());
        entries.append(QString::fromStdString(it.key()) + u": "_s + value);
    }
    return u'{' + entries.join(u", "_s) + u'}';
}

// A file copied on the thread pool: the target, or the failure's text.
struct CopyOutcome
{
    std::optional<QString> path;
    QString error;
};

CopyOutcome copyFile(const QString &source, const QString &folder, const QString &target)
{
    if (!QDir().mkpath(folder)) {
        return { std::nullopt, u"cannot create "_s + folder };
    }
    QFile::remove(target);
    QFile file(source);
    if (!file.copy(target)) {
        return { std::nullopt, file.errorString() };
    }
    return { target, {} };
}

bool writeFile(const QString &folder, const QString &target, const QByteArray &bytes)
{
    if (!QDir().mkpath(folder)) {
        return false;
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(bytes);
    return file.commit();
}

// Whether the path lies inside the folder once both are resolved.
bool liesInside(const QString &path, const QString &folder)
{
    const QString canonicalFolder = QFileInfo(folder).absoluteFilePath();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    return QFileInfo(absolute).absolutePath() == QDir::cleanPath(canonicalFolder);
}

} // namespace

void writeRecipe(Executor &executor, const RecipeSavePlan &plan)
{
    RecipeDao recipes(executor);
    if (plan.isNew) {
        recipes.insertRecipe(plan.recipe);
    } else {
        // A recipe that left the library meanwhile gets no rows without it.
        if (recipes.updateRecipeFields(plan.recipeId, plan.recipe) == 0) {
            throw std::runtime_error("Recipe not found");
        }
        recipes.deleteIngredientsForRecipe(plan.recipeId);
        recipes.deleteStepsForRecipe(plan.recipeId);
    }
    SqlValues parameters { plan.recipeId };
    QStringList marks;
    for (const IngredientsCompanion &row : plan.ingredients) {
        IngredientsTable::insert(executor, row);
        parameters.append(row.id.get().value_or(QString()));
        marks.append(u"?"_s);
    }
    for (const StepsCompanion &row : plan.steps) {
        StepsTable::insert(executor, row);
    }
    if (!plan.isNew) {
        // The links of lines that are gone would still count and resolve as sub-recipes.
        executor.execute(u"DELETE FROM recipe_links WHERE source_recipe_id = ?"_s
                + (marks.isEmpty() ? QString() : u" AND ingredient_id NOT IN ("_s + marks.join(u',') + u')'),
            parameters);
    }
    TagsDao(executor).setTagsForRecipe(plan.recipeId, plan.tagIds);
}

RecipeEditor::RecipeEditor(RecipeEditorServices services, Options options, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_options(std::move(options))
    , m_lines(new EditorLinesModel(this))
    , m_steps(new InstructionStepsModel(this))
    , m_linkPicker(new RecipeLinkPicker(*this))
{
    m_catalogue = m_services.catalogue;
    if (!m_catalogue) {
        m_ownCatalogue = lookupAppLocalizations(u"en");
        m_catalogue = m_ownCatalogue.get();
    }
    const Clock &clock = m_services.clock;
    m_steps->setClocks([&clock] { return clock.nowMillis(); }, [&clock] { return clock.nowMicros(); });
    connect(m_lines, &EditorLinesModel::rowsChanged, this, &RecipeEditor::recordChanged);
    connect(m_steps, &InstructionStepsModel::rowsChanged, this, &RecipeEditor::recordChanged);
}

RecipeEditor::~RecipeEditor() = default;

qint64 RecipeEditor::nowMs() const
{
    return m_services.clock.nowMillis();
}

void RecipeEditor::load()
{
    if (m_options.importData) {
        prefill(*m_options.importData);
    } else if (!m_options.id) {
        appendEmptyStep();
    } else {
        // A failing read leaves the editor loading; the line tells why.
        QCoro::connect(loadFromLibrary(*m_options.id), this, [] {});
        return;
    }
    m_loading = false;
    Q_EMIT recordChanged();
    Q_EMIT loadingChanged();
}

void RecipeEditor::appendEmptyStep()
{
    QList<EditorStep> rows = m_steps->rows();
    rows.append(EditorStep { u"step_"_s + QString::number(nowMs()), QString(), std::nullopt, false, std::nullopt });
    m_steps->replaceRows(std::move(rows));
}

void RecipeEditor::prefill(const QVariantMap &data)
{
    m_title = textOf(data.value(u"title"_s));
    m_description = textOf(data.value(u"description"_s));
    m_servings = textOf(data.value(u"servings"_s));
    m_prepTime = textOf(data.value(u"prepTime"_s));
    m_cookTime = textOf(data.value(u"cookTime"_s));
    m_sourceUrl = textOf(data.value(u"sourceUrl"_s));
    const QString imageUrl = textOf(data.value(u"imageUrl"_s));
    if (data.contains(u"imageUrl"_s) && !imageUrl.isEmpty()) {
        m_importImageUrl = imageUrl;
    }
    const QVariant ingredients = data.value(u"ingredients"_s);
    if (ingredients.typeId() == QMetaType::QVariantList || ingredients.typeId() == QMetaType::QStringList) {
        QList<EditorLine> lines;
        for (const QVariant &item : ingredients.toList()) {
            lines.append(EditorLine { QString::number(nowMs()) + QString::number(lines.size()), textOf(item), false, std::nullopt });
        }
        m_lines->replaceRows(std::move(lines));
    }
    const QVariant instructions = data.value(u"instructions"_s);
    QList<EditorStep> steps;
    if (instructions.typeId() == QMetaType::QVariantList || instructions.typeId() == QMetaType::QStringList) {
        const QVariantList items = instructions.toList();
        for (int i = 0; i < items.size(); ++i) {
            steps.append(EditorStep { u"step_"_s + QString::number(nowMs()) + u'_' + QString::number(i), textOf(items.at(i)), std::nullopt, false, std::nullopt });
        }
    } else if (instructions.typeId() == QMetaType::QString) {
        static const EcmaRegExp paragraphs(u"\\n\\n+"_s);
        const QStringList pieces = paragraphs.split(instructions.toString());
        for (int i = 0; i < pieces.size(); ++i) {
            const QString piece = pieces.at(i).trimmed();
            if (!piece.isEmpty()) {
                steps.append(EditorStep { u"step_"_s + QString::number(nowMs()) + u'_' + QString::number(i), piece, std::nullopt, false, std::nullopt });
            }
        }
    }
    m_steps->replaceRows(std::move(steps));
    if (m_steps->rows().isEmpty()) {
        appendEmptyStep();
    }
}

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
    QPointer<RecipeEditor> guard(this);
    QCoro::Task<Read> reading = m_services.database.run([id](Executor &executor) {
        Read read;
        RecipeDao recipes(executor);
        read.recipe = recipes.getRecipeById(id);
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
            const bool heading = row.notes() == editor::headingNotesText();
            lines.append(EditorLine { row.id(), heading ? row.name() : editor::lineTextOf(row), heading, row });
        }
        m_lines->replaceRows(std::move(lines));
        m_lines->setLinks(read.links);
        QList<EditorStep> steps;
        for (const Step &row : read.steps) {
            steps.append(EditorStep { row.id(), row.instruction(), row.imagePath(), row.notes() == editor::headingNotesText(), row.durationMinutes() });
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
    m_loading = false;
    Q_EMIT recordChanged();
    Q_EMIT loadingChanged();
}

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

QString RecipeEditor::storedId() const
{
    if (m_committedId) {
        return *m_committedId;
    }
    return m_options.id.value_or(QString());
}

void RecipeEditor::setText(QString &field, const QString &text)
{
    if (field != text) {
        field = text;
        Q_EMIT recordChanged();
    }
}

QString RecipeEditor::title() const { return m_title; }
void RecipeEditor::setTitle(const QString &text) { setText(m_title, text); }
QString RecipeEditor::description() const { return m_description; }
void RecipeEditor::setDescription(const QString &text) { setText(m_description, text); }
QString RecipeEditor::servings() const { return m_servings; }
void RecipeEditor::setServings(const QString &text) { setText(m_servings, text); }
QString RecipeEditor::prepTime() const { return m_prepTime; }
void RecipeEditor::setPrepTime(const QString &text) { setText(m_prepTime, text); }
QString RecipeEditor::cookTime() const { return m_cookTime; }
void RecipeEditor::setCookTime(const QString &text) { setText(m_cookTime, text); }
QString RecipeEditor::sourceUrl() const { return m_sourceUrl; }
void RecipeEditor::setSourceUrl(const QString &text) { setText(m_sourceUrl, text); }
QString RecipeEditor::notes() const { return m_notes; }
void RecipeEditor::setNotes(const QString &text) { setText(m_notes, text); }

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

void RecipeEditor::setImagePathText(const QString &path)
{
    setImagePath(path.isEmpty() ? std::nullopt : std::optional<QString>(path));
}

QString RecipeEditor::defaultImageAssetText() const
{
    return m_defaultImageAsset.value_or(QString());
}

void RecipeEditor::tapStar(int star)
{
    if (star >= 1 && star <= 5) {
        setRating(editor::ratingAfterTap(m_rating, star));
    }
}

void RecipeEditor::choosePhoto(const QString &path)
{
    if (path.isEmpty()) {
        setImagePath(std::nullopt);
        return;
    }
    m_defaultImageAsset.reset();
    setImagePath(path);
    Q_EMIT recordChanged();
}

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

QString RecipeEditor::caloriesText() const
{
    const std::optional<double> calories = m_nutrition ? m_nutrition->value(NutritionData::Calories) : std::nullopt;
    return m_catalogue->nutritionCalCount(static_cast<int>(editor::wholeCalories(calories)));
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

void RecipeEditor::calculateNutrition()
{
    if (!m_calculatingNutrition) {
        QCoro::connect(calculateNutritionNow(), this, [] {});
    }
}

QCoro::Task<> RecipeEditor::calculateNutritionNow()
{
    if (m_calculatingNutrition) {
        co_return;
    }
    QList<editor::EditorLine> lines;
    for (const editor::EditorLine &line : m_lines->rows()) {
        if (!line.isHeader && !line.text.trimmed().isEmpty()) {
            lines.append(line);
        }
    }
    if (lines.isEmpty()) {
        Q_EMIT notice(m_catalogue->ingredientsEmpty());
        co_return;
    }
    m_calculatingNutrition = true;
    Q_EMIT calculatingChanged();
    QPointer<RecipeEditor> guard(this);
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
        const QString servings = m_servings.trimmed().isEmpty() ? u"1"_s : m_servings;
        if (!m_services.nutrition) {
            throw std::runtime_error("the nutrition calculation is not available");
        }
        QCoro::Task<std::optional<NutritionData>> calculating = m_services.nutrition->calculate(std::nullopt, ingredients, recipeId, servings);
        std::optional<NutritionData> result = co_await std::move(calculating);
        if (!guard) {
            co_return;
        }
        if (result) {
            setNutrition(std::move(result));
            Q_EMIT notice(m_catalogue->nutritionCalculated());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard) {
        co_return;
    }
    if (failure) {
        Q_EMIT notice(m_catalogue->nutritionCalculationFailed() + u": "_s + errorText(failure));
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
    if (ids != m_tagIds) {
        m_tagIds = std::move(ids);
        Q_EMIT recordChanged();
    }
}

const std::optional<NutritionData> &RecipeEditor::nutrition() const
{
    return m_nutrition;
}

void RecipeEditor::setNutrition(std::optional<NutritionData> nutrition)
{
    m_nutrition = std::move(nutrition);
    Q_EMIT recordChanged();
}

bool RecipeEditor::isSortMode() const
{
    return m_sortMode;
}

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
    return *m_catalogue;
}

void RecipeEditor::showLinkPicker(int row)
{
    if (row < 0 || row >= m_lines->rows().size() || m_lines->rows().at(row).isHeader) {
        return;
    }
    const editor::EditorLine &line = m_lines->rows().at(row);
    QCoro::connect(m_linkPicker->open(line.id, line.text), this, [] {});
}

void RecipeEditor::addIngredient()
{
    m_lines->append(EditorLine { QString::number(nowMs()), QString(), false, std::nullopt });
    Q_EMIT ingredientAdded();
}

void RecipeEditor::addHeader()
{
    m_lines->append(EditorLine { u"hdr_"_s + QString::number(nowMs()), QString(), true, std::nullopt });
}

QString RecipeEditor::editSnapshot() const
{
    QStringList ingredients;
    for (const EditorLine &line : m_lines->rows()) {
        ingredients.append((line.isHeader ? u"H:"_s : u"I:"_s) + line.text);
    }
    QStringList steps;
    for (const EditorStep &step : m_steps->rows()) {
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
    return parts.join(QChar(0x0001));
}

bool RecipeEditor::hasUnsavedChanges() const
{
    return m_snapshotTaken && editSnapshot() != m_initialSnapshot;
}

editor::ParsedLine RecipeEditor::partsOf(const EditorLine &line)
{
    // A loaded line that still reads as loaded keeps its stored parts: parsing it again would move a
    // unit outside the short list into the name, or split a name that holds parentheses.
    if (line.stored && line.stored->notes() != editor::headingNotesText() && line.text == editor::lineTextOf(*line.stored)) {
        return { line.stored->amount(), line.stored->unit(), line.stored->name(), line.stored->notes() };
    }
    return editor::parseIngredientLine(line.text);
}

void RecipeEditor::save()
{
    if (m_saving) {
        return;
    }
    QCoro::connect(saveNow(), this, [] {});
}

QCoro::Task<std::optional<QString>> RecipeEditor::copyMainImage(QString path, QString recipeId)
{
    if (!QFileInfo(path).isFile()) {
        co_return std::nullopt;
    }
    const QString folder = m_services.documents + u"/images"_s;
    if (QFileInfo(path).absolutePath() == QDir::cleanPath(QFileInfo(folder).absoluteFilePath())) {
        co_return path;
    }
    const QString target = folder + u"/recipe_"_s + editor::safeFileId(recipeId) + u'_' + QString::number(nowMs()) + editor::pathExtension(path);
    if (target == path) {
        co_return path;
    }
    if (!liesInside(target, folder)) {
        co_return std::nullopt;
    }
    QFuture<CopyOutcome> copying = QtConcurrent::run([path, folder, target] { return copyFile(path, folder, target); });
    const CopyOutcome outcome = co_await copying;
    if (!outcome.path) {
        diag(u"Recipe", u"main image copy failed: "_s + outcome.error);
    }
    co_return outcome.path;
}

QCoro::Task<std::optional<QString>> RecipeEditor::downloadImage(QString address, QString recipeId)
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (!m_services.http || !url.isValid() || (scheme != u"http"_s && scheme != u"https"_s) || url.host().isEmpty()) {
        co_return std::nullopt;
    }
    const qint64 maxBytes = m_services.photoMaxBytes;
    try {
        QCoro::Task<http::Response> fetch = limitedfetch::getLimited(url, { { "Accept", "image/*" } }, maxBytes,
            { .client = m_services.http, .timeout = m_services.photoDeadline, .deadline = m_services.photoDeadline });
        const http::Response response = co_await std::move(fetch);
        if (response.status != 200 || limitedfetch::isOverLimit(response, maxBytes)) {
            co_return std::nullopt;
        }
        // The type comes from the bytes, never from the address, whose extension may be anything.
        const std::optional<QString> extension = editor::pictureExtension(response.body);
        if (!extension) {
            co_return std::nullopt;
        }
        const QString folder = m_services.documents + u"/images"_s;
        const QString target = folder + u"/recipe_"_s + editor::safeFileId(recipeId) + *extension;
        if (!liesInside(target, folder)) {
            co_return std::nullopt;
        }
        const QByteArray body = response.body;
        QFuture<bool> writing = QtConcurrent::run([folder, target, body] { return writeFile(folder, target, body); });
        const bool written = co_await writing;
        co_return written ? std::optional<QString>(target) : std::nullopt;
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QString>> RecipeEditor::stepServerPathFor(std::optional<QString> photo)
{
    if (!photo || photo->isEmpty()) {
        co_return std::nullopt;
    }
    if (images::isServerPath(*photo)) {
        co_return photo;
    }
    if (const auto known = m_stepServerPaths.constFind(*photo); known != m_stepServerPaths.cend()) {
        co_return *known;
    }
    if (m_services.signedIn && m_services.signedIn() && m_services.upload && localFileExists(*photo)) {
        QPointer<RecipeEditor> guard(this);
        QCoro::Task<std::optional<QString>> uploading = m_services.upload(*photo);
        const std::optional<QString> serverPath = co_await std::move(uploading);
        if (serverPath && guard) {
            m_stepServerPaths.insert(*photo, *serverPath);
        }
        co_return serverPath;
    }
    co_return std::nullopt;
}

QCoro::Task<> RecipeEditor::saveNow()
{
    if (m_saving) {
        co_return;
    }
    if (m_title.trimmed().isEmpty()) {
        Q_EMIT saveFailed(m_catalogue->errorGeneric());
        co_return;
    }
    QPointer<RecipeEditor> guard(this);
    m_saving = true;
    Q_EMIT savingChanged();
    std::exception_ptr failure;
    try {
        // A recipe that an earlier save committed is updated from then on.
        const bool isNew = !m_options.id && !m_committedId;
        const QString recipeId = !isNew ? storedId() : newTimeId(u"recipe_", m_services.clock);
        const std::optional<int> prepMinutes = minutesOf(m_prepTime);
        const std::optional<int> cookMinutes = minutesOf(m_cookTime);
        std::optional<QString> photo = m_imagePath;
        bool photoChanged = isNew || m_imagePath != m_loadedImagePath;
        if (m_importImageUrl && !m_imagePath && !m_committedId) {
            QCoro::Task<std::optional<QString>> downloading = downloadImage(*m_importImageUrl, recipeId);
            photo = co_await std::move(downloading);
            if (!guard) {
                co_return;
            }
            photoChanged = true;
        }
        if (photoChanged && photo && !photo->startsWith(u"http"_s) && !images::isServerPath(*photo)) {
            QCoro::Task<std::optional<QString>> copying = copyMainImage(*photo, recipeId);
            const std::optional<QString> copied = co_await std::move(copying);
            if (!guard) {
                co_return;
            }
            if (copied) {
                photo = copied;
            }
            FileExistsCache::shared().invalidate(*photo);
        }
        std::optional<QString> photoServerPath;
        if (photoChanged && photo && !images::isServerPath(*photo) && m_services.signedIn && m_services.signedIn() && m_services.upload) {
            QCoro::Task<std::optional<QString>> uploading = m_services.upload(*photo);
            photoServerPath = co_await std::move(uploading);
            if (!guard) {
                co_return;
            }
        } else if (photoChanged && photo && images::isServerPath(*photo)) {
            photoServerPath = photo;
        }
        std::optional<QString> nutritionJson;
        if (m_nutrition && m_nutrition->isNotEmpty()) {
            nutritionJson = toJsonText(m_nutrition->toJson());
        }

        QList<IngredientsCompanion> ingredientRows;
        QSet<QString> usedIds;
        const QList<EditorLine> lines = m_lines->rows();
        for (int i = 0; i < lines.size(); ++i) {
            const EditorLine &line = lines.at(i);
            if (line.text.trimmed().isEmpty()) {
                continue;
            }
            QString id = line.id;
            if (id.isEmpty() || usedIds.contains(id)) {
                id = QString(recipeId + u"_ing_"_s + QString::number(i) + u'_' + QString::number(m_services.clock.nowMicros()));
            }
            usedIds.insert(id);
            if (line.isHeader) {
                ingredientRows.append(
                    IngredientsCompanion { .id = id, .recipeId = recipeId, .sortOrder = i, .amount = std::nullopt, .unit = std::nullopt, .name = line.text.trimmed(),
                        .notes = editor::headingNotesText() });
            } else {
                const editor::ParsedLine parts = partsOf(line);
                ingredientRows.append(IngredientsCompanion { .id = id, .recipeId = recipeId, .sortOrder = i, .amount = parts.amount, .unit = parts.unit, .name = parts.name,
                    .notes = parts.notes });
            }
        }

        const QList<EditorStep> steps = m_steps->rows();
        QList<StepsCompanion> stepRows;
        for (int i = 0; i < steps.size(); ++i) {
            const EditorStep &step = steps.at(i);
            if (step.text.trimmed().isEmpty()) {
                continue;
            }
            std::optional<QString> stepPhoto = step.isHeader ? std::nullopt : step.imagePath;
            if (stepPhoto && !images::isServerPath(*stepPhoto) && !stepPhoto->startsWith(u"http"_s)) {
                // A photo this editor kept already is not copied (and uploaded) again by a later save.
                const QString source = *stepPhoto;
                if (const auto kept = m_keptStepPhotos.constFind(source); kept != m_keptStepPhotos.cend() && localFileExists(*kept)) {
                    stepPhoto = *kept;
                } else {
                    QCoro::Task<QString> keeping = keepStepImage(source, isNew, m_services.documents, recipeId, m_services.clock);
                    stepPhoto = co_await std::move(keeping);
                    if (!guard) {
                        co_return;
                    }
                    m_keptStepPhotos.insert(source, *stepPhoto);
                }
            }
            QCoro::Task<std::optional<QString>> serverPathFor = stepServerPathFor(stepPhoto);
            const std::optional<QString> stepServerPath = co_await std::move(serverPathFor);
            if (!guard) {
                co_return;
            }
            stepRows.append(StepsCompanion { .id = QString(recipeId + u"_step_"_s + QString::number(i)),
                .recipeId = recipeId,
                .sortOrder = i,
                .instruction = step.text.trimmed(),
                .durationMinutes = step.durationMinutes,
                .imagePath = stepPhoto,
                .imageServerPath = stepServerPath,
                .notes = step.isHeader ? std::optional<QString>(editor::headingNotesText()) : std::nullopt });
        }

        const QString cookbookId = m_options.cookbookId.value_or(u"starter"_s);
        RecipesCompanion recipe {
            .title = m_title.trimmed(),
            .description = trimmedOrNull(m_description),
            .servings = trimmedOrNull(m_servings),
            .prepTimeMinutes = prepMinutes ? std::optional<qint64>(*prepMinutes) : std::nullopt,
            .cookTimeMinutes = cookMinutes ? std::optional<qint64>(*cookMinutes) : std::nullopt,
            .sourceUrl = trimmedOrNull(m_sourceUrl),
            .imagePath = photo,
            .courseId = m_courseId,
            .categoryId = m_categoryId,
            .rating = qint64(m_rating),
            .notes = trimmedOrNull(m_notes),
            .nutritionJson = nutritionJson,
        };
        if (isNew) {
            recipe.id = recipeId;
            recipe.cookbookId = cookbookId;
            recipe.imageServerPath = photoServerPath;
            recipe.lastViewedAt = m_services.clock.nowLocal();
        } else if (photoChanged) {
            recipe.imageServerPath = photoServerPath;
        }
        RecipeSavePlan plan { isNew, recipeId, recipe, ingredientRows, stepRows, m_tagIds };
        QCoro::Task<void> writing = m_services.database.transaction([plan](Executor &executor) { writeRecipe(executor, plan); });
        co_await std::move(writing);
        if (!guard) {
            co_return;
        }
        if (isNew) {
            m_committedId = recipeId;
            m_options.cookbookId = cookbookId;
            Q_EMIT storedChanged();
        }
        m_loadedImagePath = photo;
        m_imagePath = photo;
        m_importImageUrl = std::nullopt;

        QCoro::Task<std::optional<Recipe>> rereading = DaoEntry<RecipeDao>(m_services.database).run([recipeId](RecipeDao &dao) {
            return dao.getRecipeById(recipeId);
        });
        const std::optional<Recipe> storedRecipe = co_await std::move(rereading);
        if (!guard) {
            co_return;
        }
        recipeview::Collaboration *collaboration = m_services.collaboration;
        if (storedRecipe && collaboration && collaboration->canEditCookbook(storedRecipe->cookbookId())) {
            collaboration->markRecipeDirty(recipeId);
            collaboration->sync();
        }
        int linked = 0;
        if (isNew) {
            try {
                AppDatabase &database = m_services.database;
                QCoro::Task<QList<Ingredient>> readingRows = DaoEntry<RecipeDao>(database).run([recipeId](RecipeDao &dao) {
                    return dao.getIngredientsForRecipe(recipeId);
                });
                const QList<Ingredient> rows = co_await std::move(readingRows);
                QCoro::Task<AutoLinkResult> linking = SubRecipeAutoLinker::autoLinkIngredients(cookbookId, database, rows, recipeId);
                const AutoLinkResult result = co_await std::move(linking);
                linked = int(result.linkedTitles.size());
            } catch (...) {
                diag(u"AutoLink", u"Failed: "_s + errorText(std::current_exception()));
            }
            if (!guard) {
                co_return;
            }
        }
        QString message = isNew ? m_catalogue->successSaved() : m_catalogue->recipeUpdated();
        if (linked > 0) {
            message += u" · "_s + m_catalogue->autoLinkedSubRecipes(linked);
        }
        m_saving = false;
        Q_EMIT savingChanged();
        Q_EMIT saved(message, recipeId);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard) {
        co_return;
    }
    m_saving = false;
    Q_EMIT savingChanged();
    Q_EMIT saveFailed(m_catalogue->errorSavingRecipe(errorText(failure)));
}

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

QCoro::Task<> RecipeEditor::linkRecipe(QString lineId, QString recipeId)
{
    const QString id = storedId();
    if (id.isEmpty()) {
        co_return;
    }
    QPointer<RecipeEditor> guard(this);
    QCoro::Task<void> linking = DaoEntry<RecipeDao>(m_services.database).run([id, lineId, recipeId](RecipeDao &dao) {
        dao.addIngredientRecipeLink(id, lineId, recipeId);
    });
    co_await std::move(linking);
    if (!guard) {
        co_return;
    }
    QCoro::Task<> reloading = reloadLinks();
    co_await std::move(reloading);
}

QCoro::Task<> RecipeEditor::unlinkRecipe(QString lineId, QString recipeId)
{
    const QString id = storedId();
    if (id.isEmpty()) {
        co_return;
    }
    QPointer<RecipeEditor> guard(this);
    QCoro::Task<void> unlinking = DaoEntry<RecipeDao>(m_services.database).run([id, lineId, recipeId](RecipeDao &dao) {
        dao.removeIngredientRecipeLink(id, lineId, recipeId);
    });
    co_await std::move(unlinking);
    if (!guard) {
        co_return;
    }
    QCoro::Task<> reloading = reloadLinks();
    co_await std::move(reloading);
}

QCoro::Task<> RecipeEditor::copyAndLinkRecipe(QString lineId, QString recipeId, QString cookbookId)
{
    const QString id = storedId();
    if (id.isEmpty()) {
        co_return;
    }
    QPointer<RecipeEditor> guard(this);
    const QString copyId = newTimeId(u"recipe_", m_services.clock);
    QCoro::Task<bool> copying = DaoEntry<RecipeDao>(m_services.database).run([recipeId, copyId, cookbookId](RecipeDao &dao) {
        dao.duplicateRecipe(recipeId, { .newId = copyId, .targetCookbookId = cookbookId });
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
