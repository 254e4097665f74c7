/*
 * Turns the pantry's match list into the rows, chips, menus and texts of the cook-from-pantry
 * screen. follow() ties the model to its services; after that a new match list runs through
 * countUsable(), scope() and list(), then show() redraws the texts and emits drawn. A course or
 * cookbook choice enters at scope(), a filter choice at list(). The steps pass on places in
 * m_matches, so m_usable and m_scoped have a meaning only with the list they were counted from,
 * and the order of the steps must hold.
 */
#include "app/ui/screens/pantry/pantrycookingmodel.h"

#include "app/data/categorydata.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/platform/clock.h"
#include "app/router/routepaths.h"
#include "app/services/pantry/pantrystate.h"
#include "app/ui/screens/pantrycooking/pantrycookingactions.h"
#include "app/ui/screens/pantrycooking/recipelibraryprovider.h"
#include "app/utils/text/textutils.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Between the parts of the subtitle, the coverage and the banner: two spaces, a middle dot, two spaces.
const QString separator = u"  \u00B7  "_s;
// Between a choice's name and its count.
const QString countGap = u"  "_s;
constexpr int shownPills = 4;

// The filters in the chips' order, with the values the chips carry.
struct FilterName
{
    pantry::PantryFilter filter;
    QStringView value;
};
// A filter's position here is also its index in m_chipCounts and in the labels of drawChoices(),
// and both loops over the chips run to 3. A filter added or moved has to be changed in all of
// these together.
constexpr FilterName filterNames[] = {
    { pantry::PantryFilter::All, u"all" },
    { pantry::PantryFilter::ReadyNow, u"readyNow" },
    { pantry::PantryFilter::MissingFew, u"missingFew" },
};

} // namespace

// Builds all texts anew on each call, which is why the tiles model calls it only for a row that is
// read and stores no tiles.
PantryMatchTile PantryMatchTile::of(const pantry::PantryRecipeMatch &match, const AppLocalizations &texts)
{
    const Recipe &recipe = match.libraryRecipe->recipe;
    PantryMatchTile tile;
    tile.key = recipe.id();
    tile.location = routepaths::recipe(recipe.id());
    tile.title = normalizeTitle(recipe.title()).title;
    tile.fullTitle = recipe.title();
    tile.imagePath = recipe.imagePath().value_or(QString());
    tile.courseId = recipe.courseId().value_or(QString());
    tile.categoryId = recipe.categoryId().value_or(QString());
    tile.favourite = match.libraryRecipe->anyFavourite;
    tile.coverage = match.coverage();
    tile.ready = match.readyNow();
    // Halves round away from zero: 1 of 8 is 13 %.
    tile.coverageText = tile.ready
        ? texts.pantryCookFilterReady()
        : texts.pantryCookCovered(match.coveredLines, match.countedLines) + separator + QString::number(qint64(std::round(tile.coverage * 100))) + u'%';
    const QStringList used = match.pantryItemsUsed();
    if (!used.isEmpty()) {
        tile.fromPantry = texts.pantryCookFromPantry(used.join(u", "_s));
        QStringList lines;
        // A use without pantry items has no item to name, so it gets no line in the tip.
        for (const pantry::PantryUse &use : match.fromPantry) {
            if (!use.pantryItems.isEmpty()) {
                lines.append(texts.pantryCookLineFrom(use.line.name, use.pantryItems.join(u", "_s)));
            }
        }
        tile.fromPantryTip = lines.join(u'\n');
    }
    // Decided by the count of missing lines, not by the foods named. Missing optional foods do not
    // enter here, so a row can name them and still have nothing to buy.
    tile.hasMissing = match.missingLineCount > 0;
    if (tile.hasMissing) {
        const QStringList foods = match.missingFoods();
        // With 6 foods, mid() takes the first 4 and the rest is told as 6 - 4 = 2 more. With 3
        // foods it takes all 3 and moreMissing stays empty.
        tile.missingPills = foods.mid(0, shownPills);
        if (foods.size() > shownPills) {
            tile.moreMissing = texts.pantryCookMoreMissing(int(foods.size()) - shownPills);
        }
    }
    if (!match.optionalMissing.isEmpty()) {
        tile.optionalMissing = texts.pantryCookOptionalMissing(match.optionalMissing.join(u", "_s));
    }
    return tile;
}

