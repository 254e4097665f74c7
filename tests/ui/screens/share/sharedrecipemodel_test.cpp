/*
 * Checks how the JSON snapshot of a shared recipe turns into the texts, rows and photo address a
 * view shows. The opening tests call the free time, number and nutrition functions directly; the
 * later ones build a model from recipeOf() and a photo address function, then read its properties.
 * Lists come back as rows of maps, which field() flattens to one key so that content, order and
 * row count are compared together. Input of the wrong kind must drop out or fall back to a default
 * text, never fail. The language test alone changes program-wide state, and clears it again at its
 * end.
 */
#include "app/data/categorydata.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/models/nutritiondata.h"
#include "app/ui/screens/share/sharedrecipemodel.h"

#include <QVariantMap>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// The text must be valid JSON: the parsed value is taken without a check. Nutrition text that is
// meant to be broken therefore goes in as a JSON string, through jsonString() or as a quoted
// member.
Json recipeOf(const char *text)
{
    return parseJson(QByteArrayView(text)).value.value();
}

// Records every path the view asks an address for, and answers only the server's two-segment form.
struct RecordingAddress
{
    QStringList asked;

    // The returned function holds a pointer to this object, so the RecordingAddress has to stay in
    // place for as long as a model may call it. The path is recorded before it is judged, so
    // refused paths show up in asked too. For example "user1/photo.jpg" has one slash and gets an
    // address, while "a/../../v1/family" has four and gets none.
    SharePhotoAddressFunction function()
    {
        return [this](const QString &path) -> std::optional<QUrl> {
            asked.append(path);
            if (path.count(u'/') != 1 || path.contains(u".."_s)) {
                return std::nullopt;
            }
            return QUrl(u"https://share.example/"_s + path);
        };
    }
};

// Gives one entry for each row, in row order. A missing key reads as an empty string, so this
// cannot tell an absent value from an empty one.
QStringList field(const QVariantList &rows, const QString &key)
{
    QStringList values;
    for (const QVariant &row : rows) {
        values.append(row.toMap().value(key).toString());
    }
    return values;
}

TEST(SharedRecipeTexts, TimesAndNumbers)
{
    // Whole hours drop the minutes part and times under an hour have no hours part: 125 is 2 * 60
    // + 5, so "2h 5m".
    const std::pair<int, QString> times[]
        = { { 45, u"45 min"_s }, { 59, u"59 min"_s }, { 60, u"1h"_s }, { 90, u"1h 30m"_s }, { 125, u"2h 5m"_s }, { 0, u"0 min"_s } };
    for (const auto &[minutes, text] : times) {
        EXPECT_EQ(sharedRecipeTime(minutes), text) << minutes;
    }
    // The rounding is that of the binary value: 99.96 reaches 100 at one decimal, 0.004 is 0.00.
    const std::pair<double, QString> numbers[] = { { 250.4, u"250"_s },
        { 12.34, u"12.3"_s },
        { 12.0, u"12"_s },
        { 3.456, u"3.46"_s },
        { 0.5, u"0.5"_s },
        { 2.0, u"2"_s },
        { 0.004, u"0"_s },
        { 99.96, u"100"_s },
        { 100, u"100"_s },
        { 250.5, u"251"_s },
        { 10.05, u"10.1"_s },
        { 1.005, u"1"_s } };
    // The decimals shrink as the value grows: two below 10, one from 10, none from 100, with
    // trailing zeros cut. The last rows sit on rounding edges: 250.5 goes up to 251, the double
    // nearest 10.05 lies just above it and gives 10.1, and the one nearest 1.005 lies just below
    // and gives 1.00, shown as "1".
    for (const auto &[number, text] : numbers) {
        EXPECT_EQ(sharedRecipeNumber(number), text) << number;
    }
}

