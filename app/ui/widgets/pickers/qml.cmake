# The QML files and QML-facing classes of the pickers (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/pickers/ColorPickerDialog.qml
  ui/widgets/pickers/CoursePicker.qml
  ui/widgets/pickers/CategoryPicker.qml
  ui/widgets/pickers/CoursePickerSheet.qml
  ui/widgets/pickers/CategoryPickerSheet.qml
  ui/widgets/pickers/TaxonomyRow.qml
  ui/widgets/pickers/TaxonomySearchField.qml
  ui/widgets/pickers/TaxonomyCreateRow.qml
  ui/widgets/pickers/TaxonomyList.qml
  ui/widgets/pickers/TaxonomyFieldFrame.qml
  ui/widgets/pickers/TagPicker.qml
  ui/widgets/pickers/TagChipFlow.qml
  ui/widgets/pickers/TagPickerSheet.qml
  ui/widgets/pickers/TagSheetRow.qml
  ui/widgets/pickers/TagCreateDialog.qml
)
list(APPEND BW_QML_SOURCES
  ui/widgets/pickers/pickertypes.h
)
list(APPEND BW_QML_LIBRARIES brindlewick_pickers brindlewick_taxonomy_pickers)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/pickers)
