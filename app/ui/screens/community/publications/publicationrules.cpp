#include "app/ui/screens/community/publications/publicationrules.h"

#include "app/l10n/applocalizations.h"
#include "app/utils/numbertext.h"

using namespace Qt::StringLiterals;

namespace bw::publications {

using community::PublishProgress;
using community::UpdateAllProgress;
using community::UpdateAllSummary;

namespace {

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

} // namespace

QList<StatCell> statCells(const AppLocalizations &catalogue, int recipeCount, int downloadCount, double averageRating, int ratingCount)
{
    // QString::number writes no group separators, whatever the locale.
    QList<StatCell> cells {
        { .value = QString::number(recipeCount), .caption = catalogue.publicationStatRecipes() },
        { .value = QString::number(downloadCount), .caption = catalogue.publicationStatSaves() },
    };
    if (ratingCount < 1) {
        cells.append({ .value = catalogue.publicationNotRated(), .caption = {}, .small = true });
    } else {
        cells.append({ .value = numbertext::toFixed(averageRating, 1), .caption = catalogue.publicationStatRating() });
    }
    return cells;
}

StateChip stateChip(const AppLocalizations &catalogue, const QString &status)
{
    if (status == u"published"_s) {
        return { .tone = StateTone::Live, .label = catalogue.publicationStateLive() };
    }
    if (status == u"removed"_s) {
        return { .tone = StateTone::Removed, .label = catalogue.communityStatusRemoved() };
    }
    return { .tone = StateTone::Pending, .label = catalogue.publicationStatePending() };
}

ChipColours stateChipColours(StateTone tone, const ChipTheme &theme)
{
    switch (tone) {
    case StateTone::Live:
        return {
            .dot = QColor::fromRgba(liveDot), .label = QColor::fromRgba(liveDot), .fill = QColor::fromRgba(liveFill), .border = QColor::fromRgba(liveBorder)
        };
    case StateTone::Removed:
        return { .dot = theme.error, .label = theme.error, .fill = withAlpha(theme.error, 0.14), .border = withAlpha(theme.error, 0.34) };
    case StateTone::Pending:
        break;
    }
    return { .dot = theme.textSecondary, .label = theme.textSecondary, .fill = theme.surfaceHigh, .border = withAlpha(theme.border, 0.4) };
}

ChipColours changedChipColours(const ChipTheme &theme)
{
    return { .dot = theme.primary, .label = theme.textSecondary, .fill = theme.surfaceHigh, .border = withAlpha(theme.border, 0.4) };
}

KindBadge kindBadge(const AppLocalizations &catalogue, const QString &kind)
{
    if (kind == u"recipe"_s) {
        return { .icon = u"restaurant_menu"_s, .label = catalogue.splashRecipe() };
    }
    return { .icon = u"menu_book"_s, .label = catalogue.communityKindCookbook() };
}

std::optional<QString> reviewNote(const AppLocalizations &catalogue, const QString &status)
{
    if (status == u"pending_review"_s) {
        return catalogue.communityUnderReview();
    }
    if (status == u"removed"_s) {
        return catalogue.communityRemovedByModerator();
    }
    return std::nullopt;
}

QString checkingText(const AppLocalizations &catalogue, int done, int total)
{
    return catalogue.publicationsUpdateAllChecking(done, total);
}

std::optional<QString> panelStatusLine(const AppLocalizations &catalogue, const PublishProgress &progress)
{
    if (progress.waitSeconds >= 1) {
        return catalogue.communityPublishRateLimitWait(progress.waitSeconds);
    }
    if (progress.stage == u"uploading"_s) {
        // Uploading with nothing to upload is the moment before the first photo is counted.
        return progress.total < 1 ? catalogue.communityPublishPreparing() : catalogue.communityPublishUploading(progress.done, progress.total);
    }
    if (progress.stage == u"publishing"_s || progress.stage == u"done"_s) {
        return catalogue.communityPublishPublishing();
    }
    if (progress.stage == u"error"_s) {
        return progress.message;
    }
    return catalogue.communityPublishPreparing();
}

RunningForm runningForm(const AppLocalizations &catalogue, const UpdateAllProgress &progress)
{
    RunningForm form {
        .positionLine = progress.checking ? catalogue.publicationsUpdateAllChecking(progress.position, progress.total)
                                          : catalogue.publicationsUpdateAllCurrent(progress.position, progress.total),
        .title = std::nullopt,
        .statusLine = std::nullopt,
        .stopLabel = progress.stopping ? catalogue.publicationsUpdateAllStopping() : catalogue.bulkNutritionStop(),
        .stopEnabled = !progress.stopping,
        .fraction = progress.fraction(),
    };
    if (!progress.checking && progress.title) {
        form.title = progress.title;
    }
    if (progress.publish) {
        form.statusLine = panelStatusLine(catalogue, *progress.publish);
    }
    return form;
}

SummaryForm summaryForm(const AppLocalizations &catalogue, const UpdateAllSummary &summary)
{
    const bool endedEarly = summary.stopped || summary.stopReason.has_value();
    SummaryForm form {
        .header = { .info = endedEarly,
            .failed = !summary.failures.isEmpty(),
            .title = endedEarly ? catalogue.publicationsUpdateAllStopped() : catalogue.publicationsUpdateAllDone() },
        .lines = {},
        .failures = summary.failures,
    };
    QList<SummaryLine> &lines = form.lines;
    if (summary.stopReason) {
        lines.append({ SummaryLineKind::ErrorText, *summary.stopReason });
    }
    if (!summary.updated.isEmpty()) {
        lines.append({ SummaryLineKind::Updated, catalogue.publicationsUpdateAllUpdated(int(summary.updated.size())) });
    }
    if (summary.unchanged > 0) {
        lines.append({ SummaryLineKind::Unchanged, catalogue.publicationsUpdateAllUnchanged(summary.unchanged) });
    }
    if (summary.updated.isEmpty() && summary.failures.isEmpty() && summary.notRun.isEmpty() && !summary.stopped) {
        lines.append({ SummaryLineKind::Nothing, catalogue.publicationsUpdateAllNothing() });
    }
    if (summary.noSource > 0) {
        lines.append({ SummaryLineKind::NoSource, catalogue.publicationsUpdateAllNoSource(summary.noSource) });
    }
    if (!summary.failures.isEmpty()) {
        lines.append({ SummaryLineKind::Failed, catalogue.publicationsUpdateAllFailed(int(summary.failures.size())) });
    }
    if (!summary.notRun.isEmpty()) {
        lines.append({ SummaryLineKind::NotRun, catalogue.publicationsUpdateAllNotRun(int(summary.notRun.size())) });
    }
    return form;
}

QString bannerStageText(const AppLocalizations &catalogue, const PublishProgress &progress)
{
    if (progress.stage == u"uploading"_s) {
        return catalogue.communityPublishUploading(progress.done, progress.total);
    }
    if (progress.stage == u"publishing"_s) {
        return catalogue.communityPublishPublishing();
    }
    return catalogue.communityPublishPreparing();
}

std::optional<double> bannerFraction(const PublishProgress &progress)
{
    if (progress.total < 1) {
        return std::nullopt;
    }
    return double(progress.done) / double(progress.total);
}

} // namespace bw::publications
