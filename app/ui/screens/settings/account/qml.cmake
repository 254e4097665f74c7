# The account screen: its profile header, community figures, sync card and danger zone (see
# app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/settings/account/AccountScreen.qml
  ui/screens/settings/account/AccountScreenBody.qml
)
list(APPEND BW_PAGES AccountScreen=ui/screens/settings/account/AccountScreen.qml)
