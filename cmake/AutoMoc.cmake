# Runs moc only for the targets that have something to moc. qt_standard_project_setup() turns AUTOMOC and
# AUTOUIC on for every target, and each target with either then gets an autogen step and a
# mocs_compilation.cpp to compile, even when none of its files declares a meta-object.
# brindlewick_moc_where_needed() runs once every target exists: it reads each target's files at configure
# time, and for a target where none declares a meta-object it turns AUTOMOC off. AUTOUIC goes off
# everywhere but beside a .ui file.
#
# A configure-time scan would miss a Q_OBJECT written into one of those files later, without a new
# configure, and the build would then fail at the link with a missing vtable. So the files of the targets
# without moc are read again at build time, before any of those targets compiles, whenever one of them
# changes: a new declaration stops the build with a message that names the file, and the next build
# configures again and runs moc for its target.

set(BRINDLEWICK_MOC_MACROS Q_OBJECT Q_GADGET Q_GADGET_EXPORT Q_NAMESPACE Q_NAMESPACE_EXPORT Q_PLUGIN_METADATA)
set(_bw_moc_scanned_extensions .h .hh .hpp .hxx .cpp .cc .cxx)
set(_bw_moc_header_extensions .h .hh .hpp .hxx)

function(_bw_moc_pattern out)
  list(JOIN BRINDLEWICK_MOC_MACROS "|" names)
  set(${out} "(^|[^A-Za-z0-9_])(${names})([^A-Za-z0-9_]|$)" PARENT_SCOPE)
endfunction()

# The files moc would read for the target, in `files`; `unknown` is true when a source cannot be read at
# configure time (generated, or a generator expression), so its target keeps moc.
function(_bw_moc_inputs target files unknown)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(inputs)
  set(cannot_read FALSE)
  if(NOT sources)
    set(sources)
  endif()
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<TARGET_OBJECTS:")
      continue()
    elseif(source MATCHES "\\$<")
      set(cannot_read TRUE)
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(GET path EXTENSION LAST_ONLY extension)
    if(NOT extension IN_LIST _bw_moc_scanned_extensions)
      continue()
    endif()
    get_source_file_property(skip_moc ${path} TARGET_DIRECTORY ${target} SKIP_AUTOMOC)
    get_source_file_property(skip_gen ${path} TARGET_DIRECTORY ${target} SKIP_AUTOGEN)
    if(skip_moc OR skip_gen)
      continue()
    endif()
    get_source_file_property(generated ${path} TARGET_DIRECTORY ${target} GENERATED)
    if(generated OR NOT EXISTS ${path})
      set(cannot_read TRUE)
      continue()
    endif()
    list(APPEND inputs ${path})
    # Like moc itself, also read the header beside a source file with the same base name.
    if(NOT extension IN_LIST _bw_moc_header_extensions)
      cmake_path(REMOVE_EXTENSION path LAST_ONLY OUTPUT_VARIABLE stem)
      foreach(header_extension IN LISTS _bw_moc_header_extensions)
        foreach(candidate ${stem}${header_extension} ${stem}_p${header_extension})
          if(EXISTS ${candidate})
            list(APPEND inputs ${candidate})
          endif()
        endforeach()
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES inputs)
  set(${files} ${inputs} PARENT_SCOPE)
  set(${unknown} ${cannot_read} PARENT_SCOPE)
endfunction()

function(_bw_declares_meta_object files out)
  _bw_moc_pattern(pattern)
  foreach(file IN LISTS files)
    file(STRINGS ${file} hits REGEX "${pattern}")
    if(hits)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# CMake hands moc the compiler's own include folders too (for every Qt 5 or later target), and moc then
