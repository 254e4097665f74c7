#include "app/ui/screens/community/publish/communitypublishstate.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/recipedao.h"
#include "app/database/executor.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/observablestate.h"
#include "app/router/router.h"
#include "app/services/account/authservice.h"
#include "app/services/community/communityservice.h"
#include "app/services/community/publish/publishnotifiers.h"
#include "app/services/community/publish/publishrecords.h"
#include "app/ui/screens/community/communitypublishing.h"
#include "app/ui/screens/community/communityscreens.h"
#include "app/ui/widgets/appsnackbar.h"

#include <QSet>

#include <exception>

using namespace Qt::StringLiterals;

namespace bw {

// The token of the run the wizard holds, shared with its runs so that a run that outlives the screen
// still knows whether it is the held one.
struct PublishHeldRun
{
    community::PublishRunTokenPtr token;
};

namespace {

using Banner = SnackbarBanner::Kind;

// Cancels the run held before and holds the new token.
community::PublishRunTokenPtr holdNewRun(PublishHeldRun &held)
{
    if (held.token) {
        held.token->cancelled = true;
    }
    held.token = std::make_shared<community::PublishRunToken>();
    return held.token;
}

// The run itself, over copies only: its progress reaches the process-wide value while its token is
// the held one, whether or not the wizard is still shown.
QCoro::Task<community::PublishRunResult> runHeld(
    PublishRunInputs inputs, std::shared_ptr<PublishHeldRun> held, community::PublishRunTokenPtr token, community::PreparedPublish prepared)
{
    community::PublishProgressNotifier *progress = inputs.progress;
    co_return co_await inputs.pipeline->run(
        std::move(prepared),
        inputs.texts,
        [held, token, progress](const community::PublishProgress &step) {
            // A replaced or cancelled run no longer speaks for the wizard.
            if (held->token == token) {
                progress->setValue(step);
            }
        },
        inputs.currentTitle,
        inputs.republishId,
        token,
        inputs.details);
}

} // namespace

CommunityPublishState::CommunityPublishState(QObject *parent) : QObject(parent), m_held(std::make_shared<PublishHeldRun>())
{
}

// A running publish is not cancelled: it goes on without the screen.
CommunityPublishState::~CommunityPublishState() = default;

void CommunityPublishState::setServices(CommunityScreens *services)
{
    if (m_services == services || m_started) {
        return;
    }
    m_services = services;
    Q_EMIT inputsChanged();
}

void CommunityPublishState::setRecipe(const QString &recipeId)
{
    if (m_recipeId != recipeId && !m_started) {
        m_recipeId = recipeId;
        Q_EMIT inputsChanged();
        Q_EMIT changed();
    }
}

void CommunityPublishState::setRepublish(const QString &republishId)
{
    if (m_republishId != republishId && !m_started) {
        m_republishId = republishId;
        Q_EMIT inputsChanged();
        Q_EMIT changed();
    }
}

void CommunityPublishState::setCookbook(const QString &cookbookId)
{
    if (m_cookbookId != cookbookId && !m_started) {
        m_cookbookId = cookbookId;
        Q_EMIT inputsChanged();
    }
}

void CommunityPublishState::setInitialCookbookId(const QString &cookbookId)
{
    if (m_initialCookbookId != cookbookId && !m_started) {
        m_initialCookbookId = cookbookId;
        Q_EMIT inputsChanged();
    }
}

const AppLocalizations &CommunityPublishState::texts() const
{
    return m_services ? m_services->options().catalogue.texts() : Catalogue::unconnected();
}

void CommunityPublishState::banner(int kind, const QString &text) const
{
    showBanner(m_services ? m_services->options().snackbar : nullptr, Banner(kind), text);
}

void CommunityPublishState::start()
{
    if (m_started || !m_services) {
        return;
    }
    m_started = true;
    const CommunityScreens::Options &options = m_services->options();
    connect(&options.auth, &account::AuthService::sessionChanged, this, &CommunityPublishState::updateSignedIn);
    connect(&options.router, &Router::locationChanged, this, &CommunityPublishState::changed);
    updateSignedIn();
    if (options.publishing) {
        connect(&options.publishing->progress, &community::PublishProgressNotifier::changed, this, &CommunityPublishState::progressChanged);
    }
    connect(&options.providers.allCookbooks(), &ObservableStateBase::changed, this, [this] {
        Q_EMIT cookbooksChanged();
        rebuildTiles();
        [[maybe_unused]] QCoro::Task<> reading = readCounts();
    });
    // A recipe trashed or moved changes a count without changing the cookbook list.
    connect(
        &options.providers.recipeCountsByCookbook(), &ObservableStateBase::changed, this, [this] { [[maybe_unused]] QCoro::Task<> reading = readCounts(); });
    rebuildTiles();
    // Whatever was read before the services arrived is read again.
    Q_EMIT changed();
    Q_EMIT formChanged();
    Q_EMIT cookbooksChanged();
    Q_EMIT progressChanged();
    [[maybe_unused]] QCoro::Task<> reading = readCounts();
    if (republishMode()) {
        [[maybe_unused]] QCoro::Task<> loading = loadPublication();
    }
}

void CommunityPublishState::firstFrameShown()
{
    if (!m_started || m_firstFrame) {
        return;
    }
    m_firstFrame = true;
    [[maybe_unused]] QCoro::Task<> reading = readPreselection();
}

void CommunityPublishState::updateSignedIn()
{
    const account::AuthService &auth = m_services->options().auth;
    const bool signedIn = auth.currentUser().has_value() && auth.token().has_value() && !auth.token()->isEmpty();
    if (signedIn != m_signedIn) {
        m_signedIn = signedIn;
        Q_EMIT signedInChanged();
    }
}

QCoro::Task<> CommunityPublishState::loadPublication()
{
    if (!m_services || !republishMode()) {
        co_return;
    }
    QPointer<CommunityPublishState> guard(this);
    const QString republishId = m_republishId;
    std::optional<community::PublishSnapshot> snapshot;
    if (CommunityPublishing *publishing = m_services->options().publishing) {
        snapshot = publishing->records.lookupSnapshot(republishId);
    }
    const std::optional<QList<community::MyPublication>> own = co_await m_services->options().community.fetchMyPublications();
    if (!guard || !m_services) {
        co_return;
    }
    m_own.reset();
    for (const community::MyPublication &publication : own.value_or(QList<community::MyPublication> {})) {
        if (publication.id == republishId) {
            m_own = publication;
            break;
        }
    }
    m_detailsUnavailable = !m_own;
    if (snapshot) {
        m_includePhotos = snapshot->includePhotos;
    } else if (m_own) {
        m_includePhotos = m_own->imageCount > 0;
    }
    m_includeNotes = snapshot ? snapshot->includeNotes : false;
    applyPublication();
    Q_EMIT formChanged();
    Q_EMIT changed();
}

void CommunityPublishState::applyPublication()
{
    if (!m_own) {
        return;
    }
    m_title = m_own->title;
    m_description = publishwizard::limitedDescription(m_own->description.value_or(QString()));
    replaceTags(publishwizard::tagList(m_own->tags));
    Q_EMIT formChanged();
}

void CommunityPublishState::replaceTags(QStringList tags)
{
    m_tags = std::move(tags);
    ++m_tagsRevision;
    Q_EMIT formChanged();
}

QCoro::Task<> CommunityPublishState::readPreselection()
{
    if (!m_services) {
        co_return;
    }
    QPointer<CommunityPublishState> guard(this);
    AppDatabase &database = m_services->options().database;
    if (singleRecipeMode()) {
        const QString recipeId = m_recipeId;
        const std::optional<Recipe> recipe = co_await database.run([recipeId](Executor &executor) { return RecipeDao(executor).getRecipeById(recipeId); });
        if (!guard || !m_services) {
            co_return;
        }
        if (!recipe) {
            banner(int(Banner::Error), texts().errorGeneric());
            leave();
            co_return;
        }
        m_recipe = recipe;
        m_recipeCount = 1;
        m_title = recipe->title();
        m_description = publishwizard::limitedDescription(recipe->description().value_or(QString()));
        applyPublication();
        m_step = 2;
        Q_EMIT formChanged();
        Q_EMIT changed();
        co_return;
    }
    const QString cookbookId = !m_initialCookbookId.isEmpty() ? m_initialCookbookId : m_cookbookId;
    if (cookbookId.isEmpty()) {
        co_return;
    }
    const std::optional<Cookbook> cookbook
        = co_await database.run([cookbookId](Executor &executor) { return CookbookDao(executor).getCookbookById(cookbookId); });
    if (!guard || !m_services || !cookbook) {
        co_return;
    }
    co_await choose(*cookbook);
}

void CommunityPublishState::selectCookbook(const QString &cookbookId)
{
    if (!m_services) {
        return;
    }
    const std::optional<QList<Cookbook>> &listed = m_services->options().providers.allCookbooks().value();
    for (const Cookbook &cookbook : listed.value_or(QList<Cookbook> {})) {
        if (cookbook.id() == cookbookId) {
            [[maybe_unused]] QCoro::Task<> choosing = choose(cookbook);
            return;
        }
    }
}

QCoro::Task<> CommunityPublishState::choose(Cookbook cookbook)
{
    if (!m_services) {
        co_return;
    }
    QPointer<CommunityPublishState> guard(this);
    const QString cookbookId = cookbook.id();
    const qint64 count
        = co_await m_services->options().database.run([cookbookId](Executor &executor) { return RecipeDao(executor).getRecipeCountForCookbook(cookbookId); });
    if (!guard || !m_services) {
        co_return;
    }
    if (count < publishwizard::minimumRecipes) {
        banner(int(Banner::Error), texts().communityNeedMinRecipes(int(count)));
        co_return;
    }
    m_title = cookbook.name();
    m_description = publishwizard::limitedDescription(cookbook.description().value_or(QString()));
    applyPublication();
    m_cookbook = cookbook;
    m_recipeCount = int(count);
    m_step = 2;
    Q_EMIT formChanged();
    Q_EMIT changed();
}

void CommunityPublishState::backToChoose()
{
    if (backToChooseVisible()) {
        m_step = 1;
        Q_EMIT changed();
    }
}

void CommunityPublishState::rebuildTiles()
{
    if (!m_services) {
        return;
    }
    QList<CookbookTile> tiles;
    const std::optional<QList<Cookbook>> &listed = m_services->options().providers.allCookbooks().value();
    for (const Cookbook &cookbook : listed.value_or(QList<Cookbook> {})) {
        const int count = int(m_counts.value(cookbook.id(), 0));
        const bool eligible = count >= publishwizard::minimumRecipes;
        tiles.append({ .id = cookbook.id(),
            .name = cookbook.name(),
            .count = count,
            .eligible = eligible,
            .subtitle = eligible ? texts().communityRecipeCount(count) : texts().communityRecipeCountNeedMore(count) });
    }
    const int before = m_tiles.count();
    m_tiles.setRows(tiles);
    if (m_tiles.count() != before) {
        Q_EMIT cookbooksChanged();
    }
}

QCoro::Task<> CommunityPublishState::readCounts()
{
    if (!m_services) {
        co_return;
    }
    const std::optional<QList<Cookbook>> &listed = m_services->options().providers.allCookbooks().value();
    QStringList ids;
    for (const Cookbook &cookbook : listed.value_or(QList<Cookbook> {})) {
        ids.append(cookbook.id());
    }
    // Only the newest read counts: a list that changed again meanwhile asks once more.
    const int generation = ++m_countGeneration;
    QPointer<CommunityPublishState> guard(this);
    QHash<QString, qint64> counts;
    try {
        counts = co_await m_services->options().database.run([ids](Executor &executor) {
            QHash<QString, qint64> read;
            RecipeDao recipes(executor);
            for (const QString &id : ids) {
                read.insert(id, recipes.getRecipeCountForCookbook(id));
            }
            return read;
        });
    } catch (const std::exception &) {
        // The tiles keep their last counts; the list's own failure text says what went wrong.
        co_return;
    }
    if (!guard || generation != m_countGeneration) {
        co_return;
    }
    m_counts = std::move(counts);
    rebuildTiles();
}

bool CommunityPublishState::cookbooksLoading() const
{
    return m_services && m_services->options().providers.allCookbooks().status() == ObservableStateBase::Status::Loading;
}

QString CommunityPublishState::cookbooksError() const
{
    if (!m_services) {
        return {};
    }
    const WatchedState<QList<Cookbook>> &listed = m_services->options().providers.allCookbooks();
    if (listed.status() != ObservableStateBase::Status::Error) {
        return {};
    }
    return texts().communityPublishCookbooksFailed(listed.errorText());
}

QString CommunityPublishState::uploadWarning() const
{
    if (!m_services || !m_services->options().publishing) {
        return {};
    }
    return publishwizard::uploadInProgressText(texts(), m_services->options().publishing->progress.value());
}

QString CommunityPublishState::appBarTitle() const
{
    if (m_signedIn && m_step != 1) {
        return singleRecipeMode() ? texts().publishSingleRecipeTitle() : texts().communityConfigurePublication();
    }
    if (m_signedIn && singleRecipeMode()) {
        return texts().publishSingleRecipeTitle();
    }
    return texts().communityPublishCookbook();
}

bool CommunityPublishState::backToChooseVisible() const
{
    return !singleRecipeMode() && !m_publishing && (m_step == 2 || m_step == 3);
}

QVariantList CommunityPublishState::indicatorItems() const
{
    const publishwizard::IndicatorPosition position = publishwizard::indicatorPosition(singleRecipeMode(), m_step);
    QVariantList items;
    for (const publishwizard::StepIndicatorItem &item : publishwizard::stepIndicatorItems(position.steps, position.current)) {
        items.append(QVariant::fromValue(item));
    }
    return items;
}

void CommunityPublishState::setTitle(const QString &title)
{
    if (m_title != title) {
        m_title = title;
        Q_EMIT formChanged();
    }
}

void CommunityPublishState::setDescription(const QString &description)
{
    const QString limited = publishwizard::limitedDescription(description);
    if (m_description != limited) {
        m_description = limited;
    }
    // Told also when the text was cut, so that a field showing more takes the cut text back.
    Q_EMIT formChanged();
}

void CommunityPublishState::setTags(const QStringList &tags)
{
    if (m_tags != tags) {
        m_tags = tags;
        Q_EMIT formChanged();
    }
}

void CommunityPublishState::setIncludePhotos(bool include)
{
    if (m_includePhotos != include) {
        m_includePhotos = include;
        Q_EMIT formChanged();
    }
}

void CommunityPublishState::setIncludeNotes(bool include)
{
    if (m_includeNotes != include) {
        m_includeNotes = include;
        Q_EMIT formChanged();
    }
}

QString CommunityPublishState::recipesSummary() const
{
    return texts().communityPublishRecipesSummary(m_recipeCount);
}

QString CommunityPublishState::tagsSummary() const
{
    return m_tags.isEmpty() ? QString() : texts().communityTagsSummary(int(m_tags.size()));
}

QString CommunityPublishState::imagesSummary() const
{
    return m_includePhotos ? texts().communityPublishImagesWillUpload() : texts().communityPublishTextOnlyNoImages();
}

std::optional<community::PublicationDetails> CommunityPublishState::editedDetails() const
{
    if (!republishMode() || !m_own) {
        return std::nullopt;
    }
    return publishwizard::editedDetails({ .title = m_own->title, .description = m_own->description, .tags = m_own->tags }, m_title, m_description, m_tags);
}

community::PublishProgress CommunityPublishState::currentProgress() const
{
    if (m_services && m_services->options().publishing) {
        if (const std::optional<community::PublishProgress> &value = m_services->options().publishing->progress.value()) {
            return *value;
        }
    }
    return { .stage = u"preparing"_s };
}

int CommunityPublishState::progressView() const
{
    return int(publishwizard::progressView(currentProgress()));
}

QString CommunityPublishState::stageText() const
{
    return publishwizard::stageText(texts(), currentProgress());
}

bool CommunityPublishState::barVisible() const
{
    const community::PublishProgress progress = currentProgress();
    return progress.stage == u"uploading"_s && progress.total > 0;
}

double CommunityPublishState::barValue() const
{
    const community::PublishProgress progress = currentProgress();
    return progress.total > 0 ? double(progress.done) / double(progress.total) : 0.0;
}

QString CommunityPublishState::waitText() const
{
    const community::PublishProgress progress = currentProgress();
    return barVisible() && progress.waitSeconds > 0 ? texts().communityPublishRateLimitWait(progress.waitSeconds) : QString();
}

QString CommunityPublishState::leftOutText() const
{
    const community::PublishProgress progress = currentProgress();
    return barVisible() && progress.leftOut > 0 ? texts().communityPublishRejected(progress.leftOut) : QString();
}

QString CommunityPublishState::rejectedText() const
{
    const community::PublishProgress progress = currentProgress();
    return progress.rejectedRecipes.isEmpty() ? QString() : texts().communityPublishPhotosRejected(progress.leftOut);
}

QStringList CommunityPublishState::rejectedRecipes() const
{
    return currentProgress().rejectedRecipes;
}

QStringList CommunityPublishState::unsupportedRecipes() const
{
    return currentProgress().unsupportedRecipes;
}

QString CommunityPublishState::droppedText() const
{
    const community::PublishProgress progress = currentProgress();
    return progress.droppedPhotos > 0 ? texts().communityPublishPhotosDropped(progress.droppedPhotos) : QString();
}

QStringList CommunityPublishState::droppedRecipes() const
{
    return currentProgress().droppedRecipes;
}

QStringList CommunityPublishState::failedRecipes() const
{
    return currentProgress().failedRecipes;
}

QString CommunityPublishState::errorText() const
{
    const std::optional<QString> message = currentProgress().message;
    return message && !message->isEmpty() ? *message : texts().communityUnknownError();
}

bool CommunityPublishState::cancelVisible() const
{
    return currentProgress().stage == u"uploading"_s && m_held->token != nullptr;
}

void CommunityPublishState::startPublish()
{
    [[maybe_unused]] QCoro::Task<> publishing = publish();
}

QCoro::Task<> CommunityPublishState::publish()
{
    if (!m_services || !m_services->options().publishing || m_publishing) {
        co_return;
    }
    const QString title = m_title.trimmed();
    if (title.isEmpty() || (!m_cookbook && !m_recipe)) {
        co_return;
    }
    CommunityPublishing &publishing = *m_services->options().publishing;
    community::PublishProgressNotifier &progress = publishing.progress;
    // A start given up before its run is handed over leaves the progress as it found it, so that no
    // other screen shows a publish that never runs.
    const std::optional<community::PublishProgress> before = progress.value();
    progress.setValue(community::PublishProgress { .stage = u"preparing"_s });
    QPointer<CommunityPublishState> guard(this);
    AppDatabase &database = m_services->options().database;
    community::CommunityPublishPipeline &pipeline = publishing.pipeline();

    const std::optional<Cookbook> cookbook = m_cookbook;
    const std::optional<Recipe> single = singleRecipeMode() ? m_recipe : std::nullopt;
    QList<Recipe> recipes;
    QStringList offered;
    QStringList included;
    try {
        if (single) {
            recipes = { *single };
        } else if (cookbook) {
            const QString cookbookId = cookbook->id();
            recipes = co_await database.run([cookbookId](Executor &executor) { return RecipeDao(executor).getRecipesForCookbook(cookbookId); });
            offered = co_await pipeline.externalSubRecipeIds(recipes);
        }
    } catch (const std::exception &) {
        progress.setValue(community::PublishProgress { .stage = u"error"_s, .message = failureMessage(std::current_exception()) });
        if (guard) {
            m_publishing = true;
            m_step = 3;
            Q_EMIT changed();
        }
        co_return;
    }
    if (!offered.isEmpty()) {
        if (!guard) {
            progress.setValue(before);
            co_return;
        }
        QStringList recipeIds;
        for (const Recipe &recipe : recipes) {
            recipeIds.append(recipe.id());
        }
        const std::optional<QStringList> chosen = co_await publishing.chooseSubRecipes(recipeIds);
        if (!chosen || !guard) {
            progress.setValue(before);
            co_return;
        }
        const QSet<QString> taken(chosen->cbegin(), chosen->cend());
        QStringList wanted;
        for (const QString &id : offered) {
            if (taken.contains(id)) {
                wanted.append(id);
            }
        }
        const QList<Recipe> extra = co_await database.run([wanted](Executor &executor) {
            QList<Recipe> found;
            RecipeDao dao(executor);
            for (const QString &id : wanted) {
                if (std::optional<Recipe> recipe = dao.getRecipeById(id)) {
                    found.append(*recipe);
                }
            }
            return found;
        });
        for (const Recipe &recipe : extra) {
            included.append(recipe.id());
        }
        recipes.append(extra);
    }
    if (!guard) {
        progress.setValue(before);
        co_return;
    }
    m_publishing = true;
    m_step = 3;
    Q_EMIT changed();
    m_details = republishMode() ? editedDetails() : std::nullopt;

    community::PrepareRequest request;
    if (cookbook) {
        request.coverServerPath = cookbook->imageServerPath();
        request.coverImagePath = cookbook->imagePath();
    } else if (single) {
        request.coverImagePath = single->imagePath();
    }
    request.offeredSubRecipeIds = offered;
    request.includePhotos = m_includePhotos;
    request.includeNotes = m_includeNotes;
    request.includedSubRecipeIds = included;
    request.kind = single ? u"recipe"_s : u"cookbook"_s;
    request.recipes = recipes;
    request.sourceId = single ? single->id() : cookbook->id();
    request.sourceName = single ? std::nullopt : std::optional(cookbook->name());
    request.title = title;
    request.description = m_description.trimmed();
    request.tags = m_tags;
    const bool republishing = republishMode();
    PublishRunInputs inputs = runInputs();
    const std::shared_ptr<PublishHeldRun> held = m_held;

    std::optional<community::PreparedPublish> prepared;
    try {
        prepared = co_await pipeline.prepare(std::move(request));
    } catch (const std::exception &) {
        // Not given up: the failure is what step 3 shows, and what the other screens see end.
        progress.setValue(community::PublishProgress { .stage = u"error"_s, .message = failureMessage(std::current_exception()) });
        co_return;
    }
    if (!guard) {
        // The screen went while preparing; the publish the user asked for still runs.
        const community::PublishRunTokenPtr token = holdNewRun(*held);
        co_await runHeld(std::move(inputs), held, token, std::move(*prepared));
        co_return;
    }
    if (!republishing) {
        replaceTags(prepared->tags);
    }
    m_kept = prepared;
    Q_EMIT changed();
    co_await runPublish(*prepared);
}

PublishRunInputs CommunityPublishState::runInputs() const
{
    CommunityPublishing &publishing = *m_services->options().publishing;
    return { .pipeline = &publishing.pipeline(),
        .progress = &publishing.progress,
        .texts = publishing.texts(),
        .currentTitle = m_own ? std::optional(m_own->title) : std::nullopt,
        .republishId = republishMode() ? std::optional(m_republishId) : std::nullopt,
        .details = m_details };
}

QCoro::Task<> CommunityPublishState::runPublish(community::PreparedPublish prepared)
{
    if (!m_services || !m_services->options().publishing) {
        co_return;
    }
    const community::PublishRunTokenPtr token = holdNewRun(*m_held);
    m_publishing = true;
    m_step = 3;
    Q_EMIT changed();
    Q_EMIT progressChanged();
    QPointer<CommunityPublishState> guard(this);
    const community::PublishRunResult result = co_await runHeld(runInputs(), m_held, token, std::move(prepared));
    // The closing banners belong to the screen.
    if (guard) {
        guard->finishRun(result);
    }
}

void CommunityPublishState::finishRun(const community::PublishRunResult &result)
{
    if (!result.success) {
        return;
    }
    if (republishMode()) {
        if (!result.detailsSaved) {
            banner(int(Banner::Warning), texts().communityRepublishDetailsNotSaved());
        } else {
            banner(int(Banner::Success), texts().communityRepublishSuccess());
        }
        return;
    }
    if (result.status == u"pending_review"_s) {
        banner(int(Banner::Warning), texts().communityPublishUnderReview());
    }
}

void CommunityPublishState::cancelUpload()
{
    if (!m_services || !m_services->options().publishing || !m_held->token) {
        return;
    }
    m_held->token->cancelled = true;
    m_held->token.reset();
    m_publishing = false;
    Q_EMIT changed();
    m_services->options().publishing->progress.setValue(community::PublishProgress { .stage = u"error"_s, .message = texts().communityUploadCancelled() });
    Q_EMIT progressChanged();
    banner(int(Banner::Info), texts().communityUploadCancelled());
}

void CommunityPublishState::retryFailedPhotos()
{
    if (m_kept) {
        [[maybe_unused]] QCoro::Task<> running = runPublish(*m_kept);
    }
}

void CommunityPublishState::tryAgain()
{
    m_publishing = false;
    m_step = 2;
    Q_EMIT changed();
}

void CommunityPublishState::done()
{
    leave();
}

bool CommunityPublishState::canLeave() const
{
    return m_services && m_services->options().router.canPop();
}

void CommunityPublishState::leave()
{
    Q_EMIT closeRequested();
    if (m_services && m_services->options().router.canPop()) {
        m_services->options().router.pop();
    }
}

void CommunityPublishState::openSettings()
{
    if (m_services) {
        m_services->options().router.push(u"/settings"_s);
    }
}

} // namespace bw

#include "moc_communitypublishstate.cpp"
