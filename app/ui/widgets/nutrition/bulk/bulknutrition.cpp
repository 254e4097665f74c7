#include "app/ui/widgets/nutrition/bulk/bulknutrition.h"

#include "app/router/routepaths.h"
#include "app/router/router.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace bw::nutrition {

BulkNutritionSheetRequest bulkNutritionSheetRequest(std::optional<Cookbook> cookbook, Router *router)
{
    BulkNutritionSheetRequest request {
        .cookbook = std::move(cookbook),
        .openRecipe = {},
        .sheetOptions = { { u"desktopMaxWidth"_s, bulkNutritionSheetMaxWidth }, { u"desktopMaxHeight"_s, bulkNutritionSheetMaxHeight } },
    };
    if (router != nullptr) {
        // The sheet may outlive the page it was opened from, and with it the router.
        request.openRecipe = [guard = QPointer<Router>(router)](const QString &recipeId) {
            if (guard) {
                guard->push(routepaths::recipe(recipeId));
            }
        };
    }
    return request;
}

} // namespace bw::nutrition
