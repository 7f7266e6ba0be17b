# Checks that every quoted include in src/, server/ and libs/ points down the
# layers, and fails naming the file and line of each one that does not:
#
#   cmake -DKV_SOURCE_DIR=<tree> -P cmake/CheckLayers.cmake
#
# An include is resolved as the compiler resolves it (the including file's
# folder, then the include root src/, and for the server its own folder); one
# that only resolves from a folder below src/ is not written from the root and
# is a fault too. An include found nowhere (a generated header) is not ours to
# judge.
#
# The folders ("units") and what each may include are in the layer table,
# cmake/KvLayers.cmake, which also names the libraries the build defines.
cmake_minimum_required(VERSION 3.25)

if(NOT KV_SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: pass -DKV_SOURCE_DIR=<source tree>")
endif()
get_filename_component(root "${KV_SOURCE_DIR}" ABSOLUTE)

include(${CMAKE_CURRENT_LIST_DIR}/KvLayers.cmake)

# The unit of a file given relative to the tree, or "" outside the checked folders.
function(unit_of path out)
  if(path MATCHES "^src/(core|win)/([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}" PARENT_SCOPE)
  elseif(path MATCHES "^src/(core|win|posix)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^server/")
    set(${out} server PARENT_SCOPE)
  elseif(path MATCHES "^libs/([^/]+)/")
    set(${out} "libs/${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# The include roots of a unit's tree, in the compiler's order: src/ is the
# one root of the program (includes read "core/…", "win/…", "posix/…"); the
# server adds its own folder.
function(roots_of unit out)
  if(unit MATCHES "^(core|win|posix)")
    set(${out} src PARENT_SCOPE)
  elseif(unit STREQUAL server)
    set(${out} server src PARENT_SCOPE)
  elseif(unit MATCHES "^libs/")
    set(${out} src PARENT_SCOPE)  # not on a library's path: a reach is caught
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# Folders an include may wrongly be written from: one found there reaches
# past the include root (a build that offers such a folder hides a layer).
set(stray_roots src/win src/core src/posix server)

function(allowed unit target_unit target out)
  set(${out} FALSE PARENT_SCOPE)
  if(target_unit STREQUAL unit)
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  if(unit MATCHES "^libs/")
    return()
  endif()
  if(unit MATCHES "^(server|core/wire)$" AND target_unit STREQUAL core/settings
     AND NOT target IN_LIST kv_settings_file_headers)
    return()
  endif()
  foreach(allow IN LISTS kv_allows_${unit})
    if(allow MATCHES "^(.*)/\\*$")
      if(target_unit MATCHES "^${CMAKE_MATCH_1}/" AND NOT target_unit STREQUAL unit)
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
    elseif(allow STREQUAL target_unit)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# "file:line: " for the first line of `file` that holds `text`.
function(line_of file text out)
  file(READ "${root}/${file}" content)
  string(FIND "${content}" "${text}" at)
  set(number 1)
  if(at GREATER 0)
    string(SUBSTRING "${content}" 0 ${at} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks count)
    math(EXPR number "${count} + 1")
  endif()
  set(${out} "${file}:${number}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${root}" "${root}/src/*" "${root}/server/*" "${root}/libs/*")
list(FILTER sources INCLUDE REGEX "\\.(h|hpp|c|cc|cpp|rc)$")
list(SORT sources)

set(faults "")
set(unplaced "")
foreach(file IN LISTS sources)
  unit_of("${file}" unit)
  if(unit STREQUAL "")
    continue()
  endif()
  if(NOT DEFINED kv_allows_${unit} AND NOT unit MATCHES "^libs/")
    if(NOT unit IN_LIST unplaced)
      list(APPEND unplaced "${unit}")
      string(APPEND faults "${file}: the folder ${unit} has no place in the layer table "
                           "(cmake/KvLayers.cmake); give it the folders it may include\n")
    endif()
    continue()
  endif()
  get_filename_component(folder "${file}" DIRECTORY)
  roots_of("${unit}" roots)
  file(STRINGS "${root}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS includes)
    if(line MATCHES "<(windows|winsock2|ws2tcpip|commctrl|shellapi|shlobj)\\.h>")
      set(system_header "${CMAKE_MATCH_1}")
      if(unit MATCHES "^core/" OR unit STREQUAL server)
        line_of("${file}" "${line}" where)
        string(APPEND faults "${where}: ${unit} may not include the system's Windows header "
                             "<${system_header}.h>; reach the system through core/platform\n")
      endif()
      continue()
    endif()
    if(NOT line MATCHES "\"([^\"]+)\"")
      continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    set(target "")
    foreach(base IN ITEMS "${folder}" ${roots})
      if(EXISTS "${root}/${base}/${name}" AND NOT IS_DIRECTORY "${root}/${base}/${name}")
        get_filename_component(found "${root}/${base}/${name}" ABSOLUTE)
        file(RELATIVE_PATH target "${root}" "${found}")
        break()
      endif()
    endforeach()
    if(target STREQUAL "" AND NOT unit MATCHES "^libs/")
      foreach(base IN LISTS stray_roots)
        if(EXISTS "${root}/${base}/${name}" AND NOT IS_DIRECTORY "${root}/${base}/${name}")
          file(RELATIVE_PATH written "${root}/src" "${root}/${base}/${name}")
          line_of("${file}" "${line}" where)
          string(APPEND faults "${where}: \"${name}\" is not written from the include root src/; "
                               "write \"${written}\"\n")
          break()
        endif()
      endforeach()
      continue()
    endif()
    if(target STREQUAL "")
      continue()
    endif()
    unit_of("${target}" target_unit)
    if(target_unit STREQUAL "")
      set(target_unit "${target}")
    endif()
    allowed("${unit}" "${target_unit}" "${target}" ok)
    if(NOT ok)
      line_of("${file}" "${line}" where)
      if(unit MATCHES "^libs/")
        set(may "only its own folder")
      elseif(unit MATCHES "^(server|core/wire)$" AND target_unit STREQUAL core/settings)
        set(may "only the settings file parser there (kv_settings_file_headers)")
      else()
        string(REPLACE ";" " " may "${kv_allows_${unit}}")
        if(may STREQUAL "")
          set(may "nothing")
        endif()
      endif()
      string(APPEND faults "${where}: ${unit} may not include \"${name}\" (${target_unit}); "
                           "it may include ${may}\n")
    endif()
  endforeach()
endforeach()

if(NOT faults STREQUAL "")
  message(FATAL_ERROR "Includes against the layers:\n${faults}")
endif()
list(LENGTH sources count)
message(STATUS "Layers: ${count} files, every include points down")
