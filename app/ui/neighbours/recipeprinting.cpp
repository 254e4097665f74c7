/*
 * Prints through the print service and leaves sharing to the wrapped object, so the screen deals
 * with a single Sharing.
 */
#include "app/ui/neighbours/recipeprinting.h"

#include "app/services/recipe_pdf/recipeprintout.h"
#include "app/services/recipe_pdf/recipeprintservice.h"

namespace bw::recipeview {

// The sharing must not be null, since canShare and share call it unchecked.
PrintingSharing::PrintingSharing(pdf::RecipePrintService &prints, std::unique_ptr<Sharing> sharing) : m_prints(prints), m_sharing(std::move(sharing))
{
}

PrintingSharing::~PrintingSharing() = default;

bool PrintingSharing::canShare() const
{
    return m_sharing->canShare();
}

void PrintingSharing::share(const Recipe &recipe)
{
    m_sharing->share(recipe);
}

QCoro::Task<> PrintingSharing::print(PrintRequest request)
{
    // The request came by value, so its lists can be moved on instead of copied.
    pdf::PrintableRecipe recipe { .recipe = std::move(request.recipe),
        .ingredients = std::move(request.ingredients),
        .steps = std::move(request.steps),
        .scale = request.scale,
        .columnar = request.columnar,
        .labels = std::move(request.labels) };
    // Whether it printed or the user cancelled, there is nothing more to say.
    QCoro::Task<bool> printing = m_prints.printRecipe(std::move(recipe));
    // Awaiting passes a failed print's exception on to the caller.
    co_await std::move(printing);
}

} // namespace bw::recipeview
