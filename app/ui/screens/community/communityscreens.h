#pragma once

#include "app/services/community/communityrecords.h"
#include "app/services/community/photoplan.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

namespace bw {

class AppDatabase;
class AppSnackbar;
class Catalogue;
class Clock;
class CommunityFeedActions;
struct CommunityPublishing;
class DatabaseProviders;
class OneShotTimers;
class Preferences;
class Router;
namespace account {
class AuthService;
}
namespace recipeview {
class Collaboration;
}
namespace community {
class AdminService;
class CommunityService;
} // namespace community

// What every community screen works with, made once by the composition root (App.community). Qt Quick
// tests make their own over a fake backend.
class CommunityScreens : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        community::CommunityService &community;
        community::AdminService &admin;
        account::AuthService &auth;
        Preferences &preferences;
        const Clock &clock;
        // The waits of the filter sheet's tag search and count.
        OneShotTimers &timers;
        Router &router;
        Catalogue &catalogue;
        CommunityFeedActions &actions;
        AppSnackbar *snackbar = nullptr;
        // The public photo addresses' base, for the community photos and avatars.
        QString baseUrl;
        // The library that downloads and saved recipes are written to, and its watched cookbook list.
        AppDatabase &database;
        DatabaseProviders &providers;
        // Which shared cookbooks the user may add to: a saved recipe lands only where it may.
        const recipeview::Collaboration &collaboration;
        // The image service's capped downloads into the documents folder, for the photos that come
        // with a download or a saved recipe.
        community::CommunityPhotoPlan::Downloader photoDownloader;
        // Whether a location has a page of its own in this build; none: every one has. A control
        // whose screen is not built is left out rather than leading to a placeholder.
        std::function<bool(const QString &location)> isBuilt;
        // Publishing and the user's own publications; none where a test or a build leaves them out.
        CommunityPublishing *publishing = nullptr;
    };

    explicit CommunityScreens(Options options, QObject *parent = nullptr);
    ~CommunityScreens() override;

    [[nodiscard]] const Options &options() const
    {
        return m_options;
    }
    // Whether an account is signed in (a user and a token): the followed creators are asked only then.
    [[nodiscard]] Q_INVOKABLE bool signedIn() const;
    // Whether the location opens a built screen (see Options::isBuilt).
    [[nodiscard]] Q_INVOKABLE bool isBuilt(const QString &location) const;

    // The preference of the feed's view mode: "list" or "grid".
    static constexpr const char *viewModeKey = "community_view_mode";

    // The full community recipe at once: the recipe is handed over whole (a CommunityRecipe), so the
    // page shows it without loading. Its location is the publication and the recipe's id, or the
    // position for a recipe without one.
    Q_INVOKABLE void openFullRecipe(const QString &publicationId, const QVariant &recipe, int position);
    // The full community recipe through its loader: the recipe (a CommunityRecipe, or a feed record) is
    // what the caller knows of it and stays on screen while the publication is read again.
    Q_INVOKABLE void openRecipeLoader(const QString &publicationId, const QVariant &recipe, int position);

    // Saves one community recipe, with the recipes it uses, into the cookbook, with its banners: "Saving
    // recipe..." while it runs, then the error, the success or, when photos failed, the warning with the
    // failed count on its second line. True when the recipe was written. A second save of the same
    // recipe while one runs is ignored (answers false, shows nothing). When stillShown answers false at
    // the end, the screen that asked is gone: no banner, only the answer.
    [[nodiscard]] QCoro::Task<bool> saveCommunityRecipeWithFeedback(
        community::CommunityRecipe recipe, QString publicationId, QString cookbookId, std::function<bool()> stillShown = {});
    // The same for QML: the recipe is a CommunityRecipe or a feed record; recipeSaveFinished tells the
    // end. A caller given is the screen that asks: once it is destroyed, the save ends without banner.
    Q_INVOKABLE void saveRecipe(const QVariant &recipe, const QString &publicationId, const QString &cookbookId, QObject *caller = nullptr);
    // Whether a save of the recipe (by id, else by title) of the publication is running.
    [[nodiscard]] Q_INVOKABLE bool savingRecipe(const QString &publicationId, const QVariant &recipe) const;

    // The cookbooks a community recipe may be saved into, in the library's order, as { id, name,
    // imagePath }: the user's own and those shared with the right to add (never a read-only one).
    [[nodiscard]] Q_INVOKABLE QVariantList saveTargets() const;
    // The save of a preview or a feed card: with exactly one cookbook to save into, it saves there at once
    // and answers true (recipeSaveFinished follows); otherwise it asks for the cookbook chooser
    // (saveChooserRequested) and answers false. The caller, when given, is the screen that asks, as for
    // saveRecipe.
    Q_INVOKABLE bool saveOrChoose(const QVariant &recipe, const QString &publicationId, QObject *caller = nullptr);
    // The chooser's "New Cookbook" row: the cookbooks, where one is made.
    Q_INVOKABLE void openCookbooks();

    // The publish wizard for a cookbook that another screen hands over (a cookbook's share sheet):
    // "/community/publish" with the cookbook as the route's extra, which wins over any "cookbook" query.
    Q_INVOKABLE void openPublishWizardFor(const QString &initialCookbookId);
    // The back button of a community page that keeps no state of its own for it: the page closes.
    Q_INVOKABLE void back();

    // The recipe a QML caller hands over: a CommunityRecipe as it is, a feed record as the recipe a
    // community screen opens for it; none for anything else.
    [[nodiscard]] static std::optional<community::CommunityRecipe> recipeFrom(const QVariant &value);

Q_SIGNALS:
    // A save ended: the publication, the community recipe's id (empty for none) and whether it was
    // written.
    void recipeSaveFinished(const QString &publicationId, const QString &recipeId, bool saved);
    // The cookbook chooser should open for the recipe (a CommunityRecipe) of the publication.
    void saveChooserRequested(const QVariant &recipe, const QString &publicationId, const QString &title);
    // The feed's preview sheet should open for the feed record (a CommunityRecipeFeedItem).
    void recipePreviewRequested(const QVariant &item);
    // The feed's publish chooser (a whole cookbook or a single recipe) should open.
    void publishChooserRequested();
    // The feed should push the moderation page over itself.
    void moderationRequested();

public:
    // What the feed's ways out call: the preview sheet for a feed record, and its save button, which
    // opens the cookbook chooser.
    void requestRecipePreview(const community::CommunityRecipeFeedItem &item);
    void requestPublishChooser();
    void saveFeedRecipe(const community::CommunityRecipeFeedItem &item);
    void requestModeration()
    {
        Q_EMIT moderationRequested();
    }

private:
    Options m_options;
    // The saves running, by publication and recipe, so that a second tap saves nothing more.
    QSet<QString> m_saving;
};

} // namespace bw
