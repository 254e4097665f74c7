import QtQuick
import Brindlewick

// The title of the narrow home's dinner ideas, "What's for dinner?" with "Show others", which runs the
// shuffle action the dinner section gives it. A file of its own: the section makes it with its own
// Loader, which in this Qt cannot make a component bound to another file's context.
MobileSectionTitle {
    id: title

    // The section's shuffle action.
    property var shuffle: null

    objectName: "dinnerTitle"
    sideInset: 0
    text: L10n.dinnerTitle
    actionLabel: L10n.dinnerShowOthers
    onActionTriggered: {
        if (title.shuffle)
            title.shuffle(); // qmllint disable
    }
}
