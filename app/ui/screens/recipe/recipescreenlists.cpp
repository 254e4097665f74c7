/*
 * Turns one recipe into the ingredient and step rows that QML shows, and drives the cook bar and
 * the allergy warning. Data passes through two stages: rebuildTexts works out the scaled and
 * converted texts into m_ingredients and m_steps, then applyMarks adds ticks and folds to copies
 * of them and hands these to two RecipeSectionsModels. Each of those feeds one RecipeLinesModel
 * per section, and both kinds of model compare row keys with what they hold to report small
 * changes. User actions write to the shared marks, the scale or the dismissed warnings, and the
 * signals connected in the constructor bring the new state back.
 */
#include "app/ui/screens/recipe/recipescreenlists.h"

#include "app/data/localizedunits.h"
#include "app/l10n/applocalizations.h"
#include "app/platform/haptics.h"
#include "app/providers/dismissedallergywarnings.h"
#include "app/providers/settingsnotifier.h"
#include "app/router/routepaths.h"
#include "app/services/imageservice/photoreference.h"
#include "app/ui/neighbours/recipeneighbours.h"
#include "app/ui/screens/recipe/recipescreenlayout.h"
#include "app/ui/screens/recipe/recipescreenmodel.h"
#include "app/ui/screens/recipe/recipesections.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/files/fileexistscache.h"
#include "app/utils/ingredient/instructionscaling.h"
#include "app/utils/text/textutils.h"

#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// How a list of keyed rows becomes another: the runs of rows to remove (first and last row, the last
// run first, so that each run's rows are still where they were) and then the runs to insert (at
// their rows in the new list, the first run first). Kept rows in another order cannot be told so.
struct LineEdits
{
    // True when the kept keys differ in order or in number, as when a kept key stands twice on one
    // side only. The runs must not be applied then; the models reset instead.
    bool reordered = false;
    QList<std::pair<int, int>> removals;
    QList<std::pair<int, int>> insertions;
};

// The key is given as a pointer to member, so the same code reads Line::rowId, Entry::headerId and
// Section::headerId.
template<typename Row>
QStringList keysOfRows(const QList<Row> &rows, QString Row::*key)
{
    QStringList keys;
    keys.reserve(rows.size());
    for (const Row &row : rows) {
        keys.append(row.*key);
    }
    return keys;
}

// The runs of rows whose keys the other list lacks, in order.
QList<std::pair<int, int>> runsAbsentFrom(const QStringList &keys, const QSet<QString> &other)
{
    QList<std::pair<int, int>> runs;
    for (int row = 0; row < keys.size(); ++row) {
        if (other.contains(keys.at(row))) {
            continue;
        }
        // A row directly after the last run extends it. For the keys a, b, c, d and another list
        // holding just a, row 1 opens the run (1, 1), and rows 2 and 3 stretch it to (1, 3).
        if (!runs.isEmpty() && runs.constLast().second == row - 1) {
            runs.last().second = row;
        } else {
            runs.append({ row, row });
        }
    }
    return runs;
}

// From a, b, c, d to a, d, e, the kept keys are a, d on both sides, so nothing is reordered; the
// removal is (1, 2) and the insertion is (2, 2). Removing and then inserting in the given order
// leaves exactly the keys of the new list.
LineEdits lineEdits(const QStringList &before, const QStringList &after)
{
    const QSet<QString> beforeKeys(before.begin(), before.end());
    const QSet<QString> afterKeys(after.begin(), after.end());
    QStringList keptBefore = before;
    keptBefore.removeIf([&afterKeys](const QString &key) { return !afterKeys.contains(key); });
    QStringList keptAfter = after;
    keptAfter.removeIf([&beforeKeys](const QString &key) { return !beforeKeys.contains(key); });
    LineEdits edits;
    edits.reordered = keptBefore != keptAfter;
    edits.removals = runsAbsentFrom(before, afterKeys);
    // With the runs (0, 0) and (2, 3), removing row 0 first would move the second run's rows to 1
    // and 2, and the stored numbers would hit the wrong rows.
    std::reverse(edits.removals.begin(), edits.removals.end());
    edits.insertions = runsAbsentFrom(after, beforeKeys);
    return edits;
}

} // namespace

int RecipeLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

