#pragma once

#include "app/services/community/communityservice.h"
#include "app/ui/screens/community/communityfeedmodels.h"
#include "app/ui/screens/community/communityfeedrules.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace bw {

class CommunityScreens;

// The community feed's state ("/community"): the mode, the order, the applied search, the tags and the
// photos-only filter; the first page and the further pages of the feed, with the load generation that
// drops the answer of a load a newer one has overtaken; the floating publish button; and the hidden
// moderation entry on the title. The screen's QML draws what it says and hands it the user's acts.
class CommunityScreenState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::CommunityScreens *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    Q_PROPERTY(bool listView READ listView NOTIFY viewModeChanged FINAL)
    Q_PROPERTY(bool cookbooks READ cookbooks NOTIFY changed FINAL)
    Q_PROPERTY(QString sort READ sort NOTIFY changed FINAL)
    Q_PROPERTY(QString appliedSearch READ appliedSearch NOTIFY changed FINAL)
    Q_PROPERTY(int page READ page NOTIFY changed FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY changed FINAL)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed FINAL)
    Q_PROPERTY(bool loadMoreFailed READ loadMoreFailed NOTIFY changed FINAL)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY changed FINAL)
    Q_PROPERTY(int generation READ generation NOTIFY changed FINAL)
    Q_PROPERTY(QStringList selectedTags READ selectedTags NOTIFY changed FINAL)
    Q_PROPERTY(bool photosOnly READ photosOnly NOTIFY changed FINAL)
    // The number of active filters on the filter button's badge.
    Q_PROPERTY(int activeFilterCount READ activeFilterCount NOTIFY changed FINAL)
    // The active filter chips in order: { kind: "photos" | "tag", tag, label } (the photos chip's label
    // is the catalogue's and left empty here).
    Q_PROPERTY(QVariantList activeFilters READ activeFilters NOTIFY changed FINAL)
    // What the feed area shows: the feed (with rows or loading), the empty view or the failed view.
    Q_PROPERTY(int content READ content NOTIFY changed FINAL)
    // The feed's last row: none, the spinner or the failed page with its Retry.
    Q_PROPERTY(int footer READ footer NOTIFY changed FINAL)
    Q_PROPERTY(bool publishButtonShown READ publishButtonShown NOTIFY publishButtonChanged FINAL)
    // Whether the publish buttons, the own publications' button and the creators' pages are there at
    // all: only where their screens are built.
    Q_PROPERTY(bool publishAvailable READ publishAvailable NOTIFY servicesChanged FINAL)
    Q_PROPERTY(bool myPublicationsAvailable READ myPublicationsAvailable NOTIFY servicesChanged FINAL)
    Q_PROPERTY(bool creatorsAvailable READ creatorsAvailable NOTIFY servicesChanged FINAL)
    Q_PROPERTY(bool moderator READ moderator NOTIFY moderatorChanged FINAL)
    Q_PROPERTY(int moderatorTaps READ moderatorTaps NOTIFY moderatorChanged FINAL)
    Q_PROPERTY(int pendingReviewCount READ pendingReviewCount NOTIFY moderatorChanged FINAL)
    Q_PROPERTY(bw::CommunityRecipeFeedModel *recipes READ recipes CONSTANT FINAL)
    Q_PROPERTY(bw::CommunityPublicationFeedModel *publications READ publications CONSTANT FINAL)

