# The QML files and QML-facing classes of the selection bar (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/selection_action_bar/SelectionActionBar.qml
  ui/widgets/selection_action_bar/SelectionBarButton.qml
  ui/widgets/selection_action_bar/SelectionBarCell.qml
  ui/widgets/selection_action_bar/SelectionBarHairline.qml
)
list(APPEND BW_QML_SOURCES
  ui/widgets/selection_action_bar/selectionbarmodel.cpp ui/widgets/selection_action_bar/selectionbarmodel.h
)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/selection_action_bar)
list(APPEND BW_QML_LIBRARIES brindlewick_selection_bar)
