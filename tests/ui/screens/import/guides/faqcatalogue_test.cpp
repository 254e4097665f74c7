/*
 * Checks the FAQ content built from the English texts: the how-tos with their steps, the
 * questions, the links between them and the search over both. The fixture builds both lists once
 * per test, and its two helpers normalise the typed words before matching, as the matching
 * functions take a query that is already normalised. Several tests address how-tos by position, so
 * they rely on the order that the first test pins down.
 */
#include "app/ui/screens/import/guides/faqcatalogue.h"

#include "app/l10n/applocalizations.h"
#include "app/ui/screens/import/guides/importguidecatalogue.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

class FaqCatalogueTest : public testing::Test
{
protected:
    // The matching how-to ids, then the matching question titles' how-to ids or "-".
    [[nodiscard]] QStringList howTosFound(const QString &typed) const
    {
        QStringList ids;
        // The query is prepared by the import guides' own function, so the FAQ search treats case
        // and outer blanks just as the guide search does.
        const QString query = ImportGuideCatalogue::normalizedQuery(typed);
        for (const FaqHowTo &each : howTos) {
            if (FaqCatalogue::howToMatchesQuery(each, query)) {
                ids.append(each.id);
            }
        }
        return ids;
    }

    // Returns positions in the list of questions, not ids, so the expected numbers in the search
    // test count from 0.
    [[nodiscard]] QList<qsizetype> questionsFound(const QString &typed) const
    {
        QList<qsizetype> found;
        const QString query = ImportGuideCatalogue::normalizedQuery(typed);
        for (qsizetype i = 0; i < questions.size(); ++i) {
            if (FaqCatalogue::questionMatchesQuery(questions.at(i), query)) {
                found.append(i);
            }
        }
        return found;
    }

    // Must stay above the two lists, whose initialisers read the texts through it.
    std::unique_ptr<AppLocalizations> english = lookupAppLocalizations(u"en");
    QList<FaqHowTo> howTos = FaqCatalogue::buildHowTos(*english);
    QList<FaqQuestion> questions = FaqCatalogue::buildQuestions(*english);
};

TEST_F(FaqCatalogueTest, HoldsSixHowTosWithAPictureOnEveryStep)
{
    QStringList ids;
    QList<qsizetype> steps;
    for (const FaqHowTo &each : howTos) {
        ids.append(each.id);
        steps.append(each.steps.size());
        for (const FaqStep &step : each.steps) {
            EXPECT_FALSE(step.asset.fileName.isEmpty());
            EXPECT_FALSE(step.asset.description.isEmpty());
        }
    }
    EXPECT_EQ(
        ids, (QStringList { u"pantry"_s, u"plan-and-shop"_s, u"community-cookbooks"_s, u"add-headers"_s, u"add-sublinked-recipes"_s, u"macro-calculator"_s }));
    // One number per how-to, in the order of the ids above: 7 steps for "pantry" up to 9 for
    // "macro-calculator".
    EXPECT_EQ(steps, (QList<qsizetype> { 7, 7, 5, 6, 6, 9 }));
    EXPECT_EQ(howTos.at(0).steps.at(3).tip, english->faqPantryStep4Tip());
}

TEST_F(FaqCatalogueTest, SublinkedHowToBorrowsTheHeadersTexts)
{
    // Positions 3 and 4 are "add-headers" and "add-sublinked-recipes".
    const FaqHowTo &headers = howTos.at(3);
    const FaqHowTo &sublinked = howTos.at(4);
    EXPECT_EQ(sublinked.steps.at(0).title, headers.steps.at(0).title);
    EXPECT_EQ(sublinked.steps.at(0).description, headers.steps.at(0).description);
    EXPECT_EQ(sublinked.steps.at(4).title, headers.steps.at(4).title);
    EXPECT_EQ(sublinked.steps.at(5).title, headers.steps.at(5).title);
    // The fifth step shares only its title. Its description has to differ, as the two how-tos part
    // ways there, and the pictures are separate from the first step on.
    EXPECT_NE(sublinked.steps.at(4).description, headers.steps.at(4).description);
    EXPECT_EQ(sublinked.steps.at(0).asset.fileName, u"add_sublinked_recipe_1.jpg"_s);
}

TEST_F(FaqCatalogueTest, QuestionsLeadToTheirHowTos)
{
    // One entry per question, in order. An empty one means that the question leads to no how-to.
    const std::optional<QString> expected[] = { u"pantry"_s, u"add-headers"_s, u"add-sublinked-recipes"_s, u"macro-calculator"_s, std::nullopt, std::nullopt };
    // Has to stop the test on a mismatch, since the loop below uses the same index for the fixed
    // array of six.
    ASSERT_EQ(questions.size(), 6);
    for (qsizetype i = 0; i < questions.size(); ++i) {
        EXPECT_EQ(questions.at(i).howToId, expected[i]) << i;
        if (questions.at(i).howToId) {
            // A link is only useful if its target exists, so each id given by a question is looked
            // up among the how-tos.
            EXPECT_TRUE(FaqCatalogue::howTo(howTos, *questions.at(i).howToId).has_value());
        }
    }
    EXPECT_FALSE(FaqCatalogue::howTo(howTos, u"nothing"_s).has_value());
    EXPECT_TRUE(questions.at(4).answer.contains(u"\u2022 "_s));
}

TEST_F(FaqCatalogueTest, SearchCoversTextsButNotIdsOrPictures)
{
    // Each case lists the how-tos by id and the questions by position. The id "plan-and-shop"
    // finds nothing when typed, although "pantry" finds that same how-to through its texts.
    const struct
    {
        QString typed;
        QStringList howTos;
        QList<qsizetype> questions;
    } cases[] = {
        { u"pantry"_s, { u"pantry"_s, u"plan-and-shop"_s }, { 0 } },
        { u" PANTRY "_s, { u"pantry"_s, u"plan-and-shop"_s }, { 0 } },
        // Only in a tip of the community how-to.
        { u"keeps your own changes"_s, { u"community-cookbooks"_s }, {} },
        // A picture description and an id.
        { u"snowflake circled"_s, {}, {} },
        { u"plan-and-shop"_s, {}, {} },
        { u"add_headers_1"_s, {}, {} },
        // Answers are searched.
        { u"automated access"_s, {}, { 4 } },
        { u"xyzzy"_s, {}, {} },
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.typed.toStdString());
        EXPECT_EQ(howTosFound(each.typed), each.howTos);
        EXPECT_EQ(questionsFound(each.typed), each.questions);
    }
}

} // namespace
} // namespace bw
