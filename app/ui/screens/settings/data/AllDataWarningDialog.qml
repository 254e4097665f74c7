import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The warning before everything is deleted: what goes, and two acknowledgements that both must be
// ticked before Continue is enabled. Made anew at each opening, so both start unticked.
Dialog {
    id: dialog

    // Signed out there is no cloud copy and no account: those two lines are left out.
    property bool showsAccountBullets: true
    property bool understood: false
    property bool noUndo: false

    readonly property Appearance colors: App.appearance

    signal continued

    objectName: "allDataWarningDialog"
    anchors.centerIn: parent
    modal: true
    width: Math.min(460, (parent ? parent.width : 460) - 32)
    height: Math.min(implicitHeight, (parent ? parent.height : 600) - 32)

    header: RowLayout {
        spacing: 12

        AppIcon {
            Layout.leftMargin: 24
            Layout.topMargin: 20
            name: "warning"
            size: 28
            color: dialog.colors.error
        }
        Label {
            Layout.fillWidth: true
            Layout.topMargin: 20
            Layout.rightMargin: 24
            text: L10n.allDataWarningTitle
            wrapMode: Text.Wrap
            font.bold: true
            font.pointSize: TextSizes.points(18 * dialog.colors.textScale)
        }
    }

    component DeleteBullet: RowLayout {
        id: bullet

        required property string icon
        required property string text

        spacing: 10

        AppIcon {
            Layout.alignment: Qt.AlignTop
            name: bullet.icon
            size: 20
            color: App.appearance.error
        }
        Text {
            Layout.fillWidth: true
            text: bullet.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: App.appearance.text
            font.pointSize: TextSizes.points(13 * App.appearance.textScale)
        }
    }

    // The dialog's one item, which it sizes to: the content scrolls when the window is short.
    Flickable {
        anchors.fill: parent
        implicitWidth: 400
        implicitHeight: contentHeight
        contentHeight: contentColumn.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: contentColumn

            width: parent.width
            spacing: 10

            DeleteBullet {
                Layout.fillWidth: true
                visible: dialog.showsAccountBullets
                icon: "cloud_off"
                text: L10n.allDataWarningCloudData
            }
            DeleteBullet {
                Layout.fillWidth: true
                icon: "smartphone"
                text: L10n.allDataWarningLocalData
            }
            DeleteBullet {
                Layout.fillWidth: true
                visible: dialog.showsAccountBullets
                icon: "person_off"
                text: L10n.allDataWarningAccount
            }
            DeleteBullet {
                Layout.fillWidth: true
                icon: "settings"
                text: L10n.allDataWarningSettings
            }
            DataCheckRow {
                objectName: "allDataUnderstand"
                Layout.fillWidth: true
                Layout.topMargin: 6
                label: L10n.allDataIUnderstand
                value: dialog.understood
                checkedColor: dialog.colors.error
                onToggled: value => dialog.understood = value
            }
            DataCheckRow {
                objectName: "allDataNoUndo"
                Layout.fillWidth: true
                label: L10n.allDataNoUndo
                value: dialog.noUndo
                checkedColor: dialog.colors.error
                onToggled: value => dialog.noUndo = value
            }
        }
    }

    footer: RowLayout {
        spacing: 8

        Item {
            Layout.fillWidth: true
        }
        Button {
            objectName: "allDataCancel"
            Layout.bottomMargin: 8
            flat: true
            text: L10n.actionCancel
            onClicked: dialog.close()
        }
        DangerButton {
            objectName: "allDataContinue"
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            text: L10n.actionContinue
            enabled: dialog.understood && dialog.noUndo
            onClicked: {
                dialog.close();
                dialog.continued();
            }
        }
    }
}
