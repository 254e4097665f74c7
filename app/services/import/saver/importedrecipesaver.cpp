/*
 * Turns an ImportedRecipe into database rows and photo files. Photos are stored first, by
 * storeImage and storeStepImages, and their paths are then handed to save(), which builds the rows
 * in memory, writes them in one transaction and afterwards updates the shared ImportLibrary. Links
 * to sub-recipes are not written by save(): it leaves them pending in the library, and saveLinks()
 * resolves them once the recipes of the batch have their ids. The helpers for free text decide
 * which lines are headings and whether an ingredient line may be split or must stay whole as the
 * name.
 */
#include "app/services/import/saver/importedrecipesaver.h"

#include "app/data/categorydata.h"
#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/daos/tagsdao.h"
#include "app/database/databaseerror.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/database/tables/tags.h"
#include "app/platform/clock.h"
#include "app/services/import/bookscan/bookpagesplitter.h"
#include "app/services/import/engine/text/importtext.h"
#include "app/services/import/fetch/limitedfetch.h"
#include "app/utils/ecmaregexp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUuid>

#include <cmath>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Counted in UTF-16 units, as QString::size() does, so a character outside the basic plane takes
// two of the 200.
constexpr qsizetype longestName = 200;
// The minimum in bytes for inline and downloaded pictures, which pass through writeImage; local
// files are copied without this test.
constexpr qsizetype smallestPicture = 1024;
// How many ids saveLinks asks about per query, which bounds the size of each query however large
// the batch is.
constexpr qsizetype linkIdChunk = 500;
constexpr int highestRating = 5;

// The UUID is written without braces because the result serves as a row id and also as the stem of
// a photo's file name.
QString newId(QStringView prefix)
{
    return prefix.toString() + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString trimmed(const QString &text)
{
    return fileimport::trimmed(text);
}

// Blank text becomes null, so a column holds either real text or nothing and readers need not test
// for empty strings.
std::optional<QString> trimmedOrNull(const std::optional<QString> &text)
{
    if (!text) {
        return std::nullopt;
    }
    QString value = trimmed(*text);
    return value.isEmpty() ? std::nullopt : std::optional(value);
}

// Zero and negative times count as unknown and become null; 1 is the smallest value kept.
std::optional<qint64> positiveMinutes(std::optional<int> minutes)
{
    return minutes && *minutes >= 1 ? std::optional<qint64>(*minutes) : std::nullopt;
}

bool isDash(QChar c)
{
    return c == u'-' || c == QChar(0x2013) || c == QChar(0x2014);
}

// The trimmed text between leading and trailing dashes, when there is at least one dash at each end
// and something between them.
std::optional<QString> betweenDashes(const QString &line)
{
    // In "- Sauce -" start stops at 1 and end at 8, which leaves " Sauce " to be trimmed. In "---"
    // start runs to the end, so the second loop never moves end and the result is nothing. "- 2
    // eggs" has no closing dash and is refused too, as an ordinary list item should be.
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && isDash(line[start])) {
        ++start;
    }
    while (end > start && isDash(line[end - 1])) {
        --end;
    }
    if (start == 0 || end == line.size()) {
        return std::nullopt;
    }
    QString inner = trimmed(line.sliced(start, end - start));
    return inner.isEmpty() ? std::nullopt : std::optional(inner);
}

// One letter or digit of any script is enough; it keeps lines of mere ornament between dashes from
// becoming headings.
const EcmaRegExp &nameCharacter()
{
    static const EcmaRegExp pattern(uR"([\p{L}\p{N}])", EcmaFlag::Unicode);
    return pattern;
}

// A number at the start that is followed by white space: "2 eggs", "1/2 cup" and "½ cup" match,
// while "2nd dough" and "200g flour" do not.
const EcmaRegExp &quantityFirst()
{
    static const EcmaRegExp pattern(uR"(^[\d½¼¾⅓⅔⅛⅜⅝⅞⅙⅚⅕⅖⅗⅘]+(?:[.,/]\d+)?\s)");
    return pattern;
}

const EcmaRegExp &clauseBreak()
{
    static const EcmaRegExp pattern(uR"([,;，、；])");
    return pattern;
}

const EcmaRegExp &whitespaceRun()
{
    static const EcmaRegExp pattern(uR"(\s+)");
    return pattern;
}

// Matches "0 sugar" and "0,00 sugar" but not "0.5 sugar", since after the separator just zeros may
// follow before the white space.
const EcmaRegExp &zeroAmount()
{
    static const EcmaRegExp pattern(uR"(^0+(?:[.,]0+)?\s)");
    return pattern;
}

// One to three digits, a space or dot, then exactly three digits: "1 000 g" and "1.500 g" match.
// The lookahead refuses a longer number such as "1.5000" or "1 000,5".
const EcmaRegExp &groupedThousands()
{
    static const EcmaRegExp pattern(uR"(^[1-9]\d{0,2}(?:\s|\.)\d{3}(?![\d.,]))");
    return pattern;
}

// One or two letters that form a whole word at the start, as in "g salt"; "egg" fails because a
// third letter follows.
const EcmaRegExp &unitSign()
{
    static const EcmaRegExp pattern(uR"(^\p{L}{1,2}(?!\p{L}))", EcmaFlag::Unicode);
    return pattern;
}

