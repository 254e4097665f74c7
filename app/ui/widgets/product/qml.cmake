# The QML files and QML-facing classes of the product sheet (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/widgets/product/ProductAdditives.qml
  ui/widgets/product/ProductInfoSheet.qml
  ui/widgets/product/ProductInfoSheetContent.qml
  ui/widgets/product/ProductSheetHeader.qml
  ui/widgets/product/ProductSheetHost.qml
)
list(APPEND BW_QML_SOURCES
  ui/widgets/product/productsheetview.cpp ui/widgets/product/productsheetview.h
)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/product)
list(APPEND BW_QML_LIBRARIES brindlewick_product_sheet)
