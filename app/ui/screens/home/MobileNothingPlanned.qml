import QtQuick
import QtQuick.Controls
import Brindlewick

// The meals area of a day without meals: "Nothing planned" and the button that plans one on that day.
Item {
    id: nothing

    readonly property Appearance colors: App.appearance

    signal planTriggered

    implicitHeight: 52

    Text {
        anchors.verticalCenter: parent.verticalCenter
        x: 14
        width: Math.max(0, planButton.x - x - 8)
        text: L10n.homeNothingPlanned
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: nothing.colors.textMuted
        font.pointSize: TextSizes.points(14 * nothing.colors.textScale)
    }

    AbstractButton {
        id: planButton

        objectName: "homePlanAMeal"
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: Math.max(48, planRow.implicitWidth + 24)
        implicitHeight: 40
        padding: 0
        hoverEnabled: true
        text: L10n.homePlanAMeal
        Accessible.role: Accessible.Button
        Accessible.name: planButton.text
        onClicked: nothing.planTriggered()

        background: Rectangle {
            radius: 20
            color: planButton.pressed ? nothing.colors.hairline : planButton.hovered ? nothing.colors.hoverFill : "transparent"
        }

        contentItem: content

        Item {
            id: content

            Row {
                id: planRow

                anchors.centerIn: parent
                spacing: 6

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "add"
                    size: 18
                    color: nothing.colors.primary
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: planButton.text
                    textFormat: Text.PlainText
                    color: nothing.colors.primary
                    font.pointSize: TextSizes.points(14 * nothing.colors.textScale)
                    font.weight: Font.DemiBold
                    Accessible.ignored: true
                }
            }
        }
    }
}
