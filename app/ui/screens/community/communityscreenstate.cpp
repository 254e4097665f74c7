/*
 * Drives the community feed: an act that changes the request writes its field first and then calls
 * load(), and query() builds the request from those fields. A first page replaces the rows of the
 * current mode's model, a further page appends to them, and both run as coroutines that finish
 * later on this object. Each first page raises m_generation, and an answer that resumes under
 * another number is dropped. Nothing loads before setServices() has handed over the services,
 * through which the preferences, router, clock, actions and admin count are reached too.
 */
#include "app/ui/screens/community/communityscreenstate.h"

#include "app/platform/clock.h"
#include "app/platform/preferences.h"
#include "app/providers/databaseproviders.h"
#include "app/router/routepaths.h"
#include "app/router/router.h"
#include "app/services/community/adminservice.h"
#include "app/ui/screens/community/communityfeedactions.h"
#include "app/ui/screens/community/communityscreens.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace bw {

using community::CommunityFeedQuery;

CommunityScreenState::CommunityScreenState(QObject *parent) : QObject(parent)
{
}

CommunityScreenState::~CommunityScreenState() = default;

void CommunityScreenState::setServices(CommunityScreens *services)
{
    if (m_services == services) {
        return;
    }
    // Services that are replaced but still alive would otherwise go on marking recipes as saved
    // here.
    if (m_services) {
        disconnect(m_services, nullptr, this, nullptr);
    }
    m_services = services;
    Q_EMIT servicesChanged();
    if (m_services) {
        // A recipe saved from this screen's preview, chooser or cards shows as saved on its card.
        connect(m_services, &CommunityScreens::recipeSaveFinished, this, [this](const QString &, const QString &recipeId, bool saved) {
            if (saved && !recipeId.isEmpty()) {
                markSaved(recipeId);
            }
        });
    }
    // Later services are connected above but load nothing, as m_started stays set.
    if (m_services && !m_started) {
        m_started = true;
        // The cookbooks a recipe may be saved into are read now, so a save button knows them at once.
        m_services->options().providers.allCookbooks();
        readViewMode();
        load();
        loadAdminCount();
    }
}

void CommunityScreenState::readViewMode()
{
    const std::optional<QString> stored = m_services->options().preferences.string(QString::fromLatin1(CommunityScreens::viewModeKey));
    // A preference never stored is an empty optional, which equals no text, so it reads as the
    // grid, like any word but "list".
    const bool list = stored == u"list"_s;
    if (list != m_listView) {
        m_listView = list;
        Q_EMIT viewModeChanged();
    }
}

void CommunityScreenState::toggleViewMode()
{
    m_listView = !m_listView;
    Q_EMIT viewModeChanged();
    if (m_services) {
        m_services->options().preferences.setString(QString::fromLatin1(CommunityScreens::viewModeKey), m_listView ? u"list"_s : u"grid"_s);
    }
}

int CommunityScreenState::activeFilterCount() const
{
    // Two tags with photos-only give 3; the search and the order do not count.
    return int(m_selectedTags.size()) + (m_photosOnly ? 1 : 0);
}

QVariantList CommunityScreenState::activeFilters() const
{
    QVariantList chips;
    if (m_photosOnly) {
        chips.append(QVariantMap { { u"kind"_s, u"photos"_s }, { u"tag"_s, QString() }, { u"label"_s, QString() } });
    }
    for (const QString &tag : m_selectedTags) {
        chips.append(QVariantMap { { u"kind"_s, u"tag"_s }, { u"tag"_s, tag }, { u"label"_s, communityfeed::activeChipLabel(tag) } });
    }
    return chips;
}

int CommunityScreenState::content() const
{
    // Only the current mode's model counts, since the other may still hold rows from before the
    // mode changed.
    const int listed = m_cookbooks ? m_publications.count() : m_recipes.count();
    // m_loadFailed keeps its value until the next first page is answered, so without the m_loading
    // test a Retry would go on showing the failed view while it loads.
    if (listed == 0 && !m_loading && m_loadFailed) {
        return Failed;
    }
    if (listed > 0 || m_loading) {
        return Feed;
    }
    return Empty;
}