// A name that starts like the rest of an amount: with a dash, slash or other operator, with a
// joining word and a number ("to 3 eggs"), or with a fraction written with a special slash. The
// joining words need a number after them, so "to taste" does not match.
const EcmaRegExp &midQuantity()
{
    static const EcmaRegExp pattern(
        uR"(^(?:[-\u2013\u2014\u2212~\u301C\uFF5E,./\u2044\u2215%+&]|(?:to|or|and|bis|oder|und|à|a|ou|et|o|y|e|tot|en|do|lub|i|до|или|и)\s+[\d½¼¾⅓⅔⅛⅜⅝⅞⅙⅚⅕⅖⅗⅘]|\d+[\u2044\u2215]\d))",
        EcmaFlag::IgnoreCase | EcmaFlag::Unicode);
    return pattern;
}

// Latin letters beyond ASCII. Together with letterEnd it recognises a cut inside a word, where
// plain ASCII letter rules would see a word end.
const EcmaRegExp &accentedStart()
{
    static const EcmaRegExp pattern(uR"(^[À-ÖØ-öø-ɏ])");
    return pattern;
}

const EcmaRegExp &letterEnd()
{
    static const EcmaRegExp pattern(uR"([A-Za-zÀ-ÖØ-öø-ɏ]$)");
    return pattern;
}

// The heading text between dashes ("— For the dough —"), unless it reads as an amount.
std::optional<QString> dashWrapped(const QString &line)
{
    const std::optional<QString> inner = betweenDashes(line);
    // Without a letter or digit inside, the dashes are decoration and not a title.
    if (!inner || !nameCharacter().test(*inner)) {
        return std::nullopt;
    }
    // Both tests must agree before the text counts as an amount. "— 2 eggs —" is then left to the
    // ingredient parser, whereas "— 2nd dough —" fails the first test and stays a heading.
    if (!quantityFirst().test(*inner) || !parseIngredient(*inner).quantity) {
        return inner;
    }
    return std::nullopt;
}

// The parser cut the line inside a quantity or inside a word.
bool cutMidway(const QString &text, const QString &name)
{
    if (midQuantity().test(name)) {
        return true;
    }
    // If "2 gélatine" came back with the name "élatine", the part before it, "2 g", ends in a
    // letter, so the cut fell inside a word. The endsWith test has to come first: it guarantees
    // that the length passed to first() is not negative and that the prefix really is the text
    // before the name.
    return text.endsWith(name) && accentedStart().test(name) && letterEnd().test(text.first(text.size() - name.size()));
}

// Whether a free line is better kept whole as the name than split by the parse.
bool keepWhole(const QString &text, const ParsedIngredient &parsed, const QString &name)
{
    // With neither quantity nor unit there is nothing to split off, so the line stays whole. A
    // leading zero amount is the exception: for "0 sugar" parsed to the name "sugar", the checks
    // below let the split stand and the row gets the name without an amount.
    if (!parsed.quantity && !parsed.unit) {
        if (!zeroAmount().test(text)) {
            return true;
        }
    }
    // Cases where the split would lose or distort text: an amount that is not a finite number, no
    // name left, nothing removed from the line, a cut in the wrong place, or a number such as "1
    // 000" or "1.500" whose separator can be misread as the end of the number or a decimal point.
    if ((parsed.quantity && !std::isfinite(*parsed.quantity)) || name.isEmpty() || name == text || cutMidway(text, name) || groupedThousands().test(text)) {
        return true;
    }
    // A unit without a quantity is doubtful when it is just one or two letters before the name, as
    // these may be part of the wording; the line is then kept whole. Longer units stay split off.
    if (!parsed.quantity) {
        return text.endsWith(name) && unitSign().test(text.first(text.size() - name.size()));
    }
    return false;
}

// A file's path inside the folder, both resolved to canonical absolute paths; a missing file or
// folder is inside nothing.
bool liesInside(const QString &path, const QString &folder)
{
    // canonicalFilePath() resolves ".." and symbolic links and gives an empty string for a path
    // that does not exist, so the comparison is between real locations and not between spellings.
    const QString file = QFileInfo(path).canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (file.isEmpty() || root.isEmpty()) {
        return false;
    }
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity sensitivity = Qt::CaseSensitive;
#endif
    // The slash after the root makes the match end at a folder boundary: "/docs/images2/a.png" is
    // not inside "/docs/images". A root that is itself "/" already ends in one and must not get a
    // second.
    return file.startsWith(root.endsWith(u'/') ? root : root + u'/', sensitivity);
}

// The bytes of a local picture that may become a photo: inside one of the folders, no larger than
// the cap, and of a known picture format.
std::optional<QByteArray> acceptablePicture(const QString &path, const QStringList &folders, qint64 maxBytes)
{
    const QFileInfo info(path);
    // The size is tested before opening, so that a file over the cap is refused without being
    // read.
    if (!info.isFile() || info.size() > maxBytes) {
        return std::nullopt;
    }
    // Callers pass an empty string for a temporary folder they do not have; such an entry is
    // skipped and admits nothing.
    if (std::none_of(folders.cbegin(), folders.cend(), [&path](const QString &folder) { return !folder.isEmpty() && liesInside(path, folder); })) {
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // Asking for one byte more than the cap shows whether the file grew after its size was read,
    // while memory use stays bounded.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes || !ImportedRecipeSaver::imageExtension(bytes)) {
        return std::nullopt;
    }
    return bytes;
}

