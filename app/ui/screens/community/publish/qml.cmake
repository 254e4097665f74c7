# The QML files and QML-facing classes of the publish wizard (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/community/publish/CommunityPublishScreen.qml
  ui/screens/community/publish/PublishChooseStep.qml
  ui/screens/community/publish/PublishConfigureStep.qml
  ui/screens/community/publish/PublishProgressStep.qml
  ui/screens/community/publish/StepIndicator.qml
  ui/screens/community/publish/CookbookSelectTile.qml
  ui/screens/community/publish/SummaryRow.qml
  ui/screens/community/publish/RecipeTitleList.qml
)
list(APPEND BW_QML_SOURCES ui/screens/community/publish/communitypublishtypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_communitypublish)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/community/publish)
# The router's page of the publish wizard (screen name=QML file).
list(APPEND BW_PAGES CommunityPublishScreen=ui/screens/community/publish/CommunityPublishScreen.qml)



# The publish chooser and the single-recipe picker.
list(APPEND BW_QML_FILES
  ui/screens/community/publish/CommunityPublishChooser.qml
  ui/screens/community/publish/CommunityPublishRecipePicker.qml
)
list(APPEND BW_QML_SOURCES ui/screens/community/publish/publishchoosertypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_communitypublishchooser)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/community/publish)
