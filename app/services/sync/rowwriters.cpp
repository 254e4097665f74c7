/*
 * Writes the JSON rows of a sync page into the local database and carries out the deletions they
 * bring. A row passes through ApplyContext::accept first, which lets newer local edits win; then
 * its members are read by the typed readers, its update time is moved to this device's clock, and
 * a companion record goes to the table's upsert. The small collections and the ones with an update
 * time share a template each, while cookbooks and recipes have loops of their own because their
 * photos are merged with local files. Tags have to be applied before the recipes that name them.
 * The typed readers throw PageFormatError on a wrong type, and no transaction is opened here, so
 * rows written before a throw stay unless the caller rolls them back.
 */
#include "app/services/sync/rowwriters.h"

#include "app/database/executor.h"
#include "app/database/record.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/categories.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/customtaxonomy.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/mealplans.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/recipetags.h"
#include "app/database/tables/shoppinglists.h"
#include "app/database/tables/steps.h"
#include "app/database/tables/tags.h"
#include "app/platform/clock.h"
#include "app/services/imageservice/photoreference.h"
#include "app/services/sync/synctime.h"
#include "app/services/sync/syncwire.h"

#include <QFileInfo>
#include <QStringBuilder>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace bw::sync::apply {
namespace {

// The look-ups by id take at most this many ids per statement.
constexpr qsizetype sliceSize = 500;

// Stands in for a missing time, and arrivingCreation compares against it to recognise a seeded
// row, so both uses must keep the same value.
const QDateTime &epoch()
{
    static const QDateTime value = QDateTime::fromMSecsSinceEpoch(0);
    return value;
}

// The size is passed along because a string_view need not end in a null character.
QString memberName(std::string_view member)
{
    return QString::fromUtf8(member.data(), qsizetype(member.size()));
}

// Never returns, so a reader can use the value right after its type check without an else branch.
// For a text under "rating" the message reads: "rating" is not a number.
[[noreturn]] void wrongType(std::string_view member, QStringView expected)
{
    throw PageFormatError(QString(u"\"" % memberName(member) % u"\" is not " % expected).toStdString());
}

// Treats an absent member and a JSON null alike, and the readers built on it inherit that. The
// pointer refers into the row, so it is valid only as long as the row is alive and unchanged.
const Json *memberOf(const Json &row, std::string_view member)
{
    const auto found = row.find(member);
    if (found == row.end() || found->is_null()) {
        return nullptr;
    }
    return &*found;
}

// The elements of a collection's value that are objects; nothing for a value that is not an array.
QList<Json> rowsOf(const Json &value)
{
    QList<Json> rows;
    if (!value.is_array()) {
        return rows;
    }
    for (const Json &element : value) {
        // An element that is not an object is dropped silently, while an object without a text id
        // fails the page later, in requiredId.
        if (element.is_object()) {
            rows.append(element);
        }
    }
    return rows;
}

// Three ids give "(?, ?, ?)". The result is the right side of an IN, and forEachSlice never asks
// for a count of 0.
QString placeholders(qsizetype count)
{
    QString text = u"("_s;
    for (qsizetype index = 0; index < count; ++index) {
        text += index == 0 ? u"?"_s : u", ?"_s;
    }
    return text + u')';
}

SqlValues valuesOf(const QStringList &ids)
{
    SqlValues values;
    values.reserve(ids.size());
    for (const QString &id : ids) {
        values.append(id);
    }
    return values;
}

// Runs read once for every slice of ids, with the slice's "(?, ...)" and its values.
template<typename Read>
void forEachSlice(const QStringList &ids, Read &&read)
{
    // 1200 ids are read as slices of 500, 500 and 200. An empty list runs no statement at all, so
    // the callers need no check of their own.
    for (qsizetype start = 0; start < ids.size(); start += sliceSize) {
        const QStringList slice = ids.mid(start, sliceSize);
        read(placeholders(slice.size()), valuesOf(slice));
    }
}

// Keeps the order and length of the rows, duplicates included: upsertRecipes pairs rows.at(index)
// with ids.at(index). One bad id throws here, before the caller has written anything.
QStringList idsOf(const QList<Json> &rows)
{
    QStringList ids;
    ids.reserve(rows.size());
    for (const Json &row : rows) {
        ids.append(requiredId(row));
    }
    return ids;
}

// A missing, null or blank member all end as an empty text, so callers have a single test for "no
// name". A member of another type still throws.
QString trimmedText(const Json &row, std::string_view member)
{
    return textAt(row, member).value_or(QString()).trimmed();
}

QDateTime timeOr(const Json &row, std::string_view member, const QDateTime &fallback)
{
    return wire::timeAt(row, member, fallback);
}

// The prefix covers http and https alike and is compared with case. No reference at all answers
// false.
bool startsWithHttp(const std::optional<QString> &reference)
{
    return reference && reference->startsWith(u"http");
}

bool isServerPath(const std::optional<QString> &reference)
{
    return reference && images::isServerPath(*reference);
}

// Deletes the row of the table with that id.
void deleteRow(Executor &executor, QStringView table, const QString &id)
{
    // A table name cannot be bound as a parameter, so it becomes part of the statement's text and
    // has to be one of the fixed names used here. The id is bound.
    executor.execute(u"DELETE FROM \"" % table % u"\" WHERE id = ?", { id });
}

// Meal-plan servings: a number rounded half away from zero, a text read as an integer; below 1 is
// none and above 99 is 99.
std::optional<qint64> servingsFrom(const Json &value)
{
    std::optional<double> number;
    if (value.is_number()) {
        // 2.5 becomes 3, while 0.4 becomes 0 and so ends as none below.
        number = std::round(value.get<double>());
    } else if (value.is_string()) {
        bool ok = false;
        // The whole trimmed text has to be an integer: " 4 " gives 4, but "2.5" fails to parse and
        // gives none.
        const qint64 parsed = toQString(value).trimmed().toLongLong(&ok);
        if (ok) {
            number = double(parsed);
        }
    }
    // The range is checked while the number is still a double, so the conversion to qint64 below
    // sees nothing but values from 1 to 99. A JSON null or any other type has set no number and
    // leaves here as none.
    if (!number || !std::isfinite(*number) || *number < 1) {
        return std::nullopt;
    }
    return *number > 99 ? 99 : qint64(*number);
}

} // namespace