// Creates the photo folder when needed and returns the new path, or nothing on failure. It checks
// neither size nor format, so callers must have done so.
std::optional<QString> writeFile(const QByteArray &bytes, const QString &baseFolder, const QString &extension)
{
    const QString folder = ImportedRecipeSaver::photoFolder(baseFolder);
    if (!QDir().mkpath(folder)) {
        return std::nullopt;
    }
    const QString path = QDir(folder).filePath(newId(ImportedRecipeSaver::photoFilePrefix) + extension);
    QFile file(path);
    // NewOnly refuses to overwrite an existing file. The flush is part of the test because
    // buffered bytes may fail to reach the disk only then; after a failure the incomplete file is
    // removed, so no path to half a picture is returned.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        file.remove();
        return std::nullopt;
    }
    return path;
}

// Takes the extension from the bytes and not from a declared type, and so refuses content of an
// unknown format. The upper size limit is the caller's task.
std::optional<QString> writeImage(const QByteArray &bytes, const QString &baseFolder)
{
    if (bytes.size() < smallestPicture) {
        return std::nullopt;
    }
    const std::optional<QString> extension = ImportedRecipeSaver::imageExtension(bytes);
    return extension ? writeFile(bytes, baseFolder, *extension) : std::nullopt;
}

// Uses the last suffix in lower case: "Photo.JPEG" gives ".jpeg". A name without a suffix gets
// ".jpg", whatever the format of its bytes.
QString sourceExtension(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix.isEmpty() ? u".jpg"_s : u'.' + suffix;
}

// Accepts a data URI as well as bare Base64, in the standard or the URL alphabet, with or without
// padding and line breaks. Text that does not decode strictly gives nothing.
std::optional<QString> saveEmbeddedImage(const QString &data, const QString &baseFolder, qint64 maxBytes)
{
    // Everything up to the first comma is the header of a data URI. Without a comma indexOf()
    // gives -1, so the slice starts at 0 and keeps the whole text.
    const qsizetype comma = data.indexOf(u',');
    QByteArray text;
    for (const QChar c : QStringView(data).sliced(comma + 1)) {
        if (!c.isSpace()) {
            // Must be tested before the conversion to char, which would drop the high bits and
            // could turn a foreign character into a valid Base64 one.
            if (c.unicode() > 0x7F) {
                return std::nullopt;
            }
            text.append(char(c.unicode()));
        }
    }
    // Base64 needs 4 characters for 3 bytes; longer text cannot decode to a picture within the cap.
    if (text.size() > (maxBytes / 3 + 1) * 4) {
        return std::nullopt;
    }
    // Maps the URL alphabet to the standard one and drops the padding, so that the length below
    // counts data characters alone.
    text.replace('-', '+').replace('_', '/');
    while (text.endsWith('=')) {
        text.chop(1);
    }
    // A single leftover character carries 6 bits, too few for a byte, so such text is damaged or
    // cut short.
    if (text.size() % 4 == 1) {
        return std::nullopt;
    }
    // Pads to a multiple of four: 10 characters leave 2 over and get "==", 8 leave none and the
    // outer modulo turns the 4 into 0.
    text.append(QByteArray((4 - text.size() % 4) % 4, '='));
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    return writeImage(decoded.decoded, baseFolder);
}

// Given to the fetch as the test for skipping a body. It names just types that are clearly no
// picture; any other or missing type is still fetched, and writeImage then judges the bytes. The
// prefix match allows for parameters such as "; charset=utf-8".
bool notAnImageType(const QByteArray &contentType)
{
    return contentType.startsWith("text/html") || contentType.startsWith("application/json") || contentType.startsWith("video/")
        || contentType.startsWith("audio/");
}

// Takes its strings by value, because a coroutine may resume after the caller's own strings are
// gone. A bad link, a failed request and a refused picture all end in an empty result.
QCoro::Task<std::optional<QString>> downloadImage(QString link, http::HttpClient *client, QString baseFolder, ImportPhotoLimits limits)
{
    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // An absolute web address is required, which rules out file paths, "data:" links and relative
    // links before any request is made.
    if (!url.isValid() || (scheme != u"http"_s && scheme != u"https"_s) || url.host().isEmpty()) {
        co_return std::nullopt;
    }
    const limitedfetch::Headers headers = {
        { "User-Agent", "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15" },
        { "Accept", "image/*,*/*;q=0.8" },
    };
    try {
        QCoro::Task<http::Response> fetch = limitedfetch::getLimited(
            url, headers, limits.maxBytes, { .client = client, .skipBody = notAnImageType, .timeout = limits.timeout, .deadline = limits.timeout });
        const http::Response response = co_await std::move(fetch);
        // A response over the limit is dropped as a whole, since a truncated picture could still
        // pass the test of its first bytes.
        if (response.status != 200 || limitedfetch::isOverLimit(response, limits.maxBytes)) {
            co_return std::nullopt;
        }
        // The catch below turns any exception of the fetch into nothing, so a missing photo cannot
        // stop an import.
        co_return writeImage(response.body, baseFolder);
    } catch (...) {
        co_return std::nullopt;
    }
}

