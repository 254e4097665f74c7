/*
 * Finds cookbook publications whose local source has changed and republishes them through the
 * pipeline. A check rebuilds the payload with the choices made at publishing and compares it with
 * the stored snapshot, or with update times when there is none. An update of all runs every check
 * first and then publishes the changed ones singly, reusing the payloads the checks prepared. The
 * control is shared with whoever may stop the run: its flag is read between items, and its token
 * reaches into the publish in progress.
 */
#include "app/services/community/publish/publicationupdater.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/recipedao.h"
#include "app/database/tables/cookbooks.h"
#include "app/platform/clock.h"
#include "app/services/community/publish/publishrecords.h"
#include "app/utils/diagnostics.h"

#include <QSet>

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw::community {

namespace {

// A cookbook publication needs at least this many of the cookbook's own recipes.
constexpr int minimumCookbookRecipes = 5;

// The source cookbook and its live recipes, as one read.
struct PublicationSourceRead
{
    std::optional<Cookbook> cookbook;
    QList<Recipe> recipes;
};

} // namespace

UpdateAllProgress UpdateAllProgress::copyWith(bool stoppingNow) const
{
    UpdateAllProgress copy = *this;
    copy.stopping = stoppingNow;
    return copy;
}

std::optional<double> UpdateAllProgress::fraction() const
{
    // Tested before the summary, so a finished run with a total of 0 still gives none.
    if (checking || total == 0) {
        return std::nullopt;
    }
    if (summary) {
        return 1.0;
    }
    // Position counts from 1, so the items before this one are whole and only its own share is
    // estimated. At position 2 of 4 with 5 of 10 photos uploaded, the share is 0.45 and the result
    // (2 - 1 + 0.45) / 4 = 0.3625. Other stages, such as preparing, add nothing.
    double share = 0.0;
    if (publish) {
        if (publish->stage == u"publishing"_s || publish->stage == u"done"_s) {
            share = 0.95;
        } else if (publish->stage == u"uploading"_s && publish->total >= 1) {
            share = 0.9 * double(publish->done) / double(publish->total);
        }
    }
    return std::clamp((double(position) - 1.0 + share) / double(total), 0.0, 1.0);
}

void UpdateAllControl::stop()
{
    m_stopped = true;
    // Without a token no publish is running, and the flag alone ends the loop.
    if (m_token) {
        m_token->cancelled = true;
    }
}

void UpdateAllControl::hold(PublishRunTokenPtr token)
{
    // A token handed over after a stop is not cancelled here, so the caller must read stopped()
    // first. updateAll does so without suspending in between.
    m_token = std::move(token);
}

CommunityPublicationUpdater::CommunityPublicationUpdater(Dependencies deps) : m_deps(deps)
{
}

QCoro::Task<PublicationCheck> CommunityPublicationUpdater::check(MyPublication publication)
{
    // The change starts as NoSource, which is what each early return below answers.
    PublicationCheck result { .publication = publication };
    // Single recipes are not followed.
    if (publication.kind == u"recipe"_s) {
        co_return result;
    }
    const std::optional<PublishSource> source = m_deps.records.lookupPublishSource(publication.id);
    if (!source || source->kind != u"cookbook"_s) {
        co_return result;
    }
    const PublicationSourceRead read = co_await m_deps.database.run([cookbookId = source->sourceId](Executor &executor) {
        PublicationSourceRead found;
        found.cookbook = CookbookDao(executor).getCookbookById(cookbookId);
        if (found.cookbook && !found.cookbook->deletedAt()) {
            found.recipes = RecipeDao(executor).getRecipesForCookbook(cookbookId);
        }
        return found;
    });
    // A cookbook in the trash is as gone as a deleted one: nothing of it would be published.
    if (!read.cookbook || read.cookbook->deletedAt()) {
        co_return result;
    }
    const Cookbook &cookbook = *read.cookbook;
    const std::optional<PublishSnapshot> snapshot = m_deps.records.lookupSnapshot(publication.id);

    // An outside sub-recipe stays unless the user declined it when publishing: offered then, not
    // included. One that was never offered is new and stays too.
    const QStringList outside = co_await m_deps.pipeline.externalSubRecipeIds(read.recipes);
    QStringList keptIds;
    for (const QString &id : outside) {
        // If a and b were offered and only a included, and the cookbook now leads to a, b and c,
        // then b is dropped while a and c stay. Without a snapshot nothing counts as declined.
        const bool declined = snapshot && snapshot->offeredSubRecipeIds.contains(id) && !snapshot->includedSubRecipeIds.contains(id);
        if (!declined) {
            keptIds.append(id);
        }
    }
    QList<Recipe> keptRecipes;
    if (!keptIds.isEmpty()) {
        keptRecipes = co_await m_deps.database.run([keptIds](Executor &executor) {
            RecipeDao recipes(executor);
            QList<Recipe> found;
            for (const QString &id : keptIds) {
                if (std::optional<Recipe> recipe = recipes.getRecipeById(id)) {
                    found.append(std::move(*recipe));
                }
            }
            return found;
        });
    }
    // Taken from the recipes found, not from keptIds, because an id without a recipe was skipped
    // above and must not be listed as included.
    QStringList includedIds;
    for (const Recipe &recipe : keptRecipes) {
        includedIds.append(recipe.id());
    }

    PrepareRequest request;
    request.coverServerPath = cookbook.imageServerPath();
    request.coverImagePath = cookbook.imagePath();
    // Declined ids stay in this list. Left out, they would look newly offered at a later check and
    // be added against the user's choice.
    request.offeredSubRecipeIds = outside;
    // The photo flag is part of the content hash, so it has to repeat the earlier choice or an
    // untouched cookbook would read as changed. Without a snapshot, published images stand in for
    // that choice.
    request.includePhotos = snapshot ? snapshot->includePhotos : publication.imageCount > 0;
    request.includeNotes = snapshot ? snapshot->includeNotes : false;
    request.includedSubRecipeIds = includedIds;
    request.kind = u"cookbook"_s;
    request.recipes = read.recipes + keptRecipes;
    request.sourceId = cookbook.id();
    request.sourceName = cookbook.name();
    // The publication keeps its own title; the cookbook's name travels in sourceName.
    request.title = publication.title;
    PreparedPublish prepared = co_await m_deps.pipeline.prepare(std::move(request));

    if (snapshot) {
        // The hash covers the cover, the photo flag and the recipes but not the name, so a rename
        // needs its own test. A snapshot without a name never counts as renamed.
        const bool renamed = snapshot->sourceName && *snapshot->sourceName != cookbook.name();
        result.change = snapshot->contentHash != prepared.contentHash || renamed ? PublicationChange::Changed : PublicationChange::Unchanged;
    } else {
        // Published before the device kept snapshots: the update times and the recipe count are all
        // there is to go by, and an unchanged one gets its snapshot now so that later checks compare
        // content.
        const QDateTime published = publication.updatedAt.value_or(publication.createdAt);
        // The count catches recipes added or removed whose own times are old: 6 published against
        // 7 prepared is a change. Times must be later than the publication's; an equal one does
        // not count.
        bool changed = (cookbook.updatedAt() && *cookbook.updatedAt() > published) || publication.recipeCount != prepared.recipes.size();
        for (const QList<Recipe> *list : std::initializer_list<const QList<Recipe> *> { &read.recipes, &keptRecipes }) {
            changed = changed || std::any_of(list->cbegin(), list->cend(), [&published](const Recipe &recipe) { return recipe.updatedAt() > published; });
        }
        result.change = changed ? PublicationChange::Changed : PublicationChange::Unchanged;
        // A changed source gets no snapshot here, as the next check would then compare against
        // content that was never sent and answer Unchanged.
        if (!changed) {
            m_deps.records.saveSnapshot(publication.id,
                { .contentHash = prepared.contentHash,
                    .sourceName = cookbook.name(),
                    .includePhotos = prepared.includePhotos,
                    .includeNotes = false,
                    .offeredSubRecipeIds = prepared.offeredSubRecipeIds,
                    .includedSubRecipeIds = prepared.includedSubRecipeIds,
                    .savedAt = m_deps.clock.nowMillis() });
        }
    }
    // Outside sub-recipes do not help reach the minimum: 4 own recipes plus 3 outside ones still
    // report 4.
    if (read.recipes.size() < minimumCookbookRecipes) {
        result.tooFewRecipes = int(read.recipes.size());
    }
    result.prepared = std::move(prepared);
    co_return result;
}

QCoro::Task<UpdateAllSummary> CommunityPublicationUpdater::updateAll(QList<MyPublication> publications,
    std::shared_ptr<UpdateAllControl> control,
    UpdateAllTexts texts,
    std::function<void(const UpdateAllProgress &)> onProgress)
{
    const auto report = [&onProgress](const UpdateAllProgress &progress) {
        if (onProgress) {
            onProgress(progress);
        }
    };
    QList<MyPublication> cookbooks;
    for (const MyPublication &publication : publications) {
        if (publication.kind != u"recipe"_s) {
            cookbooks.append(publication);
        }
    }

    UpdateAllSummary summary;
    QList<PublicationCheck> toPublish;
    const int checkCount = int(cookbooks.size());
    for (int index = 0; index < checkCount; ++index) {
        if (control->stopped()) {
            summary.stopped = true;
            co_return summary;
        }
        const MyPublication &publication = cookbooks.at(index);
        // The position is the number already checked, so three cookbooks report 0, 1 and 2 of 3.
        report({ .checking = true, .position = index, .total = checkCount });
        std::optional<PublicationCheck> checked;
        // One failed check must not end the whole run. The error's text goes to the diagnostics,
        // and the summary gets the general message.
        try {
            checked = co_await check(publication);
        } catch (const std::exception &error) {
            diag(u"Community"_s, u"Update all: check failed for "_s + publication.id + u": "_s + QString::fromUtf8(error.what()));
            summary.failures.append({ .reason = texts.unknownError, .title = publication.title });
            continue;
        }
        switch (checked->change) {
        case PublicationChange::Unchanged:
            ++summary.unchanged;
            break;
        case PublicationChange::NoSource:
            ++summary.noSource;
            break;
        case PublicationChange::Changed:
            toPublish.append(std::move(*checked));
            break;
        }
    }

    const int publishCount = int(toPublish.size());
    // Pass the current index when that item was not completed, or the next one when it is already
    // among the failures. Of five items with a rate limit at index 2, those at 3 and 4 are listed.
    const auto notRunFrom = [&summary, &toPublish](int first) {
        for (int later = first; later < toPublish.size(); ++later) {
            summary.notRun.append(toPublish.at(later).publication.title);
        }
    };
    for (int index = 0; index < publishCount; ++index) {
        // The reference stays valid across the co_await below because toPublish is not modified
        // during this pass.
        const PublicationCheck &checked = toPublish.at(index);
        const QString title = checked.publication.title;
        if (control->stopped()) {
            notRunFrom(index);
            break;
        }
        if (checked.tooFewRecipes) {
            const int count = *checked.tooFewRecipes;
            const QString reason = texts.needMoreRecipes ? texts.needMoreRecipes(count) : texts.publish.needMoreRecipes.arg(count);
            summary.failures.append({ .reason = reason, .title = title });
            continue;
        }
        // Captures report by reference, which holds because the run is awaited within this
        // coroutine. The stop flag is read anew for every report.
        const auto wrap = [&report, control, index, publishCount, title](const PublishProgress &progress) {
            report({ .checking = false, .position = index + 1, .total = publishCount, .title = title, .publish = progress, .stopping = control->stopped() });
        };
        // The token is held before the first report, so that a stop asked for on that report already
        // cancels this run.
        auto token = std::make_shared<PublishRunToken>();
        control->hold(token);
        wrap({ .stage = u"preparing"_s });
        // The payload can be dereferenced since check fills it for every Changed result. Passing
        // the publication's id makes this a replacement, not a new publication.
        const PublishRunResult result
            = co_await m_deps.pipeline.run(*checked.prepared, texts.publish, wrap, checked.publication.title, checked.publication.id, token);
        control->hold(nullptr);

        if (result.success) {
            // A title lands in updated only when nothing was lost. If both the name and photos
            // fell short, only the name is reported.
            if (!result.titleSaved) {
                summary.failures.append({ .reason = texts.nameNotSaved, .title = title });
            } else if (result.droppedPhotos > 0) {
                summary.failures.append({ .reason = texts.photosDropped(result.droppedPhotos), .title = title });
            } else {
                summary.updated.append(title);
            }
            continue;
        }
        if (result.cancelled) {
            notRunFrom(index);
            break;
        }
        QString reason = result.message.value_or(texts.publish.publishingFailed);
        if (!result.failedRecipes.isEmpty()) {
            reason += u": "_s + result.failedRecipes.join(u", "_s);
        }
        summary.failures.append({ .reason = reason, .title = title });
        // The remaining items are not tried after either refusal. A rate limit takes precedence
        // for the message when both are set.
        if (result.rateLimited || result.uploadBlocked) {
            summary.stopReason = result.rateLimited ? texts.publish.rateLimitedStop : result.message.value_or(texts.publish.publishingFailed);
            notRunFrom(index + 1);
            break;
        }
    }
    // Also true when the stop came during a last run that still finished. A rate limit alone
    // leaves it false and sets stopReason.
    summary.stopped = control->stopped();
    co_return summary;
}

} // namespace bw::community
