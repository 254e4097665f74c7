#pragma once

#include "app/database/tables/cookbooks.h"
#include "app/services/community/communityrecords.h"
#include "app/services/community/photoplan.h"
#include "app/services/community/sourcemanifest.h"
#include "app/services/community/updates/updatechoices.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace bw {
class AppDatabase;
class Clock;
class Preferences;
} // namespace bw

// Keeps the cookbooks downloaded whole from the community in step with their publications: a daily
// check marks those whose publication changed, a plan tells one cookbook's differences, and apply
// writes the ones the user takes. The user's own edits win throughout: an edited copy is replaced only
// on request, a recipe the creator removed goes to the trash only on request, and the cookbook's name
// and description follow the publication only while the user has not changed them. The cover is never
// touched.
namespace bw::community {

class CommunityService;

struct CookbookUpdateAdded
{
    // Position in the publication's recipes.
    int index = 0;
    QString key;
    QString title;
};

struct CookbookUpdateChanged
{
    int index = 0;
    QString key;
    QString title;
    QString localId;
    // The local copy differs from what the program last wrote into it, or nothing was recorded.
    bool editedLocally = false;
};

struct CookbookUpdateRemoved
{
    QString key;
    // The local copy's.
    QString title;
    QString localId;
};

// What a publication's version changes for one downloaded cookbook: a snapshot of the cookbook,
// its manifest and its recipes as they were read.
struct CookbookUpdatePlan
{
    QString cookbookId;
    QString publicationId;
    std::optional<qint64> version;
    CommunityDetail publication;
    // The matching keys of the publication's recipes, in its order.
    QStringList keys;
    // None for a download that recorded none (or one that cannot be read).
    std::optional<CommunitySourceManifest> manifest;
    // Key -> the live local copy of that publication recipe.
    QHash<QString, QString> matched;
    // Entries carried over as they are, by key.
    QHash<QString, CommunityManifestRecipe> kept;
    QList<CookbookUpdateAdded> added;
    QList<CookbookUpdateChanged> changed;
    QList<CookbookUpdateRemoved> removed;
    std::optional<QString> newTitle;
    bool descriptionChanged = false;

    [[nodiscard]] bool hasChanges() const
    {
        return !added.isEmpty() || !changed.isEmpty() || !removed.isEmpty() || newTitle.has_value() || descriptionChanged;
    }
};

struct CookbookUpdateResult
{
    // Photos of the update that could not be downloaded; they are retried by later checks.
    int failedPhotos = 0;
};

// The digest of the thirteen fields both sides of a recipe share: equal for a local recipe and a
// publication recipe whose texts agree, whatever their photos and links.
[[nodiscard]] QString comparableFingerprint(const CommunityRecipe &recipe);
// None when no recipe row has the id; a recipe in the trash still has one.
[[nodiscard]] QCoro::Task<std::optional<QString>> comparableLocalFingerprint(AppDatabase &database, QString recipeId);

// The update check, the plans and their writes. One check runs at a time: a call while one runs
// joins it. The program makes one object, the root's, which start-up, the cookbooks grid and the
// update sheet share, so one check runs in the whole program.
class CommunityCookbookUpdates
{
public:
    // Preference keys: the start of the last check that was not cut short (epoch ms), and the last
    // cookbook fetched by a check that was.
    static constexpr const char *checkedAtKey = "communityCookbookUpdatesCheckedAt";
    static constexpr const char *cursorKey = "communityCookbookUpdatesCursor";
    static constexpr int fetchBudget = 20;
    static constexpr int photoBudget = 20;
    static constexpr int photoAttempts = 5;

    struct Dependencies
    {
        CommunityService &community;
        Preferences &preferences;
        const Clock &clock;
        // The signed-in account's id, none when signed out.
        std::function<std::optional<QString>()> accountId;
        // Fetches the plan's photos (the image service's downloads in the program).
        CommunityPhotoPlan::Downloader downloader;
        // The local sources of the account's own cookbook publications; the catalogue client's
        // records when unset.
        std::function<QStringList()> ownPublicationSources = {};
        UuidSource uuids = {};
    };

    explicit CommunityCookbookUpdates(Dependencies deps);
    ~CommunityCookbookUpdates();
    Q_DISABLE_COPY_MOVE(CommunityCookbookUpdates)

    // How many cookbooks out of the trash wait with an update mark after the check; none when the
    // spacing held the check back (a day, 30 s when forced), when the versions could not be read or
    // when the check failed. A call while a check runs gets that check's answer.
    [[nodiscard]] QCoro::Task<std::optional<int>> checkAll(QPointer<AppDatabase> database, bool force = false);
    [[nodiscard]] bool checking() const;

    // None for no such cookbook, one without a source, the source of an own publication, the
    // account's own publication or a publication that did not load; a publication that is gone clears
    // the mark and throws CommunitySourceUnavailable.
    [[nodiscard]] QCoro::Task<std::optional<CookbookUpdatePlan>> planFor(QPointer<AppDatabase> database, QString cookbookId);
    [[nodiscard]] QCoro::Task<CookbookUpdatePlan> buildPlan(
        QPointer<AppDatabase> database, Cookbook cookbook, CommunityDetail publication, std::optional<qint64> version);
    // Downloads the photos, then writes the choices in one transaction. None when the cookbook is gone
    // or in the trash by then (nothing written); a failure throws and leaves the library as it was.
    [[nodiscard]] QCoro::Task<std::optional<CookbookUpdateResult>> apply(
        QPointer<AppDatabase> database, CookbookUpdatePlan plan, CookbookUpdateChoices choices = {});
    // Tries at most limit of the cookbook's missing photos again; answers how many it tried.
    [[nodiscard]] QCoro::Task<int> retryMissingPhotos(QPointer<AppDatabase> database, QString cookbookId, int limit);
    // The publication of a download made before sources were recorded, told by its photo files' names.
    [[nodiscard]] QCoro::Task<std::optional<QString>> legacyPublicationOf(QPointer<AppDatabase> database, QString cookbookId);

private:
    struct CheckSlot;

    // Throws once the object is gone: a check or a write that outlives it (start-up's check when the
    // program closes) ends at its next step instead of reaching what the object was made over.
    static void stayOpen(const std::shared_ptr<CheckSlot> &slot);

    [[nodiscard]] QCoro::Task<std::optional<int>> runCheck(QPointer<AppDatabase> database, bool force);
    [[nodiscard]] QCoro::Task<std::optional<int>> check(QPointer<AppDatabase> database, bool force);
    [[nodiscard]] QCoro::Task<QList<Cookbook>> candidates(QPointer<AppDatabase> database);
    [[nodiscard]] QCoro::Task<bool> setUpdateVersion(QPointer<AppDatabase> database, Cookbook cookbook, std::optional<qint64> version);
    [[nodiscard]] QCoro::Task<bool> adopt(QPointer<AppDatabase> database, CookbookUpdatePlan plan, Cookbook cookbook);
    [[nodiscard]] QStringList ownSources() const;
    [[nodiscard]] CommunityPhotoPlan::Options photoOptions(const QString &publicationId, QHash<QString, QString> onDevice) const;

    Dependencies m_deps;
    std::shared_ptr<CheckSlot> m_slot;
};

} // namespace bw::community
