/*
 * Checks the ingredient mappings model over a test library: the built-in word table merged with
 * the user's stored choices, shown as sorted and searchable rows. Changes run asynchronously, so a
 * test makes a change, waits in settle(), then compares the rows read through the model's roles
 * with the mappings read straight from the database. Signal spies also check how the rows change,
 * since a view depends on updates in place rather than model resets. The row totals rest on the
 * table's 1009 entries and have to follow when that table changes.
 */
#include "app/ui/screens/settings/ingredientmappingsmodel.h"

#include "app/database/daos/useringredientmappingsdao.h"
#include "app/l10n/catalogue.h"
#include "app/utils/ingredient/ingredientmatching.h"
#include "tests/ui/screens/settings/settingstesting.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// One row as the tests compare it.
struct Shown
{
    QString ingredient;
    QString categoryId;
    bool builtIn = false;

    friend bool operator==(const Shown &, const Shown &) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Shown. A
// failed comparison then prints rows such as "pepper → snacks (custom)" instead of raw bytes.
void PrintTo(const Shown &row, std::ostream *out)
{
    *out << row.ingredient.toStdString() << " → " << row.categoryId.toStdString() << (row.builtIn ? "" : " (custom)");
}

class IngredientMappingsModelTest : public testing::Test
{
protected:
    // Waits for the first read of the stored choices, so each test starts with a loaded model.
    IngredientMappingsModelTest()
    {
        model.setCatalogue(&catalogue);
        model.setServices(&library.services);
        settle();
    }

    // Runs the event loop until the model has no work in progress, for at most 5 seconds. A
    // timeout is recorded as a failure, but the test goes on.
    void settle()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return model.running() == 0; }, 5000));
    }
    QList<Shown> shown() const
    {
        QList<Shown> rows;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex at = model.index(row);
            rows.append({ model.data(at, IngredientMappingsModel::IngredientRole).toString(),
                model.data(at, IngredientMappingsModel::CategoryIdRole).toString(),
                model.data(at, IngredientMappingsModel::BuiltInRole).toBool() });
        }
        return rows;
    }
    // Returns a list because a word can have several rows, one for each section the table gives
    // it; they keep the model's order.
    QList<Shown> rowsOf(const QString &ingredient) const
    {
        QList<Shown> rows = shown();
        rows.removeIf([&ingredient](const Shown &row) { return row.ingredient != ingredient; });
        return rows;
    }
    // Gives the first row of a word that has several, and -1 for a word that is not shown.
    int indexOf(const QString &ingredient) const
    {
        const QList<Shown> rows = shown();
        for (int row = 0; row < rows.size(); ++row) {
            if (rows.at(row).ingredient == ingredient) {
                return row;
            }
        }
        return -1;
    }
    // Reads the table through its DAO, past the model, so a test can tell what was saved from what
    // is merely shown.
    QHash<QString, QString> stored()
    {
        return library.run([](Executor &executor) {
            QHash<QString, QString> map;
            for (const UserIngredientMapping &mapping : UserIngredientMappingsDao(executor).getAllMappings()) {
                map.insert(mapping.ingredient(), mapping.shoppingCategoryId());
            }
            return map;
        });
    }

    // Declared before the model, which holds pointers to the library's services and the catalogue,
    // so both outlive it.
    ShoppingLibrary library;
    Catalogue catalogue;
    IngredientMappingsModel model;
};

TEST_F(IngredientMappingsModelTest, WithoutChoicesEveryTableWordIsListedBuiltInInCodeUnitOrder)
{
    EXPECT_FALSE(model.loading());
    const QList<Shown> rows = shown();
    ASSERT_EQ(rows.size(), 1009);
    EXPECT_EQ(model.count(), 1009);
    EXPECT_EQ(model.info(), u"Tap the category to change where an ingredient goes. (1009 mappings)"_s);
    for (qsizetype row = 1; row < rows.size(); ++row) {
        // Less or equal, not less: words with two sections, such as pepper, stand in neighbouring
        // rows with equal text.
        EXPECT_LE(QString::compare(rows.at(row - 1).ingredient, rows.at(row).ingredient), 0) << row;
    }
    EXPECT_TRUE(std::all_of(rows.cbegin(), rows.cend(), [](const Shown &row) { return row.builtIn; }));
    // The words first differ at their third letter, where è (U+00E8) has a higher code unit than e
    // (U+0065).
    EXPECT_GT(indexOf(u"crème fraîche"_s), indexOf(u"cream cheese"_s));
    EXPECT_EQ(rowsOf(u"pepper"_s), QList<Shown>({ { u"pepper"_s, u"produce"_s, true }, { u"pepper"_s, u"spices"_s, true } }));
    EXPECT_EQ(rowsOf(u"chives"_s), QList<Shown>({ { u"chives"_s, u"produce"_s, true }, { u"chives"_s, u"spices"_s, true } }));

    const QModelIndex milk = model.index(indexOf(u"milk"_s));
    EXPECT_EQ(model.data(milk, IngredientMappingsModel::EmojiRole).toString(), u"🥛"_s);
    EXPECT_EQ(model.data(milk, IngredientMappingsModel::SectionNameRole).toString(), u"Dairy & Eggs"_s);
    EXPECT_EQ(model.data(milk, IngredientMappingsModel::ColorRole).toString(), u"#ff2196f3"_s);
}

