import QtQuick
import Brindlewick

// A publication's state as a pill: "LIVE" in the community's green, "Removed" in the error tones, and
// "IN REVIEW" in quiet tones for every other state the server reports.
PublicationPill {
    id: stateChip

    required property string status
    readonly property Appearance colors: App.appearance
    readonly property string label: stateChip.chip.label

    objectName: "stateChip"
    chip: PublicationFormat.texts.stateChip(stateChip.status, stateChip.colors.error, stateChip.colors.textSecondary, stateChip.colors.surfaceHigh, stateChip.colors.border)
}
