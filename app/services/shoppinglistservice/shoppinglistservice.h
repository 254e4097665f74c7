#pragma once

#include "app/database/tables/shoppinglists.h"
#include "app/platform/systemshare.h"
#include "app/utils/json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

namespace bw {

class AppDatabase;
class Clock;

// One list as the exports read it: its row and its items by name in SQLite's default text order
// (byte order of UTF-8, so "Banana" comes before "apple").
struct ShoppingListExportRows
{
    ShoppingList list;
    QList<ShoppingListItem> items;
};

// The answer of an import. The messages are fixed English; the screen shows catalogue texts instead.
struct ImportListResult
{
    // The list and all of its items were written.
    bool success = false;
    // "Imported {count} items", the invalid-type message, or "Import failed: " and the error.
    QString message;
    std::optional<QString> listId;
    std::optional<QString> listName;
    // The items read from the file on success, else 0.
    int itemCount = 0;
    // The object's "type" is not "shopping_list"; nothing was written.
    bool wrongType = false;
    // What stopped the import.
    std::optional<QString> error;
};

// What reading an import file gave: the decoded top-level object, or why there is none.
struct ShoppingListFile
{
    std::optional<Json> document;
    QString error;
};

// A shopping list as a plain-text, Markdown or JSON document, written into the temporary folder and
// handed to the share facility, and the JSON document read back as a new list. The documents are pure
// functions of the rows; the reading is one database job, and an import is one transaction: the whole
// file is checked before anything is written, so a bad item writes no list at all.
class ShoppingListService
{
public:
    // Files larger than this are refused before they are read.
    static constexpr qint64 maxImportBytes = 16 * 1024 * 1024;
    // A list's name is at most 100 characters; the suffix of an imported one counts.
    static constexpr qsizetype maxListNameLength = 100;

    ShoppingListService(AppDatabase &database, const Clock &clock);

    // The list and its items in one job; throws when no list has the id or the database fails.
    [[nodiscard]] QCoro::Task<ShoppingListExportRows> readList(QString listId);
    [[nodiscard]] QCoro::Task<QString> exportAsText(QString listId);
    [[nodiscard]] QCoro::Task<QString> exportAsMarkdown(QString listId);
    // The export object, not yet encoded, stamped with the clock's local time.
    [[nodiscard]] QCoro::Task<Json> exportAsJson(QString listId);

    // Writes the export of the format ("txt", "md", anything else for JSON) to "shopping_list.<ext>" in
    // the folder and hands it over with the subject "Shopping List". Never throws: a failure to read,
    // to write or of the facility answers Failed with its text.
    [[nodiscard]] QCoro::Task<FileShareResult> shareAsFile(QString listId, QString format, QRectF origin, SystemShare &share, QString folder);

    // Writes a new list from an export object; unnamedList names a list whose file gives it no name.
    // Never throws.
    [[nodiscard]] QCoro::Task<ImportListResult> importFromJson(Json document, QString unnamedList);

    // Reads an export file on the thread pool: at most maxImportBytes, strict UTF-8, one JSON object.
    [[nodiscard]] static QCoro::Task<ShoppingListFile> readImportFile(QString path);

    [[nodiscard]] static QString textExport(const ShoppingListExportRows &rows);
    [[nodiscard]] static QString markdownExport(const ShoppingListExportRows &rows);
    [[nodiscard]] static Json jsonExport(const ShoppingListExportRows &rows, qint64 exportedAtMicros);
    // "shopping_list.txt", "shopping_list.md" or "shopping_list.json".
    [[nodiscard]] static QString exportFileName(const QString &format);

private:
    AppDatabase &m_database;
    const Clock &m_clock;
};

} // namespace bw
