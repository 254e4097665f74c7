import QtQuick
import QtQuick.Controls
import Brindlewick

// "Add common ingredients": opens the packs sheet, a dialog beside the expanded sidebar and a bottom
// sheet below it, at most 90 % of the window's height. No `pragma ComponentBehavior: Bound` here: the
// sheet host makes the body in a context of its own, and the body reads this button through this
// file's context.
Button {
    id: button

    required property PantryServices services
    // The packs sheet while it is open.
    property QtObject openSheet: null

    objectName: "pantry-common-button"
    flat: true
    text: L10n.pantryCommonButton
    leftPadding: 12
    rightPadding: 16

    background: Rectangle {
        implicitHeight: 40
        radius: 20
        color: button.hovered ? App.appearance.hoverFill : "transparent"
        border.width: 1
        border.color: App.appearance.border
    }
    contentItem: Row {
        spacing: 8

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "playlist_add"
            size: 20
            color: App.appearance.primary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            textFormat: Text.PlainText
            color: App.appearance.primary
            font: App.appearance.typography.labelLarge
        }
    }

    onClicked: {
        const window = button.Window.window;
        const height = window ? window.height : 800;
        const sheet = button.Responsive.showAdaptiveSheet(sheetBody, {
            desktopMaxWidth: 560,
            desktopMaxHeight: Math.round(height * 0.9),
            constraints: {
                maxHeight: Math.round(height * 0.9)
            }
        });
        if (sheet === null)
            return;
        button.openSheet = sheet;
        // The sheet is a QObject to the linter; its finished(result) comes from the sheet's own type.
        sheet.finished.connect(() => { // qmllint disable type
            if (button && button.openSheet === sheet)
                button.openSheet = null;
        });
    }

    Component {
        id: sheetBody

        CommonIngredientsSheet {
            services: button.services // qmllint disable unqualified
        }
    }
}
