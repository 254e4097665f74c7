import QtQuick
import QtQuick.Controls
import Brindlewick

// The narrow home's header: the greeting on one line, scaled down to fit, over the cookbook switcher
// (the cookbook's name, an expand icon and, with recipes, " · " and their count), which opens the
// cookbook picker; at the right the round craving button when it shows; below both the search button.
Item {
    id: header

    required property HomeScreenModel home
    required property real inset
    property AppRouter router: App.router

    readonly property Appearance colors: App.appearance
    readonly property alias picker: picker

    implicitHeight: 16 + top.height + 12 + search.height + 4

    Item {
        id: top

        x: header.inset
        y: 16
        width: header.width - 2 * header.inset
        height: Math.max(greeting.height + switcher.height, craving.visible ? craving.height : 0)

        Text {
            id: greeting

            objectName: "homeGreeting"
            width: top.width - (craving.visible ? craving.width + 12 : 0)
            height: 40
            text: header.home.greeting
            textFormat: Text.PlainText
            maximumLineCount: 1
            wrapMode: Text.NoWrap
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: 10
            verticalAlignment: Text.AlignVCenter
            color: header.colors.text
            font.family: header.colors.headlineFamily
            font.pointSize: TextSizes.points(28 * header.colors.textScale)
            font.weight: Font.DemiBold
        }

        AbstractButton {
            id: switcher

            objectName: "homeCookbookSwitcher"
            anchors.top: greeting.bottom
            width: Math.min(greeting.width, switcherRow.implicitWidth + 8)
            height: 36
            padding: 0
            hoverEnabled: true
            Accessible.role: Accessible.ButtonMenu
            Accessible.name: header.home.cookbookName
            onClicked: picker.open()

            background: Rectangle {
                radius: 8
                color: switcher.pressed ? header.colors.hairline : switcher.hovered ? header.colors.hoverFill : "transparent"
            }

            contentItem: switcherContent

            Item {
                id: switcherContent

                Row {
                    id: switcherRow

                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, switcher.width)
                    spacing: 2

                    Text {
                        objectName: "homeCookbookName"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, greeting.width - expand.width - (countText.visible ? countText.implicitWidth : 0) - 10)
                        text: header.home.cookbookName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: header.colors.textSecondary
                        font.pointSize: TextSizes.points(15 * header.colors.textScale)
                        font.weight: Font.Medium
                        Accessible.ignored: true
                    }

                    AppIcon {
                        id: expand

                        anchors.verticalCenter: parent.verticalCenter
                        name: "expand_more"
                        size: 20
                        color: header.colors.textSecondary
                    }

                    Text {
                        id: countText

                        objectName: "homeRecipeCount"
                        visible: header.home.recipeCount > 0
                        anchors.verticalCenter: parent.verticalCenter
                        text: " · " + header.home.recipeCountText
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: header.colors.textMuted
                        font.pointSize: TextSizes.points(15 * header.colors.textScale)
                        Accessible.ignored: true
                    }
                }
            }
        }

        AbstractButton {
            id: craving

            objectName: "homeCravingButton"
            visible: header.home.showCraving
            anchors.right: parent.right
            anchors.verticalCenter: greeting.verticalCenter
            width: 44
            height: 44
            padding: 0
            hoverEnabled: true
            Accessible.role: Accessible.Button
            Accessible.name: L10n.cravingCardTitle
            onClicked: header.router.push("/craving")

            AppToolTip {
                objectName: "toolTip"
                text: L10n.cravingCardTitle
                delay: 500
                visible: craving.hovered
            }

            background: Rectangle {
                radius: 22
                color: craving.pressed ? header.colors.hairline : craving.hovered ? header.colors.hoverFill : Qt.rgba(header.colors.primary.r, header.colors.primary.g, header.colors.primary.b, 0.1)
            }

            contentItem: cravingContent

            Item {
                id: cravingContent

                AppIcon {
                    anchors.centerIn: parent
                    name: "auto_awesome"
                    size: 22
                    color: header.colors.primary
                }
            }
        }
    }

    SearchFieldButton {
        id: search

        objectName: "homeSearch"
        x: header.inset
        y: top.y + top.height + 12
        width: header.width - 2 * header.inset
        router: header.router
    }

    MobileCookbookPicker {
        id: picker

        host: header
        home: header.home
        router: header.router
    }
}
