#pragma once

#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/services/recipe_pdf/pagelayout.h"
#include "app/services/recipe_pdf/pdffonts.h"

#include <QList>
#include <QString>

#include <memory>

namespace bw {
class AppLocalizations;
}

// The A4 document a recipe is shared as: the recipe with its description, times, ingredients, steps and
// notes, the recipes its ingredients link to as framed cards, and a closing line naming the program.
// Amounts are shown as stored; there is no running header or footer.
namespace bw::pdf {

// A recipe that an ingredient of the shared recipe links to, with its rows in stored order.
struct LinkedRecipeData
{
    Recipe recipe;
    QList<Ingredient> ingredients;
    QList<Step> steps;
};

// The catalogue's texts the document prints, and its language as the hint for the faces.
struct SharedDocumentTexts
{
    QString ingredientsTitle;
    // The heading of the steps: the label of the recipe screen's instructions tab.
    QString stepsTitle;
    // The heading of the notes: the one over the notes of a shared recipe's full view.
    QString notesTitle;
    QString linkedRecipes;
    QString sharedFrom;
    QString languageCode;

    [[nodiscard]] static SharedDocumentTexts from(const AppLocalizations &catalogue);
};

// The text the document's faces are chosen for: titles, descriptions and notes of the recipe and each
// linked recipe, then every ingredient name, then every instruction, one per line.
[[nodiscard]] QString sharedDocumentFontText(
    const Recipe &recipe, const QList<Ingredient> &ingredients, const QList<Step> &steps, const QList<LinkedRecipeData> &linkedRecipes);

// Lays the document out in the theme's faces. Pure; any thread.
[[nodiscard]] std::shared_ptr<const LaidOutDocument> createRecipePdf(const Recipe &recipe,
    const QList<Ingredient> &ingredients,
    const QList<Step> &steps,
    const SharedDocumentTexts &texts,
    const QList<LinkedRecipeData> &linkedRecipes,
    const FontTheme &theme);

} // namespace bw::pdf