QVariant RecipeLinesModel::data(const QModelIndex &index, int role) const
{
    // An index that is invalid, belongs to another model or is out of range yields an empty value;
    // m_lines.at below needs a row that exists.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Line &line = m_lines.at(index.row());
    switch (role) {
    case RowIdRole:
        return line.rowId;
    case TickedRole:
        return line.ticked;
    case AmountRole:
        return line.amount;
    case UnitRole:
        return line.unit;
    case NameRole:
        return line.name;
    case EmojiRole:
        return line.emoji;
    case AllergenTooltipRole:
        return line.allergenTooltip;
    case LinksRole:
        return line.links;
    case NumberRole:
        return line.number;
    case TextRole:
        return line.text;
    case PhotoRole:
        return line.photo;
    case PhotoIsServerRole:
        return line.photoIsServer;
    case RowsBeforeRole:
        return line.rowsBefore;
    default:
        return {};
    }
}

QHash<int, QByteArray> RecipeLinesModel::roleNames() const
{
    return {
        { RowIdRole, "rowId" },
        { TickedRole, "ticked" },
        { AmountRole, "amount" },
        { UnitRole, "unit" },
        { NameRole, "name" },
        { EmojiRole, "emoji" },
        { AllergenTooltipRole, "allergenTooltip" },
        { LinksRole, "links" },
        { NumberRole, "number" },
        { TextRole, "text" },
        { PhotoRole, "photo" },
        { PhotoIsServerRole, "photoIsServer" },
        { RowsBeforeRole, "rowsBefore" },
    };
}

void RecipeLinesModel::setLines(QList<Line> lines)
{
    // Known before any line goes in: a line's delegate reads it as it is made.
    int rows = 0;
    // Spans of 1, 5 and 1 give rowsBefore 0, 1 and 6, whatever the caller had put there. The value
    // takes part in Line's comparison, so a line whose predecessors grew is reported as changed
    // below even if its own content is the same.
    for (Line &line : lines) {
        line.rowsBefore = rows;
        rows += line.span;
    }
    const qsizetype countBefore = m_lines.size();
    const LineEdits edits = lineEdits(keysOfRows(m_lines, &Line::rowId), keysOfRows(lines, &Line::rowId));
    if (edits.reordered) {
        beginResetModel();
        m_lines = std::move(lines);
        endResetModel();
    } else {
        // Each run is announced before the list changes and closed right after it, as Qt requires:
        // attached views and proxies must see a row count that fits the announced change.
        for (const auto &[first, last] : edits.removals) {
            beginRemoveRows({}, first, last);
            m_lines.remove(first, last - first + 1);
            endRemoveRows();
        }
        // Just the kept lines are left now. Runs come in ascending order, so everything before a
        // run already stands at its final row and the new list's row numbers can be used as they
        // are.
        for (const auto &[first, last] : edits.insertions) {
            beginInsertRows({}, first, last);
            for (int row = first; row <= last; ++row) {
                m_lines.insert(row, lines.at(row));
            }
            endInsertRows();
        }
        // Both lists now hold the same keys in the same order, so they can be compared by
        // position. Lines just inserted are already equal and send nothing; a tick on one line
        // sends one dataChanged.
        for (qsizetype row = 0; row < lines.size(); ++row) {
            if (!(lines.at(row) == m_lines.at(row))) {
                m_lines[row] = lines.at(row);
                const QModelIndex changed = index(static_cast<int>(row));
                Q_EMIT dataChanged(changed, changed);
            }
        }
    }
    // Compares the net size: a line replaced by another one changes rows but not the count, and so
    // sends no countChanged.
    if (m_lines.size() != countBefore) {
        Q_EMIT countChanged();
    }
}

const QList<RecipeLinesModel::Line> &RecipeLinesModel::lines() const
{
    return m_lines;
}

namespace {

QVariant roleValue(const QAbstractListModel &model, int row, const QString &role)
{
    // Looks the role up by its name. The role numbers start above Qt::UserRole, so -1 cannot be
    // one of them and marks an unknown name, which gives an empty value. A row out of range gives
    // one too, because index() is then invalid and data() rejects it.
    const QHash<int, QByteArray> roles = model.roleNames();
    const int key = roles.key(role.toUtf8(), -1);
    return key < 0 ? QVariant() : model.data(model.index(row), key);
}

} // namespace

