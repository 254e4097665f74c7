/*
 * Answers each layout question by computing the whole layout and returning one field of it, so the
 * rules stay in cookbookCoverLayout.
 */
#include "app/ui/widgets/cookbookcoverthumb/cookbookcoverqml.h"

#include "app/ui/widgets/cookbookcoverthumb/cookbookcover.h"
#include "app/utils/files/fileexistscache.h"

namespace bw {

double CookbookCoverFormat::radius(double size) const
{
    // The radius depends on the size alone, so no path or probe is given.
    return cookbookCoverLayout({}, size, {}).radius;
}

int CookbookCoverFormat::decodeHeight(double size) const
{
    return cookbookCoverLayout({}, size, {}).decodeHeight;
}

bool CookbookCoverFormat::showsCover(const QString &imagePath) const
{
    // The size plays no part in this answer, so 0 will do.
    return cookbookCoverLayout(imagePath, 0, [](const QString &path) { return FileExistsCache::shared().exists(path); }).showsCover;
}

} // namespace bw

#include "moc_cookbookcoverqml.cpp"
