import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The last row of both homes: "Edit Home screen", which opens the home screen's settings. With every
// section turned off it stands out (the primary colour, a dashboard icon and the message above it),
// else it is a quiet line in the secondary text colour.
Item {
    id: edit

    // Whether the home shows none of its sections.
    required property bool allHidden
    // The space above the row: 48 with every section off, else 24.
    property real topInset: HomeLayout.editButtonGap(edit.allHidden)
    property AppRouter router: App.router

    readonly property string settingsLocation: "/settings/home-screen"
    readonly property Appearance colors: App.appearance

    function openSettings() {
        edit.router.push(edit.settingsLocation);
    }

    objectName: "homeEditRow"
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight + edit.topInset

    ColumnLayout {
        id: column

        y: edit.topInset
        width: edit.width
        spacing: 8

        AppIcon {
            objectName: "homeAllHiddenIcon"
            visible: edit.allHidden
            Layout.alignment: Qt.AlignHCenter
            name: "dashboard_customize"
            size: 32
            color: edit.colors.textMuted
        }
        Text {
            objectName: "homeAllHiddenMessage"
            visible: edit.allHidden
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: edit.width
            text: L10n.homeAllSectionsHidden
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: edit.colors.textSecondary
            font.pointSize: TextSizes.points(14 * edit.colors.textScale)
        }
        Button {
            id: button

            readonly property color tint: edit.allHidden ? edit.colors.primary : edit.colors.textSecondary

            objectName: "home-edit"
            Layout.alignment: Qt.AlignHCenter
            flat: true
            text: L10n.homeEditHomeScreen
            Material.foreground: button.tint
            onClicked: edit.openSettings()

            contentItem: Row {
                spacing: 8

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "tune"
                    size: 18
                    color: button.tint
                }
                Text {
                    objectName: "homeEditLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: button.text
                    textFormat: Text.PlainText
                    color: button.tint
                    font.pointSize: TextSizes.points(13.5 * edit.colors.textScale)
                    font.weight: Font.Medium
                }
            }
        }
    }
}
