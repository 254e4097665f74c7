import QtQuick
import QtQuick.Controls
import Brindlewick

// One tab of the tab bar and the tab rail: the icon on its pill, the badge, and the label below. The
// pill widens and fills in the selected tone when the tab is selected.
AbstractButton {
    id: item

    required property int index
    // The tab (MobileTab's value) and its name.
    required property int tab
    required property string name
    // The tab opens the menu of further destinations instead of a page.
    required property bool opensMenu
    required property string label
    required property string glyph
    required property string selectedGlyph
    required property bool selected
    // The badge's text; empty for none.
    required property string badge
    // The badge's count could not be read: a mark stands where the badge shows.
    required property bool badgeFailed
    required property string accessibleName

    readonly property Appearance colors: App.appearance
    // The toolkit's standard deceleration, as the list that an easing curve takes.
    readonly property var standardEasing: [0.0, 0.0, 0.0, 1.0, 1.0, 1.0]

    // The tab, a MobileTab value.
    signal tabTapped(int tab)
    // The tab that opens the menu was tapped; the menu opens at this item.
    signal menuRequested(Item source)

    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    padding: 0
    implicitWidth: Math.max(pill.width, label.implicitWidth)
    implicitHeight: content.implicitHeight
    objectName: "tab_" + item.name
    onClicked: {
        if (item.opensMenu)
            item.menuRequested(item);
        else
            item.tabTapped(item.tab);
    }

    Accessible.role: Accessible.Button
    Accessible.name: item.accessibleName
    Accessible.selected: item.selected

    background: Rectangle {
        radius: 12
        color: item.hovered ? item.colors.hoverFill : "transparent"
    }

    contentItem: tab

    Item {
        id: tab

        Column {
            id: content

            anchors.centerIn: parent
            spacing: 4

            Rectangle {
                id: pill

                anchors.horizontalCenter: parent.horizontalCenter
                width: item.selected ? 56 : 40
                height: 30
                radius: 15
                color: item.selected ? item.colors.selectedFill : "transparent"

                Behavior on width {
                    NumberAnimation {
                        duration: 180
                        easing.type: Easing.BezierSpline
                        easing.bezierCurve: item.standardEasing
                    }
                }
                Behavior on color {
                    ColorAnimation {
                        duration: 180
                        easing.type: Easing.BezierSpline
                        easing.bezierCurve: item.standardEasing
                    }
                }

                AppIcon {
                    id: tabIcon

                    objectName: "tabIcon"
                    anchors.centerIn: parent
                    name: item.selected ? item.selectedGlyph : item.glyph
                    size: 22
                    color: item.selected ? item.colors.primary : item.colors.textMuted
                }

                Rectangle {
                    id: badge

                    objectName: "tabBadge"
                    visible: item.badge.length > 0 && !item.badgeFailed
                    // 10 right of and 6 above the icon's top right corner.
                    x: tabIcon.x + tabIcon.width + 10 - width / 2
                    y: tabIcon.y - 6 - height / 2
                    width: Math.max(height, badgeText.implicitWidth + 8)
                    height: badgeText.implicitHeight + 2
                    radius: height / 2
                    color: item.colors.primary

                    Text {
                        id: badgeText

                        objectName: "tabBadgeText"
                        anchors.centerIn: parent
                        text: item.badge
                        textFormat: Text.PlainText
                        color: item.colors.onPrimary
                        font.pointSize: TextSizes.points(10 * item.colors.textScale)
                        font.bold: true
                    }
                }

                // On the chrome, so that the mark stays clear where it overlaps the icon.
                Rectangle {
                    objectName: "tabBadgeFailed"
                    visible: item.badgeFailed
                    x: tabIcon.x + tabIcon.width + 10 - width / 2
                    y: tabIcon.y - 6 - height / 2
                    width: failedMark.width + 2
                    height: width
                    radius: width / 2
                    color: item.colors.chrome

                    CountFailedMark {
                        id: failedMark

                        anchors.centerIn: parent
                    }
                }
            }

            Text {
                id: label

                objectName: "tabLabel"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, item.width)
                text: item.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignHCenter
                color: item.selected ? item.colors.text : item.colors.textSecondary
                font.pointSize: TextSizes.points(11.5 * item.colors.textScale)
                font.weight: item.selected ? Font.DemiBold : Font.Medium
                font.letterSpacing: 0.1
                lineHeight: 1.1
            }
        }
    }
}