TEST(SharedRecipeTexts, NutritionReadsTextOrObjectOnly)
{
    const std::optional<NutritionData> fromText = parseSharedNutrition(jsonString(u"{\"calories\": 250, \"protein\": 3}"));
    ASSERT_TRUE(fromText);
    EXPECT_EQ(fromText->value(NutritionData::Calories), 250);
    const std::optional<NutritionData> fromObject = parseSharedNutrition(recipeOf(R"({"fat": 4.5})"));
    ASSERT_TRUE(fromObject);
    EXPECT_EQ(fromObject->value(NutritionData::Fat), 4.5);

    // Text that parses is still refused unless it holds an object, and an object whose only value
    // is of the wrong kind counts as no nutrition at all.
    for (const Json &none :
        { jsonString(u"not json"), jsonString(u"[1, 2]"), jsonString(u"12"), recipeOf("[]"), recipeOf("7"), Json(), recipeOf(R"({"calories": "many"})") }) {
        EXPECT_FALSE(parseSharedNutrition(none)) << toJsonText(none).toStdString();
    }
}

TEST(SharedRecipeModel, FullRecipeReadsEverySection)
{
    RecordingAddress address;
    // Fractions and padded texts are in here on purpose, as are two "__header__" rows, one of them
    // with an amount that must not be shown.
    const SharedRecipeModel model(recipeOf(R"({
        "title": "Soup", "description": "Warm.", "imagePath": "user1/photo.jpg",
        "courseId": "main", "categoryId": "soup", "prepTimeMinutes": 15.9, "cookTimeMinutes": 30,
        "servings": "  4 servings ", "rating": 4.7, "notes": "Keeps a week.",
        "ingredients": [
            {"name": "For the base", "notes": "__header__", "amount": "1"},
            {"name": "onion", "amount": " 2 ", "unit": " large ", "notes": "diced"},
            {"name": "salt"},
            {"name": "water", "amount": "", "unit": "l"}],
        "steps": [
            {"instruction": "Base", "notes": "__header__"},
            {"instruction": "Chop.", "durationMinutes": 5.5},
            {"durationMinutes": 0}]
    })"),
        address.function());

    EXPECT_EQ(model.title(), u"Soup"_s);
    EXPECT_EQ(model.photoSource(), QUrl(u"https://share.example/user1/photo.jpg"_s));
    EXPECT_EQ(model.courseEmoji(), CourseData::getById(u"main")->emoji.toString());
    ASSERT_EQ(model.taxonomyChips().size(), 2);
    EXPECT_EQ(model.taxonomyChips().at(0).toMap().value(u"name"_s), u"Main Dish"_s);
    EXPECT_EQ(model.taxonomyChips().at(1).toMap().value(u"name"_s), u"Soup"_s);
    EXPECT_EQ(field(model.metaChips(), u"kind"_s), (QStringList { u"prep"_s, u"cook"_s, u"total"_s, u"servings"_s, u"rating"_s }));
    // Fractions are cut, not rounded: 15.9 minutes read as 15, the total is 15 + 30 = 45, and a
    // rating of 4.7 shows 4.
    EXPECT_EQ(field(model.metaChips(), u"text"_s), (QStringList { u"15 min"_s, u"30 min"_s, u"45 min"_s, u"4 servings"_s, u"4"_s }));
    EXPECT_EQ(model.description(), u"Warm."_s);
    EXPECT_EQ(model.notes(), u"Keeps a week."_s);

    const QVariantList ingredients = model.ingredients();
    // Stops here on a wrong count, since the at() calls below need the rows to exist.
    ASSERT_EQ(ingredients.size(), 4);
    EXPECT_TRUE(ingredients.at(0).toMap().value(u"heading"_s).toBool());
    // Compared as a QVariant, so the key has to be present with an empty text; field() would also
    // accept a missing key.
    EXPECT_EQ(ingredients.at(0).toMap().value(u"amount"_s), QString());
    // Amount and unit are trimmed and joined by a space only when both have text: " 2 " and "
    // large " give "2 large", an empty amount with "l" gives just "l".
    EXPECT_EQ(field(ingredients, u"amount"_s), (QStringList { QString(), u"2 large"_s, QString(), u"l"_s }));
    // The header marker is consumed by the heading and does not leak out as a note.
    EXPECT_EQ(field(ingredients, u"notes"_s), (QStringList { QString(), u"diced"_s, QString(), QString() }));
    EXPECT_FALSE(ingredients.at(2).toMap().value(u"heading"_s).toBool());

    // A heading among the steps is numbered like any other step.
    EXPECT_EQ(field(model.steps(), u"number"_s), (QStringList { u"1"_s, u"2"_s, u"3"_s }));
    // The third step has no instruction, yet it keeps its row and its number.
    EXPECT_EQ(field(model.steps(), u"instruction"_s), (QStringList { u"Base"_s, u"Chop."_s, QString() }));
    // 5.5 minutes are cut to 5, and a duration of zero gives no text rather than "0 min".
    EXPECT_EQ(field(model.steps(), u"duration"_s), (QStringList { QString(), u"5 min"_s, QString() }));
    EXPECT_FALSE(model.hasNutrition());
    EXPECT_TRUE(model.linkedRecipes().isEmpty());
}