// The rows of one recipe, complete before the transaction starts, so that nothing has to be parsed
// while it runs. tagIds names both existing tags and those in newTags.
struct PreparedRecipe
{
    RecipesCompanion recipe;
    QList<IngredientsCompanion> ingredients;
    QList<StepsCompanion> steps;
    QList<TagsCompanion> newTags;
    QStringList tagIds;
};

// One flag switches on both the dashed and the strict rules, so ingredient lines and steps are
// judged alike.
std::optional<QString> headingOf(const QString &line, bool dashed)
{
    return ImportedRecipeSaver::headingTitle(line, dashed, dashed);
}

// Callers pass the current length of the row list as position. Skipped blank lines therefore leave
// no gaps, and headings share one numbering with the ingredients around them.
IngredientsCompanion ingredientRow(
    const QString &recipeId, qsizetype position, const QString &name, std::optional<QString> amount, std::optional<QString> unit, std::optional<QString> notes)
{
    return {
        .id = newId(u"ing_"),
        .recipeId = recipeId,
        .sortOrder = qint64(position),
        .amount = std::move(amount),
        .unit = std::move(unit),
        .name = name,
        .notes = std::move(notes),
    };
}

StepsCompanion stepRow(const QString &recipeId,
    qsizetype position,
    const QString &instruction,
    std::optional<qint64> duration,
    std::optional<QString> imagePath,
    std::optional<QString> notes)
{
    return {
        .id = newId(u"step_"),
        .recipeId = recipeId,
        .sortOrder = qint64(position),
        .instruction = instruction,
        .durationMinutes = duration,
        .imagePath = std::move(imagePath),
        .notes = std::move(notes),
    };
}

// Requires ingredientRows() to hold a value. The fields come already separated, so no parsing
// takes place and amounts stay the text they were.
void addStructuredIngredients(const ImportedRecipe &recipe, const QString &recipeId, PreparedRecipe &rows, QList<PendingRecipeLink> &links)
{
    for (const ImportedIngredient &row : *recipe.ingredientRows()) {
        const QString name = trimmed(row.name);
        if (name.isEmpty()) {
            continue;
        }
        // A heading is an ordinary ingredient row marked by headingNotes in its notes; its amount,
        // unit and own notes are dropped, as the notes column is taken by the marker.
        IngredientsCompanion ingredient = row.isHeader
            ? ingredientRow(
                recipeId, rows.ingredients.size(), ImportedRecipeSaver::fitName(name), std::nullopt, std::nullopt, ImportedRecipeSaver::headingNotes.toString())
            : ingredientRow(recipeId,
                rows.ingredients.size(),
                ImportedRecipeSaver::fitName(name),
                trimmedOrNull(row.amount),
                trimmedOrNull(row.unit),
                trimmedOrNull(row.notes));
        // Read before the row is moved into the list below, because the pending links need the id
        // and the moved-from row may no longer hold it.
        const QString ingredientId = *ingredient.id.get();
        for (const ImportedIngredientLink &link : row.links) {
            links.append({ ingredientId, link.recipeId, recipeId, link.scale });
        }
        rows.ingredients.append(std::move(ingredient));
    }
}

// Handles free text: each line becomes a heading, a split ingredient or an ingredient whose name
// is the whole line.
void addIngredientLines(const ImportedRecipe &recipe, const QString &recipeId, bool dashed, PreparedRecipe &rows, QList<PendingRecipeLink> &links)
{
    const QStringList &lines = recipe.ingredients();
    // index counts the raw lines, blank ones included, and is the key into linkedTitles(); the
    // sort order counts kept rows. With the lines "" and "2 eggs", the eggs have index 1 but sort
    // order 0.
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString line = trimmed(lines[index]);
        if (line.isEmpty()) {
            continue;
        }
        if (const std::optional<QString> heading = headingOf(line, dashed)) {
            rows.ingredients.append(ingredientRow(recipeId,
                rows.ingredients.size(),
                ImportedRecipeSaver::fitName(*heading),
                std::nullopt,
                std::nullopt,
                ImportedRecipeSaver::headingNotes.toString()));
            continue;
        }
        // Dashes around an amount are removed for parsing alone: "— 2 eggs —" is parsed as "2
        // eggs".
        const std::optional<QString> inner = dashed ? betweenDashes(line) : std::nullopt;
        const QString text = inner.value_or(line);
        const ParsedIngredient parsed = parseIngredient(text, { .ranges = true });
        const QString parsedName = trimmed(parsed.ingredientName);
        // When the line is kept whole, amount and unit must stay null, otherwise they would appear
        // twice, in their columns and again in the name.
        const bool whole = keepWhole(text, parsed, parsedName);
        IngredientsCompanion ingredient = ingredientRow(recipeId,
            rows.ingredients.size(),
            ImportedRecipeSaver::fitName(whole ? line : parsedName),
            !whole && parsed.quantity ? parsed.amountText() : std::nullopt,
            !whole && parsed.unit ? parsed.unit : std::nullopt,
            std::nullopt);
        if (recipe.linkedTitles()) {
            const QString title = recipe.linkedTitles()->value(int(index));
            if (!trimmed(title).isEmpty()) {
                // The target may not be saved yet, so the link carries a key made from the title,
                // which saveLinks resolves later. The scale comes from the parse even if the line
                // itself was kept whole.
                links.append({ *ingredient.id.get(), ImportLibrary::titleLink(title), recipeId, ImportedRecipeSaver::linkScale(parsed) });
            }
        }
        rows.ingredients.append(std::move(ingredient));
    }
}

