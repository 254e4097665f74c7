# The QML files and QML-facing classes of the selection bar (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/selectionactionbar/SelectionActionBar.qml
  ui/widgets/selectionactionbar/SelectionBarButton.qml
  ui/widgets/selectionactionbar/SelectionBarCell.qml
  ui/widgets/selectionactionbar/SelectionBarHairline.qml
)
list(APPEND BW_QML_SOURCES
  ui/widgets/selectionactionbar/selectionbarmodel.cpp ui/widgets/selectionactionbar/selectionbarmodel.h
)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/selectionactionbar)
list(APPEND BW_QML_LIBRARIES brindlewick_selection_bar)