QVariant RecipeLinesModel::valueAt(int row, const QString &role) const
{
    return roleValue(*this, row, role);
}

// The line models are also children of this model. Deleting one takes it out of the parent's child
// list, so QObject's destructor does not delete it again; models still waiting for deleteLater are
// freed there as children.
RecipeSectionsModel::~RecipeSectionsModel()
{
    for (const Entry &entry : std::as_const(m_entries)) {
        delete entry.lines;
    }
}

int RecipeSectionsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant RecipeSectionsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Entry &entry = m_entries.at(index.row());
    switch (role) {
    case HeaderIdRole:
        return entry.headerId;
    case TitleRole:
        return entry.title;
    case FoldedRole:
        return entry.folded;
    case DoneRole:
        return entry.done;
    case CountRole:
        return entry.lines->rowCount();
    case LinesRole:
        // Hands out a pointer, not a copy. The same line model stays in place while its section is
        // kept, so a view bound to it follows later changes through that model's own signals.
        return QVariant::fromValue(entry.lines);
    case RowsBeforeRole:
        return entry.rowsBefore;
    default:
        return {};
    }
}

QHash<int, QByteArray> RecipeSectionsModel::roleNames() const
{
    return {
        { HeaderIdRole, "headerId" },
        { TitleRole, "title" },
        { FoldedRole, "folded" },
        { DoneRole, "done" },
        { CountRole, "count" },
        { LinesRole, "lines" },
        { RowsBeforeRole, "rowsBefore" },
    };
}

// The line model is filled before the entry becomes visible, so a new section appears with its
// rows at once. Its parent is this model, which also keeps the QML engine from taking ownership
// when linesAt returns it.
RecipeSectionsModel::Entry RecipeSectionsModel::makeEntry(const Section &section, int rowsBefore)
{
    auto *lines = new RecipeLinesModel(this);
    lines->setLines(section.lines);
    return { .headerId = section.headerId, .title = section.title, .folded = section.folded, .done = section.done, .rowsBefore = rowsBefore, .lines = lines };
}

void RecipeSectionsModel::setSections(const QList<Section> &sections)
{
    // Known before any row goes in: a section's delegate reads it as it is made.
    QList<int> rowsBefore;
    int rows = 0;
    // A folded section adds nothing for the sections after it. With line spans adding up to 3, 4
    // (folded) and 2, the three sections get 0, 3 and 3.
    for (const Section &section : sections) {
        rowsBefore.append(rows);
        if (!section.folded) {
            for (const RecipeLinesModel::Line &line : section.lines) {
                rows += line.span;
            }
        }
    }
    const qsizetype countBefore = m_entries.size();
    // Sections are matched by heading id. The section before the first heading has the empty
    // string as its key and is kept from one state to the next like the others.
    const LineEdits edits = lineEdits(keysOfRows(m_entries, &Entry::headerId), keysOfRows(sections, &Section::headerId));
    // Delegates of the sections that go may still hold their rows until they go.
    QList<RecipeLinesModel *> gone;
    // A reset makes new line models for all sections, kept ones included, so pointers fetched
    // before it must be fetched again.
    if (edits.reordered) {
        beginResetModel();
        for (const Entry &entry : std::as_const(m_entries)) {
            gone.append(entry.lines);
        }
        m_entries.clear();
        for (qsizetype row = 0; row < sections.size(); ++row) {
            m_entries.append(makeEntry(sections.at(row), rowsBefore.at(row)));
        }
        endResetModel();
    } else {
        for (const auto &[first, last] : edits.removals) {
            beginRemoveRows({}, first, last);
            // The pointers have to be collected before the entries are dropped, since an entry
            // does not delete its line model when it goes.
            for (int row = first; row <= last; ++row) {
                gone.append(m_entries.at(row).lines);
            }
            m_entries.remove(first, last - first + 1);
            endRemoveRows();
        }
        for (const auto &[first, last] : edits.insertions) {
            beginInsertRows({}, first, last);
            for (int row = first; row <= last; ++row) {
                m_entries.insert(row, makeEntry(sections.at(row), rowsBefore.at(row)));
            }
            endInsertRows();
        }
        // Entries and sections now match one to one by heading id, so the id itself needs no
        // update. Sections just inserted already carry these values and send nothing.
        for (qsizetype row = 0; row < sections.size(); ++row) {
            const Section &section = sections.at(row);
            Entry &entry = m_entries[row];
            const int linesBefore = entry.lines->rowCount();
            // The rows are updated first. The line counts before and after can then be compared,
            // and whoever reacts to the dataChanged below already finds the new rows.
            entry.lines->setLines(section.lines);
            QList<int> roles;
            if (entry.title != section.title || entry.folded != section.folded || entry.done != section.done || linesBefore != entry.lines->rowCount()) {
                entry.title = section.title;
                entry.folded = section.folded;
                entry.done = section.done;
                // LinesRole is left out because the line model is still the same object; its own
                // signals have told of changes within it.
                roles = { TitleRole, FoldedRole, DoneRole, CountRole };
            }
            // Checked apart from the rest: folding one section changes rowsBefore of those after
            // it, whose title and marks stay as they are.
            if (entry.rowsBefore != rowsBefore.at(row)) {
                entry.rowsBefore = rowsBefore.at(row);
                roles.append(RowsBeforeRole);
            }
            if (!roles.isEmpty()) {
                const QModelIndex changed = index(static_cast<int>(row));
                Q_EMIT dataChanged(changed, changed, roles);
            }
        }
    }
    // Deletion waits for the event loop, after the row signals have been handled.
    for (RecipeLinesModel *lines : std::as_const(gone)) {
        lines->deleteLater();
    }
    if (m_entries.size() != countBefore) {
        Q_EMIT countChanged();
    }
}