void addSteps(const ImportedRecipe &recipe, const QString &recipeId, bool dashed, const QList<std::optional<QString>> &stepImagePaths, PreparedRecipe &rows)
{
    // Structured steps take precedence; the plain instructions are then not read at all.
    if (recipe.stepRows()) {
        const QList<ImportedStep> &steps = *recipe.stepRows();
        for (qsizetype index = 0; index < steps.size(); ++index) {
            const ImportedStep &step = steps[index];
            const QString instruction = trimmed(step.instruction);
            std::optional<QString> photo;
            // Photo paths are matched by the index of the structured row, not by sort order, since
            // empty steps are skipped. The list may be shorter or empty when the caller stored no
            // photos. Headings take no photo.
            if (!step.isHeader && index < stepImagePaths.size()) {
                photo = trimmedOrNull(stepImagePaths[index]);
            }
            // A step without text is still kept if it has a photo, so that the picture is not
            // lost.
            if (instruction.isEmpty() && !photo) {
                continue;
            }
            const std::optional<qint64> duration = step.isHeader ? std::nullopt : positiveMinutes(step.durationMinutes);
            rows.steps.append(stepRow(recipeId,
                rows.steps.size(),
                instruction,
                duration,
                photo,
                step.isHeader ? std::optional(ImportedRecipeSaver::headingNotes.toString()) : std::nullopt));
        }
        return;
    }
    for (const QString &rawLine : recipe.instructions()) {
        const QString line = trimmed(rawLine);
        if (line.isEmpty()) {
            continue;
        }
        // Plain lines carry no duration or photo. A recognised heading is stored by its title, any
        // other line as it reads after trimming.
        const std::optional<QString> heading = headingOf(line, dashed);
        rows.steps.append(stepRow(recipeId,
            rows.steps.size(),
            heading.value_or(line),
            std::nullopt,
            std::nullopt,
            heading ? std::optional(ImportedRecipeSaver::headingNotes.toString()) : std::nullopt));
    }
}

} // namespace

QString ImportedRecipeSaver::photoFolder(const QString &baseFolder)
{
    return QDir(baseFolder).filePath(photoFolderName.toString());
}

QString ImportedRecipeSaver::fitName(const QString &name)
{
    if (name.size() <= longestName) {
        return name;
    }
    // One of the 200 places goes to the ellipsis. If the 199th unit is the first half of a
    // surrogate pair, one unit fewer is kept, which gives 198 and the ellipsis, 199 in all.
    qsizetype keep = longestName - 1;
    if (name[keep - 1].isHighSurrogate()) {
        --keep;
    }
    return name.first(keep) + QChar(0x2026);
}

// An unknown or blank id gives nothing, so a recipe is not stored with a course that cannot be
// looked up.
std::optional<QString> ImportedRecipeSaver::validCourseId(const QString &text, const QSet<QString> &custom)
{
    const QString id = trimmed(text);
    if (id.isEmpty()) {
        return std::nullopt;
    }
    if (CourseData::getById(id) || custom.contains(id)) {
        return id;
    }
    return std::nullopt;
}

// Unknown and empty parts are dropped one by one and do not spoil the rest. Order and repetitions
// stay: with "a" known and "b" unknown, "a, b,,a" becomes "a,a".
std::optional<QString> ImportedRecipeSaver::validCategoryId(const QString &text, const QSet<QString> &custom)
{
    QStringList kept;
    for (const QString &part : trimmed(text).split(u',')) {
        const QString id = trimmed(part);
        if (!id.isEmpty() && (CategoryData::getById(id) || custom.contains(id))) {
            kept.append(id);
        }
    }
    return kept.isEmpty() ? std::nullopt : std::optional(kept.join(u','));
}

std::optional<QString> ImportedRecipeSaver::headingTitle(const QString &rawLine, bool dashed, bool strict)
{
    QString line = trimmed(rawLine);
    // Dashes are tried first, since the later steps would strip or misjudge them. A line that
    // fails here can still qualify by the general heading test.
    if (dashed) {
        if (std::optional<QString> heading = dashWrapped(line)) {
            return heading;
        }
    }
    if (strict) {
        // The full-width colon of East Asian text is replaced so that the heading test meets the
        // ASCII one.
        if (line.endsWith(QChar(0xFF1A))) {
            line.back() = u':';
        }
        line = stripListMarker(line);
    }
    if (!BookPageSplitter::isSectionHeading(line)) {
        return std::nullopt;
    }
    QString title = BookPageSplitter::sectionHeadingTitle(line);
    if (!strict) {
        return title;
    }
    // Strict mode refuses titles with a comma or semicolon, which read more like a sentence or a
    // list of ingredients.
    if (clauseBreak().test(title)) {
        return std::nullopt;
    }
    const QStringList parts = whitespaceRun().split(title);
    const qsizetype words = std::count_if(parts.cbegin(), parts.cend(), [](const QString &word) { return !word.isEmpty(); });
    // Seven words is the limit; at eight the line is taken for a sentence. Empty parts of the
    // split are not counted.
    return words <= 7 ? std::optional(title) : std::nullopt;
}

