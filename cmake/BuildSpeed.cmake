# How the tree is compiled quickly: lighter code generation for test code and unity builds of every target.
# docs/BUILDING.md ("Build speed") has the measurements behind each choice; tools/build-times.sh measures
# a clean build. brindlewick_speed_up_build() runs once every target exists.

option(BRINDLEWICK_UNITY_BUILD "Compile the sources of each target in unity units" ON)

# lld links the tree several times faster than the default GNU linker (the figures are in
# docs/BUILDING.md, "Build speed"); where the compiler cannot use it, the default linker stays.
# CMake 3.25 has no CMAKE_LINKER_TYPE, so the flag is checked and added here, before any target exists.
option(BRINDLEWICK_USE_LLD "Link with lld when it is installed" ON)
if(BRINDLEWICK_USE_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld BRINDLEWICK_HAVE_LLD)
  if(BRINDLEWICK_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Outside Debug builds the application code carries line tables only (`-g1`): enough for a backtrace with
# files and lines, and writing full variable information took up to a third of an optimised unit's
# time. Debug builds, the ones made for stepping through code, keep full information. Code generation is
# the same either way, so the benchmarks still measure what ships.
option(BRINDLEWICK_FULL_DEBUG_INFO "Write full debug information in optimised builds too" OFF)
if(NOT BRINDLEWICK_FULL_DEBUG_INFO)
  add_compile_options("$<$<CONFIG:RelWithDebInfo>:-g1>")
endif()

# The QML files compile to bytecode, not to C++: the C++ that qmlcachegen writes for bindings and
# functions doubled each screen's compile time, and the screens run their bindings fast enough through
# the engine's own compiler. One form is built, tested and shipped.
option(BRINDLEWICK_QML_NATIVE_CODE "Compile QML bindings and functions to C++" OFF)
function(brindlewick_qml_cache_form target)
  if(NOT BRINDLEWICK_QML_NATIVE_CODE)
    set_property(TARGET ${target} APPEND PROPERTY QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
  endif()
endfunction()

# Test code only checks; it does not need optimising, and line tables are enough for a backtrace. The
# application libraries that the tests link keep the build type's flags, and the benchmarks keep them too,
# so they measure optimised code.
option(BRINDLEWICK_LIGHT_TEST_CODE "Compile test code without optimising and with line tables only" ON)
if(BRINDLEWICK_LIGHT_TEST_CODE)
  set(BRINDLEWICK_TEST_CODE_FLAGS "$<$<NOT:$<CONFIG:Debug>>:-O0;-g1>")
else()
  set(BRINDLEWICK_TEST_CODE_FLAGS)
endif()

# Files of one unity unit. Larger units parse the shared headers and instantiate the shared templates less
# often, but give each compiler job more to do; optimised application code costs more per file than test code.
set(BRINDLEWICK_UNITY_BATCH_SIZE 4)
set(BRINDLEWICK_TEST_UNITY_BATCH_SIZE 6)

# Marks a target as test code (tests and their support libraries).
function(brindlewick_test_code target)
  target_compile_options(${target} PRIVATE ${BRINDLEWICK_TEST_CODE_FLAGS})
  set_property(GLOBAL APPEND PROPERTY BRINDLEWICK_TEST_TARGETS ${target})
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

# Precompiled headers of the Qt, QCoro and GoogleTest headers most files include (cmake/precompiled/):
# one for the optimised code (application, benchmarks, fuzz targets, the host) and one for test code, each
# made once by a target of its own and loaded by every target of its kind. clang checks that a loader
# has the header's optimisation and position-independence settings, which the two kinds keep apart, and
# refuses a macro that the header was made with another value of; a macro that only the loader defines
# it takes without a word. So the headers hold only what the Qt library macros (QT_GUI_LIB and the like)
# leave alone: QTest, which takes its GUI part from QT_GUI_LIB, stays out.
# Every loader is a target of ours with the shared warnings and string-safety macros of
# brindlewick_apply_warnings(), which the makers have too. GCC 12 made such headers slowly, still
# instantiated their templates in every file that loaded them and rejects one made with other macros,
# so a GCC build goes without (docs/BUILDING.md, "Build speed").
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(_bw_precompiled_default ON)
else()
  set(_bw_precompiled_default OFF)
endif()
option(BRINDLEWICK_PRECOMPILED_HEADERS "Precompile the most included headers (clang only)" ${_bw_precompiled_default})
if(BRINDLEWICK_PRECOMPILED_HEADERS AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(WARNING "BRINDLEWICK_PRECOMPILED_HEADERS needs clang; this ${CMAKE_CXX_COMPILER_ID} build goes without")
  set(BRINDLEWICK_PRECOMPILED_HEADERS OFF)
endif()

function(_bw_add_precompiled_header_maker name header is_test_code)
  add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/precompiled/maker.cpp)
  brindlewick_apply_warnings(${name})
  target_link_libraries(${name} PRIVATE Qt6::Core QCoro6::Core)
  if(is_test_code)
    brindlewick_test_code(${name})
    # Qt6::Test itself would define the folders of the maker's test case (QT_TESTCASE_BUILDDIR and
    # QT_TESTCASE_SOURCEDIR), and clang refuses a header made with other values than a loader's.
    target_include_directories(${name} SYSTEM PRIVATE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
    target_link_libraries(${name} PRIVATE GTest::gtest)
  endif()
  # Without it the header's time stamp goes into the precompiled file, and ccache cannot reuse it.
  target_compile_options(${name} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/precompiled/${header})
endfunction()

function(_bw_load_precompiled_header target is_test_code)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_property(warned GLOBAL PROPERTY BRINDLEWICK_WARNED_TARGETS)
  if(NOT target IN_LIST warned OR target MATCHES "^brindlewick_precompiled_")
    return()
  endif()
  if(is_test_code)
    target_precompile_headers(${target} REUSE_FROM brindlewick_precompiled_test_code)
  else()
    target_precompile_headers(${target} REUSE_FROM brindlewick_precompiled_app_code)
  endif()
endfunction()

# In bytecode form each QML file's generated C++ is a table of data and a few lines of code, and a unit of
# four of them spent most of its second in what every unit does (loading the precompiled header, Qt's
# headers): 85 units for the module's 340 files. brindlewick_bundle_qml_cache() compiles them SIZE to a
# unit instead (bundle<N>.cpp beside the target's files); 32 files took 2.2 s as one unit and 7.6 s as
# eight. The generated files stay in the target, so their qmlcachegen steps still run, but only as the
# bundles' inputs. With the bindings as C++ (BRINDLEWICK_QML_NATIVE_CODE) each file is a real unit's
# work and the target's own unity units keep them.
function(brindlewick_bundle_qml_cache target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SIZE" "")
  if(BRINDLEWICK_QML_NATIVE_CODE OR NOT BRINDLEWICK_UNITY_BUILD)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(cached)
  foreach(source IN LISTS sources)
    if(source MATCHES "/\\.rcc/qmlcache/${target}_.+_qml\\.cpp$")
      list(APPEND cached ${source})
    endif()
  endforeach()
  if(NOT cached)
    message(FATAL_ERROR "brindlewick_bundle_qml_cache(${target}): no qmlcachegen output among its sources")
  endif()
  set_source_files_properties(${cached} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  set(bundle_dir ${binary_dir}/${target}_qml_cache)
  list(LENGTH cached count)
  math(EXPR last "${count} - 1")
  set(number 0)
  foreach(first RANGE 0 ${last} ${arg_SIZE})
    list(SUBLIST cached ${first} ${arg_SIZE} files)
    math(EXPR number "${number} + 1")
    set(text "// Made by brindlewick_bundle_qml_cache() in cmake/BuildSpeed.cmake.\n")
    foreach(file IN LISTS files)
      string(APPEND text "#include \"${file}\"\n")
    endforeach()
    set(bundle ${bundle_dir}/bundle${number}.cpp)
    # file(CONFIGURE) leaves an unchanged file's time stamp alone.
    file(CONFIGURE OUTPUT ${bundle} CONTENT "${text}" @ONLY)
    target_sources(${target} PRIVATE ${bundle})
    set_source_files_properties(${bundle} TARGET_DIRECTORY ${target} PROPERTIES
      SKIP_UNITY_BUILD_INCLUSION ON SKIP_AUTOGEN ON OBJECT_DEPENDS "${files}")
  endforeach()
endfunction()

# The QML type registration that Qt writes for a module is one file that includes every QML-facing
# header and instantiates every type's registration: for the application's module the slowest unit of
# the build (about 25 s alone, 21 s in a full build). brindlewick_split_type_registration() compiles it
# as PARTS files side by side (cmake/split_type_registration.py); the module's registration function
# calls the parts in the order Qt wrote them. Each part includes only the headers that declare the
# types it registers, which it finds in the metatypes the registrar read: parsing every header in every
# part had been most of each part's time (about 13 of 22 s), and a precompiled header of them took 12 s
# to make before any part could start.
# The parts are the module's own files, each a unit of its own, with their include folders on the files
# alone: moc reads the module's headers with the target's folders, and searched extra ones for every
# header they include. In an object library of their own they had made the module wait until they were
# compiled before its QML compiled, and so before any of its files could start.
# INCLUDE_DIRECTORIES: the folders where the registration's headers are found by their file names.
find_package(Python3 3.9 REQUIRED COMPONENTS Interpreter)
function(brindlewick_split_type_registration target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PARTS" "INCLUDE_DIRECTORIES")
  get_target_property(binary_dir ${target} BINARY_DIR)
  string(TOLOWER ${target} lower_target)
  set(generated ${binary_dir}/${lower_target}_qmltyperegistrations.cpp)
  set(split_dir ${binary_dir}/${target}_type_registration)
  set(outputs ${split_dir}/registration.cpp)
  foreach(part RANGE 1 ${arg_PARTS})
    list(APPEND outputs ${split_dir}/part${part}.cpp)
  endforeach()
  # The same metatypes as Qt's registrar reads: the module's own, and those its libraries list.
  get_target_property(metatypes ${target} INTERFACE_QT_META_TYPES_BUILD_FILE)
  if(NOT metatypes)
    message(FATAL_ERROR "brindlewick_split_type_registration(${target}): call it after qt_add_qml_module()")
  endif()
  set(foreign_types ${binary_dir}/qmltypes/${target}_foreign_types.txt)
  set(foreign_metatypes "$<REMOVE_DUPLICATES:$<FILTER:$<TARGET_PROPERTY:${target},SOURCES>,INCLUDE,metatypes.json$>>")
  set(qml_private_dirs "$<TARGET_PROPERTY:${QT_CMAKE_EXPORT_NAMESPACE}::QmlPrivate,INTERFACE_INCLUDE_DIRECTORIES>")
  # Where the parts find what they include: a library's type is included by name only when it is there.
  set(include_dirs ${split_dir}/include_dirs.txt)
  file(GENERATE OUTPUT ${include_dirs} CONTENT
    "$<JOIN:${arg_INCLUDE_DIRECTORIES};$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>;${qml_private_dirs},\n>\n")
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/split_type_registration.py --parts ${arg_PARTS}
            --output ${split_dir} --metatypes ${metatypes} --foreign-types ${foreign_types}
            --include-dirs ${include_dirs} ${generated}
    DEPENDS ${generated} ${metatypes} ${foreign_types} ${include_dirs}
            "$<$<BOOL:${foreign_metatypes}>:${foreign_metatypes}>"
            ${PROJECT_SOURCE_DIR}/cmake/split_type_registration.py
    COMMENT "Splitting the QML type registration of ${target}"
    VERBATIM)
  # Qt's rule still writes the file; its parts take its place in the target.
  set_source_files_properties(${generated} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${outputs})
  set_source_files_properties(${outputs} TARGET_DIRECTORY ${target} PROPERTIES
    SKIP_UNITY_BUILD_INCLUSION ON
    SKIP_AUTOGEN ON
    INCLUDE_DIRECTORIES "${arg_INCLUDE_DIRECTORIES};${qml_private_dirs}")
endfunction()

function(brindlewick_speed_up_build)
  if(BRINDLEWICK_PRECOMPILED_HEADERS)
    _bw_add_precompiled_header_maker(brindlewick_precompiled_app_code appcode.h FALSE)
    if(BRINDLEWICK_BUILD_TESTS)
      _bw_add_precompiled_header_maker(brindlewick_precompiled_test_code testcode.h TRUE)
    endif()
  endif()
  _bw_our_targets(${PROJECT_SOURCE_DIR} targets)
  get_property(test_targets GLOBAL PROPERTY BRINDLEWICK_TEST_TARGETS)
  foreach(target IN LISTS targets)
    if(target IN_LIST test_targets)
      set(batch ${BRINDLEWICK_TEST_UNITY_BATCH_SIZE})
      set(is_test_code TRUE)
    else()
      set(batch ${BRINDLEWICK_UNITY_BATCH_SIZE})
      set(is_test_code FALSE)
    endif()
    # A target on the build's longest path may ask for smaller units, which then compile side by side.
    get_target_property(own_batch ${target} BRINDLEWICK_UNITY_BATCH_SIZE)
    if(own_batch)
      set(batch ${own_batch})
    endif()
    if(BRINDLEWICK_UNITY_BUILD)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    endif()
    if(BRINDLEWICK_PRECOMPILED_HEADERS)
      _bw_load_precompiled_header(${target} ${is_test_code})
    endif()
  endforeach()
endfunction()
