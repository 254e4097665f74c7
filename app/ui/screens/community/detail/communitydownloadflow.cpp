/*
 * Takes a download from the choice of recipes to the saved cookbook and its banner. run() copies
 * what the page shows, fetches the publication anew, finds the ticked recipes in that version, may
 * ask about linked sub-recipes, then fetches photos and writes. The flow may be destroyed
 * meanwhile: the download goes on without status, question or banner, whereas the loss of the
 * services ends it. The question is a shared answer object kept in m_answer, and whoever takes it
 * out of there answers it.
 */
#include "app/ui/screens/community/detail/communitydownloadflow.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/databaseproviders.h"
#include "app/services/account/authservice.h"
#include "app/services/community/communityservice.h"
#include "app/services/community/downloadwriter.h"
#include "app/services/community/photoplan.h"
#include "app/services/community/sourcemanifest.h"
#include "app/ui/neighbours/recipeneighbours.h"
#include "app/ui/screens/community/communityscreens.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/diagnostics.h"

#include <QCoro/QCoroSignal>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace communitydownload {

// Finds the ticked recipes in another version by key instead of position. Shown keys [a, b, c]
// with selection [2, 0] and current keys [c, x, a] give [0, 2], in the order of the current list.
std::optional<QList<int>> pickedInNewVersion(
    const QList<community::CommunityRecipe> &shown, const QList<int> &selection, const QList<community::CommunityRecipe> &current)
{
    const QStringList shownKeys = community::communityRecipeKeys(shown);
    // A set, so a position given twice counts once in the comparison at the end.
    const QSet<int> chosen(selection.cbegin(), selection.cend());
    QSet<QString> keys;
    for (const int position : chosen) {
        // A position outside the shown list adds no key, which leaves fewer keys than chosen
        // positions and so ends in nullopt.
        if (position >= 0 && position < shownKeys.size()) {
            keys.insert(shownKeys.at(position));
        }
    }
    const QStringList currentKeys = community::communityRecipeKeys(current);
    QList<int> positions;
    for (int position = 0; position < currentKeys.size(); ++position) {
        if (keys.contains(currentKeys.at(position))) {
            positions.append(position);
        }
    }
    // If the current list in the example lacked a, one position would stand against two keys and
    // the selection would be refused as a whole. The second comparison also refuses two ticked
    // recipes that share a key. An empty selection passes as an empty list.
    if (positions.size() != keys.size() || keys.size() != chosen.size()) {
        return std::nullopt;
    }
    return positions;
}

void SubRecipeAnswer::give(bool include)
{
    // The first answer stands; later calls change nothing and send no signal.
    if (m_value) {
        return;
    }
    // Stored before the signal, so whoever it wakes finds the value.
    m_value = include;
    Q_EMIT given();
}

} // namespace communitydownload

namespace {

// How a download ended, for its banner.
struct DownloadOutcome
{
    enum class Kind { Failed, SelectionChanged, Saved };
    // Failed is the starting value, so a path that sets nothing, such as a refused cookbook or a
    // publication without recipes, ends with the failure banner.
    Kind kind = Kind::Failed;
    int saved = 0;
    // True when every recipe of the fetched version was saved; it decides which success text is
    // shown.
    bool whole = false;
    QString title;
    int failedPhotos = 0;
};

// The shared services went while a download waited, as they do only when the program closes.
struct ServicesGone
{
};

// Entries that do not convert to a number are left out: [2, "x", 0] gives [2, 0].
QList<int> positionsOf(const QVariant &selection)
{
    QList<int> positions;
    const QVariantList values = selection.toList();
    for (const QVariant &value : values) {
        bool ok = false;
        const int position = value.toInt(&ok);
        if (ok) {
            positions.append(position);
        }
    }
    return positions;
}

bool mayAddTo(CommunityScreens &services, const QString &cookbookId)
{
    // Holds no value until the cookbooks have been read; that counts as an empty list, so the
    // answer is then no.
    const std::optional<QList<Cookbook>> &cookbooks = services.options().providers.allCookbooks().value();
    const QList<Cookbook> allowed = recipeview::cookbooksUserMayAddTo(cookbooks.value_or(QList<Cookbook>()), services.options().collaboration);
    return std::any_of(allowed.cbegin(), allowed.cend(), [&cookbookId](const Cookbook &cookbook) { return cookbook.id() == cookbookId; });
}

} // namespace

CommunityDownloadFlow::CommunityDownloadFlow(QObject *parent) : QObject(parent)
{
}

