pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The licences of what the program bundles: the icon (nothing where it cannot be read), the name and
// the version above the list of components; a component opens to its licence's full text.
Item {
    id: page

    required property AboutScreenModel about
    property url iconSource
    // The component whose text is open; empty for none.
    property string openId: ""

    readonly property Appearance colors: App.appearance
    readonly property real sideMargin: Math.max(16, (page.width - 760) / 2)

    objectName: "licencesPage"

    ColumnLayout {
        id: heading

        x: page.sideMargin
        width: page.width - 2 * page.sideMargin
        spacing: 6

        RoundedPicture {
            id: picture

            objectName: "licencesIcon"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 16
            Layout.preferredWidth: 64
            Layout.preferredHeight: 64
            source: page.iconSource
            radius: 16
            visible: picture.status !== RoundedPicture.Error && picture.status !== RoundedPicture.Null
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: L10n.appTitle
            textFormat: Text.PlainText
            color: page.colors.text
            font.family: page.colors.typography.titleLarge.family
            font.pixelSize: page.colors.typography.titleLarge.pixelSize
            font.weight: Font.Bold
        }
        Text {
            objectName: "licencesVersion"
            Layout.fillWidth: true
            Layout.bottomMargin: 12
            horizontalAlignment: Text.AlignHCenter
            text: "v" + page.about.versionText
            textFormat: Text.PlainText
            color: page.colors.textSecondary
            font: page.colors.typography.bodyMedium
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: page.colors.hairline
        }
    }

    ListView {
        id: list

        objectName: "licencesList"
        anchors.top: heading.bottom
        anchors.bottom: parent.bottom
        x: page.sideMargin
        width: page.width - 2 * page.sideMargin
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        bottomMargin: 32
        model: page.about.licences

        ScrollBar.vertical: ScrollBar {}

        delegate: LicenceRow {
            id: licence

            width: ListView.view.width
            about: page.about
            open: page.openId === licence.modelData.id
            onToggled: page.openId = licence.open ? "" : licence.modelData.id
        }
    }
}
