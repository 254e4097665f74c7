/*
 * Turns a backup document into the entries of one ZIP archive and writes that archive. planArchive
 * walks the cookbooks, recipes and steps, and a collector swaps their photo paths for archive
 * names while filling one shared ArchivePlan. addFetchedPhotos then settles the server photos; it
 * must run before archiveTexts, which counts plan.photos and copies each imagePath into the recipe
 * files. writeArchive comes last and hands the photo files to libzip, which reads them on close,
 * so they must exist until it returns.
 */
#include "app/services/export_import_service/exportarchive.h"

#include "app/services/export_import_service/backupdocument.h"
#include "app/services/imageservice/photoreference.h"

#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <sys/stat.h>
#include <zip.h>

using namespace Qt::StringLiterals;

namespace bw::backup {

namespace {

// The text of a JSON text value; empty for anything else.
QString textOf(const Json &entry, const char *key)
{
    const auto found = entry.find(key);
    return found != entry.end() && found->is_string() ? toQString(*found) : QString();
}

// Unlike textOf, this tells a missing value from an empty text: for "notes": "" it is true. An
// entry that is not an object has nothing to find and gives false.
bool hasText(const Json &entry, const char *key)
{
    const auto found = entry.find(key);
    return found != entry.end() && found->is_string();
}

bool hasNumber(const Json &entry, const char *key)
{
    const auto found = entry.find(key);
    return found != entry.end() && found->is_number();
}

// The same number as it was written (an integer stays one).
Json numberOf(const Json &entry, const char *key)
{
    // A null Json stands for "no number", so a caller tests is_null() before using it.
    return hasNumber(entry, key) ? entry.at(key) : Json();
}

// Settles the photo of one document entry at a time. It holds references to the plan and the
// folder text, so both must outlive it. One collector has to serve the whole document, because
// m_cloudIndex is what lets entries with the same server path share one photo.
class PhotoCollector
{
public:
    PhotoCollector(ArchivePlan &plan, const QString &documentsFolder) : m_plan(plan), m_documents(documentsFolder)
    {
    }

    // Tries the local photo, then the server photo, then settles for null. wantedEntry must end in
    // ".jpg", since take() cuts four characters off it.
    void collect(const Json::json_pointer &pointer, const QString &wantedEntry)
    {
        Json &entry = m_plan.document[pointer];
        const QString local = textOf(entry, "localImagePath");
        const QString server = textOf(entry, "cloudImagePath");
        // Both paths were copied out above, and both keys go before any return, so neither is left
        // in the entry whichever way it ends.
        entry.erase("localImagePath");
        entry.erase("cloudImagePath");
        bool unreadable = false;
        if (!local.isEmpty() && !images::isServerPath(local)) {
            if (const std::optional<QString> file = libraryPhotoFile(local, m_documents)) {
                // Opened and measured now, so that data.json never names an entry the archive lacks.
                QFile photo(*file);
                if (photo.open(QIODevice::ReadOnly) && photo.size() >= 0) {
                    const QString name = take(wantedEntry);
                    entry["imagePath"] = jsonString(name);
                    m_plan.photos.append({ *file, name });
                    return;
                }
                // Not counted yet, because the server photo below may stand in for this file. If
                // it does, the photo is counted only when its download fails, so one photo is not
                // counted twice.
                unreadable = true;
            }
        }
        // Only a local file that was found but did not open counts as left out. An entry without a
        // photo, or with a local path that libraryPhotoFile turns down, just gets null.
        if (server.isEmpty() || !images::isServerPath(server)) {
            entry["imagePath"] = nullptr;
            if (unreadable) {
                ++m_plan.photosLeftOut;
            }
            return;
        }
        // The first entry to show a server path gives the photo its name; later ones only join its
        // holders. Recipes a and b with the same server cover both end up with
        // "images/recipes/a_cover.jpg".
        auto known = m_cloudIndex.constFind(server);
        if (known == m_cloudIndex.constEnd()) {
            m_plan.cloud.append({ server, take(wantedEntry), {} });
            known = m_cloudIndex.insert(server, m_plan.cloud.size() - 1);
        }
        // Taken after the append, which may move the list's elements and would leave an earlier
        // reference dangling.
        CloudPhoto &photo = m_plan.cloud[*known];
        photo.holders.append(pointer);
        entry["imagePath"] = jsonString(photo.entry);
    }

private:
    // The wanted name, or with "_2", "_3" ... before ".jpg" where it was given out already.
    QString take(const QString &wanted)
    {
        // Names are compared in lower case, since two that differ only in case would overwrite
        // each other when unpacked on a case-insensitive file system. With
        // "images/recipes/7_cover.jpg" taken, the stem is "images/recipes/7_cover" and the next
        // tries are "images/recipes/7_cover_2.jpg" and "images/recipes/7_cover_3.jpg".
        QString name = wanted;
        const QString stem = wanted.chopped(4);
        for (int n = 2; m_plan.takenEntries.contains(name.toLower()); ++n) {
            name = stem + u'_' + QString::number(n) + u".jpg"_s;
        }
        m_plan.takenEntries.insert(name.toLower());
        return name;
    }

