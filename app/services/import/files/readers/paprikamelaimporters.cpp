// Paprika's and Mela's containers: their archives, their compression and the matching of Paprika's
// pictures. What the JSON objects mean is the mappers' business.

#include "app/services/import/engine/text/importtext.h"
#include "app/services/import/files/readers/boundedunzip.h"
#include "app/services/import/files/readers/fileimporterror.h"
#include "app/services/import/files/readers/importsupport.h"
#include "app/services/import/files/readers/melaimporter.h"
#include "app/services/import/files/readers/paprikaimporter.h"
#include "app/utils/json.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace bw::fileimport {

namespace {

constexpr QStringView PaprikaApp = u"Paprika";
constexpr QStringView MelaApp = u"Mela";

// Returns a value or throws: raise() leaves the function, so the dereference at the end only meets
// a parsed value. JSON of any kind passes, so callers test for an object themselves.
Json jsonOrDamaged(const QByteArray &bytes, QStringView app)
{
    JsonParseResult parsed = parseJson(decodeText(bytes));
    if (!parsed.value) {
        FileImportException::damaged(app).raise();
    }
    return *std::move(parsed.value);
}

// Gzip, else plain JSON, else raw deflate of it.
Json paprikaJson(const QByteArray &bytes)
{
    // Bytes recognised as gzip are settled here: if they fail to unpack, or unpack to something
    // other than JSON, the entry is damaged and the other two readings are not tried.
    if (isGzip(bytes)) {
        const std::optional<QByteArray> unpacked = gunzip(bytes);
        if (!unpacked) {
            FileImportException::damaged(PaprikaApp).raise();
        }
        return jsonOrDamaged(*unpacked, PaprikaApp);
    }
    // Raw deflate carries no signature to test for, so plain JSON is tried first and a parse
    // failure here only means going on to inflate.
    JsonParseResult parsed = parseJson(decodeText(bytes));
    if (parsed.value) {
        return *std::move(parsed.value);
    }
    const std::optional<QByteArray> inflated = inflate(bytes);
    if (!inflated) {
        FileImportException::damaged(PaprikaApp).raise();
    }
    return jsonOrDamaged(*inflated, PaprikaApp);
}

// Keeps two outcomes apart for both Mela readers: nothing for JSON that reads but is no object or
// lacks the "title" key, an exception for bytes that cannot be read. Only the key's presence
// counts, so a recipe with an empty title still reaches the mapper.
std::optional<ImportedRecipe> melaDocument(const QByteArray &bytes, const QString &sourceName, const RecipeObjectMapper &map)
{
    QByteArray plain = bytes;
    if (isGzip(bytes)) {
        const std::optional<QByteArray> unpacked = gunzip(bytes);
        if (!unpacked) {
            FileImportException::damaged(MelaApp).raise();
        }
        plain = *unpacked;
    }
    const Json object = jsonOrDamaged(plain, MelaApp);
    if (!object.is_object() || !object.contains("title")) {
        return std::nullopt;
    }
    ImportedRecipe recipe = map(object);
    recipe.setSourceFile(sourceName);
    return recipe;
}

// Decides by entry names alone and stops at the first match. Names are lower-cased before the
// comparison, so the ending has to be passed in lower case.
bool hasEntryEnding(const QByteArray &bytes, QStringView ending)
{
    try {
        const ZipArchive archive = ZipArchive::fromBytes(bytes);
        for (const ZipEntry &entry : archive.entries()) {
            if (!entry.isFolder && lower(entry.name).endsWith(ending)) {
                return true;
            }
        }
    } catch (const std::exception &) {
    }
    return false;
}

// Handlers are tried in order, so the size exception has to come before the general one to reach
// the caller under its own type instead of as Damaged.
ZipArchive archiveOrDamaged(const QByteArray &bytes, QStringView app)
{
    try {
        return ZipArchive::fromBytes(bytes);
    } catch (const ZipTooLargeException &) {
        throw;
    } catch (const std::exception &) {
        FileImportException::damaged(app).raise();
    }
    Q_UNREACHABLE();
}

// The picture key of an entry name: its last part without the extension, lower-cased.
QString paprikaPictureKey(const QString &name)
{
    // Dropping the folder and the extension lets a recipe and its picture meet: "Images/Apple
    // Pie.JPG" and "Apple Pie.paprikarecipe" both give "apple pie".
    QString base = name.section(u'/', -1);
    // Only the last extension goes, so "a.b.jpg" gives "a.b". A name that starts with its only dot
    // stays whole, since cutting it would leave an empty key.
    if (const qsizetype dot = base.lastIndexOf(u'.'); dot > 0) {
        base.truncate(dot);
    }
    return lower(base);
}

bool isPaprikaPicture(const QString &name)
{
    const QString lowered = lower(name);
    for (const QStringView ending : { u".jpg", u".jpeg", u".png", u".gif", u".webp" }) {
        if (lowered.endsWith(ending)) {
            return true;
        }
    }
    return false;
}

// The cast is made on a pointer, so a failure of another type gives null, and with it Unparsable,
// instead of throwing.
SkipReason entryFailureReason(const std::exception &failure)
{
    return dynamic_cast<const FormatError *>(&failure) ? SkipReason::Damaged : SkipReason::Unparsable;
}

} // namespace

bool PaprikaImporter::canHandle(const QByteArray &bytes)
{
    return hasEntryEnding(bytes, u".paprikarecipe");
}

