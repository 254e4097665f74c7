// Cookmate's cookbook XML and its .mcb archive. Element names are matched without case or prefix, as
// the lenient reader gives them, since the program's versions disagree on both.

#include "app/services/import/files/readers/cookmateimporter.h"

#include "app/services/import/engine/text/importtext.h"
#include "app/services/import/engine/text/recipesource.h"
#include "app/services/import/files/readers/boundedunzip.h"
#include "app/services/import/files/readers/fileimporterror.h"
#include "app/services/import/files/readers/importfields.h"
#include "app/services/import/files/readers/loosexml.h"
#include "app/utils/ecmaregexp.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace bw::fileimport {

namespace {

constexpr QStringView CookmateApp = u"Cookmate";
constexpr qsizetype CookbookSniffLength = 4096;

bool startsAsCookbook(const QString &text)
{
    static const EcmaRegExp cookbookStart(u"^\\s*(?:(?:<\\?[^>]*>|<!--(?:(?!-->)[\\s\\S])*-->|<!(?!--)[^>]*>)\\s*)*<cookbook[\\s>/]", EcmaFlag::IgnoreCase);
    return cookbookStart.test(text.first(std::min(text.size(), CookbookSniffLength)));
}

// The lines of every element of that name below the recipe: its li items, else its text split at line
// breaks, each made one line.
QStringList cookmateLines(const XmlElement &recipe, QStringView name)
{
    QStringList lines;
    const auto keep = [&lines](const QString &piece) {
        if (QString line = ImportFields::oneLine(piece); !line.isEmpty()) {
            lines.append(std::move(line));
        }
    };
    for (const XmlElement &element : recipe.all(name)) {
        bool listed = false;
        for (const XmlElement &item : element.all(u"li")) {
            listed = true;
            keep(item.text());
        }
        if (!listed) {
            for (const QString &piece : element.text().split(u'\n')) {
                keep(piece);
            }
        }
    }
    return lines;
}

std::optional<QString> cookmateValue(const XmlElement &recipe, QStringView name)
{
    const QStringList lines = cookmateLines(recipe, name);
    return lines.isEmpty() ? std::nullopt : std::optional<QString>(lines.join(u' '));
}

std::optional<ImportedRecipe> cookmateRecipe(const XmlElement &recipe, const QString &fileName, const PhotoLookup &photo)
{
    const std::optional<QString> title = cookmateValue(recipe, u"title");
    if (!title) {
        return std::nullopt;
    }
    ImportedRecipeDetails details;
    QStringList instructions;
    for (const QStringView name : { u"recipetext", u"direction", u"directions" }) {
        instructions = cookmateLines(recipe, name);
        if (!instructions.isEmpty()) {
            break;
        }
    }

    const QStringList candidates = cookmateLines(recipe, u"imagepath") + cookmateLines(recipe, u"image");
    if (photo) {
        for (const QString &candidate : candidates) {
            if (const std::optional<QByteArray> bytes = photo(candidate)) {
                details.imageData = QString::fromLatin1(bytes->toBase64());
                break;
            }
        }
    }
    if (!details.imageData) {
        for (const QString &line : cookmateLines(recipe, u"imageurl") + candidates) {
            if (ImportFields::isWebLink(line)) {
                details.imageUrl = line;
                break;
            }
        }
    }

    details.prepTimeMinutes = ImportFields::minutes(cookmateValue(recipe, u"preptime"));
    details.cookTimeMinutes = ImportFields::minutes(cookmateValue(recipe, u"cooktime"));
    if (!details.cookTimeMinutes) {
        const int prep = details.prepTimeMinutes.value_or(0);
        if (const std::optional<int> total = ImportFields::minutes(cookmateValue(recipe, u"totaltime")); total && *total > prep) {
            details.cookTimeMinutes = *total - prep;
        }
    }
    details.servings = cookmateValue(recipe, u"quantity");
    if (const QStringList description = cookmateLines(recipe, u"description"); !description.isEmpty()) {
        details.description = description.join(u'\n');
    }

    std::optional<QString> link = cookmateValue(recipe, u"url");
    if (!link) {
        link = cookmateValue(recipe, u"link");
    }
    const recipetext::RecipeSource source = recipetext::recipeSource(link, cookmateValue(recipe, u"source"));
    QStringList blocks;
    if (const QString comments = (cookmateLines(recipe, u"comments") + cookmateLines(recipe, u"comment")).join(u'\n'); !comments.isEmpty()) {
        blocks.append(comments);
    }
    if (source.note) {
        blocks.append(*source.note);
    }
    details.sourceUrl = source.sourceUrl;
    if (!blocks.isEmpty()) {
        details.notes = blocks.join(u"\n\n");
    }

    QStringList tags;
    for (const QStringView name : { u"category", u"tag" }) {
        for (const QString &line : cookmateLines(recipe, name)) {
            for (const QString &piece : line.split(u',')) {
                ImportFields::addTag(tags, piece);
            }
        }
    }
    if (!tags.isEmpty()) {
        details.suggestedCourse = courseFor(tags);
        details.tags = tags;
    }
    if (const std::optional<QString> rating = cookmateValue(recipe, u"rating")) {
        if (const std::optional<qint64> stars = ImportFields::wholeNumber(*rating); stars && *stars >= 1 && *stars <= 5) {
            details.rating = int(*stars);
        }
    }
    details.sourceApp = u"cookmate"_s;
    details.sourceFile = fileName;
    return ImportedRecipe(*title, cookmateLines(recipe, u"ingredient"), instructions, std::move(details));
}

// The cookbook documents of an archive, in archive order. An XML entry that does not unpack goes to
// damaged: it may have been a cookbook, so it is named rather than passed over.
void forEachCookbook(const ZipArchive &archive,
    BoundedUnzip &budget,
    const std::function<void(const QString &)> &read,
    const std::function<void(const ZipEntry &)> &damaged = {})
{
    for (const ZipEntry &entry : archive.entries()) {
        if (entry.isFolder || !entry.isReadable() || !lower(entry.name).endsWith(u".xml")) {
            continue;
        }
        if (const std::optional<QByteArray> bytes = budget.tryBytesOf(archive, entry)) {
            if (const QString text = decodeText(*bytes); startsAsCookbook(text)) {
                read(text);
            }
        } else if (damaged) {
            damaged(entry);
        }
    }
}

} // namespace

