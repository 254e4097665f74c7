# The screens that manage categories, courses and tags (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/settings/taxonomy/ManageCategoriesScreen.qml
  ui/screens/settings/taxonomy/ManageCoursesScreen.qml
  ui/screens/settings/taxonomy/ManageTagsScreen.qml
  ui/screens/settings/taxonomy/TagDialog.qml
  ui/screens/settings/taxonomy/TaxonomyDeleteDialog.qml
  ui/screens/settings/taxonomy/TaxonomyEntryDialog.qml
  ui/screens/settings/taxonomy/TaxonomyManageBody.qml
)
list(APPEND BW_QML_SOURCES ui/screens/settings/taxonomy/taxonomytypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_taxonomyscreens)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/settings/taxonomy)
list(APPEND BW_PAGES ManageCategoriesScreen=ui/screens/settings/taxonomy/ManageCategoriesScreen.qml)
list(APPEND BW_PAGES ManageCoursesScreen=ui/screens/settings/taxonomy/ManageCoursesScreen.qml)
list(APPEND BW_PAGES ManageTagsScreen=ui/screens/settings/taxonomy/ManageTagsScreen.qml)