// A positive skew means the server's clock is ahead. With skewMillis at 5000, a server time of
// 12:00:05 is stored as 12:00:00.
QDateTime ApplyContext::localize(const QDateTime &serverTime) const
{
    const QDateTime device = serverTime.addMSecs(-skewMillis);
    // The cap is applied after the shift, as it is a time on the device's clock. No stamp stored
    // through here can lie past it.
    return device > stampCap ? stampCap : device;
}

// Answers whether an arriving row may replace the local one. It is refused when its id is on the
// skip list, when the local row's update stamp is not older than the start of the run, or when the
// row was touched since that start. An id unknown to all three is accepted, which is how new rows
// come in.
bool ApplyContext::accept(const QString &collection, const QString &id, const LocalStamps *stamps) const
{
    const auto skipped = skip.constFind(collection);
    if (skipped != skip.cend() && skipped->contains(id)) {
        return false;
    }
    if (stamps) {
        const auto stamp = stamps->constFind(id);
        // Stamps are whole seconds, so the run start is cut to seconds too. With a start at 1000.7
        // s, a local stamp of 1000 refuses the arriving row: within the same second the local row
        // wins. A null stamp refuses nothing.
        if (stamp != stamps->cend() && stamp->has_value() && **stamp >= runStart.toSecsSinceEpoch()) {
            return false;
        }
    }
    const auto touchedRows = touched.constFind(collection);
    if (touchedRows != touched.cend()) {
        const auto touchedAt = touchedRows->constFind(id);
        // A touch in the run start's own millisecond is kept as well: an edit made while the run waits
        // on a clock that has not moved since it began carries exactly that time.
        if (touchedAt != touchedRows->cend() && *touchedAt >= runStart) {
            return false;
        }
    }
    return true;
}

// Unlike the other members, a missing id is an error and not a none, since without it the row can
// be neither matched, deleted nor written. An empty text passes.
QString requiredId(const Json &row)
{
    const auto found = row.find("id");
    if (found == row.end() || !found->is_string()) {
        throw PageFormatError("a row's \"id\" is missing or not a text");
    }
    return toQString(*found);
}

// None means absent or null. An empty text remains a value, so a value_or at the caller does not
// replace it.
std::optional<QString> textAt(const Json &row, std::string_view member)
{
    const Json *value = memberOf(row, member);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        wrongType(member, u"a text");
    }
    return toQString(*value);
}

// Whole numbers are accepted as well and come back as doubles.
std::optional<double> realAt(const Json &row, std::string_view member)
{
    const Json *value = memberOf(row, member);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_number()) {
        wrongType(member, u"a number");
    }
    return value->get<double>();
}

// Reads integers directly and falls back to a double for numbers with a fraction or exponent, so a
// value such as 15.0 is taken too. Going through a double for everything would lose digits of
// integers beyond 2^53.
std::optional<qint64> integerAt(const Json &row, std::string_view member)
{
    const Json *value = memberOf(row, member);
    if (!value) {
        return std::nullopt;
    }
    if (value->is_number_integer()) {
        // An unsigned value above the largest qint64 is held at that maximum; a plain cast would
        // turn it negative.
        return value->is_number_unsigned() ? qint64(std::min<quint64>(value->get<quint64>(), quint64(std::numeric_limits<qint64>::max())))
                                           : value->get<qint64>();
    }
    // The value is known to be present here, so realAt either throws for a non-number or answers a
    // number, and the result can be dereferenced.
    const std::optional<double> real = realAt(row, member);
    // 9.2e18 lies just under 2^63, about 9.223e18, so the cast below stays in range. Casting a
    // larger double to qint64 would be undefined.
    if (!std::isfinite(*real) || std::abs(*real) >= 9.2e18) {
        wrongType(member, u"a number an integer column holds");
    }
    // The fraction is cut towards zero: 3.9 gives 3 and -3.9 gives -3.
    return qint64(std::trunc(*real));
}

// A missing flag is false, but a number or text in its place, such as 1 or "true", throws and is
// not converted.
bool flagAt(const Json &row, std::string_view member)
{
    const Json *value = memberOf(row, member);
    if (!value) {
        return false;
    }
    if (!value->is_boolean()) {
        wrongType(member, u"a flag");
    }
    return value->get<bool>();
}

// Looks at presence alone and not at the type, so a "deletedAt" in any form other than null marks
// a row as deleted.
bool hasValue(const Json &row, std::string_view member)
{
    return memberOf(row, member) != nullptr;
}

// Counts UTF-16 code units, not visible characters. A text that already fits is returned
// unchanged.
QString cutToUnits(const QString &text, qsizetype units)
{
    if (text.size() <= units) {
        return text;
    }
    qsizetype end = units;
    // A character outside the basic plane takes two units. If a limit of 50 falls between them,
    // the cut moves back to 49, so that no lone half of a pair is stored. Reading text.at(end) is
    // within bounds because the text is longer than the limit.
    if (end > 0 && text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate()) {
        --end;
    }
    return text.left(end);
}

// References that are not disk paths are ruled out before the disk is asked. An empty file counts
// as absent, so a photo without content is not preferred over an arriving one.
bool localFileExists(const std::optional<QString> &reference)
{
    if (!reference || reference->isEmpty() || images::isServerPath(*reference) || reference->startsWith(u"http")) {
        return false;
    }
    const QFileInfo file(*reference);
    return file.isFile() && file.size() > 0;
}

