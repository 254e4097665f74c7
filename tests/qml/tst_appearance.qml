import QtQuick
import QtTest
import Brindlewick

TestCase {
    name: "Appearance"

    function test_theColourRolesReachQml() {
        const appearance = App.appearance;
        for (const role of ["primary", "onPrimary", "secondary", "background", "surface", "surfaceHigh", "text", "textSecondary",
                            "textMuted", "border", "error", "onError", "danger", "chrome", "hairline", "selectedFill", "hoverFill"])
            verify(Qt.colorEqual(appearance[role], appearance[role]) && appearance[role] !== undefined, role);
        verify(appearance.scheme.surfaceContainerHigh !== undefined);
        verify(!Qt.colorEqual(appearance.scheme.surfaceContainerHigh, "transparent"));
        verify(!Qt.colorEqual(appearance.components.card, "transparent"));
        compare(appearance.headlineFamily, "Fraunces");
        compare(appearance.scaledPixelSize(14), appearance.bodyPixelSize);
    }
}
