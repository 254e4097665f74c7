import QtQuick
import QtTest
import Brindlewick

TestCase {
    id: testCase

    name: "BrindlewickApp"
    when: windowShown

    Component {
        id: appComponent

        BrindlewickApp {}
    }

    function test_opensTheMainWindow() {
        const app = createTemporaryObject(appComponent, null);
        verify(app !== null, "the root component could not be created");
        compare(app.title, "Brindlewick");
        tryVerify(() => app.visible && app.width > 0 && app.height > 0);
        verify(app.minimumWidth >= 940 && app.minimumHeight >= 640);
    }
}
