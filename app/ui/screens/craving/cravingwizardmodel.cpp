/*
 * Runs the craving wizard: three steps of choices (0 to 2) and a results page (3). User actions
 * change the selections or the step, and draw() then rebuilds the rows from the model's state.
 * Leaving step 2 with next() starts a search; runSearch stores its results, takeNextPage cuts out
 * one page and letCardsIn reveals the cards one after another. Two counters keep late work out:
 * one drops the results of a replaced search, the other the timers of a replaced page.
 */
#include "app/ui/screens/craving/cravingwizardmodel.h"

#include "app/data/categorydata.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/router/routepaths.h"
#include "app/router/router.h"
#include "app/router/routetable.h"
#include "app/ui/screens/community/communityfeedrules.h"
#include "app/ui/screens/craving/cravingservices.h"
#include "app/ui/widgets/oneshottimers.h"
#include "app/utils/diagnostics.h"
#include "app/utils/text/textutils.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

using pantry::CravingMood;
using pantry::CravingResult;
using pantry::CravingSource;
using Message = QString (AppLocalizations::*)() const;

// The index of the results page. title() indexes its table by step, so a new step needs a title
// there and a look at the step numbers in skip() and next().
constexpr int lastStep = 3;
constexpr qsizetype pageSize = 10;
// The delay between two neighbouring cards: on a full page of 10 the first appears after 0 ms and
// the last after 360 ms.
constexpr std::chrono::milliseconds staggerStep { 40 };

// The array is indexed by the enum's numeric value, so its order must follow the enum. moodOfKey
// turns the key back into the mood, so the keys must also stay distinct.
QString moodKey(CravingMood mood)
{
    static const QString keys[] = { u"sweet"_s, u"savory"_s, u"light"_s, u"filling"_s, u"quick"_s, u"special"_s };
    return keys[int(mood)];
}

// As with moodKey, the order must follow the enum's values.
QString sourceKey(CravingSource source)
{
    static const QString keys[] = { u"myRecipes"_s, u"community"_s, u"both"_s };
    return keys[int(source)];
}

// Gives a pointer to the text's method rather than the text, so the caller resolves it against the
// catalogue's current language.
Message moodLabel(CravingMood mood)
{
    static constexpr Message labels[] = { &AppLocalizations::cravingMoodSweet,
        &AppLocalizations::cravingMoodSavory,
        &AppLocalizations::cravingMoodLight,
        &AppLocalizations::cravingMoodFilling,
        &AppLocalizations::cravingMoodQuick,
        &AppLocalizations::cravingMoodSpecial };
    return labels[int(mood)];
}

struct SourceTexts
{
    Message title;
    Message subtitle;
};

SourceTexts sourceTexts(CravingSource source)
{
    static constexpr SourceTexts texts[] = {
        { &AppLocalizations::cravingSourceMyRecipesTitle, &AppLocalizations::cravingSourceMyRecipesSubtitle },
        { &AppLocalizations::cravingSourceCommunityTitle, &AppLocalizations::cravingSourceCommunitySubtitle },
        { &AppLocalizations::cravingSourceBothTitle, &AppLocalizations::cravingSourceBothSubtitle },
    };
    return texts[int(source)];
}

// The chip text of an option's label key.
Message optionLabel(QStringView labelKey)
{
    struct Label
    {
        QStringView key;
        Message message;
    };
    // Keys are matched exactly. A new label key among the category options needs its row here.
    static constexpr Label labels[] = {
        { u"dessert_label", &AppLocalizations::cravingCatDessert },
        { u"pastry", &AppLocalizations::cravingCatPastry },
        { u"baked_goods", &AppLocalizations::cravingCatBakedGoods },
        { u"breakfast_label", &AppLocalizations::cravingCatBreakfast },
        { u"dinner", &AppLocalizations::cravingCatDinner },
        { u"appetizer_label", &AppLocalizations::cravingCatAppetizer },
        { u"soup_label", &AppLocalizations::cravingCatSoup },
        { u"sauce_label", &AppLocalizations::cravingCatSauce },
        { u"salad_label", &AppLocalizations::cravingCatSalad },
        { u"snack_label", &AppLocalizations::cravingCatSnack },
        { u"main_dish", &AppLocalizations::cravingCatMainDish },
        { u"pasta_label", &AppLocalizations::cravingCatPasta },
        { u"rice_label", &AppLocalizations::cravingCatRice },
        { u"casserole_label", &AppLocalizations::cravingCatCasserole },
        { u"under20", &AppLocalizations::cravingCatUnder20 },
        { u"under30", &AppLocalizations::cravingCatUnder30 },
        { u"five_ings", &AppLocalizations::cravingCat5Ings },
        { u"impressive", &AppLocalizations::cravingCatImpressive },
        { u"crowd_pleaser", &AppLocalizations::cravingCatCrowdPleaser },
        { u"favorites_label", &AppLocalizations::cravingCatFavorites },
    };
    const auto *found = std::find_if(std::begin(labels), std::end(labels), [labelKey](const Label &label) { return label.key == labelKey; });
    return found->message;
}

