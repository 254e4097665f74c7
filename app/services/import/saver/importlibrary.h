#pragma once

#include "app/database/tables/customtaxonomy.h"
#include "app/models/importedrecipe.h"
#include "app/services/import/saver/pendingrecipelink.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace bw {

class AppDatabase;
class Executor;

// A tag an imported recipe gets: an existing one by id, or, without an id, one to create by name.
struct ImportTag
{
    std::optional<QString> id;
    QString name;

    friend bool operator==(const ImportTag &, const ImportTag &) = default;
};

// The user's taxonomy as one import batch sees it: the live custom courses and categories of every
// cookbook and the live tags, read once when the batch starts and never refreshed, plus what the
// batch learns while it saves (the tags it created, the recipes it saved, the sub-recipe links still
// to resolve). Names are matched through one key that ignores case, accents, punctuation and "and",
// so "Main-Dish", "main dish" and "MAIN DISH" are one name. Used by one task at a time.
class ImportLibrary
{
public:
    ImportLibrary() = default;

    // Reads the snapshot on the worker; database failures reach the caller.
    [[nodiscard]] static QCoro::Task<ImportLibrary> load(AppDatabase &database);
    [[nodiscard]] static ImportLibrary read(Executor &executor);

    // The course the recipe gets in the cookbook: a valid id as given; else, for this program's own
    // export, the cookbook's custom course of the same name; else, for another program's file, the
    // first comma-separated part that is an id, a custom course's name or a course word.
    [[nodiscard]] std::optional<QString> courseIdFor(const ImportedRecipe &recipe, const QString &cookbookId) const;
    // The categories, several joined by ",", found the same way (built-in categories by name too, for
    // other programs' files).
    [[nodiscard]] std::optional<QString> categoryIdFor(const ImportedRecipe &recipe, const QString &cookbookId) const;
    // The tags in order, without repeating an id or a name: existing ones matched by id or name, and
    // new ones only for recipes from files, at most 40 characters and never "[...]". Course and
    // category words that no course or category takes become tags instead of being lost.
    [[nodiscard]] QList<ImportTag> tagsFor(const ImportedRecipe &recipe, const QString &cookbookId) const;

    // The name of the first custom course (category) with the id in any cookbook.
    [[nodiscard]] std::optional<QString> customCourseName(const QString &id) const;
    [[nodiscard]] std::optional<QString> customCategoryName(const QString &id) const;

    // The sort order of the first tag the batch creates.
    [[nodiscard]] qint64 nextTagOrder() const
    {
        return m_nextTagOrder;
    }

    // What the saver tells the batch after each committed recipe: the tags it created (name and
    // id, in creation order), and the recipe it saved under its export id and title.
    void remember(const QList<ImportTag> &created);
    void recordSaved(const std::optional<QString> &exportId, const QString &recipeId, const QList<PendingRecipeLink> &links, const QString &title);
    // The batch's recipes by export id and title key.
    [[nodiscard]] const QHash<QString, QString> &saved() const
    {
        return m_saved;
    }
    // The pending links, which leave the library: a second call gives none.
    [[nodiscard]] QList<PendingRecipeLink> takeLinks();

    // "Crème Brûlée & Sauce" gives "cremebruleesauce"; a name of symbols alone keeps its trimmed
    // self when it holds any character above U+007F (an emoji), else gives "".
    [[nodiscard]] static QString nameKey(const QString &name);
    // Equal keys, or one is the other followed by "s" or "es".
    [[nodiscard]] static bool sameName(const QString &key, const QString &otherKey);
    // "title:" and the folded title with its blanks collapsed.
    [[nodiscard]] static QString titleLink(const QString &title);

private:
    struct KnownTag
    {
        QString id;
        QString name;
    };

    [[nodiscard]] QSet<QString> customCourseIds(const QString &cookbookId) const;
    [[nodiscard]] QSet<QString> customCategoryIds(const QString &cookbookId) const;
    [[nodiscard]] std::optional<QString> courseNamed(const QString &name, const QString &cookbookId) const;
    [[nodiscard]] std::optional<QString> categoryNamed(const QString &name, const QString &cookbookId, bool builtIns) const;
    [[nodiscard]] std::optional<QString> courseIdOf(const QString &part, const QString &cookbookId) const;
    [[nodiscard]] std::optional<QString> categoryIdOf(const QString &part, const QString &cookbookId) const;

    QList<CustomCourse> m_customCourses;
    QList<CustomCategory> m_customCategories;
    QHash<QString, KnownTag> m_tagsByKey;
    QHash<QString, KnownTag> m_tagsById;
    qint64 m_nextTagOrder = 0;
    QHash<QString, QString> m_saved;
    QList<PendingRecipeLink> m_pendingLinks;
};

} // namespace bw
