# How the tree is compiled quickly: lighter code generation for test code, precompiled headers of the
# outside libraries per target, and unity builds of the test programs. docs/ARCHITECTURE.md ("Building")
# has the measurements behind each choice; tools/build-times.sh measures a clean build.
#
# brindlewick_speed_up_build() runs once every target exists, so each target's precompiled headers follow
# what it links in the end, including libraries that reach it through others.

option(BRINDLEWICK_UNITY_BUILD "Compile the sources of each target in unity units" ON)

# Test code only checks; it does not need optimising, and line tables are enough for a backtrace. The
# application libraries that the tests link keep the build type's flags, and the benchmarks keep them too,
# so they measure optimised code.
set(BRINDLEWICK_TEST_CODE_FLAGS "$<$<NOT:$<CONFIG:Debug>>:-O0;-g1>")

# Files of one unity unit. Larger units parse the shared headers and instantiate the shared templates less
# often, but give each compiler job more to do; optimised application code costs more per file than test code.
set(BRINDLEWICK_UNITY_BATCH_SIZE 4)
set(BRINDLEWICK_TEST_UNITY_BATCH_SIZE 6)

# Headers worth precompiling for a target that links the library (directly or through others). Only outside
# headers: our own change too often, and a change to a precompiled header rebuilds the whole target.
set(_bw_pch_Qt6::Core
  <QByteArray> <QDateTime> <QDebug> <QHash> <QList> <QObject> <QPointer> <QSet> <QString> <QStringBuilder>
  <QStringList> <QStringView> <QRegularExpression> <QUrl> <QVariant> <QtCore/qmetatype.h>
  <algorithm> <functional> <memory> <optional> <utility> <vector>)
set(_bw_pch_nlohmann_json::nlohmann_json <nlohmann/json.hpp>)
set(_bw_pch_QCoro6::Core <QCoro/QCoroTask>)
set(_bw_pch_Qt6::Gui <QColor> <QImage>)
set(_bw_pch_Qt6::Qml <QtQml/qqml.h> <QtQml/qqmlengine.h> <QtQml/qqmlprivate.h> <QtQml/qjsvalue.h>
  <QtQml/qjsprimitivevalue.h> <QtQml/qqmlcontext.h> <QtQml/qqmlcomponent.h>)
set(_bw_pch_Qt6::Quick <QtQuick/qquickitem.h>)
set(_bw_pch_Qt6::Test <QTest> <QSignalSpy>)
set(_bw_pch_GTest::gtest <gtest/gtest.h>)
set(_bw_pch_GTest::gmock <gmock/gmock.h>)
set(_bw_pch_benchmark::benchmark <benchmark/benchmark.h>)
set(_bw_pch_libraries Qt6::Core nlohmann_json::nlohmann_json QCoro6::Core Qt6::Gui Qt6::Qml Qt6::Quick Qt6::Test GTest::gtest
  GTest::gmock benchmark::benchmark)

# A precompiled header costs about as much as compiling one heavy file, so small targets go without.
set(_bw_pch_min_sources 3)

# Marks a target as test code (tests and their support libraries).
function(brindlewick_test_code target)
  target_compile_options(${target} PRIVATE ${BRINDLEWICK_TEST_CODE_FLAGS})
  set_property(GLOBAL APPEND PROPERTY BRINDLEWICK_TEST_TARGETS ${target})
endfunction()

# Includes the header ahead of every source of the target. A precompiled header must come first, so the
# header joins the target's precompiled headers where it has them, and is a plain -include otherwise.
function(brindlewick_force_include target header)
  set_property(TARGET ${target} APPEND PROPERTY BRINDLEWICK_FORCED_INCLUDES ${header})
endfunction()

# Every library a target links, directly or through others (link-only dependencies included).
function(_bw_link_closure target out)
  set(seen)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(NOT TARGET ${current} OR current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(aliased ${current} ALIASED_TARGET)
    if(aliased)
      list(APPEND queue ${aliased})
    endif()
    get_target_property(type ${current} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
      # $<LINK_ONLY:x> and other simple generator expressions around a target name.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(TARGET ${link})
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(_bw_our_targets directory out)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    _bw_our_targets(${subdirectory} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(_bw_precompile target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(forced ${target} BRINDLEWICK_FORCED_INCLUDES)
  if(NOT forced)
    set(forced)
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(count LESS _bw_pch_min_sources OR CMAKE_DISABLE_PRECOMPILE_HEADERS)
    foreach(header IN LISTS forced)
      target_compile_options(${target} PRIVATE -include ${header})
    endforeach()
    return()
  endif()
  _bw_link_closure(${target} closure)
  set(headers)
  foreach(library IN LISTS _bw_pch_libraries)
    if(library IN_LIST closure)
      list(APPEND headers ${_bw_pch_${library}})
    endif()
  endforeach()
  list(APPEND headers ${forced})
  if(headers)
    target_precompile_headers(${target} PRIVATE ${headers})
  endif()
endfunction()

function(brindlewick_speed_up_build)
  _bw_our_targets(${PROJECT_SOURCE_DIR} targets)
  get_property(test_targets GLOBAL PROPERTY BRINDLEWICK_TEST_TARGETS)
  foreach(target IN LISTS targets)
    _bw_precompile(${target})
    if(BRINDLEWICK_UNITY_BUILD)
      if(target IN_LIST test_targets)
        set(batch ${BRINDLEWICK_TEST_UNITY_BATCH_SIZE})
      else()
        set(batch ${BRINDLEWICK_UNITY_BATCH_SIZE})
      endif()
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    endif()
  endforeach()
endfunction()
