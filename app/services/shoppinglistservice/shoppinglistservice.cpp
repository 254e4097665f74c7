/*
 * Turns a stored shopping list into text, Markdown or JSON, and an exported JSON object back into
 * a new list. For an export, readList fetches the rows, a static function formats them, and
 * shareAsFile also writes the bytes to a file before passing it on. An import runs in two calls:
 * readImportFile yields a decoded object, then importFromJson turns it into an ImportPlan and
 * inserts that in a transaction. Helpers report faults by throwing; shareAsFile and importFromJson
 * catch them and put the text into their results.
 */
#include "app/services/shoppinglistservice/shoppinglistservice.h"

#include "app/database/appdatabase.h"
#include "app/database/databaseerror.h"
#include "app/database/executor.h"
#include "app/database/rowids.h"
#include "app/platform/clock.h"
#include "app/utils/diagnostics.h"
#include "app/utils/files/exportfile.h"
#include "app/utils/text/datetext.h"
#include "app/utils/utf8.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringBuilder>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

const QString shoppingFileSubject = u"Shopping List"_s;
// Eleven UTF-16 units, which leaves 89 of the 100 for the name in the file.
const QString importedSuffix = u" (imported)"_s;

// The failure's own words; a database failure without its statement, which means nothing to the user.
QString shoppingFailureText(const std::exception_ptr &failure)
{
    // Rethrowing is the way to reach the object behind an exception_ptr, so the pointer must not
    // be null. Handlers are tried in order; the DatabaseError one stays first so that message() is
    // chosen over what().
    try {
        std::rethrow_exception(failure);
    } catch (const DatabaseError &error) {
        return error.message();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return u"unknown failure"_s;
    }
}

[[noreturn]] void failShopping(const QString &message)
{
    // Encoded as UTF-8 here and decoded as UTF-8 in shoppingFailureText, so a message that quotes
    // a non-ASCII list id comes through unchanged.
    throw std::runtime_error(message.toStdString());
}

// "2 flour": the quantity when there is one, then the name; the unit is not written.
QString exportedItemText(const ShoppingListItem &item)
{
    // A missing quantity and an empty one are treated alike, so neither leaves a leading space
    // before the name.
    const QString quantity = item.quantity().value_or(QString());
    return quantity.isEmpty() ? item.name() : QString(quantity % u' ' % item.name());
}

QString exportLine(QStringView mark, const ShoppingListItem &item)
{
    // The mark brings its own trailing space, as in "☐ ".
    return mark % exportedItemText(item) % u'\n';
}

// SQLite's default order of texts: the bytes of their UTF-8 form.
bool utf8Before(const QString &a, const QString &b)
{
    // QString's own comparison goes by UTF-16 units and differs beyond the basic plane: U+1F600
    // starts with D83D and would sort before U+FF5E, while in UTF-8 its first byte F0 comes after
    // EF.
    return a.toUtf8() < b.toUtf8();
}

QString firstUpper(const QString &text)
{
    if (text.isEmpty()) {
        return text;
    }
    // A character outside the basic plane takes two units, and both must go to toUpper together.
    // "dairy" becomes "Dairy".
    const qsizetype first = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(first).toUpper() + text.mid(first);
}

// The text of the member, absent and null as none; anything else is a fault of the file.
bool readOptionalText(const Json &object, const char *key, std::optional<QString> &into)
{
    // On false the target is left untouched; the caller knows the key and words the fault.
    const auto member = object.find(key);
    if (member == object.end() || member->is_null()) {
        into.reset();
        return true;
    }
    if (!member->is_string()) {
        return false;
    }
    into = toQString(*member);
    return true;
}

// One checked item, still without a row id; importFromJson derives that from its position in the
// plan.
struct ImportedItemPlan
{
    QString name;
    std::optional<QString> quantity;
    std::optional<QString> unit;
    std::optional<QString> note;
    std::optional<QString> categoryId;
    bool checked = false;
};

// The name is final here: it has its suffix already, or is the caller's fallback.
struct ImportPlan
{
    QString name;
    QList<ImportedItemPlan> items;
};

