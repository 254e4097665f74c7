# Compiler and launcher settings shared by every target of the project.

# The compiler launcher: ccache, or one given on the command line (tools/build-times.sh times each step
# through one).
find_program(CCACHE_PROGRAM ccache)
if(DEFINED CMAKE_CXX_COMPILER_LAUNCHER)
  set(_bw_launcher ${CMAKE_CXX_COMPILER_LAUNCHER})
elseif(CCACHE_PROGRAM)
  set(_bw_launcher ${CCACHE_PROGRAM})
else()
  set(_bw_launcher)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # clang takes its memory through malloc, and glibc gives it huge pages when asked to, where the kernel
  # hands them out on request (`madvise`, as on the development machine): two thirds fewer page faults
  # and a sixth less CPU time per unit. The precompiled headers of a clang build (cmake/BuildSpeed.cmake)
  # are only cached by ccache with its sloppiness about them.
  set(CMAKE_CXX_COMPILER_LAUNCHER env GLIBC_TUNABLES=glibc.malloc.hugetlb=1 CCACHE_SLOPPINESS=pch_defines,time_macros ${_bw_launcher})
else()
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_bw_launcher})
endif()

# Our own targets call brindlewick_apply_warnings(); third-party headers come in as SYSTEM includes.
function(brindlewick_apply_warnings target)
  # These targets share the macros below, which change what Qt's headers declare; the precompiled
  # headers (cmake/BuildSpeed.cmake) go to them alone.
  set_property(GLOBAL APPEND PROPERTY BRINDLEWICK_WARNED_TARGETS ${target})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  # Qt's string-safety switches: every conversion between bytes and text is spelled out in our code.
  target_compile_definitions(${target} PRIVATE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_FOREACH
    QT_USE_QSTRINGBUILDER)
endfunction()

# clang before 17 places the function-type check of -fsanitize=function (part of "undefined") in front
# of each function as a reference to the type's description; in an inline coroutine template (QCoro's
# qCoro) the two land in different sections, and the assembler stops with "Cannot represent a
# difference across sections". That one check is left out there; the check of calls through a pointer
# of another function type is the only one lost.
set(_bw_sanitizer_exceptions)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 17)
  set(_bw_sanitizer_exceptions -fno-sanitize=function)
endif()

if(BRINDLEWICK_SANITIZERS)
  add_compile_options(-fsanitize=address,undefined ${_bw_sanitizer_exceptions} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Fuzzing with libFuzzer (clang only): the fuzz targets link libFuzzer and everything else is built with
# its coverage instrumentation and the address and undefined-behaviour checks. Build only fuzz_* targets
# in such a tree; the GCC build runs the same targets through a driver of its own.
option(BRINDLEWICK_FUZZ "Build the fuzz targets as libFuzzer programs (needs clang)" OFF)
if(BRINDLEWICK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "BRINDLEWICK_FUZZ=ON needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined ${_bw_sanitizer_exceptions} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