TEST(SharedRecipeModel, MetaChipsLeaveOutWhatIsNotThere)
{
    // A single known time yields two chips with the same text, the time itself and the total.
    struct Case
    {
        const char *recipe;
        QStringList texts;
    } cases[] = {
        { R"({"prepTimeMinutes": 10})", { u"10 min"_s, u"10 min"_s } },
        { R"({"cookTimeMinutes": 125, "prepTimeMinutes": null})", { u"2h 5m"_s, u"2h 5m"_s } },
        { R"({"rating": 0, "servings": "   "})", {} },
        { R"({"rating": 0.9, "prepTimeMinutes": -5, "cookTimeMinutes": 0})", {} },
        { R"({"rating": "5", "prepTimeMinutes": "10", "servings": 4})", {} },
        { R"({"prepTimeMinutes": 1e300, "cookTimeMinutes": 20})", { u"20 min"_s, u"20 min"_s } },
    };
    // Values are tested after cutting, so a rating of 0.9 becomes 0 and vanishes. Numbers written
    // as strings do not count, and neither does a number written where servings expects text. A
    // time of 1e300 fits no int and is treated as missing, which leaves the total at the 20
    // minutes of cooking.
    for (const Case &c : cases) {
        const SharedRecipeModel model(recipeOf(c.recipe), {});
        EXPECT_EQ(field(model.metaChips(), u"text"_s), c.texts) << c.recipe;
    }
}

TEST(SharedRecipeModel, TaxonomyAndTileTitles)
{
    struct Case
    {
        const char *recipe;
        QStringList chips;
        // Empty stands for the emoji of the "main" course, which the loop looks up.
        QString emoji;
        QString title;
        // The fallback differs from that of title: "Recipe" here, "Untitled Recipe" there.
        QString linkedTitle;
    } cases[] = {
        { R"({"title": "Stew", "courseId": "main"})", { u"Main Dish"_s }, QString(), u"Stew"_s, u"Stew"_s },
        { R"({"courseId": "Main", "categoryId": "soup,salad"})", {}, u"🍽️"_s, u"Untitled Recipe"_s, u"Recipe"_s },
        { R"({"courseId": "my-own", "categoryId": "soup"})", { u"Soup"_s }, u"🍽️"_s, u"Untitled Recipe"_s, u"Recipe"_s },
        { R"({"title": 12, "courseId": 3})", {}, u"🍽️"_s, u"Untitled Recipe"_s, u"Recipe"_s },
    };
    // Ids match exactly and as a whole: "Main" is not "main", and "soup,salad" is not split into
    // two categories. An unknown id gives no chip and the default emoji.
    for (const Case &c : cases) {
        const SharedRecipeModel model(recipeOf(c.recipe), {});
        EXPECT_EQ(field(model.taxonomyChips(), u"name"_s), c.chips) << c.recipe;
        EXPECT_EQ(model.courseEmoji(), c.emoji.isEmpty() ? CourseData::getById(u"main")->emoji.toString() : c.emoji) << c.recipe;
        EXPECT_EQ(model.title(), c.title) << c.recipe;
        EXPECT_EQ(model.linkedTitle(), c.linkedTitle) << c.recipe;
    }
}

