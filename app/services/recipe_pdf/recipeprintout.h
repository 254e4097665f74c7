#pragma once

#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/services/recipe_pdf/pagelayout.h"
#include "app/services/recipe_pdf/pdffonts.h"

#include <QImage>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace bw {
class AppLocalizations;
}

// The US Letter printout of the recipe screen: what the cook sees, at the screen's scale and in the
// ingredient layout of the settings, with the photo when it is on this computer and the title, tags and
// page number on every page.
namespace bw::pdf {

// The recipe as the screen shows it, with the printed texts by role ("ingredients", "instructions",
// "notes", "prep", "cook", "footer", "page", "of"); a role left out prints its English text.
struct PrintableRecipe
{
    Recipe recipe;
    QList<Ingredient> ingredients;
    QList<Step> steps;
    double scale = 1;
    bool columnar = false;
    QList<std::pair<QString, QString>> labels;
};

// The text the printout's faces are chosen for: title, description, notes, every ingredient name, every
// instruction and every label, one per line.
// The printed page's texts in the catalogue's language, by the roles PrintableRecipe::labels names.
[[nodiscard]] QList<std::pair<QString, QString>> printLabels(const AppLocalizations &catalogue);

[[nodiscard]] QString printoutFontText(const PrintableRecipe &recipe);

// The recipe's photo when it is a file on this computer that the photo codec reads; nothing for a server
// photo path, a web address or any failure. Any thread.
[[nodiscard]] std::optional<QImage> loadPrintPhoto(const Recipe &recipe);

// Lays the printout out in the theme's faces. Pure; any thread.
[[nodiscard]] std::shared_ptr<const LaidOutDocument> createRecipePrintout(const PrintableRecipe &recipe, const FontTheme &theme, std::optional<QImage> photo);

} // namespace bw::pdf