int CommunityScreenState::footer() const
{
    if (m_loadMoreFailed && !m_loading) {
        return FooterFailed;
    }
    return m_loading ? FooterSpinner : NoFooter;
}

// True only with services set, so titleTapped() and loadAdminCount() use m_services after it
// without a test of their own.
bool CommunityScreenState::moderator() const
{
    return m_services && m_services->options().admin.isAdmin();
}

// The page is handed in, not read from m_page, because loadNextPage() asks for a page before
// m_page moves to it.
CommunityFeedQuery CommunityScreenState::query(int page) const
{
    CommunityFeedQuery request;
    request.sort = communityfeed::sortSent(m_sort, m_cookbooks);
    request.page = page;
    request.query = m_appliedSearch;
    request.tags = m_selectedTags;
    request.hasImages = m_photosOnly;
    return request;
}

void CommunityScreenState::load()
{
    // QCoro starts the coroutine at once and lets it run on after the task object is dropped, so
    // m_loading is already set when a suspended load returns here.
    [[maybe_unused]] QCoro::Task<> loading = loadFirstPage();
}

QCoro::Task<> CommunityScreenState::loadFirstPage()
{
    if (!m_services) {
        co_return;
    }
    // Raised before the wait, so that a request already under way, first page or further one,
    // finds another number when it resumes. With loads 3 and 4 both waiting, the answer to 3 is
    // dropped even if it comes last.
    const int generation = ++m_generation;
    m_loading = true;
    m_page = 1;
    m_loadMoreFailed = false;
    Q_EMIT changed();

    QPointer<CommunityScreenState> guard(this);
    community::CommunityService &service = m_services->options().community;
    const CommunityFeedQuery request = query(1);
    if (m_cookbooks) {
        const std::optional<community::CommunityFeedResult> answer = co_await service.browse(request);
        // The guard comes first, as m_generation may not be read once the object is gone. An
        // overtaken load leaves m_loading alone, because it now belongs to the newer load.
        if (!guard || generation != m_generation) {
            co_return;
        }
        // No answer empties the list, which content() needs to report Failed: it does so only with
        // no rows.
        m_publications.replace(answer ? answer->publications : QList<community::CommunityListItem>());
        // Page 1 of 3 leaves more to load, page 1 of 1 does not, and neither does a failed load.
        m_hasMore = answer && answer->page < answer->totalPages;
        m_loadFailed = !answer;
    } else {
        const std::optional<community::CommunityRecipeFeedResult> answer = co_await service.browseRecipes(request);
        if (!guard || generation != m_generation) {
            co_return;
        }
        m_recipes.replace(answer ? answer->recipes : QList<community::CommunityRecipeFeedItem>());
        m_hasMore = answer && answer->page < answer->totalPages;
        m_loadFailed = !answer;
    }
    m_loading = false;
    Q_EMIT changed();
}

void CommunityScreenState::loadMore()
{
    [[maybe_unused]] QCoro::Task<> loading = loadNextPage();
}

QCoro::Task<> CommunityScreenState::loadNextPage()
{
    // A further page waits its turn: during a first page it would append to rows that are about to
    // be replaced.
    if (!m_services || m_loading) {
        co_return;
    }
    // Read but not raised: a further page gives way to a newer first page and overtakes nothing
    // itself.
    const int generation = m_generation;
    const int next = m_page + 1;
    m_loading = true;
    m_loadMoreFailed = false;
    Q_EMIT changed();

    QPointer<CommunityScreenState> guard(this);
    community::CommunityService &service = m_services->options().community;
    const CommunityFeedQuery request = query(next);
    // The two modes answer with different types, so the figures both share are copied out for the
    // common end below.
    bool answered = false;
    int answerPage = 0;
    int answerPages = 0;
    if (m_cookbooks) {
        const std::optional<community::CommunityFeedResult> answer = co_await service.browse(request);
        if (!guard || generation != m_generation) {
            co_return;
        }
        if (answer) {
            answered = true;
            answerPage = answer->page;
            answerPages = answer->totalPages;
            m_publications.append(answer->publications);
        }
    } else {
        const std::optional<community::CommunityRecipeFeedResult> answer = co_await service.browseRecipes(request);
        if (!guard || generation != m_generation) {
            co_return;
        }
        if (answer) {
            answered = true;
            answerPage = answer->page;
            answerPages = answer->totalPages;
            m_recipes.append(answer->recipes);
        }
    }
    m_loading = false;
    // A failure keeps the rows, m_page and m_hasMore. If page 3 fails, m_page stays 2 and the next
    // try asks for page 3 again.
    if (!answered) {
        m_loadMoreFailed = true;
    } else {
        m_page = next;
        m_hasMore = answerPage < answerPages;
    }
    Q_EMIT changed();
}

