import QtQuick
import QtQuick.Controls

// "/settings/account".
Page {
    id: root

    AccountScreenBody {
        anchors.fill: parent
    }
}
