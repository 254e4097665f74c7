/*
 * Checks the import guides built from the localised texts: their number and order, the shape of
 * their steps, the translation and the search. The fixture builds the English categories once per
 * test and offers two ways in, a search that returns ids and a lookup by id. Many checks compare
 * with the same text getters the catalogue uses, so they test which text goes where, while literal
 * strings pin the wording itself. The query normalisation is tested apart, without the fixture.
 */
#include "app/ui/screens/import/guides/importguidecatalogue.h"

#include "app/l10n/applocalizations.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

class ImportGuideCatalogueTest : public testing::Test
{
protected:
    // Normalises the typed text first, as the search is given a prepared query. The ids keep the
    // order of the search result, which the tests compare as well.
    [[nodiscard]] QStringList found(const QString &typed) const
    {
        QStringList ids;
        for (const ImportGuide &guide : ImportGuideCatalogue::search(categories, ImportGuideCatalogue::normalizedQuery(typed))) {
            ids.append(guide.id);
        }
        return ids;
    }

    // Returns a reference into the fixture's categories, so it stays valid for the length of the
    // test as long as the list is not changed.
    [[nodiscard]] const ImportGuide &guide(const QString &id) const
    {
        for (const GuideCategory &category : categories) {
            for (const ImportGuide &each : category.guides) {
                if (each.id == id) {
                    return each;
                }
            }
        }
        // There is no guide to refer to here, so an unknown id ends in an exception, which the
        // test framework reports as a failure of that test.
        throw std::out_of_range("no such guide");
    }

    std::unique_ptr<AppLocalizations> english = lookupAppLocalizations(u"en");
    // Built from the texts above it and therefore declared after them.
    QList<GuideCategory> categories = ImportGuideCatalogue::buildCategories(*english);
};

TEST_F(ImportGuideCatalogueTest, HoldsTwentyFiveGuidesInFiveCategories)
{
    QList<qsizetype> sizes;
    QSet<QString> ids;
    qsizetype count = 0;
    for (const GuideCategory &category : categories) {
        sizes.append(category.guides.size());
        for (const ImportGuide &each : category.guides) {
            ids.insert(each.id);
            ++count;
            // The slug for the web is the id itself, so renaming an id also changes the slug.
            EXPECT_EQ(each.webSlug, each.id);
        }
    }
    // Guides per category in order: 1 + 4 + 1 + 3 + 16 makes the 25 expected below.
    EXPECT_EQ(sizes, (QList<qsizetype> { 1, 4, 1, 3, 16 }));
    EXPECT_EQ(count, 25);
    // The set drops duplicates, so a size equal to the count shows that no id is used twice across
    // the categories.
    EXPECT_EQ(ids.size(), 25);
    EXPECT_EQ(categories.at(4).title, u"Other Recipe Apps"_s);
    // The order is part of the check, because these are compared as lists: the general guide comes
    // first and the transfer between devices last.
    const QStringList apps { u"other-apps"_s,
        u"paprika"_s,
        u"mela"_s,
        u"crouton"_s,
        u"recipe-keeper"_s,
        u"copy-me-that"_s,
        u"mealie"_s,
        u"tandoor"_s,
        u"cookmate"_s,
        u"plan-to-eat"_s,
        u"mastercook"_s,
        u"meal-master"_s,
        u"cooklang"_s,
        u"living-cookbook"_s,
        u"samsung-food"_s,
        u"device-transfer"_s };
    QStringList appIds;
    for (const ImportGuide &each : categories.at(4).guides) {
        appIds.append(each.id);
    }
    EXPECT_EQ(appIds, apps);
}

