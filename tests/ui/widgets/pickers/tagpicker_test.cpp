/*
 * Checks tags from the text rules up to the database: colour texts, filtering, then the picker and
 * the sheet that works through it. The fixture opens a library in a folder of its own and empties
 * the tags, so a TagPickerState given that database seeds the table. The picker holds the chosen
 * ids and emits changed; the sheet keeps the search and the draft of a new tag. Loading and adding
 * end later than the calls that start them, so the tests run the event loop with qWaitFor before
 * they read the outcome.
 */
#include "app/ui/widgets/pickers/tagpicker.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/tagsdao.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace bw;
using namespace bw::pickers;
using bw::test::TestFolders;

namespace {

Tag tagNamed(const QString &id, const QString &name)
{
    return Tag({ .id = id, .name = name });
}

TEST(TagRules, ReadsColourTexts)
{
    struct Case
    {
        std::optional<QString> text;
        std::optional<QRgb> argb;
    };
    // Reading "#" as "0xFF" accounts for the hex rows: "#4CAF50" gives 0xFF4CAF50, and "#80FF0000"
    // gives 0xFF80FF0000, whose low 32 bits are 0x80FF0000. The twenty digits near the end are too
    // many for a 64-bit number and give no colour.
    const QList<Case> cases {
        { u"#4CAF50"_s, 0xFF4CAF50 },
        { u"#80FF0000"_s, 0x80FF0000 },
        { u"#2196f3"_s, 0xFF2196F3 },
        // Decimal without a "#": the number's low bytes, alpha included.
        { u"255"_s, 0x000000FF },
        { std::nullopt, std::nullopt },
        { u""_s, std::nullopt },
        { u"green"_s, std::nullopt },
        // The "#" alone becomes "0xFF".
        { u"#"_s, 0x000000FF },
        { u"# 4CAF50"_s, std::nullopt },
        { u"#12345678901234567890"_s, std::nullopt },
    };
    for (const Case &c : cases) {
        const std::optional<QColor> color = readTagColor(c.text);
        // Stops here when only one side has a value, since the lines below dereference both.
        ASSERT_EQ(color.has_value(), c.argb.has_value()) << c.text.value_or(u"(absent)"_s).toStdString();
        if (color) {
            EXPECT_EQ(color->rgba(), *c.argb) << c.text->toStdString();
        }
    }
    EXPECT_EQ(tagColorText(QColor(0x21, 0x96, 0xF3)), u"#2196F3"_s);
    // Writing drops the alpha, so a translucent colour comes back opaque when its text is read
    // again.
    EXPECT_EQ(tagColorText(QColor::fromRgba(0x0A0000FF)), u"#0000FF"_s);
    EXPECT_EQ(tagColorChoices().size(), 14);
    EXPECT_EQ(tagColorChoices().at(defaultTagColorChoice), u"#2196F3"_s);
    EXPECT_EQ(tagIconChoices().size(), 18);
    EXPECT_EQ(tagIconChoices().front(), u"\U0001F37D\uFE0F"_s);
}

TEST(TagRules, FiltersOnTheUntrimmedSearch)
{
    const QList<Tag> tags { tagNamed(u"a"_s, u"Vegan"_s), tagNamed(u"b"_s, u"Quick"_s) };
    struct Case
    {
        QString search;
        int shown;
        bool create;
    };
    // The trailing space in "vegan " is part of the search, so it matches no name and a create row
    // is offered. "ve" finds Vegan but equals no name, so both the row and the offer appear.
    const QList<Case> cases {
        { u"vegan"_s, 1, false },
        { u"vegan "_s, 0, true },
        { u"Date Night"_s, 0, true },
        { u"ve"_s, 1, true },
        { QString(), 2, false },
    };
    for (const Case &c : cases) {
        const QList<Tag> shown = filterTags(tags, c.search);
        EXPECT_EQ(shown.size(), c.shown) << c.search.toStdString();
        // The offer is judged from the rows the filter left, not from the whole list.
        EXPECT_EQ(offersTagCreate(shown, c.search), c.create) << c.search.toStdString();
    }
}

class TagPickerTest : public testing::Test
{
protected:
    // An empty table is what makes a picker seed its defaults, so the tests that count 20 tags
    // depend on this.
    void SetUp() override
    {
        execute(u"DELETE FROM tags"_s);
    }

    void execute(const QString &sql)
    {
        // Waits for the statement to end, so a test can rely on its effect in the next line.
        QCoro::waitFor(m_database.run([sql](Executor &executor) { executor.execute(sql); }));
    }
    QList<Tag> storedTags()
    {
        return QCoro::waitFor(m_database.run([](Executor &executor) { return TagsDao(executor).getAllTags(); }));
    }

    // The database is built from the folder and the clock, so it must be declared after both; it
    // is then also destroyed before them.
    TestFolders m_folders;
    // Far ahead of every other test's ids, so the stamp is the clock's own.
    FakeClock m_clock { 4102444800123 };
    AppDatabase m_database { m_folders.base() + u"/library.sqlite"_s, m_clock };
};

TEST_F(TagPickerTest, ShowingTheFieldSeedsAnEmptyTable)
{
    TagPickerState picker;
    picker.setDatabase(&m_database);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker.isReady() && picker.tags().size() == 20; }));
    EXPECT_EQ(storedTags().size(), 20);
}

