/*
 * Checks the rules behind the recipe preview: which ingredient rows an excerpt shows, how a line
 * and an amount read, which quick facts apply, and what texts the preview sheet gets. The helpers
 * build ingredient rows; a heading is an ordinary row whose notes hold the marker "__header__",
 * and the counting rules must leave such rows out. Tests with a table run its cases in one loop
 * and print the case's text on failure. Tests of localized texts look up the English localizations
 * and pass them in.
 */
#include "app/ui/widgets/community/communitypreviewrules.h"

#include "app/l10n/applocalizations.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::community {
namespace {

// Fields left out stay unset, which is not the same as an empty string; the line and amount cases
// below use both and expect the same text from them.
CommunityIngredient ingredient(const QString &name, std::optional<QString> amount = {}, std::optional<QString> unit = {}, std::optional<QString> notes = {})
{
    CommunityIngredient row;
    row.name = name;
    row.amount = std::move(amount);
    row.unit = std::move(unit);
    row.notes = std::move(notes);
    return row;
}

CommunityIngredient heading(const QString &name)
{
    return ingredient(name, std::nullopt, std::nullopt, u"__header__"_s);
}

// Numbering starts at `from`, so plain(3) followed by plain(4, 4) reads as one run, item 1 to item
// 7. A count of 0 gives an empty list.
QList<CommunityIngredient> plain(int count, int from = 1)
{
    QList<CommunityIngredient> rows;
    for (int i = 0; i < count; ++i) {
        rows.append(ingredient(u"item "_s + QString::number(from + i)));
    }
    return rows;
}

// The excerpt as text: "# " before a heading, "- " before any other row.
QStringList shown(const IngredientExcerpt &excerpt)
{
    QStringList rows;
    for (const ExcerptRow &row : excerpt.rows) {
        rows.append((row.heading ? u"# "_s : u"- "_s) + row.text);
    }
    return rows;
}

// The limit counts ingredients, not rows. In the first case two headings and five ingredients make
// seven rows, and items 6 and 7 are left out.
TEST(RecipePreview, ExcerptEndsWithTheFifthIngredientThatIsNotAHeading)
{
    const struct
    {
        const char *why;
        QList<CommunityIngredient> ingredients;
        QStringList rows;
        int counted;
        int more;
    } cases[] = {
        { "headings met on the way are shown, the rest left out",
            QList<CommunityIngredient> { heading(u"Dough"_s) } + plain(3) + QList<CommunityIngredient> { heading(u"Filling"_s) } + plain(4, 4),
            { u"# Dough"_s, u"- item 1"_s, u"- item 2"_s, u"- item 3"_s, u"# Filling"_s, u"- item 4"_s, u"- item 5"_s },
            7,
            2 },
        { "exactly five show all and no more line", plain(5), { u"- item 1"_s, u"- item 2"_s, u"- item 3"_s, u"- item 4"_s, u"- item 5"_s }, 5, 0 },
        { "a heading after the fifth is not shown",
            plain(5) + QList<CommunityIngredient> { heading(u"Later"_s) },
            { u"- item 1"_s, u"- item 2"_s, u"- item 3"_s, u"- item 4"_s, u"- item 5"_s },
            5,
            0 },
        { "headings alone give no excerpt", { heading(u"A"_s), heading(u"B"_s) }, {}, 0, 0 },
        { "no ingredients give no excerpt", {}, {}, 0, 0 },
    };
    for (const auto &c : cases) {
        const IngredientExcerpt excerpt = ingredientExcerpt(c.ingredients);
        EXPECT_EQ(shown(excerpt), c.rows) << c.why;
        // `counted` covers the whole list without its headings, not just the rows shown, and
        // `more` is what it has beyond five: 3 + 4 = 7 counted gives 2 more. A heading left out
        // after the fifth ingredient adds to neither.
        EXPECT_EQ(excerpt.counted, c.counted) << c.why;
        EXPECT_EQ(excerpt.more, c.more) << c.why;
    }
}

// The line joins amount, unit and name with single spaces and does not trim them, while the amount
// alone is trimmed. So " 3 " and " " before "eggs" leave four spaces in the line: one from the
// amount, one from the unit and two from joining.
TEST(RecipePreview, IngredientLinesAndAmounts)
{
    const struct
    {
        CommunityIngredient row;
        QString line;
        QString amount;
    } cases[] = {
        { ingredient(u"flour"_s, u"2"_s, u"cups"_s, u"sifted"_s), u"2 cups flour (sifted)"_s, u"2 cups"_s },
        { ingredient(u"flour"_s), u"flour"_s, u""_s },
        { ingredient(u"flour"_s, u""_s, u""_s, u""_s), u"flour"_s, u""_s },
        // A unit without amount is no amount in the faded excerpt.
        { ingredient(u"salt"_s, std::nullopt, u"g"_s), u"g salt"_s, u""_s },
        { ingredient(u"eggs"_s, u" 3 "_s, u" "_s), u" 3    eggs"_s, u"3"_s },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(formatIngredient(c.row), c.line) << c.row.name.toStdString();
        EXPECT_EQ(ingredientAmount(c.row), c.amount) << c.row.name.toStdString();
    }
}

// A time of 0 minutes gives a fact but an unset time gives none, so the two must stay distinct in
// the recipe. Servings give a fact for a single number, trimmed first, and none for a range such
// as "4-6".
TEST(RecipePreview, QuickFactsShowOnlyWhatApplies)
{
    const std::unique_ptr<AppLocalizations> english = lookupAppLocalizations(u"en");
    using Kind = QuickFact::Kind;
    const struct
    {
        const char *why;
        CommunityRecipe recipe;
        QList<QuickFact> facts;
        int rating;
    } cases[] = {
        { "a range of servings, no times and no rating: nothing", { .servings = u"4-6"_s, .rating = 0 }, {}, 0 },
        { "rating 3 alone gives its stars", { .servings = u"4-6"_s, .rating = 3 }, {}, 3 },
        { "times of 0 count, in their order",
            { .servings = u"4"_s, .prepTimeMinutes = 0, .cookTimeMinutes = 25 },
            { { Kind::Prep, u"0m prep"_s }, { Kind::Cook, u"25m cook"_s }, { Kind::Servings, u"4 servings"_s } },
            0 },
        { "one serving", { .servings = u" 1 "_s }, { { Kind::Servings, u"1 serving"_s } }, 0 },
    };
    for (const auto &c : cases) {
        const QuickFacts quick = quickFacts(*english, c.recipe);
        EXPECT_EQ(quick.facts, c.facts) << c.why;
        EXPECT_EQ(quick.rating, c.rating) << c.why;
    }
    // With no fact and no rating the whole result counts as empty.
    EXPECT_TRUE(quickFacts(*english, { .servings = u"4-6"_s }).empty());
}

TEST(RecipePreview, DialogIsAtMostSeventyPercentOfTheWindowHigh)
{
    // 70 % of 600 is 420.
    EXPECT_EQ(previewDialogMaxHeight(600), 420);
    EXPECT_EQ(previewDialogMaxWidth, 500);
}

TEST(RecipePreview, StepsCountWithoutHeadings)
{
    // Four default steps, of which one becomes a heading; ordinary notes such as "stir well" do
    // not take a step out of the count, so 4 - 1 = 3.
    QList<CommunityStep> steps(4);
    steps[0].notes = u"__header__"_s;
    steps[2].notes = u"stir well"_s;
    EXPECT_EQ(countedSteps(steps), 3);
    EXPECT_EQ(countedSteps({}), 0);
}

// Here a heading takes up one of the eight places, unlike in ingredientExcerpt, where only
// ingredients count towards the limit. Ten rows are cut to eight, and a shorter list is shown
// whole.
TEST(PreviewSheet, FadingExcerptShowsTheFirstEightRowsAsTheyCome)
{
    QList<CommunityIngredient> rows = plain(10);
    rows[1] = ingredient(u"salt"_s, std::nullopt, u"g"_s);
    rows[2] = ingredient(u"sugar"_s, u"100"_s, u"g"_s);
    rows[3] = heading(u"Topping"_s);
    const QList<FadingRow> fading = fadingRows(rows);
    ASSERT_EQ(fading.size(), 8);
    EXPECT_EQ(fading[0], (FadingRow { u""_s, u"item 1"_s }));
    EXPECT_EQ(fading[1], (FadingRow { u""_s, u"salt"_s }));
    EXPECT_EQ(fading[2], (FadingRow { u"100 g"_s, u"sugar"_s }));
    EXPECT_EQ(fading[3], (FadingRow { u""_s, u"Topping"_s }));
    EXPECT_EQ(fading[7].name, u"item 8"_s);
    EXPECT_TRUE(fadingRows(plain(3)).size() == 3);
}

TEST(PreviewSheet, BylineAndFactsOfACookbookRecipeAndOfASingleRecipe)
{
    const std::unique_ptr<AppLocalizations> english = lookupAppLocalizations(u"en");
    CommunityRecipeFeedItem item;
    // The words in brackets are split off as the qualifier and get a capital letter.
    item.title = u"Pancakes (vegan)"_s;
    item.prepTimeMinutes = 10;
    // A cook time of 0 is left out of the sheet's facts, although quickFacts shows a time of 0.
    item.cookTimeMinutes = 0;
    item.servings = u"4"_s;
    item.ingredients = QList<CommunityIngredient> { heading(u"Batter"_s) } + plain(3);
    item.cookbook = { .id = u"p1"_s, .title = u"Breakfasts"_s, .publisherName = u"Ana"_s, .kind = u"cookbook"_s };

    const PreviewSheetTexts cookbook = previewSheetTexts(*english, item);
    EXPECT_EQ(cookbook.title, u"Pancakes"_s);
    EXPECT_EQ(cookbook.qualifier, u"Vegan"_s);
    EXPECT_EQ(cookbook.bylineTitle, u"Breakfasts"_s);
    EXPECT_EQ(cookbook.bylineAuthor, u"by Ana"_s);
    EXPECT_TRUE(cookbook.opensPublication);
    // The pieces are joined with nothing added, so the separators must be part of the pieces' own
    // text.
    QString meta;
    for (const MetaPiece &piece : cookbook.meta) {
        meta += piece.text;
    }
    EXPECT_EQ(meta, u"10 min prep  \u00B7  4 servings  \u00B7  3 ingredients"_s);

    // The same item as a single recipe: the cookbook's title is still set, but it must not appear
    // in the byline, and there is no publication to open. The author stays.
    item.cookbook.kind = u"recipe"_s;
    item.servings = u"4-6"_s;
    const PreviewSheetTexts single = previewSheetTexts(*english, item);
    EXPECT_EQ(single.bylineTitle, QString());
    EXPECT_EQ(single.bylineAuthor, u"by Ana"_s);
    EXPECT_FALSE(single.opensPublication);
    meta.clear();
    for (const MetaPiece &piece : single.meta) {
        meta += piece.text;
    }
    EXPECT_EQ(meta, u"10 min prep  \u00B7  3 ingredients"_s);
}

} // namespace
} // namespace bw::community
