/*
 * Holds the publish wizard's decisions as functions without state: each result depends on the
 * arguments alone. One group works out the step indicator, another compares the edited form with
 * what is published, and the last turns a publish progress into a view and a line of text. The tag
 * comparison relies on both sides being brought to the same comma-joined form.
 */
#include "app/ui/screens/community/publish/publishwizardrules.h"

#include "app/l10n/applocalizations.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::publishwizard {

QList<StepIndicatorItem> stepIndicatorItems(int steps, int current)
{
    QList<StepIndicatorItem> items;
    // Even indexes are circles, odd ones connectors. With 3 steps and current 2 the five items are
    // circle 1 filled, connector 1 filled, circle 2 filled and bordered, connector 2 and circle 3
    // plain. Zero steps give no items.
    for (int index = 0; index < 2 * steps - 1; ++index) {
        if (index % 2 == 0) {
            const int step = index / 2 + 1;
            items.append({ .circle = true, .step = step, .filled = step <= current, .bordered = step == current });
        } else {
            // Index 3 gives (3 - 1) / 2 + 1 = 2, the connector after step 2. It fills once the
            // current step has passed it, hence the strict comparison.
            const int before = (index - 1) / 2 + 1;
            items.append({ .circle = false, .step = before, .filled = before < current, .bordered = false });
        }
    }
    return items;
}

IndicatorPosition indicatorPosition(bool singleRecipe, int step)
{
    if (singleRecipe) {
        // Steps 1 and 2 both show as 1, and step 3 shows as 2.
        return { .steps = 2, .current = std::clamp(step - 1, 1, 2) };
    }
    return { .steps = 3, .current = step };
}

QStringList tagList(const std::optional<QString> &tagsText)
{
    QStringList tags;
    if (!tagsText) {
        return tags;
    }
    // " soup, ,quick," gives "soup" and "quick".
    for (const QString &part : tagsText->split(u',')) {
        const QString tag = part.trimmed();
        if (!tag.isEmpty()) {
            tags.append(tag);
        }
    }
    return tags;
}

std::optional<community::PublicationDetails> editedDetails(
    const PublishedDetails &published, const QString &title, const QString &description, const QStringList &tags)
{
    const QString formTitle = title.trimmed();
    const QString formDescription = description.trimmed();
    const QString formTags = tags.join(u',');
    // The published tags go through tagList() first, so "soup, quick" equals a form holding "soup"
    // and "quick"; the same tags in another order count as a change. A missing published
    // description equals an empty one.
    const bool unchanged = formTitle == published.title.trimmed() && formDescription == published.description.value_or(QString()).trimmed()
        && formTags == tagList(published.tags).join(u',');
    // An empty title wins over other edits: a changed description is not returned either.
    if (unchanged || formTitle.isEmpty()) {
        return std::nullopt;
    }
    return community::PublicationDetails { .title = formTitle, .description = formDescription, .tagsText = formTags };
}

QString limitedDescription(const QString &description)
{
    return description.size() > descriptionLimit ? description.left(descriptionLimit) : description;
}

ProgressView progressView(const community::PublishProgress &progress)
{
    if (progress.stage == u"done"_s) {
        return ProgressView::Done;
    }
    if (progress.stage == u"error"_s) {
        // An error that names failed recipes gets its own view; one without them is a general
        // failure. Stages not tested here count as working.
        return progress.failedRecipes.isEmpty() ? ProgressView::Failed : ProgressView::PhotosFailed;
    }
    return ProgressView::Working;
}

QString stageText(const AppLocalizations &texts, const community::PublishProgress &progress)
{
    if (progress.stage == u"preparing"_s) {
        return texts.communityPublishPreparing();
    }
    if (progress.stage == u"uploading"_s) {
        return texts.communityPublishUploading(progress.done, progress.total);
    }
    return texts.communityPublishPublishing();
}

QString uploadInProgressText(const AppLocalizations &texts, const std::optional<community::PublishProgress> &progress)
{
    // The missing progress is tested first, so the stage is read only when there is one. The
    // preparing stage gives no warning.
    if (!progress || (progress->stage != u"uploading"_s && progress->stage != u"publishing"_s)) {
        return {};
    }
    return texts.communityPublishUploadInProgress(progress->done, progress->total);
}

} // namespace bw::publishwizard
