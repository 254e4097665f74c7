/*
 * Checks the plain functions that turn publication data and a text catalogue into the words,
 * colours and fractions of the publication screens. They are called directly, without a model or a
 * signal, mostly through tables of cases that one loop compares with the expected values. Texts
 * are compared in English, with German and Japanese brought in where a rule has to hold across
 * languages. An empty optional stands for no note, line, title or fraction, which differs from an
 * empty text.
 */
#include "app/l10n/applocalizations.h"
#include "app/ui/screens/community/publications/publicationrules.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using community::PublishProgress;
using community::UpdateAllFailure;
using community::UpdateAllProgress;
using community::UpdateAllSummary;
using publications::StatCell;
using publications::SummaryLine;
using publications::SummaryLineKind;

// Loads the English catalogue anew for each test, as GoogleTest builds a fresh fixture every time.
// The aliases below give it three suite names, so results are grouped by subject while the setup
// stays in one place.
class PublicationTexts : public ::testing::Test
{
protected:
    std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(u"en");
};

using MyPublicationCards = PublicationTexts;
using UpdateAllPanelRules = PublicationTexts;
using UploadBannerRules = PublicationTexts;

TEST_F(MyPublicationCards, StatsStripCells)
{
    struct Case
    {
        const char *name;
        int recipes;
        int saves;
        double average;
        // Decides whether the average counts at all: zero or below gives the not rated cell, even
        // with an average of 4.5.
        int ratings;
        QList<StatCell> cells;
    };
    const StatCell recipes5 { u"5"_s, u"recipes"_s, false };
    const StatCell saves0 { u"0"_s, u"saves"_s, false };
    const StatCell notRated { u"Not rated"_s, QString(), true };
    // 4.25, 0.25 and 3.75 are exact in binary, so they are real ties. Rounding half to even would
    // give 4.2, 0.2 and 3.8: the first two tell the two rules apart, and the third holds under
    // both. Rounding upwards gives 4.3, 0.3 and 3.8.
    const QList<Case> cases {
        // Whatever the average holds, no rating reads "Not rated" alone.
        { "no ratings", 5, 0, 4.5, 0, { recipes5, saves0, notRated } },
        { "a count below one", 5, 0, 0.0, -1, { recipes5, saves0, notRated } },
        { "a whole average keeps its decimal", 5, 0, 4.0, 3, { recipes5, saves0, { u"4.0"_s, u"rating"_s, false } } },
        // Exact ties round upwards, as the community's pages round them (printf would give 4.2).
        { "an exact tie rounds up", 5, 0, 4.25, 4, { recipes5, saves0, { u"4.3"_s, u"rating"_s, false } } },
        { "a tie below one", 5, 0, 0.25, 4, { recipes5, saves0, { u"0.3"_s, u"rating"_s, false } } },
        { "a tie near four", 5, 0, 3.75, 4, { recipes5, saves0, { u"3.8"_s, u"rating"_s, false } } },
        // Large counts have no group separators in any language.
        { "large counts",
            1234567,
            10000,
            5.0,
            1,
            { { u"1234567"_s, u"recipes"_s, false }, { u"10000"_s, u"saves"_s, false }, { u"5.0"_s, u"rating"_s, false } } },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(publications::statCells(*en, c.recipes, c.saves, c.average, c.ratings), c.cells) << c.name;
    }
    // German would normally write 1.234 and 4,3. The cells keep plain digits and a decimal point,
    // so the number format must not come from the language. Cell 0 is the recipes, cell 2 the
    // rating.
    const std::unique_ptr<AppLocalizations> de = lookupAppLocalizations(u"de");
    EXPECT_EQ(publications::statCells(*de, 1234, 5678, 4.25, 2).at(0).value, u"1234"_s);
    EXPECT_EQ(publications::statCells(*de, 1234, 5678, 4.25, 2).at(2).value, u"4.3"_s);
}

