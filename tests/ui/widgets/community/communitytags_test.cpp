/*
 * Checks how typed text becomes a stored community tag, what the presets hold, and how tags are
 * chosen within a limit of five. Toggling and adding change the caller's list in place and report
 * the outcome as their result, so the tests look at both. Normalising ties the parts together: a
 * typed tag is stored in its normal form, and that is how typed words can match a preset.
 */
#include "app/ui/widgets/community/communitytags.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::community {
namespace {

// Letters are lowered, and a run of other characters between words becomes one hyphen, with none
// left at the ends. In "taco 🌮 night" the space, the emoji and the second space together give a
// single hyphen. Text without a letter or digit gives an empty tag.
TEST(CommunityTags, TypedTagsTakeTheirStoredForm)
{
    const struct
    {
        QString typed;
        QString normal;
    } cases[] = {
        { u"  Gluten Free!! "_s, u"gluten-free"_s },
        { u"Crème brûlée"_s, u"crème-brûlée"_s },
        // A combining accent is a mark, not a separator.
        { u"Cre\u0300me"_s, u"cre\u0300me"_s },
        { u"3 ingredient dinners"_s, u"3-ingredient-dinners"_s },
        { u"mom's_best"_s, u"mom-s-best"_s },
        { u"--spicy--"_s, u"spicy"_s },
        { u"taco 🌮 night"_s, u"taco-night"_s },
        // Letters outside the Basic Multilingual Plane keep both halves of their surrogate pairs.
        { u"𐐀𐐁 stew"_s, u"𐐨𐐩-stew"_s },
        { u"𝒜𝒷𝒸!"_s, u"𝒜𝒷𝒸"_s },
        { u"ÇA VA"_s, u"ça-va"_s },
        { u"!!!"_s, u""_s },
        { u"---"_s, u""_s },
        { u"   "_s, u""_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(normalizeCustomTag(c.typed), c.normal);
    }
}

TEST(CommunityTags, ThePresetsAreTwentyInTheirOrderWithOneCodePointEmoji)
{
    const QList<CommunityTagData> &presets = communityTagPresets();
    ASSERT_EQ(presets.size(), 20);
    EXPECT_EQ(presets.first(), (CommunityTagData { u"vegan"_s, u"Vegan"_s, u"🌱"_s }));
    EXPECT_EQ(presets.at(13), (CommunityTagData { u"budget"_s, u"Budget Friendly"_s, u"💰"_s }));
    EXPECT_EQ(presets.last().tag, u"drinks"_s);
    for (const CommunityTagData &preset : presets) {
        SCOPED_TRACE(preset.tag.toStdString());
        // Counted in code points, because an emoji such as 🌱 takes two UTF-16 units and size() of
        // the string itself would be 2.
        EXPECT_EQ(preset.emoji.toUcs4().size(), 1);
        // Typed tags are compared in their normal form, so a preset that normalising changed could
        // not be reached by typing it.
        EXPECT_EQ(normalizeCustomTag(preset.tag), preset.tag);
    }
    EXPECT_EQ(communityTagLabel(u"vegan"_s), u"🌱 Vegan"_s);
    // A tag that is no preset is its own label, without an emoji.
    EXPECT_EQ(communityTagLabel(u"mytag"_s), u"mytag"_s);
}

// The result tells whether the list changed. From four tags, "drinks" makes five and "baking" is
// refused without touching the list; taking out "my-own" makes room for it.
TEST(CommunityTags, TogglingStopsAtFiveTagsOfEitherKind)
{
    QStringList chosen { u"vegan"_s, u"my-own"_s, u"keto"_s, u"soups"_s };
    EXPECT_TRUE(toggleCommunityTag(chosen, u"drinks"_s));
    EXPECT_FALSE(toggleCommunityTag(chosen, u"baking"_s));
    EXPECT_EQ(chosen, (QStringList { u"vegan"_s, u"my-own"_s, u"keto"_s, u"soups"_s, u"drinks"_s }));
    EXPECT_TRUE(toggleCommunityTag(chosen, u"my-own"_s));
    EXPECT_TRUE(toggleCommunityTag(chosen, u"baking"_s));
    EXPECT_EQ(chosen.last(), u"baking"_s);

    // Handed more than five, only removals work.
    QStringList seven { u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s, u"g"_s };
    EXPECT_FALSE(toggleCommunityTag(seven, u"vegan"_s));
    EXPECT_TRUE(toggleCommunityTag(seven, u"c"_s));
    // Six are still over the limit, so adding is refused even after the removal.
    EXPECT_EQ(seven.size(), 6);
    EXPECT_EQ(addCustomCommunityTag(seven, u"new"_s), CustomTagOutcome::Refused);
}

// A refusal leaves the list as it was. Typing a chosen tag again is refused and does not remove
// it, unlike toggling it.
TEST(CommunityTags, AddingATypedTagAddsItsStoredFormOnce)
{
    const struct
    {
        const char *why;
        QStringList before;
        QString typed;
        CustomTagOutcome outcome;
        QStringList after;
    } cases[] = {
        { "a preset by its words chooses the preset", {}, u"  Gluten Free!! "_s, CustomTagOutcome::Added, { u"gluten-free"_s } },
        { "a new custom tag", { u"vegan"_s }, u"Mom's best"_s, CustomTagOutcome::Added, { u"vegan"_s, u"mom-s-best"_s } },
        { "one already chosen", { u"mom-s-best"_s }, u"MOM'S BEST"_s, CustomTagOutcome::Refused, { u"mom-s-best"_s } },
        { "nothing left after normalising", {}, u"!!!"_s, CustomTagOutcome::Refused, {} },
        { "five chosen", { u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s }, u"f"_s, CustomTagOutcome::Refused, { u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // A copy, because the call changes its list and the cases are const.
        QStringList chosen = c.before;
        EXPECT_EQ(addCustomCommunityTag(chosen, c.typed), c.outcome);
        EXPECT_EQ(chosen, c.after);
    }
}

} // namespace
} // namespace bw::community