// Cuts the name so that the suffix still fits, never inside a surrogate pair.
QString importedListName(const QString &name)
{
    const qsizetype room = ShoppingListService::maxListNameLength - importedSuffix.size();
    QString base = name;
    if (base.size() > room) {
        qsizetype cut = room;
        // The last unit kept is a high surrogate, so its other half would be cut off. With a
        // 95-unit name whose units 88 and 89 (from zero) form a pair, the cut moves from 89 to 88
        // and the result has 99 units.
        if (cut > 0 && base.at(cut - 1).isHighSurrogate()) {
            --cut;
        }
        base.truncate(cut);
    }
    return base + importedSuffix;
}

// Checks the whole object before anything is written; answers the plan or throws with the fault.
ImportPlan planImport(const Json &document, const QString &unnamedList)
{
    // Each lookup below relies on the check before it; failShopping does not return, so an end
    // iterator is never dereferenced.
    const auto list = document.find("list");
    if (list == document.end() || !list->is_object()) {
        failShopping(u"\"list\" is not an object"_s);
    }
    const auto items = list->find("items");
    if (items == list->end() || !items->is_array()) {
        failShopping(u"\"items\" is not an array"_s);
    }
    ImportPlan plan;
    const std::optional<QString> name = stringAt(*list, "name");
    // Trimming only decides whether the name is blank; the name itself is used untrimmed. "Weekly"
    // becomes "Weekly (imported)", while the fallback gets no suffix and is not cut.
    plan.name = name && !name->trimmed().isEmpty() ? importedListName(*name) : unnamedList;
    int number = 0;
    for (const Json &element : *items) {
        // Counted before the first check, so messages number the items from 1, unlike the row ids,
        // which count from 0.
        ++number;
        const QString where = u"item "_s + QString::number(number);
        if (!element.is_object()) {
            failShopping(where + u" is not an object"_s);
        }
        ImportedItemPlan item;
        const auto itemName = element.find("name");
        if (itemName == element.end() || !itemName->is_string()) {
            failShopping(where + u": \"name\" is not a text"_s);
        }
        item.name = toQString(*itemName);
        // The length is in UTF-16 units, so an emoji outside the basic plane counts as two.
        if (item.name.isEmpty() || item.name.size() > 200) {
            failShopping(where + u": \"name\" must have 1 to 200 characters"_s);
        }
        using TextField = std::pair<const char *, std::optional<QString> *>;
        // The pointers lead into this round's item, so the loop must finish before the item is
        // moved into the plan. The "recipeId" that jsonExport writes is not in the table and is
        // ignored.
        const TextField fields[]
            = { { "quantity", &item.quantity }, { "unit", &item.unit }, { "note", &item.note }, { "shoppingCategoryId", &item.categoryId } };
        for (const auto &[key, into] : fields) {
            if (!readOptionalText(element, key, *into)) {
                failShopping(where + u": \""_s + QString::fromLatin1(key) + u"\" is neither a text nor null"_s);
            }
        }
        const auto checked = element.find("isChecked");
        // Absent and null keep the default, unchecked. A number such as 1 or the text "true" is a
        // fault, not converted.
        if (checked != element.end() && !checked->is_null()) {
            if (!checked->is_boolean()) {
                failShopping(where + u": \"isChecked\" is neither true, false nor null"_s);
            }
            item.checked = checked->get<bool>();
        }
        plan.items.append(std::move(item));
    }
    return plan;
}

// Used for a faulty document and for a failed transaction alike; wrongType stays false, which
// tells both from an object of another type.
ImportListResult failedImport(const QString &error)
{
    return ImportListResult { .success = false,
        .message = u"Import failed: "_s + error,
        .listId = std::nullopt,
        .listName = std::nullopt,
        .itemCount = 0,
        .wrongType = false,
        .error = error };
}

