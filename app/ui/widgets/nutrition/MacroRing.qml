pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// How a dish's energy divides between carbohydrates, fat and protein: a 132-pixel ring with the
// calories in its middle and a figure for each macro, beside the ring from 420 pixels of width on
// and under it below that.
Item {
    id: macroRing

    property real calories: 0
    property real protein: 0
    property real carbs: 0
    property real fat: 0
    // A line under "cal", such as "per serving"; empty for none.
    property string subLabel

    readonly property Appearance colors: App.appearance
    readonly property bool sideBySide: ringModel.sideBySide

    implicitWidth: 420
    implicitHeight: ringModel.sideBySide ? Math.max(ring.height, stats.height) : ring.height + 20 + stats.height

    MacroRingModel {
        id: ringModel

        calories: macroRing.calories
        protein: macroRing.protein
        carbs: macroRing.carbs
        fat: macroRing.fat
        width: macroRing.width
        catalogue: App.catalogue
    }

    Item {
        id: ring

        objectName: "macroRingChart"
        x: ringModel.sideBySide ? 0 : (macroRing.width - ring.width) / 2
        y: ringModel.sideBySide ? (macroRing.height - ring.height) / 2 : 0
        width: 132
        height: 132

        NutritionArcs {
            objectName: "macroRingArcs"
            anchors.fill: parent
            chart: ringModel.ring
            trackColor: Qt.rgba(macroRing.colors.scheme.outlineVariant.r, macroRing.colors.scheme.outlineVariant.g, macroRing.colors.scheme.outlineVariant.b, 0.4)
        }
        Column {
            anchors.centerIn: parent

            Text {
                objectName: "macroRingCalories"
                anchors.horizontalCenter: parent.horizontalCenter
                text: ringModel.caloriesText
                textFormat: Text.PlainText
                font.family: macroRing.colors.headlineFamily
                font.pixelSize: 26
                font.weight: Font.Black
                color: macroRing.colors.text
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.nutritionCalUnit
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: macroRing.colors.textMuted
            }
            Text {
                objectName: "macroRingSubLabel"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: macroRing.subLabel.length > 0
                width: Math.min(implicitWidth, 100)
                horizontalAlignment: Text.AlignHCenter
                text: macroRing.subLabel
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 9
                color: macroRing.colors.textMuted
            }
        }
    }

    Item {
        id: stats

        objectName: "macroRingStats"
        x: ringModel.sideBySide ? ring.width + 24 : 0
        y: ringModel.sideBySide ? (macroRing.height - stats.height) / 2 : ring.height + 20
        width: macroRing.width - stats.x
        height: figures.count > 0 ? figures.itemAt(0).implicitHeight : 0

        Repeater {
            id: figures

            model: ringModel.stats

            Column {
                id: stat

                required property var modelData
                required property int index

                objectName: "macroStat"
                x: stat.index * stats.width / 3
                width: stats.width / 3
                spacing: 2

                Text {
                    objectName: "macroStatPercent"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: stat.modelData.percent
                    textFormat: Text.PlainText
                    font.pixelSize: 20
                    font.weight: Font.Bold
                    color: stat.modelData.color
                }
                Text {
                    objectName: "macroStatGrams"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: stat.modelData.grams
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: macroRing.colors.text
                }
                Text {
                    objectName: "macroStatLabel"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: stat.modelData.label
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: macroRing.colors.textMuted
                }
            }
        }
    }
}