// Decides which photo a cookbook has after a row arrives: the local pair, the arriving reference,
// or none. The choice depends on the disk, so the same row can give different results on two
// devices.
PhotoPair arrivingCover(const std::optional<QString> &arriving, const std::optional<PhotoPair> &local)
{
    const std::optional<QString> localPath = local ? local->imagePath : std::nullopt;
    const std::optional<QString> localServer = local ? local->imageServerPath : std::nullopt;
    // The reference is a plain path, which says nothing about a file on this device. The local
    // pair stays, but its path is dropped when it names a file that is no longer there; the server
    // path is kept either way.
    if (arriving && !images::isServerPath(*arriving) && !arriving->startsWith(u"http")) {
        const bool keepPath = isServerPath(localPath) || startsWithHttp(localPath) || localFileExists(localPath);
        return { keepPath ? localPath : std::nullopt, localServer };
    }
    // The local file stays when it is the file of the very server photo that arrives, or when
    // neither side knows a server photo, as with a cover not uploaded yet.
    const bool keepLocal = localFileExists(localPath) && ((isServerPath(arriving) && arriving == localServer) || (!arriving && !localServer));
    // With a local file F for server path S1, an arriving S1 gives F and S1, an arriving S2 gives
    // S2 for both fields, and an arriving null clears both. A local file F without a server path
    // survives an arriving null.
    PhotoPair pair;
    pair.imagePath = keepLocal ? localPath : arriving;
    if (isServerPath(arriving)) {
        pair.imageServerPath = arriving;
    } else if (keepLocal) {
        pair.imageServerPath = localServer;
    }
    return pair;
}

// Follows the same idea as arrivingCover with two stricter cases ahead of it: a reference that is
// not a remote photo leaves the local pair entirely as it is, without looking at the disk, and a
// null does not remove a local web photo.
PhotoPair arrivingRecipePhoto(const std::optional<QString> &arriving, const std::optional<PhotoPair> &local)
{
    // Anything but a server path or an https address would be a path of another device's disk, or
    // one the server chose: it never becomes this device's photo.
    if (arriving && !images::isRemotePhoto(*arriving)) {
        return local.value_or(PhotoPair {});
    }
    // A web photo is not sent (the row carries null for it), so a null from another device's edit
    // says nothing about it.
    if (!arriving && local && startsWithHttp(local->imagePath)) {
        return *local;
    }
    const std::optional<QString> localPath = local ? local->imagePath : std::nullopt;
    const std::optional<QString> localServer = local ? local->imageServerPath : std::nullopt;
    // A null removes a photo that had been uploaded, since localServer is then set, but leaves a
    // local file alone that the server was never told about.
    const bool keepLocal = localFileExists(localPath) && ((isServerPath(arriving) && arriving == localServer) || (!arriving && !localServer));
    PhotoPair pair;
    pair.imagePath = keepLocal ? localPath : arriving;
    if (isServerPath(arriving)) {
        pair.imageServerPath = arriving;
    } else if (keepLocal) {
        pair.imageServerPath = localServer;
    }
    return pair;
}

// Answers a stamp by id for the ids the table holds. An id missing from the result has no local
// row, and an entry holding none has a row with a null stamp; accept lets both through.
LocalStamps localStamps(Executor &executor, const QString &table, const QString &idColumn, const QString &stampColumn, const QStringList &ids)
{
    LocalStamps stamps;
    forEachSlice(ids, [&](const QString &inList, const SqlValues &values) {
        const QString sql = u"SELECT \"" % idColumn % u"\", \"" % stampColumn % u"\" FROM \"" % table % u"\" WHERE \"" % idColumn % u"\" IN " % inList;
        // The values are read by position, in the order of the SELECT: the id first, then the
        // stamp.
        for (const ResultRow &row : executor.select(sql, values)) {
            const SqlValue &stamp = row.values().at(1);
            stamps.insert(row.values().at(0).toText(), stamp.isNull() ? std::nullopt : std::optional<qint64>(stamp.toInteger()));
        }
    });
    return stamps;
}

// The entity is the collection's name on the wire, not the table's name. Rows that depend on the
// deleted one are removed before it. The answer says whether the entity is known, so it is true
// also when no row had the id.
bool carryOutDeletion(Executor &executor, QStringView entity, const QString &id)
{
    if (entity == u"cookbooks") {
        // The recipes go to the trash, where they can still be brought back; those already there keep
        // the time they were trashed. A recipe still live here may be one the deleting device never
        // held (made or edited elsewhere while the cookbook was being deleted), which the server then
        // keeps live in a cookbook no device has: the trashing is sent as this device's own edit of an
        // own cookbook's recipes, so every device ends with it in the trash. A shared cookbook's
        // recipes are the owner's and are not sent.
        const qint64 now = executor.clock().nowMillis() / 1000;
        // Has to be read before the cookbook's row is deleted below, as the owner is known from
        // that row alone. A cookbook not held here counts as not shared.
        const bool shared = executor.selectFirst(u"SELECT 1 FROM cookbooks WHERE id = ? AND shared_owner_id IS NOT NULL"_s, { id }).has_value();
        // When this device deleted the cookbook itself, its own recipes went to the trash then, and a
        // live one can only be a copy a page brought since: its trashing carries no edit of its own.
        // Stamped one second after that copy, it wins over the copy on the server but not over an
        // edit made elsewhere after it, which then comes here and goes to the trash in turn, instead
        // of being lost to the older copy held here. The journal marks the rows, as their stamps
        // alone may be older than the last push.
        const bool deletedHere = !shared && SyncJournal::hasDeletion(executor, JournalEntity::cookbooks, id);
        if (shared) {
            // Leaves updated_at as it was: the trashing of another owner's recipe is no edit by
            // this account.
            executor.execute(u"UPDATE recipes SET deleted_at = ? WHERE cookbook_id = ? AND deleted_at IS NULL"_s, { now, id });
        } else if (deletedHere) {
            // The ids are gathered before the update, because afterwards the rows no longer match
            // "deleted_at IS NULL" and could not be told from recipes trashed earlier.
            QStringList trashed;
            for (const ResultRow &row : executor.select(u"SELECT id FROM recipes WHERE cookbook_id = ? AND deleted_at IS NULL"_s, { id })) {
                trashed.append(row.value(u"id").toText());
            }
            // A copy stamped 1000 becomes 1001, so an edit made elsewhere at 1005 is still the
            // newer one. The time in the trash is the present moment all the same.
            executor.execute(u"UPDATE recipes SET deleted_at = ?, updated_at = updated_at + 1 WHERE cookbook_id = ? AND deleted_at IS NULL"_s, { now, id });
            SyncJournal::touchAsOwnEdit(executor, JournalEntity::recipes, trashed);
        } else {
            // Here the trashing is a real edit made now, so both columns take the same time.
            executor.execute(u"UPDATE recipes SET deleted_at = ?, updated_at = ? WHERE cookbook_id = ? AND deleted_at IS NULL"_s, { now, now, id });
        }
        deleteRow(executor, u"cookbooks", id);
    } else if (entity == u"recipes") {
        executor.execute(u"DELETE FROM recipe_tags WHERE recipe_id = ?"_s, { id });
        // Links are removed in both directions, so other recipes lose their link to this one too.
        // Removing outgoing links alone would leave rows that point at a recipe that is gone.
        executor.execute(u"DELETE FROM recipe_links WHERE source_recipe_id = ? OR linked_recipe_id = ?"_s, { id, id });
        executor.execute(u"DELETE FROM ingredients WHERE recipe_id = ?"_s, { id });
        executor.execute(u"DELETE FROM steps WHERE recipe_id = ?"_s, { id });
        deleteRow(executor, u"recipes", id);
    } else if (entity == u"shoppingLists") {
        executor.execute(u"DELETE FROM shopping_list_items WHERE list_id = ?"_s, { id });
        deleteRow(executor, u"shopping_lists", id);
    } else if (entity == u"shoppingListItems") {
        deleteRow(executor, u"shopping_list_items", id);
    } else if (entity == u"mealPlans") {
        deleteRow(executor, u"meal_plans", id);
    } else if (entity == u"tags") {
        // The tag's links go first, so that no recipe is left linked to a tag that does not exist.
        executor.execute(u"DELETE FROM recipe_tags WHERE tag_id = ?"_s, { id });
        deleteRow(executor, u"tags", id);
    } else if (entity == u"categories") {
        // From here on just the entity's own row is deleted; no statement is run for recipes or
        // items that name its id.
        deleteRow(executor, u"categories", id);
    } else if (entity == u"customCategories") {
        deleteRow(executor, u"custom_categories", id);
    } else if (entity == u"customCourses") {
        deleteRow(executor, u"custom_courses", id);
    } else if (entity == u"shoppingCategories") {
        deleteRow(executor, u"shopping_categories", id);
    } else {
        // An unknown entity changes nothing, and the caller learns of it from the answer.
        return false;
    }
    return true;
}

