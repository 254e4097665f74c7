/*
 * Checks courses and categories: the rules for splitting, filtering and naming, then a field that
 * shows stored ids and a sheet that lists, selects and creates items. Both kinds go through the
 * same types, told apart by TaxonomyKind, and a field or sheet that is given no kind works on
 * courses. The fixture writes custom rows straight into a temporary library whose clock stands
 * still, so the ids of new items can be foretold. The sheet's loadNow and addNewNow are awaited
 * directly, while lookups that a setter starts are waited for on the event loop.
 */
#include "app/ui/widgets/pickers/taxonomypicker.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/customtaxonomydao.h"
#include "tests/support/databasesettling.h"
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

// The emoji of items that cannot be found: the plate for a course, the label for a category.
const QString plate = u"\U0001F37D\uFE0F"_s;
const QString label = u"\U0001F3F7\uFE0F"_s;

QStringList names(const QList<TaxonomyItem> &items)
{
    QStringList result;
    for (const TaxonomyItem &item : items) {
        result.append(item.name);
    }
    return result;
}

TEST(TaxonomyRules, SplitsStoredCategoriesWithoutTrimming)
{
    EXPECT_EQ(splitCategoryIds(u"pasta,,soup"_s), (QStringList { u"pasta"_s, u"soup"_s }));
    // Only empty parts are dropped. The space stays in " soup", which makes it another id than
    // "soup", and a repeated id is kept.
    EXPECT_EQ(splitCategoryIds(u"pasta, soup,pasta"_s), (QStringList { u"pasta"_s, u" soup"_s, u"pasta"_s }));
    EXPECT_TRUE(splitCategoryIds(QString()).isEmpty());
}

TEST(TaxonomyRules, FiltersAndOffersTheCreateRow)
{
    const QList<TaxonomyItem> courses = builtInItems(TaxonomyKind::Course);
    ASSERT_EQ(courses.size(), 9);
    ASSERT_EQ(builtInItems(TaxonomyKind::Category).size(), 17);
    struct Case
    {
        QString search;
        QStringList shown;
        bool create;
    };
    // The search is trimmed and compared without case. "Desserts" is longer than the name it
    // resembles, so it finds nothing and may be created, while "dess" finds Dessert and may still
    // be created because it is not the whole name. Blanks alone count as no search.
    const QList<Case> cases {
        { u"dessert"_s, { u"Dessert"_s }, false },
        { u"  DESSERT "_s, { u"Dessert"_s }, false },
        { u"Desserts"_s, {}, true },
        { u"dess"_s, { u"Dessert"_s }, true },
        { u"   "_s, names(courses), false },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(names(filterItems(courses, c.search)), c.shown) << c.search.toStdString();
        // Unlike the tag rule, this one is given the full list and does its own comparison.
        EXPECT_EQ(offersCreate(courses, c.search), c.create) << c.search.toStdString();
    }
}

TEST(TaxonomyRules, NamesNewIdsAndFallbacks)
{
    // The id joins the kind and the given time in milliseconds.
    EXPECT_EQ(newCustomId(TaxonomyKind::Course, 1710072000123), u"custom_course_1710072000123"_s);
    EXPECT_EQ(newCustomId(TaxonomyKind::Category, 5), u"custom_category_5"_s);
    // The id doubles as the name, spaces included, so a stored value whose item is gone still
    // shows something.
    EXPECT_EQ(fallbackItem(TaxonomyKind::Course, u"lost"_s), (TaxonomyItem { u"lost"_s, u"lost"_s, plate, true }));
    EXPECT_EQ(fallbackItem(TaxonomyKind::Category, u" soup"_s), (TaxonomyItem { u" soup"_s, u" soup"_s, label, true }));
}

class TaxonomyPickerTest : public testing::Test
{
protected:
    void addCourse(const QString &id, const QString &cookbook, const QString &name)
    {
        // The strings are copied into the task, and the wait makes the row present before the
        // helper returns.
        QCoro::waitFor(m_database.run([id, cookbook, name](Executor &executor) {
            CustomTaxonomyDao(executor).insertCustomCourse({ .id = id, .cookbookId = cookbook, .name = name, .emoji = u"🍰"_s });
        }));
    }
    void addCategory(const QString &id, const QString &cookbook, const QString &name)
    {
        QCoro::waitFor(m_database.run([id, cookbook, name](Executor &executor) {
            CustomTaxonomyDao(executor).insertCustomCategory({ .id = id, .cookbookId = cookbook, .name = name, .emoji = u"🥟"_s });
        }));
    }
    QList<CustomCourse> courses(const QString &cookbook)
    {
        return QCoro::waitFor(m_database.run([cookbook](Executor &executor) { return CustomTaxonomyDao(executor).getCustomCourses(cookbook); }));
    }