CommunityDownloadFlow::~CommunityDownloadFlow()
{
    // Answered on the next pass of the event loop, so the download never resumes inside this
    // destructor, while the flow still looks alive to its guard.
    if (const std::shared_ptr<communitydownload::SubRecipeAnswer> answer = std::exchange(m_answer, nullptr)) {
        // The lambda shares ownership, so the answer object lives until the timer fires. The
        // waiting download then finds its guard empty and goes on without the sub-recipes.
        QTimer::singleShot(0, answer.get(), [answer] { answer->give(false); });
    }
}

void CommunityDownloadFlow::setServices(CommunityScreens *services)
{
    if (m_services == services) {
        return;
    }
    m_services = services;
    Q_EMIT servicesChanged();
}

QVariant CommunityDownloadFlow::detail() const
{
    return m_hasDetail ? QVariant::fromValue(m_detail) : QVariant();
}

void CommunityDownloadFlow::setDetail(const QVariant &detail)
{
    // Anything that is not a publication is stored as a default-built one with the flag off, so
    // two such values in a row send no signal.
    const bool has = detail.canConvert<community::CommunityDetail>();
    const community::CommunityDetail value = has ? detail.value<community::CommunityDetail>() : community::CommunityDetail {};
    if (has == m_hasDetail && value == m_detail) {
        return;
    }
    m_hasDetail = has;
    m_detail = value;
    Q_EMIT detailChanged();
}

void CommunityDownloadFlow::setPublicationId(const QString &publicationId)
{
    if (m_publicationId == publicationId) {
        return;
    }
    m_publicationId = publicationId;
    Q_EMIT publicationIdChanged();
}

QVariantList CommunityDownloadFlow::cookbookChoices() const
{
    QVariantList choices;
    if (!m_services) {
        return choices;
    }
    const std::optional<QList<Cookbook>> &cookbooks = m_services->options().providers.allCookbooks().value();
    // The same filter as in mayAddTo(), which run() asks again because the rights can change while
    // the picker is open.
    const QList<Cookbook> allowed = recipeview::cookbooksUserMayAddTo(cookbooks.value_or(QList<Cookbook>()), m_services->options().collaboration);
    for (const Cookbook &cookbook : allowed) {
        choices.append(QVariantMap { { u"id"_s, cookbook.id() }, { u"name"_s, cookbook.name() } });
    }
    return choices;
}

void CommunityDownloadFlow::requestChoice(const QVariant &selection)
{
    // Dropped during a download, as run() would refuse the choice anyway.
    if (!m_downloading) {
        Q_EMIT choiceRequested(selection);
    }
}

void CommunityDownloadFlow::download(const QVariant &selection, const QString &cookbookId, bool withPhotos)
{
    // No selection means the whole publication, while an empty list is still a selection, of
    // nothing. An empty cookbook id is passed on as nullopt, for which run() creates a cookbook.
    const bool whole = selection.isNull() || !selection.isValid();
    // Dropping the task leaves the download running on its own, past the page if it closes.
    [[maybe_unused]] QCoro::Task<> running
        = run(whole ? std::nullopt : std::optional(positionsOf(selection)), cookbookId.isEmpty() ? std::nullopt : std::optional(cookbookId), withPhotos);
}

void CommunityDownloadFlow::answerSubRecipes(bool include)
{
    // Taken out of m_answer before any signal, so a handler that calls back in here finds no
    // question. give() comes last because it can resume the download.
    const std::shared_ptr<communitydownload::SubRecipeAnswer> answer = std::exchange(m_answer, nullptr);
    if (!answer) {
        return;
    }
    m_subRecipesOffered = 0;
    Q_EMIT subRecipesOfferedChanged();
    answer->give(include);
}

QCoro::Task<bool> CommunityDownloadFlow::askSubRecipes(int offered)
{
    // A question still open is answered no before the next one is shown.
    answerSubRecipes(false);
    const auto answer = std::make_shared<communitydownload::SubRecipeAnswer>();
    // In place before the signal, since a handler may answer while the signal is still being sent.
    // The value is then already there, and waiting for given would never end, hence the check
    // before the wait.
    m_answer = answer;
    m_subRecipesOffered = offered;
    Q_EMIT subRecipesOfferedChanged();
    if (!answer->value()) {
        co_await qCoro(answer.get(), &communitydownload::SubRecipeAnswer::given);
    }
    // Reads only the local answer object, because the flow itself may be gone after the wait.
    co_return answer->value().value_or(false);
}

void CommunityDownloadFlow::setStatus(const QString &text)
{
    if (m_statusText == text) {
        return;
    }
    m_statusText = text;
    Q_EMIT statusTextChanged();
}

