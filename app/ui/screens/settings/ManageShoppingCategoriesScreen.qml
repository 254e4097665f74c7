pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The shopping categories of "/settings/shopping-categories": a title bar over two tabs, the store
// sections (ShoppingCategoriesTab) and where each ingredient goes (IngredientMappingsTab). A tap on a
// tab or a swipe switches between them. Beside the expanded sidebar the tab strip is at most 820 wide
// and centred, and each tab centres its content at the same width.
Page {
    id: screen

    // What the router view hands every page; the screen reads none of it.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    // The shopping screens' services, whose database the tabs read and write; tests give their own.
    property ShoppingServices services: App.shopping
    property AppRouter router: App.router
    // A way out: the settings pane the page lies in, or a page below it on the router.
    readonly property bool canClose: screen.SettingsPaneHost.inPane || (screen.router !== null && screen.router.canPop)

    readonly property ShoppingCategoriesModel categories: categoriesModel
    readonly property IngredientMappingsModel mappings: mappingsModel
    readonly property Appearance colors: App.appearance
    readonly property int currentTab: tabs.currentIndex

    function showTab(index: int) {
        tabs.currentIndex = index;
    }

    objectName: "manageShoppingCategoriesScreen"

    background: Rectangle {
        color: screen.colors.background
    }

    ShoppingCategoriesModel {
        id: categoriesModel

        services: screen.services
        catalogue: App.catalogue
    }

    IngredientMappingsModel {
        id: mappingsModel

        services: screen.services
        catalogue: App.catalogue
    }

    header: ToolBar {
        Material.elevation: 0
        Material.background: screen.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: screen.canClose ? 4 : 20
            anchors.rightMargin: 16
            spacing: 4

            HeaderBackButton {
                objectName: "shoppingCategoriesBack"
                visible: screen.canClose
                router: screen.router
                pane: screen.SettingsPaneHost
            }
            Label {
                objectName: "screenTitle"
                Layout.fillWidth: true
                text: L10n.settingsShoppingCategories
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: screen.colors.text
                font: screen.colors.typography.appBarTitle
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Beside the expanded sidebar the strip is at most 820 wide and centred.
        Item {
            Layout.fillWidth: true
            implicitHeight: tabs.implicitHeight

            TabBar {
                id: tabs

                objectName: "categoryTabs"
                anchors.horizontalCenter: parent.horizontalCenter
                width: screen.Responsive.useExpandedSidebar ? Math.min(820, parent.width) : parent.width
                Material.background: screen.colors.background

                Repeater {
                    model: [L10n.categoriesTitle, L10n.shoppingIngredientMappings]

                    TabButton {
                        id: tabButton

                        required property string modelData
                        required property int index

                        objectName: "tab" + tabButton.index
                        // A lone "&" would mark a mnemonic.
                        text: tabButton.modelData.replace("&", "&&")
                        contentItem: Label {
                            text: tabButton.modelData
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            font.weight: Font.DemiBold
                            font.pixelSize: 14
                            color: tabButton.checked ? screen.colors.primary : screen.colors.textSecondary
                        }
                    }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: screen.colors.hairline
        }
        SwipeView {
            id: pages

            objectName: "categoryPages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            currentIndex: tabs.currentIndex
            onCurrentIndexChanged: tabs.currentIndex = pages.currentIndex

            ShoppingCategoriesTab {
                model: categoriesModel
            }
            IngredientMappingsTab {
                model: mappingsModel
            }
        }
    }
}