RecipeLinesModel *RecipeSectionsModel::linesAt(int section) const
{
    // The returned model stays owned by this one. Null for a section out of range.
    return section >= 0 && section < m_entries.size() ? m_entries.at(section).lines : nullptr;
}

QVariant RecipeSectionsModel::valueAt(int section, const QString &role) const
{
    return roleValue(*this, section, role);
}

RecipeScreenLists::RecipeScreenLists(Parts parts, QObject *parent) : QObject(parent), m_parts(std::move(parts))
{
    RecipeScreenModel &model = m_parts.model;
    // The texts are rebuilt before cookBarChanged goes out, and the allergy warning comes last.
    // The same handler serves settings changes because the allergens and the ingredient layout are
    // read from the settings.
    const auto textsChanged = [this] {
        rebuildTexts();
        Q_EMIT cookBarChanged();
        updateAllergy();
    };
    connect(&model, &RecipeScreenModel::recipeChanged, this, textsChanged);
    connect(&model, &RecipeScreenModel::scaleChanged, this, textsChanged);
    connect(&model, &RecipeScreenModel::conversionChanged, this, textsChanged);
    connect(&m_parts.settings, &SettingsNotifier::settingsChanged, this, textsChanged);
    // The marks are shared between recipes, so changes to another recipe's marks are ignored. A
    // tick goes straight to applyMarks, which saves working out every text again.
    const auto marksChanged = [this](const QString &id) {
        if (id == recipeId()) {
            applyMarks();
        }
    };
    connect(&m_parts.ticks, &recipeview::RecipeMarks::changed, this, marksChanged);
    connect(&m_parts.folds, &recipeview::RecipeMarks::changed, this, marksChanged);
    connect(&m_parts.dismissed, &DismissedAllergyWarningsNotifier::changed, this, &RecipeScreenLists::updateAllergy);
    // No signal announces the state that the model already has, so the first build is done here.
    rebuildTexts();
    updateAllergy();
}

RecipeScreenLists::~RecipeScreenLists() = default;

QString RecipeScreenLists::recipeId() const
{
    return m_parts.model.recipeId();
}

// Has to be called from outside when the language changes: none of the connections made in the
// constructor reports a new catalogue.
void RecipeScreenLists::refresh()
{
    rebuildTexts();
    Q_EMIT cookBarChanged();
    updateAllergy();
}

