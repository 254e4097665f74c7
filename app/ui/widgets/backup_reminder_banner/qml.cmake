# The QML file and QML-facing classes of the backup reminder banner (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES ui/widgets/backup_reminder_banner/BackupReminderBanner.qml)
list(APPEND BW_QML_SOURCES
  ui/widgets/backup_reminder_banner/backupreminderbannermodel.cpp ui/widgets/backup_reminder_banner/backupreminderbannermodel.h
)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/backup_reminder_banner)
list(APPEND BW_QML_LIBRARIES brindlewick_backup_reminder_banner)