// An index out of range, or a call before setTexts(), gives a default tile rather than an error.
PantryMatchTile PantryMatchTilesModel::tile(int index) const
{
    return index >= 0 && index < m_rows.size() && m_texts ? PantryMatchTile::of(*m_rows[index].match, *m_texts) : PantryMatchTile();
}

// Searches the rows shown, one by one, so a recipe that the filters hide gives null. The pointer
// leads into the match list this model holds; do not keep it past the next show().
const pantry::PantryRecipeMatch *PantryMatchTilesModel::matchOf(const QString &key) const
{
    for (const Entry &entry : m_rows) {
        if (entry.match->libraryRecipe->recipe.id() == key) {
            return entry.match;
        }
    }
    return nullptr;
}

int PantryMatchTilesModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and a row has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PantryMatchTilesModel::data(const QModelIndex &index, int role) const
{
    const Entry *entry = rowAt(m_rows, index);
    // No role answers until setTexts() has been called, the key included.
    if (!entry || !m_texts) {
        return {};
    }
    switch (role) {
    case RowRole:
        return QVariant::fromValue(PantryMatchTile::of(*entry->match, *m_texts));
    case KeyRole:
        return entry->match->libraryRecipe->recipe.id();
    default:
        return {};
    }
}

QHash<int, QByteArray> PantryMatchTilesModel::roleNames() const
{
    return { { RowRole, "row" }, { KeyRole, "key" } };
}

// matches must not be null, since it is read at once, and each place must lie within it. The rows
// hold bare pointers into the list, so m_matches has to share its ownership for as long as they
// are shown.
void PantryMatchTilesModel::show(const std::shared_ptr<const QList<pantry::PantryRecipeMatch>> &matches, const QList<int> &places)
{
    QList<Entry> target;
    target.reserve(places.size());
    for (const int place : places) {
        target.append({ &matches->at(place), place });
    }
    // Within one list a place stands for one match, so the place can be the key and two entries
    // with the same place need no comparison.
    if (matches == m_matches) {
        publishCounted(
            m_rows, target, [](const Entry &entry) { return entry.place; }, [](const Entry &, const Entry &) { return true; }, matches->size());
    } else {
        // The rows shown point into the old list until the diff has replaced them. Each list matches
        // every recipe of its snapshot, and a new snapshot makes every recipe anew: when the new list
        // holds a recipe of the old, both are of one snapshot and a recipe is known by its address,
        // else by its id (hashing 100,000 ids holds this thread ten times as long).
        std::shared_ptr<const QList<pantry::PantryRecipeMatch>> old = std::exchange(m_matches, matches);
        // The order of the tests matters: there is no old list at the first call, and constFirst()
        // needs a list that is not empty. One shared recipe, found by its pointer, is enough to
        // tell that the snapshot is the same.
        const bool sameSnapshot = old && !old->isEmpty() && std::any_of(matches->cbegin(), matches->cend(), [&old](const pantry::PantryRecipeMatch &match) {
            return match.libraryRecipe == old->constFirst().libraryRecipe;
        });
        // Every row that stays may show another match now: one change over them all has the views read
        // again the few rows they show, where comparing each match would take as long as the diff.
        const auto same = [](const Entry &, const Entry &) { return true; };
        if (sameSnapshot) {
            publishCounted(
                m_rows, target, [](const Entry &entry) { return quintptr(entry.match->libraryRecipe.get()); }, same);
        } else {
            publishCounted(
                m_rows, target, [](const Entry &entry) { return entry.match->libraryRecipe->recipe.id(); }, same);
        }
        // Without rows there is no first and last index to report. The key role is left out
        // because a row that stays keeps its recipe, and with it its id.
        if (!m_rows.isEmpty()) {
            Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), { RowRole });
        }
        // Let go only after the diff and the signal: until then the replaced rows still pointed
        // into this list.
        releaseOnPool(std::move(old));
    }
}

