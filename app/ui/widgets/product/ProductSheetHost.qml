import QtQuick
import Brindlewick

// Shows a scanned product's information sheet over the window, as a draggable bottom sheet on narrow
// windows and a dialog on wide ones, and tells which way on the user chose. The API the camera screens
// code against:
//
//   ProductSheetHost { id: productSheets }
//
//   productSheets.show(product, lookedUpCode, action => { ... })
//       product: the bw::ProductInfo value as the lookup hands it (a QVariant); lookedUpCode: the code
//       that was scanned or typed. The callback runs once, when the sheet has closed, with
//       "addToShopping", "searchRecipes" or "saveAsRecipe" for the sheet's three actions, and "" for
//       "Scan Another" and for a dismissal (Esc, a press outside, a drag down to its minimum). A sheet
//       that cannot be shown (the host is in no window) answers "" at once. Showing another while one
//       is open closes the first, which answers "".
//   productSheets.close()
//       Closes the open sheet, if any, as a dismissal.
//   productSheets.shownSheet
//       The open sheet's presentation, else null.
//
// The sheet lives over the window, not in the host: when the host goes (its screen is left), the open
// sheet closes with it and answers "", so the callback must check that its screen is still there.
Item {
    id: host

    // The desktop's opener of the product page; tests give a fake.
    property UrlLauncher launcher: App.urlLauncher

    readonly property QtObject shownSheet: _private.shown

    function show(product: var, lookedUpCode: string, callback: var) {
        host.close();
        _private.product = product;
        _private.lookedUpCode = lookedUpCode;
        const shown = host.Responsive.showAdaptiveSheet(body, {
            "desktopMaxWidth": 520,
            "desktopMaxHeight": 720
        });
        if (shown === null) {
            callback("");
            return;
        }
        _private.shown = shown;
        // The sheet is a QObject to the linter; its finished(result) comes from the sheet's own type.
        shown.finished.connect(result => { // qmllint disable type
            if (_private && _private.shown === shown)
                _private.shown = null;
            callback(typeof result === "string" ? result : "");
        });
    }

    function close() {
        if (_private.shown)
            _private.shown.close(); // qmllint disable type
    }

    Component.onDestruction: host.close()

    QtObject {
        id: _private

        property var product
        property string lookedUpCode
        property QtObject shown: null
    }

    Component {
        id: body

        ProductInfoSheet {
            product: _private.product // qmllint disable unqualified
            lookedUpCode: _private.lookedUpCode // qmllint disable unqualified
            launcher: host.launcher // qmllint disable unqualified
        }
    }
}