// The reverse of moodKey, found by trying each mood. A key that belongs to none gives nullopt,
// which toggleMood ignores.
std::optional<CravingMood> moodOfKey(const QString &key)
{
    for (const CravingMood mood : pantry::allCravingMoods) {
        if (moodKey(mood) == key) {
            return mood;
        }
    }
    return std::nullopt;
}

std::optional<CravingSource> sourceOfKey(const QString &key)
{
    for (const CravingSource source : pantry::allCravingSources) {
        if (sourceKey(source) == key) {
            return source;
        }
    }
    return std::nullopt;
}

// The rows have no optional fields, so an absent text becomes an empty one.
QString present(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

} // namespace

CravingWizardModel::CravingWizardModel(QObject *parent) : QObject(parent)
{
}

CravingServices *CravingWizardModel::services() const
{
    return m_services;
}

// Redraws at the end even when the services become null, because the rows hold finished texts from
// the previous catalogue.
void CravingWizardModel::setServices(CravingServices *services)
{
    if (m_services == services) {
        return;
    }
    if (m_services) {
        // Removes every connection from the old catalogue to this model, so that only the current
        // one triggers a redraw.
        disconnect(&m_services->dependencies().catalogue, nullptr, this, nullptr);
    }
    m_services = services;
    if (m_services) {
        connect(&m_services->dependencies().catalogue, &Catalogue::languageChanged, this, &CravingWizardModel::draw);
    }
    Q_EMIT servicesChanged();
    draw();
}

// The fallback lets the getters and draw() work before any services are set.
const AppLocalizations &CravingWizardModel::texts() const
{
    return m_services ? m_services->dependencies().catalogue.texts() : Catalogue::unconnected();
}

QString CravingWizardModel::title() const
{
    static constexpr Message titles[] = {
        &AppLocalizations::cravingStep1Title, &AppLocalizations::cravingStep2Title, &AppLocalizations::cravingStep3Title, &AppLocalizations::cravingResultsTitle
    };
    return (texts().*titles[m_step])();
}

QString CravingWizardModel::moodStatus() const
{
    return moodStatusActive() ? texts().cravingCountSelected(int(m_selectedMoods.size())) : texts().cravingMoodHint();
}

bool CravingWizardModel::moodStatusActive() const
{
    return !m_selectedMoods.isEmpty();
}

QString CravingWizardModel::optionStatus() const
{
    return optionStatusActive() ? texts().cravingCountSelected(int(m_selectedOptions.size())) : texts().cravingCategoryNarrowHint();
}

bool CravingWizardModel::optionStatusActive() const
{
    return !m_selectedOptions.isEmpty();
}

bool CravingWizardModel::canFind() const
{
    return m_source.has_value();
}

// A running or failed search also may have no cards, so both are ruled out first; what remains is
// a page with nothing on it.
bool CravingWizardModel::empty() const
{
    return !m_loading && !m_failed && m_page.isEmpty();
}

// The chips come in a fixed order: moods as they were picked, then options, then the source.
QStringList CravingWizardModel::filterChips() const
{
    const AppLocalizations &l10n = texts();
    const TaxonomyTranslator names(l10n);
    QStringList chips;
    for (const CravingMood mood : m_selectedMoods) {
        chips.append((l10n.*moodLabel(mood))());
    }
    for (const QString &id : m_selectedOptions.names()) {
        // An option id may name a course or a built-in category, and the course is tried first. An
        // id that is neither shows as it is.
        if (const std::optional<Course> course = CourseData::getById(id)) {
            chips.append(names.translateCourse(course->name.toString()));
        } else if (const std::optional<BuiltInCategory> category = CategoryData::getById(id)) {
            chips.append(names.translateCategory(category->name.toString()));
        } else {
            chips.append(id);
        }
    }
    if (m_source) {
        const QString title = (l10n.*sourceTexts(*m_source).title)();
        // Just the first word of the source's title is used, to keep the chip short: "One two"
        // would give "One". A title without a space stays whole.
        chips.append(title.section(u' ', 0, 0));
    }
    return chips;
}

