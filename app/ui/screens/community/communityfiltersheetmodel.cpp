/*
 * Holds the pending filters of a sheet and turns each change of them into a delayed request for a
 * live total. A change goes through refreshCount, which takes a new request number and waits on a
 * timer before askCount runs a coroutine against the community service; searchChanged and
 * askSearch work the same way for the tag search. The number is compared when the timer fires and
 * again when the answer arrives, so both steps must keep passing it along. setScreen starts
 * everything, and apply outdates both numbers before it hands the filters over.
 */
#include "app/ui/screens/community/communityfiltersheetmodel.h"

#include "app/services/community/communityservice.h"
#include "app/ui/screens/community/communityfeedrules.h"
#include "app/ui/screens/community/communityscreens.h"
#include "app/ui/screens/community/communityscreenstate.h"
#include "app/ui/widgets/community/communitytags.h"
#include "app/ui/widgets/oneshottimers.h"

#include <QVariantMap>

#include <chrono>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The tick is passed in because the tag record knows nothing of the pending filters. A tag without
// an emoji gives an empty string, so the key is present in each row.
QVariantMap rowOf(const community::CommunityTagItem &tag, bool ticked)
{
    return { { u"tagName"_s, tag.tagName },
        { u"displayName"_s, tag.displayName },
        { u"emoji"_s, tag.emoji.value_or(QString()) },
        { u"useCount"_s, tag.useCount },
        { u"ticked"_s, ticked } };
}

} // namespace

CommunityFilterSheetModel::CommunityFilterSheetModel(QObject *parent) : QObject(parent)
{
}

CommunityFilterSheetModel::~CommunityFilterSheetModel() = default;

void CommunityFilterSheetModel::setScreen(CommunityScreenState *screen)
{
    if (m_screen == screen) {
        return;
    }
    m_screen = screen;
    Q_EMIT screenChanged();
    // Without a screen or its services m_started stays false, so a later screen can still start
    // the model. Once started, another screen replaces m_screen but leaves the pending filters as
    // the user set them.
    if (!m_screen || !m_screen->services() || m_started) {
        return;
    }
    m_started = true;
    m_pendingTags = m_screen->selectedTags();
    m_pendingPhotosOnly = m_screen->photosOnly();
    Q_EMIT pendingChanged();
    askTrending(m_screen->cookbooks() ? u"cookbooks"_s : u"recipes"_s);
    refreshCount();
}

QVariantList CommunityFilterSheetModel::pendingChips() const
{
    QVariantList chips;
    for (const QString &tag : m_pendingTags) {
        chips.append(QVariantMap { { u"tag"_s, tag }, { u"label"_s, communityfeed::pendingChipLabel(tag) } });
    }
    return chips;
}

// Ticks are worked out from m_pendingTags on each read, which is why a change of the tags has to
// emit listChanged as well. A search that found nothing gives an empty list, not the trending
// tags, and a new search text keeps the previous results until its own answer arrives.
QVariantList CommunityFilterSheetModel::rows() const
{
    QVariantList rows;
    if (!m_searchText.isEmpty()) {
        for (const community::CommunityTagItem &tag : m_results) {
            rows.append(rowOf(tag, m_pendingTags.contains(tag.tagName)));
        }
        return rows;
    }
    if (!m_trending.isEmpty()) {
        for (const community::CommunityTagItem &tag : m_trending) {
            rows.append(rowOf(tag, m_pendingTags.contains(tag.tagName)));
        }
        return rows;
    }
    for (const community::CommunityTagData &preset : community::communityTagPresets()) {
        const community::CommunityTagItem tag { .tagName = preset.tag, .displayName = preset.displayName, .emoji = preset.emoji, .useCount = 0 };
        rows.append(rowOf(tag, m_pendingTags.contains(tag.tagName)));
    }
    return rows;
}

// While a count runs the label is ShowCount, even after a failed one. Once it ends, a total of 12
// gives ShowCount, 0 gives NoMatches and a failure gives ShowResults.
int CommunityFilterSheetModel::applyLabel() const
{
    if (m_counting || !m_count) {
        return m_countFailed && !m_counting ? ShowResults : ShowCount;
    }
    return *m_count == 0 ? NoMatches : ShowCount;
}

bool CommunityFilterSheetModel::applyEnabled() const
{
    // An empty optional does not equal 0, so an unknown count leaves the button enabled. Only a
    // finished count of 0 disables it, and the next filter change enables it again while the new
    // count runs.
    return !(m_count == 0 && !m_counting && !m_countFailed);
}

void CommunityFilterSheetModel::toggleTag(const QString &tagName)
{
    if (m_pendingTags.contains(tagName)) {
        m_pendingTags.removeAll(tagName);
    } else {
        m_pendingTags.append(tagName);
    }
    Q_EMIT pendingChanged();
    Q_EMIT listChanged();
    refreshCount();
}

void CommunityFilterSheetModel::removeTag(const QString &tagName)
{
    // A tag that is not pending changes nothing, so it neither emits signals nor costs a count
    // request.
    if (m_pendingTags.removeAll(tagName) > 0) {
        Q_EMIT pendingChanged();
        Q_EMIT listChanged();
        refreshCount();
    }
}

void CommunityFilterSheetModel::togglePhotosOnly()
{
    // The rows do not depend on this flag, so listChanged is not needed here.
    m_pendingPhotosOnly = !m_pendingPhotosOnly;
    Q_EMIT pendingChanged();
    refreshCount();
}