TEST_F(MyPublicationCards, StateChipsNotesAndBadges)
{
    struct Case
    {
        QString status;
        publications::StateTone tone;
        QString label;
        std::optional<QString> note;
    };
    // The match is exact, case included: Published with a capital falls through to the in-review
    // chip. The note is chosen apart from the chip, so draft shares the chip of pending_review but
    // not its sentence.
    const QList<Case> cases {
        { u"published"_s, publications::StateTone::Live, u"LIVE"_s, std::nullopt },
        { u"pending_review"_s, publications::StateTone::Pending, u"IN REVIEW"_s, u"This cookbook is under review by our moderation team."_s },
        { u"removed"_s, publications::StateTone::Removed, u"Removed"_s, u"This cookbook was removed by a moderator."_s },
        // Any other state reads as in review, without a note.
        { u"draft"_s, publications::StateTone::Pending, u"IN REVIEW"_s, std::nullopt },
        { QString(), publications::StateTone::Pending, u"IN REVIEW"_s, std::nullopt },
        { u"Published"_s, publications::StateTone::Pending, u"IN REVIEW"_s, std::nullopt },
    };
    for (const Case &c : cases) {
        const publications::StateChip chip = publications::stateChip(*en, c.status);
        EXPECT_EQ(chip.tone, c.tone) << c.status.toStdString();
        EXPECT_EQ(chip.label, c.label) << c.status.toStdString();
        EXPECT_EQ(publications::reviewNote(*en, c.status), c.note) << c.status.toStdString();
    }

    // The badge pairs an icon name with a label. A kind such as collection, which is neither
    // recipe nor cookbook, gets the cookbook badge.
    EXPECT_EQ(publications::kindBadge(*en, u"recipe"_s), (publications::KindBadge { u"restaurant_menu"_s, u"Recipe"_s }));
    EXPECT_EQ(publications::kindBadge(*en, u"cookbook"_s), (publications::KindBadge { u"menu_book"_s, u"Cookbook"_s }));
    EXPECT_EQ(publications::kindBadge(*en, u"collection"_s), (publications::KindBadge { u"menu_book"_s, u"Cookbook"_s }));
    // The recipe badge reads as the splash screen's word for a recipe in every language.
    const std::unique_ptr<AppLocalizations> ja = lookupAppLocalizations(u"ja");
    EXPECT_EQ(publications::kindBadge(*ja, u"recipe"_s).label, ja->splashRecipe());
    EXPECT_EQ(publications::kindBadge(*ja, u"cookbook"_s).label, ja->communityKindCookbook());
}

TEST_F(MyPublicationCards, ChipColours)
{
    const publications::ChipTheme theme { .error = QColor(u"#d32f2f"_s),
        .textSecondary = QColor(u"#555555"_s),
        .surfaceHigh = QColor(u"#eeeeee"_s),
        .border = QColor(u"#cccccc"_s),
        .primary = QColor(u"#ff8800"_s) };
    const publications::ChipColours live = publications::stateChipColours(publications::StateTone::Live, theme);
    // The live chip takes none of the theme colours above. The values are in AARRGGBB order: fill
    // and border share one green and differ in alpha, 0x29 or 41 of 255 (about 0.16) against 0x57
    // or 87 of 255 (about 0.34).
    EXPECT_EQ(live.dot.rgba(), 0xFF8FC98Bu);
    EXPECT_EQ(live.label.rgba(), 0xFF8FC98Bu);
    EXPECT_EQ(live.fill.rgba(), 0x295F8F5Cu);
    EXPECT_EQ(live.border.rgba(), 0x575F8F5Cu);

    const publications::ChipColours removed = publications::stateChipColours(publications::StateTone::Removed, theme);
    EXPECT_EQ(removed.dot, theme.error);
    // rgb() leaves the alpha out, so the colour is compared here and the alpha below. The
    // tolerance of 0.005 is wider than one 8-bit step, 1/255 or about 0.004, so 0.14 passes
    // whether it is stored as 36/255 or at a finer scale.
    EXPECT_EQ(removed.fill.rgb(), theme.error.rgb());
    EXPECT_NEAR(removed.fill.alphaF(), 0.14, 0.005);
    EXPECT_NEAR(removed.border.alphaF(), 0.34, 0.005);

    const publications::ChipColours pending = publications::stateChipColours(publications::StateTone::Pending, theme);
    EXPECT_EQ(pending.dot, theme.textSecondary);
    EXPECT_EQ(pending.fill, theme.surfaceHigh);
    EXPECT_EQ(pending.border.rgb(), theme.border.rgb());
    EXPECT_NEAR(pending.border.alphaF(), 0.4, 0.005);

    const publications::ChipColours changed = publications::changedChipColours(theme);
    EXPECT_EQ(changed.dot, theme.primary);
    EXPECT_EQ(changed.label, theme.textSecondary);
    EXPECT_EQ(changed.fill, theme.surfaceHigh);

    // The constant is a packed value with alpha. fromRgba keeps that alpha, while the QColor
    // constructor for a packed value would make it opaque. 0xA8 is 168 of 255, about 0.66.
    EXPECT_EQ(QColor::fromRgba(publications::kindBadgeFill).alpha(), 0xA8);
}

