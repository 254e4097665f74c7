/*
 * Passes QML's calls on to photoImageUrl and to the process's shared file cache, the one
 * RecipeImageChoice also asks, so an invalidation here counts for its next choice too.
 */
#include "app/ui/widgets/recipeimage/photofiles.h"

#include "app/ui/widgets/recipeimage/recipeimagechoice.h"
#include "app/utils/files/fileexistscache.h"

namespace bw {

QUrl PhotoFilesQml::imageUrl(const QString &reference) const
{
    return photoImageUrl(reference);
}

bool PhotoFilesQml::exists(const QString &reference) const
{
    return FileExistsCache::shared().exists(reference);
}

void PhotoFilesQml::invalidate(const QString &path) const
{
    FileExistsCache::shared().invalidate(path);
}

} // namespace bw

#include "moc_photofiles.cpp"
