/*
 * Turns free course text into a course id with mapToCourseId and compares the answers with two
 * fixed tables, one of loose wording and one of the nine ids themselves. The ids are also looked
 * up in CourseData.
 */
#include "app/services/import/engine/text/coursewords.h"

#include "app/data/categorydata.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::recipetext {
namespace {

TEST(MapToCourseIdTest, ReadsIdsSynonymsAndPluralPrefixes)
{
    // No id is a proper answer here: unknown words, a null string and blanks give nullopt, not
    // some default course.
    struct Case
    {
        QString text;
        std::optional<QString> courseId;
    };
    const Case cases[] = {
        { u"Main Course"_s, u"main"_s },
        { u"  DESSERTS "_s, u"dessert"_s },
        { u"Entrées"_s, u"main"_s },
        { u"hors d'oeuvres"_s, u"appetizer"_s },
        { u"Bread"_s, u"snack"_s },
        { u"dinner"_s, u"main"_s },
        { u"Cocktails"_s, u"beverage"_s },
        { u"Side dishes"_s, u"side"_s },
        // The first id in order that fits as a prefix.
        { u"breakfast & brunch"_s, u"breakfast"_s },
        { u"main-dish"_s, u"main"_s },
        { u"Sides"_s, u"side"_s },
        { u"Beverages"_s, u"beverage"_s },
        { u"sauces"_s, u"sauce"_s },
        { u"Brunches"_s, u"brunch"_s },
        // A lower-case letter after the ending makes another word.
        { u"snacking"_s, std::nullopt },
        { u"maine"_s, std::nullopt },
        { u"sidebar"_s, std::nullopt },
        { u"vegan"_s, std::nullopt },
        { QString(), std::nullopt },
        { u"   "_s, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(mapToCourseId(c.text), c.courseId);
    }
}

TEST(MapToCourseIdTest, EveryAnswerIsABuiltInCourse)
{
    // Each id must map to itself, so text that already holds an id survives a second mapping. The
    // list is written by hand, so a course added elsewhere needs an entry here too.
    const QString ids[] = { u"appetizer"_s, u"beverage"_s, u"breakfast"_s, u"brunch"_s, u"dessert"_s, u"main"_s, u"sauce"_s, u"side"_s, u"snack"_s };
    for (const QString &id : ids) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(mapToCourseId(id), id);
        EXPECT_TRUE(CourseData::getById(id).has_value());
    }
}

} // namespace
} // namespace bw::recipetext
