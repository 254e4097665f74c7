import QtQuick
import Brindlewick

// The picture of the sidebar's cookbook switcher: the current cookbook's, or the application's icon
// while none is selected; 28 wide while the sidebar is collapsed, 26 otherwise.
Loader {
    id: picture

    required property DesktopSidebarModel model
    property bool collapsed: false

    sourceComponent: picture.model.hasCurrentCookbook ? cookbookPicture : appPicture

    // Both pictures read the switcher's state through the context: qmllint asks for bound components,
    // which Qt 6.4's Loader cannot make.
    Component {
        id: cookbookPicture

        CookbookThumb {
            objectName: "switcherThumb"
            image: picture.model.currentCookbookImage // qmllint disable unqualified
            size: picture.collapsed ? 28 : 26 // qmllint disable unqualified
        }
    }

    Component {
        id: appPicture

        RoundedPicture {
            objectName: "switcherAppIcon"
            width: picture.collapsed ? 28 : 26 // qmllint disable unqualified
            height: width
            source: "qrc:/assets/images/icon.png"
            radius: 6
        }
    }
}
