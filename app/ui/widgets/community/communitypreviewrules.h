#pragma once

#include "app/services/community/communityrecords.h"
#include "app/ui/widgets/community/communitycardrules.h"

#include <QList>
#include <QString>

#include <optional>

namespace bw {
class AppLocalizations;
}

// What the two previews of a community recipe show: the publication page's dialog and the recipe
// feed's sheet. Pure functions of the recipe, so the QML only draws them.
namespace bw::community {

// A row whose notes are exactly "__header__" is a section heading; its name or instruction is the
// heading's text.
[[nodiscard]] bool isHeadingNote(const std::optional<QString> &notes);
// The step rows that are not headings.
[[nodiscard]] int countedSteps(const QList<CommunityStep> &steps);

// An ingredient as one line: the amount, the unit, the name and the notes in parentheses, each only
// when not empty, joined by single spaces ("2 cups flour (sifted)").
[[nodiscard]] QString formatIngredient(const CommunityIngredient &ingredient);
// The amount of a line of the faded excerpt: the trimmed amount, then a space and the trimmed unit
// when there is one; empty when the amount is, even with a unit.
[[nodiscard]] QString ingredientAmount(const CommunityIngredient &ingredient);

// One row of the dialog's ingredient excerpt.
struct ExcerptRow
{
    bool heading = false;
    QString text;

    friend bool operator==(const ExcerptRow &, const ExcerptRow &) = default;
};

// The dialog's ingredient excerpt: the rows from the first up to and including the fifth that is not a
// heading (headings met on the way shown as headings), the number of non-heading rows, and how many of
// them are left out. No rows at all when the recipe has no ingredient that is not a heading.
struct IngredientExcerpt
{
    QList<ExcerptRow> rows;
    int counted = 0;
    int more = 0;

    friend bool operator==(const IngredientExcerpt &, const IngredientExcerpt &) = default;
};
inline constexpr int excerptIngredients = 5;
[[nodiscard]] IngredientExcerpt ingredientExcerpt(const QList<CommunityIngredient> &ingredients);

// One of the dialog's quick facts.
struct QuickFact
{
    enum class Kind {
        Prep,
        Cook,
        Servings,
    };
    Kind kind = Kind::Prep;
    QString text;

    friend bool operator==(const QuickFact &, const QuickFact &) = default;
};

// The dialog's quick facts in their order: the prep and the cook time when given (0 included), the
// servings when they read as a whole number; the rating's stars follow when it is above 0.
struct QuickFacts
{
    QList<QuickFact> facts;
    // 0: no stars.
    int rating = 0;

    [[nodiscard]] bool empty() const
    {
        return facts.isEmpty() && rating <= 0;
    }

    friend bool operator==(const QuickFacts &, const QuickFacts &) = default;
};
[[nodiscard]] QuickFacts quickFacts(const AppLocalizations &catalogue, const CommunityRecipe &recipe);

// The dialog's frame: at most 500 wide and 70 % of the window high.
inline constexpr double previewDialogMaxWidth = 500.0;
inline constexpr double previewDialogHeightShare = 0.7;
[[nodiscard]] double previewDialogMaxHeight(double windowHeight);

// A line of the sheet's faded excerpt: the amount (empty: none) before the name.
struct FadingRow
{
    QString amount;
    QString name;

    friend bool operator==(const FadingRow &, const FadingRow &) = default;
};
// The first eight ingredients as they come, headings not told apart.
inline constexpr int fadingRowsShown = 8;
[[nodiscard]] QList<FadingRow> fadingRows(const QList<CommunityIngredient> &ingredients);

// What the feed's preview sheet shows of a feed recipe, apart from its photo and excerpt.
struct PreviewSheetTexts
{
    QString title;
    std::optional<QString> qualifier;
    // The publication's title before "by <name>"; empty for a single recipe.
    QString bylineTitle;
    QString bylineAuthor;
    // Only a cookbook's recipe leads to its publication ("View cookbook", the byline's chevron).
    bool opensPublication = false;
    // Prep, cook, whole servings above 0 and the ingredients that are not headings, each when present.
    QList<MetaPiece> meta;

    friend bool operator==(const PreviewSheetTexts &, const PreviewSheetTexts &) = default;
};
[[nodiscard]] PreviewSheetTexts previewSheetTexts(const AppLocalizations &catalogue, const CommunityRecipeFeedItem &item);

} // namespace bw::community
