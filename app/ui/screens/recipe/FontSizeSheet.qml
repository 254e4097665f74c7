import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The recipe text size: a preview of two ingredient lines at the chosen size, a slider from 80 % to
// 160 % in steps of 10 % and a reset. Every step is shown at once and stored.
Item {
    id: sheet

    property RecipeFontScaleNotifier fontScale: App.recipeFontScale

    readonly property Appearance colors: App.appearance
    // The preview's sizes in logical pixels, before the text scale of the settings.
    readonly property real previewTitleSize: 16 * sheet.fontScale.scale
    readonly property real previewLineSize: 15 * sheet.fontScale.scale
    readonly property string valueLabel: sheet.fontScale.percentText
    readonly property Slider slider: slider

    implicitWidth: column.implicitWidth + 48
    implicitHeight: column.implicitHeight + 48

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 24
        spacing: 0

        Text {
            Layout.fillWidth: true
            text: L10n.textSize
            textFormat: Text.PlainText
            color: sheet.colors.text
            font.family: sheet.colors.typography.titleLarge.family
            font.pixelSize: sheet.colors.typography.titleLarge.pixelSize
            font.weight: Font.Bold
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 24
            implicitHeight: preview.implicitHeight + 32
            radius: 12
            color: sheet.colors.scheme.surfaceContainerHighest

            ColumnLayout {
                id: preview

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 16
                spacing: 0

                Text {
                    Layout.fillWidth: true
                    text: L10n.ingredientPreview
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: sheet.colors.text
                    font.pointSize: TextSizes.points(sheet.previewTitleSize * sheet.colors.textScale)
                    font.weight: Font.Medium
                }
                Text {
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    text: L10n.previewIngredientFlour
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: sheet.colors.text
                    font.pointSize: TextSizes.points(sheet.previewLineSize * sheet.colors.textScale)
                }
                Text {
                    Layout.fillWidth: true
                    text: L10n.previewIngredientVanilla
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: sheet.colors.text
                    font.pointSize: TextSizes.points(sheet.previewLineSize * sheet.colors.textScale)
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 24
            spacing: 8

            Text {
                text: "A"
                color: sheet.colors.text
                font.pointSize: TextSizes.points(14 * sheet.colors.textScale)
            }
            Slider {
                id: slider

                Layout.fillWidth: true
                from: sheet.fontScale.minimum
                to: sheet.fontScale.maximum
                stepSize: 0.1
                snapMode: Slider.SnapAlways
                value: sheet.fontScale.scale
                onMoved: sheet.fontScale.setScale(slider.value)

                AppToolTip {
                    parent: slider.handle
                    visible: slider.pressed || slider.hovered
                    text: sheet.valueLabel
                }
            }
            Text {
                text: "A"
                color: sheet.colors.text
                font.pointSize: TextSizes.points(22 * sheet.colors.textScale)
                font.weight: Font.Bold
            }
        }

        Button {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 16
            Layout.bottomMargin: 8
            flat: true
            text: L10n.resetToDefault
            onClicked: sheet.fontScale.reset()
        }
    }
}
