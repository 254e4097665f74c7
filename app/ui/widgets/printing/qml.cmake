# The QML files and QML-facing classes of the printer dialog (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/printing/PrinterDialog.qml
  ui/widgets/printing/PrinterDialogHost.qml
)
list(APPEND BW_QML_SOURCES
  ui/widgets/printing/printingqmltypes.h
)
list(APPEND BW_QML_LIBRARIES brindlewick_printer_dialog)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/printing)