bool CookmateImporter::looksLikeCookbookXml(const QString &text)
{
    return startsAsCookbook(text);
}

FileRecipes CookmateImporter::importXml(const QString &text, const QString &fileName, const PhotoLookup &photo)
{
    const XmlDocument document = LooseXml::parse(text);
    FileRecipes read;
    qsizetype position = 0;
    for (const XmlElement &element : document.root().all(u"recipe")) {
        ++position;
        const QString name = cookmateValue(element, u"title").value_or(u"recipe %1"_s.arg(position));
        if (!element.isClosed()) {
            read.skipped.append({ name, SkipReason::Incomplete });
            continue;
        }
        try {
            if (std::optional<ImportedRecipe> recipe = cookmateRecipe(element, fileName, photo)) {
                read.recipes.append(*std::move(recipe));
            }
        } catch (const ZipTooLargeException &) {
            throw;
        } catch (const std::exception &) {
            read.skipped.append({ name, SkipReason::Unparsable });
        }
    }
    return read;
}

bool CookmateImporter::canHandle(const QByteArray &bytes)
{
    try {
        const ZipArchive archive = ZipArchive::fromBytes(bytes);
        BoundedUnzip budget = BoundedUnzip::forArchive(bytes.size());
        bool found = false;
        forEachCookbook(archive, budget, [&found](const QString &) { found = true; });
        return found;
    } catch (const std::exception &) {
        return false;
    }
}

FileRecipes CookmateImporter::importFile(const QByteArray &bytes, const QString &fileName)
{
    if (!isZip(bytes)) {
        if (startsAsCookbook(decodeText(QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), CookbookSniffLength))))) {
            return importXml(decodeText(bytes), fileName);
        }
        FileImportException::damaged(CookmateApp).raise();
    }
    const ZipArchive archive = appArchiveOf(bytes, CookmateApp);
    BoundedUnzip budget = BoundedUnzip::forArchive(bytes.size());
    const PhotoLookup photos = photosIn(archive, budget);
    FileRecipes read;
    bool found = false;
    forEachCookbook(
        archive,
        budget,
        [&](const QString &text) {
            found = true;
            read.append(importXml(text, fileName, photos));
        },
        [&](const ZipEntry &entry) {
            read.skipped.append({ entry.name, SkipReason::Damaged });
        });
    if (!found) {
        (read.skipped.isEmpty() ? FileImportException::noRecipes(CookmateApp) : FileImportException::damaged(CookmateApp)).raise();
    }
    return read;
}

} // namespace bw::fileimport
