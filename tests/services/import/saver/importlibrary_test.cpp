/*
 * Checks how the words an imported recipe carries for tags, course and category are matched to
 * what the database holds. Names are compared by a reduced key, so spelling variants meet. What
 * matches gives an id, and from another program's file an unmatched word can become a new tag. The
 * tests put tags and custom courses in place before they load the library or save, since matching
 * works on what was read at that point.
 */
#include "tests/services/import/saver/saverfixture.h"

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using test::SaverTest;

TEST(ImportNameKey, IgnoresCaseAccentsPunctuationAndAnd)
{
    // The words "and" and "und" vanish just like "&", so "Mac & Cheese" and "Mac and Cheese" share
    // the key "maccheese". An emoji is kept; without that, a tag named by an emoji alone would
    // have an empty key.
    const QList<std::pair<QString, QString>> cases = {
        { u"Main Dish"_s, u"maindish"_s },
        { u"MAIN-DISH"_s, u"maindish"_s },
        { u"Mac & Cheese"_s, u"maccheese"_s },
        { u"Mac and Cheese"_s, u"maccheese"_s },
        { u"Crème Brûlée"_s, u"cremebrulee"_s },
        { u"Brot und Butter"_s, u"brotbutter"_s },
        { u" 🍕 "_s, u"🍕"_s },
        { u"&&"_s, u""_s },
    };
    for (const auto &[name, key] : cases) {
        EXPECT_EQ(ImportLibrary::nameKey(name), key) << name.toStdString();
    }
    // A plural ending of "s" or "es" is ignored on either side, but a longer word that merely
    // begins the same way is a different name.
    EXPECT_TRUE(ImportLibrary::sameName(u"salad"_s, u"salads"_s));
    EXPECT_TRUE(ImportLibrary::sameName(u"dishes"_s, u"dish"_s));
    EXPECT_FALSE(ImportLibrary::sameName(u"salad"_s, u"saladbar"_s));
    // Empty never equals empty. Otherwise names made only of punctuation, such as "&&", would all
    // match one another.
    EXPECT_FALSE(ImportLibrary::sameName(u""_s, u""_s));
    // Unlike nameKey, a title link keeps the spaces between words, reduced to one each.
    EXPECT_EQ(ImportLibrary::titleLink(u"  Crème   Pâtissière "_s), u"title:creme patissiere"_s);
}

TEST(ImportValidIds, KeepBuiltInAndCustomIdsOnly)
{
    // Ids are trimmed but compared exactly, so "Main" is a name and not the id "main". A custom id
    // counts only when it is passed in.
    EXPECT_EQ(ImportedRecipeSaver::validCourseId(u" main "_s), u"main"_s);
    EXPECT_EQ(ImportedRecipeSaver::validCourseId(u"Main"_s), std::nullopt);
    EXPECT_EQ(ImportedRecipeSaver::validCourseId(u"cc_1"_s, { u"cc_1"_s }), u"cc_1"_s);
    // A category may hold several ids separated by commas. Each part is judged alone, so "Italian"
    // is dropped and "pasta" stays; when no part is left the result is null, not an empty string.
    EXPECT_EQ(ImportedRecipeSaver::validCategoryId(u"pasta, dessert"_s), u"pasta,dessert"_s);
    EXPECT_EQ(ImportedRecipeSaver::validCategoryId(u"pasta, Italian"_s), u"pasta"_s);
    EXPECT_EQ(ImportedRecipeSaver::validCategoryId(u" , "_s), std::nullopt);
}

TEST_F(SaverTest, WebTagsOnlyAttachToTagsThatExist)
{
    replaceTags({ { u"vegan"_s, 0 } });
    // The recipe names no source app, so "Vegan" attaches to the existing "vegan" and "Quick" is
    // not created.
    const QString id = save(ImportedRecipe(u"Bowl"_s, {}, {}, { .tags = QStringList { u"Vegan"_s, u"Quick"_s } }));
    EXPECT_EQ(tagNames(id), QStringList { u"vegan"_s });
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM tags"_s), 1);
}

TEST_F(SaverTest, AnotherProgramsCourseAndCategoryWordsResolveOrBecomeTags)
{
    replaceTags({});
    const ImportedRecipe recipe(u"Lasagne"_s, {}, {}, { .suggestedCourse = u"Dinner"_s, .suggestedCategory = u"Italian"_s, .sourceApp = u"paprika"_s });
    const ImportLibrary library = loadLibrary();
    EXPECT_EQ(library.courseIdFor(recipe, u"starter"_s), u"main"_s);
    EXPECT_EQ(library.categoryIdFor(recipe, u"starter"_s), std::nullopt);
    // A tag without an id is one that the save still has to create. "Dinner" is missing here
    // because it was already used up as the course "main"; "Italian" fits no category and so
    // survives as a tag.
    EXPECT_EQ(library.tagsFor(recipe, u"starter"_s), (QList<ImportTag> { { std::nullopt, u"Italian"_s } }));
    const Recipe row = recipeRow(save(recipe));
    EXPECT_EQ(row.courseId(), u"main"_s);
    EXPECT_EQ(row.categoryId(), std::nullopt);
    EXPECT_EQ(tagNames(row.id()), QStringList { u"Italian"_s });
}