namespace {

// Flattens each linked recipe into a map that QML can read. Missing optional fields become empty
// strings. The title is given twice, once normalised for showing and once as stored.
QVariantList linkEntries(const QList<RecipeLinkInfo> &links)
{
    QVariantList entries;
    for (const RecipeLinkInfo &link : links) {
        const Recipe &recipe = link.recipe;
        entries.append(QVariantMap {
            { u"id"_s, recipe.id() },
            { u"title"_s, normalizeTitle(recipe.title()).title },
            { u"storedTitle"_s, recipe.title() },
            { u"imagePath"_s, recipe.imagePath().value_or(QString()) },
            { u"courseId"_s, recipe.courseId().value_or(QString()) },
            { u"categoryId"_s, recipe.categoryId().value_or(QString()) },
            { u"location"_s, routepaths::recipe(recipe.id()) },
        });
    }
    return entries;
}

// A step photo shows when it is a server photo or a file that can be shown; a web address counts as
// present unlooked.
bool stepPhotoShows(const QString &path)
{
    // The server check comes first, so the file cache is not asked about server paths.
    return !path.isEmpty() && (images::isServerPath(path) || FileExistsCache::shared().exists(path));
}

} // namespace

// Fills m_ingredients and m_steps with everything that does not depend on ticks or folds, then
// lets applyMarks publish them. It must run again whenever the scale, the conversion, the
// settings, the catalogue or the recipe changes, since the stored texts are finished strings.
void RecipeScreenLists::rebuildTexts()
{
    const RecipeScreenModel &model = m_parts.model;
    const AppLocalizations &catalogue = m_parts.catalogue();
    const LocalizedUnits units(catalogue);
    const AppSettings &settings = m_parts.settings.settings();
    const double scale = model.scale();
    const UnitConversion conversion = model.conversion();
    const IngredientLinksMap &links = model.ingredientLinks();

    m_ingredients.clear();
    // Rows are grouped in the model's sorted order, whereas the names for scaling further down
    // come from its unsorted list.
    for (const recipeview::Section<Ingredient> &section : recipeview::groupSections(model.sortedIngredients())) {
        RecipeSectionsModel::Section shown;
        // A section without a heading keeps an empty headerId; applyMarks relies on that to leave
        // it unfolded and never done.
        if (section.header) {
            shown.headerId = section.header->id();
            shown.title = section.header->name();
        }
        for (const Ingredient &ingredient : section.items) {
            const recipeview::IngredientLineText text = recipeview::ingredientLineText(ingredient, scale, conversion, units);
            const QStringList allergens = recipeview::allergensOfLine(ingredient.name(), settings.allergens);
            shown.lines.append({
                .rowId = ingredient.id(),
                .amount = text.amount,
                .unit = text.unit,
                .name = text.name,
                .emoji = text.emoji,
                .allergenTooltip = allergens.isEmpty() ? QString() : catalogue.allergenContains() + u": "_s + allergens.join(u", "_s),
                .links = linkEntries(links.value(ingredient.id())),
                .span = 1 + static_cast<int>(links.value(ingredient.id()).size()),
            });
        }
        m_ingredients.append(std::move(shown));
    }

    const QStringList names = recipescreen::ingredientNamesForScaling(model.ingredients());
    m_steps.clear();
    for (const recipeview::Section<Step> &section : recipeview::groupSections(model.steps())) {
        RecipeSectionsModel::Section shown;
        if (section.header) {
            shown.headerId = section.header->id();
            shown.title = section.header->instruction();
        }
        // Numbering starts again at 1 in each section.
        int number = 0;
        for (const Step &step : section.items) {
            const QString photo = step.imagePath().value_or(QString());
            const bool photoShows = stepPhotoShows(photo);
            // At a scale of exactly 1 the instruction is shown as stored, without going through
            // the scaling. A photo that cannot be shown leaves the path empty and the span at 1,
            // so no height is reckoned for it.
            shown.lines.append({
                .rowId = step.id(),
                .number = ++number,
                .text = scale != 1 ? scaleInstructionText(step.instruction(), names, scale) : step.instruction(),
                .photo = photoShows ? photo : QString(),
                .photoIsServer = photoShows && images::isServerPath(photo),
                .span = photoShows ? 5 : 1,
            });
        }
        m_steps.append(std::move(shown));
    }
    applyMarks();
    // Sent after both section models are up to date, for the properties that read the recipe model
    // or the settings directly, such as notes and columnar.
    Q_EMIT changed();
}