double ImportedRecipeSaver::linkScale(const ParsedIngredient &parsed)
{
    // A missing, infinite, zero or negative quantity cannot scale a recipe, so the link falls back
    // to 1.
    if (!parsed.quantity || !std::isfinite(*parsed.quantity) || *parsed.quantity <= 0) {
        return 1.0;
    }
    QString word;
    // The parser may leave the batch word in the name. With quantity 2, no unit and the name
    // "batches pizza dough", the first word decides and the scale is 2; with the unit "cups" it is
    // 1, because a volume says nothing about how many batches are meant.
    if (parsed.unit) {
        word = *parsed.unit;
    } else {
        const QStringList words = whitespaceRun().split(trimmed(parsed.ingredientName));
        word = words.isEmpty() ? QString() : words.first();
    }
    static const QSet<QString> batchWords = { u"batch"_s, u"batches"_s, u"recipe"_s, u"recipes"_s, u"x"_s, u"portion"_s, u"portions"_s };
    return batchWords.contains(word.toLower()) ? *parsed.quantity : 1.0;
}

std::optional<QString> ImportedRecipeSaver::imageExtension(const QByteArray &bytes)
{
    // Checks the length before slicing, so data shorter than a signature is a mismatch and not an
    // access out of range.
    const auto at = [&bytes](qsizetype offset, QByteArrayView expected) {
        return bytes.size() >= offset + expected.size() && QByteArrayView(bytes).sliced(offset, expected.size()) == expected;
    };
    if (at(0, "\xFF\xD8\xFF")) {
        return u".jpg"_s;
    }
    if (at(0, "\x89PNG")) {
        return u".png"_s;
    }
    if (at(0, "GIF8")) {
        return u".gif"_s;
    }
    // RIFF also wraps sound and video, so the form type at offset 8 has to be WEBP.
    if (at(0, "RIFF") && at(8, "WEBP")) {
        return u".webp"_s;
    }
    // Two letters alone would match ordinary text, so the reserved bytes 6 to 9 of the bitmap
    // header must be zero as well. The explicit length 4 is needed because a view made from the
    // literal would end at its first zero byte.
    if (at(0, "BM") && at(6, QByteArrayView("\0\0\0\0", 4))) {
        return u".bmp"_s;
    }
    // The container begins with a four-byte box size, then "ftyp" and the main brand at offset 8.
    // Videos share this layout, hence the list of picture brands; another brand gives nothing.
    if (at(4, "ftyp")) {
        for (const QByteArrayView brand : { "avif", "avis" }) {
            if (at(8, brand)) {
                return u".avif"_s;
            }
        }
        for (const QByteArrayView brand : { "heic", "heix", "hevc", "hevx", "mif1", "msf1" }) {
            if (at(8, brand)) {
                return u".heic"_s;
            }
        }
    }
    return std::nullopt;
}

