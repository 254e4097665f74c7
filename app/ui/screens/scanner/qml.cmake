# The QML files and QML-facing classes of the product barcode scanner (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/screens/scanner/BarcodeScannerScreen.qml
  ui/screens/scanner/FilledButtonLabel.qml
  ui/screens/scanner/ProductLookupFailedDialog.qml
  ui/screens/scanner/ProductNameDialog.qml
  ui/screens/scanner/ProductNotFoundDialog.qml
)
list(APPEND BW_QML_SOURCES ui/screens/scanner/scannertypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_barcodescannerscreen)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/scanner)
# The router's pages of this area's screens (screen name=QML file), one line each.
list(APPEND BW_PAGES BarcodeScannerScreen=ui/screens/scanner/BarcodeScannerScreen.qml)
