/*
 * Turns the course, category and tag words of an imported recipe into ids from the user's own
 * taxonomy, working from a snapshot that one database job reads. Course and category lookups try
 * the given text as an id first and fall back to names compared through nameKey and sameName.
 * tagsFor runs the same lookups to find the words they leave over and offers those as tags, so it
 * needs the same cookbook id as the course and category calls. After a recipe is saved, remember
 * and recordSaved feed its new tags, ids and links back, which changes what later recipes of the
 * batch match.
 */
#include "app/services/import/saver/importlibrary.h"

#include "app/data/categorydata.h"
#include "app/database/appdatabase.h"
#include "app/database/daos/customtaxonomydao.h"
#include "app/database/daos/tagsdao.h"
#include "app/services/import/engine/text/coursewords.h"
#include "app/services/import/engine/text/importtext.h"
#include "app/services/import/saver/importedrecipesaver.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/text/textutils.h"

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Names this long never match anything: no course, category or tag of the user is one.
constexpr qsizetype longestMatchedName = 200;
// Limits only tags to be created: a name of 41 to 200 UTF-16 units can still match an existing
// tag.
constexpr qsizetype longestNewTag = 40;
const QString ownExportApp = u"brindlewick"_s;

// \p{L} and \p{N} are property classes in ECMAScript syntax only with the Unicode flag. The
// pattern is built on the first call and shared afterwards.
const EcmaRegExp &notWordRun()
{
    static const EcmaRegExp pattern(uR"([^\p{L}\p{N}]+)", EcmaFlag::Unicode);
    return pattern;
}

const EcmaRegExp &blankRun()
{
    static const EcmaRegExp pattern(uR"(\s+)");
    return pattern;
}

// Absent text becomes an empty string, so callers need a single isEmpty() test for both cases.
QString trimmedOrEmpty(const std::optional<QString> &text)
{
    return text ? fileimport::trimmed(*text) : QString();
}

// The non-empty trimmed parts between commas.
QStringList commaParts(const QString &text)
{
    QStringList parts;
    for (const QString &part : text.split(u',')) {
        const QString trimmed = fileimport::trimmed(part);
        if (!trimmed.isEmpty()) {
            parts.append(trimmed);
        }
    }
    return parts;
}

// An absent source app compares unequal here and is also refused by fromOtherProgram, so such a
// recipe belongs to neither group and gets neither kind of name matching.
bool fromOwnExport(const ImportedRecipe &recipe)
{
    return recipe.sourceApp() == ownExportApp;
}

bool fromOtherProgram(const ImportedRecipe &recipe)
{
    return recipe.sourceApp() && *recipe.sourceApp() != ownExportApp;
}

// Only the test ignores surrounding blanks; the text comes back untrimmed.
std::optional<QString> nonBlank(const std::optional<QString> &text)
{
    if (text && !fileimport::trimmedView(*text).isEmpty()) {
        return text;
    }
    return std::nullopt;
}

} // namespace

QCoro::Task<ImportLibrary> ImportLibrary::load(AppDatabase &database)
{
    // The lambda captures nothing and the library is returned by value, so the result shares no
    // state with the job. The database is held by reference and must outlive the task.
    QCoro::Task<ImportLibrary> job = database.run([](Executor &executor) { return read(executor); });
    ImportLibrary library = co_await std::move(job);
    co_return library;
}

ImportLibrary ImportLibrary::read(Executor &executor)
{
    ImportLibrary library;
    CustomTaxonomyDao taxonomy(executor);
    library.m_customCourses = taxonomy.getAllLiveCustomCourses();
    library.m_customCategories = taxonomy.getAllLiveCustomCategories();
    // Lets the first tag set the maximum even when its order is negative. Orders -5 and -3 give a
    // next order of -2; starting from 0 without the flag would give 1. With no tags the next order
    // is 0.
    bool anyTag = false;
    qint64 highestOrder = 0;
    for (const Tag &tag : TagsDao(executor).getLiveTags()) {
        const KnownTag known { tag.id(), tag.name() };
        // A tag whose name gives an empty key is left out of the key map but can still be found by
        // id.
        const QString key = nameKey(tag.name());
        // The tags come by sort order and then id, so the first of a key holds it.
        if (!key.isEmpty() && !library.m_tagsByKey.contains(key)) {
            library.m_tagsByKey.insert(key, known);
        }
        library.m_tagsById.insert(tag.id(), known);
        highestOrder = anyTag ? std::max(highestOrder, tag.sortOrder()) : tag.sortOrder();
        anyTag = true;
    }
    library.m_nextTagOrder = anyTag ? highestOrder + 1 : 0;
    return library;
}

