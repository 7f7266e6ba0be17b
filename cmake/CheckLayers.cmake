# Checks that every quoted include in src/, server/ and libs/ points down the
# layers, and fails naming the file and line of each one that does not:
#
#   cmake -DKV_SOURCE_DIR=<tree> -P cmake/CheckLayers.cmake
#
# An include is resolved as the compiler resolves it (the including file's
# folder, then its own tree's include roots), and then anywhere in the source
# tree, so a reach into a folder the build does not offer is caught too. An
# include found nowhere (a generated header) is not ours to judge.
#
# The folders ("units") and what each may include besides itself:
#   core/base                  plain text and helpers, nothing else
#   core/language              translated texts by language key, the base only
#   core/platform, core/script the system's interfaces; the line vocabulary
#   core/<feature>             the base and the three above, and the features
#                              listed below it in this table
#   win/<folder>               win/base, its own core feature and what that
#                              feature may include; ui and the entry point
#                              sit on top of everything
#   core/wire                  the wire format shared with the server: the base
#                              and the settings file parser (kv_settings_file)
#   posix                      a platform implementation for the server
#   server                     the base, the wire format and the settings file
#                              parser (kv_settings_file), nothing else of the core
#   libs/<name>                only their own folder (and the shared headers
#                              of include/korvane, which include nothing of ours)
# core and server never include the system's Windows headers.
cmake_minimum_required(VERSION 3.25)

if(NOT KV_SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: pass -DKV_SOURCE_DIR=<source tree>")
endif()
get_filename_component(root "${KV_SOURCE_DIR}" ABSOLUTE)

set(core_lower core/base core/language core/platform core/script)
set(allows_core/base "")
set(allows_core/language core/base)
set(allows_core/platform core/base)
set(allows_core/script core/base core/language)
set(allows_core/capture ${core_lower})
set(allows_core/input ${core_lower})
set(allows_core/hooks ${core_lower})
set(allows_core/settings ${core_lower})
set(allows_core/editing ${core_lower} core/input core/settings)
set(allows_core/runner ${core_lower} core/capture core/input)
set(allows_core/wire core/base core/settings)
set(allows_core/remote ${core_lower} core/settings core/wire)
set(allows_core/ui ${core_lower} core/settings)
set(allows_core/recording ${core_lower} core/editing core/input core/settings)
set(allows_core/unattended ${core_lower})
set(allows_posix core/base core/platform)
set(allows_server core/base core/wire core/settings)
set(allows_win/base ${core_lower})
set(allows_win/capture win/base ${allows_core/capture} core/capture)
set(allows_win/hooks win/base ${allows_core/hooks} core/hooks)
set(allows_win/input win/base ${allows_core/input} core/input core/hooks)
set(allows_win/remote win/base ${allows_core/remote} core/remote)
set(allows_win/settings win/base ${allows_core/settings} core/settings)
set(allows_win/sound win/base ${core_lower})
set(allows_win/runner win/base win/capture win/hooks win/input win/sound ${allows_core/runner}
                      core/runner core/hooks)
set(allows_win/ui "win/*" "core/*")
set(allows_win "win/*" "core/*")

# The settings file parser, the one part of settings the wire format and the
# server may include.
set(kv_settings_file src/core/settings/IniDocument.h)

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

# The include roots of a unit's tree, in the compiler's order, then the rest.
function(roots_of unit out)
  set(all src/win src/core src/posix server)
  if(unit MATCHES "^core")
    set(own src/core)
  elseif(unit MATCHES "^win")
    set(own src/win src/core)
  elseif(unit STREQUAL posix)
    set(own src/posix src/core)
  elseif(unit STREQUAL server)
    set(own server src/core)
  else()
    set(own "")
  endif()
  list(REMOVE_ITEM all ${own})
  set(${out} ${own} ${all} PARENT_SCOPE)
endfunction()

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
     AND NOT target IN_LIST kv_settings_file)
    return()
  endif()
  foreach(allow IN LISTS allows_${unit})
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
  if(NOT DEFINED allows_${unit} AND NOT unit MATCHES "^libs/")
    if(NOT unit IN_LIST unplaced)
      list(APPEND unplaced "${unit}")
      string(APPEND faults "${file}: the folder ${unit} has no place in the layer table "
                           "(cmake/CheckLayers.cmake); give it the folders it may include\n")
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
        set(may "only the settings file parser there (kv_settings_file)")
      else()
        string(REPLACE ";" " " may "${allows_${unit}}")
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
