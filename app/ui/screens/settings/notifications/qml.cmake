# The notification settings screen of "/settings/notifications" (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/settings/notifications/NotificationSettingsScreen.qml
)
list(APPEND BW_QML_SOURCES ui/screens/settings/notifications/notificationsettingstypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_notificationsettings)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/settings/notifications)
# The router's pages of this area's screens (screen name=QML file), one line each.
list(APPEND BW_PAGES NotificationSettingsScreen=ui/screens/settings/notifications/NotificationSettingsScreen.qml)
