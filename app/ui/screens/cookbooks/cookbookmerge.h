#pragma once

#include <QString>
#include <QStringList>

namespace bw {

class Executor;

// What a merge wrote: the new cookbook and how many copies it holds. No recipes to copy: no cookbook
// (an empty id) and a count of 0.
struct CookbookMergeResult
{
    QString cookbookId;
    int recipeCount = 0;
};

// How many live recipes the cookbooks hold together.
[[nodiscard]] int countRecipesToMerge(Executor &executor, const QStringList &cookbookIds);

// Copies every live recipe of the cookbooks, in cookbook order and by title within each, into a new
// cookbook of that name ("cookbook_<ms>"; the copies "recipe_<ms>_<position>"), the sources left as
// they are. One transaction: a failure at any step leaves no new cookbook and no copy.
CookbookMergeResult mergeCookbooks(Executor &executor, const QStringList &cookbookIds, const QString &name);

} // namespace bw
