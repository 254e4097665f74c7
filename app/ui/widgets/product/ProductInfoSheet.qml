import QtQuick
import Brindlewick

// A scanned product's information sheet as the body of an adaptive sheet (ProductSheetHost shows it):
// in a bottom sheet it opens at 66 % of the height and is dragged between 40 % and 92 %, a drag down to
// the minimum closing it; in a dialog the same content scrolls. Its actions close the sheet with
// "addToShopping", "searchRecipes" or "saveAsRecipe"; "Scan Another" closes it with nothing. (The
// content is made by the sheet's loader, outside this file's bound scope.)
Item {
    id: sheet

    required property var product
    required property string lookedUpCode
    // The desktop's opener of the product page.
    property UrlLauncher launcher: App.urlLauncher

    readonly property ProductSheetView view: sheetView

    objectName: "productInfoSheet"
    implicitWidth: draggable.implicitWidth
    implicitHeight: draggable.implicitHeight

    ProductSheetView {
        id: sheetView

        product: sheet.product
        lookedUpCode: sheet.lookedUpCode
        catalogue: App.catalogue
        launcher: sheet.launcher
        onFailed: message => App.snackbar.error(message)
    }

    AdaptiveDraggableSheet {
        id: draggable

        anchors.fill: parent
        initialSize: 0.66
        minSize: 0.4
        maxSize: 0.92
        body: Component {
            ProductInfoSheetContent {
                view: sheetView // qmllint disable unqualified
            }
        }
    }
}
