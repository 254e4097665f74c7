#pragma once

#include "app/services/community/publish/publishpipeline.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw {

class AppLocalizations;

namespace publishwizard {

// A cookbook needs this many recipes outside the trash to be published.
inline constexpr int minimumRecipes = 5;
// The description field's limit, in UTF-16 units as its counter shows them.
inline constexpr int descriptionLimit = 2000;

// One item of the step indicator's row: a numbered circle or the connector after a step.
struct StepIndicatorItem
{
    Q_GADGET
    Q_PROPERTY(bool circle MEMBER circle CONSTANT)
    Q_PROPERTY(int step MEMBER step CONSTANT)
    Q_PROPERTY(bool filled MEMBER filled CONSTANT)
    Q_PROPERTY(bool bordered MEMBER bordered CONSTANT)

public:
    bool circle = true;
    // The circle's number, or the step the connector follows.
    int step = 1;
    // A circle up to the current step, a connector after a step below it.
    bool filled = false;
    // Only the current step's circle.
    bool bordered = false;

    friend bool operator==(const StepIndicatorItem &, const StepIndicatorItem &) = default;
};

// The 2n - 1 items of n steps with the current one.
[[nodiscard]] QList<StepIndicatorItem> stepIndicatorItems(int steps, int current);

// What the indicator shows for the wizard's step: a cookbook's three steps as they are, a single
// recipe's two (it has no choose step) with the step less one, kept within 1..2.
struct IndicatorPosition
{
    int steps = 3;
    int current = 1;

    friend bool operator==(const IndicatorPosition &, const IndicatorPosition &) = default;
};
[[nodiscard]] IndicatorPosition indicatorPosition(bool singleRecipe, int step);

// A tags text split at ",", each part trimmed, empty parts dropped; none gives none.
[[nodiscard]] QStringList tagList(const std::optional<QString> &tagsText);

// What the own publication says, to compare the form with.
struct PublishedDetails
{
    QString title;
    std::optional<QString> description;
    std::optional<QString> tags;
};

// The details a republish sends: none when the trimmed form equals the publication (title,
// description and the tags joined with ","), and none when the trimmed title is empty; else all three
// form values.
[[nodiscard]] std::optional<community::PublicationDetails> editedDetails(
    const PublishedDetails &published, const QString &title, const QString &description, const QStringList &tags);

// The description cut to the field's limit.
[[nodiscard]] QString limitedDescription(const QString &description);

// How the publish step shows a progress.
enum class ProgressView { Working, Done, PhotosFailed, Failed };
[[nodiscard]] ProgressView progressView(const community::PublishProgress &progress);

// The working stage's line: "Preparing...", the uploads with their count, or "Publishing..." for any
// other stage.
[[nodiscard]] QString stageText(const AppLocalizations &texts, const community::PublishProgress &progress);

// The step 1 warning while some publish of the program uploads or publishes; empty otherwise.
[[nodiscard]] QString uploadInProgressText(const AppLocalizations &texts, const std::optional<community::PublishProgress> &progress);

} // namespace publishwizard
} // namespace bw