// Answers the number of rows written or deleted; refused and nameless rows do not count. The
// sharedOwners map gives the owner by cookbook id, and a cookbook absent from it gets no owner
// assigned in its record.
int upsertCookbooks(Executor &executor, const Json &value, const ApplyContext &context, const std::optional<QHash<QString, QString>> &sharedOwners)
{
    const QList<Json> rows = rowsOf(value);
    if (rows.isEmpty()) {
        return 0;
    }
    const QStringList ids = idsOf(rows);
    // Stamps and covers are read once, ahead of the loop. Should an id occur twice in the page,
    // both rows are judged against the state before the page, and the later one is written last.
    const LocalStamps stamps = localStamps(executor, u"cookbooks"_s, u"id"_s, u"updated_at"_s, ids);
    QHash<QString, PhotoPair> covers;
    forEachSlice(ids, [&](const QString &inList, const SqlValues &values) {
        for (const Cookbook &cookbook : CookbooksTable::select(executor, u"WHERE id IN "_s % inList, values)) {
            covers.insert(cookbook.id(), { cookbook.imagePath(), cookbook.imageServerPath() });
        }
    });
    int count = 0;
    for (const Json &row : rows) {
        const QString id = requiredId(row);
        if (!context.accept(u"cookbooks"_s, id, &stamps)) {
            continue;
        }
        // The deletion is looked at after accept, so a cookbook edited here during the run is not
        // deleted by an older page. It comes before the name check because a deleted row may
        // arrive without a name.
        if (hasValue(row, "deletedAt")) {
            carryOutDeletion(executor, u"cookbooks", id);
            ++count;
            continue;
        }
        const QString name = trimmedText(row, "name");
        if (name.isEmpty()) {
            continue;
        }
        const auto local = covers.constFind(id);
        const PhotoPair cover = arrivingCover(textAt(row, "imagePath"), local == covers.cend() ? std::nullopt : std::optional<PhotoPair>(*local));
        // A missing update time stays none and does not become the epoch. The stored null then
        // lets the next arriving row through accept.
        const std::optional<QDateTime> updatedAt = wire::optionalTimeAt(row, "updatedAt");
        CookbooksCompanion record;
        record.id = id;
        record.name = name;
        record.description = textAt(row, "description");
        record.imagePath = cover.imagePath;
        record.imageServerPath = cover.imageServerPath;
        // Stored as it came; in this collection the update time alone is moved to the device's
        // clock.
        record.createdAt = timeOr(row, "createdAt", epoch());
        record.updatedAt = updatedAt ? std::optional<QDateTime>(context.localize(*updatedAt)) : std::nullopt;
        // Rows with a "deletedAt" have left the loop above, so what is written here is live.
        record.deletedAt = std::nullopt;
        if (sharedOwners) {
            const auto owner = sharedOwners->constFind(id);
            // A cookbook outside the map leaves the field unassigned, which is different from
            // assigning none to it.
            if (owner != sharedOwners->cend()) {
                record.sharedOwnerId = *owner;
            }
        }
        CookbooksTable::upsert(executor, record);
        ++count;
    }
    return count;
}