    ArchivePlan &m_plan;
    const QString &m_documents;
    // Server path to its position in m_plan.cloud. The positions stay true because the collector
    // only appends to that list.
    QHash<QString, qsizetype> m_cloudIndex;
};

// An empty id counts as missing. Two cookbooks without an id both ask for "cb_cover.jpg", and
// take() turns the second into "cb_cover_2.jpg".
QString idOr(const Json &entry, const QString &fallback)
{
    const QString id = textOf(entry, "id");
    return id.isEmpty() ? fallback : id;
}

// Parent /cookbooks/0 with "recipes" and 2 gives /cookbooks/0/recipes/2.
Json::json_pointer child(const Json::json_pointer &parent, const char *key, std::size_t index)
{
    return parent / key / index;
}

// An ISO 8601 duration in minutes alone, never carried into hours: 90 gives "PT90M".
QString minutesText(qint64 minutes)
{
    return u"PT"_s + QString::number(minutes) + u'M';
}

// A fraction is cut, not rounded: 12.9 gives 12. Missing or non-number values give 0, so two times
// can be added without a check.
qint64 wholeMinutes(const Json &entry, const char *key)
{
    if (!hasNumber(entry, key)) {
        return 0;
    }
    return entry.at(key).is_number_integer() ? entry.at(key).get<qint64>() : static_cast<qint64>(entry.at(key).get<double>());
}

Json durationOf(const Json &entry, const char *key)
{
    return jsonString(minutesText(wholeMinutes(entry, key)));
}

QString cleanedTitle(const Json &recipe)
{
    // Replacing goes unit by unit and keeps the length. Halves of a surrogate pair are not in the
    // control category, so characters such as emoji pass through.
    QString title = hasText(recipe, "title") ? textOf(recipe, "title") : u"Untitled"_s;
    for (QChar &c : title) {
        if (c.category() == QChar::Other_Control || QStringView(u"\\/:*?\"<>|").contains(c)) {
            c = u'_';
        }
    }
    constexpr qsizetype maxUnits = 100;
    // A cut must not split a surrogate pair. If an emoji takes units 100 and 101, the unit at
    // index 99 is its high half, so only 99 units are kept.
    if (title.size() > maxUnits) {
        title.truncate(title.at(maxUnits - 1).isHighSurrogate() ? maxUnits - 1 : maxUnits);
    }
    return title;
}

QString zipError(zip_t *archive)
{
    return QString::fromUtf8(zip_strerror(archive));
}

} // namespace

// Visits each cookbook before its recipes and each recipe before its steps, which fixes the order
// of the photos and decides who gets a contested name first. Entries are only changed in place, so
// the indexes in the JSON pointers stay valid.
ArchivePlan planArchive(Json referencedDocument, const QString &documentsFolder)
{
    ArchivePlan plan;
    plan.document = std::move(referencedDocument);
    // Without a cookbooks array there is nothing to walk, and the document goes back unchanged
    // with no photos.
    if (!plan.document.contains("cookbooks") || !plan.document.at("cookbooks").is_array()) {
        return plan;
    }
    PhotoCollector collector(plan, documentsFolder);
    const Json::json_pointer cookbooks("/cookbooks");
    for (std::size_t c = 0; c < plan.document.at("cookbooks").size(); ++c) {
        const Json::json_pointer cookbook = cookbooks / c;
        collector.collect(cookbook, u"images/cookbooks/"_s + idOr(plan.document[cookbook], u"cb"_s) + u"_cover.jpg"_s);
        // value() returns a copy, kept alive by the reference. It serves only for its size;
        // changes go through the pointers into plan.document.
        const Json &recipes = plan.document[cookbook].value("recipes", Json::array());
        for (std::size_t r = 0; r < recipes.size(); ++r) {
            const Json::json_pointer recipe = child(cookbook, "recipes", r);
            const QString recipeId = idOr(plan.document[recipe], u"unknown"_s);
            collector.collect(recipe, u"images/recipes/"_s + recipeId + u"_cover.jpg"_s);
            const Json &steps = plan.document[recipe].value("steps", Json::array());
            for (std::size_t s = 0; s < steps.size(); ++s) {
                const Json::json_pointer step = child(recipe, "steps", s);
                // dump() keeps the number as written: 3 gives "_step_3.jpg" and 1.5 gives
                // "_step_1.5.jpg". Steps without a number all ask for "_step_0.jpg" and are told
                // apart by take().
                const Json position = numberOf(plan.document[step], "sortOrder");
                const QString positionText = position.is_null() ? u"0"_s : QString::fromStdString(position.dump());
                collector.collect(step, u"images/recipes/"_s + recipeId + u"_step_"_s + positionText + u".jpg"_s);
            }
        }
    }
    return plan;
}

// Call it once per plan: plan.cloud is not emptied, so a second call would add the same photos
// again.
void addFetchedPhotos(ArchivePlan &plan, const QList<std::optional<QString>> &files)
{
    for (qsizetype i = 0; i < plan.cloud.size(); ++i) {
        const CloudPhoto &photo = plan.cloud.at(i);
        // A list shorter than plan.cloud is allowed; the photos past its end count as not arrived.
        const std::optional<QString> file = i < files.size() ? files.at(i) : std::nullopt;
        if (file) {
            plan.photos.append({ *file, photo.entry });
            continue;
        }
        for (const Json::json_pointer &holder : photo.holders) {
            plan.document[holder]["imagePath"] = nullptr;
        }
        // Counted once per photo, however many entries showed it.
        ++plan.photosLeftOut;
    }
}

// Builds a schema.org Recipe from an entry whose photo paths are already archive names. Both
// arguments must be JSON objects, since value() throws on other types.
Json schemaRecipe(const Json &recipe, const Json &cookbook)
{
    Json out = Json::object();
    out["@context"] = "https://schema.org";
    out["@type"] = "Recipe";
    out["name"] = hasText(recipe, "title") ? recipe.at("title") : Json("Untitled");
    // Description and category are written as null when missing, while image, times, yield, notes
    // and link are left out altogether.
    out["description"] = hasText(recipe, "description") ? recipe.at("description") : Json();
    if (hasText(recipe, "imagePath")) {
        out["image"] = recipe.at("imagePath");
    }
    out["author"] = Json { { "@type", "Organization" }, { "name", "Brindlewick" } };
    if (hasNumber(recipe, "prepTimeMinutes")) {
        out["prepTime"] = durationOf(recipe, "prepTimeMinutes");
    }
    if (hasNumber(recipe, "cookTimeMinutes")) {
        out["cookTime"] = durationOf(recipe, "cookTimeMinutes");
    }
    // The sum needs only one of the two times: 15 and 30 give "PT45M", 15 alone gives "PT15M". A
    // total of 0 is left out, though a stored prep or cook time of 0 is still written as "PT0M".
    if (const qint64 total = wholeMinutes(recipe, "prepTimeMinutes") + wholeMinutes(recipe, "cookTimeMinutes"); total > 0) {
        out["totalTime"] = jsonString(minutesText(total));
    }
    if (hasText(recipe, "servings")) {
        out["recipeYield"] = recipe.at("servings");
    }
    out["recipeCategory"] = hasText(recipe, "categoryId") ? recipe.at("categoryId") : Json();
    Json ingredients = Json::array();
    for (const Json &ingredient : recipe.value("ingredients", Json::array())) {
        QStringList parts;
        // Amount "2", unit "cups" and name "flour" become "2 cups flour"; without amount and unit
        // the line is just "flour".
        for (const char *key : { "amount", "unit" }) {
            if (hasText(ingredient, key)) {
                parts.append(textOf(ingredient, key));
            }
        }
        parts.append(textOf(ingredient, "name"));
        ingredients.push_back(jsonString(parts.join(u' ').trimmed()));
    }
    out["recipeIngredient"] = std::move(ingredients);
    Json instructions = Json::array();
    for (const Json &step : recipe.value("steps", Json::array())) {
        Json howTo { { "@type", "HowToStep" }, { "text", jsonString(textOf(step, "instruction")) } };
        if (hasText(step, "imagePath")) {
            howTo["image"] = step.at("imagePath");
        }
        instructions.push_back(std::move(howTo));
    }
    out["recipeInstructions"] = std::move(instructions);
    if (hasText(recipe, "notes")) {
        out["comment"] = recipe.at("notes");
    }
    if (hasText(recipe, "sourceUrl")) {
        out["url"] = recipe.at("sourceUrl");
    }
    // A rating of 0 is left out like a missing one. The type is checked first because
    // get<double>() throws on a text or null.
    if (hasNumber(recipe, "rating") && recipe.at("rating").get<double>() > 0) {
        out["aggregateRating"] = Json { { "@type", "AggregateRating" }, { "ratingValue", recipe.at("rating") }, { "ratingCount", 1 } };
    }
    out["recipeCuisine"] = hasText(cookbook, "name") ? cookbook.at("name") : Json("Cookbook");
    // These values are copied as they are, outside the schema.org fields. Missing ones become
    // null, except tagIds, which becomes an empty array.
    out["_brindlewick"] = Json {
        { "recipeId", recipe.value("id", Json()) },
        { "isFavorite", recipe.value("isFavorite", Json()) },
        { "nutritionJson", recipe.value("nutritionJson", Json()) },
        { "tagIds", recipe.value("tagIds", Json::array()) },
    };
    return out;
}

QStringList recipeEntryNames(const Json &document)
{
    QStringList names;
    QSet<QString> taken;
    for (const Json &cookbook : document.value("cookbooks", Json::array())) {
        for (const Json &recipe : cookbook.value("recipes", Json::array())) {
            const QString title = cleanedTitle(recipe);
            QString name = title;
            // Each candidate is checked against all names so far, including titles that already
            // carry a number: "Soup", "Soup (2)", "soup" end as "Soup", "Soup (2)", "soup (3)".
            // The suffix comes after the cut, so a name can exceed 100 units.
            for (int n = 2; taken.contains(name.toLower()); ++n) {
                name = title + u" ("_s + QString::number(n) + u')';
            }
            taken.insert(name.toLower());
            names.append(u"recipes/"_s + name + u".json"_s);
        }
    }
    return names;
}

QString archiveFileName(const QDateTime &localTime)
{
    const QDate date = localTime.date();
    return u"Brindlewick_Export_"_s + QString::number(date.year()) + u'-' + QString::number(date.month()).rightJustified(2, u'0') + u'-'
        + QString::number(date.day()).rightJustified(2, u'0') + u".zip"_s;
}

// Needs the final plan: imageCount is the number of local photos plus the server photos that
// arrived, and data.json must already hold null for the others.
QList<ArchiveText> archiveTexts(const ArchivePlan &plan, qint64 exportedAtMicros)
{
    const Json &document = plan.document;
    const Json cookbooks = document.value("cookbooks", Json::array());
    std::size_t recipeCount = 0;
    for (const Json &cookbook : cookbooks) {
        recipeCount += cookbook.value("recipes", Json::array()).size();
    }
    const QDateTime exportedAt = QDateTime::fromMSecsSinceEpoch(exportedAtMicros / 1000, Qt::UTC);
    const Json manifest {
        { "app", "Brindlewick" },
        { "version", 2 },
        { "exportedAt", jsonString(exportedAt.toString(Qt::ISODateWithMs)) },
        { "cookbookCount", cookbooks.size() },
        { "recipeCount", recipeCount },
        { "imageCount", plan.photos.size() },
        { "shoppingListCount", document.value("shoppingLists", Json::array()).size() },
        { "mealPlanCount", document.value("mealPlans", Json::array()).size() },
    };
    QList<ArchiveText> texts;
    texts.append({ u"manifest.json"_s, toJsonBytes(manifest, 2) });
    texts.append({ u"data.json"_s, toJsonBytes(document, 2) });
    // The names line up with the recipes only because recipeEntryNames walks the same document in
    // the same nested order as the loop below. Change both loops together.
    const QStringList names = recipeEntryNames(document);
    qsizetype index = 0;
    for (const Json &cookbook : cookbooks) {
        for (const Json &recipe : cookbook.value("recipes", Json::array())) {
            texts.append({ names.at(index++), toJsonBytes(schemaRecipe(recipe, cookbook), 2) });
        }
    }
    return texts;
}

QString writeArchive(const QString &path, const QList<ArchiveText> &texts, const QList<ArchivePhoto> &photos, qint64 textTimeSeconds)
{
    int openError = 0;
    // Kept until the archive is closed, which writes beside it and renames onto it.
    const QByteArray target = QFile::encodeName(path);
    // Truncating: an earlier file of the name is never read, and stays as it was until the new archive,
    // written beside it, replaces it on close.
    zip_t *archive = zip_open(target.constData(), ZIP_CREATE | ZIP_TRUNCATE, &openError);
    // With no archive to ask, the error code is turned into text through a zip_error_t of its own,
    // which has to be released after its text is copied.
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, openError);
        const QString text = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return text;
    }
    // The message is built before zip_discard, because the error text belongs to the archive. The
    // archive pointer is invalid afterwards, so each use returns at once.
    const auto fail = [archive](const QString &what) {
        const QString text = what + u": "_s + zipError(archive);
        zip_discard(archive);
        return text;
    };
    for (const ArchiveText &text : texts) {
        // The bytes stay with the caller until the archive is closed.
        zip_source_t *source = zip_source_buffer(archive, text.bytes.constData(), static_cast<zip_uint64_t>(text.bytes.size()), 0);
        if (!source) {
            return fail(text.name);
        }
        // Without an overwrite flag libzip refuses a name that is already in the archive, so a
        // duplicate entry name fails the whole export.
        const zip_int64_t index = zip_file_add(archive, text.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A successful add hands the source to the archive; after a failed one it is still
            // ours to free.
            zip_source_free(source);
            return fail(text.name);
        }
        const auto entry = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(archive, entry, ZIP_CM_DEFLATE, 0) != 0
            || zip_file_set_mtime(archive, entry, static_cast<time_t>(textTimeSeconds), 0) != 0) {
            return fail(text.name);
        }
    }
    for (const ArchivePhoto &photo : photos) {
        const QByteArray file = QFile::encodeName(photo.file);
        struct stat status
        {
        };
        // Supplies the time and mode used below and refuses anything but a regular file. fail() is
        // not used here, as libzip has no error of its own to report.
        if (::stat(file.constData(), &status) != 0 || !S_ISREG(status.st_mode)) {
            zip_discard(archive);
            return photo.file + u": the photo is gone"_s;
        }
        // Read in pieces while the archive is closed, so memory does not grow with the photos.
        zip_source_t *source = zip_source_file(archive, file.constData(), 0, -1);
        if (!source) {
            return fail(photo.file);
        }
        const zip_int64_t index = zip_file_add(archive, photo.entry.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return fail(photo.entry);
        }
        const auto entry = static_cast<zip_uint64_t>(index);
        // The upper 16 bits of the external attributes carry the Unix mode: a regular file with
        // mode 0644 is 0x81A4 and becomes 0x81A40000.
        if (zip_set_file_compression(archive, entry, ZIP_CM_STORE, 0) != 0 || zip_file_set_mtime(archive, entry, status.st_mtime, 0) != 0
            || zip_file_set_external_attributes(archive, entry, 0, ZIP_OPSYS_UNIX, static_cast<zip_uint32_t>(status.st_mode & 0xFFFF) << 16) != 0) {
            return fail(photo.entry);
        }
    }
    // Photos are read and the file is written here, so most disk errors show up only now. A failed
    // close leaves the archive open, and fail() must still discard it.
    if (zip_close(archive) != 0) {
        return fail(u"Writing the archive"_s);
    }
    return {};
}

} // namespace bw::backup