TEST_F(IngredientMappingsModelTest, AChoiceMovesEveryRowOfTheWordAndAResetBringsThemBack)
{
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    model.changeSection(u"pepper"_s, u"snacks"_s);
    settle();

    // One stored choice covers both rows of the word. They are not merged into one, which is why
    // no row removal is expected below.
    EXPECT_EQ(rowsOf(u"pepper"_s), QList<Shown>({ { u"pepper"_s, u"snacks"_s, false }, { u"pepper"_s, u"snacks"_s, false } }));
    EXPECT_EQ(stored(), (QHash<QString, QString> { { u"pepper"_s, u"snacks"_s } }));
    // The two rows are neighbours, yet each is announced by its own signal; a single signal
    // spanning both would fail here.
    EXPECT_EQ(changed.count(), 2) << "the two rows of the word, nothing else";
    EXPECT_EQ(removed.count(), 0);

    // The table's own section still counts as a choice of the user's.
    model.changeSection(u"milk"_s, u"dairy"_s);
    settle();
    EXPECT_EQ(rowsOf(u"milk"_s), QList<Shown>({ { u"milk"_s, u"dairy"_s, false } }));

    model.reset(u"pepper"_s);
    settle();
    EXPECT_EQ(rowsOf(u"pepper"_s), QList<Shown>({ { u"pepper"_s, u"produce"_s, true }, { u"pepper"_s, u"spices"_s, true } }));
    // The reset deletes the stored choice instead of writing the table's section back, so only
    // milk's entry is left.
    EXPECT_EQ(stored(), (QHash<QString, QString> { { u"milk"_s, u"dairy"_s } }));
    // Covers both changes and the reset above: each updated rows in place.
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(IngredientMappingsModelTest, AnAddedIngredientIsStoredLowerCasedAndItsResetRemovesIt)
{
    QSignalSpy added(&model, &IngredientMappingsModel::ingredientAdded);
    // Blank text is refused at once through the return value. The single signal counted below also
    // shows that the refusal announced nothing.
    EXPECT_FALSE(model.addIngredient(u"  "_s, u"produce"_s));
    ASSERT_TRUE(model.addIngredient(u"Chicken Stock "_s, u"cookingAndBaking"_s));
    settle();

    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(stored(), (QHash<QString, QString> { { u"chicken stock"_s, u"cookingAndBaking"_s } }));
    EXPECT_EQ(rowsOf(u"chicken stock"_s), QList<Shown>({ { u"chicken stock"_s, u"cookingAndBaking"_s, false } }));
    EXPECT_EQ(model.count(), 1010);
    EXPECT_EQ(model.info(), u"Tap the category to change where an ingredient goes. (1010 mappings)"_s);
    // The new row is put in its sorted place, not appended: "stock" sorts after "leg".
    EXPECT_GT(indexOf(u"chicken stock"_s), indexOf(u"chicken leg"_s));

    ASSERT_TRUE(model.addIngredient(u"Marmite"_s, QString()));
    settle();
    EXPECT_EQ(stored().value(u"marmite"_s), u"other"_s) << "stored without a choice";

    model.reset(u"chicken stock"_s);
    settle();
    EXPECT_TRUE(rowsOf(u"chicken stock"_s).isEmpty());
    // 1009 table rows plus two added words made 1011, and the reset took chicken stock away. A
    // word outside the table has no built-in row to fall back to, so its row goes; marmite stays.
    EXPECT_EQ(model.count(), 1010);
}

TEST_F(IngredientMappingsModelTest, TheSearchMatchesTextOrSectionAndAChangeShowsEveryRowAgain)
{
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // The text matches the section's name, so words that do not contain it are listed too. The
    // filter applies at once, without settle().
    model.setSearch(u"Dairy"_s);

    const QList<Shown> dairy = shown();
    qsizetype dairyWords = 0;
    for (const AisleWord &entry : aisleWordTable()) {
        dairyWords += entry.categoryId == u"dairy"_s ? 1 : 0;
    }
    // The expected number is counted from the word table itself, while the text checked below
    // fixes it at 49, so the info line counts the filtered rows.
    EXPECT_EQ(dairy.size(), dairyWords);
    EXPECT_TRUE(std::all_of(dairy.cbegin(), dairy.cend(), [](const Shown &row) { return row.categoryId == u"dairy"_s; }));
    EXPECT_EQ(model.info(), u"Tap the category to change where an ingredient goes. (49 mappings)"_s);

    model.setSearch(u"fresh"_s);
    QStringList fresh;
    for (const Shown &row : shown()) {
        fresh.append(row.ingredient);
    }
    EXPECT_TRUE(fresh.contains(u"fresh basil"_s));
    EXPECT_TRUE(fresh.contains(u"fresh turmeric"_s));
    EXPECT_TRUE(std::all_of(fresh.cbegin(), fresh.cend(), [](const QString &ingredient) { return ingredient.contains(u"fresh"_s); }));

    model.changeSection(u"fresh basil"_s, u"spices"_s);
    settle();
    EXPECT_EQ(model.search(), u"fresh"_s) << "the field keeps its text";
    // The change lifts the filter though the search text stays, so the rows shown and search()
    // disagree until the text is next set.
    EXPECT_EQ(model.count(), 1009);

    model.setSearch(u"fresh b"_s);
    // Setting a text filters again, and the row carries the section chosen while the earlier
    // search was active.
    EXPECT_EQ(shown(), QList<Shown>({ { u"fresh basil"_s, u"spices"_s, false } }));
    model.setSearch(QString());
    EXPECT_EQ(model.count(), 1009);
    // Filtering, the change and clearing the search all passed without a model reset.
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(IngredientMappingsModelTest, ThePickerOffersTheTableSectionsInTheirOrder)
{
    QStringList ids;
    for (const QVariant &section : model.sections()) {
        ids.append(section.toMap().value(u"categoryId"_s).toString());
    }
    EXPECT_EQ(ids,
        QStringList({ u"produce"_s,
            u"dairy"_s,
            u"meat"_s,
            u"deli"_s,
            u"seafood"_s,
            u"bakery"_s,
            u"frozen"_s,
            u"breakfastCereal"_s,
            u"grainsAndPasta"_s,
            u"cookingAndBaking"_s,
            u"cannedGoods"_s,
            u"condiments"_s,
            u"spices"_s,
            u"snacks"_s,
            u"beverages"_s,
            u"beerWineSpirits"_s,
            u"international"_s,
            u"baby"_s,
            u"pet"_s,
            u"household"_s,
            u"personalCare"_s }));
    // "other" is not among the 21 sections offered above, yet it still resolves to an emoji and a
    // name, which rows stored without a choice need.
    const QVariantMap other = model.section(u"other"_s);
    EXPECT_EQ(other.value(u"emoji"_s).toString(), u"📦"_s);
    EXPECT_EQ(other.value(u"name"_s).toString(), u"Other"_s);
    EXPECT_EQ(model.pickerTitle(u"pepper"_s), u"Category for \"pepper\""_s);
}

TEST_F(IngredientMappingsModelTest, ChoicesStoredBeforeOpeningAreReadAndAFailedWriteChangesNothing)
{
    library.run([](Executor &executor) {
        UserIngredientMappingsDao mappings(executor);
        mappings.setMapping(u"kiwi"_s, u"snacks"_s);
        mappings.setMapping(u"shop_noodles"_s, u"shop_1"_s);
        return 0;
    });
    // A second model over the same library, because the fixture's own had already loaded before
    // these choices were written. settle() watches that other model, so the waits here are written
    // out.
    IngredientMappingsModel opened;
    opened.setServices(&library.services);
    ASSERT_TRUE(QTest::qWaitFor([&opened] { return !opened.loading(); }, 5000));
    // Only one row more than the table: kiwi is a table word whose choice replaces its section,
    // while shop_noodles adds a row.
    EXPECT_EQ(opened.rowCount(), 1010);
    const auto sectionOf = [&opened](const QString &ingredient) {
        for (int row = 0; row < opened.rowCount(); ++row) {
            if (opened.data(opened.index(row), IngredientMappingsModel::IngredientRole).toString() == ingredient) {
                return opened.data(opened.index(row), IngredientMappingsModel::CategoryIdRole).toString();
            }
        }
        return QString();
    };
    EXPECT_EQ(sectionOf(u"kiwi"_s), u"snacks"_s);
    // A section id outside the built-in ones is kept as stored.
    EXPECT_EQ(sectionOf(u"shop_noodles"_s), u"shop_1"_s);

    library.run([](Executor &executor) {
        // Without its table the next write must fail, while the opened model keeps the rows it has
        // loaded.
        executor.execute(u"DROP TABLE user_ingredient_mappings"_s);
        return 0;
    });
    opened.changeSection(u"pepper"_s, u"snacks"_s);
    ASSERT_TRUE(QTest::qWaitFor([&opened] { return opened.running() == 0; }, 5000));
    // sectionOf() reads the first of pepper's two rows, which is produce in the table. The failed
    // write still brings running() back to 0, so the wait above ends.
    EXPECT_EQ(sectionOf(u"pepper"_s), u"produce"_s);
}

} // namespace
} // namespace bw::test