QString CravingWizardModel::foundText() const
{
    return texts().cravingFoundRecipes(int(m_results.size()));
}

// removeOne reports whether the mood was there, so a single call both tests and deselects. A newly
// picked mood goes to the end. The selected options are left alone, though draw() may now offer
// other chips.
void CravingWizardModel::toggleMood(const QString &key)
{
    const std::optional<CravingMood> mood = moodOfKey(key);
    if (!mood) {
        return;
    }
    if (!m_selectedMoods.removeOne(*mood)) {
        m_selectedMoods.append(*mood);
    }
    draw();
}

void CravingWizardModel::toggleOption(const QString &id)
{
    if (!m_selectedOptions.remove(id)) {
        m_selectedOptions.insert(id);
    }
    draw();
}

// A choice can be replaced but not taken back: picking the same source again keeps it, and an
// unknown key changes nothing.
void CravingWizardModel::chooseSource(const QString &key)
{
    if (const std::optional<CravingSource> source = sourceOfKey(key)) {
        m_source = source;
        draw();
    }
}

// Skipping drops what was picked on this step before moving on, so it cannot narrow the search.
// Step 2 cannot be skipped, because a search needs a source.
void CravingWizardModel::skip()
{
    if (m_step == 0) {
        m_selectedMoods.clear();
    } else if (m_step == 1) {
        m_selectedOptions.clear();
    } else {
        return;
    }
    goToStep(m_step + 1);
}

void CravingWizardModel::back()
{
    if (m_step > 0) {
        goToStep(m_step - 1);
    }
}

// Steps 0 and 1 may be left with nothing picked, while step 2 waits for a source. On the results
// page this does nothing.
void CravingWizardModel::next()
{
    if (m_step < 2) {
        goToStep(m_step + 1);
    } else if (m_step == 2 && canFind()) {
        goToStep(lastStep);
        startSearch({ m_selectedMoods, m_selectedOptions.names(), m_source.value_or(CravingSource::Both) });
    }
}

// Goes back one step at a time and leaves the screen only from the first one.
void CravingWizardModel::leave()
{
    if (m_step > 0) {
        back();
    } else if (m_services) {
        m_services->dependencies().router.pop();
    }
}

// Repeats the search that failed from its stored copy, not from the current selections, which may
// have changed since.
void CravingWizardModel::retry()
{
    if (m_failed) {
        startSearch(m_lastSearch);
    }
}

// Shows the next page and shuffles only once all results have been shown. With 23 results the
// first page holds 0 to 9; the next calls show 10 to 19 and 20 to 22. The offset is then 23, so
// the following call shuffles and starts again at 0. With 10 results or fewer each call shuffles.
void CravingWizardModel::reshuffle()
{
    if (m_results.isEmpty() || !m_services) {
        return;
    }
    if (m_nextOffset >= m_results.size()) {
        pantry::shuffleWith(m_results, m_services->dependencies().draw);
        m_nextOffset = 0;
    }
    takeNextPage();
    draw();
    letCardsIn();
}

// The selections are kept, so the user changes the earlier choices instead of starting over.
void CravingWizardModel::adjustFilters()
{
    goToStep(0);
}

// A single id is stored, so at most one card is open: opening another closes the first, and
// toggling the open one closes it.
void CravingWizardModel::toggleCard(const QString &id)
{
    m_expandedId = m_expandedId == id ? std::nullopt : std::optional(id);
    draw();
}

// Goes from the most to the least that is known: a local recipe by its id, a community result with
// its item handed along to the route, and otherwise by publication id alone. A result with none of
// these opens nothing. Keep the conditions in line with canOpen in cardOf.
void CravingWizardModel::openCard(const QString &id)
{
    const CravingResult *result = resultWithId(id);
    if (!result || !m_services) {
        return;
    }
    Router &router = m_services->dependencies().router;
    const QString publicationId = present(result->publicationId);
    if (result->isLocal) {
        router.push(routepaths::recipe(result->id));
    } else if (result->communityItem && !publicationId.isEmpty()) {
        const community::CommunityRecipe recipe = community::communityRecipeFrom(*result->communityItem);
        const CommunityRecipeRouteExtra extra { QVariant::fromValue(recipe), false };
        router.push(communityfeed::communityRecipeLocation(publicationId, recipe.id, 0), QVariant::fromValue(extra));
    } else if (!publicationId.isEmpty()) {
        router.push(routepaths::communityDetail(publicationId));
    }
}