// Blocks on the disk and on parsing, so readImportFile runs it on a pool thread. It touches no
// service state, and expected failures come back as a value with no document.
ShoppingListFile readShoppingListFileNow(const QString &path)
{
    const auto failed = [](const QString &error) { return ShoppingListFile { .document = std::nullopt, .error = error }; };
    const QFileInfo info(path);
    // Exactly 16777216 bytes still pass. A path that does not exist measures 0 and goes on to
    // open(), which supplies the error text.
    if (info.size() > ShoppingListService::maxImportBytes) {
        return failed(u"the file is larger than 16 MiB"_s);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return failed(u"the file cannot be read: "_s + file.errorString());
    }
    // The file may have grown since it was measured.
    const QByteArray bytes = file.read(ShoppingListService::maxImportBytes + 1);
    // One byte more than the limit was asked for, so a file that fits exactly can be told from one
    // that is too long without reading the rest.
    if (bytes.size() > ShoppingListService::maxImportBytes) {
        return failed(u"the file is larger than 16 MiB"_s);
    }
    const utf8::Decoded decoded = utf8::decodeStrict(bytes);
    if (!decoded.text) {
        return failed(u"the file is not UTF-8 text (byte "_s + QString::number(decoded.errorOffset) + u')');
    }
    JsonParseResult parsed = parseJson(*decoded.text);
    if (!parsed.value) {
        return failed(u"the file is not JSON: "_s + parsed.error);
    }
    // An array or a bare number is valid JSON too, but the import looks its values up by key.
    if (!parsed.value->is_object()) {
        return failed(u"the file holds no JSON object"_s);
    }
    return ShoppingListFile { .document = std::move(parsed.value), .error = {} };
}

} // namespace

// Both are kept as references, so the database and the clock must outlive the service and its
// unfinished tasks.
ShoppingListService::ShoppingListService(AppDatabase &database, const Clock &clock) : m_database(database), m_clock(clock)
{
}

QCoro::Task<ShoppingListExportRows> ShoppingListService::readList(QString listId)
{
    // The lambda holds its own copy of the id, so the job does not depend on this coroutine's
    // parameter.
    QCoro::Task<ShoppingListExportRows> job = m_database.run([listId](Executor &executor) {
        const QList<ShoppingList> lists = ShoppingListsTable::select(executor, u"WHERE \"id\" = ?"_s, { listId });
        // Thrown inside the job, before the items are queried; a list without items is no failure
        // and gives an empty item list.
        if (lists.size() != 1) {
            failShopping(u"no shopping list has the id \""_s + listId + u'"');
        }
        return ShoppingListExportRows { lists.constFirst(),
            ShoppingListItemsTable::select(executor, u"WHERE \"list_id\" = ? ORDER BY \"name\""_s, { listId }) };
    });
    ShoppingListExportRows rows = co_await std::move(job);
    co_return rows;
}

QCoro::Task<QString> ShoppingListService::exportAsText(QString listId)
{
    QCoro::Task<ShoppingListExportRows> reading = readList(std::move(listId));
    const ShoppingListExportRows rows = co_await std::move(reading);
    co_return textExport(rows);
}

QCoro::Task<QString> ShoppingListService::exportAsMarkdown(QString listId)
{
    QCoro::Task<ShoppingListExportRows> reading = readList(std::move(listId));
    const ShoppingListExportRows rows = co_await std::move(reading);
    co_return markdownExport(rows);
}

QCoro::Task<Json> ShoppingListService::exportAsJson(QString listId)
{
    QCoro::Task<ShoppingListExportRows> reading = readList(std::move(listId));
    const ShoppingListExportRows rows = co_await std::move(reading);
    // The clock is read after the rows have arrived, so the stamp is the time of formatting, not
    // of the request.
    co_return jsonExport(rows, m_clock.nowMicros());
}

QString ShoppingListService::textExport(const ShoppingListExportRows &rows)
{
    QString text = u"📝 "_s + rows.list.name() + u'\n' + QString(30, QChar(0x2500)) + u"\n\n"_s;
    // Checked lines are set aside so that one pass can put them after all the open ones; both
    // parts keep the order of the rows.
    QString checked;
    for (const ShoppingListItem &item : rows.items) {
        if (item.isChecked()) {
            checked += exportLine(u"☑ ", item);
        } else {
            text += exportLine(u"☐ ", item);
        }
    }
    if (!checked.isEmpty()) {
        text += u"\n✅ Completed\n"_s + checked;
    }
    text += u"\nCreated with Brindlewick\n"_s;
    return text;
}