// Publishes the prepared sections with the current ticks and folds. The section models work out
// the differences, so it may be called after any change of marks.
void RecipeScreenLists::applyMarks()
{
    const QSet<QString> ticks = m_parts.ticks.marksOf(recipeId());
    const QSet<QString> folds = m_parts.folds.marksOf(recipeId());
    // Takes the sections by value: m_ingredients and m_steps stay free of marks, and each call
    // starts from the same texts.
    const auto marked = [&ticks, &folds](QList<RecipeSectionsModel::Section> sections, bool canBeDone) {
        for (RecipeSectionsModel::Section &section : sections) {
            // Starts as false for a section without lines, so an empty headed section does not
            // count as done.
            bool allTicked = !section.lines.isEmpty();
            for (RecipeLinesModel::Line &line : section.lines) {
                line.ticked = ticks.contains(line.rowId);
                allTicked = allTicked && line.ticked;
            }
            const bool headed = !section.headerId.isEmpty();
            section.folded = headed && folds.contains(section.headerId);
            section.done = canBeDone && headed && allTicked;
        }
        return sections;
    };
    // Just ingredient sections can be done; step sections fold, but are not marked done when all
    // their steps are ticked.
    m_ingredientSections.setSections(marked(m_ingredients, true));
    m_stepSections.setSections(marked(m_steps, false));
}

RecipeSectionsModel *RecipeScreenLists::ingredientSections()
{
    return &m_ingredientSections;
}

RecipeSectionsModel *RecipeScreenLists::stepSections()
{
    return &m_stepSections;
}

bool RecipeScreenLists::ingredientsEmpty() const
{
    return m_parts.model.ingredients().isEmpty();
}

bool RecipeScreenLists::hasSteps() const
{
    return !m_parts.model.steps().isEmpty();
}

bool RecipeScreenLists::instructionsEmpty() const
{
    return !hasSteps() && notes().isEmpty();
}

QString RecipeScreenLists::notes() const
{
    const std::optional<Recipe> &recipe = m_parts.model.recipe();
    return recipe ? recipe->notes().value_or(QString()) : QString();
}

bool RecipeScreenLists::isColumnar() const
{
    return m_parts.settings.settings().ingredientLayout == IngredientLayout::Columnar;
}

void RecipeScreenLists::toggleIngredient(const QString &rowId)
{
    const QString id = recipeId();
    // The marks are read again after the toggle, so the check below includes the new state of this
    // row.
    m_parts.ticks.toggle(id, rowId);
    // Ticking the last open line of a headed section folds it; unticking never unfolds.
    const QSet<QString> ticks = m_parts.ticks.marksOf(id);
    for (const RecipeSectionsModel::Section &section : std::as_const(m_ingredients)) {
        const bool holdsRow
            = std::any_of(section.lines.begin(), section.lines.end(), [&rowId](const RecipeLinesModel::Line &line) { return line.rowId == rowId; });
        if (!holdsRow) {
            continue;
        }
        // Asks the marks and not line.ticked, because the lines in m_ingredients never carry
        // ticks. After an untick this row is missing from the marks, so the fold is left alone.
        const bool allTicked
            = std::all_of(section.lines.begin(), section.lines.end(), [&ticks](const RecipeLinesModel::Line &line) { return ticks.contains(line.rowId); });
        if (!section.headerId.isEmpty() && allTicked) {
            // Sets the mark instead of toggling it: a toggle would open a section that is already
            // folded.
            m_parts.folds.ensureMarked(id, section.headerId);
        }
        break;
    }
}

void RecipeScreenLists::toggleStep(const QString &rowId)
{
    m_parts.ticks.toggle(recipeId(), rowId);
}

void RecipeScreenLists::toggleFold(const QString &headerId)
{
    if (!headerId.isEmpty()) {
        m_parts.folds.toggle(recipeId(), headerId);
    }
}

namespace {

// Empty both when no recipe is loaded and when the recipe states no servings; the cook bar treats
// the two alike.
std::optional<QString> servingsOf(const RecipeScreenModel &model)
{
    return model.recipe() ? model.recipe()->servings() : std::nullopt;
}

} // namespace

QString RecipeScreenLists::cookBarLabel() const
{
    return recipeview::cookbar::label(servingsOf(m_parts.model).value_or(QString()), m_parts.model.scale());
}