// Draws even when the step stays the same, since callers such as skip() may have changed a
// selection before the call.
void CravingWizardModel::goToStep(int step)
{
    if (m_step != step) {
        m_step = step;
        Q_EMIT stepChanged();
    }
    draw();
}

// Stores the search for retry() and draws the loading state before the work begins. Raising the
// generation makes any search still running out of date. The previous results stay in place until
// the new ones arrive.
void CravingWizardModel::startSearch(Search search)
{
    if (!m_services) {
        return;
    }
    m_lastSearch = search;
    m_loading = true;
    m_failed = false;
    draw();
    runSearch(std::move(search), ++m_searchGeneration);
}

// Both parameters are copies held by the coroutine, so later changes to the selections or to
// m_lastSearch do not reach a search under way. The services are read before the first wait, right
// after startSearch checked them.
QCoro::Task<> CravingWizardModel::runSearch(Search search, quint64 generation)
{
    QPointer<CravingWizardModel> self(this);
    const pantry::CravingService service = m_services->newSearch();
    // The optional tells a failure from an empty result: it stays unset when the search throws,
    // while a search without matches sets an empty list and leads to empty() instead of m_failed.
    std::optional<QList<CravingResult>> found;
    try {
        QList<CravingResult> results = co_await service.findRecipes(search.moods, search.categoryIds, search.source);
        found = std::move(results);
    } catch (const std::exception &error) {
        diag(u"Craving"_s, u"The search failed: "_s + QString::fromUtf8(error.what()));
    }
    // The model is checked first, because the generation is its member. If search 2 starts while
    // search 1 is waiting, search 1 returns with generation 1 against 2 and changes nothing, not
    // even the loading flag.
    if (!self || generation != m_searchGeneration) {
        co_return;
    }
    m_loading = false;
    m_failed = !found;
    m_results = found.value_or(QList<CravingResult>());
    m_nextOffset = 0;
    takeNextPage();
    draw();
    letCardsIn();
}

// Cuts the page at the end of the results: with 23 results and an offset of 20, the end is min(30,
// 23) = 23 and the page has 3 cards. The open card and the revealed positions belong to the old
// page, so both are reset, and the new page generation disarms the timers still pending for it.
void CravingWizardModel::takeNextPage()
{
    const qsizetype end = std::min(m_nextOffset + pageSize, m_results.size());
    m_page = m_results.mid(m_nextOffset, end - m_nextOffset);
    m_nextOffset = end;
    m_expandedId.reset();
    m_appeared.clear();
    ++m_pageGeneration;
}

// Starts one timer per card, so it has to follow takeNextPage, which sets the page and the
// generation the timers capture.
void CravingWizardModel::letCardsIn()
{
    if (!m_services) {
        return;
    }
    m_appeared.clear();
    for (int position = 0; position < m_page.size(); ++position) {
        m_services->dependencies().timers.after(staggerStep * position, this, [this, position, generation = m_pageGeneration] {
            // Positions repeat from page to page, so a late timer could otherwise reveal a card of
            // the new page too early.
            if (generation == m_pageGeneration && !m_appeared.contains(position)) {
                m_appeared.append(position);
                draw();
            }
        });
    }
}

// Looks at the page shown, not at all results. The pointer refers into m_page and holds until the
// page is replaced.
const CravingResult *CravingWizardModel::resultWithId(const QString &id) const
{
    const auto found = std::find_if(m_page.cbegin(), m_page.cend(), [&id](const CravingResult &result) { return result.id == id; });
    return found == m_page.cend() ? nullptr : &*found;
}

