/*
 * Checks that suggestedEmoji takes the first keyword of its table that matches a name, whatever
 * the letter case, and falls back to the label emoji when none does.
 */
#include "app/ui/widgets/pickers/suggestedemoji.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::pickers {
namespace {

TEST(SuggestedEmojiTest, TheFirstKeywordInTableOrderWins)
{
    const QString label = u"\U0001F3F7\uFE0F"_s;
    struct Case
    {
        QString name;
        QString emoji;
    };
    // Matching runs both ways: "Fish Tacos" contains its keyword, while "Ice" is contained in one.
    // Reordering the table can therefore change what a short name such as "a" gets.
    const Case cases[] = {
        { u"Dinner"_s, u"\U0001F37D\uFE0F"_s },
        { u"Fish Tacos"_s, u"\U0001F41F"_s },
        { u"Spicy Thai"_s, u"\U0001F35C"_s },
        // "rice" contains it and comes before "ice cream".
        { u"Ice"_s, u"\U0001F35A"_s },
        { u"  Slow Cooker Meals  "_s, u"\U0001F372"_s },
        { u"Gluten-Free"_s, label },
        { u"Low-Carb"_s, label },
        { u"Date Night"_s, label },
        { u"a"_s, u"\U0001F990"_s },
        { u""_s, u"\U0001F357"_s },
        { u"ITALIAN"_s, u"\U0001F1EE\U0001F1F9"_s },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(suggestedEmoji(c.name), c.emoji) << c.name.toStdString();
    }
    // The joiners are part of it.
    const QString family = suggestedEmoji(u"family"_s);
    EXPECT_EQ(family, u"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"_s);
}

} // namespace
} // namespace bw::pickers
