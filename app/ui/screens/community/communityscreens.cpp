/*
 * Opens community pages through the router and saves community recipes into the user's cookbooks.
 * Recipes come from QML as variants and pass through recipeFrom, which brings a feed record and a
 * full recipe to one type. saveOrChoose either calls saveRecipe or asks for a chooser by signal,
 * and saveRecipe starts the coroutine saveCommunityRecipeWithFeedback, which does the work and
 * shows the banners. The set m_saving ties them together: a recipe's key is in it from the start
 * of its save to the end, which blocks a second save and answers savingRecipe.
 */
#include "app/ui/screens/community/communityscreens.h"

#include "app/database/tables/cookbooks.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/databaseproviders.h"
#include "app/router/routepaths.h"
#include "app/router/router.h"
#include "app/router/routetable.h"
#include "app/services/account/authservice.h"
#include "app/services/community/communityrecipefeed.h"
#include "app/services/community/recipesaver.h"
#include "app/ui/neighbours/recipeneighbours.h"
#include "app/ui/screens/community/communityfeedrules.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/diagnostics.h"

#include <QPointer>
#include <QVariantMap>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The running save of a recipe: the publication and the recipe's id, or its title when it has none.
QString saveKey(const QString &publicationId, const community::CommunityRecipe &recipe)
{
    // The prefixes keep an id from matching an equal title. Without an id, " Apple Pie " and
    // "apple pie" of one publication give the same key, ending in "title:apple pie".
    return publicationId + u'\n' + (recipe.id ? u"id:"_s + *recipe.id : u"title:"_s + recipe.title.trimmed().toLower());
}

QList<Cookbook> cookbooksToSaveInto(const CommunityScreens::Options &options)
{
    // The list as far as it is read: none while the first read is still on its way.
    const std::optional<QList<Cookbook>> &listed = options.providers.allCookbooks().value();
    if (!listed) {
        return {};
    }
    // A cookbook in the trash is no place to save into.
    QList<Cookbook> kept = *listed;
    // Works on the copy, so the provider's own list keeps its trashed cookbooks.
    kept.removeIf([](const Cookbook &cookbook) { return cookbook.deletedAt().has_value(); });
    return recipeview::cookbooksUserMayAddTo(kept, options.collaboration);
}

} // namespace

// The options are copied, but many of their members are references, so the services behind them
// must outlive this object.
CommunityScreens::CommunityScreens(Options options, QObject *parent) : QObject(parent), m_options(options)
{
}

CommunityScreens::~CommunityScreens() = default;

bool CommunityScreens::isBuilt(const QString &location) const
{
    // With no function set, each location counts as built.
    return !m_options.isBuilt || m_options.isBuilt(location);
}

bool CommunityScreens::signedIn() const
{
    return m_options.auth.isSignedIn();
}

// The type must match exactly; nothing is converted from a map or a string. An empty variant gives
// none, and callers treat that as nothing to do.
std::optional<community::CommunityRecipe> CommunityScreens::recipeFrom(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<community::CommunityRecipe>()) {
        return value.value<community::CommunityRecipe>();
    }
    if (value.metaType() == QMetaType::fromType<community::CommunityRecipeFeedItem>()) {
        return community::communityRecipeFrom(value.value<community::CommunityRecipeFeedItem>());
    }
    return std::nullopt;
}

void CommunityScreens::openFullRecipe(const QString &publicationId, const QVariant &recipe, int position)
{
    const std::optional<community::CommunityRecipe> whole = recipeFrom(recipe);
    if (!whole || publicationId.isEmpty()) {
        return;
    }
    // The flag is the difference from openRecipeLoader, which passes false so that the page reads
    // the publication again.
    const CommunityRecipeRouteExtra extra { QVariant::fromValue(*whole), true };
    m_options.router.push(communityfeed::communityRecipeLocation(publicationId, whole->id, position), QVariant::fromValue(extra));
}