TEST_F(UpdateAllPanelRules, StatusLine)
{
    struct Case
    {
        const char *name;
        PublishProgress progress;
        std::optional<QString> line;
    };
    // The order of the checks matters: the wait comes first, then the stage. Uploading with a
    // total of 0 reads as preparing, which avoids a line with (0/0). Done reads as publishing
    // here, while the upload banner falls back to the preparing text for it. An error shows its
    // own message, or no line when it has none.
    const QList<Case> cases {
        { "a wait of one second", { .stage = u"uploading"_s, .done = 1, .total = 4, .waitSeconds = 1 }, u"Upload limit reached. Continuing in 1 second"_s },
        // The wait wins over every stage, an error's message too.
        { "a wait of three", { .stage = u"error"_s, .message = u"boom"_s, .waitSeconds = 3 }, u"Upload limit reached. Continuing in 3 seconds"_s },
        { "uploading without photos", { .stage = u"uploading"_s, .done = 0, .total = 0 }, u"Preparing..."_s },
        { "uploading", { .stage = u"uploading"_s, .done = 2, .total = 6 }, u"Uploading images (2/6)..."_s },
        { "publishing", { .stage = u"publishing"_s }, u"Publishing..."_s },
        { "done", { .stage = u"done"_s }, u"Publishing..."_s },
        { "an error with its message", { .stage = u"error"_s, .message = u"Upload cancelled"_s }, u"Upload cancelled"_s },
        { "an error without one", { .stage = u"error"_s }, std::nullopt },
        { "preparing", { .stage = u"preparing"_s }, u"Preparing..."_s },
        { "a stage not known", { .stage = u"queued"_s }, u"Preparing..."_s },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(publications::panelStatusLine(*en, c.progress), c.line) << c.name;
    }
}

TEST_F(UpdateAllPanelRules, RunningForm)
{
    const publications::RunningForm checking = publications::runningForm(*en, { .checking = true, .position = 1, .total = 2, .title = u"Soups"_s });
    EXPECT_EQ(checking.positionLine, u"Checking for changes (1/2)"_s);
    // While checking the title is not the cookbook in work.
    EXPECT_EQ(checking.title, std::nullopt);
    EXPECT_EQ(checking.statusLine, std::nullopt);
    EXPECT_EQ(checking.stopLabel, u"Stop"_s);
    EXPECT_TRUE(checking.stopEnabled);
    EXPECT_EQ(checking.fraction, std::nullopt);

    const UpdateAllProgress updating {
        .checking = false, .position = 1, .total = 2, .title = u"Soups"_s, .publish = PublishProgress { .stage = u"uploading"_s, .done = 1, .total = 2 }
    };
    const publications::RunningForm running = publications::runningForm(*en, updating);
    EXPECT_EQ(running.positionLine, u"Cookbook 1 of 2"_s);
    EXPECT_EQ(running.title, u"Soups"_s);
    EXPECT_EQ(running.statusLine, u"Uploading images (1/2)..."_s);
    EXPECT_EQ(running.fraction, updating.fraction());
    // Two empty optionals are equal too, so the comparison above proves something just when the
    // value is there.
    ASSERT_TRUE(running.fraction.has_value());

    const publications::RunningForm stopping = publications::runningForm(*en, updating.copyWith(true));
    EXPECT_EQ(stopping.stopLabel, u"Stopping..."_s);
    EXPECT_FALSE(stopping.stopEnabled);

    UpdateAllProgress noTitle = updating;
    noTitle.title.reset();
    noTitle.publish = PublishProgress { .stage = u"error"_s };
    EXPECT_EQ(publications::runningForm(*en, noTitle).title, std::nullopt);
    EXPECT_EQ(publications::runningForm(*en, noTitle).statusLine, std::nullopt);
}

