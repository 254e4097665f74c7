// Cookmate's cookbook XML and its .mcb archive. Element names are matched without case or prefix, as
// the lenient reader gives them, since the program's versions disagree on both.

#include "app/services/import/files/readers/cookmateimporter.h"

#include "app/services/import/engine/text/importtext.h"
#include "app/services/import/engine/text/recipesource.h"
#include "app/services/import/files/readers/boundedunzip.h"
#include "app/services/import/files/readers/fileimporterror.h"
#include "app/services/import/files/readers/importfields.h"
#include "app/services/import/files/readers/loosexml.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace bw::fileimport {

namespace {

constexpr QStringView CookmateApp = u"Cookmate";
constexpr qsizetype CookbookSniffLength = 4096;

// White space, declarations, processing instructions and comments, then the cookbook start tag, all
// within the sniffed characters; a document type declaration is passed over whole, internal subset
// and all, and not counted in them.
bool startsAsCookbook(QStringView text)
{
    qsizetype at = 0;
    qsizetype limit = CookbookSniffLength;
    bool doctypeRead = false;
    for (;;) {
        while (at < text.size() && recipetext::isBlank(text[at])) {
            ++at;
        }
        if (at >= std::min(limit, text.size())) {
            return false;
        }
        const QStringView rest = text.sliced(at);
        const bool doctype = !doctypeRead && LooseXml::isDoctypeAt(text, at);
        qsizetype end = -1;
        if (rest.startsWith(u"<!--")) {
            end = text.indexOf(u"-->", at + 4);
            end = end < 0 ? -1 : end + 3;
        } else if (doctype) {
            doctypeRead = true;
            end = LooseXml::doctypeEnd(text, at);
        } else if (rest.startsWith(u"<?") || rest.startsWith(u"<!")) {
            end = text.indexOf(u'>', at + 2);
            end = end < 0 ? -1 : end + 1;
        } else {
            break;
        }
        if (end < 0) {
            return false;
        }
        if (doctype) {
            limit += end - at;
        }
        at = end;
    }
    constexpr QStringView tag = u"<cookbook";
    const qsizetype after = at + tag.size();
    if (after >= std::min(limit, text.size()) || !text.sliced(at).startsWith(tag, Qt::CaseInsensitive)) {
        return false;
    }
    return recipetext::isBlank(text[after]) || text[after] == u'>' || text[after] == u'/';
}

// A recipe nested in another (the end tag of the outer one missing) is read as a recipe of its own,
// so the outer one reads only what lies outside it. Elements nested in one of their own name are read
// on their own the same way: each line is read once, however the elements nest.
const QString RecipeName = u"recipe"_s;

// The lines of one element: its li items, else its text split at line breaks, each made one line.
void appendLines(QStringList &lines, const XmlElement &element, const QStringList &fences)
{
    const auto keep = [&lines](const QString &piece) {
        if (QString line = ImportFields::oneLine(piece); !line.isEmpty()) {
            lines.append(std::move(line));
        }
    };
    bool listed = false;
    const QStringList itemFences = fences + QStringList { u"li"_s };
    for (const XmlElement &item : element.all(u"li", fences)) {
        listed = true;
        keep(item.text(itemFences));
    }
    if (!listed) {
        for (const QString &piece : element.text(fences).split(u'\n')) {
            keep(piece);
        }
    }
}

// The lines of every element of that name of the recipe.
QStringList cookmateLines(const XmlElement &recipe, QStringView name)
{
    const QStringList fences = { RecipeName, lower(name) };
    QStringList lines;
    for (const XmlElement &element : recipe.all(name, { RecipeName })) {
        appendLines(lines, element, fences);
    }
    return lines;
}

std::optional<QString> joinedLines(const QStringList &lines)
{
    return lines.isEmpty() ? std::nullopt : std::optional<QString>(lines.join(u' '));
}

std::optional<QString> cookmateValue(const XmlElement &recipe, QStringView name)
{
    return joinedLines(cookmateLines(recipe, name));
}

// The recipe's own title: its title child, else the first title among its own elements.
std::optional<QString> cookmateTitle(const XmlElement &recipe)
{
    static const QString titleName = u"title"_s;
    const XmlElement *title = nullptr;
    for (const XmlElement::Child &child : recipe.children()) {
        if (child.element && child.element->name() == titleName) {
            title = child.element;
            break;
        }
    }
    if (!title) {
        const XmlElement::Matches titles = recipe.all(titleName, { RecipeName });
        if (const auto first = titles.begin(); first != titles.end()) {
            title = &*first;
        }
    }
    if (!title) {
        return std::nullopt;
    }
    QStringList lines;
    appendLines(lines, *title, { RecipeName, titleName });
    return joinedLines(lines);
}

std::optional<ImportedRecipe> cookmateRecipe(const XmlElement &recipe, const QString &fileName, const PhotoLookup &photo)
{
    const std::optional<QString> title = cookmateTitle(recipe);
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

// The cookbook documents of an archive, in archive order, until read answers false. An XML entry that
// does not unpack goes to damaged: it may have been a cookbook, so it is named rather than passed over.
void forEachCookbook(const ZipArchive &archive,
    BoundedUnzip &budget,
    const std::function<bool(const QString &)> &read,
    const std::function<void(const ZipEntry &)> &damaged = {})
{
    for (const ZipEntry &entry : archive.entries()) {
        if (entry.isFolder || !entry.isReadable() || !lower(entry.name).endsWith(u".xml")) {
            continue;
        }
        if (const std::optional<QByteArray> bytes = budget.tryBytesOf(archive, entry)) {
            if (const QString text = decodeText(*bytes); startsAsCookbook(text) && !read(text)) {
                return;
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

FileRecipes CookmateImporter::importXml(const QString &text, const QString &fileName, const PhotoLookup &photo, qsizetype maxRecipes)
{
    const XmlDocument document = LooseXml::parse(text);
    FileRecipes read;
    qsizetype position = 0;
    for (const XmlElement &element : document.root().all(RecipeName)) {
        if (read.recipes.size() >= maxRecipes) {
            break;
        }
        ++position;
        const QString name = cookmateTitle(element).value_or(u"recipe %1"_s.arg(position));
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
        forEachCookbook(archive, budget, [&found](const QString &) {
            found = true;
            return false;
        });
        return found;
    } catch (const std::exception &) {
        return false;
    }
}

FileRecipes CookmateImporter::importFile(const QByteArray &bytes, const QString &fileName, qsizetype maxRecipes)
{
    if (!isZip(bytes)) {
        // A text that begins as markup is decoded whole, as an .xml file is, so that a long document
        // type declaration cannot hide the cookbook after it.
        if (const QString head = decodeText(QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), CookbookSniffLength)));
            trimmedView(head).startsWith(u'<')) {
            if (const QString text = decodeText(bytes); startsAsCookbook(text)) {
                return importXml(text, fileName, {}, maxRecipes);
            }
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
            read.append(importXml(text, fileName, photos, maxRecipes - read.recipes.size()));
            return read.recipes.size() < maxRecipes;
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