void CommunityScreenState::chooseSort(const QString &key)
{
    // An unlisted key neither changes the order nor loads, so m_sort only ever takes a listed key
    // here.
    if (!communityfeed::sortKeys().contains(key)) {
        return;
    }
    m_sort = key;
    load();
}

// Loads without comparing, which a swipe relies on; chooseMode() does the comparing for the
// switch. The model of the mode left keeps its rows, and they show again on return until the new
// answer replaces them.
void CommunityScreenState::setMode(bool cookbooks)
{
    m_cookbooks = cookbooks;
    load();
}

void CommunityScreenState::chooseMode(bool cookbooks)
{
    if (cookbooks != m_cookbooks) {
        setMode(cookbooks);
    }
}

void CommunityScreenState::swipeEnded(const QVariant &velocity, double windowWidth)
{
    if (windowWidth >= communityfeed::expandedWidth) {
        return;
    }
    bool isNumber = false;
    const double speed = velocity.toDouble(&isNumber);
    switch (communityfeed::swipeChoice(isNumber ? std::optional(speed) : std::nullopt)) {
    case communityfeed::SwipeChoice::None:
        return;
    case communityfeed::SwipeChoice::Recipes:
        setMode(false);
        return;
    case communityfeed::SwipeChoice::Cookbooks:
        setMode(true);
        return;
    }
}

void CommunityScreenState::submitSearch(const QString &text)
{
    // Blanks alone trim to an empty text, which lifts the search.
    m_appliedSearch = text.trimmed();
    load();
}

void CommunityScreenState::searchEdited(const QString &text)
{
    if (text.isEmpty() && !m_appliedSearch.isEmpty()) {
        m_appliedSearch.clear();
        load();
    }
}

void CommunityScreenState::clearSearch()
{
    // Cleared before the signal: should the emptied field report back through searchEdited(), that
    // finds no applied search and does not load a second time.
    m_appliedSearch.clear();
    Q_EMIT searchTextReset(QString());
    load();
}

void CommunityScreenState::removeTag(const QString &tag)
{
    // removeAll() returns how many it removed, so a tag that is not selected causes no load.
    if (m_selectedTags.removeAll(tag) > 0) {
        load();
    }
}

void CommunityScreenState::removePhotosOnly()
{
    if (m_photosOnly) {
        m_photosOnly = false;
        load();
    }
}

void CommunityScreenState::applyFilters(const QStringList &tags, bool photosOnly)
{
    // An insertion-ordered set: a tag handed twice stays at its first place.
    QStringList kept;
    // Empty tags are dropped as well: "soup", "", "soup", "cake" becomes "soup", "cake".
    for (const QString &tag : tags) {
        if (!tag.isEmpty() && !kept.contains(tag)) {
            kept.append(tag);
        }
    }
    m_selectedTags = kept;
    m_photosOnly = photosOnly;
    load();
}

void CommunityScreenState::scrolled(double position, double maxExtent, double windowWidth)
{
    // loadMore() sets m_loading before it returns, so the scrolls that follow at once cannot ask
    // for the same page twice.
    if (communityfeed::pagesAt(position, maxExtent, m_loading, m_hasMore, m_loadMoreFailed)) {
        loadMore();
    }
    // m_lastOffset must still hold the previous position here; stored any earlier, the position
    // would be compared with itself.
    const bool shown = communityfeed::publishButtonShown(m_publishButtonShown, m_lastOffset, position, windowWidth);
    m_lastOffset = position;
    if (shown != m_publishButtonShown) {
        m_publishButtonShown = shown;
        Q_EMIT publishButtonChanged();
    }
}