QCoro::Task<QString> ImportedRecipeSaver::save(
    QPointer<AppDatabase> database, QString cookbookId, std::optional<QString> storedImagePath, ImportedRecipe recipe, ImportSaveOptions options)
{
    // The id is made here and not by the database, so ingredient, step and link entries can refer
    // to the recipe before it is written.
    const QString recipeId = newId(u"recipe_");
    const QString trimmedTitle = trimmed(recipe.title());
    const QString title = trimmedTitle.isEmpty() ? untitled.toString() : trimmedTitle;

    std::optional<ImportLibrary> ownLibrary;
    // The library is read in a suspended call during which the database can go away, so the
    // pointer is tested before and again after it.
    if (!options.library) {
        if (!database) {
            throw DatabaseError(DatabaseError::Kind::Closed, u"The library has closed; the recipe was not saved"_s);
        }
        QCoro::Task<ImportLibrary> load = ImportLibrary::load(*database);
        ImportLibrary loaded = co_await std::move(load);
        ownLibrary.emplace(std::move(loaded));
    }
    // The database may have closed while the library was read (the program ends): then nothing is written.
    if (!database) {
        throw DatabaseError(DatabaseError::Kind::Closed, u"The library has closed; the recipe was not saved"_s);
    }
    // Either the caller's snapshot or the one held in this coroutine. From here to the transaction
    // nothing suspends, so the test of the database pointer above still holds there.
    ImportLibrary &library = options.library ? *options.library : *ownLibrary;

    PreparedRecipe rows;
    // A rating outside 1 to 5 is stored as none and is not clamped, so a 10 from another scale
    // does not turn into a 5.
    const std::optional<int> rating = recipe.rating();
    rows.recipe = {
        .id = recipeId,
        .cookbookId = cookbookId,
        .title = title,
        .description = trimmedOrNull(recipe.description()),
        .servings = trimmedOrNull(recipe.servings()),
        .prepTimeMinutes = positiveMinutes(recipe.prepTimeMinutes()),
        .cookTimeMinutes = positiveMinutes(recipe.cookTimeMinutes()),
        .sourceUrl = trimmedOrNull(recipe.sourceUrl()),
        .imagePath = trimmedOrNull(storedImagePath),
        .courseId = library.courseIdFor(recipe, cookbookId),
        .categoryId = library.categoryIdFor(recipe, cookbookId),
        .rating = rating && *rating >= 1 && *rating <= highestRating ? std::optional<qint64>(*rating) : std::nullopt,
        .notes = trimmedOrNull(recipe.notes()),
        .nutritionJson = trimmedOrNull(recipe.nutritionJson()),
    };
    // False and unknown both leave the field unset, so the insert does not name a value for it.
    if (recipe.isFavorite() == true) {
        rows.recipe.isFavorite = true;
    }

    QList<PendingRecipeLink> links;
    if (recipe.ingredientRows()) {
        addStructuredIngredients(recipe, recipeId, rows, links);
    } else {
        addIngredientLines(recipe, recipeId, options.dashedHeadings, rows, links);
    }
    addSteps(recipe, recipeId, options.dashedHeadings, options.stepImagePaths, rows);

    QList<ImportTag> created;
    // Maps the names of tags created in this save to their ids, so that a name occurring twice
    // gives one new tag row.
    QHash<QString, QString> createdByName;
    for (const ImportTag &tag : library.tagsFor(recipe, cookbookId)) {
        if (tag.id) {
            rows.tagIds.append(*tag.id);
            continue;
        }
        QString id = createdByName.value(tag.name);
        if (id.isEmpty()) {
            id = newId(u"tag_");
            // created.size() is read before the tag is appended: with a next order of 7, two new
            // tags get 7 and 8.
            rows.newTags.append({ .id = id, .name = tag.name, .sortOrder = library.nextTagOrder() + created.size() });
            created.append({ id, tag.name });
            createdByName.insert(tag.name, id);
        }
        rows.tagIds.append(id);
    }

    const bool markViewed = options.markViewed;
    // The lambda captures copies, so the write does not depend on locals of this coroutine. Rows
    // go in before those that refer to them: the recipe ahead of its ingredients and steps, new
    // tags ahead of their assignment.
    QCoro::Task<void> write = database->transaction([rows, markViewed](Executor &executor) {
        // One reading of the clock serves all the stamps, so the created, updated and viewed times
        // of a new recipe are equal.
        const QDateTime now = executor.clock().nowLocal();
        RecipesCompanion recipeRow = rows.recipe;
        recipeRow.createdAt = now;
        recipeRow.updatedAt = now;
        if (markViewed) {
            recipeRow.lastViewedAt = now;
        }
        RecipesTable::insert(executor, recipeRow);
        for (const IngredientsCompanion &ingredient : rows.ingredients) {
            IngredientsTable::insert(executor, ingredient);
        }
        for (const StepsCompanion &step : rows.steps) {
            StepsTable::insert(executor, step);
        }
        for (const TagsCompanion &tag : rows.newTags) {
            TagsTable::insert(executor, tag);
        }
        TagsDao tags(executor);
        for (const QString &tagId : rows.tagIds) {
            tags.addTagToRecipeIfAbsent(*recipeRow.id.get(), tagId);
        }
    });
    co_await std::move(write);

    // Runs after the commit: a failed write throws at the co_await above, and the snapshot then
    // never names tags or recipes that were rolled back.
    library.remember(created);
    library.recordSaved(recipe.exportId(), recipeId, links, recipe.title());
    co_return recipeId;
}

// Call it after the last save of the batch, since a link to a recipe saved later would not find
// it. The database and the library are references and must outlive the coroutine.
QCoro::Task<void> ImportedRecipeSaver::saveLinks(AppDatabase &database, ImportLibrary &library)
{
    const QList<PendingRecipeLink> links = library.takeLinks();
    if (links.isEmpty()) {
        co_return;
    }
    const QHash<QString, QString> saved = library.saved();
    QStringList idsToVerify;
    QSet<QString> wantedTitles;
    // Sorts out what needs a query: targets saved in this batch are known already, keys starting
    // with "title:" are looked up by title, and the rest are treated as recipe ids, each listed
    // once.
    for (const PendingRecipeLink &link : links) {
        if (saved.contains(link.linked)) {
            continue;
        }
        if (link.linked.startsWith(u"title:"_s)) {
            wantedTitles.insert(link.linked);
        } else if (!idsToVerify.contains(link.linked)) {
            idsToVerify.append(link.linked);
        }
    }
    QCoro::Task<void> write = database.transaction([links, saved, idsToVerify, wantedTitles](Executor &executor) {
        RecipeDao recipes(executor);
        QHash<QString, QString> byTitle;
        if (!wantedTitles.isEmpty()) {
            // Titles are compared by the same key that made the link, so both sides are normalised
            // alike. Collecting the ids per key shows which titles are shared.
            QHash<QString, QStringList> idsByKey;
            for (const RecipeTitle &row : recipes.getLiveRecipeTitles()) {
                const QString key = ImportLibrary::titleLink(row.title);
                if (wantedTitles.contains(key)) {
                    idsByKey[key].append(row.id);
                }
            }
            for (auto entry = idsByKey.cbegin(); entry != idsByKey.cend(); ++entry) {
                // A title two recipes share says nothing about which one is meant.
                if (entry->size() == 1) {
                    byTitle.insert(entry.key(), entry->first());
                }
            }
        }
        QSet<QString> liveIds;
        // For 1200 ids the loop starts at 0, 500 and 1000; mid() shortens the last piece to 200.
        for (qsizetype start = 0; start < idsToVerify.size(); start += linkIdChunk) {
            liveIds.unite(recipes.liveRecipeIdsAmong(idsToVerify.mid(start, linkIdChunk)));
        }
        QHash<QString, qint64> nextOrder;
        QStringList touched;
        for (const PendingRecipeLink &link : links) {
            QString target = saved.value(link.linked);
            if (target.isEmpty()) {
                target = byTitle.value(link.linked);
            }
            if (target.isEmpty() && liveIds.contains(link.linked)) {
                target = link.linked;
            }
            // A recipe must not contain itself, and a link without a target has nothing to store;
            // neither uses up a sort position.
            if (target.isEmpty() || target == link.recipeId) {
                continue;
            }
            // Counts per ingredient and starts at 0, as operator[] creates a missing entry with
            // that value.
            qint64 &order = nextOrder[link.ingredientId];
            recipes.insertRecipeLinkIfAbsent({
                .sourceRecipeId = link.recipeId,
                .ingredientId = link.ingredientId,
                .linkedRecipeId = target,
                .scale = link.scale,
                .sortOrder = order++,
            });
            // Each source recipe is listed once, so it is stamped once however many links it
            // gained.
            if (!touched.contains(link.recipeId)) {
                touched.append(link.recipeId);
            }
        }
        const QDateTime now = executor.clock().nowLocal();
        for (const QString &recipeId : touched) {
            recipes.stampUpdated(recipeId, now);
        }
    });
    co_await std::move(write);
}