TEST(SharedRecipeModel, NutritionBlockDividesByTheServings)
{
    struct Case
    {
        const char *recipe;
        bool shown;
        // Per serving as shown, and 0 when the nutrition has no calories or the block is hidden.
        double calories;
        QString caption;
        // Each entry is label and value joined by a bar, as the loop builds them.
        QStringList chips;
    } cases[] = {
        { R"({"servings": "4 servings", "nutritionJson": "{\"calories\": 800, \"protein\": 40, \"carbohydrates\": 100, \"fat\": 20, \"fiber\": 10, \"sodium\": 1000.4, \"calculatedServings\": 4}"})",
            true,
            200,
            u"Per Serving"_s,
            { u"Dietary Fiber|2.5 g"_s, u"Sodium|250 mg"_s } },
        { R"({"servings": "1 serving", "nutritionJson": "{\"calories\": 800, \"calculatedServings\": 4}"})", true, 800, QString(), {} },
        // No count in the text: the calculated servings divide and give the caption.
        { R"({"servings": "a pot", "nutritionJson": {"calories": 800, "calculatedServings": 4}})", true, 200, u"Per Serving"_s, {} },
        // Per-serving values are shown as they are, with the caption when the text counts several.
        { R"({"servings": "4", "nutritionJson": {"fat": 9, "cholesterol": 12.345}})", true, 0, u"Per Serving"_s, { u"Cholesterol|12.3 mg"_s } },
        { R"({"nutritionJson": {"calories": 0, "protein": 0, "fiber": 5, "sugar": 3}})", false, 0, QString(), {} },
        { R"({"nutritionJson": "{broken"})", false, 0, QString(), {} },
        { R"({"nutritionJson": 500})", false, 0, QString(), {} },
    };
    // The first case divides by 4: 800 gives 200, fiber 10 gives 2.5 and sodium 1000.4 gives
    // 250.1, shown as 250. In the second the count in the servings text wins over
    // calculatedServings, so 800 stays whole and has no caption. Fiber and sugar alone, beside
    // zero calories and protein, do not bring up the block.
    for (const Case &c : cases) {
        const SharedRecipeModel model(recipeOf(c.recipe), {});
        EXPECT_EQ(model.hasNutrition(), c.shown) << c.recipe;
        EXPECT_DOUBLE_EQ(model.calories(), c.calories) << c.recipe;
        EXPECT_EQ(model.nutritionCaption(), c.caption) << c.recipe;
        QStringList chips;
        for (const QVariant &chip : model.nutritionChips()) {
            chips.append(chip.toMap().value(u"label"_s).toString() + u'|' + chip.toMap().value(u"value"_s).toString());
        }
        EXPECT_EQ(chips, c.chips) << c.recipe;
    }
}

TEST(SharedRecipeModel, MembersOfUnexpectedKindsCountAsMissing)
{
    RecordingAddress address;
    const SharedRecipeModel model(recipeOf(R"({
        "title": 42, "description": ["x"], "servings": {"n": 4}, "ingredients": "flour, water",
        "steps": [7, "Stir.", {"instruction": 3, "durationMinutes": "10"}, null],
        "notes": false, "imagePath": 5, "nutritionJson": [], "linkedRecipes": {"title": "Bread"}
    })"),
        address.function());
    EXPECT_EQ(model.title(), u"Untitled Recipe"_s);
    EXPECT_TRUE(model.description().isEmpty());
    EXPECT_TRUE(model.metaChips().isEmpty());
    EXPECT_TRUE(model.ingredients().isEmpty());
    // Only the object survives among the four entries; its own members are of the wrong kind, so
    // it stays as a step with an empty instruction.
    ASSERT_EQ(model.steps().size(), 1);
    EXPECT_EQ(model.steps().at(0).toMap().value(u"instruction"_s), QString());
    EXPECT_TRUE(model.notes().isEmpty());
    EXPECT_TRUE(model.photoSource().isEmpty());
    EXPECT_FALSE(model.hasNutrition());
    EXPECT_TRUE(model.linkedRecipes().isEmpty());
    // A path that is not text is dropped before the address function is asked.
    EXPECT_TRUE(address.asked.isEmpty());

    // A whole snapshot of another kind is a recipe with nothing in it.
    const SharedRecipeModel notAnObject(recipeOf("[1, 2]"), address.function());
    EXPECT_EQ(notAnObject.title(), u"Untitled Recipe"_s);
    EXPECT_TRUE(notAnObject.steps().isEmpty());
}

