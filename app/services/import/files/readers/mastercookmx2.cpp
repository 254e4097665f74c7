// MasterCook's XML export, whose recipes are RcpE elements with short child names, and its ZIP form
// that carries the documents together with the recipe photos.

#include "app/services/import/engine/text/importtext.h"
#include "app/services/import/files/readers/boundedunzip.h"
#include "app/services/import/files/readers/fileimporterror.h"
#include "app/services/import/files/readers/loosexml.h"
#include "app/services/import/files/readers/mastercookimporter.h"
#include "app/services/import/files/readers/mastercookrecipe.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/numbertext.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace bw::fileimport {

namespace {

constexpr QStringView AppName = u"MasterCook";

MasterCookRecipe parseElement(const XmlElement &element, const PhotoLookup &photo)
{
    const auto firstAttribute = [&element](QStringView name, QStringView attribute) -> std::optional<QString> {
        const XmlElement *found = element.find(name);
        return found ? found->attribute(attribute) : std::nullopt;
    };

    MasterCookRecipe recipe;
    recipe.title = element.attribute(u"name");
    recipe.author = element.attribute(u"author");
    recipe.servings = MasterCookRecipe::servingCount(firstAttribute(u"Serv", u"qty"));
    recipe.prepMinutes = MasterCookRecipe::minutesOf(firstAttribute(u"PrpT", u"elapsed"));
    recipe.totalMinutes = MasterCookRecipe::minutesOf(firstAttribute(u"TTim", u"elapsed"));
    recipe.description = element.textOf(u"Desc");
    recipe.cuisine = element.textOf(u"Natn");
    recipe.source = element.textOf(u"Srce");
    recipe.copyright = element.textOf(u"CpyR");
    recipe.notes = element.textOf(u"Note");
    recipe.servingIdeas = element.textOf(u"SrvI");
    recipe.suggestedWine = element.textOf(u"Wine");

    if (const XmlElement *yield = element.find(u"Yield")) {
        std::optional<QString> quantity;
        if (const std::optional<QString> qty = yield->attribute(u"qty")) {
            if (const std::optional<double> number = numbertext::parseReal(*qty)) {
                quantity = MasterCookRecipe::quantityText(*number);
            }
        }
        QStringList parts;
        for (const std::optional<QString> &part : { quantity, yield->attribute(u"unit") }) {
            if (part) {
                parts.append(*part);
            }
        }
        recipe.yield = MasterCookRecipe::textOf(parts.join(u' '));
    }
    for (const XmlElement &category : element.all(u"CatT")) {
        recipe.addCategory(category.text());
    }
    for (const XmlElement &ingredient : element.all(u"IngR")) {
        QString text = ingredient.attribute(u"name").value_or(QString());
        if (const XmlElement *preparation = ingredient.find(u"IPrp")) {
            if (const QString prepared = trimmed(preparation->text()); !prepared.isEmpty()) {
                text += u" -- "_s + prepared;
            }
        }
        recipe.addRow(ingredient.attribute(u"qty").value_or(QString()),
            ingredient.attribute(u"unit").value_or(QString()),
            text,
            upper(ingredient.attribute(u"code").value_or(QString())) == u"S");
    }
    for (const XmlElement &directions : element.all(u"DirT")) {
        recipe.addDirections(directions.text());
    }
    for (const XmlElement &alternative : element.all(u"AltS")) {
        if (const std::optional<QString> source = alternative.attribute(u"source")) {
            recipe.extraFields.append({ alternative.attribute(u"label").value_or(QString()), *source });
        }
    }
    for (const XmlElement &time : element.all(u"AltT")) {
        recipe.cookMinutes += MasterCookRecipe::minutesOf(time.attribute(u"elapsed")).value_or(0);
    }
    if (const std::optional<QString> image = element.attribute(u"img"); image && photo) {
        if (const std::optional<QByteArray> bytes = photo(*image)) {
            recipe.imageData = QString::fromLatin1(bytes->toBase64());
        }
    }
    return recipe;
}

QString recordName(const XmlElement &element, qsizetype position)
{
    return element.attribute(u"name").value_or(u"recipe %1"_s.arg(position));
}

} // namespace

bool MasterCookImporter::looksLikeMx2(const QString &text)
{
    static const EcmaRegExp mx2Start(u"<(?:mx2|RcpE)[\\s>]", EcmaFlag::IgnoreCase);
    return mx2Start.test(text.first(std::min<qsizetype>(text.size(), 4096)));
}

FileRecipes MasterCookImporter::importMx2(const QString &text, const QString &fileName, const PhotoLookup &photo)
{
    const XmlDocument document = LooseXml::parse(text);
    FileRecipes read;
    // A recipe cut off by the end of the file lacks its end tag; one nested in a complete recipe is
    // that recipe's business.
    QSet<const XmlElement *> withinComplete;
    for (const XmlElement &complete : document.root().whole(u"RcpE")) {
        for (const XmlElement &nested : complete.all(u"RcpE")) {
            withinComplete.insert(&nested);
        }
    }
    qsizetype position = 0;
    for (const XmlElement &element : document.root().all(u"RcpE")) {
        ++position;
        if (!element.isClosed() && !withinComplete.contains(&element)) {
            read.skipped.append({ recordName(element, position), SkipReason::Incomplete });
        }
    }
    position = 0;
    for (const XmlElement &element : document.root().whole(u"RcpE")) {
        ++position;
        try {
            if (std::optional<ImportedRecipe> recipe = parseElement(element, photo).toImported(fileName)) {
                read.recipes.append(*std::move(recipe));
            }
        } catch (const ZipTooLargeException &) {
            throw;
        } catch (const std::exception &) {
            read.skipped.append({ recordName(element, position), SkipReason::Unparsable });
        }
    }
    return read;
}

FileRecipes MasterCookImporter::importMz2(const QByteArray &bytes, const QString &fileName)
{
    if (!isZip(bytes)) {
        return importMx2(decodeText(bytes), fileName);
    }
    const ZipArchive archive = appArchiveOf(bytes, AppName);
    BoundedUnzip budget = BoundedUnzip::forArchive(bytes.size());
    const PhotoLookup photos = photosIn(archive, budget);

    FileRecipes read;
    bool counted = false;
    bool failed = false;
    for (const ZipEntry &entry : archive.entries()) {
        if (entry.isFolder) {
            continue;
        }
        if (!entry.isReadable()) {
            read.skipped.append({ entry.name, SkipReason::Unreadable });
            continue;
        }
        if (!lower(entry.name).endsWith(u".mx2")) {
            continue;
        }
        counted = true;
        const std::optional<QByteArray> document = budget.tryBytesOf(archive, entry);
        if (!document) {
            failed = true;
            read.skipped.append({ entry.name, SkipReason::Damaged });
            continue;
        }
        read.append(importMx2(decodeText(*document), fileName, photos));
    }
    if (!counted) {
        FileImportException::noRecipes(AppName).raise();
    }
    if (read.recipes.isEmpty() && failed) {
        FileImportException::damaged(AppName).raise();
    }
    return read;
}

} // namespace bw::fileimport