# reads the whole standard library behind each `#include <memory>` of a header: three quarters of its time
# (about 400 s of CPU for the 449 headers of the tree, 110 s without). What moc writes comes from the
# header's own declarations and Qt's macros, which it finds in Qt's folders, and its output (code and
# JSON) was the same for every header either way. So moc runs through a wrapper that leaves those folders
# out; a header that is not found is passed over by moc, as it always was for one it could not find.
function(_bw_moc_without_compiler_folders out)
  get_target_property(moc Qt6::moc LOCATION)
  set(patterns)
  foreach(folder IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    string(APPEND patterns "    \"-I${folder}\") ;;\n")
  endforeach()
  set(wrapper ${PROJECT_BINARY_DIR}/brindlewick-moc)
  file(WRITE ${wrapper}.new "#!/usr/bin/env bash
# Made by cmake/AutoMoc.cmake: runs moc without the compiler's own include folders.
arguments=()
for argument in \"$@\"; do
  case \"$argument\" in
${patterns}    *) arguments+=(\"$argument\") ;;
  esac
done
exec \"${moc}\" \"\${arguments[@]}\"
")
  file(CHMOD ${wrapper}.new PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  # Rewritten only when it changes, so that autogen does not run again after every configure.
  file(COPY_FILE ${wrapper}.new ${wrapper} ONLY_IF_DIFFERENT)
  file(REMOVE ${wrapper}.new)
  set(${out} ${wrapper} PARENT_SCOPE)
endfunction()

function(brindlewick_moc_where_needed)
  _bw_our_targets(${PROJECT_SOURCE_DIR} targets)
  _bw_moc_without_compiler_folders(moc_wrapper)
  set(watched)
  set(without_moc)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    if(NOT sources MATCHES "\\.ui(;|$)")
      set_target_properties(${target} PROPERTIES AUTOUIC OFF)
    endif()
    get_target_property(automoc ${target} AUTOMOC)
    get_target_property(moc_options ${target} AUTOMOC_MOC_OPTIONS)
    if(NOT automoc)
      continue()
    endif()
    set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${moc_wrapper})
    # qt_extract_metatypes() reads moc's output of the target.
    if(moc_options MATCHES "--output-json")
      continue()
    endif()
    _bw_moc_inputs(${target} files unknown)
    # A library made of resources alone has no sources but the one moc adds, and needs that one.
    if(unknown OR NOT files)
      continue()
    endif()
    _bw_declares_meta_object("${files}" needed)
    if(NOT needed)
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
      list(APPEND without_moc ${target})
      list(APPEND watched ${files})
    endif()
  endforeach()
  if(NOT without_moc)
    return()
  endif()

  list(REMOVE_DUPLICATES watched)
  set(list_file ${PROJECT_BINARY_DIR}/brindlewick_moc_watched.txt)
  set(rescan ${PROJECT_BINARY_DIR}/brindlewick_moc_rescan.stamp)
  set(stamp ${PROJECT_BINARY_DIR}/brindlewick_moc_check.stamp)
  list(JOIN watched "\n" watched_lines)
  file(WRITE ${list_file} "${watched_lines}\n")
  if(NOT EXISTS ${rescan})
    file(TOUCH ${rescan})
  endif()
  # The check touches this file when it finds a declaration, which makes the next build configure again.
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${rescan})
  list(JOIN BRINDLEWICK_MOC_MACROS "|" names)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} "-DLIST=${list_file}" "-DMACROS=${names}" "-DRESCAN=${rescan}" "-DSTAMP=${stamp}"
            -P ${PROJECT_SOURCE_DIR}/cmake/AutoMocCheck.cmake
    DEPENDS ${watched} ${list_file} ${PROJECT_SOURCE_DIR}/cmake/AutoMocCheck.cmake
    COMMENT "Checking that the targets without moc still declare no meta-object"
    VERBATIM)
  add_custom_target(brindlewick_moc_check DEPENDS ${stamp})
  foreach(target IN LISTS without_moc)
    add_dependencies(${target} brindlewick_moc_check)
  endforeach()
  list(LENGTH without_moc count)
  message(STATUS "moc runs for the targets that declare meta-objects; ${count} targets need none")
endfunction()