// Keeps the pointer, not a copy, so the texts must live as long as they are in use here. The rows
// are reported as changed even for the same pointer, because a language switch may change the
// wording behind it.
void PantryMatchTilesModel::setTexts(const AppLocalizations *texts)
{
    m_texts = texts;
    if (!m_rows.isEmpty()) {
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), { RowRole });
    }
}

// Nothing is read here; all the set-up waits for follow(), which runs at each change of the
// services.
PantryCookingModel::PantryCookingModel(QObject *parent) : PantryViewModel(parent)
{
    connect(this, &PantryViewModel::servicesChanged, this, &PantryCookingModel::follow);
}

// Defined here, not in the header, because destroying m_actions needs the complete
// PantryCookingActions, which the header only declares.
PantryCookingModel::~PantryCookingModel()
{
    releaseOnPool(std::move(m_matches));
}

void PantryCookingModel::follow()
{
    // The connections of the previous services go first. Otherwise their states would go on
    // calling this model, and each further change of services would add another set of calls.
    for (const QMetaObject::Connection &connection : std::as_const(m_followed)) {
        disconnect(connection);
    }
    m_followed.clear();
    // Cleared before the early return below, so that without services no pointer to the former
    // ones remains.
    m_matchesState = nullptr;
    m_cookbooks = nullptr;
    m_actions.reset();
    PantryServices *services = this->services();
    if (!services) {
        return;
    }
    const PantryServices::Dependencies::Cooking &cooking = services->cooking();
    m_matchesState = services->matches();
    // The cookbook source and the maker of actions may both be absent. The null this leaves is
    // tested wherever m_cookbooks or m_actions is used.
    m_cookbooks = cooking.cookbooks ? cooking.cookbooks() : nullptr;
    m_actions = cooking.makeActions ? cooking.makeActions() : nullptr;
    if (m_matchesState) {
        m_followed.append(connect(m_matchesState, &ObservableStateBase::changed, this, &PantryCookingModel::matchesChanged));
    }
    if (m_cookbooks) {
        m_followed.append(connect(m_cookbooks, &ObservableStateBase::changed, this, &PantryCookingModel::cookbooksChanged));
    }
    // The tiles need this connection of their own because they word themselves when read. The
    // chips and menus get their new words from redraw().
    m_followed.append(connect(&services->catalogue(), &Catalogue::languageChanged, this, [this] { m_tiles.setTexts(&texts()); }));
    m_tiles.setTexts(&services->texts());
    // The library's cookbook is read once, as the screen opens.
    if (!m_defaultSettled && !m_defaultCookbook) {
        const QString selected = cooking.selectedCookbookId ? cooking.selectedCookbookId() : QString();
        // An empty id leaves nothing to wait for, so the default is settled at once. Otherwise the
        // id is kept until the cookbooks are loaded. From here on, a default that is not settled
        // has an id, which cookbooksChanged() relies on.
        if (selected.isEmpty()) {
            m_defaultSettled = true;
        } else {
            m_defaultCookbook = selected;
        }
    }
    // Makes matchesChanged() take any list it finds as new and count it, even if it is the very
    // list held before.
    m_matches.reset();
    matchesChanged();
    cookbooksChanged();
}

// Null stands both for no cookbook state and for a list not loaded yet. The pointer leads into the
// state's own value, so it is fetched again for each use and not stored.
const QList<Cookbook> *PantryCookingModel::loadedCookbooks() const
{
    return m_cookbooks && m_cookbooks->value() ? &*m_cookbooks->value() : nullptr;
}

void PantryCookingModel::matchesChanged()
{
    // A state without a value reads as a null list. Lists are compared by address below, not by
    // content.
    std::shared_ptr<const QList<pantry::PantryRecipeMatch>> matches = m_matchesState ? m_matchesState->value().value_or(nullptr) : nullptr;
    if (matches == m_matches) {
        // A failure or a new ranking under way: the list shown stays.
        show();
        return;
    }
    // The tiles model holds its own share of the old list, so its rows stay valid until rescope()
    // hands it the new one.
    releaseOnPool(std::exchange(m_matches, std::move(matches)));
    // Has to come before rescope(), which picks from m_usable and would otherwise apply old places
    // to the new list.
    countUsable();
    rescope();
}

