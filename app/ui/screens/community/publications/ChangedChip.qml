import QtQuick
import Brindlewick

// "Changed" beside a cookbook publication whose cookbook on this device changed since it was
// published: a dot in the primary colour on a quiet pill.
PublicationPill {
    id: changedChip

    readonly property Appearance colors: App.appearance

    objectName: "changedChip"
    chip: PublicationFormat.texts.changedChip(changedChip.colors.primary, changedChip.colors.textSecondary, changedChip.colors.surfaceHigh, changedChip.colors.border)
}
