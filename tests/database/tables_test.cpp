/*
 * Checks the table classes against a real SQLite database: which writes they refuse, which values
 * the columns fill in, and how rows turn into records, JSON and text. A companion record goes in,
 * is validated and becomes SQL; a typed row comes back through select. In a companion a field can
 * be absent, null or set, and many tests turn on the difference between the first two. The
 * database tests start from a prepared database that already holds a starter cookbook and built-in
 * tags, and refusals are caught with thrownBy, whose result is tested for presence before it is
 * read.
 */
#include "app/database/schema.h"
#include "app/database/tables/categories.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/customtaxonomy.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/mealplans.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/shoppinglists.h"
#include "app/database/tables/tags.h"
#include "app/database/tables/usdafoods.h"
#include "app/utils/json.h"
#include "tests/database/databasetesting.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <functional>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// Keeps the order of iteration and does not sort, because the order of the keys is what its caller
// compares.
QStringList jsonKeys(const Json &json)
{
    QStringList keys;
    for (const auto &member : json.items()) {
        keys.append(QString::fromStdString(member.key()));
    }
    return keys;
}

// SQLite's "now" comes from the machine's clock, not from the fake one.
bool isAboutNow(const QDateTime &time)
{
    // The difference is negative when the time lies ahead, hence the absolute value. Five seconds
    // leave room for a slow machine and for the fraction lost to whole seconds.
    return std::abs(time.secsTo(QDateTime::currentDateTime())) <= 5;
}

// The database is a member, so each test gets its own and can insert fixed ids without clashing
// with another test.
class TableTest : public testing::Test
{
protected:
    Executor &executor()
    {
        return m_database.executor();
    }

    PreparedDatabase m_database;
};

TEST_F(TableTest, AnInsertWithoutARequiredFieldIsRefusedBeforeAnySqlRuns)
{
    // Forgets the statements that setting up the database ran, so the empty list at the end speaks
    // for this insert alone.
    m_database.clearStatements();

    // The name is left out, not set to null, and so is reported as Missing; a null would give
    // NullInNotNull.
    const auto error = thrownBy<InvalidDataError>([this] { CookbooksTable::insert(executor(), { .id = u"book"_s, .description = u"no name"_s }); });

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->problems(), QList<FieldProblem>({ { u"name"_s, FieldProblem::Reason::Missing } }));
    EXPECT_TRUE(QString::fromUtf8(error->what()).contains(u"name"_s));
    EXPECT_EQ(m_database.statements(), QStringList());
}

TEST_F(TableTest, ValidationNamesEveryFailingFieldWithItsReason)
{
    // Three faults of two kinds: cookbookId is absent, while title and isFavorite are given as
    // null. isFavorite may be left out of an insert, since the column has a default, but a null is
    // still refused.
    const auto error
        = thrownBy<InvalidDataError>([this] { RecipesTable::insert(executor(), { .id = u"r"_s, .title = std::nullopt, .isFavorite = std::nullopt }); });

    ASSERT_TRUE(error.has_value());
    // The comparison is of lists, so the order of the problems counts as well as their content.
    EXPECT_EQ(error->problems(),
        QList<FieldProblem>({
            { u"cookbookId"_s, FieldProblem::Reason::Missing },
            { u"title"_s, FieldProblem::Reason::NullInNotNull },
            { u"isFavorite"_s, FieldProblem::Reason::NullInNotNull },
        }));
}