QString ImportLibrary::nameKey(const QString &name)
{
    QString key;
    for (const QString &part : notWordRun().split(foldAccents(name))) {
        // Drops "and" and "und" only as whole words: "Salz und Pfeffer" gives "salzpfeffer", while
        // "Sandwich" keeps its letters. A name that is just "and" ends up with an empty key.
        if (part.isNull() || part == u"and"_s || part == u"und"_s) {
            continue;
        }
        key += part;
    }
    if (!key.isEmpty()) {
        return key;
    }
    const QString trimmed = fileimport::trimmed(name);
    // An emoji outside the basic plane is stored as two surrogates, both above 0x7F, so testing
    // single QChars is enough.
    const bool beyondAscii = std::any_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) { return c.unicode() > 0x7F; });
    return beyondAscii ? trimmed : QString();
}

bool ImportLibrary::sameName(const QString &key, const QString &otherKey)
{
    if (key.isEmpty() || otherKey.isEmpty()) {
        return false;
    }
    return key == otherKey || key == otherKey + u's' || key == otherKey + u"es"_s || otherKey == key + u's' || otherKey == key + u"es"_s;
}

// The prefix marks title keys in m_saved, which holds export ids as well. Unlike nameKey, this
// does not strip punctuation or drop "and".
QString ImportLibrary::titleLink(const QString &title)
{
    return u"title:"_s + blankRun().replaceAll(fileimport::trimmed(foldAccents(title)), u" "_s);
}

QSet<QString> ImportLibrary::customCourseIds(const QString &cookbookId) const
{
    QSet<QString> ids;
    for (const CustomCourse &course : m_customCourses) {
        if (course.cookbookId() == cookbookId) {
            ids.insert(course.id());
        }
    }
    return ids;
}

QSet<QString> ImportLibrary::customCategoryIds(const QString &cookbookId) const
{
    QSet<QString> ids;
    for (const CustomCategory &category : m_customCategories) {
        if (category.cookbookId() == cookbookId) {
            ids.insert(category.id());
        }
    }
    return ids;
}

// Searches every cookbook on purpose: courseIdFor uses it to turn the id of a course in one
// cookbook into a name it can look for in another.
std::optional<QString> ImportLibrary::customCourseName(const QString &id) const
{
    for (const CustomCourse &course : m_customCourses) {
        if (course.id() == id) {
            return course.name();
        }
    }
    return std::nullopt;
}

std::optional<QString> ImportLibrary::customCategoryName(const QString &id) const
{
    for (const CustomCategory &category : m_customCategories) {
        if (category.id() == id) {
            return category.name();
        }
    }
    return std::nullopt;
}

// Sees only custom courses of this cookbook, and the first match in list order wins. A name with
// an empty key finds nothing, because sameName refuses it.
std::optional<QString> ImportLibrary::courseNamed(const QString &name, const QString &cookbookId) const
{
    if (name.size() > longestMatchedName) {
        return std::nullopt;
    }
    const QString key = nameKey(name);
    for (const CustomCourse &course : m_customCourses) {
        if (course.cookbookId() == cookbookId && sameName(nameKey(course.name()), key)) {
            return course.id();
        }
    }
    return std::nullopt;
}

// Custom categories are tried before the built-in ones, so a user's own category wins over a
// built-in one of the same name. Built-in categories match by their name or by their id.
std::optional<QString> ImportLibrary::categoryNamed(const QString &name, const QString &cookbookId, bool builtIns) const
{
    if (name.size() > longestMatchedName) {
        return std::nullopt;
    }
    const QString key = nameKey(name);
    for (const CustomCategory &category : m_customCategories) {
        if (category.cookbookId() == cookbookId && sameName(nameKey(category.name()), key)) {
            return category.id();
        }
    }
    if (builtIns) {
        for (const BuiltInCategory &category : CategoryData::categories()) {
            if (sameName(nameKey(category.name.toString()), key) || sameName(nameKey(category.id.toString()), key)) {
                return category.id.toString();
            }
        }
    }
    return std::nullopt;
}

