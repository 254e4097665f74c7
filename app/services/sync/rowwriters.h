#pragma once

#include "app/services/sync/synctypes.h"
#include "app/utils/json.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <string_view>

namespace bw {
class Executor;
}

// The writers of the synchronised collections: each turns the arriving rows of one collection of a
// pulled page into upserts and deletions of its local table, inside the page's transaction, and
// answers how many rows it applied.
namespace bw::sync::apply {

// A member of an arriving page that holds another JSON type than the one it is read as: the page is
// not applied at all.
class PageFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Local update times of one collection by row id, in whole seconds since 1970 (null when the row has
// none); rows without a local row are absent.
using LocalStamps = QHash<QString, std::optional<qint64>>;

// What every writer of one page is handed.
struct ApplyContext
{
    // Rows never written from this page, by collection name.
    IdsByCollection skip;
    // When the calling run started, on this device's clock.
    QDateTime runStart;
    // The server's clock minus this device's, measured for this page.
    qint64 skewMillis = 0;
    // No update time written is later than this: the run start minus 4 s.
    QDateTime stampCap;
    // The journal's touched times of the five small collections and the recipes, by collection name
    // and row id.
    QHash<QString, QHash<QString, QDateTime>> touched;

    // The device time to store for a server update time: less the skew, but never after stampCap.
    [[nodiscard]] QDateTime localize(const QDateTime &serverTime) const;
    // Whether an arriving row may overwrite the local one: not skipped, the local row not stamped in
    // the run start's second or later, and not touched after the run start.
    [[nodiscard]] bool accept(const QString &collection, const QString &id, const LocalStamps *stamps = nullptr) const;
};

// Typed readers of an arriving row. Absent and null give nothing (or the default); a member of
// another JSON type throws PageFormatError.
[[nodiscard]] QString requiredId(const Json &row);
[[nodiscard]] std::optional<QString> textAt(const Json &row, std::string_view member);
// A number truncated toward zero.
[[nodiscard]] std::optional<qint64> integerAt(const Json &row, std::string_view member);
[[nodiscard]] std::optional<double> realAt(const Json &row, std::string_view member);
[[nodiscard]] bool flagAt(const Json &row, std::string_view member);
// Whether the member is there and not null.
[[nodiscard]] bool hasValue(const Json &row, std::string_view member);

// The first units UTF-16 units of the text, one fewer when the cut would split a surrogate pair.
[[nodiscard]] QString cutToUnits(const QString &text, qsizetype units);
// A reference that is no server photo path and no web address and names an existing, non-empty file.
[[nodiscard]] bool localFileExists(const std::optional<QString> &reference);

// The photo pair (image path, image server path) a row is written with.
struct PhotoPair
{
    std::optional<QString> imagePath;
    std::optional<QString> imageServerPath;
};
// A cookbook's cover from the arriving "imagePath" and the local row's pair (none when there is no
// local row).
[[nodiscard]] PhotoPair arrivingCover(const std::optional<QString> &arriving, const std::optional<PhotoPair> &local);
// A recipe's photo: only server paths and https addresses are taken from another device; a local web
// photo survives an arriving null.
[[nodiscard]] PhotoPair arrivingRecipePhoto(const std::optional<QString> &arriving, const std::optional<PhotoPair> &local);

// The local stamps of the ids, read in slices of 500.
[[nodiscard]] LocalStamps localStamps(Executor &executor, const QString &table, const QString &idColumn, const QString &stampColumn, const QStringList &ids);

// Carries out the deletion of one row of a synchronised collection with what hangs on it; false for
// a collection that is not synchronised.
bool carryOutDeletion(Executor &executor, QStringView entity, const QString &id);

int upsertCookbooks(Executor &executor, const Json &value, const ApplyContext &context, const std::optional<QHash<QString, QString>> &sharedOwners);
int upsertCategories(Executor &executor, const Json &value, const ApplyContext &context);
int upsertCustomCategories(Executor &executor, const Json &value, const ApplyContext &context);
int upsertCustomCourses(Executor &executor, const Json &value, const ApplyContext &context);
int upsertTags(Executor &executor, const Json &value, const ApplyContext &context);
int upsertShoppingCategories(Executor &executor, const Json &value, const ApplyContext &context);
int upsertRecipes(Executor &executor,
    const Json &value,
    const ApplyContext &context,
    const QSet<QString> &skipRecipeIds,
    const std::optional<QSet<QString>> &sharedCookbooks);
int upsertMealPlans(Executor &executor, const Json &value, const ApplyContext &context);
int upsertShoppingLists(Executor &executor, const Json &value, const ApplyContext &context);
int upsertShoppingListItems(Executor &executor, const Json &value, const ApplyContext &context);

} // namespace bw::sync::apply