namespace {

// The creation time of a small-table row, which is the stamp it travels with: a time of the device
// that made it, so it is stored on this device's clock as an update time is (the epoch that a seeded
// row arrives with stays the epoch). Stored as it came, a row made on a device whose clock is ahead
// would read here as created after every later push began, and be sent back on each run with a stamp
// that the server's skew correction puts ahead of every edit made since.
QDateTime arrivingCreation(const Json &row, const ApplyContext &context)
{
    const QDateTime created = timeOr(row, "createdAt", epoch());
    // Without the exception a skew of 5000 would turn the epoch into five seconds before it, and
    // the row would no longer read as seeded.
    return created == epoch() ? created : context.localize(created);
}

// The pattern of the five small collections: ids lose their owner prefix, the acceptance rule reads
// the touched times, a "deletedAt" deletes the row, and a blank name drops it.
template<typename Write>
int writeSmallRows(Executor &executor, const Json &value, const ApplyContext &context, QStringView collection, Write &&write)
{
    int count = 0;
    for (const Json &row : rowsOf(value)) {
        // The prefix is taken off before accept and the deletion, since the skip list, the touched
        // times and the tables are all looked up with the same local id.
        const QString id = wire::withoutOwner(requiredId(row));
        // No stamps are passed, as these collections have no update time to compare; the touched
        // times are what protects a local edit.
        if (!context.accept(collection.toString(), id)) {
            continue;
        }
        if (hasValue(row, "deletedAt")) {
            carryOutDeletion(executor, collection, id);
            ++count;
            continue;
        }
        const QString name = trimmedText(row, "name");
        if (name.isEmpty()) {
            continue;
        }
        if (write(row, id, name)) {
            ++count;
        }
    }
    return count;
}

// Serves custom categories and custom courses, whose companions have the same fields. Companion
// and TableT have to belong to the same table.
template<typename Companion, typename TableT>
int upsertCustomTaxonomy(Executor &executor, const Json &value, const ApplyContext &context, QStringView collection, const QString &defaultEmoji)
{
    return writeSmallRows(executor, value, context, collection, [&](const Json &row, const QString &id, const QString &name) {
        const std::optional<QString> cookbookId = textAt(row, "cookbookId");
        // A row that names no cookbook is dropped and not counted, as write answers false. The
        // cookbook id is stored as it came, without removing an owner.
        if (!cookbookId) {
            return false;
        }
        Companion record;
        record.id = id;
        record.cookbookId = *cookbookId;
        record.name = name;
        // The default replaces a missing or null emoji; an empty text is kept as empty.
        record.emoji = textAt(row, "emoji").value_or(defaultEmoji);
        record.sortOrder = integerAt(row, "sortOrder").value_or(0);
        record.createdAt = arrivingCreation(row, context);
        record.deletedAt = std::nullopt;
        TableT::upsert(executor, record);
        return true;
    });
}

} // namespace

// The record is built from the row alone: a member the row leaves out is written as its default
// and not kept from the local row. A missing "isHidden", for instance, makes a hidden category
// visible.
int upsertCategories(Executor &executor, const Json &value, const ApplyContext &context)
{
    return writeSmallRows(executor, value, context, u"categories", [&](const Json &row, const QString &id, const QString &name) {
        CategoriesCompanion record;
        record.id = id;
        // The name is trimmed before it is cut, so leading blanks do not use up the 50 units.
        record.name = cutToUnits(name, 50);
        record.sortOrder = integerAt(row, "sortOrder").value_or(0);
        record.isDefault = flagAt(row, "isDefault");
        record.isHidden = flagAt(row, "isHidden");
        record.createdAt = arrivingCreation(row, context);
        record.deletedAt = std::nullopt;
        CategoriesTable::upsert(executor, record);
        return true;
    });
}

// The last argument is the emoji for rows that bring none. Names are not shortened here, unlike
// those of the plain categories.
int upsertCustomCategories(Executor &executor, const Json &value, const ApplyContext &context)
{
    return upsertCustomTaxonomy<CustomCategoriesCompanion, CustomCategoriesTable>(executor, value, context, u"customCategories", u"\U0001F3F7\uFE0F"_s);
}

int upsertCustomCourses(Executor &executor, const Json &value, const ApplyContext &context)
{
    return upsertCustomTaxonomy<CustomCoursesCompanion, CustomCoursesTable>(executor, value, context, u"customCourses", u"\U0001F37D\uFE0F"_s);
}

// The tags are stored under ids without their owner, the same form that writeTagLinks looks for
// when it links a recipe of the account.
int upsertTags(Executor &executor, const Json &value, const ApplyContext &context)
{
    return writeSmallRows(executor, value, context, u"tags", [&](const Json &row, const QString &id, const QString &name) {
        TagsCompanion record;
        record.id = id;
        record.name = name;
        record.color = textAt(row, "color");
        record.icon = textAt(row, "icon");
        record.sortOrder = integerAt(row, "sortOrder").value_or(0);
        record.isBuiltIn = flagAt(row, "isBuiltIn");
        record.createdAt = arrivingCreation(row, context);
        record.deletedAt = std::nullopt;
        TagsTable::upsert(executor, record);
        return true;
    });
}

// Stores the ids without their owner; upsertShoppingListItems takes the owner off its category
// references in the same way, so the two match.
int upsertShoppingCategories(Executor &executor, const Json &value, const ApplyContext &context)
{
    return writeSmallRows(executor, value, context, u"shoppingCategories", [&](const Json &row, const QString &id, const QString &name) {
        ShoppingCategoriesCompanion record;
        record.id = id;
        record.name = cutToUnits(name, 50);
        record.iconName = textAt(row, "iconName");
        record.sortOrder = integerAt(row, "sortOrder").value_or(0);
        record.isDefault = flagAt(row, "isDefault");
        record.isHidden = flagAt(row, "isHidden");
        record.createdAt = arrivingCreation(row, context);
        record.deletedAt = std::nullopt;
        ShoppingCategoriesTable::upsert(executor, record);
        return true;
    });
}

