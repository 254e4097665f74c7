import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brindlewick

// The page of "/": the selected cookbook's home. While the cookbook loads a spinner, on a failure
// "Something went wrong: " and the error, else the desktop dashboard from 900 pixels on and the mobile
// home below, both built around this page's model, which reads the data once for the page. After the
// first frame of the process in which the cookbook has a value, the model offers the first-run book.
Item {
    id: screen

    property HomeServices services: App.home

    readonly property HomeScreenModel home: model
    readonly property bool ready: model.status === HomeScreenModel.Ready
    readonly property bool wide: screen.Responsive.useExpandedSidebar
    readonly property Appearance colors: App.appearance

    objectName: "homeScreen"

    // What the router view hands every page; the screen reads none of it.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    HomeScreenModel {
        id: model

        services: screen.services
        onFirstFrameDueChanged: screen.offerAfterFrame()
    }
    NextFrame {
        id: nextFrame

        item: screen
        onShown: model.firstFrameShown()
    }

    function offerAfterFrame() {
        if (model.firstFrameDue)
            nextFrame.request();
    }

    Component.onCompleted: screen.offerAfterFrame()

    BusyIndicator {
        objectName: "homeCookbookSpinner"
        anchors.centerIn: parent
        visible: model.status === HomeScreenModel.Loading
        running: visible
        Material.accent: screen.colors.primary
    }
    Text {
        objectName: "homeError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        visible: model.status === HomeScreenModel.Failed
        text: model.errorText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: screen.colors.text
        font.pointSize: TextSizes.points(14 * screen.colors.textScale)
    }

    // What the loaders make reads the page's model, which a loader's component may only do when it is
    // not bound to this file's context (Qt 6.4's loader cannot make a bound one).
    // qmllint disable unqualified
    Component {
        id: emptyCookbookView

        HomeEmptyCookbook {
            cookbookId: model.cookbookId
        }
    }
    Loader {
        objectName: "desktopHomeLoader"
        anchors.fill: parent
        active: screen.ready && screen.wide
        sourceComponent: DesktopHome {
            home: model
            cookbookId: model.cookbookId
            emptyView: emptyCookbookView
        }
    }
    Loader {
        objectName: "mobileHomeLoader"
        anchors.fill: parent
        active: screen.ready && !screen.wide
        sourceComponent: MobileHome {
            home: model
            cookbookId: model.cookbookId
            emptyView: emptyCookbookView
        }
    }
    // qmllint enable unqualified
}
