/*
 * Holds the decisions behind a recipe picture as functions without state of their own: whether
 * there is a photo to load, what stands in for it, and which address an image view gets.
 * photoImageUrl and webPhotoAddress are the two ends of one route: the first packs a web address
 * into an image id, the second unpacks it for the provider.
 */
#include "app/ui/widgets/recipeimage/recipeimagechoice.h"

#include "app/data/defaultrecipeimages.h"
#include "app/services/imageservice/photoreference.h"
#include "app/utils/files/fileexistscache.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

RecipeImageBranch chooseRecipeImage(const QString &reference, const std::function<bool(const QString &)> &fileExists)
{
    if (reference.isEmpty()) {
        return RecipeImageBranch::Fallback;
    }
    // Tested before fileExists, so a server path is never looked for among the local files.
    if (images::isServerPath(reference)) {
        return RecipeImageBranch::Server;
    }
    return fileExists(reference) ? RecipeImageBranch::File : RecipeImageBranch::Fallback;
}

RecipeImageFallback chooseRecipeImageFallback(const QString &recipeId, const QString &title)
{
    // An id without a shipped picture is no error; the title then decides.
    if (!recipeId.isEmpty() && defaultRecipeImageAsset(recipeId)) {
        return RecipeImageFallback::Starter;
    }
    return title.trimmed().isEmpty() ? RecipeImageFallback::Placeholder : RecipeImageFallback::Tile;
}

QUrl photoImageUrl(const QString &reference)
{
    if (reference.isEmpty()) {
        return {};
    }
    if (isWebAddress(reference)) {
        // The address travels percent-encoded as the image id, so no part of it is read as the
        // provider's path.
        return QUrl(u"image://"_s + QLatin1StringView(webPhotoProviderId) + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(reference)));
    }
    // A local file written as an address, such as a copy the image service made.
    if (reference.startsWith(u"file:")) {
        return QUrl(reference);
    }
    return QUrl::fromLocalFile(reference);
}

QUrl webPhotoAddress(const QString &imageId)
{
    const QUrl address(QUrl::fromPercentEncoding(imageId.toUtf8()));
    // Any other scheme, or text that is no address, gives an empty result.
    if (!address.isValid() || (address.scheme() != u"http" && address.scheme() != u"https")) {
        return {};
    }
    return address;
}

double recipeTileContentSize(std::optional<double> boundedHeight, std::optional<double> givenHeight)
{
    const double height = boundedHeight ? *boundedHeight : givenHeight.value_or(96.0);
    // With neither height, 0.42 * 96 = 40.32. A height of 40 gives 16.8, raised to 18, and one of
    // 200 gives 84, cut to 72.
    return std::clamp(0.42 * height, 18.0, 72.0);
}

} // namespace bw
