/*
 * Checks that the update-all panel and the upload banner turn the progress values held by a test
 * device into what a screen shows. A model gets the device's services through setServices and then
 * announces new values with its changed signal. The tests write a progress value and read the
 * model's getters straight after, so the path has to be synchronous. The panel also works the
 * other way: stop and dismiss change the shared progress value.
 */
#include "app/ui/screens/community/publications/publicationprogressmodels.h"
#include "tests/ui/screens/community/communityfeeddevice.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using community::PublishProgress;
using community::UpdateAllControl;
using community::UpdateAllProgress;
using community::UpdateAllSummary;

// Flattens the maps to "kind: text" strings, so one comparison covers the order, the kind and the
// wording of the lines.
QStringList lineTexts(const QVariantList &lines)
{
    QStringList texts;
    for (const QVariant &line : lines) {
        const QVariantMap map = line.toMap();
        texts.append(map.value(u"kind"_s).toString() + u": "_s + map.value(u"text"_s).toString());
    }
    return texts;
}

TEST(UpdateAllPanelModels, FollowsTheProgressFromRunToSummary)
{
    test::CommunityFeedDevice device;
    // A run already under way when the screen opens shows at once.
    device.updateAllProgress.setValue(UpdateAllProgress { .checking = true, .position = 1, .total = 3 });
    UpdateAllPanelModel panel;
    panel.setServices(&device.screens);
    // The spy is attached after setServices, so whatever the first reading of the progress emitted
    // is not in the counts below.
    QSignalSpy changed(&panel, &UpdateAllPanelModel::changed);
    EXPECT_TRUE(panel.shown());
    EXPECT_FALSE(panel.summaryShown());
    EXPECT_EQ(panel.positionLine(), u"Checking for changes (1/3)"_s);
    EXPECT_TRUE(panel.indeterminate());

    device.updateAllProgress.setValue(UpdateAllProgress { .checking = false,
        .position = 2,
        .total = 2,
        .title = u"Soups"_s,
        .publish = PublishProgress { .stage = u"uploading"_s, .done = 1, .total = 4, .waitSeconds = 3 } });
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(panel.positionLine(), u"Cookbook 2 of 2"_s);
    EXPECT_EQ(panel.currentTitle(), u"Soups"_s);
    EXPECT_EQ(panel.statusLine(), u"Upload limit reached. Continuing in 3 seconds"_s);
    EXPECT_FALSE(panel.indeterminate());
    // Position 2 of 2 means one cookbook is behind and the second is part way through, 1 of 4
    // uploaded. The bounds pin the bar to the second half without fixing the exact share.
    EXPECT_GT(panel.fraction(), 0.5);
    EXPECT_LT(panel.fraction(), 1.0);
    EXPECT_EQ(panel.stopLabel(), u"Stop"_s);
    EXPECT_TRUE(panel.stopEnabled());

    const auto summary = std::make_shared<const UpdateAllSummary>(
        UpdateAllSummary { .updated = { u"Soups"_s }, .failures = { { .reason = u"Server said no"_s, .title = u"Stews"_s } }, .stopped = false });
    device.updateAllProgress.setValue(UpdateAllProgress { .position = 0, .total = 0, .summary = summary });
    EXPECT_TRUE(panel.shown());
    EXPECT_TRUE(panel.summaryShown());
    EXPECT_FALSE(panel.summaryInfo());
    EXPECT_TRUE(panel.summaryFailed());
    EXPECT_EQ(panel.summaryTitle(), u"Update finished"_s);
    EXPECT_EQ(lineTexts(panel.summaryLines()), (QStringList { u"updated: 1 updated"_s, u"failed: 1 could not be updated:"_s }));
    EXPECT_EQ(panel.notRunText(), QString());
    ASSERT_EQ(panel.failures().size(), 1);
    EXPECT_EQ(panel.failures().at(0).toMap().value(u"title"_s), u"Stews"_s);
    EXPECT_EQ(panel.failures().at(0).toMap().value(u"reason"_s), u"Server said no"_s);

    // The texts follow the language shown.
    changed.clear();
    // The progress is untouched, so this one signal can come just from the change of language.
    device.catalogue.setLanguage(u"de"_s);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(panel.summaryTitle(), device.catalogue.texts().publicationsUpdateAllDone());
    // Without this the line above would also pass if the catalogue had stayed in English.
    EXPECT_NE(panel.summaryTitle(), u"Update finished"_s);

    // A model no longer on a screen follows nothing.
    panel.setServices(nullptr);
    // Cleared after the services are taken away, so a signal sent by the detaching itself does not
    // count.
    changed.clear();
    device.updateAllProgress.setValue(std::nullopt);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(panel.shown());
}

