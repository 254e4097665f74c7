#pragma once

#include <QString>

#include <optional>

// The locations of the routes that carry ids, each id percent-encoded as one path segment, so an id
// holding "/", "?" or "#" still reaches its own screen.
namespace bw::routepaths {

// "/recipe/<id>", with "?servings=<n>" when planned servings are given.
[[nodiscard]] QString recipe(const QString &id, std::optional<int> servings = std::nullopt);
[[nodiscard]] QString recipeEdit(const QString &id);
[[nodiscard]] QString recipeEnhance(const QString &id);
[[nodiscard]] QString newRecipe(const QString &cookbookId);
[[nodiscard]] QString cookbookEdit(const QString &cookbookId);
[[nodiscard]] QString communityDetail(const QString &publicationId);
// The recipe segment is the recipe's id inside the publication or its position written as a number.
[[nodiscard]] QString communityRecipe(const QString &publicationId, const QString &recipe);
[[nodiscard]] QString creatorProfile(const QString &userId);
// "/community/publish", with "republish", "recipe" and "cookbook" in that order for those given, each
// value percent-encoded, so an id holding "&cookbook=" stays one value.
struct CommunityPublishQuery
{
    std::optional<QString> republish;
    std::optional<QString> recipe;
    std::optional<QString> cookbook;
};
[[nodiscard]] QString communityPublish(const CommunityPublishQuery &query = {});
// "/publish-recipe?recipe=<id>": the publish wizard for one recipe over the whole window, above the
// shell, as the feed's recipe picker opens it.
[[nodiscard]] QString publishRecipe(const QString &recipeId);
[[nodiscard]] QString shareViewer(const QString &code);
[[nodiscard]] QString familyJoin(const QString &code);
// "/cookbooks/add-book?isbn=<isbn>": the printed-cookbook screen, which looks the ISBN up at once.
[[nodiscard]] QString cookbookAddBook(const QString &isbn);
// "/scan-barcode": the product barcode scanner, which only the add-recipe sheet pushes.
[[nodiscard]] QString barcodeScanner();

} // namespace bw::routepaths