// Turns a result into finished display texts. The position serves as the row's key and also finds
// the card among the revealed ones.
CravingCard CravingWizardModel::cardOf(const CravingResult &result, int position) const
{
    const AppLocalizations &l10n = texts();
    const TaxonomyTranslator names(l10n);
    CravingCard card { .key = QString::number(position),
        .id = result.id,
        .title = normalizeTitle(result.title).title,
        .storedTitle = result.title,
        .community = !result.isLocal,
        .imagePath = present(result.imagePath),
        .publicationId = present(result.publicationId),
        .courseId = present(result.courseId),
        .categoryId = present(result.categoryId) };
    // An absent time counts as 0: 10 minutes of preparation and no cooking time give 10, and with
    // neither the text stays empty.
    const int minutes = result.prepTimeMinutes.value_or(0) + result.cookTimeMinutes.value_or(0);
    if (minutes >= 1) {
        card.minutes = l10n.durationMinutes(minutes);
    }
    card.servings = present(result.servings);
    if (const std::optional<Course> course = CourseData::getById(card.courseId)) {
        card.courseChip = course->emoji.toString() + u' ' + names.translateCourse(course->name.toString());
    }
    // The field can hold several ids separated by commas. The first one that is a built-in
    // category gives the chip, and unknown ids before it are passed over.
    for (const QString &id : card.categoryId.split(u',', Qt::SkipEmptyParts)) {
        if (const std::optional<BuiltInCategory> category = CategoryData::getById(id)) {
            card.categoryChip = category->emoji.toString() + u' ' + names.translateCategory(category->name.toString());
            break;
        }
    }
    // An empty description counts as none. Without any steps either, value(0) gives an empty text
    // instead of reading past the end.
    card.text = result.description && !result.description->isEmpty() ? *result.description : result.stepPreview.value(0);
    card.ingredients = result.ingredientPreview;
    card.ingredientCount = u"(%1)"_s.arg(result.ingredientCount);
    // The previews may be shorter than the full counts: 9 ingredients with 4 previewed leave 5
    // more. When the preview has them all, the text stays empty.
    if (result.ingredientCount > result.ingredientPreview.size()) {
        card.moreIngredients = l10n.communityMoreIngredients(result.ingredientCount - int(result.ingredientPreview.size()));
    }
    card.steps = result.stepPreview;
    card.stepCount = u"(%1)"_s.arg(result.stepCount);
    if (result.stepCount > result.stepPreview.size()) {
        card.moreSteps = l10n.cravingMoreSteps(result.stepCount - int(result.stepPreview.size()));
    }
    card.openLabel = result.isLocal ? l10n.cravingCookThis() : l10n.cravingViewRecipe();
    card.canOpen = result.isLocal || !card.publicationId.isEmpty();
    card.open = m_expandedId == result.id;
    card.appeared = m_appeared.contains(position);
    return card;
}

// Rebuilds all four row lists from the model's state, so a method that changes something shown
// must end up here. It also runs on a language change, since the rows carry translated texts.
void CravingWizardModel::draw()
{
    const AppLocalizations &l10n = texts();
    QList<CravingChoice> tiles;
    for (const CravingMood mood : pantry::allCravingMoods) {
        tiles.append({ moodKey(mood), pantry::cravingMoodEmoji(mood).toString(), (l10n.*moodLabel(mood))(), m_selectedMoods.contains(mood) });
    }
    m_moodTiles.setRows(tiles);

    QList<CravingChoice> chips;
    // The chips on offer depend on the selected moods, so toggling a mood changes this list as
    // well as the tiles.
    for (const pantry::CravingCategoryOption &option : pantry::getCategoryOptionsForMoods(m_selectedMoods)) {
        const QString id = option.id.toString();
        chips.append({ id, option.emoji.toString(), (l10n.*optionLabel(option.labelKey))(), m_selectedOptions.contains(id) });
    }
    m_optionChips.setRows(chips);

    QList<CravingSourceCard> sources;
    for (const CravingSource source : pantry::allCravingSources) {
        const SourceTexts sourceText = sourceTexts(source);
        sources.append({ sourceKey(source),
            pantry::cravingSourceEmoji(source).toString(),
            (l10n.*sourceText.title)(),
            (l10n.*sourceText.subtitle)(),
            m_source == source });
    }
    m_sourceCards.setRows(sources);

    QList<CravingCard> cards;
    for (int position = 0; position < m_page.size(); ++position) {
        cards.append(cardOf(m_page.at(position), position));
    }
    m_cards.setRows(cards);
    // Sent last, so that whoever reacts to it finds all four lists up to date.
    Q_EMIT drawn();
}

} // namespace bw
