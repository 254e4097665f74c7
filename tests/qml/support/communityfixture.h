#pragma once

#include "app/ui/screens/community/communityscreens.h"
#include "app/ui/screens/community/communityscreenstate.h"
#include "app/ui/widgets/community/communitywidgetsqml.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw::test {

// The community screens over a fake backend on loopback TLS, for the Qt Quick tests, as CommunityFixture
// in the module BrindlewickTesting: one device's catalogue and moderation clients over a session of the
// account services, the preferences in memory, a clock and waits the test moves, a router of its own
// and the feed's ways out recorded. Its cards' photos come from the same backend through a web photo
// fetcher of its own, which the engine's "webphoto" provider uses while the fixture lives.
class CommunityFixture : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bw::CommunityScreens *services READ services CONSTANT FINAL)
    // What the feed's cards and rail reach: this device's client, account and photo fetcher.
    Q_PROPERTY(bw::community::CommunityWidgetServices *widgetServices READ widgetServices CONSTANT FINAL)
    // The router's location and the banner on screen, for tests that wait for them.
    Q_PROPERTY(QString currentLocation READ location NOTIFY locationChanged FINAL)
    Q_PROPERTY(QString bannerText READ banner NOTIFY bannerChanged FINAL)

public:
    explicit CommunityFixture(QObject *parent = nullptr);
    ~CommunityFixture() override;

    [[nodiscard]] CommunityScreens *services() const;
    [[nodiscard]] community::CommunityWidgetServices *widgetServices() const;

    // A generated catalogue of that many publications by Ana ("gen-<n>", recipes "gen-r<n>-1"),
    // every singleEvery-th a single recipe (0: none), the tags handed out in turn.
    Q_INVOKABLE void seedCatalogue(int publications, int singleEvery = 0, const QStringList &tags = {});
    Q_INVOKABLE void signInAs(const QString &userId, const QString &role);
    // A publication waiting for review, which the moderator's pill counts.
    Q_INVOKABLE void addPendingPublication(const QString &title);
    // The moderation queues' items: a report and a flag on a publication, a report on an account, each
    // made now by the server clock; answers its id. An empty details text is none.
    Q_INVOKABLE QString addReport(const QString &publicationId, const QString &reporterId, const QString &reason, const QString &details = {});
    Q_INVOKABLE QString addFlag(const QString &publicationId, const QString &reason, const QString &details = {});
    Q_INVOKABLE QString addAccountReport(const QString &reportedId, const QString &reporterId, const QString &reason);
    // The device clock's time that many seconds ago, as the backend writes its times (ISO 8601, UTC).
    Q_INVOKABLE QString isoTimeAgo(int seconds) const;
    // The next request to the path meets the status, is answered with the JSON text, or is served only
    // after the next request to it.
    Q_INVOKABLE void failNext(const QString &path, int status);
    Q_INVOKABLE void answerNext(const QString &path, const QString &json);
    Q_INVOKABLE void reorderNext(const QString &path);
    // The requests to the path so far, each as sent with its query.
    Q_INVOKABLE QStringList requests(const QString &path) const;
    Q_INVOKABLE void advanceTimers(int milliseconds);
    Q_INVOKABLE void advanceClock(int milliseconds);
    Q_INVOKABLE void setPreference(const QString &key, const QString &value);
    Q_INVOKABLE QString preference(const QString &key) const;
    // The feed's ways out recorded so far ("preview:<id>", "save:<id>", "publish", "moderation").
    Q_INVOKABLE QStringList actions() const;
    // The router's location, and a pop of its top page (as the back button).
    Q_INVOKABLE QString location() const;
    Q_INVOKABLE void pop();
    // Hands the feed's recipe list that many recipes at once, as ten thousand would be after paging;
    // recipe n ("big-<n>") has the photo "photos/r<n>.jpg", which the backend does not hold.
    Q_INVOKABLE void fillRecipes(bw::CommunityScreenState *state, int count);
    // The photo and avatar requests the backend received so far, each as sent.
    Q_INVOKABLE QStringList photoRequests() const;
    // An account of that id and name on the backend, to be followed.
    Q_INVOKABLE void addCreator(const QString &creatorId, const QString &name);
    // The signed-in account follows the creator through this device's client; false when it failed.
    Q_INVOKABLE bool followThroughClient(const QString &creatorId);
    // One account follows another on the backend, and the day an account joined as its profile says
    // (ISO 8601).
    Q_INVOKABLE void addFollow(const QString &followerId, const QString &creatorId);
    Q_INVOKABLE void setMemberSince(const QString &userId, const QString &since);

    // A publication from a map of the fake backend's fields (id, title, description, publisherId, kind,
    // status ("published" when not given), tags, imagePath, imageCount, totalImageBytes,
    // createdAgoSeconds) and its recipes as the catalogue answers them (links are positions in that
    // list); answers its id.
    Q_INVOKABLE QString addPublication(const QVariantMap &publication);
    // A small photo of the publication under its path, which the backend serves.
    Q_INVOKABLE void addPhoto(const QString &publicationId, const QString &path);
    Q_INVOKABLE void addRating(const QString &publicationId, const QString &userId, int stars);
    // An account of that id and name with a stored avatar value ("" for none).
    Q_INVOKABLE void addAccount(const QString &userId, const QString &name, const QString &avatarUrl);
    // The JSON bodies sent with the method to the path so far, each as compact text.
    Q_INVOKABLE QStringList requestBodies(const QString &method, const QString &path) const;
    // The router's page locations, bottom first.
    Q_INVOKABLE QStringList pageLocations() const;
    // The download of a publication. Ana's published cookbook of that many recipes ("Recipe 1"...),
    // with a cover and a step photo each when photos is set (2.5 MB in all); links are [from, to]
    // pairs of positions. Answers its id.
    Q_INVOKABLE QString publishForDownload(const QString &title, int recipeCount, bool photos, const QVariantList &links = {});
    // The publication as the catalogue answers it now: a CommunityDetail, or undefined.
    Q_INVOKABLE QVariant publicationDetail(const QString &publicationId);
    // A cookbook of the user's own in the library, and the rights another account gives on one it
    // shares.
    Q_INVOKABLE void addCookbook(const QString &cookbookId, const QString &name);
    Q_INVOKABLE void shareCookbook(const QString &cookbookId, bool mayAdd);
    // Read back from the library file: every cookbook's id, and a cookbook's recipe titles in order.
    Q_INVOKABLE QStringList cookbookIds();
    Q_INVOKABLE QStringList recipeTitles(const QString &cookbookId);
    // The next request to the path is answered after the delay.
    Q_INVOKABLE void delayNext(const QString &path, int milliseconds);
    // The feed's ways out go on from the record to the program's form: the preview sheet and the
    // cookbook chooser through the screens' services.
    Q_INVOKABLE void useProgramActions();
    // A publication of the catalogue by Ana, its recipes as the catalogue answers them (JSON text).
    Q_INVOKABLE void addPublication(const QString &id, const QString &title, const QString &kind, const QString &recipesJson);
    // A cookbook of this device's library, and one another account shares with it (with or without
    // the right to add); true once the screens' cookbook list holds every cookbook of the library. The
    // library starts with the starter cookbook, which removeCookbook("starter") takes away.
    Q_INVOKABLE void addSharedCookbook(const QString &id, const QString &name, bool mayAdd);
    Q_INVOKABLE void removeCookbook(const QString &id);
    Q_INVOKABLE bool cookbooksRead() const;
    // The banner on screen ("" for none) and its kind's name ("success", "warning", "error",
    // "loading", "info").
    Q_INVOKABLE QString banner() const;
    Q_INVOKABLE QString bannerKind() const;
    // The recipes of the publication as this device's client reads them (CommunityRecipe values);
    // none when the read fails.
    Q_INVOKABLE QVariantList publicationRecipes(const QString &publicationId) const;
    // The screen of the router's top page ("CommunityRecipeFullScreen", ...).
    Q_INVOKABLE QString currentScreen() const;
    // A community recipe read from the catalogue's JSON of one recipe, as a page is handed it.
    Q_INVOKABLE QVariant recipeFromJson(const QString &json) const;
    // The extra of a push that hands over a recipe only partly known, as the feeds do.
    Q_INVOKABLE QVariant partialRecipe(const QString &json) const;
    // The arguments the route table gives the page of a location pushed with the extra.
    Q_INVOKABLE QVariantMap routeArguments(const QString &location, const QVariant &extra = {}) const;
    // The requests of the method to the path so far.
    Q_INVOKABLE int requestCount(const QString &method, const QString &path) const;
    // A recipe of this device's library in the cookbook (made when missing), last updated that many
    // seconds after the epoch, in the trash when trashed; and every recipe of the library moved to the
    // trash, so that a test starts without a live one.
    Q_INVOKABLE void addLibraryRecipe(const QString &cookbookId, const QString &id, const QString &title, int updatedSeconds, bool trashed = false);
    Q_INVOKABLE void trashAllRecipes();

    // Publishing. The library to publish from (tests/ui/screens/community/publish/publishlibrary.h):
    // cookbooks of 4, 5 and 30 recipes, 5 with one in the trash, and Basics with two outside
    // sub-recipes the breads may link; real photo files, Rye's a HEIC one when asked.
    Q_INVOKABLE void seedPublishLibrary(bool outsideLinks, bool photos, bool heicPhoto);
    // The process-wide publish progress: set from a map of PublishProgress's fields ({} for none),
    // and its stage now ("" for none).
    Q_INVOKABLE void setPublishProgress(const QVariantMap &progress);
    Q_INVOKABLE QString publishStage() const;
    // The account's next community uploads refused with the status (429 with a retry-after of the
    // seconds given); moderation refusing the photos of that width; the server not keeping the n-th
    // upload of the backend's life in the next publication; new publications published at once.
    Q_INVOKABLE void refuseUploads(int status, const QString &code, int times, int retryAfterSeconds);
    Q_INVOKABLE void rejectPhotosOfWidth(int width);
    Q_INVOKABLE void dropUploadNext(int n);
    Q_INVOKABLE void publishImmediately();
    // The run's rate-limit waits: held until released while hold is set, else answered at once; the
    // waits asked for so far, in seconds.
    Q_INVOKABLE void holdWaits(bool hold);
    Q_INVOKABLE void releaseWaits();
    Q_INVOKABLE QVariantList waitsAsked() const;
    // The sub-recipe sheet's answer from now on: the ids taken, or null for a dismissed sheet;
    // undefined takes every id. How often it was shown.
    Q_INVOKABLE void answerSubRecipes(const QVariant &taken);
    Q_INVOKABLE int subRecipeSheetsShown() const;
    Q_INVOKABLE void signOut();
    // The community uploads the backend received so far.
    Q_INVOKABLE int uploadCount() const;
    // The program's update-all progress: { checking, position, total, title, publish (as above),
    // stopping, summary: { updated, unchanged, noSource, failures: [{ title, reason }], notRun,
    // stopped, stopReason } }, each summary a new object; an empty map for none.
    Q_INVOKABLE void setUpdateAllProgress(const QVariantMap &progress);
    [[nodiscard]] Q_INVOKABLE bool hasUpdateAllProgress() const;
    [[nodiscard]] Q_INVOKABLE bool updateAllStopping() const;
    // An update-all run holding the program's one slot, as a run in progress does, and its end; whether
    // it was asked to stop.
    Q_INVOKABLE bool holdUpdateAllRun();
    Q_INVOKABLE void releaseUpdateAllRun();
    [[nodiscard]] Q_INVOKABLE bool updateAllRunStopped() const;

    // The signed-in account's publications made from this device's library through the real
    // preparation and run (no photos): a cookbook of count recipes "<name> 1"... or a single recipe,
    // each in a new cookbook of that id; answers the publication's id. An edit of one of its recipes
    // (their ids are "<cookbookId>_r<n>") makes the next change check find the cookbook changed.
    Q_INVOKABLE QString publishOwnCookbook(const QString &cookbookId, const QString &name, int count);
    Q_INVOKABLE QString publishOwnRecipe(const QString &cookbookId, const QString &name);
    Q_INVOKABLE void editOwnRecipe(const QString &recipeId, const QString &title);

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void locationChanged();
    void bannerChanged();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace bw::test
