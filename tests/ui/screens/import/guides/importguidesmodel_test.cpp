/*
 * Exercises the model behind the import guides page with a real Catalogue and a launcher that
 * records addresses instead of opening them. The fixture connects both to the model before a test
 * body runs, and fixes the web address so that expected links can be written out in full. Tests
 * then call the model and read the outcome from its variant maps, its signals, the launcher's
 * record and the captured diagnostic lines. The layout test at the end needs no instance, since
 * those functions are static.
 */
#include "app/ui/screens/import/guides/importguidesmodel.h"

#include "tests/support/diagnosticcapture.h"
#include "tests/support/platform/fakeurllauncher.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// The browser fails outright; the in-app view answers as the fake is told.
class BrowserlessLauncher : public FakeUrlLauncher
{
public:
    // The base call comes before the throw so that the failed browser attempt is recorded in
    // launched() too. Without it the test below would see each address once instead of twice.
    bool launch(const QUrl &url, Mode mode) override
    {
        modes.append(mode);
        if (mode == Mode::ExternalApplication) {
            FakeUrlLauncher::launch(url, mode);
            throw UrlLaunchError(u"no browser"_s);
        }
        return FakeUrlLauncher::launch(url, mode);
    }

    QList<Mode> modes;
};

class ImportGuidesModelTest : public testing::Test
{
protected:
    ImportGuidesModelTest()
    {
        model.setCatalogue(&catalogue);
        model.setLauncher(&launcher);
        model.setWebGuidesAddress(u"https://guides.test/guides"_s);
    }

    [[nodiscard]] QStringList resultIds() const
    {
        QStringList ids;
        for (const QVariant &each : model.results()) {
            ids.append(each.toMap().value(u"id"_s).toString());
        }
        return ids;
    }

    // The model is given pointers to the launcher and the catalogue, so it is declared last and
    // destroyed first.
    BrowserlessLauncher launcher;
    Catalogue catalogue;
    ImportGuidesModel model;
};

TEST_F(ImportGuidesModelTest, BlanksKeepTheBrowseView)
{
    QSignalSpy changed(&model, &ImportGuidesModel::queryChanged);
    model.setQuery(u"   "_s);
    // Three blanks still change the query text, hence one signal, but they do not count as a
    // search.
    EXPECT_EQ(changed.size(), 1);
    EXPECT_FALSE(model.searchActive());
    EXPECT_TRUE(model.results().isEmpty());
    model.setQuery(u" TIKTOK "_s);
    EXPECT_TRUE(model.searchActive());
    EXPECT_EQ(resultIds(), QStringList { u"tiktok"_s });
    // A search without hits stays active with an empty list, which is how it differs from a blank
    // query.
    model.setQuery(u"xyzzy"_s);
    EXPECT_TRUE(model.searchActive());
    EXPECT_TRUE(model.results().isEmpty());
}

TEST_F(ImportGuidesModelTest, CategoriesAreUpperCasedAndFollowTheLanguage)
{
    EXPECT_EQ(model.categories().at(1).toMap().value(u"title"_s), u"SOCIAL MEDIA"_s);
    // This copy is taken in the first language and compared with a fresh map after the switch
    // below.
    const QVariantMap paprika = model.guide(u"paprika"_s);
    EXPECT_EQ(paprika.value(u"stepsLabel"_s), u"4 steps"_s);
    EXPECT_EQ(paprika.value(u"tag"_s), u"POPULAR"_s);
    EXPECT_EQ(model.guide(u"youtube"_s).value(u"tag"_s), QString());
    const QVariantMap step = model.guide(u"instagram"_s).value(u"steps"_s).toList().at(1).toMap();
    EXPECT_EQ(step.value(u"assetPath"_s), u"assets/images/guides/ig_share_buton.jpg"_s);
    EXPECT_EQ(step.value(u"assetKind"_s), u"screenshot"_s);
    EXPECT_TRUE(model.guide(u"nothing"_s).isEmpty());

    QSignalSpy changed(&model, &ImportGuidesModel::languageChanged);
    catalogue.setLanguage(u"de"_s);
    EXPECT_EQ(changed.size(), 1);
    // The subtitle is translated, while the title is a program's name and stays the same.
    EXPECT_NE(model.guide(u"paprika"_s).value(u"subtitle"_s), paprika.value(u"subtitle"_s));
    EXPECT_EQ(model.guide(u"paprika"_s).value(u"title"_s), u"Paprika 3"_s);
}

TEST_F(ImportGuidesModelTest, WebPagesTryTheBrowserThenTheInAppView)
{
    test::DiagnosticCapture capture;
    model.openGuidesInBrowser();
    model.openGuidePage(u"copy-me-that"_s);
    // The browser attempt throws and the in-app view then gets the same address, so two calls
    // leave four entries.
    EXPECT_EQ(launcher.launched(),
        (QStringList { u"https://guides.test/guides"_s,
            u"https://guides.test/guides"_s,
            u"https://guides.test/guides/copy-me-that"_s,
            u"https://guides.test/guides/copy-me-that"_s }));
    using Mode = UrlLauncher::Mode;
    EXPECT_EQ(launcher.modes, (QList<Mode> { Mode::ExternalApplication, Mode::InAppWebView, Mode::ExternalApplication, Mode::InAppWebView }));
    // A browser failure that the in-app view makes good is not reported.
    EXPECT_TRUE(capture.linesOf(u"Guides").isEmpty());

    // Now the in-app view fails as well, and the two failed attempts together give a single line.
    launcher.setOutcome(FakeUrlLauncher::Outcome::Throws);
    model.openGuidePage(u"ai"_s);
    EXPECT_EQ(capture.linesOf(u"Guides"), QStringList { u"[Guides] Could not launch https://guides.test/guides/ai"_s });
}

TEST_F(ImportGuidesModelTest, ABrowserThatDeclinesIsNotRetried)
{
    // The fixture's launcher throws for the browser, so a plain fake is needed to decline without
    // an exception. Only an exception leads on to the in-app view.
    FakeUrlLauncher plain;
    plain.setOutcome(FakeUrlLauncher::Outcome::NotOpened);
    model.setLauncher(&plain);
    test::DiagnosticCapture capture;
    model.openGuidesInBrowser();
    EXPECT_EQ(plain.launched(), QStringList { u"https://guides.test/guides"_s });
    EXPECT_TRUE(capture.linesOf(u"Guides").isEmpty());
}

TEST(ImportGuidesLayout, ColumnsCardsAndMargins)
{
    // The expected widths fit a gap of 10 between cards: (600 - 10) / 2 = 295 and (1040 - 20) / 3
    // = 340. The third column starts at exactly 1040.
    const struct
    {
        qreal width;
        int columns;
        qreal card;
    } cases[] = {
        { 600, 2, 295 },
        { 1039, 2, 514.5 },
        { 1040, 3, 340 },
    };
    for (const auto &each : cases) {
        EXPECT_EQ(ImportGuidesModel::gridColumns(each.width), each.columns) << each.width;
        EXPECT_DOUBLE_EQ(ImportGuidesModel::cardWidth(each.width), each.card) << each.width;
    }
    EXPECT_EQ(ImportGuidesModel::sideMargin(899), 16);
    EXPECT_EQ(ImportGuidesModel::sideMargin(900), 28);
    EXPECT_TRUE(ImportGuidesModel::defaultWebGuidesAddress().endsWith(u"/guides"_s));
}

} // namespace
} // namespace bw
