#pragma once

#include "app/utils/jsonfwd.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

// What a restore writes into the library inside its one transaction: the placement of the cookbooks,
// the custom taxonomy and tags, the recipes with their rows, the sub-recipe links, the shopping lists
// and the planned meals. Everything here runs on the database worker, in the caller's transaction.
namespace bw {
class Clock;
class Executor;
} // namespace bw

namespace bw::backup {

// A value of the backup document that the restore cannot take: a required value missing, or a value
// of the wrong JSON type. The message names where it is.
class BackupFormatError : public std::runtime_error
{
public:
    explicit BackupFormatError(const QString &message);
};

// A photo carried as Base64 text, written to a file after the transaction has committed.
struct InlinePhoto
{
    enum class Owner { Cookbook, Recipe, Step };

    Owner owner = Owner::Recipe;
    // The id of the row whose image path takes the file.
    QString rowId;
    // The text inside the document, which outlives the restore's use of it.
    const std::string *base64 = nullptr;
};

// What the transaction wrote, for the steps after it and the outcome.
struct RestoreWritten
{
    int cookbooksRestored = 0;
    int recipesRestored = 0;
    int duplicatesSkipped = 0;
    int shoppingListsRestored = 0;
    int mealPlansRestored = 0;
    int tagsRestored = 0;
    std::optional<QString> lastCookbookPlaced;
    std::optional<QString> lastCookbookWithRecipes;
    std::optional<QString> lastCookbookWithDuplicates;
    // In the order queued.
    QList<InlinePhoto> inlinePhotos;
    // The unpacked archive files that restored rows took as their photo.
    QSet<QString> usedPhotos;
};

// Told, on the worker, once a batch of recipe entries has been written: the entries numbered
// firstDone to lastDone (counted from 1) out of total.
using RestoreBatchDone = std::function<void(int firstDone, int lastDone, int total)>;

// Writes the document (a JSON object) into the library; must run inside a transaction, which a throw
// rolls back. photosByArchivePath maps photo paths inside the backup to their unpacked files. Throws
// BackupFormatError for a document it cannot take and DatabaseError for a write the library refuses.
[[nodiscard]] RestoreWritten writeBackup(
    Executor &executor, const Json &document, const QHash<QString, QString> &photosByArchivePath, const Clock &clock, const RestoreBatchDone &batchDone);

// A time as the documents write it: ISO-8601, local time when it names no zone, a fraction of 1 to 6
// digits. Nothing for any other text.
[[nodiscard]] std::optional<QDateTime> parseBackupTime(const QString &text);

// A list name as the restore writes it: cut to fit, with " (imported)" when the name is taken. The cut
// counts UTF-16 units and never separates the halves of a surrogate pair.
[[nodiscard]] QString restoredListName(const QString &trimmedName, bool taken);

} // namespace bw::backup