TEST(UpdateAllPanelModels, StopAndDismiss)
{
    test::CommunityFeedDevice device;
    UpdateAllPanelModel panel;
    panel.setServices(&device.screens);
    EXPECT_FALSE(panel.shown());
    // Nothing to stop or dismiss: nothing happens.
    panel.stop();
    panel.dismiss();
    EXPECT_FALSE(device.updateAllProgress.value().has_value());

    const auto control = std::make_shared<UpdateAllControl>();
    // The panel is not given the control. It has to find it through the slot, so the run must be
    // held there before stop is called.
    ASSERT_TRUE(device.updateAllSlot.hold(control));
    device.updateAllProgress.setValue(UpdateAllProgress { .checking = false, .position = 1, .total = 2, .title = u"Soups"_s });
    panel.stop();
    EXPECT_TRUE(control->stopped());
    // No new report has come in: stop itself marks the progress as stopping, and the label and the
    // button follow that flag.
    EXPECT_EQ(panel.stopLabel(), u"Stopping..."_s);
    EXPECT_FALSE(panel.stopEnabled());
    // A second press changes nothing more.
    panel.stop();
    EXPECT_TRUE(device.updateAllProgress.value()->stopping);

    // A run in progress keeps its panel: its next report would bring it back anyway.
    panel.dismiss();
    EXPECT_TRUE(panel.shown());

    device.updateAllSlot.release();
    device.updateAllProgress.setValue(UpdateAllProgress {
        .position = 0, .total = 0, .summary = std::make_shared<const UpdateAllSummary>(UpdateAllSummary { .notRun = { u"Stews"_s }, .stopped = true }) });
    EXPECT_TRUE(panel.summaryInfo());
    EXPECT_EQ(panel.summaryTitle(), u"Update stopped"_s);
    // A cookbook that was not run has no entry in summaryLines; its sentence comes out through
    // notRunText instead.
    EXPECT_EQ(lineTexts(panel.summaryLines()), QStringList {});
    EXPECT_EQ(panel.notRunText(), u"1 more was not updated. Run Update all changed again to finish."_s);
    panel.dismiss();
    EXPECT_FALSE(device.updateAllProgress.value().has_value());
    EXPECT_FALSE(panel.shown());
}

TEST(UploadProgressModels, ShowsAPublishUntilItEnds)
{
    test::CommunityFeedDevice device;
    UploadProgressModel banner;
    banner.setServices(&device.screens);
    QSignalSpy changed(&banner, &UploadProgressModel::changed);
    EXPECT_FALSE(banner.shown());

    struct Step
    {
        PublishProgress progress;
        bool shown;
        QString text;
        bool indeterminate;
        // The getter is a plain number, so 0.0 also stands for no known fraction. The
        // indeterminate flag tells the two apart.
        double fraction;
    };
    // Done over total gives the circle: 3 of 6 is 0.5. Text and fraction are checked for the
    // hidden steps too, where done and error fall back to the preparing text.
    const QList<Step> steps {
        { { .stage = u"preparing"_s }, true, u"Preparing..."_s, true, 0.0 },
        { { .stage = u"uploading"_s, .done = 3, .total = 6 }, true, u"Uploading images (3/6)..."_s, false, 0.5 },
        { { .stage = u"publishing"_s, .done = 6, .total = 6 }, true, u"Publishing..."_s, false, 1.0 },
        // A finished or failed publish is no longer running: the banner goes.
        { { .stage = u"done"_s, .done = 6, .total = 6 }, false, u"Preparing..."_s, false, 1.0 },
        { { .stage = u"error"_s, .message = u"Upload cancelled"_s }, false, u"Preparing..."_s, true, 0.0 },
    };
    for (const Step &step : steps) {
        device.publishProgress.setValue(step.progress);
        EXPECT_EQ(banner.shown(), step.shown) << step.progress.stage.toStdString();
        EXPECT_EQ(banner.stageText(), step.text) << step.progress.stage.toStdString();
        EXPECT_EQ(banner.indeterminate(), step.indeterminate) << step.progress.stage.toStdString();
        EXPECT_DOUBLE_EQ(banner.fraction(), step.fraction) << step.progress.stage.toStdString();
    }
    // One signal for each step: five values written, five signals, with none doubled by a step
    // that also hides the banner.
    EXPECT_EQ(changed.count(), steps.size());
    device.publishProgress.setValue(std::nullopt);
    EXPECT_FALSE(banner.shown());
}

} // namespace
} // namespace bw
