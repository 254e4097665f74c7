#pragma once

#include "app/services/import/files/readers/apprecipemappers.h"
#include "app/services/import/files/readers/fileimportresult.h"
#include "app/services/import/files/readers/importsupport.h"

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The one way in from a picked file: which reader gets it, by the name's extension, the magic bytes
// and, for text, its first characters; archives of another program or of loose recipe files in
// folders; and the photos moved out of the records into files, so that only paths travel back.
namespace bw::fileimport {

// What the dispatcher uses of the recipe import engine, as functions so that a test can put a
// reader of its own in one place. current() is the engine's own readers.
struct FileImportEngine
{
    // The recipes of a text read as a file of that name, the road chosen by its last extension, at
    // most maxRecipes of them; may throw on malformed input.
    std::function<QList<ImportedRecipe>(const QString &text, const QString &fileName, qsizetype maxRecipes)> parseFile;
    RecipeObjectMapper paprikaRecipe;
    RecipeObjectMapper melaRecipe;
    // A built-in course id for a course word, or nothing.
    std::function<std::optional<QString>(const QString &word)> courseId;

    // RecipeImportEngine's readers: parseFromFileBulk (each recipe named after the file it came from
    // unless it names its own), parsePaprikaRecipe and parseMelaRecipe, and the course words.
    [[nodiscard]] static FileImportEngine current();
};

// Whether a file of this name is one the dispatcher reads, by its last extension in any letter case:
// what a file handed to the program from outside must be to reach the file import.
[[nodiscard]] bool hasKnownExtension(const QString &fileName);

class FileImportDispatcher
{
public:
    // The most any archive budget unpacks; a larger file is refused unread.
    static constexpr qint64 MaxFileSize = 1'073'741'824;
    // The most recipes one import takes from a file, what its preview can show and save; a file with
    // more gives the first of them and says so (FileRecipes::overRecipeCap), and its readers stop there.
    static constexpr qsizetype MaxRecipes = 20'000;

    explicit FileImportDispatcher(FileImportEngine engine = FileImportEngine::current());

    // Reads the file on a worker of its own and answers its recipes, with inline photos written into
    // photoFolder when one is given. Throws FileImportException (ZipTooLargeException included) as
    // the worker threw it; any other failure of a reader passes unchanged.
    [[nodiscard]] QCoro::Task<FileImportResult> importFile(QString fileName, QString path, std::optional<QString> photoFolder) const;

    // The worker's work, on the calling thread.
    [[nodiscard]] FileImportResult importPath(const QString &fileName, const QString &path, const std::optional<QString> &photoFolder) const;
    [[nodiscard]] FileImportResult importBytes(const QByteArray &bytes, const QString &fileName) const;

    // Writes each recipe's inline photo into folder as "photo_<position>" with the picture's extension
    // and points the recipe at it; a photo that does not decode or is no known picture stays inline.
    // Throws FileImportException Unreadable when the folder or a file cannot be written.
    static void photosToFiles(QList<ImportedRecipe> &recipes, const QString &folder);

private:
    class FileBytes;
    class Run;
    [[nodiscard]] FileImportResult importFrom(FileBytes &file, const QString &fileName) const;

    FileImportEngine m_engine;
};

} // namespace bw::fileimport
