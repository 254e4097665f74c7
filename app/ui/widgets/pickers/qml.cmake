# The QML files and QML-facing classes of the pickers (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/pickers/ColorPickerDialog.qml
)
list(APPEND BW_QML_SOURCES
  ui/widgets/pickers/pickertypes.h
)
list(APPEND BW_QML_LIBRARIES brindlewick_pickers)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/pickers)