bool RecipeScreenLists::canStepDown() const
{
    return recipeview::cookbar::canStepDown(m_parts.model.scale(), recipeview::cookbar::base(servingsOf(m_parts.model)));
}

bool RecipeScreenLists::isScaled() const
{
    // The tolerance keeps small rounding errors left by stepping the scale up and down from
    // counting as scaled: 1.0005 does not, 1.01 does.
    return std::abs(m_parts.model.scale() - 1) > 0.001;
}

void RecipeScreenLists::stepServings(int delta)
{
    if (m_parts.model.isLoading()) {
        return;
    }
    if (Haptics *haptics = m_parts.haptics()) {
        haptics->selectionClick();
    }
    // Just the sign of delta counts, so 3 makes the same single step as 1. The label and the texts
    // follow through the model's scaleChanged.
    m_parts.model.setScale(recipeview::cookbar::step(m_parts.model.scale(), recipeview::cookbar::base(servingsOf(m_parts.model)), delta > 0 ? 1 : -1));
}

void RecipeScreenLists::startCooking()
{
    // Fetched at each call and possibly null; screens may be unset as well. In either case, or
    // while the recipe is loading, the call does nothing.
    recipeview::RecipeNeighbours *neighbours = m_parts.neighbours();
    if (!m_parts.model.isLoading() && neighbours && neighbours->screens) {
        neighbours->screens->launchCookingMode(recipeId(), m_parts.model.scale());
    }
}

int RecipeScreenLists::allergyShown() const
{
    return m_allergyShown;
}

QString RecipeScreenLists::allergyText() const
{
    return m_allergyText;
}

// Works the warning out from the chosen allergens, the dismissals for this recipe, the ingredient
// names and the two flags kept here. It can be called after any change of these, because the
// signal goes out just when the state or the text differs from what is shown.
void RecipeScreenLists::updateAllergy()
{
    QStringList names;
    for (const Ingredient &ingredient : m_parts.model.ingredients()) {
        names.append(ingredient.name());
    }
    const recipeview::AllergyWarning warning = recipeview::allergyWarning({
        .chosenKeys = m_parts.settings.settings().allergens,
        .dismissed = m_parts.dismissed.dismissedFor(recipeId()),
        .ingredientNames = names,
        .closed = m_closed,
        .questionOpen = m_questionOpen,
    });
    const AppLocalizations &catalogue = m_parts.catalogue();
    QStringList shownNames;
    for (const QString &key : warning.keys) {
        shownNames.append(allergens::localizedNameOfKey(key, catalogue));
    }
    const int shown = static_cast<int>(warning.shown);
    const QString text = shownNames.isEmpty() ? QString() : catalogue.allergyWarningContains() + u' ' + shownNames.join(u", "_s);
    if (shown != m_allergyShown || text != m_allergyText) {
        m_allergyShown = shown;
        m_allergyText = text;
        Q_EMIT allergyChanged();
    }
}

void RecipeScreenLists::closeAllergyWarning()
{
    // Nothing in this class clears m_closed, so the card stays closed for the life of this object.
    // The question takes its place until it is answered.
    m_closed = true;
    m_questionOpen = true;
    updateAllergy();
}

void RecipeScreenLists::answerAllergyQuestion(bool turnOff)
{
    // A second answer, or one given before the question was asked, has no effect.
    if (!m_questionOpen) {
        return;
    }
    // Cleared before the dismissal is stored, so an updateAllergy set off by the dismissal's
    // changed signal already finds the question answered.
    m_questionOpen = false;
    if (turnOff) {
        // The allergens chosen now; a key the list does not know is left out.
        QList<Allergen> chosen;
        for (const QString &key : m_parts.settings.settings().allergens) {
            if (const std::optional<Allergen> allergen = allergens::fromKey(key)) {
                chosen.append(*allergen);
            }
        }
        m_parts.dismissed.dismissForRecipe(recipeId(), chosen);
        m_parts.snackbar.info(m_parts.catalogue().allergyDisabledForRecipe());
    }
    // Needed for the answer no as well, which stores nothing and so sets off no signal that would
    // take the question away.
    updateAllergy();
}

void RecipeScreenLists::openAllergySettings()
{
    Q_EMIT routeRequested(u"/settings/allergies"_s);
}

} // namespace bw

#include "moc_recipescreenlists.cpp"
