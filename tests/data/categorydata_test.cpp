/*
 * Checks the built-in categories and courses and the translation of their names. The data tests
 * fix the counts, the first and last ids and the lookup by id, which is exact. The translator
 * tests run tables of values through TaxonomyTranslator, which is lenient about letter case and
 * some separators and hands back unchanged what it does not know. Their expected results are read
 * from the same localisation object the translator was built on, so no translated text is written
 * out here.
 */
#include "app/data/categorydata.h"

#include "app/l10n/applocalizations.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Collects the ids of categories or courses alike. A repeated id collapses in the set, so a set
// smaller than the list means a duplicate. The set holds views and copies no text, so the
// characters behind the ids have to outlive it.
template<typename Entry>
QSet<QStringView> idsOf(std::span<const Entry> entries)
{
    QSet<QStringView> ids;
    for (const Entry &entry : entries)
        ids.insert(entry.id);
    return ids;
}

TEST(CategoryDataTest, Holds17CategoriesWithDistinctIds)
{
    const std::span<const BuiltInCategory> categories = CategoryData::categories();
    // Stops the test on a wrong count, since front() and back() below may not be called on an
    // empty span.
    ASSERT_EQ(categories.size(), 17u);
    EXPECT_EQ(idsOf(categories).size(), 17);
    EXPECT_EQ(categories.front().id, u"bean");
    EXPECT_EQ(categories.back().id, u"vegetable");
    // The cupcake stands for both.
    EXPECT_EQ(CategoryData::getById(u"dessert")->emoji, CategoryData::getById(u"muffin")->emoji);
}

TEST(CourseDataTest, Holds9CoursesWithDistinctIds)
{
    const std::span<const Course> courses = CourseData::courses();
    ASSERT_EQ(courses.size(), 9u);
    EXPECT_EQ(idsOf(courses).size(), 9);
    EXPECT_EQ(courses.front().id, u"appetizer");
    EXPECT_EQ(courses.back().id, u"snack");
}

TEST(CategoryDataTest, GetByIdComparesExactly)
{
    const std::optional<BuiltInCategory> burritoTaco = CategoryData::getById(u"burrito-taco");
    ASSERT_TRUE(burritoTaco);
    EXPECT_EQ(burritoTaco->name, u"Burrito/Taco");
    EXPECT_EQ(burritoTaco->color, 0xFFFFF9C4u);
    // Near misses of "burrito-taco": the id in other letter case, the category's name, an empty
    // view and a null view. None of them may find an entry.
    for (QStringView id : { QStringView(u"Burrito-Taco"), QStringView(u"Burrito/Taco"), QStringView(u""), QStringView() }) {
        SCOPED_TRACE(id.toString().toStdString());
        EXPECT_FALSE(CategoryData::getById(id));
    }
}

// The course's name is no id either: "main" finds the entry called "Main Dish", but "Main Dish"
// itself finds nothing.
TEST(CourseDataTest, GetByIdComparesExactly)
{
    const std::optional<Course> main = CourseData::getById(u"main");
    ASSERT_TRUE(main);
    EXPECT_EQ(main->name, u"Main Dish");
    EXPECT_EQ(main->emoji, u"🍖");
    EXPECT_FALSE(CourseData::getById(u"Main"));
    EXPECT_FALSE(CourseData::getById(u"Main Dish"));
    EXPECT_FALSE(CourseData::getById(QStringView()));
}

using Message = QString (AppLocalizations::*)() const;

// A value to translate, paired with the message whose text it should become. The message is a
// pointer to a member function, so one table can be written without calling a localisation.
struct TaxonomyTranslationCase
{
    QString value;
    Message expected; // null: the value comes back unchanged
};

// Keeps an English localisation and a translator built on it, and runs a table of cases through
// either translate method.
class TaxonomyTranslatorTest : public testing::Test
{
protected:
    // The method under test comes in as a member pointer, so categories and courses share one
    // loop.
    void expectTranslations(QString (TaxonomyTranslator::*translate)(const QString &) const, std::initializer_list<TaxonomyTranslationCase> cases) const
    {
        for (const TaxonomyTranslationCase &testCase : cases) {
            SCOPED_TRACE(testCase.value.toStdString());
            // A set pointer is called on english to get the expected text; a null one expects the
            // input itself, as for "Muffin".
            const QString expected = testCase.expected ? (english.*testCase.expected)() : testCase.value;
            EXPECT_EQ((translator.*translate)(testCase.value), expected);
        }
    }