QString ShoppingListService::markdownExport(const ShoppingListExportRows &rows)
{
    // By aisle id, items without one first, then by name (the rows come by name already).
    QList<ShoppingListItem> items = rows.items;
    // The sort must be stable: items of one aisle compare equal and keep their order by name only
    // that way. Two items without an aisle also compare equal, as the comparison has to be false
    // both ways for them.
    std::stable_sort(items.begin(), items.end(), [](const ShoppingListItem &a, const ShoppingListItem &b) {
        const std::optional<QString> &left = a.shoppingCategoryId();
        const std::optional<QString> &right = b.shoppingCategoryId();
        if (!left || !right) {
            return !left && right;
        }
        return utf8Before(*left, *right);
    });
    // Groups in the order of their first unchecked item; no aisle and "other" share one.
    QStringList groupOrder;
    // A QHash has no dependable order, so groupOrder records the sequence of the headings.
    QHash<QString, QString> groups;
    QString checked;
    for (const ShoppingListItem &item : std::as_const(items)) {
        const QString line = exportedItemText(item);
        // Checked items leave before the grouping, so an aisle with nothing left to buy gets no
        // heading.
        if (item.isChecked()) {
            checked += u"- [x] " % line % u'\n';
            continue;
        }
        const QString key = item.shoppingCategoryId().value_or(u"other"_s);
        // Must be asked before groups[key] below, which creates the entry; otherwise the key would
        // never reach groupOrder.
        if (!groups.contains(key)) {
            groupOrder.append(key);
        }
        groups[key] += u"- [ ] " % line % u'\n';
    }
    QString text = u"# "_s + rows.list.name() + u"\n\n"_s;
    for (const QString &key : std::as_const(groupOrder)) {
        // The aisle id itself serves as the heading: "dairy" gives "## Dairy".
        text += u"## " % (key.isEmpty() ? u"Other"_s : firstUpper(key)) % u'\n' % groups.value(key) % u'\n';
    }
    if (!checked.isEmpty()) {
        text += u"## ✅ Completed\n"_s + checked;
    }
    return text;
}

Json ShoppingListService::jsonExport(const ShoppingListExportRows &rows, qint64 exportedAtMicros)
{
    // A missing value is written as null, not left out, so each item has the same keys;
    // readOptionalText reads null back as none.
    const auto optionalText = [](const std::optional<QString> &text) { return text ? jsonString(*text) : Json(nullptr); };
    Json items = Json::array();
    for (const ShoppingListItem &item : rows.items) {
        Json entry = Json::object();
        entry["name"] = jsonString(item.name());
        entry["quantity"] = optionalText(item.quantity());
        entry["unit"] = optionalText(item.unit());
        entry["isChecked"] = item.isChecked();
        entry["note"] = optionalText(item.note());
        entry["shoppingCategoryId"] = optionalText(item.shoppingCategoryId());
        entry["recipeId"] = optionalText(item.recipeId());
        items.push_back(std::move(entry));
    }
    Json list = Json::object();
    list["name"] = jsonString(rows.list.name());
    list["items"] = std::move(items);
    Json document = Json::object();
    document["version"] = 1;
    // importFromJson compares this text first and refuses an object without it, so the two must
    // change together.
    document["type"] = "shopping_list";
    document["app"] = "brindlewick";
    document["exportedAt"] = jsonString(localIsoTime(exportedAtMicros));
    document["list"] = std::move(list);
    return document;
}

QString ShoppingListService::exportFileName(const QString &format)
{
    // shareAsFile makes the same choice for the content; a format added in one place only would
    // give a file whose extension does not match its bytes.
    if (format == u"md") {
        return u"shopping_list.md"_s;
    }
    if (format == u"txt") {
        return u"shopping_list.txt"_s;
    }
    return u"shopping_list.json"_s;
}

