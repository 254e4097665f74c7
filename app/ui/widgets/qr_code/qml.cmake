# The QML-facing class of the QR code (see app/CMakeLists.txt).
list(APPEND BW_QML_SOURCES ui/widgets/qr_code/qrcodetypes.h)
list(APPEND BW_QML_INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/ui/widgets/qr_code)
list(APPEND BW_QML_LIBRARIES brindlewick_qr_code)