    // Has to stay declared before translator: members are initialised in the order of declaration,
    // and translator is built from this one.
    const AppLocalizationsEn english;
    const TaxonomyTranslator translator { english };
};

// With case, blanks, hyphens and slashes set aside, "Burrito/Taco", "burrito-taco" and "BURRITO /
// TACO" are all the same word, "burritotaco". A part such as "Taco" or "Steak" also leads to its
// combined category.
TEST_F(TaxonomyTranslatorTest, TranslateCategoryIgnoresCaseSpacesHyphensAndSlashes)
{
    expectTranslations(&TaxonomyTranslator::translateCategory,
        {
            { u"Burrito/Taco"_s, &AppLocalizations::categoryBurritoTaco },
            { u"burrito-taco"_s, &AppLocalizations::categoryBurritoTaco },
            { u"BURRITO / TACO"_s, &AppLocalizations::categoryBurritoTaco },
            { u"Taco"_s, &AppLocalizations::categoryBurritoTaco },
            { u"Chicken/Steak/Meat"_s, &AppLocalizations::categoryChickenSteakMeat },
            { u"chicken-steak-meat"_s, &AppLocalizations::categoryChickenSteakMeat },
            { u"Steak"_s, &AppLocalizations::categoryChickenSteakMeat },
            { u"Beans"_s, &AppLocalizations::categoryBean },
            { u"Noodles"_s, &AppLocalizations::categoryPasta },
            { u"veggie"_s, &AppLocalizations::categoryVegetable },
            { u"bread"_s, &AppLocalizations::categoryBread },
            { u"Salad"_s, &AppLocalizations::categorySalad },
            { u"soup"_s, &AppLocalizations::categorySoup },
            { u"dessert"_s, &AppLocalizations::categoryDessert },
            // Categories named by course messages.
            { u"Sauce"_s, &AppLocalizations::courseSauce },
            { u"beverage"_s, &AppLocalizations::courseBeverage },
            // Untranslated in every language.
            { u"Muffin"_s, nullptr },
            { u"muffin"_s, nullptr },
            { u"Gluten-Free"_s, nullptr },
            // Other white space is not ignored.
            { u"burrito\ttaco"_s, nullptr },
        });
}

// A slash counts here, so "Main/Dish" stays as it is while "Main Dish" is translated. The whole
// value has to match: "Family Brunch" is not translated for the "Brunch" in it.
TEST_F(TaxonomyTranslatorTest, TranslateCourseIgnoresCaseSpacesAndHyphensButNotSlashes)
{
    expectTranslations(&TaxonomyTranslator::translateCourse,
        {
            { u"Main Dish"_s, &AppLocalizations::courseMainDish },
            { u"main"_s, &AppLocalizations::courseMainDish },
            { u"MAIN-MEAL"_s, &AppLocalizations::courseMainDish },
            { u"Side Dish"_s, &AppLocalizations::courseSideDish },
            { u"Drink"_s, &AppLocalizations::courseBeverage },
            { u"breakfast"_s, &AppLocalizations::courseBreakfast },
            { u"Lunch"_s, &AppLocalizations::courseLunch },
            { u"dinner"_s, &AppLocalizations::courseDinner },
            { u"Brunch"_s, &AppLocalizations::courseBrunch },
            { u"appetizer"_s, &AppLocalizations::courseAppetizer },
            { u"snack"_s, &AppLocalizations::courseSnack },
            { u"sauce"_s, &AppLocalizations::courseSauce },
            { u"Bread"_s, &AppLocalizations::courseBread },
            { u"soup"_s, &AppLocalizations::courseSoup },
            { u"dessert"_s, &AppLocalizations::courseDessert },
            { u"Salad"_s, &AppLocalizations::categorySalad },
            { u"Main/Dish"_s, nullptr },
            { u"Family Brunch"_s, nullptr },
            { u"muffin"_s, nullptr },
        });
}

// The category and the course of the same word can have different names.
TEST(TaxonomyTranslatorGermanTest, CategoryAndCourseReadTheirOwnMessages)
{
    const AppLocalizationsDe german;
    const TaxonomyTranslator translator(german);
    EXPECT_EQ(translator.translateCategory(u"Dessert"_s), german.categoryDessert());
    EXPECT_EQ(translator.translateCourse(u"Dessert"_s), german.courseDessert());
    // Without this difference the two checks above could not tell whether the category and the
    // course messages had been swapped.
    EXPECT_NE(german.categoryDessert(), german.courseDessert());
}

} // namespace
} // namespace bw
