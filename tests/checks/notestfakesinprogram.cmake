# Fails when the program's sources (APP_DIR) declare a class or struct whose name starts with Fake or
# Recording, or register such a name as a QML type: the tests' fakes live in tests/support and the test
# QML module (tests/qml/support), never in what ships.
#   cmake -DAPP_DIR=<folder> -P notestfakesinprogram.cmake
if(NOT APP_DIR OR NOT IS_DIRECTORY "${APP_DIR}")
  message(FATAL_ERROR "APP_DIR must name the program's source folder")
endif()
file(GLOB_RECURSE sources LIST_DIRECTORIES false "${APP_DIR}/*.h" "${APP_DIR}/*.hpp" "${APP_DIR}/*.cpp" "${APP_DIR}/*.qml")
set(found)
foreach(source IN LISTS sources)
  file(STRINGS "${source}" lines REGEX "(class|struct)[ \t]+(Fake|Recording)[A-Za-z0-9_]*|QML_(NAMED_ELEMENT|FOREIGN)\\(([a-z]+::)*(Fake|Recording)")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    file(RELATIVE_PATH name "${APP_DIR}" "${source}")
    list(APPEND found "${name}: ${line}")
  endforeach()
endforeach()
list(LENGTH sources count)
if(found)
  list(JOIN found "\n  " listed)
  message(FATAL_ERROR "Test fakes in the program (move them to tests/support or tests/qml/support):\n  ${listed}")
endif()
message(STATUS "No test fakes among the program's ${count} source files")
