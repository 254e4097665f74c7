pragma Singleton
import QtQuick

// Opens a photo full screen from anywhere: ImageViewers.showFullScreenImage(item, heroTag, source) puts
// the viewer in the overlay of the item's window; it closes itself and goes when closed.
QtObject {
    id: viewers

    // Made on first use: a singleton that named the viewer's type would depend on the module that
    // holds it.
    property Component viewerComponent: null

    // Returns the viewer, or null when the item is in no window.
    function showFullScreenImage(context, heroTag, source) {
        if (!context || !context.Window.window)
            return null;
        if (!viewers.viewerComponent)
            viewers.viewerComponent = Qt.createComponent(Qt.resolvedUrl("FullScreenImageViewer.qml"));
        // The viewer moves itself into the window's overlay.
        const viewer = viewers.viewerComponent.createObject(context.Window.window.contentItem, {
                "heroTag": heroTag,
                "source": source
            });
        viewer.closed.connect(viewer.destroy);
        viewer.open();
        return viewer;
    }
}
