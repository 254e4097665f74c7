/*
 * Checks the rules that turn a publication into what its page shows: recipes ordered into indented
 * rows, captions, the meta line, edit payloads, report reasons and relative ages. Most tests run a
 * table of cases through one function and compare whole results. The row rules also feed the rows
 * model, whose test makes sure that a rebuild from a new object signals just the rows that differ.
 * Expected texts come from the English localizations, so a reworded message fails here too.
 */
#include "app/l10n/applocalizations.h"
#include "app/ui/screens/community/communitytime.h"
#include "app/ui/screens/community/detail/communitydetailrowsmodel.h"
#include "app/ui/screens/community/detail/communitydetailrules.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QSignalSpy>
#include <QTimeZone>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using community::CommunityDetail;
using community::CommunityIngredient;
using community::CommunityRecipe;
using community::CommunityRecipeLink;
using community::MetaPiece;
using communitydetail::CommunityRecipeRow;
using communitydetail::communityRecipeRows;

// Recipes whose links are given as lists of target positions.
QList<CommunityRecipe> linked(const QList<QList<int>> &links)
{
    // Each link hangs on ingredient 0, so a case states nothing but who uses whom: { { 2 }, {}, {}
    // } is three recipes of which the first uses the third.
    QList<CommunityRecipe> recipes;
    for (const QList<int> &targets : links) {
        CommunityRecipe recipe;
        for (const int target : targets) {
            recipe.recipeLinks.append(CommunityRecipeLink { .ingredientIndex = 0, .linkedRecipeIndex = target });
        }
        recipes.append(recipe);
    }
    return recipes;
}

TEST(CommunityRecipeRows, ListsEveryRecipeOnceInSubRecipeOrder)
{
    struct Case
    {
        const char *name;
        QList<QList<int>> links;
        // A row reads as depth, whether the recipe has a link that counts, its position in the
        // publication, and how many recipes link to it.
        QList<CommunityRecipeRow> rows;
    };
    // Rows come depth first, following the links in their own order. In the chain case recipe 0
    // links to 2 and then 1, and 2 links to 3, so the positions come out as 0, 2, 3, 1 with depths
    // 0, 1, 2, 1. In the cycle below a root, recipe 1 counts two users, 0 and 2, yet has a single
    // row.
    const QList<Case> cases {
        { "no links", { {}, {} }, { { 0, false, 0, 0 }, { 0, false, 1, 0 } } },
        // Neither is a root: the sweep lists A first, with B under it.
        { "two that link each other", { { 1 }, { 0 } }, { { 0, true, 0, 1 }, { 1, true, 1, 1 } } },
        // C is used by A and B: listed once, under A, counting both.
        { "one used by two", { { 2 }, { 2 }, {} }, { { 0, true, 0, 0 }, { 1, false, 2, 2 }, { 0, true, 1, 0 } } },
        { "a chain in link order", { { 2, 1 }, {}, { 3 }, {} }, { { 0, true, 0, 0 }, { 1, true, 2, 1 }, { 2, false, 3, 1 }, { 1, false, 1, 1 } } },
        // Self links, positions outside the list and repeated links change nothing.
        { "links that do not count", { { 0, -1, 5, 1, 1 }, {} }, { { 0, true, 0, 0 }, { 1, false, 1, 1 } } },
        { "a cycle below a root", { { 1 }, { 2 }, { 1 } }, { { 0, true, 0, 0 }, { 1, true, 1, 2 }, { 2, true, 2, 1 } } },
        { "nothing", {}, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(communityRecipeRows(linked(c.links)), c.rows);
    }
}

TEST(CommunityRecipeRows, ADeepChainIsListedWithoutRunningOutOfStack)
{
    // Recipe i links to i + 1 and the last links to nothing, so the depth grows by one per row up
    // to 19999. A walk that called itself once per level would need 20000 nested calls here.
    QList<QList<int>> links;
    for (int i = 0; i < 20000; ++i) {
        links.append(i + 1 < 20000 ? QList<int> { i + 1 } : QList<int> {});
    }
    const QList<CommunityRecipeRow> rows = communityRecipeRows(linked(links));
    // Has to stop the test on a mismatch, since constLast() below must not be called on an empty
    // list.
    ASSERT_EQ(rows.size(), 20000);
    EXPECT_EQ(rows.constLast().depth, 19999);
}

TEST(CommunityRecipeRows, RowsIndentTwentyEightPixelsPerLevelUpToThree)
{
    // The indent is 28 times the depth with the depth capped at 3: 3 gives 84, and so do 4 and 5.
    const QList<std::pair<int, int>> cases { { 0, 0 }, { 1, 28 }, { 3, 84 }, { 4, 84 }, { 5, 84 } };
    for (const auto &[depth, indent] : cases) {
        EXPECT_EQ(communitydetail::rowIndent(depth), indent) << depth;
    }
}

TEST(CommunityDetailRowsModel, AReloadChangesOnlyTheRowsThatChanged)
{
    const std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(u"en");
    // Builds a new object on each call, so the model can't recognise an unchanged recipe by its
    // pointer. The ids r0 to r2 stay the same between calls and just the third title varies.
    const auto publication = [](const QString &thirdTitle) {
        auto detail = std::make_shared<CommunityDetail>();
        detail->recipes = linked({ { 1 }, {}, {} });
        for (int i = 0; i < 3; ++i) {
            detail->recipes[i].id = u"r"_s + QString::number(i);
            detail->recipes[i].title = u"Recipe "_s + QString::number(i);
        }
        detail->recipes[2].title = thirdTitle;
        return std::shared_ptr<const CommunityDetail>(detail);
    };
    CommunityDetailRowsModel model;
    model.rebuild(*en, publication(u"Bread"_s), {});
    ASSERT_EQ(model.count(), 3);
    // Recipe 0 links to recipe 1, which puts row 1 at depth 1 and so at 28 pixels.
    EXPECT_EQ(model.data(model.index(1), CommunityDetailRowsModel::IndentRole), QVariant(28));

    // The spies are attached after the first build, so they count nothing but the signals of the
    // second one. A reset or a remove and insert would make a view drop its delegates, which is
    // why neither may happen.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.rebuild(*en, publication(u"Rye bread"_s), {});
    // The sizes can't be negative, so a sum of 0 means that none of the three signals came.
    EXPECT_EQ(reset.size() + removed.size() + inserted.size(), 0);
    ASSERT_EQ(changed.size(), 1);
    // The first argument of dataChanged is the top left index, which gives the row that changed.
    EXPECT_EQ(changed.constFirst().constFirst().toModelIndex().row(), 2);
    EXPECT_EQ(model.data(model.index(2), CommunityDetailRowsModel::TitleRole), QVariant(u"Rye bread"_s));

    changed.clear();
    model.setSelected({ 1 });
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.constFirst().constFirst().toModelIndex().row(), 1);
    EXPECT_EQ(model.data(model.index(1), CommunityDetailRowsModel::SelectedRole), QVariant(true));
}

