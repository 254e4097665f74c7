pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The licences of what the program bundles: the icon (nothing where it cannot be read), the name and
// the version above the list of components; a component opens to its licence's full text.
Item {
    id: page

    required property AboutScreenModel about
    property url iconSource
    // The component whose text is open; empty for none.
    property string openId: ""

    readonly property Appearance colors: App.appearance

    objectName: "licencesPage"

    ListView {
        id: list

        objectName: "licencesList"
        anchors.fill: parent
        anchors.leftMargin: Math.max(16, (page.width - 760) / 2)
        anchors.rightMargin: Math.max(16, (page.width - 760) / 2)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: page.about.licences

        ScrollBar.vertical: ScrollBar {}

        header: ColumnLayout {
            width: ListView.view.width
            spacing: 6

            RoundedPicture {
                id: picture

                objectName: "licencesIcon"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 20
                Layout.preferredWidth: 64
                Layout.preferredHeight: 64
                source: page.iconSource
                radius: 16
                visible: picture.status !== RoundedPicture.Error && picture.status !== RoundedPicture.Null
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: L10n.appTitle
                textFormat: Text.PlainText
                color: page.colors.text
                font.family: page.colors.typography.titleLarge.family
                font.pixelSize: page.colors.typography.titleLarge.pixelSize
                font.weight: Font.Bold
            }
            Text {
                objectName: "licencesVersion"
                Layout.fillWidth: true
                Layout.bottomMargin: 16
                horizontalAlignment: Text.AlignHCenter
                text: "v" + page.about.versionText
                textFormat: Text.PlainText
                color: page.colors.textSecondary
                font: page.colors.typography.bodyMedium
            }
        }

        footer: Item {
            width: 1
            height: 32
        }

        delegate: ColumnLayout {
            id: component

            required property var modelData
            readonly property bool open: page.openId === component.modelData.id

            objectName: "licence_" + component.modelData.id
            width: ListView.view.width
            spacing: 0

            AbstractButton {
                id: row

                objectName: "licenceRow"
                Layout.fillWidth: true
                hoverEnabled: true
                padding: 12
                Accessible.role: Accessible.Button
                Accessible.name: component.modelData.name
                onClicked: page.openId = component.open ? "" : component.modelData.id

                background: Rectangle {
                    radius: 10
                    color: row.hovered ? page.colors.hoverFill : "transparent"
                }

                contentItem: RowLayout {
                    spacing: 12

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Text {
                            Layout.fillWidth: true
                            text: component.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: page.colors.text
                            font.family: page.colors.typography.bodyLarge.family
                            font.pixelSize: page.colors.typography.bodyLarge.pixelSize
                            font.weight: Font.DemiBold
                        }
                        Text {
                            Layout.fillWidth: true
                            text: component.modelData.licence
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: page.colors.scheme.outline
                            font: page.colors.typography.bodySmall
                        }
                    }
                    AppIcon {
                        name: component.open ? "expand_less" : "expand_more"
                        size: 22
                        color: page.colors.scheme.outline
                    }
                }
            }

            // The text is read only while it is open: Qt's alone is over a hundred kilobytes.
            TextEdit {
                objectName: "licenceText"
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                Layout.bottomMargin: 12
                visible: component.open
                text: component.open ? page.about.licenceText(component.modelData.id) : ""
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                color: page.colors.textSecondary
                font.family: "monospace"
                font.pixelSize: 11
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: page.colors.hairline
            }
        }
    }
}