TEST_F(TableTest, AnUpdateRequiresNothingAndTestsOnlyItsPresentFields)
{
    // The required name is absent here and no problem is raised, because an update leaves absent
    // columns as they are.
    EXPECT_NO_THROW(CookbooksTable::update(executor(), { .description = u"new"_s }, u"id = ?"_s, { u"starter"_s }));
    const auto error = thrownBy<InvalidDataError>([this] { CookbooksTable::update(executor(), { .name = std::nullopt }, u"id = ?"_s, { u"starter"_s }); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->problems(), QList<FieldProblem>({ { u"name"_s, FieldProblem::Reason::NullInNotNull } }));
}

TEST_F(TableTest, TheRowIdKeyOfTheFoodsIsNotRequired)
{
    // No fdcId is given. The column is SQLite's integer row id, which the engine assigns itself,
    // so validation must not ask for it.
    UsdaFoodsTable::insert(executor(), { .description = u"Apple"_s, .nutrientsJson = u"{}"_s });

    const QList<UsdaFood> foods = UsdaFoodsTable::select(executor());
    ASSERT_EQ(foods.size(), 1);
    EXPECT_EQ(foods.first().fdcId(), executor().lastInsertRowId());
}

struct LengthCase
{
    const char *label;
    QString name;
    // Empty when the name is to be accepted.
    std::optional<FieldProblem::Reason> problem;
};

void PrintTo(const LengthCase &given, std::ostream *out)
{
    *out << given.label;
}

// One character outside the basic plane, stored in UTF-16 as a surrogate pair, so its size() is 2.
const QString astral = u"\U0001F336"_s;

// The limit is 200 units. 198 letters and the astral character make 200 and pass; 199 and the same
// character make 201 and fail, though they are 200 characters. The empty QString is a value, not a
// null, so it is reported as TooShort.
const LengthCase ingredientNameCases[] = {
    { "200 units", QString(200, u'a'), std::nullopt },
    { "201 units", QString(201, u'a'), FieldProblem::Reason::TooLong },
    { "empty", QString(), FieldProblem::Reason::TooShort },
    { "astral character counts two, 200 units", QString(198, u'a') + astral, std::nullopt },
    { "astral character counts two, 201 units", QString(199, u'a') + astral, FieldProblem::Reason::TooLong },
};

class IngredientNameLengthTest : public testing::TestWithParam<LengthCase>
{
protected:
    PreparedDatabase m_database;
};

TEST_P(IngredientNameLengthTest, InsertAndUpdateCountUtf16Units)
{
    const LengthCase &given = GetParam();
    Executor &executor = m_database.executor();
    // The row for the update to aim at, with a name that is valid and matches none of the cases.
    IngredientsTable::insert(executor, { .id = u"existing"_s, .recipeId = u"r"_s, .sortOrder = 0, .name = u"salt"_s });

    const auto onInsert
        = thrownBy<InvalidDataError>([&] { IngredientsTable::insert(executor, { .id = u"new"_s, .recipeId = u"r"_s, .sortOrder = 1, .name = given.name }); });
    const auto onUpdate = thrownBy<InvalidDataError>([&] { IngredientsTable::update(executor, { .name = given.name }, u"id = ?"_s, { u"existing"_s }); });

    // Insert and update must agree on each name: both pass or both give the same single problem.
    for (const auto &error : { onInsert, onUpdate }) {
        if (given.problem) {
            ASSERT_TRUE(error.has_value());
            EXPECT_EQ(error->problems(), QList<FieldProblem>({ { u"name"_s, *given.problem } }));
        } else {
            EXPECT_FALSE(error.has_value());
        }
    }
    // An accepted name is found twice, on the inserted row and on the updated one. A refused name
    // must be found on neither, so the failed writes left nothing behind.
    EXPECT_EQ(IngredientsTable::select(executor, u"WHERE name = ?"_s, { given.name }).size(), given.problem ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(Lengths, IngredientNameLengthTest, testing::ValuesIn(ingredientNameCases), [](const testing::TestParamInfo<LengthCase> &info) {
    std::string name = info.param.label;
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // have.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

TEST_F(TableTest, TheOtherLengthBoundsHoldAtTheirLimits)
{
    // Ties a table's name to its limit and to a function that places a name in an otherwise valid
    // record, so that the name is the one thing that can fail.
    struct Bound
    {
        const char *table;
        std::function<void(const QString &)> validateName;
        int maxLength;
    };
    // These call validate directly, so no rows are written and the parents they name need not
    // exist.
    const Bound bounds[] = {
        { "shopping_lists", [](const QString &name) { ShoppingListsTable::validate({ .id = u"l"_s, .name = name }, WriteKind::Insert); }, 100 },
        { "shopping_list_items",
            [](const QString &name) { ShoppingListItemsTable::validate({ .id = u"i"_s, .listId = u"l"_s, .name = name }, WriteKind::Insert); },
            200 },
        { "categories", [](const QString &name) { CategoriesTable::validate({ .id = u"c"_s, .name = name }, WriteKind::Insert); }, 50 },
        { "shopping_categories", [](const QString &name) { ShoppingCategoriesTable::validate({ .id = u"a"_s, .name = name }, WriteKind::Insert); }, 50 },
    };
    // Three probes for each table: the longest name allowed, one unit more, and the empty one.
    for (const Bound &bound : bounds) {
        SCOPED_TRACE(bound.table);
        EXPECT_NO_THROW(bound.validateName(QString(bound.maxLength, u'x')));
        EXPECT_THROW(bound.validateName(QString(bound.maxLength + 1, u'x')), InvalidDataError);
        EXPECT_THROW(bound.validateName(QString()), InvalidDataError);
    }
}

// A row of the table with a placeholder in every column that must be given.
QString insertWithBoolean(const TableInfo &table, const ColumnInfo &boolean)
{
    QStringList names;
    QStringList values;
    for (const ColumnInfo &column : table.columns) {
        // Compares addresses, not names, so the second argument must be an element of
        // table.columns itself; a copy would never match and the column under test would be left
        // out.
        if (&column == &boolean) {
            names.append(column.name.toString());
            // Two is a fine integer for SQLite, so nothing but the column's own check can reject
            // it.
            values.append(u"2"_s);
        } else if (table.isRequired(column)) {
            // Columns that are not required are left to their defaults or to null, which keeps
            // them from causing a failure of their own.
            names.append(column.name.toString());
            // The 1 also suits another boolean that is required, so the check that fails belongs
            // to the column under test.
            values.append(column.type == SqlType::Text ? u"'x'"_s : u"1"_s);
        }
    }
    return u"INSERT INTO "_s % table.name % u" ("_s % names.join(u", "_s) % u") VALUES ("_s % values.join(u", "_s) % u')';
}

TEST_F(TableTest, RawSqlWritingTwoIntoABooleanColumnFailsItsCheck)
{
    int booleans = 0;
    for (const TableInfo *table : allSchemaEntities()) {
        for (const ColumnInfo &column : table->columns) {
            if (column.type != SqlType::Boolean) {
                continue;
            }
            ++booleans;
            const QString sql = insertWithBoolean(*table, column);
            SCOPED_TRACE(sql.toStdString());
            // Goes past the table classes on purpose: their typed fields cannot hold a 2, so the
            // check in the schema can be reached by raw SQL alone.
            const auto error = thrownBy<DatabaseError>([&] { executor().execute(sql); });
            ASSERT_TRUE(error.has_value());
            // The extended code sets a failed check apart from a NOT NULL or key failure, which
            // would mean that the built statement was wrong.
            EXPECT_EQ(error->engineCode(), SQLITE_CONSTRAINT_CHECK);
        }
    }
    // Also guards against loops that find nothing to test. The number has to follow the schema
    // when a boolean column is added or removed.
    EXPECT_EQ(booleans, 13) << "every boolean column of the schema";
}

TEST_F(TableTest, MinimalInsertsTakeTheColumnDefaults)
{
    CookbooksTable::insert(executor(), { .id = u"book"_s, .name = u"Book"_s });
    const Cookbook book = CookbooksTable::select(executor(), u"WHERE id = 'book'"_s).first();
    EXPECT_TRUE(isAboutNow(book.createdAt()));
    // The default is in whole seconds, so no milliseconds come back.
    EXPECT_EQ(book.createdAt().time().msec(), 0);
    EXPECT_EQ(book.description(), std::nullopt);
    EXPECT_EQ(book.updatedAt(), std::nullopt);
    EXPECT_EQ(book.communityManifest(), std::nullopt);

    const QDateTime day(QDate(2024, 3, 10), QTime(0, 0), Qt::LocalTime);
    MealPlansTable::insert(executor(), { .id = u"meal"_s, .date = day });
    const MealPlan meal = MealPlansTable::select(executor()).first();
    EXPECT_EQ(meal.mealType(), u"Dinner"_s);
    EXPECT_FALSE(meal.alertEnabled());
    EXPECT_FALSE(meal.alertSent());
    // One statement fills both defaults, and SQLite's "now" stands still within a statement, so
    // the two are equal and not just close.
    EXPECT_EQ(meal.createdAt(), meal.updatedAt());
    EXPECT_EQ(meal.date(), day);
    EXPECT_EQ(meal.time(), std::nullopt);

    RecipeLinksTable::insert(executor(), { .sourceRecipeId = u"a"_s, .ingredientId = u"i"_s, .linkedRecipeId = u"b"_s });
    const RecipeLink link = RecipeLinksTable::select(executor()).first();
    EXPECT_EQ(link.scale(), 1.0);
    EXPECT_EQ(link.sortOrder(), 0);
    EXPECT_TRUE(isAboutNow(link.createdAt()));

    CustomCoursesTable::insert(executor(), { .id = u"c"_s, .cookbookId = u"book"_s, .name = u"Brunch"_s });
    CustomCategoriesTable::insert(executor(), { .id = u"c"_s, .cookbookId = u"book"_s, .name = u"Pies"_s });
    // The variation selector U+FE0F is part of the default, and the comparison is by code unit, so
    // an emoji without it would fail.
    EXPECT_EQ(CustomCoursesTable::select(executor()).first().emoji(), u"\U0001F37D\uFE0F"_s);
    EXPECT_EQ(CustomCategoriesTable::select(executor()).first().emoji(), u"\U0001F3F7\uFE0F"_s);

    TagsTable::insert(executor(), { .id = u"mine"_s, .name = u"Mine"_s });
    const Tag tag = TagsTable::select(executor(), u"WHERE id = 'mine'"_s).first();
    EXPECT_EQ(tag.sortOrder(), 0);
    EXPECT_FALSE(tag.isBuiltIn());
    EXPECT_EQ(tag.color(), std::nullopt);
}

// Sets the process's time zone for the test and puts the previous one back.
class LocalTimeTest : public TableTest
{
protected:
    // The zone belongs to the whole process. tzset makes the C library read the variable again;
    // without it a zone cached earlier could stay in use.
    void SetUp() override
    {
        m_previous = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
    // googletest calls this after a failed assertion too, so the zone does not leak into the tests
    // that follow.
    void TearDown() override
    {
        qputenv("TZ", m_previous);
        tzset();
    }

private:
    QByteArray m_previous;
};

TEST_F(LocalTimeTest, ADateTimeIsStoredAsWholeSecondsAndReadBackAsLocalTime)
{
    // The 999 milliseconds tell cutting from rounding, which would give 12:00:01.
    const QDateTime written(QDate(2024, 3, 10), QTime(12, 0, 0, 999), Qt::LocalTime);
    CookbooksTable::insert(executor(), { .id = u"book"_s, .name = u"Book"_s, .createdAt = written });

    const Cookbook book = CookbooksTable::select(executor(), u"WHERE id = 'book'"_s).first();
    const auto stored = executor().selectFirst(u"SELECT created_at FROM cookbooks WHERE id = 'book'"_s);

    // Berlin is still on winter time on 10 March, one hour ahead of UTC, so noon there is stored
    // as 11:00 UTC. Reading the raw column shows an error that writing and reading could otherwise
    // cancel out.
    EXPECT_EQ(stored->value(u"created_at").toInteger(), QDateTime(QDate(2024, 3, 10), QTime(11, 0), Qt::UTC).toSecsSinceEpoch());
    EXPECT_EQ(book.createdAt(), QDateTime(QDate(2024, 3, 10), QTime(12, 0, 0), Qt::LocalTime));
    // Equality of two QDateTime values ignores the spec, so it is checked apart.
    EXPECT_EQ(book.createdAt().timeSpec(), Qt::LocalTime);
    EXPECT_EQ(book.createdAt().time(), QTime(12, 0, 0));
}

TEST_F(TableTest, TheJsonFormHasEveryKeyInDeclarationOrder)
{
    const Cookbook book = CookbooksTable::select(executor(), u"WHERE id = 'starter'"_s).first();

    const Json json = book.toJson();

    EXPECT_EQ(jsonKeys(json),
        QStringList({ u"id"_s,
            u"name"_s,
            u"description"_s,
            u"imagePath"_s,
            u"imageServerPath"_s,
            u"createdAt"_s,
            u"updatedAt"_s,
            u"deletedAt"_s,
            u"sharedOwnerId"_s,
            u"communitySourceId"_s,
            u"communitySourceVersion"_s,
            u"communityUpdateVersion"_s,
            u"communityManifest"_s }));
    // The key stays in the object with a null value; a reader can rely on its presence.
    EXPECT_TRUE(json["updatedAt"].is_null());
    ASSERT_TRUE(json["createdAt"].is_number_integer());
    EXPECT_EQ(json["createdAt"].get<qint64>(), book.createdAt().toMSecsSinceEpoch());
    // JSON carries milliseconds while the column has whole seconds, so the last three digits are
    // zero.
    EXPECT_EQ(json["createdAt"].get<qint64>() % 1000, 0);

    RecipeLinksTable::insert(executor(), { .sourceRecipeId = u"a"_s, .ingredientId = u"i"_s, .linkedRecipeId = u"b"_s, .scale = 0.5 });
    const Json link = RecipeLinksTable::select(executor()).first().toJson();
    // A half is exact in binary, so the text cannot pick up stray digits.
    EXPECT_EQ(toJsonText(link["scale"]), u"0.5"_s);
    const Json tag = TagsTable::select(executor(), u"WHERE id = 'tag_vegan'"_s).first().toJson();
    // SQLite has no boolean type and returns a number; the conversion has to turn it into true or
    // false.
    EXPECT_TRUE(tag["isBuiltIn"].is_boolean());
}

TEST(RecordTest, TheTextFormNamesEveryFieldAndTheRecordShowsAbsentOnes)
{
    const Tag tag({ .id = u"tag_spicy"_s,
        .name = u"Spicy"_s,
        .icon = u"\U0001F336\uFE0F"_s,
        .sortOrder = 24,
        .isBuiltIn = true,
        .createdAt = QDateTime::fromSecsSinceEpoch(0, Qt::UTC) });
    // Shows the three states side by side: id is set, color is present but null, and name is left
    // out. They print as the value, null and absent.
    const TagsCompanion record { .id = u"tag_spicy"_s, .color = std::nullopt, .sortOrder = 24 };

    EXPECT_EQ(tag.toString(),
        u"Tag(id: tag_spicy, name: Spicy, color: null, icon: \U0001F336\uFE0F, sortOrder: 24, isBuiltIn: true, createdAt: 1970-01-01T00:00:00.000Z, deletedAt: null)"_s);
    // The record also has a rowid field, which the row type does not show in its own text.
    EXPECT_EQ(record.toString(),
        u"TagsCompanion(id: tag_spicy, name: absent, color: null, icon: absent, sortOrder: 24, isBuiltIn: absent, createdAt: absent, deletedAt: absent, rowid: absent)"_s);
}

TEST_F(TableTest, RowsReadByDifferentQueriesAreEqualValues)
{
    const Cookbook byId = CookbooksTable::select(executor(), u"WHERE id = ?"_s, { u"starter"_s }).first();
    const Cookbook byName = CookbooksTable::select(executor(), u"WHERE name = ?"_s, { u"My Recipes"_s }).first();

    EXPECT_EQ(byId, byName);
    // Equal values must have equal hashes, or they would count as different keys in a QHash or
    // QSet.
    EXPECT_EQ(qHash(byId), qHash(byName));
    // withName returns a changed copy; byId itself stays as it was and is compared again below.
    EXPECT_NE(byId.withName(u"Other"_s), byName);
    const Cookbook described = byId.withDescription(u"Soups"_s);
    EXPECT_EQ(described.description(), u"Soups"_s);
    // Holds because the starter cookbook has no description to begin with.
    EXPECT_EQ(described.withDescription(std::nullopt), byId) << "copy-with can set a field back to null";
}

TEST_F(TableTest, ARowReadUnderAnAliasAndAMissingJoinedRowFailsToRead)
{
    const QString aliased = u"SELECT "_s % CookbooksTable::aliasedColumns(u"c") % u" FROM cookbooks c WHERE c.id = 'starter'"_s;
    // A join on 0 matches nothing, but a left join still yields its one left row, with each column
    // of c null. selectFirst therefore has a row to return, and the failure comes from read.
    const QString unmatched = u"SELECT "_s % CookbooksTable::aliasedColumns(u"c") % u" FROM (SELECT 1) LEFT JOIN cookbooks c ON 0"_s;

    EXPECT_EQ(CookbooksTable::read(*executor().selectFirst(aliased), u"c"), CookbooksTable::select(executor(), u"WHERE id = 'starter'"_s).first());
    // The alias has to be the one the columns were selected under, as read looks them up by it.
    const auto error = thrownBy<DatabaseError>([&] { (void)CookbooksTable::read(*executor().selectFirst(unmatched), u"c"); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), DatabaseError::Kind::Read);
    EXPECT_TRUE(error->message().contains(u"\"id\""_s));
}

TEST_F(TableTest, LeavingNullsOutOfARowKeepsTheStoredValuesOnUpdate)
{
    RecipesTable::insert(executor(), { .id = u"r"_s, .cookbookId = u"starter"_s, .title = u"Soup"_s, .notes = u"stir"_s });
    // A row value with two changes: the notes are null and the title is new. Both updates below
    // start from it.
    const Recipe withoutNotes = RecipesTable::select(executor()).first().withNotes(std::nullopt).withTitle(u"Stew"_s);
    const auto storedNotes = [this] { return RecipesTable::select(executor()).first().notes(); };

    // With LeftOut a null field becomes absent, so the update sets the title and does not mention
    // the notes.
    RecipesTable::update(executor(), RecipesTable::toCompanion(withoutNotes, NullColumns::LeftOut), u"id = ?"_s, { u"r"_s });
    EXPECT_EQ(storedNotes(), u"stir"_s);
    EXPECT_EQ(RecipesTable::select(executor()).first().title(), u"Stew"_s);

    // By default a null field stays present as null, and the same row now clears the stored notes.
    RecipesTable::update(executor(), RecipesTable::toCompanion(withoutNotes), u"id = ?"_s, { u"r"_s });
    EXPECT_EQ(storedNotes(), std::nullopt);
}

TEST_F(TableTest, AnUpdateRecordChangesExactlyItsPresentFields)
{
    // Deleted from the start, so that the update has a value to set back to null.
    RecipesTable::insert(executor(), { .id = u"r"_s, .cookbookId = u"starter"_s, .title = u"Soup"_s, .deletedAt = QDateTime::fromSecsSinceEpoch(100) });
    const Recipe before = RecipesTable::select(executor()).first();
    const QDateTime later = QDateTime::fromSecsSinceEpoch(2000);

    RecipesTable::update(executor(), { .deletedAt = std::nullopt, .updatedAt = later }, u"id = ?"_s, { u"r"_s });

    // Comparing the whole row also catches a column that changed without being in the record.
    EXPECT_EQ(RecipesTable::select(executor()).first(), before.withDeletedAt(std::nullopt).withUpdatedAt(later));
}

TEST_F(TableTest, AnUpsertUpdatesTheGivenFieldsAndKeepsTheFirstCreationTime)
{
    const RecipeLinksCompanion link { .sourceRecipeId = u"a"_s, .ingredientId = u"i"_s, .linkedRecipeId = u"b"_s };
    RecipeLinksTable::insert(executor(), link);
    // Moves the creation time far from the present, so that an upsert which wrote it again would
    // show.
    executor().execute(u"UPDATE recipe_links SET created_at = 1000"_s);

    RecipeLinksCompanion rescaled = link;
    rescaled.scale = 0.5;
    rescaled.sortOrder = 3;
    // The same three ids as the stored link, so this one updates the row in place.
    RecipeLinksTable::upsert(executor(), rescaled);
    RecipeLinksCompanion other = link;
    // A different linked recipe makes a different key, so this upsert adds a second row.
    other.linkedRecipeId = u"c"_s;
    RecipeLinksTable::upsert(executor(), other);

    // Row id order is the order of insertion here, so links[0] is the rescaled link.
    const QList<RecipeLink> links = RecipeLinksTable::select(executor(), u"ORDER BY rowid"_s);
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0].scale(), 0.5);
    EXPECT_EQ(links[0].sortOrder(), 3);
    EXPECT_EQ(links[0].createdAt(), QDateTime::fromSecsSinceEpoch(1000));
    EXPECT_EQ(links[1].linkedRecipeId(), u"c"_s);
}

TEST(RecordTest, TheCreationTimeOfALinkIsNeverWrittenByARecord)
{
    const RecipeLink row({ .sourceRecipeId = u"a"_s, .ingredientId = u"i"_s, .linkedRecipeId = u"b"_s, .createdAt = QDateTime::fromSecsSinceEpoch(5) });

    const RecipeLinksCompanion record = RecipeLinksTable::toCompanion(row);

    EXPECT_TRUE(record.createdAt.isPresent());
    // The record does carry the time, but its column map leaves it out, and SQL built from that
    // map cannot overwrite the stored one. A null pointer means the column is not in the map.
    EXPECT_EQ(findColumnValue(RecipeLinksTable::toColumns(record), u"created_at"), nullptr);
    EXPECT_NE(findColumnValue(RecipeLinksTable::toColumns(row), u"created_at"), nullptr) << "the row's own column map has it";
}

} // namespace
} // namespace bw::test