void CommunityScreens::openRecipeLoader(const QString &publicationId, const QVariant &recipe, int position)
{
    const std::optional<community::CommunityRecipe> known = recipeFrom(recipe);
    if (!known || publicationId.isEmpty()) {
        return;
    }
    const CommunityRecipeRouteExtra extra { QVariant::fromValue(*known), false };
    m_options.router.push(communityfeed::communityRecipeLocation(publicationId, known->id, position), QVariant::fromValue(extra));
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references could dangle after the first co_await.
QCoro::Task<bool> CommunityScreens::saveCommunityRecipeWithFeedback(
    community::CommunityRecipe recipe, QString publicationId, QString cookbookId, std::function<bool()> stillShown)
{
    const QString key = saveKey(publicationId, recipe);
    if (m_saving.contains(key)) {
        co_return false;
    }
    // Entered before the first co_await, so a second tap handled while the save is suspended
    // already finds the key.
    m_saving.insert(key);
    // This object or the snackbar may be destroyed while the save is awaited. Both are watched
    // from local pointers, since members cannot be reached once the object is gone.
    const QPointer<CommunityScreens> guard(this);
    const QPointer<AppSnackbar> banners(m_options.snackbar);
    const AppLocalizations &texts = m_options.catalogue.texts();
    LoadingBanner loading = banners ? banners->loadingUntilDone(texts.communitySavingRecipe()) : LoadingBanner();

    std::optional<community::CommunityRecipeSaveResult> result;
    try {
        // The saver is a local of the coroutine, so it stays alive until the awaited save has
        // ended.
        community::CommunityRecipeSaver saver(
            m_options.database, m_options.community, community::CommunityRecipeSaver::fetchingThrough(m_options.photoDownloader));
        QCoro::Task<community::CommunityRecipeSaveResult> saving = saver.save(cookbookId, publicationId, recipe.id, std::optional<QString>(recipe.title));
        result = co_await std::move(saving);
    } catch (const std::exception &failure) {
        // The exception stops here and leaves result empty, so the steps below still end the
        // banner, release the key and report the failure.
        diag(u"Community", u"save recipe: "_s + QString::fromUtf8(failure.what()));
    }
    loading.end();
    // From here to the return only locals may be used. The key needs no removal, as the set went
    // with the object.
    if (!guard) {
        co_return result && result->recipeId;
    }
    // Removed before the signal, so a handler that asks savingRecipe gets false and may start the
    // save again.
    m_saving.remove(key);
    const bool saved = result && result->recipeId;
    Q_EMIT recipeSaveFinished(publicationId, recipe.id.value_or(QString()), saved);
    // Comes after the signal, so the end of a save is reported even when the asking screen is gone
    // and no banner follows.
    if ((stillShown && !stillShown()) || !banners) {
        co_return saved;
    }
    if (!saved) {
        // A result without a recipe id counts as failed, and its notFound flag picks the more
        // exact message.
        banners->error(result && result->notFound ? texts.communityRecipeNoLongerAvailable() : texts.communitySaveRecipeFailed());
        co_return false;
    }
    const QString message = texts.communityRecipeSaved(recipe.title);
    // Missing photos do not undo the save: with 2 failed photos the banner is a warning, and the
    // answer is still true.
    if (result->failedPhotos == 0) {
        banners->success(message);
    } else {
        banners->warning(message + u'\n' + texts.communityPhotosNotDownloaded(result->failedPhotos));
    }
    co_return true;
}

void CommunityScreens::saveRecipe(const QVariant &recipe, const QString &publicationId, const QString &cookbookId, QObject *caller)
{
    std::optional<community::CommunityRecipe> chosen = recipeFrom(recipe);
    if (!chosen || publicationId.isEmpty() || cookbookId.isEmpty()) {
        return;
    }
    // Left empty without a caller, which makes the save show its banners to the end. The QPointer
    // turns null when the caller is destroyed.
    std::function<bool()> stillShown;
    if (caller) {
        stillShown = [shown = QPointer<QObject>(caller)] { return !shown.isNull(); };
    }
    // The Task is dropped but the save runs on; its outcome reaches the caller through
    // recipeSaveFinished.
    [[maybe_unused]] QCoro::Task<bool> saving = saveCommunityRecipeWithFeedback(std::move(*chosen), publicationId, cookbookId, std::move(stillShown));
}

bool CommunityScreens::savingRecipe(const QString &publicationId, const QVariant &recipe) const
{
    const std::optional<community::CommunityRecipe> chosen = recipeFrom(recipe);
    // Builds the same key as the save does, so a feed record and the full recipe match when they
    // carry the same id.
    return chosen && m_saving.contains(saveKey(publicationId, *chosen));
}

QVariantList CommunityScreens::saveTargets() const
{
    QVariantList rows;
    for (const Cookbook &cookbook : cookbooksToSaveInto(m_options)) {
        rows.append(QVariantMap { { u"id"_s, cookbook.id() }, { u"name"_s, cookbook.name() }, { u"imagePath"_s, cookbook.imagePath().value_or(QString()) } });
    }
    return rows;
}

bool CommunityScreens::saveOrChoose(const QVariant &recipe, const QString &publicationId, QObject *caller)
{
    const std::optional<community::CommunityRecipe> chosen = recipeFrom(recipe);
    if (!chosen || publicationId.isEmpty()) {
        return false;
    }
    const QList<Cookbook> targets = cookbooksToSaveInto(m_options);
    // No target at all leads to the chooser as well, just like two or more. True means that no
    // chooser is needed, not that the recipe has been written.
    if (targets.size() == 1) {
        saveRecipe(QVariant::fromValue(*chosen), publicationId, targets.first().id(), caller);
        return true;
    }
    // Sends the converted recipe, so the receiver gets a CommunityRecipe even when a feed record
    // came in.
    Q_EMIT saveChooserRequested(QVariant::fromValue(*chosen), publicationId, chosen->title);
    return false;
}

void CommunityScreens::openCookbooks()
{
    m_options.router.push(u"/cookbooks"_s);
}

void CommunityScreens::openPublishWizardFor(const QString &initialCookbookId)
{
    m_options.router.push(routepaths::communityPublish(), QVariant::fromValue(CommunityPublishRouteExtra { initialCookbookId }));
}

void CommunityScreens::back()
{
    m_options.router.pop();
}

void CommunityScreens::requestRecipePreview(const community::CommunityRecipeFeedItem &item)
{
    // The feed record goes out unconverted, unlike in the chooser signal.
    Q_EMIT recipePreviewRequested(QVariant::fromValue(item));
}

void CommunityScreens::requestPublishChooser()
{
    Q_EMIT publishChooserRequested();
}

void CommunityScreens::saveFeedRecipe(const community::CommunityRecipeFeedItem &item)
{
    // A card's save button always asks where to: the one-tap save is the preview's, where the recipe
    // is in view.
    if (const std::optional<community::CommunityRecipe> chosen = recipeFrom(QVariant::fromValue(item)); chosen && !item.publicationId().isEmpty()) {
        // Nothing is entered in m_saving yet; the save begins only when a cookbook is chosen.
        Q_EMIT saveChooserRequested(QVariant::fromValue(*chosen), item.publicationId(), chosen->title);
    }
}

} // namespace bw

#include "moc_communityscreens.cpp"