    TestFolders m_folders;
    FakeClock m_clock { 1710072000000 };
    // Declared last because it is built from the folder and the clock, and so it is destroyed
    // first.
    AppDatabase m_database { m_folders.base() + u"/library.sqlite"_s, m_clock };
};

TEST_F(TaxonomyPickerTest, FieldsResolveBuiltInCustomAndUnknownIds)
{
    // The rows belong to a cookbook the fields are never told of: a field finds a custom item by
    // id alone.
    addCourse(u"custom_course_1"_s, u"other"_s, u"Brunch"_s);
    addCategory(u"custom_category_1"_s, u"other"_s, u"Dumplings"_s);
    TaxonomyField course;
    course.setDatabase(&m_database);
    course.setValue(u"custom_course_1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !course.items().isEmpty(); }));
    EXPECT_EQ(course.items().front(), (TaxonomyItem { u"custom_course_1"_s, u"Brunch"_s, u"🍰"_s, true }));
    course.setValue(u"nowhere"_s);
    // Waits for the new id, since the list may still hold the previous item. Calling front() here
    // also needs the list never to be empty between two values.
    ASSERT_TRUE(QTest::qWaitFor([&] { return course.items().front().id == u"nowhere"_s; }));
    EXPECT_EQ(course.items().front(), fallbackItem(TaxonomyKind::Course, u"nowhere"_s));
    course.setValue(QString());
    // Clearing the value takes effect at once, with no lookup to wait for.
    EXPECT_TRUE(course.items().isEmpty());

    TaxonomyField categories;
    categories.setKind(TaxonomyKind::Category);
    categories.setDatabase(&m_database);
    // Four parts, one of them empty, give three items in stored order. " soup" misses the built-in
    // soup because of its space and falls back to its own text and the label.
    categories.setValue(u"pasta,,custom_category_1, soup"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return categories.items().size() == 3; }));
    EXPECT_EQ(names(categories.items()), (QStringList { u"Pasta"_s, u"Dumplings"_s, u" soup"_s }));
    EXPECT_EQ(categories.items().back().emoji, label);
}

TEST_F(TaxonomyPickerTest, TheLastValueWinsOverAnEarlierLookup)
{
    TaxonomyField course;
    course.setDatabase(&m_database);
    QStringList shown;
    // Records every list the field announces, so even a short appearance of the first value would
    // be caught.
    QObject::connect(&course, &TaxonomyField::itemsChanged, [&] { shown.append(names(course.items()).join(u'|')); });
    course.setValue(u"first_unknown"_s);
    course.setValue(u"dessert"_s);
    // Lets both lookups come to their end; without it a late answer could arrive after the check
    // and go unseen.
    bw::test::settleDatabase(m_database);
    // The first lookup's answer, which comes first, never reaches the field.
    EXPECT_EQ(shown, QStringList { u"Dessert"_s });
}

TEST_F(TaxonomyPickerTest, SheetListsBuiltInsThenTheCookbooksOwn)
{
    addCourse(u"c1"_s, u"book"_s, u"Zebra"_s);
    addCourse(u"c2"_s, u"book"_s, u"Apéro"_s);
    addCourse(u"c3"_s, u"elsewhere"_s, u"Hidden"_s);
    TaxonomySheetModel sheet;
    sheet.setDatabase(&m_database);
    sheet.setCookbookId(u"book"_s);
    // The sheet reports loading before any rows have arrived, so an empty list is not mistaken for
    // an empty cookbook.
    EXPECT_TRUE(sheet.isLoading());
    QCoro::waitFor(sheet.loadNow());
    EXPECT_FALSE(sheet.isLoading());
    const QStringList listed = names(sheet.allItems());
    // Nine built-in courses and the two of this cookbook make 11; the one from elsewhere is left
    // out.
    ASSERT_EQ(listed.size(), 11);
    // The cookbook's own courses are sorted by name, not by when they were added: Zebra went in
    // first.
    EXPECT_EQ(listed.mid(9), (QStringList { u"Apéro"_s, u"Zebra"_s }));
    EXPECT_TRUE(sheet.allItems().back().isCustom);
}

