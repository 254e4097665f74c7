import QtQuick

// The place of the backup reminder among the home's sections. The reminder's own rule (when the last
// backup is old enough to remind of) belongs to the backup, which the program does not have yet, so
// until then the banner decides never to show and takes no space.
Item {
    objectName: "backupReminderBanner"
    visible: false
    implicitWidth: 0
    implicitHeight: 0
}