QCoro::Task<std::optional<QString>> ImportedRecipeSaver::storeImage(
    ImportedRecipe recipe, http::HttpClient *client, QString baseFolder, std::optional<QString> temporaryFolder, ImportPhotoLimits limits)
{
    // A blank path is treated like a missing one; the inline data and the link below get the same
    // treatment.
    const QString path = recipe.imagePath() ? trimmed(*recipe.imagePath()) : QString();
    if (!path.isEmpty()) {
        const QString temporary = temporaryFolder.value_or(QString());
        if (const std::optional<QByteArray> bytes = acceptablePicture(path, { baseFolder, temporary }, limits.maxBytes)) {
            // A picture already among the user's files stays where it is; one the import unpacked
            // goes with the temporary folder, so it is copied.
            if (liesInside(path, baseFolder) && !(temporaryFolder && liesInside(path, temporary))) {
                co_return path;
            }
            // A failed copy does not end the search: control goes on to the inline data and then
            // to the link.
            if (std::optional<QString> copied = writeFile(*bytes, baseFolder, sourceExtension(path))) {
                co_return copied;
            }
        }
    }
    const QString data = recipe.imageData() ? trimmed(*recipe.imageData()) : QString();
    if (!data.isEmpty()) {
        if (std::optional<QString> stored = saveEmbeddedImage(data, baseFolder, limits.maxBytes)) {
            co_return stored;
        }
    }
    const QString link = recipe.imageUrl() ? trimmed(*recipe.imageUrl()) : QString();
    if (link.isEmpty()) {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> download = downloadImage(link, client, baseFolder, limits);
    std::optional<QString> downloaded = co_await std::move(download);
    co_return downloaded;
}

QList<std::optional<QString>> ImportedRecipeSaver::storeStepImages(const ImportedRecipe &recipe, const QString &baseFolder)
{
    QList<std::optional<QString>> paths;
    // Plain instructions have no step photos, and addSteps accepts the empty list.
    if (!recipe.stepRows()) {
        return paths;
    }
    for (const ImportedStep &step : *recipe.stepRows()) {
        const QString data = step.imageBase64 ? trimmed(*step.imageBase64) : QString();
        // A step without a usable picture still gets an entry, because addSteps finds photos by
        // the index of the row; leaving one out would shift later photos to the wrong steps.
        paths.append(data.isEmpty() ? std::nullopt : saveEmbeddedImage(data, baseFolder, ImportPhotoLimits {}.maxBytes));
    }
    return paths;
}

// Unlike storeImage, it makes a new file even if the source already lies in the base folder, so
// the copy can be deleted without touching the source.
std::optional<QString> ImportedRecipeSaver::copyImage(const QString &path, const QString &baseFolder, const std::optional<QString> &temporaryFolder)
{
    const std::optional<QByteArray> bytes = acceptablePicture(path, { baseFolder, temporaryFolder.value_or(QString()) }, ImportPhotoLimits {}.maxBytes);
    return bytes ? writeFile(*bytes, baseFolder, sourceExtension(path)) : std::nullopt;
}

void ImportedRecipeSaver::discardImages(const QList<std::optional<QString>> &paths, const QString &baseFolder)
{
    // A photo folder that does not exist gives an empty string, and liesInside then refuses every
    // path, so nothing is deleted.
    const QString folder = QFileInfo(photoFolder(baseFolder)).canonicalFilePath();
    for (const std::optional<QString> &path : paths) {
        if (!path || !liesInside(*path, folder)) {
            continue;
        }
        const QFileInfo file(QFileInfo(*path).canonicalFilePath());
        // Tests the resolved file: a picture in a folder below "images" passes liesInside but is
        // kept here, as its parent is not the photo folder itself, and so is a file without the
        // import's prefix.
        if (file.absolutePath() == folder && file.fileName().startsWith(photoFilePrefix)) {
            QFile::remove(file.absoluteFilePath());
        }
    }
}

} // namespace bw
