/*
 * Checks how a cookbook's courses and categories become tiles: recipe counts are added up from
 * grouped rows, entries are listed and sorted by those counts, and a chosen tile becomes a route.
 * All of it works on values passed in by hand, with no database or screen. Exact ids tie the steps
 * together: counts are kept by id, and sorting looks an entry up by id and not by its shown name.
 */
#include "app/data/categorydata.h"
#include "app/ui/screens/recipe/browse/browseentries.h"
#include "app/ui/screens/recipe/browse/browseroutes.h"
#include "tests/support/englishcatalogue.h"

#include <gtest/gtest.h>

#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

QStringList entryIds(const QList<BrowseEntry> &entries)
{
    QStringList ids;
    for (const BrowseEntry &entry : entries) {
        ids.append(entry.id);
    }
    return ids;
}

TEST(BrowseCounts, CountsExactIdsOfEveryNonEmptyPartTimesTheRecipesOfTheGroup)
{
    // Each row stands for a group of recipes sharing the same course and category text. The text
    // is split at commas, its parts are not trimmed, and empty parts are skipped.
    const BrowseCounts counts = browseCounts({
        { .courseId = u"main"_s, .categoryId = u"pasta,,soup"_s, .count = 1 },
        { .courseId = u""_s, .categoryId = u"pasta, soup"_s, .count = 1 },
        { .courseId = u"Main"_s, .categoryId = u"soup,soup"_s, .count = 2 },
        { .courseId = std::nullopt, .categoryId = u""_s, .count = 3 },
        { .courseId = u"main"_s, .categoryId = std::nullopt, .count = 4 },
    });

    // "main" gets 1 + 4, and "Main" is a different id with its own 2.
    EXPECT_EQ(counts.courses, (QHash<QString, int> { { u"main"_s, 5 }, { u"Main"_s, 2 } })) << "an empty course counts for none";
    // "soup" gets 1 from the first row and 2 twice from the third, which names it twice. The space
    // after the comma makes " soup" an id of its own.
    EXPECT_EQ(counts.categories, (QHash<QString, int> { { u"pasta"_s, 2 }, { u"soup"_s, 5 }, { u" soup"_s, 1 } }));
    // The total adds each group once, however many categories it names: 1 + 1 + 2 + 3 + 4.
    EXPECT_EQ(counts.total, 11);
    EXPECT_EQ(counts.withoutCourse, 4) << "a missing or an empty course";
    EXPECT_EQ(counts.withoutCategory, 7) << "a missing or an empty category";
}

TEST(BrowseEntries, AnEmptyCookbookListsEveryBuiltInByShownName)
{
    const TaxonomyTranslator translator(englishCatalogue());
    QList<BrowseEntry> courses = courseEntries(translator, {});
    QList<BrowseEntry> categories = categoryEntries(translator, {});
    ASSERT_EQ(courses.size(), 9);
    ASSERT_EQ(categories.size(), 17);

    // With no counts every entry ties, so the names alone decide the order.
    sortBrowseEntries(courses, {});
    sortBrowseEntries(categories, {});

    for (const QList<BrowseEntry> *section : { &courses, &categories }) {
        for (qsizetype index = 1; index < section->size(); ++index) {
            // Strictly less, so two entries with the same shown name would fail too.
            EXPECT_LT(section->at(index - 1).name, section->at(index).name);
        }
    }
    EXPECT_EQ(courses.first().name, u"Appetizer"_s);
}

TEST(BrowseEntries, OrderByHavingRecipesThenCountThenCodeUnits)
{
    QList<BrowseEntry> entries {
        { u"none"_s, u"Aardvark"_s, {} },
        { u"two-b"_s, u"beans"_s, {} },
        { u"three"_s, u"Zucchini"_s, {} },
        { u"two-a"_s, u"Beans"_s, {} },
        { u"five"_s, u"Yams"_s, {} },
    };
    // "Aardvark" goes last for having no recipes. The two entries with 2 are settled by code
    // units, where the capital B comes before the small b.
    sortBrowseEntries(entries, { { u"five"_s, 5 }, { u"three"_s, 3 }, { u"two-a"_s, 2 }, { u"two-b"_s, 2 } });

    EXPECT_EQ(entryIds(entries), (QStringList { u"five"_s, u"three"_s, u"two-a"_s, u"two-b"_s, u"none"_s }));
}

TEST(BrowseEntries, ACustomCourseNamedLikeABuiltInOneIsATileOfItsOwn)
{
    const TaxonomyTranslator translator(englishCatalogue());
    const CustomCourse custom(CustomCourse::Fields { .id = u"custom_1"_s, .cookbookId = u"starter"_s, .name = u"Main Dish"_s, .emoji = u"🍲"_s });
    QList<BrowseEntry> courses = courseEntries(translator, { custom });
    // The custom course has more recipes and so comes first. The equal names neither merge the
    // tiles nor mix their counts.
    const BrowseCounts counts = browseCounts({ { .courseId = u"custom_1"_s, .count = 2 }, { .courseId = u"main"_s, .count = 1 } });

    sortBrowseEntries(courses, counts.courses);

    ASSERT_EQ(courses.size(), 10);
    EXPECT_EQ(courses.at(0), (BrowseEntry { u"custom_1"_s, u"Main Dish"_s, u"🍲"_s }));
    EXPECT_EQ(courses.at(1).id, u"main"_s);
    EXPECT_EQ(courses.at(1).name, u"Main Dish"_s);
}

TEST(BrowseRoutes, EveryValueIsOneQueryValue)
{
    EXPECT_EQ(browseEntryRoute(u"starter"_s, BrowseMode::Courses, u"main"_s, u"Main Dish"_s), u"/recipes?cookbook=starter&course=main&title=Main%20Dish"_s);

    // Unescaped, the & and = would split a value into further items and the # would end the query.
    // Exactly three items show that none did.
    const QUrl route(browseEntryRoute(u"a&b=c"_s, BrowseMode::Categories, u"x#y"_s, u"Fish & Chips"_s));
    const QUrlQuery query(route);
    EXPECT_EQ(query.queryItems().size(), 3);
    // Full decoding is asked for because Qt's default can leave some characters percent-encoded.
    EXPECT_EQ(query.queryItemValue(u"cookbook"_s, QUrl::FullyDecoded), u"a&b=c"_s);
    EXPECT_EQ(query.queryItemValue(u"category"_s, QUrl::FullyDecoded), u"x#y"_s);
    EXPECT_EQ(query.queryItemValue(u"title"_s, QUrl::FullyDecoded), u"Fish & Chips"_s);
    EXPECT_EQ(QUrlQuery(QUrl(uncategorizedRoute(u"a&b=c"_s, BrowseMode::Courses))).queryItemValue(u"cookbook"_s, QUrl::FullyDecoded), u"a&b=c"_s);
}

} // namespace
} // namespace bw::test