// share is a reference used after the suspension at the read, so it must live until the task ends;
// the other arguments are copies.
QCoro::Task<FileShareResult> ShoppingListService::shareAsFile(QString listId, QString format, QRectF origin, SystemShare &share, QString folder)
{
    QString path;
    std::exception_ptr failure;
    try {
        QCoro::Task<ShoppingListExportRows> reading = readList(listId);
        const ShoppingListExportRows rows = co_await std::move(reading);
        QByteArray bytes;
        if (format == u"md") {
            bytes = markdownExport(rows).toUtf8();
        } else if (format == u"txt") {
            bytes = textExport(rows).toUtf8();
        } else {
            bytes = toJsonBytes(jsonExport(rows, m_clock.nowMicros()), 2);
        }
        path = writeExportFile(folder, exportFileName(format), bytes);
    } catch (...) {
        failure = std::current_exception();
    }
    // Nothing is handed over unless the read, the formatting and the write all succeeded.
    if (failure) {
        const QString error = shoppingFailureText(failure);
        diag(u"Shopping", u"Exporting a list failed: " % error);
        co_return FileShareResult { .outcome = FileShareOutcome::Failed, .error = error };
    }
    QCoro::Task<FileShareResult> handing = share.shareOrSaveFile(path, origin, shoppingFileSubject);
    const FileShareResult result = co_await std::move(handing);
    co_return result;
}

QCoro::Task<ImportListResult> ShoppingListService::importFromJson(Json document, QString unnamedList)
{
    // An object without a "type" differs from the expected text as well, so it is reported as the
    // wrong type, not as a faulty list.
    if (stringAt(document, "type") != u"shopping_list"_s) {
        co_return ImportListResult { .success = false,
            .message = u"Invalid file type: expected a Brindlewick shopping list export."_s,
            .listId = std::nullopt,
            .listName = std::nullopt,
            .itemCount = 0,
            .wrongType = true,
            .error = std::nullopt };
    }
    ImportPlan plan;
    QString fault;
    try {
        plan = planImport(document, unnamedList);
    } catch (...) {
        fault = shoppingFailureText(std::current_exception());
    }
    // An empty fault stands for a complete plan; each message planImport throws has text.
    if (!fault.isEmpty()) {
        co_return failedImport(fault);
    }
    // Made once, ahead of the transaction, because the list row, the item ids and the result all
    // use it.
    const QString listId = newTimeId(u"imported_", m_clock);
    std::exception_ptr failure;
    try {
        // The job gets copies of the id and the plan; the plan is needed again below for the name
        // and the count.
        QCoro::Task<> job = m_database.transaction([listId, plan](Executor &executor) {
            // The list's row goes in before the items that refer to it by id.
            ShoppingListsTable::insert(executor, { .id = listId, .name = plan.name });
            for (qsizetype i = 0; i < plan.items.size(); ++i) {
                const ImportedItemPlan &item = plan.items[i];
                // The position makes the id unique within the list, so two items of the same name
                // do not collide: the first ends in "_item_0", the second in "_item_1".
                ShoppingListItemsTable::insert(executor,
                    { .id = QString(listId + u"_item_"_s + QString::number(i)),
                        .listId = listId,
                        .name = item.name,
                        .quantity = item.quantity,
                        .unit = item.unit,
                        .shoppingCategoryId = item.categoryId,
                        .isChecked = item.checked,
                        .note = item.note });
            }
        });
        co_await std::move(job);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        const QString error = shoppingFailureText(failure);
        diag(u"Shopping", u"Importing a list failed: " % error);
        co_return failedImport(error);
    }
    const int count = int(plan.items.size());
    co_return ImportListResult { .success = true,
        .message = u"Imported "_s + QString::number(count) + u" items"_s,
        .listId = listId,
        .listName = plan.name,
        .itemCount = count,
        .wrongType = false,
        .error = std::nullopt };
}

QCoro::Task<ShoppingListFile> ShoppingListService::readImportFile(QString path)
{
    // The path is copied into the pool's task, and the coroutine is suspended, not blocked, while
    // the file is read.
    QFuture<ShoppingListFile> reading = QtConcurrent::run(readShoppingListFileNow, path);
    ShoppingListFile file = co_await std::move(reading);
    co_return file;
}

} // namespace bw
