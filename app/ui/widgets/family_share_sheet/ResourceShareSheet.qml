import QtQuick
import Brindlewick

// The family share sheet of one cookbook or shopping list as the body of an adaptive sheet
// (FamilyShareSheetHost shows it): in a bottom sheet it opens at half the height and is dragged between
// 30 % and 85 %, a drag down to the minimum closing it; in a dialog the same content scrolls.
Item {
    id: sheet

    required property ResourceShareSheetModel model

    objectName: "resourceShareSheet"
    implicitWidth: draggable.implicitWidth
    implicitHeight: draggable.implicitHeight

    AdaptiveDraggableSheet {
        id: draggable

        anchors.fill: parent
        initialSize: 0.5
        minSize: 0.3
        maxSize: 0.85
        expand: false
        body: Component {
            ResourceShareSheetContent {
                model: sheet.model // qmllint disable unqualified
            }
        }
    }
}