void PantryCookingModel::cookbooksChanged()
{
    const QList<Cookbook> *cookbooks = loadedCookbooks();
    if (!cookbooks) {
        show();
        return;
    }
    const auto holds = [cookbooks](const QString &id) {
        return std::any_of(cookbooks->cbegin(), cookbooks->cend(), [&id](const Cookbook &cookbook) { return cookbook.id() == id; });
    };
    // Kept to tell at the end whether the default or a deletion changed the choice. If not, the
    // rows are still right and only the labels, such as a renamed cookbook, are drawn again.
    const std::optional<QString> chosen = m_cookbookId;
    if (!m_defaultSettled) {
        // Settled by the first loaded list, whatever it holds. If that list has one cookbook and a
        // second comes later, the choice stays at all cookbooks.
        m_defaultSettled = true;
        if (cookbooks->size() >= 2 && holds(*m_defaultCookbook)) {
            m_cookbookId = m_defaultCookbook;
        }
        m_defaultCookbook.reset();
    }
    if (m_cookbookId && !holds(*m_cookbookId)) {
        m_cookbookId.reset();
    }
    if (m_cookbookId != chosen) {
        rescope();
    } else {
        show();
    }
}

// Goes once through the whole match list, so the counts for the menus need no further pass. They
// ignore the choices: picking a course does not change the number beside a cookbook.
void PantryCookingModel::countUsable()
{
    m_usable.clear();
    m_usableCourse.clear();
    m_courseKeys.clear();
    m_courseCounts.clear();
    m_cookbookCounts.clear();
    if (!m_matches) {
        return;
    }
    // Most recipes share a few course texts: each text is made a key once.
    QHash<QString, int> courseOfText;
    // Different course texts can lead to the same key, so the places of the keys are looked up
    // apart from the texts.
    QHash<QString, int> placeOfKey;
    for (int place = 0; place < m_matches->size(); ++place) {
        const pantry::PantryRecipeMatch &match = m_matches->at(place);
        if (!match.usesPantry()) {
            continue;
        }
        m_usable.append(place);
        // Stays -1 for a recipe without a course and for a text that yields no key.
        int course = -1;
        if (const std::optional<QString> &text = match.libraryRecipe->recipe.courseId()) {
            const auto known = courseOfText.constFind(*text);
            if (known != courseOfText.cend()) {
                course = *known;
            } else {
                if (const std::optional<QString> key = pantry::canonicalCourseKey(text)) {
                    // An unseen key gets the current size as its place, which marks it as new.
                    // With two keys known, a third gets 2, equals the size and is appended at
                    // place 2, while the second key gives 1 and adds nothing.
                    course = int(placeOfKey.value(*key, int(m_courseKeys.size())));
                    if (course == m_courseKeys.size()) {
                        placeOfKey.insert(*key, course);
                        m_courseKeys.append(*key);
                        m_courseCounts.push_back(0);
                    }
                }
                // Stores -1 too, so a text without a key is not tried again.
                courseOfText.insert(*text, course);
            }
        }
        // Appended for each usable match, course or not, to keep m_usableCourse in step with
        // m_usable.
        m_usableCourse.push_back(course);
        if (course >= 0) {
            ++m_courseCounts[std::size_t(course)];
        }
        // A recipe in two cookbooks counts for both, so these counts can add up to more than the
        // usable matches.
        for (const QString &cookbookId : match.libraryRecipe->cookbookIds) {
            ++m_cookbookCounts[cookbookId];
        }
    }
}

