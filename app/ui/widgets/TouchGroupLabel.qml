import QtQuick
import Brindlewick

// The caption over a touch-style group: a GroupLabel aligned with the group's rows.
GroupLabel {
    leftInset: 32
    topInset: 24
    rightInset: 20
    bottomInset: 8
}
