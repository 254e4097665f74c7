# brindlewick_gtest_suites(<target> ENVIRONMENT <list> TIMEOUT <seconds> [PREFIX <text>])
# Registers one CTest test per GoogleTest suite of <target>, named after the suite (after PREFIX) and run with
# --gtest_filter=<suite>.*. Each case in a process of its own spent more time starting programs that load
# Qt than checking (about 0.1 s a case, most of a test run); a suite keeps CTest's view of what failed
# fine enough to act on, and its cases still start from the fixture of their own. The suites are listed
# when the program is linked, and again when CTest starts if the program is newer than its list.
# A suite whose cases were all skipped ends with the test main's exit code 77 and shows as skipped.

set(_bw_gtest_suites_script ${CMAKE_CURRENT_LIST_DIR}/GTestSuitesAtTestTime.cmake)

# brindlewick_gtest_suite_costs(<target> <suite> <seconds> [<suite> <seconds>...])
# CTest starts the tests of higher COST first; a new build folder has no timings of an earlier run, so a
# slow suite listed late would start late and finish last. The seconds are measured ones.
function(brindlewick_gtest_suite_costs target)
  set(costs)
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs suite seconds)
    list(APPEND costs "${suite}=${seconds}")
  endwhile()
  set_property(TARGET ${target} APPEND PROPERTY BRINDLEWICK_SUITE_COSTS ${costs})
endfunction()

function(brindlewick_gtest_suites target)
  cmake_parse_arguments(ARG "" "TIMEOUT;PREFIX" "ENVIRONMENT" ${ARGN})
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(BW_GTEST_TARGET \"${target}\")
set(BW_GTEST_PROGRAM \"$<TARGET_FILE:${target}>\")
set(BW_GTEST_LIST \"${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_list.cmake\")
set(BW_GTEST_WORKING_DIRECTORY \"${CMAKE_CURRENT_BINARY_DIR}\")
set(BW_GTEST_ENVIRONMENT \"${ARG_ENVIRONMENT}\")
set(BW_GTEST_TIMEOUT \"${ARG_TIMEOUT}\")
set(BW_GTEST_PREFIX \"${ARG_PREFIX}\")
set(BW_GTEST_COSTS \"$<TARGET_PROPERTY:${target},BRINDLEWICK_SUITE_COSTS>\")
set(BW_GTEST_SETTINGS \"${include_file}\")
include(\"${_bw_gtest_suites_script}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
  # The list is made as soon as the program is linked, beside the rest of the build, so that CTest finds
  # it fresh: listing the suites of the 80 programs one after another had been the first seconds of
  # every test run of a new build folder.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DBW_GTEST_LIST_ONLY=ON -P "${include_file}"
    VERBATIM)
endfunction()
