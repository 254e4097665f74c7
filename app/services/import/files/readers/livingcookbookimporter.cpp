// Living Cookbook's .fdx document and .fdxz archive. Names of elements and attributes are matched
// without case or prefix, and attribute values come trimmed and absent when empty, as the lenient
// reader gives them.

#include "app/services/import/files/readers/livingcookbookimporter.h"

#include "app/services/import/engine/text/importtext.h"
#include "app/services/import/engine/text/recipesource.h"
#include "app/services/import/engine/web/jsonrecipemap.h"
#include "app/services/import/files/readers/boundedunzip.h"
#include "app/services/import/files/readers/fileimporterror.h"
#include "app/services/import/files/readers/importfields.h"
#include "app/services/import/files/readers/loosexml.h"
#include "app/utils/ecmaregexp.h"

#include <QHash>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace bw::fileimport {

namespace {

constexpr QStringView LivingCookbookApp = u"Living Cookbook";
// Counted in characters of decoded text; a root element that begins later is not recognized.
constexpr qsizetype FdxSniffLength = 4096;
// The longest time ImportFields.minutes accepts (366 days), so that hours × 60 cannot overflow.
constexpr qint64 FdxMostMinutes = 527'040;

// The pattern is not anchored, so an XML declaration or comments may come before the root. The
// character after the name admits a prefix such as "<fdx:" and keeps out longer names such as
// "<fdxs".
bool startsAsFdx(const QString &text)
{
    // The program's versions 3 and 4 write the same document under a hixz root.
    static const EcmaRegExp fdxStart(u"<(?:fdx|hixz)[\\s:>]", EcmaFlag::IgnoreCase);
    // The length is capped because first() must not be asked for more than the text holds.
    return fdxStart.test(text.first(std::min(text.size(), FdxSniffLength)));
}

// Digits of a time pattern; too many of them are no time.
qint64 fdxDigits(const QString &digits)
{
    // A part missing from the pattern counts as 0. Digits beyond 64 bits become 527,041, one above
    // the limit, so that the callers' range checks refuse them.
    return digits.isEmpty() ? 0 : ImportFields::wholeNumber(digits).value_or(FdxMostMinutes + 1);
}

// Tries the shapes from strictest to loosest: a bare number of minutes, a clock time, an ISO
// duration, then amounts with hour and minute words. The first shape that fits decides, and a
// total of 0 stands for no time.
std::optional<int> fdxMinutes(const std::optional<QString> &text)
{
    static const EcmaRegExp clockTime(u"^(\\d{1,3}):(\\d{1,2})(?::\\d{1,2})?$");
    static const EcmaRegExp isoTime(u"^pt(?:(\\d+)h)?(?:(\\d+)m)?(?:\\d+s)?$");
    static const EcmaRegExp hours(u"(\\d+)\\s*(?:hr|hour)s?");
    static const EcmaRegExp mins(u"(\\d+)\\s*(?:min|minute)s?");
    if (!text || text->isEmpty() || text->size() > 200) {
        return std::nullopt;
    }
    // Lower case lets "PT1H30M" fit the patterns, which are written in lower case.
    const QString value = lower(trimmedView(*text));
    qint64 total = 0;
    if (const std::optional<qint64> number = ImportFields::wholeNumber(value)) {
        // Can be negative or very large here; the range check at the end must come before the
        // narrowing to int.
        total = *number;
    } else if (const QRegularExpressionMatch clock = clockTime.match(value); clock.hasMatch()) {
        // Read as hours and minutes, with seconds dropped: "1:30:45" gives 90. At most three and
        // two digits match, so the sum stays at or below 999 × 60 + 99 = 60,039.
        total = fdxDigits(clock.captured(1)) * 60 + fdxDigits(clock.captured(2));
    } else if (const QRegularExpressionMatch iso = isoTime.match(value); iso.hasMatch()) {
        const qint64 h = fdxDigits(iso.captured(1));
        const qint64 m = fdxDigits(iso.captured(2));
        // Each part is checked before the multiplication, since a run of digits can be close to
        // the 64-bit limit. "pt1h30m" gives 90; a bare "pt" gives 0 and so nothing.
        total = h > FdxMostMinutes || m > FdxMostMinutes ? 0 : h * 60 + m;
    } else {
        // The two amounts are searched for independently, anywhere in the text, and the first of
        // each counts: "1 hr 20 min" gives 80 and "2 hours" gives 120. Text with neither gives 0.
        const QRegularExpressionMatch h = hours.match(value);
        const QRegularExpressionMatch m = mins.match(value);
        const qint64 hourCount = h.hasMatch() ? fdxDigits(h.captured(1)) : 0;
        const qint64 minuteCount = m.hasMatch() ? fdxDigits(m.captured(1)) : 0;
        total = hourCount > FdxMostMinutes || minuteCount > FdxMostMinutes ? 0 : hourCount * 60 + minuteCount;
    }
    if (total < 1 || total > FdxMostMinutes) {
        return std::nullopt;
    }
    return int(total);
}

// Trims the pieces, drops empty ones and keeps the first spelling of a repeated tag: "Soup", "
// soup" and "" leave just "Soup". Callers can therefore pass the raw result of a split.
QStringList fdxTags(const QStringList &pieces)
{
    QStringList tags;
    for (const QString &piece : pieces) {
        const QString tag = trimmed(piece);
        if (!tag.isEmpty() && !tags.contains(tag, Qt::CaseInsensitive)) {
            tags.append(tag);
        }
    }
    return tags;
}

// One entry for each line that is not blank; an absent text gives an empty list, so callers need
// no check of their own.
QStringList fdxLines(const std::optional<QString> &text)
{
    QStringList lines;
    if (text) {
        for (const QString &line : text->split(u'\n')) {
            if (QString kept = trimmed(line); !kept.isEmpty()) {
                lines.append(std::move(kept));
            }
        }
    }
    return lines;
}

// The order of names decides, not the order of the elements in the document, so callers list the
// preferred name first.
std::optional<QString> fdxFirstText(const XmlElement &element, std::initializer_list<QStringView> names)
{
    for (const QStringView name : names) {
        if (std::optional<QString> text = element.textOf(name)) {
            return text;
        }
    }
    return std::nullopt;
}

// Adds the colon that marks a line as a heading among ingredients or steps, without doubling one
// already there: "Sauce" and "Sauce:" both give "Sauce:".
QString asHeading(QString text)
{
    if (!text.endsWith(u':')) {
        text += u':';
    }
    return text;
}

// Lower-case "y" counts as well; a missing attribute means an ordinary row.
bool isFdxHeading(const XmlElement &element)
{
    return upper(element.attribute(u"Heading").value_or(QString())) == u"Y";
}

// The picture file that an image element names: its FileName attribute, else its text when that is
// one name (an archive's "Images\\ImageFile1.JPG" is found by its base name).
std::optional<QString> fdxPictureName(const XmlElement &image)
{
    constexpr qsizetype LongestName = 260;
    if (std::optional<QString> fileName = image.attribute(u"FileName")) {
        return fileName;
    }
    const QString text = trimmed(image.text());
    // White space inside or a length above 260 means the text is not taken for a file name. A
    // FileName attribute is returned without these tests.
    const bool oneName = !text.isEmpty() && text.size() <= LongestName && std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
    return oneName ? std::optional(text) : std::nullopt;
}

// The recipe's own pictures first, then the picture of its source.
std::optional<QString> fdxPhoto(const XmlElement &recipe, const PhotoLookup &photo)
{
    static const EcmaRegExp whitespace(u"\\s+");
    static const EcmaRegExp base64(u"^[A-Za-z0-9+/]+={0,2}$");
    // Every RecipeImage is tried before the first SourceImage; an image that yields nothing leaves
    // the turn to the next one.
    for (const QStringView name : { u"RecipeImage", u"SourceImage" }) {
        for (const XmlElement &image : recipe.all(name)) {
            // Embedded data may be wrapped over several lines, which the base64 pattern would not
            // accept.
            const QString inline64 = whitespace.replaceAll(image.text(), QString());
            // Four base64 characters carry three bytes, so 1,368 characters stand for about 1,026
            // bytes and pass. The size test keeps a short file name made of the same letters from
            // being taken for picture data.
            if (inline64.size() * 3 / 4 > 1024 && base64.test(inline64)) {
                return inline64;
            }
            // The lookup is empty when the document did not come from an archive, and calling an
            // empty std::function throws.
            if (const std::optional<QString> fileName = fdxPictureName(image); fileName && photo) {
                if (const std::optional<QByteArray> bytes = photo(*fileName)) {
                    // Encoded again so that both ways of finding a picture return the same form.
                    return QString::fromLatin1(bytes->toBase64());
                }
            }
        }
    }
    return std::nullopt;
}

// Reads the form of recipe that keeps its values in attributes and its rows in RecipeIngredient
// and RecipeProcedure elements. The caller has found the title already, and chapters must be
// complete, because the recipe refers to its chapter by id only.
ImportedRecipe fdxAttributeShape(
    const XmlElement &recipe, const QString &title, const QHash<QString, QString> &chapters, const QString &fileName, const PhotoLookup &photo)
{
    QStringList ingredients;
    for (const XmlElement &row : recipe.all(u"RecipeIngredient")) {
        const std::optional<QString> ingredient = row.attribute(u"Ingredient");
        // A heading row uses its Ingredient text alone; quantity and unit are ignored, and a
        // heading without text is dropped.
        if (isFdxHeading(row)) {
            if (ingredient) {
                ingredients.append(asHeading(*ingredient));
            }
            continue;
        }
        QStringList parts;
        // Absent parts are left out before joining, so no stray spaces arise: "2", "cups", "flour"
        // gives "2 cups flour", and without a unit "2 flour".
        for (const std::optional<QString> &part : { row.attribute(u"Quantity"), row.attribute(u"Unit"), ingredient }) {
            if (part) {
                parts.append(*part);
            }
        }
        if (!parts.isEmpty()) {
            ingredients.append(parts.join(u' '));
        }
    }
    QStringList instructions;
    for (const XmlElement &procedure : recipe.all(u"RecipeProcedure")) {
        if (const std::optional<QString> text = procedure.textOf(u"ProcedureText")) {
            instructions.append(isFdxHeading(procedure) ? asHeading(*text) : *text);
        }
    }
    // Used only when the procedure rows gave no step. These elements are read as plain steps,
    // without a heading test.
    if (instructions.isEmpty()) {
        for (const XmlElement &text : recipe.all(u"ProcedureText")) {
            if (QString step = trimmed(text.text()); !step.isEmpty()) {
                instructions.append(std::move(step));
            }
        }
    }

    ImportedRecipeDetails details;
    details.description = recipe.attribute(u"Comments");
    const std::optional<QString> servings = recipe.attribute(u"Servings");
    const std::optional<QString> yield = recipe.attribute(u"Yield");
    // Servings wins. When both are present, the yield is not lost but goes into the credits below.
    details.servings = servings ? servings : yield;
    details.prepTimeMinutes = fdxMinutes(recipe.attribute(u"PreparationTime"));
    details.cookTimeMinutes = fdxMinutes(recipe.attribute(u"CookingTime"));
    // Without a cooking time it is derived from the total: ready in 90 with 20 of preparation
    // gives 70. A total not above the preparation time gives none, and without a preparation time
    // the whole total is used.
    if (!details.cookTimeMinutes) {
        const int prep = details.prepTimeMinutes.value_or(0);
        if (const std::optional<int> ready = fdxMinutes(recipe.attribute(u"ReadyInTime")); ready && *ready > prep) {
            details.cookTimeMinutes = *ready - prep;
        }
    }
    std::optional<QString> source = recipe.attribute(u"Source");
    // "Baking Basics" with page 12 becomes "Baking Basics, p. 12"; a page number without a source
    // is dropped. This must happen before recipeSource, so that the page reaches its result.
    if (const std::optional<QString> page = recipe.attribute(u"SourcePageNumber"); source && page) {
        *source += u", p. "_s + *page;
    }
    const recipetext::RecipeSource recipeSource = recipetext::recipeSource(recipe.attribute(u"WebPage"), source);
    details.sourceUrl = recipeSource.sourceUrl;

    // The notes are built from blocks parted by an empty line: author notes, then tips, then one
    // block of credits with a line for each.
    QStringList blocks;
    for (const QStringView name : { u"RecipeAuthorNote", u"RecipeTip" }) {
        for (const XmlElement &note : recipe.all(name)) {
            blocks.append(trimmed(note.text()));
        }
    }
    QStringList credits;
    if (const std::optional<QString> author = recipe.attribute(u"Author")) {
        credits.append(u"Recipe by "_s + *author);
    }
    if (recipeSource.note) {
        credits.append(*recipeSource.note);
    }
    if (const std::optional<QString> copyright = recipe.attribute(u"Copyright")) {
        credits.append(u"Copyright: "_s + *copyright);
    }
    if (servings && yield) {
        credits.append(u"Yield: "_s + *yield);
    }
    // Appended even when there are no credits; the next step removes it together with blank notes,
    // so no empty gaps remain and notes stay unset when nothing is left.
    blocks.append(credits.join(u'\n'));
    blocks.removeIf([](const QString &block) { return block.isEmpty(); });
    if (!blocks.isEmpty()) {
        details.notes = blocks.join(u"\n\n");
    }

    // An absent attribute splits into one empty piece, which fdxTags drops.
    QStringList pieces = recipe.attribute(u"RecipeTypes").value_or(QString()).split(u',');
    if (const std::optional<QString> chapter = recipe.attribute(u"CookbookChapterID")) {
        // An unknown chapter id gives an empty string, which fdxTags drops too.
        pieces.append(chapters.value(*chapter));
    }
    if (const QStringList tags = fdxTags(pieces); !tags.isEmpty()) {
        details.tags = tags;
        // Course words are tried in tag order, so among equals a recipe type comes before the
        // chapter name.
        details.suggestedCourse = courseFor(tags);
    }
    details.imageData = fdxPhoto(recipe, photo);
    details.sourceApp = u"livingcookbook"_s;
    details.sourceFile = fileName;
    return ImportedRecipe(title, ingredients, instructions, std::move(details));
}

// Reads the form of recipe that keeps its values in child elements, under either a long or a short
// name. Without a title it gives nothing, and importFdx then adds neither a recipe nor a skipped
// entry. It takes no photo lookup and sets no picture.
std::optional<ImportedRecipe> fdxElementShape(const XmlElement &recipe, const QString &fileName)
{
    static const EcmaRegExp listSeparator(u"[,;]");
    const std::optional<QString> title = fdxFirstText(recipe, { u"RecipeName", u"Name" });
    if (!title) {
        return std::nullopt;
    }
    QStringList ingredients;
    for (const XmlElement &ingredient : recipe.all(u"Ingredient")) {
        QStringList parts;
        for (const std::optional<QString> &part : { fdxFirstText(ingredient, { u"IngredientQuantity", u"Quantity" }),
                 fdxFirstText(ingredient, { u"IngredientUnit", u"Unit" }),
                 fdxFirstText(ingredient, { u"IngredientItem", u"Item", u"Name" }) }) {
            if (part) {
                parts.append(*part);
            }
        }
        if (const std::optional<QString> preparation = fdxFirstText(ingredient, { u"IngredientPreparation", u"Preparation" })) {
            // The preparation follows the item in brackets, as in "1 cup onion (chopped)".
            parts.append(u'(' + *preparation + u')');
        }
        if (!parts.isEmpty()) {
            ingredients.append(parts.join(u' '));
        }
    }
    // Falls back to one text that holds the whole list, a line for each ingredient; the directions
    // below do the same.
    if (ingredients.isEmpty()) {
        ingredients = fdxLines(fdxFirstText(recipe, { u"IngredientList", u"Ingredients" }));
    }
    QStringList instructions;
    for (const XmlElement &text : recipe.all(u"ProcedureText")) {
        if (QString step = trimmed(text.text()); !step.isEmpty()) {
            instructions.append(std::move(step));
        }
    }
    if (instructions.isEmpty()) {
        instructions = fdxLines(fdxFirstText(recipe, { u"ProcedureList", u"Procedures", u"Directions" }));
    }

    ImportedRecipeDetails details;
    if (const std::optional<QString> rating = recipe.textOf(u"Rating")) {
        // The value is checked against the range of int before the cast; a rating that is no whole
        // number or does not fit stays unset.
        if (const std::optional<qint64> value = ImportFields::wholeNumber(*rating);
            value && *value >= std::numeric_limits<int>::min() && *value <= std::numeric_limits<int>::max()) {
            details.rating = int(*value);
        }
    }
    if (const std::optional<QString> categories = fdxFirstText(recipe, { u"RecipeCategory", u"Category" })) {
        // Splits at commas and semicolons, whereas the attribute form splits at commas only.
        if (const QStringList tags = fdxTags(listSeparator.split(*categories)); !tags.isEmpty()) {
            details.tags = tags;
            details.suggestedCourse = courseFor(tags);
        }
    }
    details.description = fdxFirstText(recipe, { u"RecipeDescription", u"Description" });
    details.servings = fdxFirstText(recipe, { u"Servings", u"Yield" });
    details.prepTimeMinutes = fdxMinutes(fdxFirstText(recipe, { u"PreparationTime", u"PrepTime" }));
    details.cookTimeMinutes = fdxMinutes(recipe.textOf(u"CookTime"));
    // This form hands over no web page, so both the link and the note come from the source text.
    const recipetext::RecipeSource source = recipetext::recipeSource(std::nullopt, fdxFirstText(recipe, { u"RecipeSource", u"Source" }));
    details.sourceUrl = source.sourceUrl;
    details.notes = webimport::joinNotes({ fdxFirstText(recipe, { u"RecipeNotes", u"Notes" }), source.note });
    details.sourceApp = u"livingcookbook"_s;
    details.sourceFile = fileName;
    return ImportedRecipe(*title, ingredients, instructions, std::move(details));
}

// Names a recipe in the list of skipped ones, whichever form it has. The last resort is its place
// in the document counted from 1, such as "recipe 3".
QString fdxRecordName(const XmlElement &recipe, qsizetype position)
{
    if (std::optional<QString> name = recipe.attribute(u"Name")) {
        return *name;
    }
    return fdxFirstText(recipe, { u"RecipeName", u"Name" }).value_or(u"recipe %1"_s.arg(position));
}

} // namespace