void PantryCookingModel::scope()
{
    m_scoped.clear();
    // Reset before the early returns, so that the chips show 0 when nothing is in scope.
    std::fill(std::begin(m_chipCounts), std::end(m_chipCounts), 0);
    if (!m_matches) {
        return;
    }
    // A chosen course that no usable match has leaves nothing in scope.
    const int course = m_courseKey ? int(m_courseKeys.indexOf(*m_courseKey)) : -1;
    // Leaving here is needed: -1 in m_usableCourse means no course, so going on with -1 would let
    // the recipes without a course pass as the chosen one.
    if (m_courseKey && course < 0) {
        return;
    }
    for (qsizetype index = 0; index < m_usable.size(); ++index) {
        const int place = m_usable[index];
        if (m_courseKey && m_usableCourse[std::size_t(index)] != course) {
            continue;
        }
        const pantry::PantryRecipeMatch &match = m_matches->at(place);
        if (m_cookbookId && !match.libraryRecipe->cookbookIds.contains(*m_cookbookId)) {
            continue;
        }
        m_scoped.append(place);
        // Counted before m_filter is applied, so each chip tells how many rows it would give
        // within the chosen course and cookbook. A match counts for every filter that accepts it.
        for (int chip = 0; chip < 3; ++chip) {
            m_chipCounts[chip] += pantry::pantryFilterAccepts(filterNames[chip].filter, match) ? 1 : 0;
        }
    }
}

void PantryCookingModel::list()
{
    if (!m_matches) {
        // An empty list, not a null one, because the tiles model reads the list it is given.
        m_tiles.show(std::make_shared<const QList<pantry::PantryRecipeMatch>>(), {});
        return;
    }
    QList<int> places;
    places.reserve(m_scoped.size());
    for (const int place : std::as_const(m_scoped)) {
        if (pantry::pantryFilterAccepts(m_filter, m_matches->at(place))) {
            places.append(place);
        }
    }
    m_tiles.show(m_matches, places);
}

// For a change of the matches, the course or the cookbook.
void PantryCookingModel::rescope()
{
    scope();
    relist();
}

// Enough for a change of filter, as m_scoped does not depend on it. The rows come before the
// drawing, which asks the tiles for their count to word the empty result.
void PantryCookingModel::relist()
{
    list();
    show();
}

namespace {

template<typename Choice>
QVariantList variants(const QList<Choice> &choices)
{
    QVariantList list;
    for (const Choice &choice : choices) {
        list.append(QVariant::fromValue(choice));
    }
    return list;
}

} // namespace

// Needs services, which it reads without a test. It does not emit drawn itself, unlike show().
void PantryCookingModel::redraw()
{
    // What follows the pantry alone, read again only when the pantry or the language changes.
    const pantry::PantryState *state = services()->shown();
    m_itemCount = state ? int(state->names().size()) : 0;
    m_dueCount = state && m_itemCount > 0 ? int(state->dueAt(services()->clock().nowLocal()).size()) : 0;
    drawChoices();
}

// Tells the view even without services; the stored texts are then left as they were.
void PantryCookingModel::show()
{
    if (services()) {
        drawChoices();
    }
    Q_EMIT drawn();
}