TEST_F(TaxonomyPickerTest, CreatingACourseStoresItInTheSelectedCookbook)
{
    TaxonomySheetModel sheet;
    sheet.setDatabase(&m_database);
    // No cookbook id is set on this sheet, and the new course ends up under "starter".
    QCoro::waitFor(sheet.loadNow());
    sheet.setSearchText(u"  Desserts "_s);
    ASSERT_TRUE(sheet.createOffered());
    // The label shows the trimmed name with the emoji that will be stored, so what the user sees
    // offered is what is created.
    EXPECT_EQ(sheet.createLabel(), u"🍰 Desserts"_s);
    QSignalSpy created(&sheet, &TaxonomySheetModel::created);
    QCoro::waitFor(sheet.addNewNow());
    ASSERT_EQ(created.size(), 1);
    const QString id = created.front().front().toString();
    // The library's clock, not the system's, dates the id.
    EXPECT_EQ(id, u"custom_course_1710072000000"_s);
    const QList<CustomCourse> stored = courses(u"starter"_s);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.front().id(), id);
    EXPECT_EQ(stored.front().name(), u"Desserts"_s);
    EXPECT_EQ(stored.front().emoji(), u"🍰"_s);
}

TEST_F(TaxonomyPickerTest, ANameAddedMeanwhileIsRefusedAndNothingWritten)
{
    TaxonomySheetModel sheet;
    sheet.setDatabase(&m_database);
    sheet.setCookbookId(u"book"_s);
    QCoro::waitFor(sheet.loadNow());
    // Added after the sheet has loaded, so its list does not know the name. The refusal has to
    // come from a fresh look at the table, and that look ignores case.
    addCourse(u"c1"_s, u"book"_s, u"DESSERTS"_s);
    sheet.setSearchText(u"Desserts"_s);
    QSignalSpy exists(&sheet, &TaxonomySheetModel::nameExists);
    QSignalSpy created(&sheet, &TaxonomySheetModel::created);
    QCoro::waitFor(sheet.addNewNow());
    ASSERT_EQ(exists.size(), 1);
    EXPECT_EQ(exists.front().front().toString(), u"Desserts"_s);
    EXPECT_TRUE(created.isEmpty());
    // The one row is the course added above.
    EXPECT_EQ(courses(u"book"_s).size(), 1);
}

TEST_F(TaxonomyPickerTest, ACreatedCategoryIsSelectedAtTheEndAndListed)
{
    TaxonomySheetModel sheet;
    sheet.setKind(TaxonomyKind::Category);
    sheet.setDatabase(&m_database);
    // A selection holds each id once, in order of first appearance.
    sheet.setSelectedIds({ u"pasta"_s, u"soup"_s, u"pasta"_s });
    EXPECT_EQ(sheet.selectedIds(), (QStringList { u"pasta"_s, u"soup"_s }));
    QCoro::waitFor(sheet.loadNow());
    // Taking an id off and putting it back moves it to the end, so pasta now follows soup.
    sheet.toggle(u"pasta"_s);
    sheet.toggle(u"pasta"_s);
    EXPECT_EQ(sheet.selectedIds(), (QStringList { u"soup"_s, u"pasta"_s }));
    sheet.setSearchText(u"Dumplings"_s);
    QCoro::waitFor(sheet.addNewNow());
    ASSERT_EQ(sheet.selectedIds().size(), 3);
    // A new category joins the selection behind the existing ones, and the search is cleared for
    // the next entry.
    EXPECT_EQ(sheet.selectedIds().back(), u"custom_category_1710072000000"_s);
    EXPECT_TRUE(sheet.searchText().isEmpty());
    // The 17 built-in categories and the new one make 18. The list may catch up after addNewNow
    // has ended, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.allItems().size() == 18; }));
    EXPECT_EQ(sheet.allItems().back().name, u"Dumplings"_s);
    const QVariantList chips = sheet.selectedChips();
    // The emoji is taken from the listed item, so the check covers how the label is composed and
    // not which emoji the name was given.
    EXPECT_EQ(chips.back().toMap().value(u"label"_s).toString(), sheet.allItems().back().emoji + u" Dumplings"_s);
}

TEST_F(TaxonomyPickerTest, AFailingInsertIsReportedAndTheSheetKeepsItsSearch)
{
    TaxonomySheetModel sheet;
    sheet.setDatabase(&m_database);
    QCoro::waitFor(sheet.loadNow());
    // Dropped after loading, so that only the insert can fail.
    QCoro::waitFor(m_database.run([](Executor &executor) { executor.execute(u"DROP TABLE custom_courses"_s); }));
    sheet.setSearchText(u"Brunch"_s);
    QSignalSpy failed(&sheet, &TaxonomySheetModel::createFailed);
    QCoro::waitFor(sheet.addNewNow());
    EXPECT_EQ(failed.size(), 1);
    // The typed name survives the failure for another try, and the sheet must leave its busy state
    // or it would stay blocked.
    EXPECT_EQ(sheet.searchText(), u"Brunch"_s);
    EXPECT_FALSE(sheet.isBusy());
}

} // namespace