namespace {

// The pattern of the collections with an update time of their own: local stamps, a "deletedAt" that
// deletes, and write answering whether the row was written.
template<typename Write>
int writeStampedRows(Executor &executor, const Json &value, const ApplyContext &context, QStringView collection, const QString &table, Write &&write)
{
    const QList<Json> rows = rowsOf(value);
    if (rows.isEmpty()) {
        return 0;
    }
    // The collection is the wire's name and the table the database's, as in "mealPlans" and
    // "meal_plans"; accept and the deletion need the first, the look-up of stamps the second. The
    // ids keep whatever prefix they have.
    const LocalStamps stamps = localStamps(executor, table, u"id"_s, u"updated_at"_s, idsOf(rows));
    int count = 0;
    for (const Json &row : rows) {
        const QString id = requiredId(row);
        if (!context.accept(collection.toString(), id, &stamps)) {
            continue;
        }
        // Comes ahead of write, so a deleted row needs none of the members that a live one must
        // have.
        if (hasValue(row, "deletedAt")) {
            carryOutDeletion(executor, collection, id);
            ++count;
            continue;
        }
        if (write(row, id)) {
            ++count;
        }
    }
    return count;
}

} // namespace

int upsertMealPlans(Executor &executor, const Json &value, const ApplyContext &context)
{
    return writeStampedRows(executor, value, context, u"mealPlans", u"meal_plans"_s, [&](const Json &row, const QString &id) {
        // A plan without a date is dropped: the epoch fallback below would otherwise place it in
        // 1970.
        if (!hasValue(row, "date")) {
            return false;
        }
        MealPlansCompanion record;
        record.id = id;
        record.date = timeOr(row, "date", epoch());
        record.time = wire::optionalTimeAt(row, "time");
        record.name = textAt(row, "name");
        record.mealType = textAt(row, "mealType").value_or(u"Dinner"_s);
        record.customMeal = textAt(row, "customMeal");
        record.recipeId = textAt(row, "recipeId");
        record.notes = textAt(row, "notes");
        record.cardColor = textAt(row, "cardColor");
        // Uses find and not memberOf, because absent and null differ here. An absent member leaves
        // the record's servings unassigned, while null or an unusable value assigns none.
        if (const auto servings = row.find("servings"); servings != row.end()) {
            record.servings = servingsFrom(*servings);
        }
        record.alertEnabled = flagAt(row, "alertEnabled");
        record.alertSent = flagAt(row, "alertSent");
        record.createdAt = timeOr(row, "createdAt", epoch());
        // The update time alone is shifted for the skew; the date and time of the meal are what
        // the user planned and stay as sent. A missing update time falls back to the epoch and so
        // reads as very old.
        record.updatedAt = context.localize(timeOr(row, "updatedAt", epoch()));
        record.deletedAt = std::nullopt;
        MealPlansTable::upsert(executor, record);
        return true;
    });
}

int upsertShoppingLists(Executor &executor, const Json &value, const ApplyContext &context)
{
    return writeStampedRows(executor, value, context, u"shoppingLists", u"shopping_lists"_s, [&](const Json &row, const QString &id) {
        const QString name = trimmedText(row, "name");
        ShoppingListsCompanion record;
        record.id = id;
        // A list without a name is kept under a fallback name and not dropped as a nameless
        // cookbook or item is. Dropping it would leave its items without their list.
        record.name = name.isEmpty() ? u"Shopping List"_s : cutToUnits(name, 100);
        record.color = textAt(row, "color");
        record.isDefault = flagAt(row, "isDefault");
        record.createdAt = timeOr(row, "createdAt", epoch());
        record.updatedAt = context.localize(timeOr(row, "updatedAt", epoch()));
        record.deletedAt = std::nullopt;
        ShoppingListsTable::upsert(executor, record);
        return true;
    });
}

int upsertShoppingListItems(Executor &executor, const Json &value, const ApplyContext &context)
{
    return writeStampedRows(executor, value, context, u"shoppingListItems", u"shopping_list_items"_s, [&](const Json &row, const QString &id) {
        const std::optional<QString> listId = textAt(row, "listId");
        const QString name = trimmedText(row, "name");
        // An item needs a list and a name. Whether that list is held here is not checked.
        if (!listId || name.isEmpty()) {
            return false;
        }
        const std::optional<QString> category = textAt(row, "shoppingCategoryId");
        ShoppingListItemsCompanion record;
        record.id = id;
        record.listId = *listId;
        record.name = cutToUnits(name, 200);
        record.quantity = textAt(row, "quantity");
        record.unit = textAt(row, "unit");
        // The owner is taken off so that the reference equals the id under which the shopping
        // category is stored; listId and recipeId are stored as they came.
        record.shoppingCategoryId = category ? std::optional<QString>(wire::withoutOwner(*category)) : std::nullopt;
        record.isChecked = flagAt(row, "isChecked");
        record.isFavorite = flagAt(row, "isFavorite");
        record.useCount = integerAt(row, "useCount").value_or(0);
        record.note = textAt(row, "note");
        record.sortOrder = integerAt(row, "sortOrder").value_or(0);
        record.recipeId = textAt(row, "recipeId");
        record.createdAt = timeOr(row, "createdAt", epoch());
        record.updatedAt = context.localize(timeOr(row, "updatedAt", epoch()));
        record.deletedAt = std::nullopt;
        ShoppingListItemsTable::upsert(executor, record);
        return true;
    });
}