void PantryCookingModel::drawChoices()
{
    const AppLocalizations &texts = this->texts();
    const pantry::PantryState *state = services()->shown();

    // An error counts only while there is no list: once matches are held, a later failure leaves
    // the results in place. A missing pantry state or match state shows as loading.
    if (!state || !m_matchesState || (!m_matches && m_matchesState->status() != ObservableStateBase::Status::Error)) {
        m_body = Body::Loading;
    } else if (!m_matches) {
        m_body = Body::Failed;
    } else {
        m_body = m_itemCount > 0 ? Body::Results : Body::EmptyPantry;
    }
    // The Failed body implies a match state, since a missing one has already led to Loading.
    m_errorText = m_body == Body::Failed ? texts.errorGeneric() + u": "_s + m_matchesState->errorText() : QString();

    const Cookbook *chosenCookbook = nullptr;
    if (const QList<Cookbook> *cookbooks = loadedCookbooks(); cookbooks && m_cookbookId) {
        for (const Cookbook &cookbook : *cookbooks) {
            chosenCookbook = cookbook.id() == *m_cookbookId ? &cookbook : chosenCookbook;
        }
    }
    m_subtitle.clear();
    m_dueBanner.clear();
    if (m_itemCount > 0) {
        // These totals follow the cookbook but not the course or the filter, so the subtitle can
        // name more recipes than there are rows.
        const QString usage = chosenCookbook ? texts.pantryCookRecipesInCookbookUsing(m_cookbookCounts.value(chosenCookbook->id()), chosenCookbook->name())
                                             : texts.pantryCookRecipesUsing(int(m_usable.size()));
        m_subtitle = texts.pantryCookItemsInPantry(m_itemCount) + separator + usage;
        if (m_dueCount > 0) {
            m_dueBanner = texts.pantryStillHaveTitle() + separator + texts.pantryItemsToCheck(m_dueCount);
        }
    }

    // In the order of filterNames, because one index reads both.
    const QString filterLabels[] = { texts.pantryCookFilterAll(), texts.pantryCookFilterReady(), texts.pantryCookFilterFew() };
    m_filterChoices.clear();
    for (int chip = 0; chip < 3; ++chip) {
        m_filterChoices.append({ .value = filterNames[chip].value.toString(),
            .label = filterLabels[chip] + countGap + QString::number(m_chipCounts[chip]),
            .selected = filterNames[chip].filter == m_filter });
    }

    struct Course
    {
        QString key;
        QString name;
        int count = 0;
    };
    const TaxonomyTranslator translator(texts);
    // A key that CourseData does not know is shown as it is.
    const auto nameOf = [&translator](const QString &key) { return CourseData::getById(key) ? translator.translateCourse(key) : key; };
    QList<Course> courses;
    for (qsizetype index = 0; index < m_courseKeys.size(); ++index) {
        courses.append({ m_courseKeys[index], nameOf(m_courseKeys[index]), m_courseCounts[std::size_t(index)] });
    }
    // A new match list may lack the chosen course. It is still offered, with the count 0, so the
    // menu keeps showing the choice that empties the list.
    if (m_courseKey && !m_courseKeys.contains(*m_courseKey)) {
        courses.append({ *m_courseKey, nameOf(*m_courseKey), 0 });
    }
    // By display name in UTF-16 code units, the same in every locale.
    std::stable_sort(courses.begin(), courses.end(), [](const Course &a, const Course &b) { return a.name < b.name; });
    m_courseChoices = { { .value = QString(), .label = texts.pantryCookAllCourses(), .selected = !m_courseKey } };
    m_courseLabel = texts.pantryCookAllCourses();
    for (const Course &course : std::as_const(courses)) {
        m_courseChoices.append({ .value = course.key, .label = course.name + countGap + QString::number(course.count), .selected = course.key == m_courseKey });
        // Keeps the all-courses text unless this course is the chosen one. Without a choice the
        // optional is empty and equals no key.
        m_courseLabel = course.key == m_courseKey ? course.name : m_courseLabel;
    }

    m_cookbookChoices = { { .value = QString(), .label = texts.pantryCookAllCookbooks(), .selected = !m_cookbookId, .allCookbooks = true } };
    if (const QList<Cookbook> *cookbooks = loadedCookbooks()) {
        for (const Cookbook &cookbook : *cookbooks) {
            const int count = m_cookbookCounts.value(cookbook.id());
            // Cookbooks without a usable recipe are left out, except the chosen one, which stays
            // with the count 0.
            if (count > 0 || cookbook.id() == m_cookbookId) {
                m_cookbookChoices.append({ .value = cookbook.id(),
                    .label = cookbook.name() + countGap + QString::number(count),
                    .selected = cookbook.id() == m_cookbookId,
                    .imagePath = cookbook.imagePath().value_or(QString()) });
            }
        }
    }
    // The chosen cookbook is among the choices whenever the list holds it.
    m_cookbookLabel = chosenCookbook ? chosenCookbook->name() : texts.pantryCookAllCookbooks();
    m_cookbookImage = chosenCookbook ? chosenCookbook->imagePath().value_or(QString()) : QString();

    m_noResultsTitle.clear();
    m_noResultsHint.clear();
    // No usable match means that the pantry itself gives nothing, which gets the hint. Otherwise
    // the choices have hidden the matches, and the title alone says so.
    if (m_tiles.count() == 0) {
        m_noResultsTitle = m_usable.isEmpty() ? texts.pantryCookNoResults() : texts.pantryCookNoFilterResults();
        m_noResultsHint = m_usable.isEmpty() ? texts.pantryCookNoResultsHint() : QString();
    }
}

