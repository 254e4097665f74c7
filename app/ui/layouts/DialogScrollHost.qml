import QtQuick

// Hosts a sheet body that scrolls (its root item a Flickable, such as a ListView) in a dialog: the
// body fills the host and scrolls by itself, and the host asks for the body's whole content height,
// which the dialog caps.
Item {
    id: host

    // The body; its root item is the Flickable that scrolls it.
    required property Component body
    // The body's Flickable, once made.
    readonly property Flickable flickable: loader.item as Flickable

    implicitWidth: loader.item ? (loader.item as Item).implicitWidth : 0
    implicitHeight: host.flickable ? host.flickable.contentHeight + host.flickable.topMargin + host.flickable.bottomMargin : (loader.item ? (loader.item as Item).implicitHeight : 0)

    Loader {
        id: loader

        objectName: "scrollHostBody"
        anchors.fill: parent
        sourceComponent: host.body
    }
}