bool LivingCookbookImporter::looksLikeFdx(const QString &text)
{
    return startsAsFdx(text);
}

// Collects the chapter names in a first pass, then reads the recipes in document order. A recipe
// that fails is listed as skipped and the rest go on.
FileRecipes LivingCookbookImporter::importFdx(const QString &text, const QString &fileName, const PhotoLookup &photo, qsizetype maxRecipes)
{
    const XmlDocument document = LooseXml::parse(text);
    QHash<QString, QString> chapters;
    for (const XmlElement &chapter : document.root().all(u"CookbookChapter")) {
        const std::optional<QString> id = chapter.attribute(u"ID");
        const std::optional<QString> name = chapter.attribute(u"Name");
        // A chapter needs both values to be of use; a later chapter with the same id replaces the
        // earlier one.
        if (id && name) {
            chapters.insert(*id, *name);
        }
    }
    FileRecipes read;
    qsizetype position = 0;
    for (const XmlElement &recipe : document.root().all(u"Recipe")) {
        // Only recipes that were read count toward the limit, not skipped ones.
        if (read.recipes.size() >= maxRecipes) {
            break;
        }
        // Counted before any test, so a fallback name gives the place among all recipes.
        ++position;
        // An element without its end tag may lack rows, so it is reported as incomplete and not
        // imported in part.
        if (!recipe.isClosed()) {
            read.skipped.append({ fdxRecordName(recipe, position), SkipReason::Incomplete });
            continue;
        }
        try {
            // The Name attribute decides between the two forms; one document may mix them.
            if (const std::optional<QString> title = recipe.attribute(u"Name")) {
                read.recipes.append(fdxAttributeShape(recipe, *title, chapters, fileName, photo));
            } else if (std::optional<ImportedRecipe> element = fdxElementShape(recipe, fileName)) {
                read.recipes.append(*std::move(element));
            }
        } catch (const ZipTooLargeException &) {
            // Unpacking a picture can exceed the budget. That ends the whole import and is not
            // booked as one unparsable recipe.
            throw;
        } catch (const std::exception &) {
            read.skipped.append({ fdxRecordName(recipe, position), SkipReason::Unparsable });
        }
    }
    return read;
}