namespace {

// The list a recipe row names under the first member present, or the second when the first is not;
// a value that is there and not an array fails the page.
const Json *childList(const Json &row, std::string_view first, std::string_view second)
{
    // Presence decides and not content: an empty array under the first name wins over a filled one
    // under the second. A null under the first counts as absent. A null answer means the row says
    // nothing about the list, and the caller leaves the stored links alone.
    const Json *list = memberOf(row, first);
    std::string_view member = first;
    if (!list) {
        list = memberOf(row, second);
        member = second;
    }
    if (list && !list->is_array()) {
        wrongType(member, u"a list");
    }
    return list;
}

// What is known about a recipe's step photos before its steps are replaced. It has to be gathered
// first, because writeSteps deletes the rows it is read from.
struct LocalStepPhotos
{
    // Local photo files of steps that were uploaded, by server path.
    QHash<QString, QString> byServerPath;
    // The photos of the steps, by step id: the local file of a step not uploaded, and every step's
    // pair for an arriving reference that is not taken.
    QHash<QString, QString> fileByStepId;
    // Holds an entry for every stored step, whereas the other two maps take a step only if its
    // file exists on disk.
    QHash<QString, PhotoPair> pairByStepId;
};

void writeIngredients(Executor &executor, const QString &recipeId, const Json &list)
{
    // The list replaces what is stored, so ingredients missing from it disappear, and an empty
    // array leaves the recipe with none.
    executor.execute(u"DELETE FROM ingredients WHERE recipe_id = ?"_s, { recipeId });
    qint64 written = 0;
    for (const Json &element : list) {
        if (!element.is_object()) {
            continue;
        }
        const std::optional<QString> id = textAt(element, "id");
        const QString name = trimmedText(element, "name");
        if (!id || name.isEmpty()) {
            continue;
        }
        IngredientsCompanion record;
        record.id = *id;
        record.recipeId = recipeId;
        // Without a sort order the ingredient takes the number written so far. If the second of
        // three elements is skipped, the first gets 0 and the third gets 1, with no gap.
        record.sortOrder = integerAt(element, "sortOrder").value_or(written);
        record.amount = textAt(element, "amount");
        record.unit = textAt(element, "unit");
        record.name = cutToUnits(name, 200);
        record.notes = textAt(element, "notes");
        IngredientsTable::upsert(executor, record);
        ++written;
    }
}

// Replaces the steps of one recipe as writeIngredients does, and in addition carries local photo
// files over to the new rows, which the page itself knows nothing about.
void writeSteps(Executor &executor, const QString &recipeId, const Json &list, const LocalStepPhotos &local)
{
    executor.execute(u"DELETE FROM steps WHERE recipe_id = ?"_s, { recipeId });
    qint64 written = 0;
    for (const Json &element : list) {
        if (!element.is_object()) {
            continue;
        }
        const std::optional<QString> id = textAt(element, "id");
        const std::optional<QString> instruction = textAt(element, "instruction");
        // The instruction has to be present but may be empty, so a step with just a photo is kept.
        if (!id || !instruction) {
            continue;
        }
        const std::optional<QString> arriving = textAt(element, "imagePath");
        PhotoPair photo;
        if (arriving && images::isServerPath(*arriving)) {
            // If a local file is known for that server path, the step uses the file and keeps the
            // path beside it; otherwise the server path fills both fields. The look-up goes by
            // path and not by step, so the file is found even if the step has a new id.
            photo = { local.byServerPath.value(*arriving, *arriving), arriving };
        } else if (arriving && !images::isRemotePhoto(*arriving)) {
            // Another device's file path, or one the server chose: the step keeps its own photo.
            photo = local.pairByStepId.value(*id);
        } else if (arriving) {
            // A web address has no copy on the sync server, so the server path stays none.
            photo = { arriving, std::nullopt };
        } else if (const auto file = local.fileByStepId.constFind(*id); file != local.fileByStepId.cend()) {
            // The row names no photo. A file that was never uploaded is kept, since the other
            // device could not know of it; a photo that had a server path is not in this map and
            // so is removed.
            photo = { *file, std::nullopt };
        }
        StepsCompanion record;
        record.id = *id;
        record.recipeId = recipeId;
        record.sortOrder = integerAt(element, "sortOrder").value_or(written);
        record.instruction = *instruction;
        record.durationMinutes = integerAt(element, "durationMinutes");
        record.imagePath = photo.imagePath;
        record.imageServerPath = photo.imageServerPath;
        record.notes = textAt(element, "notes");
        StepsTable::upsert(executor, record);
        ++written;
    }
}

// Replaces the recipe's tag links. An element may be the tag's id itself or an object with a
// "tagId"; any other element is passed over.
void writeTagLinks(Executor &executor, const QString &recipeId, const Json &list, bool sharedCookbook, const QSet<QString> &localTags)
{
    executor.execute(u"DELETE FROM recipe_tags WHERE recipe_id = ?"_s, { recipeId });
    for (const Json &element : list) {
        std::optional<QString> tagId;
        if (element.is_string()) {
            tagId = toQString(element);
        } else if (element.is_object()) {
            tagId = textAt(element, "tagId");
        }
        if (!tagId) {
            continue;
        }
        // A shared cookbook's recipes name the owner's tags as the owner sent them.
        const QString linked = sharedCookbook ? *tagId : wire::withoutOwner(*tagId);
        // For the account's own recipes a tag not held here gets no link. In a shared cookbook the
        // check does not apply, as the owner's tags need not be in the local table.
        if (!sharedCookbook && !localTags.contains(linked)) {
            continue;
        }
        RecipeTagsCompanion record;
        record.recipeId = recipeId;
        record.tagId = linked;
        // Two elements can name the same tag, also once the owner is taken off. Ignore lets the
        // second pass without an error.
        RecipeTagsTable::insert(executor, record, OnConflict::Ignore);
    }
}

void writeRecipeLinks(Executor &executor, const QString &recipeId, const Json &list)
{
    // Clears the links that start from this recipe. Links from other recipes to it belong to those
    // recipes' rows and stay.
    executor.execute(u"DELETE FROM recipe_links WHERE source_recipe_id = ?"_s, { recipeId });
    for (const Json &element : list) {
        if (!element.is_object()) {
            continue;
        }
        const std::optional<QString> ingredientId = textAt(element, "ingredientId");
        const std::optional<QString> linkedRecipeId = textAt(element, "linkedRecipeId");
        if (!ingredientId || !linkedRecipeId) {
            continue;
        }
        RecipeLinksCompanion record;
        record.sourceRecipeId = recipeId;
        record.ingredientId = *ingredientId;
        record.linkedRecipeId = *linkedRecipeId;
        // A link without a scale uses the linked recipe at its full amount, a factor of 1.
        record.scale = realAt(element, "scale").value_or(1.0);
        record.sortOrder = integerAt(element, "sortOrder").value_or(0);
        RecipeLinksTable::upsert(executor, record);
    }
}

} // namespace

