/*
 * Checks the lookup from an ingredient name to its emoji, picture and group. getVisual first
 * decides measured pepper by its unit, then looks for the name itself and at last for listed names
 * inside or around it; getEmoji gives the same emoji but has a fallback where there is no visual.
 * One test also reads the picture files, so the table and the shipped assets have to change
 * together.
 */
#include "app/data/ingredientimages.h"

#include "app/platform/assets.h"

#include <gtest/gtest.h>

#include <QSet>

#include <optional>
#include <ostream>
#include <vector>

namespace bw {

// Internal linkage keeps this printer to the one test file that needs it.
[[maybe_unused]] static void PrintTo(const IngredientVisual &visual, std::ostream *out)
{
    *out << '{' << visual.emoji.toStdString() << ", " << visual.assetPath.toStdString() << ", " << visual.group.toStdString() << '}';
}

namespace {

using namespace Qt::StringLiterals;

// Builds the full asset path from the bare picture name: "egg" becomes
// "assets/ingredients/egg.png".
IngredientVisual visual(const QString &emoji, const QString &picture, const QString &group)
{
    return { .emoji = emoji, .assetPath = u"assets/ingredients/"_s + picture + u".png"_s, .group = group };
}

const IngredientVisual blackPepper = visual(u"🧂"_s, u"black_pepper"_s, u"Herbs & Spices"_s);
const IngredientVisual bellPepper = visual(u"🫑"_s, u"pepper"_s, u"Produce"_s);

TEST(IngredientImagesTest, HoldsTheWholePictureTable)
{
    const QStringList names = IngredientImages::knownNames();
    EXPECT_EQ(names.size(), 616);
    // A set drops duplicates, so an equal size proves that no name is listed twice. The first and
    // last names below pin the table order, which decides between equally long matches.
    EXPECT_EQ(QSet<QString>(names.cbegin(), names.cend()).size(), 616);
    EXPECT_EQ(names.first(), u"egg");
    EXPECT_EQ(names.last(), u"crackers");

    QSet<QString> pictures;
    QStringList groups;
    for (const QString &name : names) {
        // Dereferenced unchecked, as a listed name must have a visual.
        const IngredientVisual found = *IngredientImages::getVisual(name);
        pictures.insert(found.assetPath);
        // A list, not a set, keeps the groups in the order of their first appearance, and that
        // order is compared below.
        if (!groups.contains(found.group))
            groups << found.group;
    }
    EXPECT_EQ(pictures.size(), 144);
    EXPECT_EQ(groups,
        (QStringList { u"Dairy, Eggs & Fridge"_s,
            u"Meat & Seafood"_s,
            u"Produce"_s,
            u"Herbs & Spices"_s,
            u"Pantry"_s,
            u"Flours & Sugars"_s,
            u"Nuts & Seeds"_s,
            u"Baking"_s,
            u"Beverages"_s,
            u"Frozen"_s,
            u"Snacks"_s }));
}

TEST(IngredientImagesTest, ShipsEveryPictureTheTableNames)
{
    // Many names share a picture, 616 names for 144 files, so paths already seen are skipped and a
    // file is read once.
    QSet<QString> checked;
    for (const QString &name : IngredientImages::knownNames()) {
        const QString path = IngredientImages::getVisual(name)->assetPath;
        if (checked.contains(path))
            continue;
        checked.insert(path);
        SCOPED_TRACE(path.toStdString());
        const std::optional<QByteArray> bytes = assets::readBytes(path);
        ASSERT_TRUE(bytes.has_value());
        // These eight bytes are the PNG signature. They show that the content is a PNG, which the
        // file extension alone would not.
        EXPECT_TRUE(bytes->startsWith("\x89PNG\r\n\x1a\n"));
    }
}

struct VisualCase
{
    QString name;
    std::optional<QString> unit;
    std::optional<IngredientVisual> expected;
};

void expectVisuals(const std::vector<VisualCase> &cases)
{
    for (const VisualCase &c : cases) {
        SCOPED_TRACE(QString(c.name + u" / " + c.unit.value_or(u"-"_s)).toStdString());
        // The view points into the unit held by the case, which outlives the call.
        const std::optional<QStringView> unit = c.unit ? std::optional<QStringView>(*c.unit) : std::nullopt;
        EXPECT_EQ(IngredientImages::getVisual(c.name, std::nullopt, unit), c.expected);
    }
}

TEST(IngredientImagesTest, MeasuredPepperIsTheSpice)
{
    // The unit is trimmed and may be plural, as " Pinches " shows. Small measures and grams select
    // the spice, while a cup or no unit selects the vegetable. Cinnamon stands for a name with a
    // picture of its own.
    expectVisuals({
        { u"pepper"_s, u"tsp"_s, blackPepper },
        { u"Peppers"_s, u" Pinches "_s, blackPepper },
        { u"pepper"_s, u"grams"_s, blackPepper },
        { u"pepper"_s, u"cup"_s, bellPepper },
        { u"pepper"_s, std::nullopt, bellPepper },
        { u"cinnamon"_s, u"tbsp"_s, visual(u"🟤"_s, u"cinnamon"_s, u"Herbs & Spices"_s) },
    });
    // The amount takes no part in the choice.
    EXPECT_EQ(IngredientImages::getVisual(u"pepper", 250.0, u"g"), blackPepper);
    EXPECT_EQ(IngredientImages::getVisual(u"pepper", 3.0), bellPepper);
}

TEST(IngredientImagesTest, FallsBackToTheLongestListedNameInsideOrAround)
{
    const IngredientVisual egg = visual(u"🥚"_s, u"egg"_s, u"Dairy, Eggs & Fridge"_s);
    // Length decides before table order does: "sweet potato" has 12 characters against 6 for
    // "potato". The search also runs the other way, so the fragment "mozz" finds a longer listed
    // name.
    expectVisuals({
        { u"  EGGS "_s, std::nullopt, egg },
        { u"large eggs"_s, std::nullopt, egg },
        // "sweet potato" outranks "potato" inside the name.
        { u"sweet potato fries"_s, std::nullopt, visual(u"🍠"_s, u"potato"_s, u"Produce"_s) },
        { u"chicken broth powder"_s, std::nullopt, visual(u"🍲"_s, u"broth"_s, u"Pantry"_s) },
        // A name that a listed name contains.
        { u"mozz"_s, std::nullopt, visual(u"🧀"_s, u"cheese"_s, u"Dairy, Eggs & Fridge"_s) },
        // "chocolate chips" and "white chocolate" are equally long; the earlier one wins.
        { u"chocolat"_s, std::nullopt, visual(u"🍫"_s, u"chocolate_chips"_s, u"Baking"_s) },
        { u"quux"_s, std::nullopt, std::nullopt },
        // Every listed name contains the empty text; a blank name still has no picture.
        { u"   "_s, std::nullopt, std::nullopt },
    });
}

TEST(IngredientImagesTest, GivesTheEmojiOrACookingPot)
{
    EXPECT_EQ(IngredientImages::getEmoji(u"Eggs"), u"🥚");
    EXPECT_EQ(IngredientImages::getEmoji(u"lime juice"), u"🍋🟩");
    EXPECT_EQ(IngredientImages::getEmoji(u"pepper", 1.0, u"tsp"), u"🧂");
    // getVisual finds nothing for this name, yet getEmoji still returns something to show, so its
    // callers need no empty case.
    EXPECT_EQ(IngredientImages::getEmoji(u"quux"), u"🥘");
    EXPECT_EQ(IngredientImages::getEmoji(u""), u"🥘");
}

} // namespace
} // namespace bw
