# The QML files and QML-facing classes of the product barcode scanner (see app/CMakeLists.txt).
list(APPEND BW_QML_SOURCES ui/screens/scanner/scannertypes.h)
list(APPEND BW_QML_LIBRARIES brindlewick_barcodescannerscreen)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/screens/scanner)
