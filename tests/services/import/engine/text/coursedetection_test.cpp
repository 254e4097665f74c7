#include "app/services/import/engine/text/coursedetection.h"

#include "app/data/categorydata.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::recipetext {
namespace {

struct DetectionCase
{
    QString title;
    std::optional<QString> course;
    std::optional<QString> category;
};

TEST(CourseDetectionTest, TheDishATitleNamesGivesCategoryAndCourse)
{
    const DetectionCase cases[] = {
        { u"Chocolate Chip Cookies"_s, u"dessert"_s, u"dessert"_s },
        // A word marked as a suffix ends longer words too.
        { u"Cheesecake"_s, u"dessert"_s, u"dessert"_s },
        { u"Classic Cheeseburgers"_s, u"main"_s, u"sandwich"_s },
        // "pancake" starts before "cake" and both end together.
        { u"Pancakes"_s, u"breakfast"_s, std::nullopt },
        // "pot pie" ends last; the savoury chicken keeps the light dessert row out.
        { u"Chicken Pot Pie"_s, u"main"_s, u"casserole"_s },
        { u"Apple Pie"_s, u"dessert"_s, u"dessert"_s },
        { u"Shrimp Cocktail"_s, u"main"_s, u"fish"_s },
        { u"Shepherd's Pie"_s, u"main"_s, u"casserole"_s },
        // The whole phrase starts earliest.
        { u"Fish and Chips"_s, u"main"_s, u"fish"_s },
        // The dish before "and" is the dish; what follows is its side.
        { u"Steak and Fries"_s, u"main"_s, u"chicken-steak-meat"_s },
        { u"Burgers & Fries"_s, u"main"_s, u"sandwich"_s },
        { u"Roasted Carrots"_s, std::nullopt, u"vegetable"_s },
        { u"Fried Rice"_s, u"main"_s, u"rice"_s },
        { u"Rice"_s, std::nullopt, u"rice"_s },
        { u"Yorkshire Puddings"_s, u"side"_s, u"bread"_s },
        { u"Weeknight Curry"_s, u"main"_s, std::nullopt },
        { u"Mango Lassi"_s, u"beverage"_s, u"beverage"_s },
        // A course word of the title wins over the dish's own course.
        { u"Breakfast Burrito"_s, u"breakfast"_s, u"burrito-taco"_s },
        { u"Rice Pudding Dessert"_s, u"dessert"_s, u"dessert"_s },
        // Plural endings count, letters around a word do not.
        { u"Tomatoes"_s, std::nullopt, u"vegetable"_s },
        { u"Dipping Bread"_s, u"snack"_s, u"bread"_s },
        { u"Tartine"_s, std::nullopt, std::nullopt },
    };
    for (const DetectionCase &testCase : cases) {
        SCOPED_TRACE(testCase.title.toStdString());
        const CourseAndCategory suggestion = suggestCourseAndCategory(testCase.title, std::nullopt);
        EXPECT_EQ(suggestion.namesDish, testCase.category.has_value() || testCase.course.has_value());
        EXPECT_EQ(suggestion.course, testCase.course);
        EXPECT_EQ(suggestion.category, testCase.category);
    }
}

TEST(CourseDetectionTest, AccompanimentsAndRemarksAreReadAfterTheHead)
{
    const DetectionCase cases[] = {
        { u"Salmon with Lemon Butter Sauce"_s, u"main"_s, u"fish"_s },
        { u"Soup (Vegan)"_s, u"main"_s, u"soup"_s },
        // The head names no dish, so the text after the colon is read.
        { u"Weeknight Dinner: Chicken Curry"_s, u"main"_s, std::nullopt },
        { u"Grandma's Favourite - Lemon Bars"_s, u"dessert"_s, u"dessert"_s },
        { u"Pasta served with Garlic Bread"_s, u"main"_s, u"pasta"_s },
    };
    for (const DetectionCase &testCase : cases) {
        SCOPED_TRACE(testCase.title.toStdString());
        const CourseAndCategory suggestion = suggestCourseAndCategory(testCase.title, std::nullopt);
        EXPECT_EQ(suggestion.course, testCase.course);
        EXPECT_EQ(suggestion.category, testCase.category);
    }
}

TEST(CourseDetectionTest, WithoutADishOnlyACourseWordCounts)
{
    EXPECT_EQ(suggestCourseAndCategory(u"Quick Weeknight Dessert"_s, std::nullopt), (CourseAndCategory { false, u"dessert"_s, std::nullopt }));
    EXPECT_EQ(suggestCourseAndCategory(u"Party Appetisers"_s, std::nullopt), (CourseAndCategory { false, u"appetizer"_s, std::nullopt }));
    EXPECT_EQ(suggestCourseAndCategory(u"Grandma's Famous Recipe"_s, std::nullopt), CourseAndCategory {});
    EXPECT_EQ(
        suggestCourseAndCategory(u"Grandma's Famous Recipe"_s, u"A lovely SIDE DISH for roasts"_s), (CourseAndCategory { false, u"side"_s, std::nullopt }));
    // The title's course word comes first; the description is asked only when the title has none.
    EXPECT_EQ(suggestCourseAndCategory(u"Brunch Board"_s, u"A great snack"_s), (CourseAndCategory { false, u"brunch"_s, std::nullopt }));
    // A description names no dish.
    EXPECT_EQ(suggestCourseAndCategory(u"Something Nice"_s, u"Chicken soup"_s), CourseAndCategory {});
}

TEST(CourseDetectionTest, OnlyTheFirst200CharactersOfATitleAreRead)
{
    const QString filler = QString(195, u'x') + u" "_s;
    ASSERT_EQ(filler.size(), 196);
    EXPECT_EQ(suggestCourseAndCategory(filler + u"soup"_s, std::nullopt).category, u"soup"_s);
    EXPECT_EQ(suggestCourseAndCategory(filler + u"soups"_s, std::nullopt).category, u"soup"_s);
    EXPECT_EQ(suggestCourseAndCategory(filler + u"x soup"_s, std::nullopt).namesDish, false);
    // A cut through a surrogate pair keeps the pair out rather than half of it.
    QString emojiAtCut = QString(199, u'x');
    emojiAtCut += u"🍲 soup"_s;
    EXPECT_EQ(suggestCourseAndCategory(emojiAtCut, std::nullopt), CourseAndCategory {});
}

TEST(CourseDetectionTest, DetectionSetsTheDetailsOfARecipe)
{
    ImportedRecipeDetails details;
    details.suggestedCourse = u"snack"_s;
    details.suggestedCategory = u"fruit"_s;
    detectCourseAndCategory(u"Grandma's Famous Recipe"_s, details);
    EXPECT_EQ(details.suggestedCourse, u"snack"_s);
    EXPECT_EQ(details.suggestedCategory, u"fruit"_s);

    details.description = u"The best dessert"_s;
    detectCourseAndCategory(u"Grandma's Famous Recipe"_s, details);
    EXPECT_EQ(details.suggestedCourse, u"dessert"_s);
    EXPECT_EQ(details.suggestedCategory, u"fruit"_s);

    // A dish replaces both, even with nothing.
    detectCourseAndCategory(u"Roasted Carrots"_s, details);
    EXPECT_EQ(details.suggestedCourse, std::nullopt);
    EXPECT_EQ(details.suggestedCategory, u"vegetable"_s);
    detectCourseAndCategory(u"Pancakes"_s, details);
    EXPECT_EQ(details.suggestedCourse, u"breakfast"_s);
    EXPECT_EQ(details.suggestedCategory, std::nullopt);
}

// One word of every dish row and of every course, in table order: each row answers its own ids, and
// every id is a built-in one.
TEST(CourseDetectionTest, EveryRowAnswersItsBuiltInIds)
{
    const DetectionCase cases[] = {
        { u"Pancakes"_s, u"breakfast"_s, std::nullopt },
        { u"Dip"_s, u"appetizer"_s, std::nullopt },
        { u"Soup"_s, u"main"_s, u"soup"_s },
        { u"Salad"_s, u"side"_s, u"salad"_s },
        { u"Cake"_s, u"dessert"_s, u"dessert"_s },
        { u"Tea"_s, u"beverage"_s, u"beverage"_s },
        { u"Popcorn"_s, u"snack"_s, std::nullopt },
        { u"Pesto"_s, u"sauce"_s, u"sauce"_s },
        { u"Bagel"_s, u"snack"_s, u"bread"_s },
        { u"Yorkshire Pudding"_s, u"side"_s, u"bread"_s },
        { u"Muffin"_s, u"snack"_s, u"muffin"_s },
        { u"Penne"_s, u"main"_s, u"pasta"_s },
        { u"Paella"_s, u"main"_s, u"rice"_s },
        { u"Rice"_s, std::nullopt, u"rice"_s },
        { u"Taco"_s, u"main"_s, u"burrito-taco"_s },
        { u"Hotdish"_s, u"main"_s, u"casserole"_s },
        { u"Wrap"_s, u"main"_s, u"sandwich"_s },
        { u"Brisket"_s, u"main"_s, u"chicken-steak-meat"_s },
        { u"Cod"_s, u"main"_s, u"fish"_s },
        { u"Pizza"_s, u"main"_s, std::nullopt },
        { u"Lentils"_s, std::nullopt, u"bean"_s },
        { u"Fries"_s, u"side"_s, u"vegetable"_s },
        { u"Kale"_s, std::nullopt, u"vegetable"_s },
        { u"Fruit"_s, std::nullopt, u"fruit"_s },
        { u"Breakfast"_s, u"breakfast"_s, std::nullopt },
        { u"Brunch"_s, u"brunch"_s, std::nullopt },
        { u"Finger Food"_s, u"appetizer"_s, std::nullopt },
        { u"Dessert"_s, u"dessert"_s, std::nullopt },
        { u"Snack"_s, u"snack"_s, std::nullopt },
        { u"Side Dish"_s, u"side"_s, std::nullopt },
        { u"Drinks"_s, u"beverage"_s, std::nullopt },
        { u"Entrée"_s, u"main"_s, std::nullopt },
    };
    for (const DetectionCase &testCase : cases) {
        SCOPED_TRACE(testCase.title.toStdString());
        const CourseAndCategory suggestion = suggestCourseAndCategory(testCase.title, std::nullopt);
        EXPECT_EQ(suggestion.course, testCase.course);
        EXPECT_EQ(suggestion.category, testCase.category);
        if (suggestion.course) {
            EXPECT_TRUE(CourseData::getById(*suggestion.course));
        }
        if (suggestion.category) {
            EXPECT_TRUE(CategoryData::getById(*suggestion.category));
        }
    }
}

} // namespace
} // namespace bw::recipetext