TEST_F(SaverTest, CategoryIdsAndNamesResolvePartByPart)
{
    const ImportLibrary library = loadLibrary();
    const auto categoryOf = [&library](const QString &text, std::optional<QString> app) {
        return library.categoryIdFor(ImportedRecipe(u"x"_s, {}, {}, { .suggestedCategory = text, .sourceApp = std::move(app) }), u"starter"_s);
    };
    // Without a source app only ids are accepted, which is why "Salads" gives nothing in the last
    // check. With one, names count too, and "Salads" and "Salad" yield the id once.
    EXPECT_EQ(categoryOf(u"pasta, dessert"_s, std::nullopt), u"pasta,dessert"_s);
    EXPECT_EQ(categoryOf(u"pasta, noodles"_s, u"mela"_s), u"pasta"_s);
    EXPECT_EQ(categoryOf(u"Salads, Chicken/Steak/Meat, Salad"_s, u"mela"_s), u"salad,chicken-steak-meat"_s);
    // A valid id beside names wins alone.
    EXPECT_EQ(categoryOf(u"Salads, Chicken/Steak/Meat, salad"_s, u"mela"_s), u"salad"_s);
    EXPECT_EQ(categoryOf(u"Salads"_s, std::nullopt), std::nullopt);
}

TEST_F(SaverTest, TheFirstTagOfAKeyBySortOrderWins)
{
    // Both names and "B.B.Q." reduce to the key "bbq". The tag with order 3 is chosen although it
    // comes second in the list.
    replaceTags({ { u"bbq"_s, 7 }, { u"BBQ"_s, 3 } });
    const ImportedRecipe recipe(u"Ribs"_s, {}, {}, { .tags = QStringList { u"B.B.Q."_s } });
    const QString id = save(recipe);
    EXPECT_EQ(tagNames(id), QStringList { u"BBQ"_s });
}

TEST_F(SaverTest, NewTagsFromFilesAreShortAndNeverBracketed)
{
    replaceTags({ { QString(201, u'z'), 0 } });
    const ImportedRecipe recipe(u"Soup"_s,
        {},
        {},
        { .tags = QStringList { u"[Imported]"_s, QString(41, u'a'), QString(40, u'b'), QString(201, u'z'), u"  Winter   Soups "_s, u"winter soups"_s },
            .sourceApp = u"plantoeat"_s });
    // Six tags go in and two come out. The bracketed one and the one of 41 letters are dropped,
    // while 40 letters still fit. The name of 201 letters is refused even though such a tag
    // exists. The two soups share a key, so the first spelling stands, with its spaces reduced.
    const QList<ImportTag> tags = loadLibrary().tagsFor(recipe, u"starter"_s);
    EXPECT_EQ(tags, (QList<ImportTag> { { std::nullopt, QString(40, u'b') }, { std::nullopt, u"Winter Soups"_s } }));
}

TEST_F(SaverTest, AnOwnExportFindsCustomCoursesByNameInTheTargetCookbook)
{
    execute(u"INSERT INTO custom_courses (id, cookbook_id, name) VALUES ('cc_other', 'book_other', 'Brunch Plates')"_s);
    execute(u"INSERT INTO custom_courses (id, cookbook_id, name) VALUES ('cc_here', 'starter', 'brunch plate')"_s);
    const ImportLibrary library = loadLibrary();
    const ImportedRecipe exported(u"Eggs"_s, {}, {}, { .suggestedCourse = u"cc_other"_s, .sourceApp = u"brindlewick"_s });
    // The exported id belongs to another cookbook, so it is turned into its name, "Brunch Plates",
    // which then matches "brunch plate" in the target cookbook. For its own cookbook the id itself
    // is the answer.
    EXPECT_EQ(library.courseIdFor(exported, u"starter"_s), u"cc_here"_s);
    EXPECT_EQ(library.courseIdFor(exported, u"book_other"_s), u"cc_other"_s);
    // A cookbook without such a course gives none, and the export's course name becomes a tag.
    replaceTags({});
    const ImportedRecipe named(u"Eggs"_s, {}, {}, { .suggestedCourse = u"cc_gone"_s, .courseName = u"Late Breakfast"_s, .sourceApp = u"brindlewick"_s });
    const ImportLibrary fresh = loadLibrary();
    EXPECT_EQ(fresh.courseIdFor(named, u"book_3"_s), std::nullopt);
    EXPECT_EQ(fresh.tagsFor(named, u"book_3"_s), (QList<ImportTag> { { std::nullopt, u"Late Breakfast"_s } }));
}

TEST_F(SaverTest, TagsByIdComeFirstAndNamesAreNotRepeated)
{
    replaceTags({ { u"Vegan"_s, 0 }, { u"Spicy"_s, 1 } });
    QMap<QString, std::optional<QString>> byId;
    // The id decides before the name: t1 is called "Spicy" here, so the exported name "Hot" is
    // ignored. The id tag_gone is unknown, so its name is used for a new tag. The later "spicy"
    // adds nothing, as t1 already covers it.
    byId.insert(u"t1"_s, u"Hot"_s);
    byId.insert(u"tag_gone"_s, u"Picnic"_s);
    const ImportedRecipe recipe(u"Chili"_s, {}, {}, { .tags = QStringList { u"spicy"_s, u"vegan"_s }, .tagsById = byId, .sourceApp = u"brindlewick"_s });
    EXPECT_EQ(
        loadLibrary().tagsFor(recipe, u"starter"_s), (QList<ImportTag> { { u"t1"_s, u"Spicy"_s }, { std::nullopt, u"Picnic"_s }, { u"t0"_s, u"Vegan"_s } }));
}

} // namespace
} // namespace bw