// First reads everything local that the merge needs (recipes, tags, step photos), then writes row
// by row. A "deletedAt" does not delete the recipe as in the other collections but is stored,
// which puts it in the trash. No sharedCookbooks means that all the rows are treated as the
// account's own.
int upsertRecipes(
    Executor &executor, const Json &value, const ApplyContext &context, const QSet<QString> &skipRecipeIds, const std::optional<QSet<QString>> &sharedCookbooks)
{
    const QList<Json> rows = rowsOf(value);
    if (rows.isEmpty()) {
        return 0;
    }
    const QStringList ids = idsOf(rows);
    QHash<QString, Recipe> localRecipes;
    LocalStamps stamps;
    forEachSlice(ids, [&](const QString &inList, const SqlValues &values) {
        for (const Recipe &recipe : RecipesTable::select(executor, u"WHERE id IN "_s % inList, values)) {
            // The full recipes are needed for their photos and view times anyway, so the stamps
            // come from them and not from a second query through localStamps. They are cut to
            // seconds, as accept expects.
            stamps.insert(recipe.id(), recipe.updatedAt().toSecsSinceEpoch());
            localRecipes.insert(recipe.id(), recipe);
        }
    });
    QSet<QString> localTags;
    // Read once for the whole page: a tag stored after this point is not seen, and links to it
    // would be left out.
    for (const ResultRow &row : executor.select(u"SELECT id FROM tags"_s)) {
        localTags.insert(row.values().at(0).toText());
    }
    QStringList withSteps;
    for (qsizetype index = 0; index < rows.size(); ++index) {
        // Photos are looked up just for recipes whose steps are going to be replaced; the others
        // keep their step rows untouched. The test matches the one ahead of writeSteps below.
        if (const Json *steps = memberOf(rows.at(index), "steps"); steps && steps->is_array()) {
            withSteps.append(ids.at(index));
        }
    }
    QHash<QString, LocalStepPhotos> stepPhotos;
    forEachSlice(withSteps, [&](const QString &inList, const SqlValues &values) {
        for (const Step &step : StepsTable::select(executor, u"WHERE recipe_id IN "_s % inList, values)) {
            LocalStepPhotos &photos = stepPhotos[step.recipeId()];
            // Inserted before the file check, as the pair is wanted even when its path is a server
            // path or a web address.
            photos.pairByStepId.insert(step.id(), { step.imagePath(), step.imageServerPath() });
            if (!localFileExists(step.imagePath())) {
                continue;
            }
            // An uploaded file is found again by its server path, one not uploaded by its step's
            // id. A step goes into one of the two maps, never into both.
            if (step.imageServerPath()) {
                photos.byServerPath.insert(*step.imageServerPath(), *step.imagePath());
            } else {
                photos.fileByStepId.insert(step.id(), *step.imagePath());
            }
        }
    });

    int count = 0;
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const Json &row = rows.at(index);
        const QString &id = ids.at(index);
        if (skipRecipeIds.contains(id) || !context.accept(u"recipes"_s, id, &stamps)) {
            continue;
        }
        const std::optional<QString> cookbookId = textAt(row, "cookbookId");
        const std::optional<QString> title = textAt(row, "title");
        // An empty title is accepted; a missing one drops the row together with its ingredients,
        // steps, tags and links.
        if (!cookbookId || !title) {
            continue;
        }
        const auto local = localRecipes.constFind(id);
        const bool hasLocal = local != localRecipes.cend();
        const PhotoPair photo = arrivingRecipePhoto(
            textAt(row, "imagePath"), hasLocal ? std::optional<PhotoPair>(PhotoPair { local->imagePath(), local->imageServerPath() }) : std::nullopt);
        std::optional<QDateTime> lastViewed = wire::optionalTimeAt(row, "lastViewedAt");
        // The later view wins: a local 10:00 against an arriving 09:00 keeps 10:00. A row that
        // brings no view time does not erase the local one.
        if (hasLocal && local->lastViewedAt() && (!lastViewed || *local->lastViewedAt() > *lastViewed)) {
            lastViewed = local->lastViewedAt();
        }

        RecipesCompanion record;
        record.id = id;
        record.cookbookId = *cookbookId;
        record.title = *title;
        record.description = textAt(row, "description");
        record.servings = textAt(row, "servings");
        record.prepTimeMinutes = integerAt(row, "prepTimeMinutes");
        record.cookTimeMinutes = integerAt(row, "cookTimeMinutes");
        record.sourceUrl = textAt(row, "sourceUrl");
        record.imagePath = photo.imagePath;
        record.imageServerPath = photo.imageServerPath;
        record.courseId = textAt(row, "courseId");
        record.categoryId = textAt(row, "categoryId");
        record.rating = integerAt(row, "rating");
        record.notes = textAt(row, "notes");
        record.nutritionJson = textAt(row, "nutritionJson");
        record.isFavorite = flagAt(row, "isFavorite");
        record.isPinned = flagAt(row, "isPinned");
        // Taken from the row in both directions, so a row without it brings a recipe back out of
        // the trash.
        record.deletedAt = wire::optionalTimeAt(row, "deletedAt");
        record.lastViewedAt = lastViewed;
        record.createdAt = timeOr(row, "createdAt", epoch());
        record.updatedAt = context.localize(timeOr(row, "updatedAt", epoch()));
        // The recipe is written before its parts, which all name its id.
        RecipesTable::upsert(executor, record);
        ++count;

        // An absent list leaves the stored ingredients alone, while an empty array removes them.
        if (const Json *ingredients = memberOf(row, "ingredients"); ingredients && ingredients->is_array()) {
            writeIngredients(executor, id, *ingredients);
        }
        if (const Json *steps = memberOf(row, "steps"); steps && steps->is_array()) {
            // A recipe without stored steps has no entry, and value answers empty maps for it.
            writeSteps(executor, id, *steps, stepPhotos.value(id));
        }
        if (const Json *tags = childList(row, "recipeTags", "tags")) {
            // The cookbook id of the arriving row decides whether the tags are the owner's, not
            // the cookbook the recipe was in before.
            writeTagLinks(executor, id, *tags, sharedCookbooks && sharedCookbooks->contains(*cookbookId), localTags);
        }
        if (const Json *links = childList(row, "sourceLinks", "recipeLinks")) {
            writeRecipeLinks(executor, id, *links);
        }
    }
    return count;
}

} // namespace bw::sync::apply