TEST_F(ImportGuideCatalogueTest, StepCountsAndPicturesFollowTheGuide)
{
    // Guides in neither of the two step sets have four steps. A new guide of another length must
    // be added to one of them.
    const QSet<QString> fiveSteps { u"ai"_s, u"instagram"_s, u"tiktok"_s, u"website"_s };
    const QSet<QString> threeSteps { u"meal-master"_s, u"cooklang"_s };
    const QSet<QString> pictured { u"ai"_s, u"instagram"_s, u"tiktok"_s, u"youtube"_s, u"pinterest"_s, u"website"_s, u"photo"_s, u"text"_s, u"other-apps"_s };
    for (const GuideCategory &category : categories) {
        for (const ImportGuide &each : category.guides) {
            SCOPED_TRACE(each.id.toStdString());
            // For example "ai" gives 5, "cooklang" gives 3, and "youtube", being in neither set,
            // gives 4.
            const qsizetype expected = fiveSteps.contains(each.id) ? 5 : threeSteps.contains(each.id) ? 3 : 4;
            EXPECT_EQ(each.steps.size(), expected);
            for (const GuideStep &step : each.steps) {
                // Pictures are all or nothing within a guide: a pictured guide has one on each
                // step, and the others have none at all.
                EXPECT_EQ(step.asset.has_value(), pictured.contains(each.id));
                EXPECT_FALSE(step.title.isEmpty());
                EXPECT_FALSE(step.description.isEmpty());
                EXPECT_FALSE(step.icon.isEmpty());
                if (step.asset) {
                    EXPECT_EQ(step.asset->type, GuideAssetType::Screenshot);
                }
            }
        }
    }
    // The file keeps its historical spelling: renaming it would lose a supplied picture.
    EXPECT_EQ(guide(u"instagram"_s).steps.at(1).asset->fileName, u"ig_share_buton.jpg"_s);
}

TEST_F(ImportGuideCatalogueTest, ProgramGuidesFollowTheirPattern)
{
    const ImportGuide &paprika = guide(u"paprika"_s);
    EXPECT_EQ(paprika.title, u"Paprika 3"_s);
    // The guide's title carries a version number, but the step that opens the app uses the bare
    // name.
    EXPECT_EQ(paprika.steps.at(0).title, english->importGuideOpenApp(u"Paprika"_s));
    EXPECT_EQ(paprika.steps.at(1).tip, english->importGuidePaprikaStep2Tip());
    // The usual four steps are open, export, pick the file and review, so the pick step stands at
    // index 2 and names the file ending to look for.
    EXPECT_EQ(paprika.steps.at(2).title, u"Open in Brindlewick"_s);
    EXPECT_EQ(paprika.steps.at(2).description, english->importGuidePickFile(u".paprikarecipes"_s));
    EXPECT_TRUE(paprika.steps.at(2).description.contains(u".paprikarecipes"_s));
    EXPECT_EQ(paprika.steps.at(3).title, u"Review & Import"_s);

    // Without an export step the pick step carries the tip.
    const ImportGuide &mealMaster = guide(u"meal-master"_s);
    // This guide has three steps, so picking the file moves up to index 1.
    EXPECT_EQ(mealMaster.steps.at(1).icon, u"file_open"_s);
    EXPECT_EQ(mealMaster.steps.at(1).tip, english->importGuideMealMasterStep2Tip());
    // Here the pick step has a text of its own in place of the common one that names a file
    // ending.
    EXPECT_EQ(guide(u"recipe-keeper"_s).steps.at(2).description, english->importGuideRecipeKeeperStep3());
    EXPECT_EQ(guide(u"samsung-food"_s).difficulty, u"Medium"_s);
    EXPECT_EQ(guide(u"recipe-keeper"_s).time, u"2–5 min"_s);
}

TEST_F(ImportGuideCatalogueTest, PillsComeFromTwoPopularKeys)
{
    // The two spellings are different texts: the app guides carry the tag in capitals, the social
    // media guides in mixed case. Guides without a tag have an empty optional, not an empty
    // string.
    const struct
    {
        QString id;
        std::optional<QString> tag;
    } cases[] = {
        { u"paprika"_s, u"POPULAR"_s },
        { u"recipe-keeper"_s, u"POPULAR"_s },
        { u"instagram"_s, u"Popular"_s },
        { u"tiktok"_s, u"Popular"_s },
        { u"ai"_s, u"New"_s },
        { u"website"_s, u"Easiest"_s },
        { u"youtube"_s, std::nullopt },
        { u"mela"_s, std::nullopt },
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.id.toStdString());
        EXPECT_EQ(guide(each.id).tag, each.tag);
    }
}