void CommunityScreenState::titleTapped()
{
    if (!moderator()) {
        return;
    }
    const communityfeed::TapStep step = communityfeed::tapTitle(m_taps, m_services->options().clock.nowMicros());
    // Stored before the signal, since moderatorTaps reads its count from m_taps.
    m_taps = step.series;
    Q_EMIT moderatorChanged();
    if (step.opens) {
        m_services->options().actions.openModeration();
    }
}

void CommunityScreenState::moderationClosed()
{
    loadAdminCount();
}

void CommunityScreenState::loadAdminCount()
{
    if (!moderator()) {
        return;
    }
    // The guard is a parameter and not a capture: parameters are copied into the coroutine's
    // frame, while captures would go with the temporary lambda at the end of this statement,
    // before the count arrives.
    [[maybe_unused]] QCoro::Task<> counting = [](QPointer<CommunityScreenState> guard, community::AdminService &admin) -> QCoro::Task<> {
        const qint64 count = co_await admin.getPendingCount();
        if (guard && guard->m_pendingReviewCount != int(count)) {
            guard->m_pendingReviewCount = int(count);
            Q_EMIT guard->moderatorChanged();
        }
    }(QPointer(this), m_services->options().admin);
}

void CommunityScreenState::pushAndReload(const QString &location)
{
    if (!m_services) {
        return;
    }
    QPointer<CommunityScreenState> guard(this);
    // The result is ignored, so the feed reloads however the page was left. The guard covers a
    // screen that was destroyed in the meantime.
    m_services->options().router.push(location, {}, [guard](const QVariant &) {
        if (guard) {
            guard->load();
        }
    });
}

void CommunityScreenState::openRecipe(int row)
{
    if (const community::CommunityRecipeFeedItem *recipe = m_recipes.at(row); recipe && m_services) {
        m_services->options().actions.openRecipePreview(*recipe);
    }
}

void CommunityScreenState::saveRecipe(int row)
{
    if (const community::CommunityRecipeFeedItem *recipe = m_recipes.at(row); recipe && m_services) {
        m_services->options().actions.saveRecipe(*recipe);
    }
}

void CommunityScreenState::openPublication(const QString &publicationId)
{
    if (!publicationId.isEmpty()) {
        pushAndReload(routepaths::communityDetail(publicationId));
    }
}

void CommunityScreenState::openRecipePublication(int row)
{
    const community::CommunityRecipeFeedItem *recipe = m_recipes.at(row);
    // A single-recipe publication opens nothing from here.
    if (recipe && !recipe->cookbook.isSingleRecipe()) {
        openPublication(recipe->publicationId());
    }
}

void CommunityScreenState::openCreator(const QString &userId)
{
    // creatorsAvailable() also vouches for m_services. This is a plain push: coming back from a
    // creator does not reload the feed.
    if (!userId.isEmpty() && creatorsAvailable()) {
        m_services->options().router.push(routepaths::creatorProfile(userId));
    }
}

void CommunityScreenState::openMyPublications()
{
    if (!myPublicationsAvailable()) {
        return;
    }
    pushAndReload(u"/community/my-publications"_s);
}

bool CommunityScreenState::publishAvailable() const
{
    return m_services && m_services->isBuilt(u"/community/publish"_s);
}

bool CommunityScreenState::myPublicationsAvailable() const
{
    return m_services && m_services->isBuilt(u"/community/my-publications"_s);
}

bool CommunityScreenState::creatorsAvailable() const
{
    // The route carries a user id, so a full path is made to ask about it.
    return m_services && m_services->isBuilt(routepaths::creatorProfile(u"creator"_s));
}

void CommunityScreenState::openPublish()
{
    // Asked again here because QML can call this at any time, and the next line needs the
    // services.
    if (publishAvailable()) {
        m_services->options().actions.openPublishChooser();
    }
}

void CommunityScreenState::publishCookbook()
{
    if (publishAvailable()) {
        pushAndReload(routepaths::communityPublish());
    }
}

void CommunityScreenState::publishRecipe(const QString &recipeId)
{
    if (publishAvailable() && !recipeId.isEmpty()) {
        pushAndReload(routepaths::publishRecipe(recipeId));
    }
}

void CommunityScreenState::markSaved(const QString &recipeId)
{
    m_recipes.markSaved(recipeId);
}

} // namespace bw

#include "moc_communityscreenstate.cpp"