// Goes through the entries twice: first to index the pictures, then to read the recipes, because a
// picture may stand after its recipe in the archive.
FileRecipes PaprikaImporter::importArchive(const QByteArray &bytes, const QString &fileName, const RecipeObjectMapper &map, qsizetype maxRecipes)
{
    Q_UNUSED(fileName); // each recipe names its entry
    const ZipArchive archive = archiveOrDamaged(bytes, PaprikaApp);
    // One budget serves the whole archive, so recipes and pictures draw on it together; a new one
    // per entry would not bound the total.
    BoundedUnzip budget = BoundedUnzip::forArchive(bytes.size());
    // The values are borrowed pointers to the archive's entries, so the archive must stay alive
    // and unchanged while this map is in use.
    QHash<QString, const ZipEntry *> pictures;
    for (const ZipEntry &entry : archive.entries()) {
        if (!entry.isFolder && isPaprikaPicture(entry.name)) {
            pictures.insert(paprikaPictureKey(entry.name), &entry); // a later picture of a name wins
        }
    }
    FileRecipes read;
    for (const ZipEntry &entry : archive.entries()) {
        // Tested before the entry is unpacked, so nothing is spent on entries past the limit.
        // Skipped entries and recipes without a title do not count towards it.
        if (read.recipes.size() >= maxRecipes) {
            break;
        }
        if (entry.isFolder || !lower(entry.name).endsWith(u".paprikarecipe")) {
            continue;
        }
        try {
            const Json object = paprikaJson(budget.bytesOf(archive, entry));
            // Raised inside the try so that it ends in the handler below: the entry is listed as
            // skipped and the loop goes on.
            if (!object.is_object()) {
                FileImportException::damaged(PaprikaApp).raise();
            }
            ImportedRecipe recipe = map(object);
            recipe.setSourceFile(entry.name);
            // An image the mapper found, as data or as a link, takes precedence over the archive's
            // picture. A recipe without a matching picture gets a null pointer here, and a picture
            // that gives no bytes leaves the recipe without an image but still imported.
            if (!recipe.imageData() && !recipe.imageUrl()) {
                if (const ZipEntry *picture = pictures.value(paprikaPictureKey(entry.name))) {
                    if (const std::optional<QByteArray> photo = budget.tryBytesOf(archive, *picture)) {
                        recipe.setImageData(QString::fromLatin1(photo->toBase64()));
                    }
                }
            }
            // A recipe with an empty title is dropped without being listed as skipped.
            if (!recipe.title().isEmpty()) {
                read.recipes.append(std::move(recipe));
            }
        } catch (const ZipTooLargeException &) {
            throw;
        } catch (const std::exception &failure) {
            read.skipped.append({ entry.name, entryFailureReason(failure) });
        }
    }
    // An empty result is an error only if something failed; an archive whose recipe entries merely
    // lacked titles returns empty lists.
    if (read.recipes.isEmpty() && !read.skipped.isEmpty()) {
        FileImportException::damaged(PaprikaApp).raise();
    }
    return read;
}

// Unlike the archive reader, this one looks for the "name" key before mapping and has no pictures
// to match. Failures of the mapper are turned into Damaged too.
FileRecipes PaprikaImporter::importSingle(const QByteArray &bytes, const QString &fileName, const RecipeObjectMapper &map)
{
    try {
        const Json object = paprikaJson(bytes);
        if (!object.is_object() || !object.contains("name")) {
            return {};
        }
        ImportedRecipe recipe = map(object);
        recipe.setSourceFile(fileName);
        return { { std::move(recipe) }, {} };
    } catch (const ZipTooLargeException &) {
        throw;
    } catch (const std::exception &) {
        FileImportException::damaged(PaprikaApp).raise();
    }
    Q_UNREACHABLE();
}

bool MelaImporter::canHandleZip(const QByteArray &bytes)
{
    return hasEntryEnding(bytes, u".melarecipe");
}

// Follows the same loop as Paprika's archive reader, but with no picture pass: the image is
// whatever the mapper sets.
FileRecipes MelaImporter::importMulti(const QByteArray &bytes, const QString &fileName, const RecipeObjectMapper &map, qsizetype maxRecipes)
{
    Q_UNUSED(fileName); // each recipe names its entry
    const ZipArchive archive = archiveOrDamaged(bytes, MelaApp);
    BoundedUnzip budget = BoundedUnzip::forArchive(bytes.size());
    FileRecipes read;
    for (const ZipEntry &entry : archive.entries()) {
        if (read.recipes.size() >= maxRecipes) {
            break;
        }
        if (entry.isFolder || !lower(entry.name).endsWith(u".melarecipe")) {
            continue;
        }
        try {
            // An entry that gives nothing is JSON without a title; it is passed over and not
            // listed as skipped.
            if (std::optional<ImportedRecipe> recipe = melaDocument(budget.bytesOf(archive, entry), entry.name, map)) {
                read.recipes.append(*std::move(recipe));
            }
        } catch (const ZipTooLargeException &) {
            throw;
        } catch (const std::exception &failure) {
            read.skipped.append({ entry.name, entryFailureReason(failure) });
        }
    }
    if (read.recipes.isEmpty() && !read.skipped.isEmpty()) {
        FileImportException::damaged(MelaApp).raise();
    }
    return read;
}

FileRecipes MelaImporter::importSingle(const QByteArray &bytes, const QString &fileName, const RecipeObjectMapper &map)
{
    try {
        if (std::optional<ImportedRecipe> recipe = melaDocument(bytes, fileName, map)) {
            return { { *std::move(recipe) }, {} };
        }
        return {};
    } catch (const ZipTooLargeException &) {
        throw;
    } catch (const std::exception &) {
        FileImportException::damaged(MelaApp).raise();
    }
    Q_UNREACHABLE();
}

} // namespace bw::fileimport
