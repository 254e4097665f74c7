/*
 * Holds the detail page's rules as free functions that keep no state: the order of the recipe
 * list, the texts of cards and header, the report reasons and what an edit sends. The list order
 * comes first, as recipeCardCaption needs the depth and the parent count that communityRecipeRows
 * puts in each row. Functions that produce translated text take the catalogue as an argument, so
 * their results must be computed again when the language changes.
 */
#include "app/ui/screens/community/detail/communitydetailrules.h"

#include "app/l10n/applocalizations.h"
#include "app/utils/numbertext.h"
#include "app/utils/text/durations.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace bw::communitydetail {

using community::CommunityDetail;
using community::CommunityRecipe;
using community::MetaSeg;

// Works in two passes: the first filters the links into child lists and counts parents, the second
// walks them depth first. With links 0 to 1, 1 to 2 and 2 to 1, only 0 has no parent, so the rows
// are 0, 1, 2 at depths 0, 1, 2, and recipe 1 reports usedIn 2.
QList<CommunityRecipeRow> communityRecipeRows(const QList<CommunityRecipe> &recipes)
{
    const int count = int(recipes.size());
    std::vector<std::vector<int>> children(static_cast<std::size_t>(count));
    // The distinct recipes that link each one; a recipe links another at most once, as its child list
    // holds each target once, so counting the kept links counts distinct parents.
    std::vector<int> parents(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        std::vector<int> &own = children[std::size_t(i)];
        for (const community::CommunityRecipeLink &link : recipes.at(i).recipeLinks) {
            const int target = link.linkedRecipeIndex;
            // The range test has to come before the target is used as an index into parents.
            // Dropping self links also matters for the order: a recipe linking only to itself
            // keeps a parent count of 0 and so still starts at the top level.
            if (target < 0 || target >= count || target == i || std::find(own.cbegin(), own.cend(), target) != own.cend()) {
                continue;
            }
            own.push_back(target);
            ++parents[std::size_t(target)];
        }
    }

    QList<CommunityRecipeRow> rows;
    rows.reserve(count);
    std::vector<bool> visited(static_cast<std::size_t>(count), false);
    // Depth first, children in link order: a stack of (position, depth) with the children pushed in
    // reverse, each checked when it is taken, as a recursive visit would check it when it reaches it.
    std::vector<std::pair<int, int>> stack;
    const auto visit = [&](int start) {
        stack.emplace_back(start, 0);
        while (!stack.empty()) {
            const auto [position, depth] = stack.back();
            stack.pop_back();
            // The check belongs here and not at the push. If 0 links 1 and 2, and 1 links 2, then
            // 2 is pushed at depth 1 and again at depth 2; the deeper entry is taken first, so 2
            // is listed under 1 and the older entry is dropped.
            if (visited[std::size_t(position)]) {
                continue;
            }
            visited[std::size_t(position)] = true;
            const std::vector<int> &own = children[std::size_t(position)];
            rows.append({ .depth = depth, .hasChildren = !own.empty(), .index = position, .usedIn = parents[std::size_t(position)] });
            for (auto child = own.crbegin(); child != own.crend(); ++child) {
                stack.emplace_back(*child, depth + 1);
            }
        }
    };
    for (int i = 0; i < count; ++i) {
        // These starts must all run before the sweep below, or a sub-recipe placed early in the
        // list would be shown at the top level instead of under its parent.
        if (parents[std::size_t(i)] == 0) {
            visit(i);
        }
    }
    // What is left is reachable only through a cycle.
    for (int i = 0; i < count; ++i) {
        // Recipes already listed are skipped inside visit, so the sweep adds only the rest. For 0
        // and 1 linking each other, 0 becomes a top row and 1 its child at depth 1.
        visit(i);
    }
    return rows;
}

int rowIndent(int depth)
{
    // Depth 2 gives 56; depth 3 and anything deeper give 84.
    return indentPerLevel * std::clamp(depth, 0, maxIndentLevels);
}

