pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Brindlewick

// The navigation rail of medium windows: the application's icon, the search button, the tabs shown
// at the top and more at the bottom.
Item {
    id: rail

    required property MobileTabsModel tabs

    signal tabTapped(int tab)
    signal menuRequested(Item source)
    signal searchRequested

    implicitWidth: 84

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.preferredHeight: 16
        }

        RoundedPicture {
            objectName: "railIcon"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 34
            Layout.preferredHeight: 34
            source: "qrc:/assets/images/icon.png"
            radius: 8
        }

        Item {
            Layout.preferredHeight: 12
        }

        ToolbarIconButton {
            objectName: "railSearch"
            Layout.alignment: Qt.AlignHCenter
            icon: "search"
            tooltip: L10n.searchRecipesHint
            boxSize: 40
            iconSize: 22
            onClicked: rail.searchRequested()
        }

        Item {
            Layout.preferredHeight: 8
        }

        Repeater {
            model: rail.tabs

            ShellTabItem {
                id: topTab

                // More sits at the bottom, below the flexible space.
                visible: topTab.name !== "more"
                Layout.fillWidth: true
                Layout.preferredHeight: 60
                Layout.topMargin: 2
                Layout.bottomMargin: 2
                onTabTapped: tab => rail.tabTapped(tab)
                onMenuRequested: source => rail.menuRequested(source)
            }
        }

        Item {
            Layout.fillHeight: true
        }

        Repeater {
            model: rail.tabs

            ShellTabItem {
                id: bottomTab

                visible: bottomTab.name === "more"
                Layout.fillWidth: true
                Layout.preferredHeight: 60
                onTabTapped: tab => rail.tabTapped(tab)
                onMenuRequested: source => rail.menuRequested(source)
            }
        }

        Item {
            Layout.preferredHeight: 12
        }
    }
}
