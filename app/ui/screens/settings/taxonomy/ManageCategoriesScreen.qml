import QtQuick
import Brindlewick

// "/settings/categories": the built-in recipe categories and the selected cookbook's own.
TaxonomyManageBody {
    objectName: "manageCategoriesScreen"
    kind: TaxonomyManageModel.Categories
}
