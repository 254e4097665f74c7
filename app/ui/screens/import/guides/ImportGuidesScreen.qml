import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// How to bring recipes in, source by source: a searchable catalogue of step-by-step guides, each opened
// on a page of its own above the list (the list keeps its search meanwhile), the device transfer, and
// the guides on the web.
Page {
    id: screen

    // What the router view hands every page; the screen reads none of it.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    // The desktop's opener; tests give a fake.
    property UrlLauncher launcher: App.urlLauncher
    property AppRouter router: App.router
    readonly property ImportGuidesModel guides: guidesModel
    readonly property StackView pages: pageStack
    readonly property GuideScreenshotViewer screenshotViewer: viewer
    property bool searching: false

    readonly property Appearance colors: App.appearance
    readonly property real sideMargin: guidesModel.sideMargin(screen.Responsive.width)
    readonly property bool useGrid: screen.Responsive.useNavRail

    function startSearch() {
        screen.searching = true;
        searchField.forceActiveFocus();
    }
    function stopSearch() {
        screen.searching = false;
        searchField.text = "";
    }
    function openGuide(id: string) {
        pageStack.push(detailPage, { "guide": guidesModel.guide(id) });
    }
    function openPicture(path: string, available: bool) {
        viewer.show(path, available);
    }

    background: Rectangle {
        color: screen.colors.background
    }

    ImportGuidesModel {
        id: guidesModel

        catalogue: App.catalogue
        launcher: screen.launcher
        query: searchField.text
    }

    GuideScreenshotViewer {
        id: viewer
    }

    StackView {
        id: pageStack

        anchors.fill: parent
        initialItem: listPage
    }

    Component {
        id: detailPage

        GuideDetailPage {
            goBack: () => pageStack.pop()
            openWeb: id => guidesModel.openGuidePage(id) // qmllint disable unqualified
            openPicture: (path, available) => screen.openPicture(path, available) // qmllint disable unqualified
            sideMargin: screen.sideMargin // qmllint disable unqualified
        }
    }

    Page {
        id: listPage

        background: null

        header: ToolBar {
            Material.elevation: 0
            Material.background: screen.colors.background

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 8
                spacing: 4

                HeaderBackButton {
                    visible: !screen.searching && (screen.router && screen.router.canPop)
                    router: screen.router
                }
                ToolbarIconButton {
                    objectName: "searchBack"
                    visible: screen.searching
                    icon: "arrow_back_rounded"
                    tooltip: L10n.backButtonTooltip
                    onClicked: screen.stopSearch()
                }
                TouchPageTitle {
                    Layout.fillWidth: true
                    Layout.leftMargin: (screen.router && screen.router.canPop) ? 0 : 12
                    visible: !screen.searching
                    text: L10n.importGuidesTitle
                }
                TextField {
                    id: searchField

                    objectName: "searchField"
                    Layout.fillWidth: true
                    visible: screen.searching
                    placeholderText: L10n.importGuidesTitle + "..."
                    background: null
                    color: screen.colors.text
                }
                ToolbarIconButton {
                    objectName: "clearButton"
                    visible: screen.searching && searchField.text.length > 0
                    icon: "close"
                    tooltip: L10n.closeTooltip
                    onClicked: searchField.text = ""
                }
                ToolbarIconButton {
                    objectName: "searchButton"
                    visible: !screen.searching
                    icon: "search"
                    tooltip: L10n.searchTitle
                    onClicked: screen.startSearch()
                }
                ToolbarIconButton {
                    objectName: "browserButton"
                    visible: !screen.searching
                    icon: "open_in_browser"
                    tooltip: L10n.importGuidesOpenInBrowser
                    onClicked: guidesModel.openGuidesInBrowser()
                }
            }
        }

        Flickable {
            id: flick

            objectName: "guidesBody"
            anchors.fill: parent
            visible: !guidesModel.searchActive || guidesModel.results.length > 0
            contentHeight: body.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: body

                readonly property real cap: screen.Responsive.maxContentWidth !== undefined ? screen.Responsive.maxContentWidth : flick.width

                width: Math.min(flick.width, body.cap) - 2 * screen.sideMargin
                x: (flick.width - body.width) / 2
                y: 12
                spacing: 12

                Rectangle {
                    objectName: "heroBanner"
                    visible: !guidesModel.searchActive
                    Layout.fillWidth: true
                    implicitHeight: heroColumn.implicitHeight + 40
                    radius: 18
                    color: Qt.rgba(screen.colors.primary.r, screen.colors.primary.g, screen.colors.primary.b, 0.1)

                    ColumnLayout {
                        id: heroColumn

                        anchors.fill: parent
                        anchors.margins: 20
                        spacing: 8

                        AppIcon {
                            Layout.alignment: Qt.AlignHCenter
                            name: "auto_awesome"
                            size: 40
                            color: screen.colors.primary
                        }
                        Label {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: L10n.importGuideHeroTitle
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.bold: true
                            font.pixelSize: 19
                            color: screen.colors.text
                        }
                        Label {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: L10n.importGuideHeroSubtitle
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 14
                            color: screen.colors.textSecondary
                        }
                    }
                }

                Rectangle {
                    objectName: "quickTip"
                    visible: !guidesModel.searchActive
                    Layout.fillWidth: true
                    implicitHeight: tipRow.implicitHeight + 24
                    radius: 14
                    color: "#FFF8E1"
                    border.color: "#FFE082"

                    RowLayout {
                        id: tipRow

                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 10

                        AppIcon {
                            Layout.alignment: Qt.AlignTop
                            name: "lightbulb"
                            size: 20
                            color: "#F9A825"
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2

                            Label {
                                text: L10n.importGuideQuickTipLabel
                                textFormat: Text.PlainText
                                font.bold: true
                                font.pixelSize: 13
                                color: "#5D4037"
                            }
                            Label {
                                Layout.fillWidth: true
                                text: L10n.importGuideQuickTipText
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: 13
                                color: "#5D4037"
                            }
                        }
                    }
                }

                ItemDelegate {
                    id: transferCard

                    objectName: "transferCard"
                    visible: !guidesModel.searchActive
                    Layout.fillWidth: true
                    padding: 12
                    onClicked: screen.router.push("/transfer")
                    Accessible.name: "Transfer / Backup"

                    background: Rectangle {
                        radius: 14
                        color: transferCard.hovered ? screen.colors.hoverFill : screen.colors.surface
                        border.color: screen.colors.hairline
                    }
                    contentItem: RowLayout {
                        spacing: 12

                        AppIcon {
                            name: "swap_horiz"
                            size: 24
                            color: screen.colors.primary
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2

                            // The transfer card's texts are fixed English, as on the web guides.
                            Label {
                                text: "Transfer / Backup"
                                textFormat: Text.PlainText
                                font.bold: true
                                font.pixelSize: 15
                                color: screen.colors.text
                            }
                            Label {
                                Layout.fillWidth: true
                                text: "Move recipes between devices or create a backup"
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: 13
                                color: screen.colors.textSecondary
                            }
                        }
                        AppIcon {
                            name: "chevron_right"
                            size: 20
                            color: screen.colors.textMuted
                        }
                    }
                }

                Repeater {
                    model: guidesModel.searchActive ? [] : guidesModel.categories

                    delegate: ColumnLayout {
                        id: section

                        required property var modelData

                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        spacing: 8

                        RowLayout {
                            objectName: "categoryHeader"
                            spacing: 6

                            AppIcon {
                                name: section.modelData.icon
                                size: 16
                                color: screen.colors.textSecondary // qmllint disable unqualified
                            }
                            Label {
                                text: section.modelData.title
                                textFormat: Text.PlainText
                                font.pixelSize: 12
                                font.bold: true
                                font.letterSpacing: 1.2
                                color: screen.colors.textSecondary // qmllint disable unqualified
                            }
                        }
                        GuideCardList {
                            Layout.fillWidth: true
                            guides: section.modelData.guides
                            grid: screen.useGrid // qmllint disable unqualified
                            layout: guidesModel // qmllint disable unqualified
                            onGuideOpened: id => screen.openGuide(id) // qmllint disable unqualified
                        }
                    }
                }

                GuideCardList {
                    objectName: "results"
                    visible: guidesModel.searchActive
                    Layout.fillWidth: true
                    guides: guidesModel.results
                    grid: screen.useGrid
                    layout: guidesModel
                    onGuideOpened: id => screen.openGuide(id)
                }
            }
        }

        ColumnLayout {
            objectName: "noResults"
            anchors.centerIn: parent
            visible: guidesModel.searchActive && guidesModel.results.length === 0
            spacing: 8

            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "search_off"
                size: 56
                color: screen.colors.textMuted
                opacity: 0.6
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: L10n.searchNoResults
                textFormat: Text.PlainText
                color: screen.colors.textSecondary
            }
        }
    }
}
