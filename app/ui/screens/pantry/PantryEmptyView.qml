import QtQuick
import QtQuick.Layouts
import Brindlewick

// The cook-from-pantry screen while the pantry holds no item: a kitchen icon in a tinted circle, "What's
// in your pantry?" with its text and, in the narrow layout, the quick add alone, so that the first
// items go in here; the wide layout has the quick add in its side panel.
Flickable {
    id: view

    required property PantryServices services
    property bool showQuickAdd: false

    readonly property Appearance colors: App.appearance

    objectName: "pantryCookEmpty"
    contentHeight: Math.max(view.height, column.implicitHeight + 48)
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    ColumnLayout {
        id: column

        x: Math.max(20, (view.width - width) / 2)
        y: Math.max(24, (view.contentHeight - implicitHeight) / 2)
        width: Math.min(440, view.width - 40)
        spacing: 12

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 72
            implicitHeight: 72
            radius: 36
            color: view.colors.selectedFill

            AppIcon {
                anchors.centerIn: parent
                name: "kitchen"
                size: 34
                color: view.colors.primary
            }
        }
        Text {
            objectName: "pantryCookEmptyTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: L10n.pantryCookEmptyTitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: view.colors.text
            font: view.colors.typography.titleLarge
        }
        Text {
            objectName: "pantryCookEmptyBody"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: L10n.pantryCookEmptyBody
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: view.colors.textSecondary
            font: view.colors.typography.bodyMedium
        }
        PantryQuickAdd {
            Layout.fillWidth: true
            Layout.topMargin: 8
            visible: view.showQuickAdd
            services: view.services
        }
    }
}
