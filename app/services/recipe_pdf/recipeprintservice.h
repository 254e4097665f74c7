#pragma once

#include "app/services/recipe_pdf/recipepdfdocument.h"
#include "app/services/recipe_pdf/recipeprintout.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace bw {
class Printer;
}

// Builds the recipe documents on the thread pool and hands the printout to the printer. Keeps no state
// between calls: every call builds a new document.
namespace bw::pdf {

class RecipePrintService
{
public:
    // What lays the printout out: createRecipePrintout; the tests replace it.
    using PrintoutMaker = std::function<std::shared_ptr<const LaidOutDocument>(const PrintableRecipe &, const FontTheme &, std::optional<QImage>)>;

    // The faces and the printer outlive the service.
    RecipePrintService(PdfFonts &fonts, Printer &printer, PrintoutMaker makePrintout = createRecipePrintout);

    // Chooses the faces here, on the calling (UI) thread, then reads the photo, lays out and writes the
    // PDF on the pool. Throws what went wrong.
    [[nodiscard]] QCoro::Task<std::shared_ptr<const LaidOutDocument>> buildPrintout(PrintableRecipe recipe);
    // Builds the printout and hands it over as "<title>.pdf". True once handed over, false when the user
    // cancelled; throws PrintFailure or what failed while building, in which case nothing is handed over.
    [[nodiscard]] QCoro::Task<bool> printRecipe(PrintableRecipe recipe);
    // The A4 shared document, built like the printout.
    [[nodiscard]] QCoro::Task<std::shared_ptr<const LaidOutDocument>> buildSharedDocument(
        Recipe recipe, QList<Ingredient> ingredients, QList<Step> steps, SharedDocumentTexts texts, QList<LinkedRecipeData> linkedRecipes);

private:
    PdfFonts &m_fonts;
    Printer &m_printer;
    PrintoutMaker m_makePrintout;
};

} // namespace bw::pdf
