/*
 * Checks that shopping lists leave and enter the app unchanged where they should, and that bad
 * input is refused with a precise reason. The fixture puts rows straight into the tables, runs the
 * service's coroutines to their end with QCoro::waitFor, and reads the tables or the fake share
 * back. Exports are compared byte for byte with golden files, while imports are judged by their
 * result and by the rows they leave. The tests of import files need no database, since
 * readImportFile is called without a service object.
 */
#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/shoppinglists.h"
#include "app/services/shoppinglistservice/shoppinglistservice.h"
#include "app/utils/text/datetext.h"
#include "tests/support/goldenfiles.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/fakesystemshare.h"
#include "tests/support/testfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

struct ListItem
{
    QString name;
    QString quantity;
    QString unit;
    bool checked = false;
    // None: the item has no aisle (an empty text is an aisle id of its own).
    std::optional<QString> category;
    QString note;
    QString recipeId;
};

// Lets a case leave a field out: an unset or empty text is stored as null, while "2" stays "2".
// The aisle does not pass through here, because its empty text has to stay distinct from none.
std::optional<QString> textOrNull(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// An unreadable file gives a marker instead of empty bytes, so it cannot be mistaken for an empty
// file in a comparison.
QByteArray readWhole(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Returns nothing because ASSERT_TRUE needs a void function; a failed open ends this helper, not
// the calling test. The file is flushed and closed when it goes out of scope, so the caller can
// read it at once.
void writeWhole(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class ShoppingListServiceTest : public testing::Test
{
protected:
    // 2026-03-10 12:00:00 UTC; the tests run in UTC.
    FakeClock clock { 1773144000000 };
    // The order of these members matters: the database is built from the folders and the clock,
    // and the service from the database and the clock. They are destroyed in reverse, so the
    // service goes before what it refers to.
    test::TestFolders folders;
    AppDatabase database { folders.folders(), clock };
    ShoppingListService service { database, clock };

    // Blocks until the job has run on the database and hands back whatever the job returns, so the
    // tests can read as plain sequential code.
    template<typename Job>
    auto run(Job job)
    {
        return QCoro::waitFor(database.run(std::move(job)));
    }

    // Stores a list with its items in the given order. The position serves as both the end of the
    // id and the sort order: the third item of list_1 gets the id list_1_2 and the sort order 2.
    void list(const QString &id, const QString &name, const std::vector<ListItem> &items)
    {
        run([=](Executor &executor) {
            ShoppingListsTable::insert(executor, { .id = id, .name = name });
            int n = 0;
            for (const ListItem &item : items) {
                ShoppingListItemsTable::insert(executor,
                    { .id = QString(id + u"_"_s + QString::number(n)),
                        .listId = id,
                        .name = item.name,
                        .quantity = textOrNull(item.quantity),
                        .unit = textOrNull(item.unit),
                        .shoppingCategoryId = item.category,
                        .isChecked = item.checked,
                        .note = textOrNull(item.note),
                        .sortOrder = n,
                        .recipeId = textOrNull(item.recipeId) });
                ++n;
            }
        });
    }

    QList<ShoppingList> lists()
    {
        return run([](Executor &executor) { return ShoppingListsTable::select(executor, u"ORDER BY \"id\""_s); });
    }
    // Ids are compared as text, so an id ending in _10 would sort before one ending in _2. Indexes
    // into the result match the items' order only for lists of up to ten.
    QList<ShoppingListItem> itemsOf(const QString &listId)
    {
        return run([listId](Executor &executor) { return ShoppingListItemsTable::select(executor, u"WHERE \"list_id\" = ? ORDER BY \"id\""_s, { listId }); });
    }

    // The text is parsed here, before the service sees it, so it must be well-formed JSON. Broken
    // files are covered by the readImportFile tests instead. The second argument is the name for a
    // list that brings none.
    ImportListResult importText(const QByteArray &json)
    {
        return QCoro::waitFor(service.importFromJson(Json::parse(json.toStdString()), u"Imported List"_s));
    }
};

// The fixture lists of the golden files: tests/fixtures/shopping/<name>.txt, .md and .json.
struct ExportCase
{
    // Serves as the base name of the golden files and as the end of the test's name, where
    // GoogleTest takes only letters, digits and underscores.
    const char *name;
    QString listName;
    std::vector<ListItem> items;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of that type.
// It makes a failure print the case's name instead of the raw bytes of the struct.
void PrintTo(const ExportCase &golden, std::ostream *out)
{
    *out << golden.name;
}

// Shared by an export case and the import test, which expects this note back character for
// character.
const QString flourSources = uR"([{"recipeId":"pasta","recipeName":"Fresh pasta","amount":"2","unit":"kg"}])"_s;

// The first case lists its items out of name order and in mixed case, with open and checked ones,
// so the golden files settle how those come out. The second has no open item and the third no item
// at all.
std::vector<ExportCase> exportCases()
{
    return {
        { "weekend",
            u"Weekend"_s,
            {
                { .name = u"flour"_s, .quantity = u"2"_s, .unit = u"kg"_s, .note = flourSources, .recipeId = u"pasta"_s },
                { .name = u"Banana"_s, .category = u"produce"_s },
                { .name = u"apple"_s, .category = u"produce"_s },
                { .name = u"milk"_s, .category = u"dairy"_s },
                { .name = u"oats"_s, .quantity = u"500"_s, .unit = u"g"_s, .category = u"breakfastCereal"_s },
                // "other" files with the items without an aisle; an empty aisle id is a group of its own.
                { .name = u"Salt"_s, .category = u"other"_s },
                { .name = u"Candles"_s, .category = u""_s },
                { .name = u"eggs"_s, .quantity = u"12"_s, .checked = true, .category = u"dairy"_s },
                { .name = u"Basil"_s, .checked = true, .category = u"produce"_s },
            } },
        { "checked_only", u"Done"_s, { { .name = u"milk"_s, .checked = true }, { .name = u"eggs"_s, .checked = true, .category = u"dairy"_s } } },
        { "empty", u"Nothing yet"_s, {} },
    };
}

// Adds the parameter through WithParamInterface, because the fixture already derives from
// testing::Test and TestWithParam would bring in a second copy of that base.
class ShoppingListExports : public ShoppingListServiceTest, public testing::WithParamInterface<ExportCase>
{
};

TEST_P(ShoppingListExports, MatchTheGoldenFiles)
{
    // Each case runs in a new fixture with its own database, so the id list_1 can be used every
    // time.
    list(u"list_1"_s, GetParam().listName, GetParam().items);
    // The folder is a string literal set at build time and joined to the slash by the
    // preprocessor's literal concatenation. The three extensions are added below, as in
    // weekend.txt.
    const QString base = QStringLiteral(BRINDLEWICK_SHOPPING_FIXTURES_DIR "/") + QString::fromLatin1(GetParam().name);

    const QString text = QCoro::waitFor(service.exportAsText(u"list_1"_s));
    EXPECT_TRUE(test::matchesGoldenBytes(text.toUtf8(), base + u".txt"_s));
    const QString markdown = QCoro::waitFor(service.exportAsMarkdown(u"list_1"_s));
    EXPECT_TRUE(test::matchesGoldenBytes(markdown.toUtf8(), base + u".md"_s));
    const Json json = QCoro::waitFor(service.exportAsJson(u"list_1"_s));
    // Bytes are compared, not values, so a change in layout or key order fails here too.
    EXPECT_TRUE(test::matchesGoldenBytes(toJsonBytes(json, 2), base + u".json"_s));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ShoppingListExports, testing::ValuesIn(exportCases()), [](const testing::TestParamInfo<ExportCase> &info) { return std::string(info.param.name); });

// The argument counts microseconds. An extra 250000 of them are a whole 250 milliseconds and print
// as .250, while 250 alone need all six digits and print as .000250. Whole seconds still show
// three digits.
TEST(ShoppingListExportTime, GivesMicrosecondsOnlyWhenThereAreAny)
{
    EXPECT_EQ(localIsoTime(1773144000000000), u"2026-03-10T12:00:00.000"_s);
    EXPECT_EQ(localIsoTime(1773144000250000), u"2026-03-10T12:00:00.250"_s);
    EXPECT_EQ(localIsoTime(1773144000000250), u"2026-03-10T12:00:00.000250"_s);
    EXPECT_EQ(localIsoTime(1773144000123456), u"2026-03-10T12:00:00.123456"_s);
}

TEST_F(ShoppingListServiceTest, HandsTheWrittenFileOverWithItsSubject)
{
    list(u"list_1"_s, u"Weekend"_s, { { .name = u"milk"_s } });
    FakeSystemShare share;
    const QRectF origin(10, 20, 30, 40);

    const FileShareResult result = QCoro::waitFor(service.shareAsFile(u"list_1"_s, u"json"_s, origin, share, folders.folders().temporary));

    EXPECT_EQ(result.outcome, FileShareOutcome::Shared);
    ASSERT_EQ(share.files().size(), 1);
    const FakeSystemShare::SharedFile &file = share.files()[0];
    EXPECT_EQ(file.path, QDir(folders.folders().temporary).filePath(u"shopping_list.json"_s));
    EXPECT_EQ(file.subject, u"Shopping List"_s);
    EXPECT_EQ(file.origin, origin);
    // The expected bytes come from a second export. Neither the list nor the clock changes in
    // between, so both exports see the same state.
    EXPECT_EQ(file.bytes, toJsonBytes(QCoro::waitFor(service.exportAsJson(u"list_1"_s)), 2));
    // Other users of the machine cannot read the list.
    EXPECT_EQ(QFileInfo(file.path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

    // The format doubles as the file's extension. The fake keeps every file handed to it, so the
    // latest share is the last entry.
    for (const auto &[format, fileName] : { std::pair { u"md"_s, u"shopping_list.md"_s }, std::pair { u"txt"_s, u"shopping_list.txt"_s } }) {
        QCoro::waitFor(service.shareAsFile(u"list_1"_s, format, origin, share, folders.folders().temporary));
        EXPECT_EQ(QFileInfo(share.files().constLast().path).fileName(), fileName);
    }
}

// The link sits at the very path the service writes to. If the service opened that path and wrote,
// the text would land in victim.txt, so the test checks both ends: the path is a plain file with
// the list, and the link's target is unchanged.
TEST_F(ShoppingListServiceTest, ALinkPlantedAtTheFilesPathIsReplacedNotWrittenThrough)
{
    list(u"list_1"_s, u"Weekend"_s, { { .name = u"milk"_s } });
    const QString victim = folders.path(u"victim.txt"_s);
    writeWhole(victim, "keep me");
    // The service has not run yet, so the folder may not exist, and a link cannot be created in a
    // missing folder.
    QDir().mkpath(folders.folders().temporary);
    const QString path = QDir(folders.folders().temporary).filePath(u"shopping_list.txt"_s);
    ASSERT_TRUE(QFile::link(victim, path));
    FakeSystemShare share;

    const FileShareResult result = QCoro::waitFor(service.shareAsFile(u"list_1"_s, u"txt"_s, {}, share, folders.folders().temporary));

    EXPECT_EQ(result.outcome, FileShareOutcome::Shared);
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_TRUE(readWhole(path).startsWith("📝 Weekend"));
    EXPECT_EQ(readWhole(victim), QByteArray("keep me"));
}

// Goes through three points of failure in turn: the list cannot be found, the system refuses the
// file, and the file cannot be written. Each must come back as a Failed result with a text, not as
// an exception.
TEST_F(ShoppingListServiceTest, FailuresOfTheExportAreAnsweredWithTheirText)
{
    FakeSystemShare share;
    const FileShareResult missing = QCoro::waitFor(service.shareAsFile(u"list_gone"_s, u"txt"_s, {}, share, folders.folders().temporary));
    EXPECT_EQ(missing.outcome, FileShareOutcome::Failed);
    EXPECT_EQ(missing.error, u"no shopping list has the id \"list_gone\""_s);
    // An unknown list must fail before anything is handed to the system.
    EXPECT_TRUE(share.files().isEmpty());

    list(u"list_1"_s, u"Weekend"_s, {});
    // The fake's answer stays in force for the rest of this test.
    share.setFileResult({ .outcome = FileShareOutcome::Failed, .error = u"the system cannot share files"_s });
    const FileShareResult refused = QCoro::waitFor(service.shareAsFile(u"list_1"_s, u"txt"_s, {}, share, folders.folders().temporary));
    EXPECT_EQ(refused.outcome, FileShareOutcome::Failed);
    EXPECT_EQ(refused.error, u"the system cannot share files"_s);

    // A folder where the file should go cannot be replaced.
    QDir(folders.folders().temporary).mkpath(u"shopping_list.md"_s);
    // The fake would still refuse with its own text, so the different error here shows that the
    // failure came from writing the file and not from sharing it.
    const FileShareResult blocked = QCoro::waitFor(service.shareAsFile(u"list_1"_s, u"md"_s, {}, share, folders.folders().temporary));
    EXPECT_EQ(blocked.outcome, FileShareOutcome::Failed);
    EXPECT_TRUE(blocked.error.startsWith(u"the file cannot be written"_s)) << blocked.error.toStdString();
}

TEST_F(ShoppingListServiceTest, AnExportImportsAsANewListWithoutRecipeIds)
{
    list(u"list_1"_s,
        u"Weekend"_s,
        { { .name = u"flour"_s, .quantity = u"2"_s, .unit = u"kg"_s, .note = flourSources, .recipeId = u"pasta"_s },
            { .name = u"milk"_s, .category = u"dairy"_s },
            { .name = u"eggs"_s, .checked = true, .category = u""_s } });
    const Json exported = QCoro::waitFor(service.exportAsJson(u"list_1"_s));
    // Moves the clock away from the fixture's start, so the ids checked below can only come from
    // the time of the import.
    clock.setMillis(1773150000000);

    const ImportListResult result = QCoro::waitFor(service.importFromJson(exported, u"Imported List"_s));

    ASSERT_TRUE(result.success) << result.message.toStdString();
    EXPECT_EQ(result.message, u"Imported 3 items"_s);
    EXPECT_EQ(result.itemCount, 3);
    EXPECT_EQ(result.listId, u"imported_1773150000000"_s);
    EXPECT_EQ(result.listName, u"Weekend (imported)"_s);
    const QList<ShoppingListItem> items = itemsOf(*result.listId);
    ASSERT_EQ(items.size(), 3);
    // By name as exported: eggs, flour, milk.
    EXPECT_EQ(items[0].id(), u"imported_1773150000000_item_0"_s);
    EXPECT_EQ(items[0].name(), u"eggs"_s);
    EXPECT_TRUE(items[0].isChecked());
    // The empty aisle id survives the round trip as an empty text, whereas flour, which had no
    // aisle, comes back with none.
    EXPECT_EQ(items[0].shoppingCategoryId(), u""_s);
    EXPECT_EQ(items[1].name(), u"flour"_s);
    EXPECT_EQ(items[1].quantity(), u"2"_s);
    EXPECT_EQ(items[1].unit(), u"kg"_s);
    EXPECT_EQ(items[1].note(), flourSources);
    EXPECT_EQ(items[1].shoppingCategoryId(), std::nullopt);
    // The flour was stored with the recipe id pasta. The import drops that link, although the note
    // still names the recipe.
    EXPECT_EQ(items[1].recipeId(), std::nullopt);
    EXPECT_FALSE(items[1].isChecked());
    EXPECT_EQ(items[2].shoppingCategoryId(), u"dairy"_s);
}

// Covers what an import forgives: an unknown version, absent optional fields, explicit nulls and
// an unusable list name. Wrong types inside the items are not forgiven; ShoppingListBadImports
// covers those.
TEST_F(ShoppingListServiceTest, TheFileDecidesLittleBeyondTheTypes)
{
    // A later version is read alike; a missing or null check is unchecked.
    const ImportListResult later = importText(R"({"type": "shopping_list", "version": 7, "list": {"name": "Party",
        "items": [{"name": "cups"}, {"name": "plates", "isChecked": null, "quantity": null}]}})");
    ASSERT_TRUE(later.success);
    EXPECT_EQ(later.message, u"Imported 2 items"_s);
    const QList<ShoppingListItem> items = itemsOf(*later.listId);
    ASSERT_EQ(items.size(), 2);
    EXPECT_FALSE(items[0].isChecked());
    EXPECT_FALSE(items[1].isChecked());
    EXPECT_EQ(items[1].quantity(), std::nullopt);

    // A list without a name, or with a blank one, is "Imported List"; a long one is cut to fit the suffix.
    for (const char *list : { R"({"items": []})", R"({"name": null, "items": []})", R"({"name": 3, "items": []})", R"({"name": "  ", "items": []})" }) {
        const ImportListResult unnamed = importText(QByteArray(R"({"type": "shopping_list", "list": )") + list + '}');
        ASSERT_TRUE(unnamed.success) << list;
        // The fallback name is used as it stands, without the suffix that a name from the file
        // gets.
        EXPECT_EQ(unnamed.listName, u"Imported List"_s) << list;
    }
    // The suffix " (imported)" has 11 characters, so a name of 100 is cut to 89 and the result is
    // again exactly 100 long.
    const QString longName(100, u'x');
    const ImportListResult cut = importText(QByteArray(R"({"type": "shopping_list", "list": {"items": [], "name": ")") + longName.toUtf8() + "\"}}");
    ASSERT_TRUE(cut.success);
    EXPECT_EQ(cut.listName, QString(89, u'x') + u" (imported)"_s);
}

// The type is judged before the rest: a sound list under a wrong or missing type is refused, and a
// file with a numeric type and no list at all gets the same answer. The separate wrongType flag
// sets this apart from a damaged export.
TEST_F(ShoppingListServiceTest, AnotherKindOfFileWritesNothing)
{
    const qsizetype before = lists().size();
    for (const char *json : { R"({"type": "recipe", "list": {"name": "x", "items": []}})", R"({"list": {"name": "x", "items": []}})", R"({"type": 1})" }) {
        const ImportListResult result = importText(json);
        EXPECT_FALSE(result.success) << json;
        EXPECT_TRUE(result.wrongType) << json;
        EXPECT_EQ(result.message, u"Invalid file type: expected a Brindlewick shopping list export."_s);
        EXPECT_EQ(result.itemCount, 0);
    }
    EXPECT_EQ(lists().size(), before);
}

// The list text is only the value of "list"; the test wraps it in a correct envelope, so the fault
// can lie nowhere else. The error is compared whole, not by its beginning.
struct BadFileCase
{
    const char *rule;
    const char *list;
    QString error;
};

void PrintTo(const BadFileCase &fault, std::ostream *out)
{
    *out << fault.rule;
}

class ShoppingListBadImports : public ShoppingListServiceTest, public testing::WithParamInterface<BadFileCase>
{
};

// The whole file is checked before anything is written, so a fault anywhere leaves no list behind.
TEST_P(ShoppingListBadImports, RefuseTheWholeFile)
{
    const qsizetype before = lists().size();
    const ImportListResult result = importText(QByteArray(R"({"type": "shopping_list", "version": 1, "list": )") + GetParam().list + '}');

    EXPECT_FALSE(result.success);
    // The envelope has the right type, so a fault inside the list must not be reported as another
    // kind of file.
    EXPECT_FALSE(result.wrongType);
    EXPECT_EQ(result.error, GetParam().error);
    EXPECT_EQ(result.message, u"Import failed: "_s + GetParam().error);
    EXPECT_EQ(result.itemCount, 0);
    EXPECT_EQ(result.listId, std::nullopt);
    EXPECT_EQ(lists().size(), before);
}

// Messages count items from 1, so the fault in the third item reads "item 3". Sound items stand
// before it, which shows that they are not kept when a later one fails. The number 2 is refused as
// a quantity rather than turned into text.
INSTANTIATE_TEST_SUITE_P(Faults,
    ShoppingListBadImports,
    testing::Values(BadFileCase { "listNotAnObject", R"([])", u"\"list\" is not an object"_s },
        BadFileCase { "itemsNotAnArray", R"({"name": "Weekend", "items": {}})", u"\"items\" is not an array"_s },
        BadFileCase { "numericQuantity",
            R"({"name": "Weekend", "items": [{"name": "milk"}, {"name": "eggs"}, {"name": "flour", "quantity": 2}]})",
            u"item 3: \"quantity\" is neither a text nor null"_s },
        BadFileCase { "itemNotAnObject", R"({"name": "Weekend", "items": [{"name": "milk"}, "eggs"]})", u"item 2 is not an object"_s },
        BadFileCase { "nameMissing", R"({"name": "Weekend", "items": [{"quantity": "2"}]})", u"item 1: \"name\" is not a text"_s },
        BadFileCase { "nameEmpty", R"({"name": "Weekend", "items": [{"name": ""}]})", u"item 1: \"name\" must have 1 to 200 characters"_s },
        BadFileCase { "checkedAsText",
            R"({"name": "Weekend", "items": [{"name": "milk", "isChecked": "yes"}]})",
            u"item 1: \"isChecked\" is neither true, false nor null"_s },
        BadFileCase { "noteAsObject", R"({"name": "Weekend", "items": [{"name": "milk", "note": {}}]})", u"item 1: \"note\" is neither a text nor null"_s }),
    [](const testing::TestParamInfo<BadFileCase> &info) { return std::string(info.param.rule); });

struct FileCase
{
    const char *rule;
    QByteArray bytes;
    // Empty when the file must be accepted. Otherwise it is the beginning of the expected message,
    // since more detail may follow.
    QString error;
};

void PrintTo(const FileCase &file, std::ostream *out)
{
    *out << file.rule;
}

class ShoppingListFiles : public testing::TestWithParam<FileCase>
{
};

TEST_P(ShoppingListFiles, AreReadAsOneJsonObjectOrRefusedWithTheReason)
{
    test::TestFolders folders;
    const QString path = folders.path(u"list.json"_s);
    writeWhole(path, GetParam().bytes);

    const ShoppingListFile file = QCoro::waitFor(ShoppingListService::readImportFile(path));

    if (GetParam().error.isEmpty()) {
        // Must hold before the next line, which dereferences the document.
        ASSERT_TRUE(file.document);
        EXPECT_EQ(stringAt(*file.document, "type"), u"shopping_list"_s);
    } else {
        EXPECT_FALSE(file.document);
        EXPECT_TRUE(file.error.startsWith(GetParam().error)) << file.error.toStdString();
    }
}

// The byte position counts from 0: 23 bytes stand before the \xff, so it is byte 23. The array is
// valid JSON but is still refused, because only an object can be an export.
INSTANTIATE_TEST_SUITE_P(Files,
    ShoppingListFiles,
    testing::Values(FileCase { "object", R"({"type": "shopping_list"})", {} },
        FileCase { "notJson", "Weekend\n☐ milk\n", u"the file is not JSON: line 1"_s },
        FileCase { "notUtf8", "{\"type\": \"shopping_list\xff\"}", u"the file is not UTF-8 text (byte 23)"_s },
        FileCase { "array", "[1, 2]", u"the file holds no JSON object"_s }),
    [](const testing::TestParamInfo<FileCase> &info) { return std::string(info.param.rule); });

// One byte over the limit is the smallest size that must be refused. Resizing gives the file its
// length without the test having to supply the content. The error names the size and not the
// content, so the size check has to come first.
TEST(ShoppingListFileSize, AFileOver16MiBIsRefusedBeforeItIsRead)
{
    test::TestFolders folders;
    const QString path = folders.path(u"huge.json"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(ShoppingListService::maxImportBytes + 1));
    // Closed before the service opens the same path, so no handle of the test is left on it.
    file.close();

    const ShoppingListFile read = QCoro::waitFor(ShoppingListService::readImportFile(path));

    EXPECT_FALSE(read.document);
    EXPECT_EQ(read.error, u"the file is larger than 16 MiB"_s);
    // A missing file gets a message of its own, distinct from the one about size.
    const ShoppingListFile missing = QCoro::waitFor(ShoppingListService::readImportFile(folders.path(u"gone.json"_s)));
    EXPECT_TRUE(missing.error.startsWith(u"the file cannot be read"_s)) << missing.error.toStdString();
}

} // namespace
} // namespace bw