// Goes from exact to loose: a valid id, then a custom course's name, then the general course
// words. The order lets a user's own course win over the word mapping, and a mapped id must still
// pass validCourseId for this cookbook.
std::optional<QString> ImportLibrary::courseIdOf(const QString &part, const QString &cookbookId) const
{
    const QSet<QString> custom = customCourseIds(cookbookId);
    if (std::optional<QString> id = ImportedRecipeSaver::validCourseId(part, custom)) {
        return id;
    }
    if (std::optional<QString> id = courseNamed(part, cookbookId)) {
        return id;
    }
    const std::optional<QString> mapped = recipetext::mapToCourseId(part);
    return mapped ? ImportedRecipeSaver::validCourseId(*mapped, custom) : std::nullopt;
}

std::optional<QString> ImportLibrary::categoryIdOf(const QString &part, const QString &cookbookId) const
{
    if (std::optional<QString> ids = ImportedRecipeSaver::validCategoryId(part, customCategoryIds(cookbookId))) {
        return ids;
    }
    return categoryNamed(part, cookbookId, true);
}

std::optional<QString> ImportLibrary::courseIdFor(const ImportedRecipe &recipe, const QString &cookbookId) const
{
    const QString suggested = trimmedOrEmpty(recipe.suggestedCourse());
    // Runs before the source check, so a recipe without a source app can still get a course, but
    // only by a valid id.
    if (std::optional<QString> id = ImportedRecipeSaver::validCourseId(suggested, customCourseIds(cookbookId))) {
        return id;
    }
    if (suggested.isEmpty() || !recipe.sourceApp()) {
        return std::nullopt;
    }
    if (fromOwnExport(recipe)) {
        // The id is not valid in this cookbook. The name the user's library holds for it comes
        // first, and the name written in the file serves only when the library does not know the
        // id.
        std::optional<QString> name = customCourseName(suggested);
        if (!name) {
            name = nonBlank(recipe.courseName());
        }
        return name ? courseNamed(*name, cookbookId) : std::nullopt;
    }
    // The first part that resolves wins: with "Sunday, Dessert", where only "Dessert" has a
    // course, the result is that course.
    for (const QString &part : commaParts(suggested)) {
        if (std::optional<QString> id = courseIdOf(part, cookbookId)) {
            return id;
        }
    }
    return std::nullopt;
}

std::optional<QString> ImportLibrary::categoryIdFor(const ImportedRecipe &recipe, const QString &cookbookId) const
{
    const QString suggested = trimmedOrEmpty(recipe.suggestedCategory());
    if (std::optional<QString> ids = ImportedRecipeSaver::validCategoryId(suggested, customCategoryIds(cookbookId))) {
        return ids;
    }
    if (suggested.isEmpty() || !recipe.sourceApp()) {
        return std::nullopt;
    }
    // Names from this program's export are matched against custom categories only; the false keeps
    // the built-in ones out.
    if (fromOwnExport(recipe)) {
        std::optional<QString> name = customCategoryName(suggested);
        if (!name) {
            name = nonBlank(recipe.categoryName());
        }
        return name ? categoryNamed(*name, cookbookId, false) : std::nullopt;
    }
    // Unlike courses, every part that resolves counts. One part may yield several comma-joined
    // ids, so each is split and checked: "Soup, Soups" resolving to one category lists its id
    // once.
    QStringList found;
    for (const QString &part : commaParts(suggested)) {
        if (const std::optional<QString> ids = categoryIdOf(part, cookbookId)) {
            for (const QString &id : ids->split(u',')) {
                if (!found.contains(id)) {
                    found.append(id);
                }
            }
        }
    }
    return found.isEmpty() ? std::nullopt : std::optional(found.join(u','));
}

