/*
 * Checks how heading lines are told from ordinary recipe lines. Whole sections are recognised in
 * several languages and dressings, smaller groups such as "For the sauce" are recognised inside a
 * section, and a group can also be named within a section heading. Helpers that strip decoration
 * or test one shape, such as a Markdown heading or a step label, are checked separately. Most
 * tables pair an accepted line with a near miss, so a loosened rule shows up as a failing row.
 */
#include "app/services/import/engine/text/sectionheadings.h"

#include <gtest/gtest.h>

#include <vector>

namespace bw::recipetext {

// GoogleTest would otherwise show the bare number or bytes of the value; this overload is found
// because it shares the namespace of its type.
void PrintTo(Section section, std::ostream *out)
{
    // Indexed by the numeric value of the section, so the names must keep the order of the
    // enumerators and a new enumerator needs a name here.
    static const char *const names[] = { "Unknown", "Ingredients", "Instructions", "Notes" };
    *out << names[int(section)];
}

// The quotes make stray blanks at the ends of the heading visible.
void PrintTo(const GroupHeading &heading, std::ostream *out)
{
    *out << "{marked " << heading.marked << ", forPart " << heading.forPart << ", \"" << heading.heading.toStdString() << "\"}";
}

namespace {

using namespace Qt::StringLiterals;

struct SectionCase
{
    QString line;
    Section expected;
};

TEST(DetectSectionHeader, ReadsHeadingsInManyLanguagesAndDressings)
{
    // Marks on both sides, a remark in brackets and a name after a dash do not hide the heading
    // word. The word count matters for a lower-case start: "ingredients for the cake" has four
    // words and passes, "ingredients for the big family cake" has six and does not.
    const std::vector<SectionCase> cases {
        { u"INGREDIENTS"_s, Section::Ingredients },
        { u"Ingredients:"_s, Section::Ingredients },
        { u"**Ingredients**"_s, Section::Ingredients },
        { u"## Ingredients"_s, Section::Ingredients },
        { u"=== INGREDIENTS ==="_s, Section::Ingredients },
        { u"• Ingredients •"_s, Section::Ingredients },
        { u"Ingredients list"_s, Section::Ingredients },
        { u"What you'll need"_s, Section::Ingredients },
        { u"Things you will need"_s, Section::Ingredients },
        { u"Shopping list"_s, Section::Ingredients },
        { u"Zutaten"_s, Section::Ingredients },
        { u"Ingrédients"_s, Section::Ingredients },
        { u"ИНГРЕДИЕНТЫ"_s, Section::Ingredients },
        { u"材料"_s, Section::Ingredients },
        { u"재료"_s, Section::Ingredients },
        { u"Ingredients (serves 4)"_s, Section::Ingredients },
        { u"Ingredients – Frosting"_s, Section::Ingredients },
        { u"Directions"_s, Section::Instructions },
        { u"How to make it"_s, Section::Instructions },
        { u"Modo de preparo"_s, Section::Instructions },
        { u"Zubereitung:"_s, Section::Instructions },
        { u"## Zubereitung"_s, Section::Instructions },
        { u"作り方"_s, Section::Instructions },
        { u"만드는 방법"_s, Section::Instructions },
        { u"Step-by-step instructions"_s, Section::Instructions },
        { u"Chef's Notes"_s, Section::Notes },
        { u"Nutrition Facts (per serving)"_s, Section::Notes },
        { u"Make-ahead"_s, Section::Notes },
        { u"Tips & Variations"_s, Section::Notes },
        { u"Tipps"_s, Section::Notes },
        { u"Macros per serving"_s, Section::Notes },
        // Only "steps", "instructions" and "directions" take a plural.
        { u"Method"_s, Section::Instructions },
        { u"Methods"_s, Section::Unknown },
        { u"Sauce"_s, Section::Unknown },
        { u""_s, Section::Unknown },
        { u"   "_s, Section::Unknown },
        // A lower-case start with five or more words reads as a sentence unless a colon ends it.
        { u"ingredients for the big family cake"_s, Section::Unknown },
        { u"Ingredients for the big family cake:"_s, Section::Ingredients },
        { u"ingredients for the cake"_s, Section::Ingredients },
        // A leading digit stays through the undressing, and no heading opens with one.
        { u"2. Ingredients"_s, Section::Unknown },
        { u"1 Method:"_s, Section::Unknown },
        { u"  3 Notes"_s, Section::Unknown },
        { u"- Ingredients -"_s, Section::Ingredients },
    };
    for (const SectionCase &c : cases)
        EXPECT_EQ(detectSectionHeader(c.line), c.expected) << c.line.toStdString();
}

TEST(DetectSectionHeader, LongLinesAreNeverHeadings)
{
    // 11 letters and 69 blanks make exactly 80 characters.
    const QString padded = u"Ingredients"_s + QString(69, u' ');
    ASSERT_EQ(padded.size(), 80);
    EXPECT_EQ(detectSectionHeader(padded), Section::Ingredients); // trimmed first
    // 14 + 66 = 80, which is within the limit on the line, so the refusal below comes from the
    // long name.
    const QString longName = u"Ingredients - "_s + QString(66, u'x');
    ASSERT_EQ(longName.size(), 80);
    EXPECT_EQ(detectSectionHeader(longName), Section::Unknown); // the name is too long anyway
    // The remark in brackets is not measured as part of the name, so 40 characters inside it do no
    // harm.
    EXPECT_EQ(detectSectionHeader(u"Ingredients ("_s + QString(40, u'x') + u")"_s), Section::Ingredients);
    // 13 + 67 + 1 = 81, one more than a heading line may have, although the same form with a
    // shorter remark was accepted above.
    const QString tooLong = u"Ingredients ("_s + QString(67, u'x') + u")"_s;
    ASSERT_EQ(tooLong.size(), 81);
    EXPECT_EQ(detectSectionHeader(tooLong), Section::Unknown);
}

TEST(Undressed, RemovesDecorationAndMarkdownKeepingOneColon)
{
    // The hashes and the bold marks are nested here, with the colon inside the bold part, so one
    // pass from the outside is not enough to reach the text.
    EXPECT_EQ(undressed(u"## **Ingredients:**"_s), u"Ingredients:"_s);
    EXPECT_EQ(undressed(u"=== INGREDIENTS ==="_s), u"INGREDIENTS"_s);
    EXPECT_EQ(undressed(u"• Ingredients •"_s), u"Ingredients"_s);
    // Several colons shrink to one and the blank before them goes, so later checks meet a single
    // form.
    EXPECT_EQ(undressed(u"  For the sauce ::  "_s), u"For the sauce:"_s);
    EXPECT_EQ(undressed(u"**Dough** :"_s), u"Dough:"_s);
    EXPECT_EQ(undressed(u"Sauce #"_s), u"Sauce #"_s); // a trailing "#" is no decoration
}

struct SubHeadingCase
{
    QString line;
    // The fields are marked, forPart and the heading text. The text is given without decoration
    // and ends in one colon, even if the line had none.
    std::optional<GroupHeading> expected;
};

TEST(SubHeading, AcceptsMarkedAndPartOfDishHeadings)
{
    // A colon, bold marks or hashes make a line marked; opening with "For" or "To" makes it a part
    // of the dish. Unmarked lines pass just by that opening, and within limits: "To" with four
    // words but not five, "For" with five but not six. A number is dropped behind hashes, as in
    // "## 2. Filling", yet refuses a line that opens with it.
    const std::vector<SubHeadingCase> cases {
        { u"For the sauce:"_s, GroupHeading { true, true, u"For the sauce:"_s } },
        { u"For the sauce"_s, GroupHeading { false, true, u"For the sauce:"_s } },
        { u"for the sauce"_s, std::nullopt }, // an unmarked one must start upper-case
        { u"Sauce:"_s, GroupHeading { true, false, u"Sauce:"_s } },
        { u"**Sauce**"_s, GroupHeading { true, false, u"Sauce:"_s } },
        { u"__Dough__:"_s, GroupHeading { true, false, u"Dough:"_s } },
        { u"## Filling"_s, GroupHeading { true, false, u"Filling:"_s } },
        { u"## 2. Filling"_s, GroupHeading { true, false, u"Filling:"_s } },
        { u"To serve"_s, GroupHeading { false, true, u"To serve:"_s } },
        { u"To Garnish And Finish"_s, GroupHeading { false, true, u"To Garnish And Finish:"_s } },
        { u"To serve the dish warm"_s, std::nullopt }, // "to" and more than four words
        { u"For the big family cake"_s, GroupHeading { false, true, u"For the big family cake:"_s } },
        { u"For the very big family cake"_s, std::nullopt },
        { u"Sauce"_s, std::nullopt }, // a plain short line
        { u"Serves:"_s, std::nullopt }, // bare labels
        { u"Prep time:"_s, std::nullopt },
        { u"Step 2:"_s, std::nullopt },
        { u"1. For the sauce:"_s, std::nullopt }, // numbered
        { u"2 cups:"_s, std::nullopt }, // an amount
        { u"2 For the sauce:"_s, std::nullopt },
        { u"Salt, pepper:"_s, std::nullopt }, // a sentence mark
        { u"A:"_s, std::nullopt }, // one character
        { u"One two three four five six seven eight:"_s, std::nullopt },
        { u"123:"_s, std::nullopt }, // no letter
        { u"For the "_s + QString(60, u'x') + u':', std::nullopt }, // 65 characters or more
    };
    for (const SubHeadingCase &c : cases)
        EXPECT_EQ(subHeading(c.line), c.expected) << c.line.toStdString();
}

struct GroupCase
{
    QString line;
    // Empty means the heading names no group; the line may still be a section heading.
    std::optional<QString> expected;
};

TEST(GroupInHeader, NamesTheGroupAndNeverACount)
{
    // The link word stays in the name, so "Ingredients for the crust" gives "For the crust:",
    // while a dash or slash is dropped. The first letter is raised to upper case. A number or
    // fraction after "for" is a count of servings or batches and must not turn into a group.
    const std::vector<GroupCase> cases {
        { u"Ingredients for the crust"_s, u"For the crust:"_s },
        { u"Ingredients for the sauce:"_s, u"For the sauce:"_s },
        { u"Zutaten für den Teig"_s, u"Für den Teig:"_s },
        { u"Ingredients - Frosting"_s, u"Frosting:"_s },
        { u"## Ingredients / glaze"_s, u"Glaze:"_s },
        { u"Ingredients for 4 people"_s, std::nullopt },
        { u"Ingredients for ½ batch"_s, std::nullopt },
        { u"Ingredients (for the dough)"_s, std::nullopt }, // a bracketed remark names no group
        { u"Ingredients"_s, std::nullopt },
        { u"Ingredients - x"_s, std::nullopt }, // a single character
        { u"Method"_s, std::nullopt },
        { u"Ingredients - 😀 topping"_s, u"😀 topping:"_s }, // the pair upper-cases as one character
    };
    for (const GroupCase &c : cases)
        EXPECT_EQ(groupInHeader(c.line), c.expected) << c.line.toStdString();
}

TEST(HeadingShapes, TellMarkdownHeadingsBoldLinesAndStepLabels)
{
    // One to six hashes and a blank make a Markdown heading, so the next two lines fail for the
    // missing blank and for the seventh hash.
    EXPECT_EQ(hashedHeadingText(u"### Pancakes"_s), u"Pancakes"_s);
    EXPECT_EQ(hashedHeadingText(u"#Pancakes"_s), std::nullopt);
    EXPECT_EQ(hashedHeadingText(u"####### Pancakes"_s), std::nullopt);
    EXPECT_TRUE(isBoldLine(u"**Lasagna**"_s));
    // A colon may follow the closing marks, but other words may not, as the next line shows.
    EXPECT_TRUE(isBoldLine(u"__Sauce__ :"_s));
    EXPECT_FALSE(isBoldLine(u"**Lasagna** with salad"_s));
    // A step label has nothing after its number, with or without the word "Step". A bare number
    // may have two digits; 123 is refused below.
    for (const QString &label : { u"Step 4"_s, u"step4"_s, u"4."_s, u"4:"_s, u"4)"_s, u"12"_s })
        EXPECT_TRUE(isStepLabel(label)) << label.toStdString();
    for (const QString &label : { u"Step 4: stir"_s, u"123"_s, u"Step"_s })
        EXPECT_FALSE(isStepLabel(label)) << label.toStdString();
    // Takes off repeated colons together with the blank before them; the next line does the same
    // for the full-width colon.
    EXPECT_EQ(withoutColonAtEnd(u"Sauce ::"_s), u"Sauce"_s);
    EXPECT_EQ(withoutColonAtEnd(u"Sauce："_s), u"Sauce"_s);
}

} // namespace
} // namespace bw::recipetext