public:
    enum Content { Feed, Empty, Failed };
    Q_ENUM(Content)
    enum Footer { NoFooter, FooterSpinner, FooterFailed };
    Q_ENUM(Footer)

    explicit CommunityScreenState(QObject *parent = nullptr);
    ~CommunityScreenState() override;

    [[nodiscard]] CommunityScreens *services() const
    {
        return m_services;
    }
    // Starts the screen once: reads the stored view mode, loads the first page and the moderator's count.
    void setServices(CommunityScreens *services);

    [[nodiscard]] bool listView() const
    {
        return m_listView;
    }
    [[nodiscard]] bool cookbooks() const
    {
        return m_cookbooks;
    }
    [[nodiscard]] QString sort() const
    {
        return m_sort;
    }
    [[nodiscard]] QString appliedSearch() const
    {
        return m_appliedSearch;
    }
    [[nodiscard]] int page() const
    {
        return m_page;
    }
    [[nodiscard]] bool loading() const
    {
        return m_loading;
    }
    [[nodiscard]] bool hasMore() const
    {
        return m_hasMore;
    }
    [[nodiscard]] bool loadMoreFailed() const
    {
        return m_loadMoreFailed;
    }
    [[nodiscard]] bool loadFailed() const
    {
        return m_loadFailed;
    }
    [[nodiscard]] int generation() const
    {
        return m_generation;
    }
    [[nodiscard]] QStringList selectedTags() const
    {
        return m_selectedTags;
    }
    [[nodiscard]] bool photosOnly() const
    {
        return m_photosOnly;
    }
    [[nodiscard]] int activeFilterCount() const;
    [[nodiscard]] QVariantList activeFilters() const;
    [[nodiscard]] int content() const;
    [[nodiscard]] int footer() const;
    [[nodiscard]] bool publishAvailable() const;
    [[nodiscard]] bool myPublicationsAvailable() const;
    [[nodiscard]] bool creatorsAvailable() const;
    [[nodiscard]] bool publishButtonShown() const
    {
        return m_publishButtonShown;
    }
    [[nodiscard]] bool moderator() const;
    [[nodiscard]] int moderatorTaps() const
    {
        return m_taps.count;
    }
    [[nodiscard]] int pendingReviewCount() const
    {
        return m_pendingReviewCount;
    }
    [[nodiscard]] CommunityRecipeFeedModel *recipes()
    {
        return &m_recipes;
    }
    [[nodiscard]] CommunityPublicationFeedModel *publications()
    {
        return &m_publications;
    }

    // The request of the page for the current mode, order, search, tags and photos flag.
    [[nodiscard]] community::CommunityFeedQuery query(int page) const;

    // The first page again (pull-to-refresh, the failed view's Retry, every change of the request).
    Q_INVOKABLE void load();
    // The next page (the scroll listener, the footer's Retry).
    Q_INVOKABLE void loadMore();
    // A sort chip: sets the key, also the current one, and loads.
    Q_INVOKABLE void chooseSort(const QString &key);
    // A segment of the mode switch: the other mode loads, the current one does nothing.
    Q_INVOKABLE void chooseMode(bool cookbooks);
    // The end of a horizontal drag over the feed with its velocity in logical pixels per second (none
    // or undefined: 0) on a window of the width: a fast one sets its mode and loads, also the current.
    Q_INVOKABLE void swipeEnded(const QVariant &velocity, double windowWidth);
    // The search field's submit: the trimmed text becomes the applied search, and the feed loads.
    Q_INVOKABLE void submitSearch(const QString &text);
    // Every edit of the search field: emptied while a search is applied clears it and loads.
    Q_INVOKABLE void searchEdited(const QString &text);
    // The empty view's "Clear search".
    Q_INVOKABLE void clearSearch();
    Q_INVOKABLE void toggleViewMode();
    Q_INVOKABLE void removeTag(const QString &tag);
    Q_INVOKABLE void removePhotosOnly();
    // The filter sheet's Apply: its tags in order and its photos flag replace the screen's; loads.
    Q_INVOKABLE void applyFilters(const QStringList &tags, bool photosOnly);
    // Every scroll of the feed: its position and end, on a window of the width.
    Q_INVOKABLE void scrolled(double position, double maxExtent, double windowWidth);
    // A tap on the title (and its pill).
    Q_INVOKABLE void titleTapped();
    // The moderation page closed: the pill asks for the count again, which its decisions changed.
    Q_INVOKABLE void moderationClosed();
    // The cards: a recipe's tap and save, a publication's tap, a recipe's byline.
    Q_INVOKABLE void openRecipe(int row);
    Q_INVOKABLE void saveRecipe(int row);
    Q_INVOKABLE void openPublication(const QString &publicationId);
    Q_INVOKABLE void openRecipePublication(int row);
    Q_INVOKABLE void openMyPublications();
    // A creator's chip of the followed creators' rail.
    Q_INVOKABLE void openCreator(const QString &userId);
    Q_INVOKABLE void openPublish();
    // The publish chooser's ways on: the wizard that lets the user pick a cookbook, or the wizard for
    // the recipe picked, over the whole window. The feed reloads its first page once the wizard
    // closes, so that a new publication shows; a chooser or picker dismissed opens nothing and loads
    // nothing.
    Q_INVOKABLE void publishCookbook();
    Q_INVOKABLE void publishRecipe(const QString &recipeId);
    // A recipe of the feed was saved into the library from this screen.
    Q_INVOKABLE void markSaved(const QString &recipeId);
    // Whether the recipe with the id was saved from this screen (an empty id never is).
    [[nodiscard]] Q_INVOKABLE bool isSaved(const QString &recipeId) const
    {
        return !recipeId.isEmpty() && m_recipes.isSaved(recipeId);
    }
    // The grid's columns at the width.
    Q_INVOKABLE static int columnsFor(double width)
    {
        return communityfeed::feedColumns(width);
    }
    // Whether the tag is one of the built-in community tags.
    Q_INVOKABLE static QString pendingChipLabel(const QString &tag)
    {
        return communityfeed::pendingChipLabel(tag);
    }

    // The load of the first page as a task, for tests that wait for it.
    [[nodiscard]] QCoro::Task<> loadFirstPage();
    [[nodiscard]] QCoro::Task<> loadNextPage();

Q_SIGNALS:
    void servicesChanged();
    void viewModeChanged();
    void changed();
    void publishButtonChanged();
    void moderatorChanged();
    // The search field should show the text (the empty view's "Clear search").
    void searchTextReset(const QString &text);

private:
    void readViewMode();
    void loadAdminCount();
    void setMode(bool cookbooks);
    void pushAndReload(const QString &location);

    QPointer<CommunityScreens> m_services;
    bool m_started = false;
    bool m_listView = false;
    bool m_cookbooks = false;
    QString m_sort = QStringLiteral("recent");
    QString m_appliedSearch;
    int m_page = 1;
    bool m_loading = false;
    bool m_hasMore = true;
    bool m_loadMoreFailed = false;
    bool m_loadFailed = false;
    int m_generation = 0;
    QStringList m_selectedTags;
    bool m_photosOnly = false;
    bool m_publishButtonShown = true;
    double m_lastOffset = 0;
    communityfeed::TapSeries m_taps;
    int m_pendingReviewCount = 0;
    CommunityRecipeFeedModel m_recipes;
    CommunityPublicationFeedModel m_publications;
};

} // namespace bw
