#pragma once

#include "app/services/community/communityrecords.h"
#include "app/ui/widgets/community/communitycardrules.h"

#include <QList>
#include <QString>

#include <optional>

namespace bw {
class AppLocalizations;
}

namespace bw::communitydetail {

// One line of a publication's recipe list: the recipe's position in the publication, how deep it sits
// under the recipes that use it, whether it uses others and how many distinct recipes use it.
struct CommunityRecipeRow
{
    int depth = 0;
    bool hasChildren = false;
    int index = 0;
    int usedIn = 0;

    friend bool operator==(const CommunityRecipeRow &, const CommunityRecipeRow &) = default;
};

// The recipes in their sub-recipe order: every recipe exactly once, the ones no other recipe uses
// first, each followed by the recipes it links (in link order, depth one more), then in a sweep from
// the top the recipes reachable only through a cycle. A link to the recipe itself, to a position
// outside the list or a repeated link changes nothing; a recipe used by several is listed under the
// first that reaches it.
[[nodiscard]] QList<CommunityRecipeRow> communityRecipeRows(const QList<community::CommunityRecipe> &recipes);

// A row is indented by this much per level, and no deeper than maxIndentLevels.
inline constexpr int indentPerLevel = 28;
inline constexpr int maxIndentLevels = 3;
[[nodiscard]] int rowIndent(int depth);

// The second line of a recipe's card: for a sub-recipe "Sub-recipe" or "Used in n recipes"; at the
// top the facts that apply (preparation and cooking minutes, whole servings, ingredient rows that are
// not headings) joined by " · ", none when nothing applies.
[[nodiscard]] std::optional<QString> recipeCardCaption(
    const AppLocalizations &catalogue, const community::CommunityRecipe &recipe, const CommunityRecipeRow &row);

// The publication's meta line: its recipe count (the number bold), its photos when it has any, and its
// photo volume in MB with one decimal when above 0.
[[nodiscard]] QList<community::MetaPiece> publicationMeta(const AppLocalizations &catalogue, const community::CommunityDetail &detail);

// The average of the ratings with one decimal ("4.3" for 4.25).
[[nodiscard]] QString averageText(double average);

// The name a creator shows under: "Anonymous Chef" when the publisher has none.
[[nodiscard]] QString creatorName(const community::CommunityPublisher &publisher);
// The avatar's stand-in: the name's first character upper-cased; empty for an empty name.
[[nodiscard]] QString creatorInitial(const community::CommunityPublisher &publisher);

// The reasons of the report sheet in its order: what is sent and the label's text.
struct ReportReason
{
    QString sent;
    QString label;
};
[[nodiscard]] QList<ReportReason> reportReasons(const AppLocalizations &catalogue);

// What saving the edit sheet sends: the title only when it is not empty and differs from the current
// one, the description only when it differs from the current one (none counts as empty), and the tags
// always, joined with "," (empty when none are left). Both texts are trimmed first.
struct PublicationEdit
{
    std::optional<QString> title;
    std::optional<QString> description;
    QString tags;

    friend bool operator==(const PublicationEdit &, const PublicationEdit &) = default;
};
[[nodiscard]] PublicationEdit publicationEdit(
    const community::CommunityDetail &detail, const QString &title, const QString &description, const QStringList &tags);

} // namespace bw::communitydetail