void CommunityFilterSheetModel::clear()
{
    m_pendingTags.clear();
    m_pendingPhotosOnly = false;
    Q_EMIT pendingChanged();
    Q_EMIT listChanged();
    refreshCount();
}

// Answers already on their way are outdated too, not just the waits. The signal is sent even when
// the screen is gone.
void CommunityFilterSheetModel::apply()
{
    // The waits that are still running end without a request.
    ++m_searchRequest;
    ++m_countRequest;
    if (m_screen) {
        m_screen->applyFilters(m_pendingTags, m_pendingPhotosOnly);
    }
    Q_EMIT applied();
}

void CommunityFilterSheetModel::searchChanged(const QString &text)
{
    // The number is taken before the text is looked at, so emptying the field also outdates a
    // running search: if "veg" was request 4 and the emptied field is 5, the answer to 4 no longer
    // matches.
    const int request = ++m_searchRequest;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        m_searchText.clear();
        m_results.clear();
        m_searching = false;
        Q_EMIT listChanged();
        return;
    }
    m_searchText = trimmed;
    m_searching = true;
    Q_EMIT listChanged();
    if (!m_screen || !m_screen->services()) {
        return;
    }
    QPointer<CommunityFilterSheetModel> guard(this);
    m_screen->services()->options().timers.after(std::chrono::milliseconds(searchWaitMs), this, [guard, request, trimmed] {
        if (guard && request == guard->m_searchRequest) {
            guard->askSearch(request, trimmed);
        }
    });
}

// The old m_count stays readable until the new answer replaces it. Three quick toggles may take
// the numbers 7, 8 and 9; each timer compares its own, and only 9 goes on to askCount.
void CommunityFilterSheetModel::refreshCount()
{
    const int request = ++m_countRequest;
    m_counting = true;
    Q_EMIT countChanged();
    if (!m_screen || !m_screen->services()) {
        return;
    }
    QPointer<CommunityFilterSheetModel> guard(this);
    m_screen->services()->options().timers.after(std::chrono::milliseconds(countWaitMs), this, [guard, request] {
        if (guard && request == guard->m_countRequest) {
            guard->askCount(request);
        }
    });
}

// Uses m_screen unchecked, so the caller must have checked it and its services, as setScreen does.
// The lambda takes parameters instead of captures because they are kept in the coroutine's frame,
// while captures would end with the temporary lambda. Dropping the Task does not stop the
// coroutine.
void CommunityFilterSheetModel::askTrending(QString context)
{
    [[maybe_unused]] QCoro::Task<> asking
        = [](QPointer<CommunityFilterSheetModel> guard, community::CommunityService &service, QString context) -> QCoro::Task<> {
        const QList<community::CommunityTagItem> tags = co_await service.getTrendingTags(context);
        if (guard) {
            guard->m_trending = tags;
            Q_EMIT guard->listChanged();
        }
    }(QPointer(this), m_screen->services()->options().community, std::move(context));
}

void CommunityFilterSheetModel::askSearch(int request, QString text)
{
    // The screen may have been destroyed during the wait, which clears the QPointer, so it is
    // checked again.
    if (!m_screen || !m_screen->services()) {
        return;
    }
    [[maybe_unused]] QCoro::Task<> asking
        = [](QPointer<CommunityFilterSheetModel> guard, community::CommunityService &service, int request, QString text) -> QCoro::Task<> {
        const QList<community::CommunityTagItem> found = co_await service.searchTags(text);
        if (guard && request == guard->m_searchRequest) {
            guard->m_results = found;
            guard->m_searching = false;
            Q_EMIT guard->listChanged();
        }
    }(QPointer(this), m_screen->services()->options().community, request, std::move(text));
}

void CommunityFilterSheetModel::askCount(int request)
{
    if (!m_screen || !m_screen->services()) {
        return;
    }
    // The query is a local copy, so the pending filters replace the applied ones here without
    // touching the screen.
    community::CommunityFeedQuery query = m_screen->query(1);
    query.query.clear();
    query.tags = m_pendingTags;
    query.hasImages = m_pendingPhotosOnly;
    [[maybe_unused]] QCoro::Task<> asking = [](QPointer<CommunityFilterSheetModel> guard,
                                                community::CommunityService &service,
                                                bool cookbooks,
                                                community::CommunityFeedQuery query,
                                                int request) -> QCoro::Task<> {
        // Stays empty when the service gives no answer, which keeps a failure apart from a real
        // total of 0.
        std::optional<int> total;
        if (cookbooks) {
            const std::optional<community::CommunityFeedResult> answer = co_await service.browse(query);
            if (answer) {
                total = answer->total;
            }
        } else {
            const std::optional<community::CommunityRecipeFeedResult> answer = co_await service.browseRecipes(query);
            if (answer) {
                total = answer->total;
            }
        }
        if (!guard || request != guard->m_countRequest) {
            co_return;
        }
        guard->m_counting = false;
        // A failure also clears the previous total: count() then gives -1, applyLabel gives
        // ShowResults and Apply stays enabled.
        guard->m_countFailed = !total;
        guard->m_count = total;
        Q_EMIT guard->countChanged();
    }(QPointer(this), m_screen->services()->options().community, m_screen->cookbooks(), std::move(query), request);
}

} // namespace bw

#include "moc_communityfiltersheetmodel.cpp"
