# The QML files and QML-facing classes of the instructions editor (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/instructions/InstructionsEditor.qml
  ui/widgets/instructions/StepCard.qml
)
list(APPEND BW_QML_LIBRARIES brindlewick_instructions)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/instructions)