void CommunityDownloadFlow::finish(bool saved)
{
    // Cleared before downloadFinished, so a handler of that signal can start the next download.
    m_downloading = false;
    Q_EMIT downloadingChanged();
    setStatus(QString());
    Q_EMIT downloadFinished(saved);
}

QCoro::Task<> CommunityDownloadFlow::run(std::optional<QList<int>> selection, std::optional<QString> cookbookId, bool withPhotos)
{
    // A second call leaves without a signal. There is no wait between this check and the setting
    // of the flag below, so two runs cannot both get past it.
    if (m_downloading || !m_services) {
        co_return;
    }
    const QPointer<CommunityDownloadFlow> guard(this);
    // The run keeps the services and the id it began with; a setter called meanwhile affects only
    // the next download.
    const QPointer<CommunityScreens> services = m_services;
    const QString publicationId = m_publicationId;
    // The shown version's recipes, copied: a reload of the page while this runs does not move the
    // selection's positions.
    const QList<community::CommunityRecipe> shown = m_hasDetail ? m_detail.recipes : QList<community::CommunityRecipe>();
    // Looks the texts up at each call instead of holding a reference across the waits. It may be
    // called only while services is set.
    const auto texts = [&services]() -> const AppLocalizations & { return services->options().catalogue.texts(); };

    m_downloading = true;
    Q_EMIT downloadingChanged();
    setStatus(texts().communityDownloadingCookbook());
    Q_EMIT downloadStarted();

    DownloadOutcome outcome;
    QString failure;
    bool failedWithError = false;
    try {
        std::optional<community::CommunityDetail> downloaded;
        // A cookbook chosen in the picker may have lost the right to add since (its owner changed the
        // share): nothing is written there then.
        if (!cookbookId || mayAddTo(*services, *cookbookId)) {
            QCoro::Task<std::optional<community::CommunityDetail>> fetching = services->options().community.download(publicationId);
            downloaded = co_await std::move(fetching);
        }
        // Each wait in this block is followed by this check, because the next step goes through
        // services. Throwing leaves all the nested steps at once for the common end below.
        if (!services) {
            throw ServicesGone();
        }
        if (downloaded && !downloaded->recipes.isEmpty()) {
            const QList<community::CommunityRecipe> &recipes = downloaded->recipes;
            std::optional<QList<int>> picked;
            bool go = true;
            if (selection) {
                picked = communitydownload::pickedInNewVersion(shown, *selection, recipes);
                if (!picked) {
                    outcome.kind = DownloadOutcome::Kind::SelectionChanged;
                    // Skips the photos and the writing but lets the outcome reach its banner.
                    go = false;
                }
            }
            if (go && picked) {
                const QSet<int> withLinked = community::withSubRecipes(recipes, *picked);
                // With 0 and 2 picked and a set of 0, 2 and 5 coming back, one further recipe is
                // offered.
                const int offered = int(withLinked.size()) - int(picked->size());
                // With the page closed there is nobody to ask, so only the picked recipes are
                // saved.
                if (offered > 0 && guard) {
                    QCoro::Task<bool> asking = guard->askSubRecipes(offered);
                    const bool include = co_await std::move(asking);
                    if (!services) {
                        throw ServicesGone();
                    }
                    if (include) {
                        picked = QList<int>(withLinked.cbegin(), withLinked.cend());
                    }
                }
                // A QSet has no fixed order; sorting brings the positions back into the
                // publication's order.
                std::sort(picked->begin(), picked->end());
            }
            if (go) {
                QList<int> positions;
                if (picked) {
                    positions = *picked;
                } else {
                    for (int position = 0; position < recipes.size(); ++position) {
                        positions.append(position);
                    }
                }
                // Decided by count, so ticking all 5 of 5 recipes is a whole download like one
                // without a selection, and 4 of 5 is a partial one.
                const bool whole = positions.size() == recipes.size();
                const bool createCookbook = !cookbookId;
                const QString targetId = cookbookId ? *cookbookId : community::newCommunityCookbookId(!whole);

                // Without photos the plan stays like this and total is 0, so the run takes the
                // fetch branch below even where there is no downloader.
                community::CommunityPhotoPlan plan = community::CommunityPhotoPlan::none();
                if (withPhotos) {
                    // The plan asks for addresses through this guarded pointer and gets none once
                    // the service is gone.
                    const QPointer<community::CommunityService> catalogue = &services->options().community;
                    plan = community::CommunityPhotoPlan::forRecipes(
                        publicationId, recipes, positions, { .urlFor = [catalogue, publicationId](const QString &path) {
                            return catalogue ? catalogue->communityImageUrl(publicationId, path) : std::nullopt;
                        } });
                }
                const int total = int(plan.downloads().size());
                const community::CommunityPhotoPlan::Downloader downloader = services->options().photoDownloader;
                int failedPhotos = 0;
                if (total > 0 && !downloader) {
                    // Nothing here fetches photos: each planned one counts as failed.
                    failedPhotos = total;
                } else {
                    if (total > 0 && guard) {
                        guard->setStatus(texts().communityDownloadingImages(0, total));
                    }
                    // The callback holds its own copies of both guards, since the page can close
                    // between two photos; progress is then simply not shown.
                    QCoro::Task<void> fetching = plan.fetch(downloader, [guard, services, total](int finished) {
                        if (guard && services) {
                            guard->setStatus(services->options().catalogue.texts().communityDownloadingImages(finished, total));
                        }
                    });
                    co_await std::move(fetching);
                    if (!services) {
                        throw ServicesGone();
                    }
                    // Photos that failed do not stop the download; the recipes are saved and the
                    // number goes into the banner.
                    failedPhotos = plan.failed();
                }
                if (guard) {
                    guard->setStatus(texts().communitySavingRecipes());
                }

                account::AuthService &auth = services->options().auth;
                // Read after the waits, so the account signed in at the time of writing counts; it
                // stays empty when nobody is.
                std::optional<QString> accountId;
                if (auth.isSignedIn()) {
                    if (const std::optional<account::AuthUser> user = auth.currentUser()) {
                        accountId = user->id;
                    }
                }
                // Copied now because the publication is moved into the write below. The recipes
                // reference points into it and must not be used after that, which is why the saved
                // count comes from positions.
                outcome.title = downloaded->title;
                QCoro::Task<QHash<int, QString>> writing = community::saveCommunityDownload(targetId,
                    accountId,
                    services->options().database,
                    *std::move(downloaded),
                    positions,
                    createCookbook,
                    std::move(plan),
                    publicationId,
                    withPhotos);
                co_await std::move(writing);
                if (!services) {
                    throw ServicesGone();
                }
                // Set only once the write has ended, so an exception on the way leaves the outcome
                // at Failed.
                outcome.kind = DownloadOutcome::Kind::Saved;
                outcome.saved = int(positions.size());
                outcome.whole = whole;
                outcome.failedPhotos = failedPhotos;
            }
        }
    } catch (const ServicesGone &) {
        // The program is closing: nothing is left to report to.
    } catch (...) {
        // ServicesGone has its handler above, so this takes every other exception. The text is
        // made in here because std::current_exception() gives nothing outside a handler.
        failedWithError = true;
        failure = exceptionText(std::current_exception());
        diag(u"Community", u"download failed: "_s + failure);
    }
    if (!services) {
        // The snackbar is reached through the services, so without them the flow only resets
        // itself and reports that nothing was saved.
        if (guard) {
            guard->finish(false);
        }
        co_return;
    }

    if (outcome.kind == DownloadOutcome::Kind::SelectionChanged && !failedWithError) {
        if (guard) {
            if (AppSnackbar *snackbar = services->options().snackbar) {
                snackbar->warning(texts().communityDownloadSelectionChanged());
            }
            // Sent with or without a snackbar, so the page can show the current version to choose
            // from again; finish(false) still follows.
            Q_EMIT guard->reloadRequested();
        }
    } else if (guard) {
        if (AppSnackbar *snackbar = services->options().snackbar) {
            if (failedWithError) {
                snackbar->error(texts().communityDownloadFailedError(failure));
            } else if (outcome.kind == DownloadOutcome::Kind::Failed) {
                snackbar->error(texts().communityDownloadFailed());
            } else {
                // The two texts take their arguments in opposite order: title then count for a
                // whole download, count then title for a partial one.
                const QString message = outcome.whole ? texts().communityDownloadSuccess(outcome.title, outcome.saved)
                                                      : texts().communityPartialDownloadSuccess(outcome.saved, outcome.title);
                if (outcome.failedPhotos == 0) {
                    snackbar->success(message);
                } else {
                    // Missing photos turn the success into a warning, with their number on a
                    // second line.
                    snackbar->warning(message + u'\n' + texts().communityPhotosNotDownloaded(outcome.failedPhotos));
                }
            }
        }
    }
    // Tested once more, because a handler of the signal or the banner above may have closed the
    // page.
    if (guard) {
        guard->finish(!failedWithError && outcome.kind == DownloadOutcome::Kind::Saved);
    }
}

} // namespace bw

#include "moc_communitydownloadflow.cpp"