PantryCookingModel::Body PantryCookingModel::body() const
{
    return m_body;
}

QString PantryCookingModel::errorText() const
{
    return m_errorText;
}

bool PantryCookingModel::hasItems() const
{
    return m_itemCount > 0;
}

QString PantryCookingModel::subtitle() const
{
    return m_subtitle;
}

QString PantryCookingModel::dueBanner() const
{
    return m_dueBanner;
}

QString PantryCookingModel::filter() const
{
    for (const FilterName &name : filterNames) {
        if (name.filter == m_filter) {
            return name.value.toString();
        }
    }
    return {};
}

QString PantryCookingModel::courseKey() const
{
    return m_courseKey.value_or(QString());
}

QString PantryCookingModel::cookbookId() const
{
    return m_cookbookId.value_or(QString());
}

const QList<PantryCookingChoice> &PantryCookingModel::filterChoices() const
{
    return m_filterChoices;
}

const QList<PantryCookingChoice> &PantryCookingModel::courseChoices() const
{
    return m_courseChoices;
}

const QList<PantryCookingChoice> &PantryCookingModel::cookbookChoices() const
{
    return m_cookbookChoices;
}

QVariantList PantryCookingModel::filterChips() const
{
    return variants(m_filterChoices);
}

// The first choice is the all-courses item, so the menu needs at least one course besides it.
bool PantryCookingModel::showsCourseMenu() const
{
    return m_courseChoices.size() > 1;
}

QString PantryCookingModel::courseLabel() const
{
    return m_courseLabel;
}

QVariantList PantryCookingModel::courseItems() const
{
    return variants(m_courseChoices);
}

// One cookbook offers no real choice and hides the menu. A chosen cookbook shows it regardless, so
// that the choice can be undone.
bool PantryCookingModel::showsCookbookMenu() const
{
    // Besides the all-cookbooks item.
    return m_cookbookChoices.size() - 1 >= 2 || m_cookbookId;
}

QString PantryCookingModel::cookbookLabel() const
{
    return m_cookbookLabel;
}

QString PantryCookingModel::cookbookImage() const
{
    return m_cookbookImage;
}

QVariantList PantryCookingModel::cookbookItems() const
{
    return variants(m_cookbookChoices);
}

// The model is a member and lives as long as this object; callers must not delete it.
PantryMatchTilesModel *PantryCookingModel::tiles()
{
    return &m_tiles;
}

QString PantryCookingModel::noResultsTitle() const
{
    return m_noResultsTitle;
}

QString PantryCookingModel::noResultsHint() const
{
    return m_noResultsHint;
}

// An unknown value or the filter already chosen changes nothing and draws nothing.
void PantryCookingModel::chooseFilter(const QString &value)
{
    for (const FilterName &name : filterNames) {
        if (name.value == value && name.filter != m_filter) {
            m_filter = name.filter;
            relist();
        }
    }
}

// The key is not checked against the known courses: one that no usable match has leaves the list
// empty until another choice.
void PantryCookingModel::chooseCourse(const QString &courseKey)
{
    const std::optional<QString> chosen = courseKey.isEmpty() ? std::nullopt : std::optional(courseKey);
    if (chosen != m_courseKey) {
        m_courseKey = chosen;
        rescope();
    }
}

void PantryCookingModel::chooseCookbook(const QString &cookbookId)
{
    const std::optional<QString> chosen = cookbookId.isEmpty() ? std::nullopt : std::optional(cookbookId);
    if (chosen != m_cookbookId) {
        m_cookbookId = chosen;
        rescope();
    }
}

// Looks only among the rows listed now, so a key whose row has gone in the meantime does nothing.
void PantryCookingModel::addMissing(const QString &key)
{
    if (const pantry::PantryRecipeMatch *match = m_tiles.matchOf(key); match && m_actions) {
        m_actions->addMissingToShoppingList(*match);
    }
}

void PantryCookingModel::addToPantry(const QString &food)
{
    // Trimmed for the test alone: blank text is ignored, other text is passed on with its spaces.
    if (m_actions && !food.trimmed().isEmpty()) {
        m_actions->addToPantryWithUndo(food);
    }
}

} // namespace bw