TEST(SharedRecipeModel, PhotoOnlyThroughTheAddressFunction)
{
    RecordingAddress address;
    // This path does reach the function, which refuses it; the model turns the refusal into an
    // empty address.
    const SharedRecipeModel steered(recipeOf(R"({"imagePath": "a/../../v1/family"})"), address.function());
    EXPECT_TRUE(steered.photoSource().isEmpty());
    const SharedRecipeModel empty(recipeOf(R"({"imagePath": ""})"), address.function());
    EXPECT_TRUE(empty.photoSource().isEmpty());
    // An empty path is never offered at all.
    EXPECT_EQ(address.asked, QStringList { u"a/../../v1/family"_s });

    // A well-formed path is not used by itself: without a function there is no photo.
    const SharedRecipeModel withoutFunction(recipeOf(R"({"imagePath": "u/p.jpg"})"), {});
    EXPECT_TRUE(withoutFunction.photoSource().isEmpty());
}

TEST(SharedRecipeModel, LinkedRecipesAreChildModels)
{
    RecordingAddress address;
    SharedRecipeModel model(recipeOf(R"({"title": "Soup", "linkedRecipes": [
        {"title": "Bread", "imagePath": "u/bread.jpg", "courseId": "side"}, "junk", {"steps": [{"instruction": "Mix."}]}]})"),
        address.function());
    const QList<QObject *> linked = model.linkedRecipes();
    // The entry "junk" is no object and is skipped, so the untitled recipe moves up to index 1.
    ASSERT_EQ(linked.size(), 2);
    const auto *bread = qobject_cast<SharedRecipeModel *>(linked.at(0));
    const auto *untitled = qobject_cast<SharedRecipeModel *>(linked.at(1));
    ASSERT_TRUE(bread && untitled);
    // The model is the QObject parent and deletes its children, so the pointers in linked are
    // valid only while it lives.
    EXPECT_EQ(bread->parent(), &model);
    EXPECT_EQ(bread->linkedTitle(), u"Bread"_s);
    // The children resolve their photos through the same address function as the parent.
    EXPECT_EQ(bread->photoSource(), QUrl(u"https://share.example/u/bread.jpg"_s));
    EXPECT_EQ(untitled->linkedTitle(), u"Recipe"_s);
    EXPECT_EQ(untitled->courseEmoji(), u"🍽️"_s);
    EXPECT_EQ(untitled->steps().size(), 1);
}

TEST(SharedRecipeModel, FollowsTheProgramsLanguage)
{
    Catalogue catalogue(lookupAppLocalizations(u"en"));
    // Registers a pointer to a local object, so it has to be cleared before this test returns. The
    // checks below are EXPECT and not ASSERT, which keeps a failed one from leaving early and
    // skipping that.
    Catalogue::setProgram(&catalogue);
    SharedRecipeModel model(recipeOf(R"({"courseId": "main", "servings": "4", "nutritionJson": {"calories": 100, "calculatedServings": 4}})"), {});
    int changes = 0;
    // The connection is direct, so the count is already up to date when setLanguage() returns.
    QObject::connect(&model, &SharedRecipeModel::textsChanged, [&] { ++changes; });
    catalogue.setLanguage(u"de"_s);
    EXPECT_EQ(changes, 1);
    // The same model answers in the new language without being rebuilt. Its snapshot has no title,
    // which makes the title a translated fallback.
    EXPECT_EQ(model.title(), catalogue.texts().shareViewerUntitled());
    EXPECT_EQ(model.nutritionCaption(), catalogue.texts().perServing());
    // Proves that the language really changed; the comparisons above would also hold if everything
    // had stayed English.
    EXPECT_NE(model.nutritionCaption(), u"Per Serving"_s);
    Catalogue::setProgram(nullptr);
}

} // namespace
} // namespace bw
