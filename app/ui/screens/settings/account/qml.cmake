# The account screen: its profile header, community figures, sync card and danger zone (see
# app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/settings/account/AccountScreen.qml
  ui/screens/settings/account/AccountScreenBody.qml
  ui/screens/settings/account/AccountCardSection.qml
  ui/screens/settings/account/AccountSignedOutBody.qml
  ui/screens/settings/account/AccountSignedInBody.qml
  ui/screens/settings/account/AccountProfileHeader.qml
  ui/screens/settings/account/AccountCommunityCard.qml
  ui/screens/settings/account/AccountCloudSyncCard.qml
  ui/screens/settings/account/AccountDangerZone.qml
)
list(APPEND BW_QML_SOURCES ui/screens/settings/account/accounttypes.h)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/settings/account)
list(APPEND BW_QML_LIBRARIES brindlewick_accountscreen)
list(APPEND BW_PAGES AccountScreen=ui/screens/settings/account/AccountScreen.qml)