FileRecipes LivingCookbookImporter::importFdxz(const QByteArray &bytes, const QString &fileName, qsizetype maxRecipes)
{
    // The content decides, not the file's name: a plain document is read directly, with an empty
    // photo lookup.
    if (!isZip(bytes)) {
        return importFdx(decodeText(bytes), fileName, {}, maxRecipes);
    }
    const ZipArchive archive = appArchiveOf(bytes, LivingCookbookApp);
    // One budget covers the documents and the pictures of every recipe, so their sizes add up.
    BoundedUnzip budget = BoundedUnzip::forArchive(bytes.size());
    QList<const ZipEntry *> dataDocuments;
    QList<const ZipEntry *> otherDocuments;
    for (const ZipEntry &entry : archive.entries()) {
        const QString name = lower(entry.name);
        if (entry.isFolder || !(name.endsWith(u".xml") || name.endsWith(u".fdx"))) {
            continue;
        }
        (name == u"data.xml" || name.endsWith(u"/data.xml") ? dataDocuments : otherDocuments).append(&entry);
    }
    // The lookup refers to the archive and budget above, which live until this function returns.
    const PhotoLookup photos = photosIn(archive, budget);
    FileRecipes read;
    bool documentRead = false;
    bool unpackFailed = false;
    // The data.xml documents go first; the others are opened only if none of those was a recipe
    // document.
    for (const QList<const ZipEntry *> &group : { dataDocuments, otherDocuments }) {
        for (const ZipEntry *entry : group) {
            if (read.recipes.size() >= maxRecipes) {
                break;
            }
            // An entry marked as not readable is not attempted, so the skip reason can tell it
            // from one whose unpacking failed.
            const std::optional<QByteArray> document = entry->isReadable() ? budget.tryBytesOf(archive, *entry) : std::nullopt;
            if (!document) {
                unpackFailed = true;
                read.skipped.append({ entry->name, entry->isReadable() ? SkipReason::Damaged : SkipReason::Unreadable });
                continue;
            }
            // XML of another kind is passed over without a skipped entry.
            if (const QString text = decodeText(*document); startsAsFdx(text)) {
                // Each document gets just what is left of the limit: with 100 allowed and 30 read,
                // at most 70 more.
                read.append(importFdx(text, fileName, photos, maxRecipes - read.recipes.size()));
                // Set even when the document held no recipe, so an empty but recognized document
                // is not reported as an error.
                documentRead = true;
            }
        }
        // Tested after the whole group, so data.xml files in several folders are all read.
        if (documentRead) {
            break;
        }
    }
    if (!documentRead) {
        // With no document read, one that could not be unpacked makes the archive damaged;
        // otherwise it simply holds no recipes.
        if (unpackFailed) {
            FileImportException::damaged(LivingCookbookApp).raise();
        }
        FileImportException::noRecipes(LivingCookbookApp).raise();
    }
    return read;
}

} // namespace bw::fileimport