TEST_F(ImportGuideCatalogueTest, GermanChangesEveryTextButTheFixedNames)
{
    // The German catalogue is built beside the English one of the fixture, and the two are
    // compared position by position. A text that is equal in both points to a missing translation.
    const std::unique_ptr<AppLocalizations> german = lookupAppLocalizations(u"de");
    const QList<GuideCategory> translated = ImportGuideCatalogue::buildCategories(*german);
    // Titles that are names and must read the same in both languages. The 18 entries leave 7 of
    // the 25 guides whose title has to change. They are matched against the full English title,
    // including additions such as the "3".
    const QSet<QString> fixedNames { u"Instagram"_s,
        u"TikTok"_s,
        u"YouTube"_s,
        u"Pinterest"_s,
        u"Paprika 3"_s,
        u"Mela"_s,
        u"Crouton"_s,
        u"Recipe Keeper"_s,
        u"CopyMeThat"_s,
        u"Mealie"_s,
        u"Tandoor"_s,
        u"Cookmate (My CookBook)"_s,
        u"Plan to Eat"_s,
        u"MasterCook"_s,
        u"Meal-Master"_s,
        u"Cooklang"_s,
        u"Living Cookbook"_s,
        u"Samsung Food / Whisk"_s };
    // The loops index both catalogues with the same numbers, so a different count of categories
    // has to end the test here.
    ASSERT_EQ(translated.size(), categories.size());
    for (qsizetype c = 0; c < categories.size(); ++c) {
        EXPECT_NE(translated.at(c).title, categories.at(c).title);
        for (qsizetype g = 0; g < categories.at(c).guides.size(); ++g) {
            const ImportGuide &en = categories.at(c).guides.at(g);
            const ImportGuide &de = translated.at(c).guides.at(g);
            SCOPED_TRACE(en.id.toStdString());
            if (fixedNames.contains(en.title)) {
                EXPECT_EQ(de.title, en.title);
            } else {
                EXPECT_NE(de.title, en.title);
            }
            EXPECT_NE(de.subtitle, en.subtitle);
            // Tags and tips are optional, so they are compared only where the English guide has
            // one.
            if (en.tag) {
                EXPECT_NE(de.tag, en.tag);
            }
            EXPECT_NE(de.difficulty, en.difficulty);
            for (qsizetype s = 0; s < en.steps.size(); ++s) {
                SCOPED_TRACE(s);
                EXPECT_NE(de.steps.at(s).title, en.steps.at(s).title);
                EXPECT_NE(de.steps.at(s).description, en.steps.at(s).description);
                if (en.steps.at(s).tip) {
                    EXPECT_NE(de.steps.at(s).tip, en.steps.at(s).tip);
                }
                if (en.steps.at(s).asset) {
                    // The description of a picture is the exception: it stays the same in both
                    // languages.
                    EXPECT_EQ(de.steps.at(s).asset->description, en.steps.at(s).asset->description);
                }
            }
        }
    }
}

TEST_F(ImportGuideCatalogueTest, SearchMatchesTitlesSubtitlesAndStepTexts)
{
    // Expected ids stand in catalogue order. "categor" shows that part of a word is enough, and "
    // TIKTOK " that case and outer blanks do not matter, while the words of a phrase must appear
    // in the order typed.
    const struct
    {
        QString typed;
        QStringList ids;
    } cases[] = {
        { u"TikTok"_s, { u"tiktok"_s } },
        { u"tiktok"_s, { u"tiktok"_s } },
        { u" TIKTOK "_s, { u"tiktok"_s } },
        // Only in tips.
        { u"Android"_s, { u"instagram"_s, u"paprika"_s } },
        // Catalogue order, not the order of the typed word.
        { u".melarecipe"_s, { u"mela"_s } },
        { u"export all"_s, { u"paprika"_s, u"mela"_s } },
        { u"categor"_s, { u"mela"_s, u"cookmate"_s } },
        // Category headings, ids, picture descriptions and file names are not searched.
        { u"social media"_s, {} },
        { u"copy-me-that"_s, {} },
        { u"ig_share_buton"_s, {} },
        { u"circled"_s, {} },
        // Two words only match side by side.
        { u"share to"_s, { u"instagram"_s, u"youtube"_s, u"pinterest"_s } },
        { u"to share"_s, {} },
        { u"xyzzy"_s, {} },
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.typed.toStdString());
        // Compares whole lists, so a guide too many fails the case just as a missing one does.
        EXPECT_EQ(found(each.typed), each.ids);
    }
}

TEST(GuideQuery, NormalizesByTrimmingAndLowerCasing)
{
    const struct
    {
        QString typed;
        QString query;
    } cases[] = {
        { u"   "_s, u""_s },
        { u"\u00A0\u3000Mela\u0085\t"_s, u"mela"_s },
        { u"CRÈME"_s, u"crème"_s },
        { u"İ"_s, u"i̇"_s },
        { u"Two  Words"_s, u"two  words"_s },
    };
    for (const auto &each : cases) {
        EXPECT_EQ(ImportGuideCatalogue::normalizedQuery(each.typed), each.query) << each.typed.toStdString();
    }
}

} // namespace
} // namespace bw
