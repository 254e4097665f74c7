import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The FAQ: illustrated how-tos and common questions, searchable; a how-to opens on a page of its own
// above the list, which keeps its search meanwhile. openHowTo() shows one how-to alone, so that back
// leaves the screen at once.
Page {
    id: screen

    // What the router view hands every page; the screen reads only the how-to to open alone.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    property AppRouter router: App.router
    // A how-to to show alone instead of the list, such as "pantry"; "" for the list.
    property string openHowTo: screen.routeArguments && typeof screen.routeArguments.howTo === "string" ? screen.routeArguments.howTo : ""
    property bool searching: false

    readonly property FaqModel faq: faqModel
    readonly property StackView pages: pageStack
    readonly property GuideScreenshotViewer screenshotViewer: viewer
    readonly property Appearance colors: App.appearance
    readonly property int bodyCap: faqModel.bodyCap(screen.Responsive.width)

    function startSearch() {
        screen.searching = true;
        searchField.forceActiveFocus();
    }
    function stopSearch() {
        screen.searching = false;
        searchField.text = "";
    }
    function showHowTo(id: string) {
        const howTo = faqModel.howTo(id);
        if (Object.keys(howTo).length > 0)
            pageStack.push(detailPage, { "guide": howTo });
    }
    function goBack() {
        if (pageStack.depth > 1)
            pageStack.pop();
        else if ((screen.router && screen.router.canPop))
            screen.router.pop();
    }

    background: Rectangle {
        color: screen.colors.background
    }

    FaqModel {
        id: faqModel

        catalogue: App.catalogue
        query: searchField.text
    }

    GuideScreenshotViewer {
        id: viewer
    }

    StackView {
        id: pageStack

        anchors.fill: parent
        initialItem: screen.openHowTo.length > 0 ? null : listPage
        Component.onCompleted: {
            if (screen.openHowTo.length > 0)
                pageStack.push(detailPage, { "guide": faqModel.howTo(screen.openHowTo) }, StackView.Immediate);
        }
    }

    Component {
        id: detailPage

        GuideDetailPage {
            guideMeta: false
            goBack: () => screen.goBack() // qmllint disable unqualified
            openWeb: () => {}
            openPicture: (path, available) => viewer.show(path, available) // qmllint disable unqualified
            sideMargin: 16
        }
    }

    Page {
        id: listPage

        visible: false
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
                    text: L10n.faqTitle
                }
                TextField {
                    id: searchField

                    objectName: "searchField"
                    Layout.fillWidth: true
                    visible: screen.searching
                    placeholderText: L10n.faqTitle + "..."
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
            }
        }

        Flickable {
            id: flick

            anchors.fill: parent
            visible: faqModel.howTos.length > 0 || faqModel.questions.length > 0
            contentHeight: body.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: body

                objectName: "faqBody"
                width: (screen.bodyCap > 0 ? Math.min(flick.width, screen.bodyCap) : flick.width) - 32
                x: (flick.width - body.width) / 2
                y: 12
                spacing: 10

                Rectangle {
                    objectName: "heroBanner"
                    visible: !faqModel.searchActive
                    Layout.fillWidth: true
                    implicitHeight: heroColumn.implicitHeight + 40
                    radius: 18
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Qt.rgba(screen.colors.primary.r, screen.colors.primary.g, screen.colors.primary.b, 0.12) }
                        GradientStop { position: 1; color: Qt.rgba(screen.colors.secondary.r, screen.colors.secondary.g, screen.colors.secondary.b, 0.12) }
                    }

                    ColumnLayout {
                        id: heroColumn

                        anchors.fill: parent
                        anchors.margins: 20
                        spacing: 8

                        AppIcon {
                            Layout.alignment: Qt.AlignHCenter
                            name: "help"
                            size: 40
                            color: screen.colors.primary
                        }
                        SelectableText {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: L10n.faqHeroTitle
                            font.bold: true
                            font.pixelSize: 19
                            color: screen.colors.text
                        }
                        SelectableText {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: L10n.faqHeroSubtitle
                            font.pixelSize: 14
                            color: screen.colors.textSecondary
                        }
                    }
                }

                RowLayout {
                    objectName: "howToHeader"
                    visible: faqModel.howTos.length > 0
                    Layout.topMargin: 8
                    spacing: 6

                    AppIcon {
                        name: "menu_book"
                        size: 18
                        color: screen.colors.primary
                    }
                    Label {
                        text: L10n.faqHowToGuides
                        textFormat: Text.PlainText
                        font.bold: true
                        font.pixelSize: 15
                        color: screen.colors.text
                    }
                }
                Repeater {
                    model: faqModel.howTos

                    delegate: FaqHowToCard {
                        required property var modelData

                        Layout.fillWidth: true
                        howTo: modelData
                        onClicked: screen.showHowTo(modelData.id) // qmllint disable unqualified
                    }
                }

                RowLayout {
                    objectName: "questionHeader"
                    visible: faqModel.questions.length > 0
                    Layout.topMargin: 8
                    spacing: 6

                    AppIcon {
                        name: "help_outline"
                        size: 18
                        color: screen.colors.primary
                    }
                    Label {
                        text: L10n.faqCommonQuestions
                        textFormat: Text.PlainText
                        font.bold: true
                        font.pixelSize: 15
                        color: screen.colors.text
                    }
                }
                Repeater {
                    model: faqModel.questions

                    delegate: FaqQuestionCard {
                        required property var modelData

                        Layout.fillWidth: true
                        question: modelData
                        onHowToRequested: id => screen.showHowTo(id) // qmllint disable unqualified
                    }
                }
            }
        }

        ColumnLayout {
            objectName: "noResults"
            anchors.centerIn: parent
            visible: faqModel.howTos.length === 0 && faqModel.questions.length === 0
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
