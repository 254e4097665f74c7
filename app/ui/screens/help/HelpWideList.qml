pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The body of the help screen in wide windows: the greeting card, then the help entries and under the
// feedback caption the feedback entries as cards, on a list at most 720 wide that stays at the left.
Flickable {
    id: list

    // The screen's entries, which the cards show and activate.
    required property HelpSupportModel entries
    readonly property Appearance colors: App.appearance
    // The content is at most 720 wide and stays at the left.
    readonly property real contentLeft: 28
    readonly property real contentRight: Math.max(28, list.width - 28 - 720)

    function accentColor(accent: string): color {
        switch (accent) {
        case "community":
            return "#5865F2";
        case "schemePrimary":
            return list.colors.scheme.primary;
        case "error":
            return list.colors.error;
        }
        return list.colors.primary;
    }

    objectName: "wideHelpList"
    contentWidth: list.width
    contentHeight: cards.implicitHeight + 8 + 32
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: cards

        objectName: "wideHelpContent"
        x: list.contentLeft
        y: 8
        width: Math.max(0, list.width - list.contentLeft - list.contentRight)
        spacing: 0

        HelpHeroCard {
            Layout.fillWidth: true
        }
        Repeater {
            model: list.entries.helpEntries

            delegate: WideEntry {
                Layout.topMargin: index === 0 ? 24 : 10
            }
        }
        Text {
            Layout.fillWidth: true
            Layout.topMargin: 24
            text: list.entries.feedbackCaption
            textFormat: Text.PlainText
            color: list.colors.scheme.outline
            font.family: list.colors.typography.labelSmall.family
            font.pixelSize: list.colors.typography.labelSmall.pixelSize
            font.weight: Font.DemiBold
            font.letterSpacing: 0.8
        }
        Repeater {
            model: list.entries.feedbackEntries

            delegate: WideEntry {
                Layout.topMargin: 10
            }
        }
        Item {
            Layout.preferredHeight: 32
        }
    }

    component WideEntry: SupportCard {
        id: wideEntry

        required property var modelData
        required property int index

        objectName: "helpEntry_" + wideEntry.modelData.id
        Layout.fillWidth: true
        iconName: wideEntry.modelData.icon
        accent: list.accentColor(wideEntry.modelData.accent)
        title: wideEntry.modelData.title
        subtitle: wideEntry.modelData.subtitle
        onClicked: list.entries.activate(wideEntry.modelData.id)
    }
}