TEST_F(TagPickerTest, CreatingFromTheSheetStoresChoosesAndTicksTheTag)
{
    TagPickerState picker;
    picker.setDatabase(&m_database);
    // The same id twice, and no row for it: the duplicate is dropped, but the id itself stays
    // chosen.
    picker.setInitialIds({ u"ghost"_s, u"ghost"_s });
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker.tags().size() == 20; }));
    TagSheetState sheet;
    sheet.setPicker(&picker);
    sheet.open();
    // Set up after seeding, so that it counts only what the sheet causes.
    QSignalSpy changed(&picker, &TagPickerState::changed);

    sheet.setSearchText(u"Date Night"_s);
    EXPECT_TRUE(sheet.shownRows().isEmpty());
    ASSERT_TRUE(sheet.createOffered());
    // A name of blanks alone is refused, and the draft can be started again afterwards.
    sheet.startDraft(u"   "_s);
    EXPECT_FALSE(sheet.addDraft());
    sheet.startDraft(sheet.createName());
    sheet.pickIcon(3);
    // Picking the chosen icon again clears it; -1 stands for no icon, and the tag is stored
    // without one.
    sheet.pickIcon(3);
    EXPECT_EQ(sheet.draftIcon(), -1);
    ASSERT_TRUE(sheet.addDraft());

    const QString id = u"tag_4102444800123"_s;
    // The tick appears only once the insert has ended, so the signal is counted after this wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.checkedIds().contains(id); }));
    ASSERT_EQ(changed.size(), 1);
    // An id without a row keeps its place in the list handed on.
    EXPECT_EQ(changed.front().front().toStringList(), (QStringList { u"ghost"_s, id }));
    const QList<Tag> stored = storedTags();
    // The new tag has to be searched for among the twenty seeded ones.
    const auto made = std::find_if(stored.begin(), stored.end(), [&id](const Tag &tag) { return tag.id() == id; });
    ASSERT_NE(made, stored.end());
    EXPECT_EQ(made->name(), u"Date Night"_s);
    // No colour was picked for the draft, so the default choice is stored.
    EXPECT_EQ(made->color(), std::optional(u"#2196F3"_s));
    EXPECT_EQ(made->icon(), std::nullopt);
    // Two ids are chosen but only one has a row, so there is a single chip.
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker.chips().size() == 1; }));
    EXPECT_EQ(picker.chips().front().toMap().value(u"name"_s).toString(), u"Date Night"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.shownRows().size() == 1; }));
    EXPECT_TRUE(sheet.shownRows().front().toMap().value(u"checked"_s).toBool());
    // The new tag now equals the search text, which withdraws the offer.
    EXPECT_FALSE(sheet.createOffered());

    sheet.toggle(id);
    EXPECT_EQ(picker.selectedIds(), QStringList { u"ghost"_s });
    EXPECT_EQ(changed.back().front().toStringList(), QStringList { u"ghost"_s });
}

TEST_F(TagPickerTest, ATaggedIconAndColourAreStoredAsChosen)
{
    TagPickerState picker;
    picker.setDatabase(&m_database);
    TagSheetState sheet;
    sheet.setPicker(&picker);
    // The draft is added without waiting for the picker to be ready. The name is trimmed on the
    // way to the table, and the numbers given for colour and icon are positions in tagColorChoices
    // and tagIconChoices.
    sheet.startDraft(u" Spicy "_s);
    sheet.setDraftColor(0);
    sheet.pickIcon(15);
    ASSERT_TRUE(sheet.addDraft());
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker.selectedIds().size() == 1; }));
    const QString id = picker.selectedIds().front();
    const QList<Tag> stored = storedTags();
    const auto made = std::find_if(stored.begin(), stored.end(), [&id](const Tag &tag) { return tag.id() == id; });
    ASSERT_NE(made, stored.end());
    EXPECT_EQ(made->name(), u"Spicy"_s);
    EXPECT_EQ(made->color(), std::optional(u"#F44336"_s));
    EXPECT_EQ(made->icon(), std::optional(u"\U0001F336\uFE0F"_s));
}

TEST_F(TagPickerTest, AFailingInsertChangesNoChoice)
{
    TagPickerState picker;
    picker.setDatabase(&m_database);
    picker.setInitialIds({ u"one"_s });
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker.isReady(); }));
    // Dropped only once the picker is ready, so its first load succeeds and the insert is what
    // fails. createNow then returns no id, and neither the choice nor its listeners notice
    // anything.
    execute(u"DROP TABLE tags"_s);
    QSignalSpy changed(&picker, &TagPickerState::changed);
    const std::optional<QString> id = QCoro::waitFor(picker.createNow(u"Brunch"_s, u"#2196F3"_s, QString()));
    EXPECT_FALSE(id);
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_EQ(picker.selectedIds(), QStringList { u"one"_s });
}

TEST_F(TagPickerTest, LoadingTheDefaultsReplacesTheBuiltInTags)
{
    TagPickerState picker;
    picker.setDatabase(&m_database);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker.tags().size() == 20; }));
    execute(u"DELETE FROM tags WHERE is_built_in = 1"_s);
    TagSheetState sheet;
    sheet.setPicker(&picker);
    // Waits until the deletion has reached the sheet; otherwise the count of 20 below could be met
    // by the old list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.isEmpty(); }));
    sheet.loadDefaults();
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker.tags().size() == 20; }));
    EXPECT_FALSE(sheet.isEmpty());
}

TEST_F(TagPickerTest, OnlyTheFirstIdsCount)
{
    TagPickerState picker;
    // Duplicates go and the order of first appearance stays: a, b, a becomes a, b. The second call
    // is ignored, so a later update from outside cannot overwrite what the user has chosen since.
    picker.setInitialIds({ u"a"_s, u"b"_s, u"a"_s });
    picker.setInitialIds({ u"c"_s });
    EXPECT_EQ(picker.selectedIds(), (QStringList { u"a"_s, u"b"_s }));
}

} // namespace