std::optional<QString> recipeCardCaption(const AppLocalizations &catalogue, const CommunityRecipe &recipe, const CommunityRecipeRow &row)
{
    // Depth decides, not usedIn: a recipe that opens a cycle sits at depth 0 and shows its facts
    // although another recipe uses it.
    if (row.depth > 0) {
        return row.usedIn < 2 ? catalogue.communitySubRecipe() : catalogue.communityUsedInRecipes(row.usedIn);
    }
    QStringList facts;
    if (recipe.prepTimeMinutes) {
        facts.append(catalogue.communityPrepTime(*recipe.prepTimeMinutes));
    }
    if (recipe.cookTimeMinutes) {
        facts.append(catalogue.communityCookTime(*recipe.cookTimeMinutes));
    }
    // Any whole number, 0 included: "4-6" or "a few" are not counted.
    if (recipe.servings) {
        // The text is parsed as 64 bits and checked against INT_MAX first, so the narrowing to int
        // below cannot change the value.
        if (const std::optional<qint64> servings = numbertext::parseInteger(recipe.servings->trimmed()); servings && *servings >= 0 && *servings <= INT_MAX) {
            facts.append(catalogue.communityServingsCount(int(*servings)));
        }
    }
    if (const int ingredients = community::countedIngredients(recipe.ingredients); ingredients > 0) {
        facts.append(catalogue.communityIngredientCount(ingredients));
    }
    if (facts.isEmpty()) {
        return std::nullopt;
    }
    return facts.join(u" · "_s);
}

QList<community::MetaPiece> publicationMeta(const AppLocalizations &catalogue, const CommunityDetail &detail)
{
    const std::optional<QString> photos = countOrNull(detail.imageCount, [&](int count) { return catalogue.countPhotos(count); });
    std::optional<QString> size;
    if (detail.totalImageBytes > 0) {
        // A megabyte is 1024 * 1024 bytes here, so 1572864 bytes are 1.5.
        size = catalogue.cookbookSize(numbertext::toFixed(double(detail.totalImageBytes) / 1048576.0, 1));
    }
    // "No recipes" has no number to set bold.
    const std::optional<QString> bold = detail.recipeCount > 0 ? std::optional(QString::number(detail.recipeCount)) : std::nullopt;
    return community::metaPieces({
        MetaSeg::maybe(catalogue.countRecipes(detail.recipeCount), bold),
        MetaSeg::maybe(photos),
        MetaSeg::maybe(size),
    });
}

QString averageText(double average)
{
    return numbertext::toFixed(average, 1);
}

QString creatorName(const community::CommunityPublisher &publisher)
{
    return publisher.name ? *publisher.name : u"Anonymous Chef"_s;
}

QString creatorInitial(const community::CommunityPublisher &publisher)
{
    const QString name = creatorName(publisher);
    // A character outside the basic plane takes two UTF-16 units, and cutting after the first
    // would leave half a surrogate pair. The empty check guards at(0).
    return name.isEmpty() ? QString() : name.left(name.at(0).isHighSurrogate() ? 2 : 1).toUpper();
}

QList<ReportReason> reportReasons(const AppLocalizations &catalogue)
{
    return {
        { u"spam"_s, catalogue.communityReportSpam() },
        { u"inappropriate"_s, catalogue.reportInappropriate() },
        { u"stolen"_s, catalogue.communityReportStolen() },
        { u"other"_s, catalogue.communityReportOther() },
    };
}

// An unset field means "leave as it is". A cleared title is therefore left unset, while a cleared
// description is set to an empty text, provided there was one before.
PublicationEdit publicationEdit(const CommunityDetail &detail, const QString &title, const QString &description, const QStringList &tags)
{
    PublicationEdit edit;
    const QString newTitle = title.trimmed();
    if (!newTitle.isEmpty() && newTitle != detail.title) {
        edit.title = newTitle;
    }
    const QString newDescription = description.trimmed();
    if (newDescription != detail.description.value_or(QString())) {
        edit.description = newDescription;
    }
    edit.tags = tags.join(u',');
    return edit;
}

} // namespace bw::communitydetail