TEST(RecipeCardCaption, SubRecipesTellTheirUseAndTopRecipesTheirFacts)
{
    const std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(u"en");
    CommunityRecipe plain;
    CommunityRecipe full;
    full.prepTimeMinutes = 10;
    // Zero is a given time and shows as "0m cook", while a recipe with no times set leaves both
    // parts out.
    full.cookTimeMinutes = 0;
    full.servings = u"4"_s;
    // An ingredient whose notes are "__header__" is a heading and isn't counted: three entries
    // give "2 ingredients".
    full.ingredients = { CommunityIngredient { .name = u"Dough"_s, .notes = u"__header__"_s },
        CommunityIngredient { .name = u"flour"_s },
        CommunityIngredient { .name = u"water"_s } };
    CommunityRecipe ranged;
    // The range "4-6" yields no servings text, and a lone heading yields no ingredients, so
    // nothing is left to show.
    ranged.servings = u"4-6"_s;
    ranged.ingredients = { CommunityIngredient { .name = u"Sauce"_s, .notes = u"__header__"_s } };
    CommunityRecipe none;
    none.servings = u"0"_s;

    struct Case
    {
        const char *name;
        // A reference to one of the recipes above, which therefore have to outlive the table.
        const CommunityRecipe &recipe;
        CommunityRecipeRow row;
        // std::nullopt stands for no caption at all, as opposed to an empty text.
        std::optional<QString> caption;
    };
    // The depth decides the kind of caption: below the top it tells the use, even when the count
    // is 0. From two users on, the count is named.
    const QList<Case> cases {
        { "used once", plain, { 1, false, 1, 1 }, u"Sub-recipe"_s },
        { "reached only through a cycle", plain, { 1, false, 1, 0 }, u"Sub-recipe"_s },
        { "used twice", plain, { 2, false, 1, 2 }, u"Used in 2 recipes"_s },
        { "facts at the top", full, { 0, false, 0, 0 }, u"10m prep · 0m cook · 4 servings · 2 ingredients"_s },
        { "a range, no times, headings only", ranged, { 0, false, 0, 0 }, std::nullopt },
        { "servings 0 count", none, { 0, false, 0, 0 }, u"0 servings"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(communitydetail::recipeCardCaption(*en, c.recipe, c.row), c.caption);
    }
}

QString plainText(const QList<MetaPiece> &pieces)
{
    QString text;
    for (const MetaPiece &piece : pieces) {
        // Bold pieces get asterisks, so that comparing the text also checks which part is
        // emphasised.
        text += piece.kind == MetaPiece::Kind::Bold ? u'*' + piece.text + u'*' : piece.text;
    }
    return text;
}

TEST(PublicationMeta, CountsRecipesPhotosAndTheirVolume)
{
    const std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(u"en");
    struct Case
    {
        int recipes;
        int photos;
        qint64 bytes;
        QString text;
    };
    // 2'621'440 bytes divided by 1024 twice is 2.5 MB. With 0 bytes the volume is left out even if
    // there is a photo, and with 0 photos the photo part goes as well.
    const QList<Case> cases {
        { 0, 0, 0, u"No recipes"_s },
        { 5, 0, 0, u"*5* recipes"_s },
        { 1, 1, 0, u"*1* recipe  ·  1 photo"_s },
        { 5, 3, 2'621'440, u"*5* recipes  ·  3 photos  ·  2.5 MB"_s },
    };
    for (const Case &c : cases) {
        CommunityDetail detail;
        // The recipe list stays empty here: the line is written from the counts in the detail and
        // not from the recipes it holds.
        detail.recipeCount = c.recipes;
        detail.imageCount = c.photos;
        detail.totalImageBytes = c.bytes;
        EXPECT_EQ(plainText(communitydetail::publicationMeta(*en, detail)), c.text);
    }
}

TEST(PublicationRules, AverageCreatorAndReasons)
{
    // 4.25 is exact in binary and thus a real tie. It has to round up to 4.3, where rounding half
    // to even would give 4.2.
    EXPECT_EQ(communitydetail::averageText(4.25), u"4.3"_s);
    EXPECT_EQ(communitydetail::averageText(0.0), u"0.0"_s);
    EXPECT_EQ(communitydetail::creatorName({ .id = u"u"_s }), u"Anonymous Chef"_s);
    EXPECT_EQ(communitydetail::creatorInitial({ .id = u"u"_s, .name = u"ana"_s }), u"A"_s);
    // An empty name gives no initial, not the A of the fallback name.
    EXPECT_EQ(communitydetail::creatorInitial({ .id = u"u"_s, .name = QString() }), QString());

    const std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(u"en");
    // The two lists are compared in order: the codes are what a report sends, the labels what the
    // user reads.
    QStringList sent;
    QStringList labels;
    for (const communitydetail::ReportReason &reason : communitydetail::reportReasons(*en)) {
        sent.append(reason.sent);
        labels.append(reason.label);
    }
    EXPECT_EQ(sent, (QStringList { u"spam"_s, u"inappropriate"_s, u"stolen"_s, u"other"_s }));
    EXPECT_EQ(labels, (QStringList { u"Spam or low quality"_s, u"Inappropriate content"_s, u"Stolen / copied recipes"_s, u"Other"_s }));
}

TEST(PublicationEdit, SendsOnlyWhatChanged)
{
    CommunityDetail detail;
    detail.title = u"Soups"_s;
    detail.description = u"Warm"_s;
    struct Case
    {
        const char *name;
        QString title;
        QString description;
        QStringList tags;
        communitydetail::PublicationEdit edit;
    };
    // An edit holds title, description and tags. std::nullopt leaves a field as it is, while an
    // empty string clears it; a blank title counts as untouched, a blank description as cleared.
    // Texts are trimmed before comparing, so " Warm " equals the stored "Warm" and isn't sent.
    // Tags are joined by commas.
    const QList<Case> cases {
        { "an emptied title keeps the title", u"  "_s, u"Warm"_s, { u"vegan"_s }, { std::nullopt, std::nullopt, u"vegan"_s } },
        { "an emptied description clears it", u"Soups"_s, QString(), { u"vegan"_s, u"soups"_s }, { std::nullopt, QString(), u"vegan,soups"_s } },
        { "no tags left", u" Stews "_s, u" Warm "_s, {}, { u"Stews"_s, std::nullopt, QString() } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(communitydetail::publicationEdit(detail, c.title, c.description, c.tags), c.edit);
    }
    // No description before and an empty one now count as equal, so there is nothing to send.
    CommunityDetail withoutDescription;
    EXPECT_EQ(communitydetail::publicationEdit(withoutDescription, QString(), QString(), {}).description, std::nullopt);
}

TEST(CommunityRelativeTime, WritesTheAgeInEnglishWords)
{
    // The present is passed in as a fixed instant, which keeps the ages independent of the
    // machine's clock.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
    constexpr qint64 minute = 60;
    constexpr qint64 hour = 60 * minute;
    constexpr qint64 day = 24 * hour;
    // Ages in seconds. The negative one is a time an hour ahead of now, as from a clock that runs
    // fast, and must not produce a negative age. Larger units round down in these cases: 100 days
    // are 3 months and 800 days 2 years.
    const QList<std::pair<qint64, QString>> cases {
        { 30, u"a moment ago"_s },
        { -3600, u"a moment ago"_s },
        { 60, u"a minute ago"_s },
        { 5 * minute, u"5 minutes ago"_s },
        { 80 * minute, u"about an hour ago"_s },
        { 5 * hour, u"5 hours ago"_s },
        { 30 * hour, u"a day ago"_s },
        { 3 * day, u"3 days ago"_s },
        { 45 * day, u"about a month ago"_s },
        { 100 * day, u"3 months ago"_s },
        { 400 * day, u"about a year ago"_s },
        { 800 * day, u"2 years ago"_s },
    };
    for (const auto &[seconds, text] : cases) {
        EXPECT_EQ(communityfeed::communityRelativeTime(now.addSecs(-seconds), now), text) << seconds;
    }
}

} // namespace
} // namespace bw
