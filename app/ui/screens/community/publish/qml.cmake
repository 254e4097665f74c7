# The QML files and QML-facing classes of the publish wizard (see app/CMakeLists.txt).
# (The wizard's lists and its page go here.)



# The publish chooser and the single-recipe picker.
list(APPEND BW_QML_FILES
  ui/screens/community/publish/CommunityPublishChooser.qml
  ui/screens/community/publish/CommunityPublishRecipePicker.qml
)
list(APPEND BW_QML_SOURCES ui/screens/community/publish/publishchoosertypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_communitypublishchooser)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/community/publish)
