#pragma once

#include "app/services/community/publish/publicationupdater.h"
#include "app/services/community/publish/publishpipeline.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace bw {
class AppLocalizations;
}

// What the my-publications screen's controls show, worked out from their inputs alone: the controls keep
// no state of their own and are drawn again from these whenever their inputs change.
namespace bw::publications {

// One cell of a publication's stats strip: the value and, when not empty, the caption under it. A small
// value stands alone in a smaller, quieter type (the "Not rated" of a publication without ratings).
struct StatCell
{
    QString value;
    QString caption;
    bool small = false;

    friend bool operator==(const StatCell &, const StatCell &) = default;
};

// The recipes, the saves and the rating, in that order. Counts read as plain whole numbers without
// grouping; the average has exactly one decimal ("4.0"), rounded as the community's web pages round
// it, an exact tie upwards ("4.3" for 4.25). Fewer than one rating reads "Not rated" whatever the
// average holds.
[[nodiscard]] QList<StatCell> statCells(const AppLocalizations &catalogue, int recipeCount, int downloadCount, double averageRating, int ratingCount);

// How a publication's state chip looks: live, removed by a moderator, or anything else the server
// reports, which reads as in review.
enum class StateTone { Live, Removed, Pending };

struct StateChip
{
    StateTone tone = StateTone::Pending;
    QString label;

    friend bool operator==(const StateChip &, const StateChip &) = default;
};
[[nodiscard]] StateChip stateChip(const AppLocalizations &catalogue, const QString &status);

// The theme colours the chips take theirs from: the error colour, the secondary text, the second
// surface tone, the border and the primary colour.
struct ChipTheme
{
    QColor error;
    QColor textSecondary;
    QColor surfaceHigh;
    QColor border;
    QColor primary;
};

// A chip's dot (the label has the same colour but for the changed chip), fill and border.
struct ChipColours
{
    QColor dot;
    QColor label;
    QColor fill;
    QColor border;

    friend bool operator==(const ChipColours &, const ChipColours &) = default;
};

// A live publication's green is the same in every theme, so that "live" reads alike in light and dark.
inline constexpr QRgb liveDot = 0xFF8FC98B;
inline constexpr QRgb liveFill = 0x295F8F5C;
inline constexpr QRgb liveBorder = 0x575F8F5C;
// The kind badge's dark veil over the cover, the same in every theme since it sits on a photo.
inline constexpr QRgb kindBadgeFill = 0xA80B0B0C;

[[nodiscard]] ChipColours stateChipColours(StateTone tone, const ChipTheme &theme);
// The "Changed" chip: a primary dot beside a label in the secondary text colour.
[[nodiscard]] ChipColours changedChipColours(const ChipTheme &theme);

// The badge on a publication's cover: a dishes icon and "Recipe" for a single recipe, a book and
// "Cookbook" for every other kind.
struct KindBadge
{
    QString icon;
    QString label;

    friend bool operator==(const KindBadge &, const KindBadge &) = default;
};
[[nodiscard]] KindBadge kindBadge(const AppLocalizations &catalogue, const QString &kind);

// The note under a card in review or removed by a moderator; none for any other status.
[[nodiscard]] std::optional<QString> reviewNote(const AppLocalizations &catalogue, const QString &status);

// "Checking for changes (1/3)".
[[nodiscard]] QString checkingText(const AppLocalizations &catalogue, int done, int total);

// The status line of the update-all panel's running form for the publish in work: a rate-limit wait
// first, else its stage; none for an error without a message.
[[nodiscard]] std::optional<QString> panelStatusLine(const AppLocalizations &catalogue, const community::PublishProgress &progress);

// The running form of the update-all panel: the position line (the check's count or "Cookbook n of
// m"), the title of the cookbook in work (out of the check only), the status line, the stop button's
// label and whether it may still be pressed, and the bar's value (none: indeterminate).
struct RunningForm
{
    QString positionLine;
    std::optional<QString> title;
    std::optional<QString> statusLine;
    QString stopLabel;
    bool stopEnabled = true;
    std::optional<double> fraction;

    friend bool operator==(const RunningForm &, const RunningForm &) = default;
};
[[nodiscard]] RunningForm runningForm(const AppLocalizations &catalogue, const community::UpdateAllProgress &progress);

// The summary form's header: the info icon for a stopped run or one that ended with an error text (else
// the check), the error colour when something failed (else the primary), and the title.
struct SummaryHeader
{
    bool info = false;
    bool failed = false;
    QString title;

    friend bool operator==(const SummaryHeader &, const SummaryHeader &) = default;
};

// The lines under the header, in their order: the error text, the updated, the already up to date,
// the nothing-needed, the not-linked, the failures' heading (the failures follow it) and the
// not-attempted line, each only where it applies.
enum class SummaryLineKind { ErrorText, Updated, Unchanged, Nothing, NoSource, Failed, NotRun };

struct SummaryLine
{
    SummaryLineKind kind;
    QString text;

    friend bool operator==(const SummaryLine &, const SummaryLine &) = default;
};

struct SummaryForm
{
    SummaryHeader header;
    QList<SummaryLine> lines;
    QList<community::UpdateAllFailure> failures;

    friend bool operator==(const SummaryForm &, const SummaryForm &) = default;
};
[[nodiscard]] SummaryForm summaryForm(const AppLocalizations &catalogue, const community::UpdateAllSummary &summary);

// The upload banner's stage text for the publish running in the background.
[[nodiscard]] QString bannerStageText(const AppLocalizations &catalogue, const community::PublishProgress &progress);
// The banner's circle: photos uploaded over photos to upload; none (indeterminate) without photos.
[[nodiscard]] std::optional<double> bannerFraction(const community::PublishProgress &progress);

} // namespace bw::publications