QList<ImportTag> ImportLibrary::tagsFor(const ImportedRecipe &recipe, const QString &cookbookId) const
{
    QList<ImportTag> result;
    // takenIds stops one tag from being added twice, takenKeys stops two spellings of one name.
    // Tags known by id go straight into the result, so they precede everything that waits in
    // queued.
    QSet<QString> takenIds;
    QSet<QString> takenKeys;
    QStringList queued;
    if (recipe.tagsById()) {
        for (auto entry = recipe.tagsById()->cbegin(); entry != recipe.tagsById()->cend(); ++entry) {
            const auto known = m_tagsById.constFind(entry.key());
            if (known != m_tagsById.cend()) {
                if (!takenIds.contains(known->id)) {
                    result.append({ known->id, known->name });
                    takenIds.insert(known->id);
                }
                takenKeys.insert(nameKey(known->name));
            } else if (entry.value()) {
                // The library does not know the id, so the name from the file is tried instead.
                // Without a name the entry is dropped.
                queued.append(*entry.value());
            }
        }
    }
    if (recipe.tags()) {
        queued += *recipe.tags();
    }
    if (recipe.cuisine()) {
        queued.append(*recipe.cuisine());
    }
    // Each part is tested on its own, so a word that names a course is not queued even when an
    // earlier part already gave the recipe its course.
    if (fromOtherProgram(recipe)) {
        for (const QString &part : commaParts(trimmedOrEmpty(recipe.suggestedCourse()))) {
            if (!courseIdOf(part, cookbookId)) {
                queued.append(part);
            }
        }
        for (const QString &part : commaParts(trimmedOrEmpty(recipe.suggestedCategory()))) {
            if (!categoryIdOf(part, cookbookId)) {
                queued.append(part);
            }
        }
    } else if (fromOwnExport(recipe)) {
        if (recipe.courseName() && !courseIdFor(recipe, cookbookId)) {
            queued.append(*recipe.courseName());
        }
        if (recipe.categoryName() && !categoryIdFor(recipe, cookbookId)) {
            queued.append(*recipe.categoryName());
        }
    }
    for (const QString &name : queued) {
        const QString clean = blankRun().replaceAll(fileimport::trimmed(name), u" "_s);
        const QString key = nameKey(clean);
        if (clean.size() > longestMatchedName || key.isEmpty() || takenKeys.contains(key)) {
            continue;
        }
        // Taken before the tag lookup, so the first spelling decides: "Quick Meals" followed by
        // "quick-meals" gives one tag, named "Quick Meals" if it is new.
        takenKeys.insert(key);
        const auto known = m_tagsByKey.constFind(key);
        // An existing tag is used with its stored name, not the file's spelling. Creating one
        // needs a source app, so other recipes can only pick up tags that exist.
        if (known != m_tagsByKey.cend()) {
            if (!takenIds.contains(known->id)) {
                result.append({ known->id, known->name });
                takenIds.insert(known->id);
            }
        } else if (recipe.sourceApp() && clean.size() <= longestNewTag && !(clean.startsWith(u'[') && clean.endsWith(u']'))) {
            result.append({ std::nullopt, clean });
        }
    }
    return result;
}

// Without this, the next recipe with the same new tag would ask to create it again. An entry under
// the same key or id is replaced, and the next order moves on by the number created: 6 becomes 9
// after three tags.
void ImportLibrary::remember(const QList<ImportTag> &created)
{
    for (const ImportTag &tag : created) {
        const KnownTag known { tag.id.value_or(QString()), tag.name };
        m_tagsByKey.insert(nameKey(tag.name), known);
        m_tagsById.insert(known.id, known);
    }
    m_nextTagOrder += created.size();
}

void ImportLibrary::recordSaved(const std::optional<QString> &exportId, const QString &recipeId, const QList<PendingRecipeLink> &links, const QString &title)
{
    // A repeated export id points to the recipe saved last, while a repeated title keeps the
    // recipe saved first.
    if (exportId && !exportId->isEmpty()) {
        m_saved.insert(*exportId, recipeId);
    }
    if (!fileimport::trimmedView(title).isEmpty()) {
        const QString key = titleLink(title);
        if (!m_saved.contains(key)) {
            m_saved.insert(key, recipeId);
        }
    }
    m_pendingLinks += links;
}

QList<PendingRecipeLink> ImportLibrary::takeLinks()
{
    // The exchange leaves an empty list behind, so links recorded later start a fresh one.
    return std::exchange(m_pendingLinks, {});
}

} // namespace bw
