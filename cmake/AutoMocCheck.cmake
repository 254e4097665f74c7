# Build-time half of cmake/AutoMoc.cmake: reads the files of the targets that were configured without moc
# and stops the build when one of them now declares a meta-object.
# cmake -DLIST=<file of paths> -DMACROS=<names joined by |> -DRESCAN=<file> -DSTAMP=<file> -P AutoMocCheck.cmake

file(STRINGS ${LIST} files)
set(found)
foreach(file IN LISTS files)
  if(NOT EXISTS ${file})
    continue()
  endif()
  file(STRINGS ${file} hits REGEX "(^|[^A-Za-z0-9_])(${MACROS})([^A-Za-z0-9_]|$)")
  if(hits)
    list(APPEND found ${file})
  endif()
endforeach()

if(found)
  # The next build configures again, and the scan then turns moc on for these files' targets.
  file(TOUCH ${RESCAN})
  list(JOIN found "\n  " names)
  message(FATAL_ERROR "These files now declare a meta-object, but their targets were configured without moc:\n  ${names}\n"
                      "Build again: the build configures itself anew and runs moc for them.")
endif()
file(TOUCH ${STAMP})
