import QtQuick
import Brindlewick

// The settings list's theme picker: a sheet opening at 70 % of the height, dragged between 40 % and
// 90 % and closed by a drag to its minimum, with the handle, the title and the twelve themes in the
// appearance screen's grid (2 columns 12 apart, each 1.5 times as wide as high), scrolled by the
// sheet's own drag. Every theme shows its banner picture, the custom one too, and a picture that cannot
// be loaded leaves the theme's own colour at 30 %. A built-in theme is stored and the sheet closes; the
// custom theme closes the sheet and then asks for its editor, storing nothing.
//
// The body is a component of the sheet, which Qt 6.4 cannot bind to this file's context (a bound
// sheet component breaks), so its reads of this file's ids are unqualified.
// qmllint disable unqualified
Item {
    id: picker

    required property AppearanceModel model

    // After the sheet has begun to close: the editor is to open.
    signal customChosen()

    objectName: "themePicker"
    implicitWidth: 560
    implicitHeight: draggable.implicitHeight

    AdaptiveDraggableSheet {
        id: draggable

        objectName: "themePickerSheet"
        anchors.fill: parent
        initialSize: 0.7
        minSize: 0.4
        maxSize: 0.9
        expand: false
        body: Component {
            Flickable {
                id: themes

                objectName: "themePickerList"
                implicitWidth: 560
                implicitHeight: column.implicitHeight
                contentWidth: themes.width
                contentHeight: column.implicitHeight
                clip: true

                Column {
                    id: column

                    width: themes.width
                    bottomPadding: 20

                    SheetHandle {
                        width: column.width
                        topGap: 8
                    }
                    Text {
                        objectName: "pickerTitle"
                        width: column.width
                        leftPadding: 20
                        rightPadding: 20
                        topPadding: 4
                        bottomPadding: 12
                        text: L10n.settingsTheme
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: App.appearance.text
                        font.pointSize: TextSizes.points(18 * App.appearance.textScale)
                        font.weight: Font.Bold
                    }
                    Grid {
                        id: grid

                        readonly property real cellWidth: Math.max(0, (grid.width - grid.columnSpacing) / 2)

                        objectName: "themePickerGrid"
                        x: 16
                        width: column.width - 32
                        columns: 2
                        columnSpacing: 12
                        rowSpacing: 12

                        Repeater {
                            model: picker.model.themes.length

                            ThemeCardFrame {
                                id: card

                                required property int index
                                readonly property var theme: picker.model.themes[card.index]

                                objectName: "themeCard_" + card.theme.member
                                width: grid.cellWidth
                                height: grid.cellWidth / 1.5
                                selected: card.theme.selected
                                emoji: card.theme.emoji
                                name: card.theme.name
                                picture: card.theme.picture
                                stops: [Qt.rgba(card.theme.fallback.r, card.theme.fallback.g, card.theme.fallback.b, 0.3)]
                                checkInStrip: true
                                onClicked: {
                                    const member = card.theme.member;
                                    const chooser = picker;
                                    if (member === "custom") {
                                        // The editor covers the list: the sheet goes first, so that
                                        // closing the editor leads back to the list.
                                        card.Sheet.close();
                                        chooser.customChosen();
                                    } else {
                                        chooser.model.chooseTheme(member);
                                        card.Sheet.close();
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