TEST_F(UpdateAllPanelRules, SummaryFormLinesInOrder)
{
    struct Case
    {
        const char *name;
        UpdateAllSummary summary;
        // The first flag is set by a stop or by a stop reason alone, the second by failures. They
        // are independent: a stopped run with failures sets both, and failures alone keep the
        // finished title.
        publications::SummaryHeader header;
        QList<SummaryLine> lines;
    };
    // Lines come in a fixed order: stop reason, updated, unchanged, nothing needed, no source,
    // failed, not run. Counts of zero give no line. The nothing-needed line appears in the cases
    // with nothing updated, no failure and no stop, so 2 up to date and 1 not linked still show
    // it. In a failure the reason comes before the title.
    const QList<Case> cases {
        { "nothing changed", { .unchanged = 0 }, { false, false, u"Update finished"_s }, { { SummaryLineKind::Nothing, u"Nothing needed an update."_s } } },
        { "one updated, one up to date",
            { .updated = { u"Soups"_s }, .unchanged = 1 },
            { false, false, u"Update finished"_s },
            { { SummaryLineKind::Updated, u"1 updated"_s }, { SummaryLineKind::Unchanged, u"1 already up to date"_s } } },
        { "up to date and not linked",
            { .unchanged = 2, .noSource = 1 },
            { false, false, u"Update finished"_s },
            { { SummaryLineKind::Unchanged, u"2 already up to date"_s },
                { SummaryLineKind::Nothing, u"Nothing needed an update."_s },
                { SummaryLineKind::NoSource, u"1 is not linked to a cookbook on this device. Update it on its own with Push update."_s } } },
        // Stopped before anything happened: the stopped title and no nothing-needed line.
        { "stopped at once", { .stopped = true }, { true, false, u"Update stopped"_s }, {} },
        { "every line",
            { .updated = { u"A"_s, u"B"_s },
                .unchanged = 3,
                .noSource = 2,
                .failures = { { u"Server said no"_s, u"C"_s } },
                .notRun = { u"D"_s },
                .stopped = true,
                .stopReason = u"Community is limiting uploads right now. Try the rest again later."_s },
            { true, true, u"Update stopped"_s },
            { { SummaryLineKind::ErrorText, u"Community is limiting uploads right now. Try the rest again later."_s },
                { SummaryLineKind::Updated, u"2 updated"_s },
                { SummaryLineKind::Unchanged, u"3 already up to date"_s },
                { SummaryLineKind::NoSource, u"2 are not linked to a cookbook on this device. Update them one by one with Push update."_s },
                { SummaryLineKind::Failed, u"1 could not be updated:"_s },
                { SummaryLineKind::NotRun, u"1 more was not updated. Run Update all changed again to finish."_s } } },
        // A failure alone: finished, but the header in the error colour.
        { "failures without a stop",
            { .failures = { { u"No network"_s, u"A"_s }, { u"No network"_s, u"B"_s } } },
            { false, true, u"Update finished"_s },
            { { SummaryLineKind::Failed, u"2 could not be updated:"_s } } },
        // An error text alone stops the run as far as the header tells.
        { "an error text without the stopped flag",
            { .notRun = { u"A"_s, u"B"_s }, .stopReason = u"Unknown error"_s },
            { true, false, u"Update stopped"_s },
            { { SummaryLineKind::ErrorText, u"Unknown error"_s },
                { SummaryLineKind::NotRun, u"2 more were not updated. Run Update all changed again to finish."_s } } },
    };
    for (const Case &c : cases) {
        const publications::SummaryForm form = publications::summaryForm(*en, c.summary);
        EXPECT_EQ(form.header, c.header) << c.name;
        EXPECT_EQ(form.lines, c.lines) << c.name;
        // The failed line holds just the count; the titles and reasons are handed on unchanged, in
        // the same order.
        EXPECT_EQ(form.failures, c.summary.failures) << c.name;
    }
}

TEST_F(UploadBannerRules, StageTextAndCircle)
{
    struct Case
    {
        const char *name;
        PublishProgress progress;
        QString text;
        // No value means a circle without a known share. For publishing it hangs on the total:
        // after 6 of 6 photos it is 1.0, and with a total of 0 there is none, which also avoids
        // dividing by zero.
        std::optional<double> fraction;
    };
    const QList<Case> cases {
        { "preparing", { .stage = u"preparing"_s }, u"Preparing..."_s, std::nullopt },
        { "uploading", { .stage = u"uploading"_s, .done = 2, .total = 6 }, u"Uploading images (2/6)..."_s, 2.0 / 6.0 },
        { "publishing after photos", { .stage = u"publishing"_s, .done = 6, .total = 6 }, u"Publishing..."_s, 1.0 },
        { "publishing without photos", { .stage = u"publishing"_s }, u"Publishing..."_s, std::nullopt },
        { "a stage not known", { .stage = u"queued"_s }, u"Preparing..."_s, std::nullopt },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(publications::bannerStageText(*en, c.progress), c.text) << c.name;
        // Compared exactly, not within a tolerance, so the function has to divide done by total as
        // doubles, just as 2.0 / 6.0 does; whole-number division would give 0.
        EXPECT_EQ(publications::bannerFraction(c.progress), c.fraction) << c.name;
    }
    // The position comes before the total. The same sentence stands in the running form while a
    // run checks.
    EXPECT_EQ(publications::checkingText(*en, 1, 3), u"Checking for changes (1/3)"_s);
}

} // namespace
} // namespace bw
