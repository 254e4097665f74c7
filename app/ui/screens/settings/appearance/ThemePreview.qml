pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// A small sample of the theme in force, in the colours the application is drawn in at this moment
// (the theme mode included), so it follows every change as the application does: a title strip, a
// filled and an outlined button, three chips on the container colours and the four main colours as
// labelled swatches.
Rectangle {
    id: preview

    readonly property Appearance colors: App.appearance
    readonly property var scheme: preview.colors.scheme

    objectName: "themePreview"
    implicitHeight: column.implicitHeight + 32
    radius: 16
    color: preview.colors.components.card

    BoxShadow {
        z: -1
        radius: preview.radius
        offsetY: 1
        blur: 4
        color: Qt.rgba(0, 0, 0, 0.12)
    }

    component Chip: Rectangle {
        id: chip

        required property string icon
        required property string label
        required property color fill
        required property color ink

        implicitWidth: chipRow.implicitWidth + 24
        implicitHeight: 32
        radius: 8
        color: chip.fill

        Row {
            id: chipRow

            anchors.centerIn: parent
            spacing: 6

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: chip.icon
                size: 16
                color: chip.ink
            }
            Text {
                objectName: "previewChipLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: chip.label
                textFormat: Text.PlainText
                color: chip.ink
                font.pixelSize: 13
                font.weight: Font.Medium
            }
        }
    }

    component Swatch: Item {
        id: swatch

        required property string label
        required property color swatchColor

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: block.height + 6 + swatchLabel.implicitHeight

        Rectangle {
            id: block

            objectName: "previewSwatch"
            width: swatch.width
            height: 40
            radius: 8
            color: swatch.swatchColor
            border.width: 1
            border.color: preview.colors.hairline
        }
        Text {
            id: swatchLabel

            objectName: "previewSwatchLabel"
            y: block.height + 6
            width: swatch.width
            horizontalAlignment: Text.AlignHCenter
            text: swatch.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: preview.colors.textSecondary
            font.pixelSize: 12
        }
    }

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 14

        Rectangle {
            objectName: "previewTitleStrip"
            Layout.fillWidth: true
            implicitHeight: 48
            radius: 10
            color: preview.colors.surface

            Row {
                anchors.left: parent.left
                anchors.leftMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "menu_book"
                    size: 22
                    color: preview.colors.primary
                }
                Text {
                    objectName: "previewTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.appTitle
                    textFormat: Text.PlainText
                    color: preview.colors.text
                    font.pixelSize: 16
                    font.weight: Font.Bold
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            // A sample of the filled and outlined buttons: they take a press and lead nowhere.
            Button {
                id: primaryButton

                objectName: "previewPrimaryButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: L10n.previewPrimary
                font.capitalization: Font.MixedCase
                font.weight: Font.DemiBold
                Material.foreground: preview.colors.onPrimary
                background: Rectangle {
                    implicitHeight: 40
                    radius: 20
                    color: primaryButton.down ? Qt.darker(preview.colors.primary, 1.1) : preview.colors.primary
                }
            }
            Button {
                id: secondaryButton

                objectName: "previewSecondaryButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: L10n.previewSecondary
                font.capitalization: Font.MixedCase
                font.weight: Font.DemiBold
                Material.foreground: preview.colors.primary
                background: Rectangle {
                    implicitHeight: 40
                    radius: 20
                    color: secondaryButton.down ? preview.colors.hoverFill : "transparent"
                    border.width: 1
                    border.color: preview.colors.components.outlinedButtonBorder
                }
            }
        }

        Flow {
            objectName: "previewChips"
            Layout.fillWidth: true
            spacing: 8

            Chip {
                icon: "local_fire_department"
                label: L10n.tagVegan
                fill: preview.scheme.primaryContainer
                ink: preview.scheme.onPrimaryContainer
            }
            Chip {
                icon: "timer"
                label: L10n.tagQuick
                fill: preview.scheme.secondaryContainer
                ink: preview.scheme.onSecondaryContainer
            }
            // The favourites chip reads as the craving card's favourites in every language.
            Chip {
                icon: "favorite"
                label: L10n.cravingCatFavorites
                fill: preview.scheme.tertiaryContainer
                ink: preview.scheme.onTertiaryContainer
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            Swatch {
                objectName: "previewSwatch_primary"
                label: L10n.previewPrimary
                swatchColor: preview.scheme.primary
            }
            Swatch {
                objectName: "previewSwatch_secondary"
                label: L10n.previewSecondary
                swatchColor: preview.scheme.secondary
            }
            Swatch {
                objectName: "previewSwatch_tertiary"
                label: L10n.previewTertiary
                swatchColor: preview.scheme.tertiary
            }
            Swatch {
                objectName: "previewSwatch_error"
                label: L10n.previewError
                swatchColor: preview.scheme.error
            }
        }
    }
}
