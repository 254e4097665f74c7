# Runs inside CTest (cmake/GTestSuites.cmake): lists the suites of one GoogleTest program and adds a test
# for each. The list is written beside the program and made again only when the program or these
# settings are newer. With BW_GTEST_LIST_ONLY (the build's step after linking, `cmake -P`) it only writes
# the list.

if(NOT EXISTS "${BW_GTEST_PROGRAM}")
  # As gtest_discover_tests does: a test that fails and names the program, rather than no tests at all.
  add_test("${BW_GTEST_TARGET}_NOT_BUILT" "${BW_GTEST_TARGET}_NOT_BUILT")
  return()
endif()

if(NOT EXISTS "${BW_GTEST_LIST}" OR "${BW_GTEST_PROGRAM}" IS_NEWER_THAN "${BW_GTEST_LIST}"
   OR "${BW_GTEST_SETTINGS}" IS_NEWER_THAN "${BW_GTEST_LIST}")
  execute_process(
    COMMAND "${BW_GTEST_PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${BW_GTEST_WORKING_DIRECTORY}"
    TIMEOUT 60
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${BW_GTEST_PROGRAM} --gtest_list_tests failed (${status}):\n${listing}${errors}")
  endif()

  # Suites start a line and end with a dot, cases are indented; parameterised and typed ones carry a
  # "# GetParam() = ..." or "# TypeParam = ..." note after the name.
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(content "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
      set(cost 0)
      foreach(entry IN LISTS BW_GTEST_COSTS)
        if(entry MATCHES "^(.*)=([0-9.]+)$" AND CMAKE_MATCH_1 STREQUAL suite)
          set(cost "${CMAKE_MATCH_2}")
        endif()
      endforeach()
      string(APPEND content
        "add_test([==[${BW_GTEST_PREFIX}${suite}]==] [==[${BW_GTEST_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${BW_GTEST_PREFIX}${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${BW_GTEST_WORKING_DIRECTORY}]==]"
        " ENVIRONMENT [==[${BW_GTEST_ENVIRONMENT}]==] TIMEOUT ${BW_GTEST_TIMEOUT} SKIP_RETURN_CODE 77 COST ${cost})\n")
    endif()
  endforeach()
  file(WRITE "${BW_GTEST_LIST}" "${content}")
endif()

if(NOT BW_GTEST_LIST_ONLY)
  include("${BW_GTEST_LIST}")
endif()
