#pragma once

#include "app/database/daos/recipedao.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/services/recipe_pdf/recipepdfdocument.h"
#include "app/utils/jsonfwd.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringView>

namespace bw {
class AppDatabase;
class AppLocalizations;
} // namespace bw

// The two forms a recipe leaves the program in as it is: the share text a person reads, and the export
// file another copy of the program imports again with the recipes it links.
namespace bw::recipeshare {

// A recipe with its rows in stored order; the document builder's own form, so one read serves the text,
// the file and the document.
using RecipeRows = pdf::LinkedRecipeData;

// What the text, the file and the document are made of: the recipe, the live recipes its ingredients
// link (in link order, each once) and the links by ingredient.
struct RecipeShareContent
{
    RecipeRows recipe;
    QList<RecipeRows> linkedRecipes;
    IngredientLinksMap links;
};

// Reads the recipe and everything linked in one database job; throws when the recipe is not there.
[[nodiscard]] QCoro::Task<RecipeShareContent> readRecipeShareContent(AppDatabase &database, QString recipeId);
// The titles of the recipe's live linked recipes, in link order: what the export asks about.
[[nodiscard]] QCoro::Task<QStringList> readLinkedRecipeTitles(AppDatabase &database, QString recipeId);

// The plain text: the title, the description, the servings and times, the ingredients, the numbered
// steps, the notes, the linked recipes with their own ingredients and steps, and the closing line.
// Every line ends with a line feed.
[[nodiscard]] QString recipeShareText(const RecipeShareContent &content, const AppLocalizations &texts);

// One recipe as the export file writes it: its own fields as stored, its ingredient and step rows. A
// step photo goes along only as a reference another device can reach (a server path or an https
// address); a local path would name this machine's files to whoever receives the file.
[[nodiscard]] Json recipeExportObject(const RecipeRows &rows);
// The export file's text, two spaces a level: the recipe alone ("2.0") or, with withLinked, the recipe
// and its linked recipes with the links by ingredient name ("3.0"). The export time is written as local
// time without a zone.
[[nodiscard]] QByteArray recipeExportFile(const RecipeShareContent &content, bool withLinked, qint64 exportedAtMicros);

// The file name of a recipe's export or document: only ASCII letters, digits, "_", white space and "-"
// kept, spaces as "_", lower case, then the extension (".json", ".pdf").
[[nodiscard]] QString recipeFileName(QStringView title, QStringView extension);

} // namespace bw::recipeshare
