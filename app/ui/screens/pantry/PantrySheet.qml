import QtQuick
import QtQuick.Layouts
import Brindlewick

// The pantry editor in an adaptive sheet (a dialog beside the expanded sidebar, a bottom sheet below
// it), at most 85 % of the window's height: "My Pantry", the quick add with the still-have card on top
// and the items on hand (no search), and the basics. Place it in the window and call showPantrySheet.
// No `pragma ComponentBehavior: Bound` here: the sheet host makes the body in a context of its own,
// and the body reads this item through this file's context.
Item {
    id: opener

    required property PantryServices services
    // The sheet while it is open.
    property QtObject openSheet: null

    readonly property Appearance colors: App.appearance

    function showPantrySheet() {
        if (opener.openSheet !== null)
            return;
        const window = opener.Window.window;
        const height = window ? window.height : 800;
        const sheet = opener.Responsive.showAdaptiveSheet(sheetBody, {
            backgroundColor: opener.colors.background,
            shape: 20,
            desktopMaxWidth: 560,
            desktopMaxHeight: Math.round(height * 0.85),
            constraints: {
                maxHeight: Math.round(height * 0.85)
            }
        });
        if (sheet === null)
            return;
        opener.openSheet = sheet;
        // The sheet is a QObject to the linter; its finished(result) comes from the sheet's own type.
        sheet.finished.connect(() => { // qmllint disable type
            if (opener && opener.openSheet === sheet)
                opener.openSheet = null;
        });
    }

    Component {
        id: sheetBody

        Item {
            id: body

            objectName: "pantrySheet"
            implicitWidth: 560
            implicitHeight: Math.min(column.implicitHeight + 24, body.Sheet.availableHeight > 0 ? body.Sheet.availableHeight : 720)

            Flickable {
                id: scroller

                objectName: "pantrySheetScroll"
                anchors.fill: parent
                contentHeight: column.implicitHeight + 24
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                ColumnLayout {
                    id: column

                    x: 20
                    width: scroller.width - 40
                    spacing: 12

                    SheetHandle {
                        Layout.alignment: Qt.AlignHCenter
                        topGap: 8
                        bottomGap: 0
                    }
                    Text {
                        objectName: "pantrySheetTitle"
                        Layout.fillWidth: true
                        Layout.topMargin: body.Sheet.isBottomSheet ? 0 : 12
                        text: L10n.myPantry
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: opener.colors.text // qmllint disable unqualified
                        font: opener.colors.typography.titleLarge // qmllint disable unqualified
                    }
                    PantryQuickAdd {
                        Layout.fillWidth: true
                        services: opener.services // qmllint disable unqualified
                        showOnHand: true
                        searchable: false
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 1
                        color: opener.colors.hairline // qmllint disable unqualified
                    }
                    PantryBasicsEditor {
                        Layout.fillWidth: true
                        services: opener.services // qmllint disable unqualified
                    }
                }
            }
        }
    }
}
