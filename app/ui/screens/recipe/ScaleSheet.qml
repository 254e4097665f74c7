pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The scale sheet's body: the title and the scaled result, the factor against the servings as written,
// a slider, the preset chips and the custom chip, and Done. Every factor applied is reported at once
// (applied), so the recipe behind the sheet follows; closing the sheet in any way keeps them.
Item {
    id: body

    // The screen's factor when the sheet opens, and the recipe's servings text.
    property real initialFactor: RecipeSheets.scaleFactor
    property string servings: RecipeSheets.view ? RecipeSheets.view.servings : ""
    // The screen that takes every factor applied.
    property RecipeScreenView view: RecipeSheets.view

    readonly property Appearance colors: App.appearance
    readonly property ScaleSheetModel model: sheetModel
    readonly property Dialog customPrompt: prompt

    signal applied(real factor)

    implicitWidth: 400
    implicitHeight: column.implicitHeight + 32
    // The slider and Done in the theme's accent.
    Material.accent: body.colors.primary

    ScaleSheetModel {
        id: sheetModel

        catalogue: App.catalogue
        initialFactor: body.initialFactor
        servings: body.servings
        onApplied: factor => {
            if (body.view)
                body.view.scale = factor;
            body.applied(factor);
        }
    }

    ColumnLayout {
        id: column

        x: 20
        y: 12
        width: body.width - 40
        spacing: 0

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
            bottomGap: 18
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Text {
                Layout.fillWidth: true
                text: L10n.scaleRecipe
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: body.colors.text
                font.family: body.colors.typography.titleLarge.family
                font.pixelSize: body.colors.typography.titleLarge.pixelSize
                font.weight: Font.Bold
            }
            Text {
                objectName: "scaleResult"
                text: sheetModel.resultLabel
                textFormat: Text.PlainText
                color: sheetModel.scaled ? body.colors.primary : body.colors.text
                font.family: body.colors.typography.titleLarge.family
                font.pixelSize: body.colors.typography.titleLarge.pixelSize
                font.weight: Font.ExtraBold
            }
        }
        Text {
            objectName: "scaleSubtitle"
            Layout.fillWidth: true
            Layout.topMargin: 2
            text: sheetModel.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: body.colors.scheme.outline
            font: body.colors.typography.bodySmall
        }
        Slider {
            id: slider

            objectName: "scaleSlider"
            Layout.fillWidth: true
            Layout.topMargin: 8
            from: sheetModel.sliderFrom
            to: sheetModel.sliderTo
            stepSize: (sheetModel.sliderTo - sheetModel.sliderFrom) / sheetModel.sliderSteps
            snapMode: Slider.SnapAlways
            value: sheetModel.sliderValue
            Accessible.name: sheetModel.factorText
            onMoved: sheetModel.apply(slider.value)

            AppToolTip {
                parent: slider.handle
                visible: slider.pressed
                text: sheetModel.factorText
            }
        }
        Flow {
            objectName: "scaleChips"
            Layout.fillWidth: true
            Layout.topMargin: 4
            spacing: 8

            Repeater {
                model: sheetModel.chips

                AbstractButton {
                    id: chip

                    required property var modelData

                    objectName: chip.modelData.custom ? "customChip" : "presetChip"
                    implicitWidth: chip.contentItem.implicitWidth + 32
                    implicitHeight: chip.contentItem.implicitHeight + 20
                    checked: chip.modelData.selected
                    onClicked: {
                        if (chip.modelData.custom)
                            prompt.open();
                        else
                            sheetModel.apply(chip.modelData.factor);
                    }
                    background: Rectangle {
                        radius: 20
                        color: chip.checked ? body.colors.primary : body.colors.surface
                        border.width: chip.checked ? 0 : 1
                        border.color: Qt.rgba(body.colors.scheme.outline.r, body.colors.scheme.outline.g, body.colors.scheme.outline.b, 0.3)

                        Behavior on color {
                            ColorAnimation {
                                duration: 200
                            }
                        }
                    }
                    contentItem: Text {
                        text: chip.modelData.label
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: chip.checked ? body.colors.onPrimary : body.colors.text
                        font.family: body.colors.typography.bodyMedium.family
                        font.pixelSize: 14
                        font.weight: chip.checked ? Font.Bold : Font.Normal
                    }
                }
            }
        }
        Button {
            id: done

            objectName: "scaleDone"
            Layout.fillWidth: true
            Layout.topMargin: 20
            highlighted: true
            text: L10n.actionDone
            onClicked: done.Sheet.close()
        }
    }

    // The custom factor: a number with a point, above 0 and at most 100; anything else changes nothing.
    Dialog {
        id: prompt

        objectName: "customScalePrompt"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: L10n.custom
        width: Math.min(320, (parent ? parent.width : 320) - 32)
        onAboutToShow: {
            field.text = sheetModel.customText;
            field.forceActiveFocus();
            field.selectAll();
        }

        function submit() {
            sheetModel.applyTyped(field.text);
            prompt.close();
        }

        background: Rectangle {
            radius: 20
            color: body.colors.components.dialog
        }

        TextField {
            id: field

            objectName: "customScaleField"
            width: parent.width
            placeholderText: "e.g. 2.5"
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            rightPadding: suffix.width + 16
            onAccepted: prompt.submit()

            Text {
                id: suffix

                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: "×"
                textFormat: Text.PlainText
                color: body.colors.textMuted
                font: body.colors.typography.bodyLarge
            }
        }
        footer: RowLayout {
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "customCancel"
                Layout.bottomMargin: 8
                flat: true
                text: L10n.actionCancel
                onClicked: prompt.close()
            }
            Button {
                objectName: "customDone"
                Layout.rightMargin: 16
                Layout.bottomMargin: 8
                highlighted: true
                text: L10n.actionDone
                onClicked: prompt.submit()
            }
        }
    }
}
