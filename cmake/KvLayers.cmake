# The layers: the folders of the program ("units") and what each may include
# and link besides itself. One table serves both the include check
# (cmake/CheckLayers.cmake) and the libraries the build defines from it
# (kv_core_library in src/core), so the two cannot drift apart.
#
#   core/base                  plain text and helpers, nothing else
#   core/language              translated texts by language key, the base only
#   core/platform, core/script the system's interfaces; the line vocabulary
#   core/<feature>             the base and the three above, and the features
#                              listed below it in this table
#   core/wire                  the wire format shared with the server: the base
#                              and the settings file parser
#   win/<folder>               win/base, its own core feature and what that
#                              feature may include; ui and the entry point
#                              sit on top of everything
#   posix                      a platform implementation for the server
#   server                     the base, the wire format and the settings file
#                              parser, nothing else of the core
#   libs/<name>                only their own folder (and the shared headers
#                              of include/korvane, which include nothing of ours)
# core and server never include the system's Windows headers.
#
# "folder/*" allows every unit below that folder. A new folder needs a row
# here before anything in it builds.

set(kv_core_lower core/base core/language core/platform core/script)
set(kv_allows_core/base "")
set(kv_allows_core/language core/base)
set(kv_allows_core/platform core/base)
set(kv_allows_core/script core/base core/language)
set(kv_allows_core/capture ${kv_core_lower})
set(kv_allows_core/input ${kv_core_lower})
set(kv_allows_core/hooks ${kv_core_lower})
set(kv_allows_core/settings ${kv_core_lower})
set(kv_allows_core/editing ${kv_core_lower} core/input core/settings)
set(kv_allows_core/runner ${kv_core_lower} core/capture core/input)
set(kv_allows_core/wire core/base core/settings)
set(kv_allows_core/remote ${kv_core_lower} core/settings core/wire)
set(kv_allows_core/ui ${kv_core_lower} core/settings)
set(kv_allows_core/recording ${kv_core_lower} core/editing core/input core/settings)
set(kv_allows_core/unattended ${kv_core_lower})
set(kv_allows_posix core/base core/platform)
set(kv_allows_server core/base core/wire core/settings)
set(kv_allows_win/base ${kv_core_lower})
set(kv_allows_win/capture win/base ${kv_allows_core/capture} core/capture)
set(kv_allows_win/hooks win/base ${kv_allows_core/hooks} core/hooks)
set(kv_allows_win/input win/base ${kv_allows_core/input} core/input core/hooks)
set(kv_allows_win/remote win/base ${kv_allows_core/remote} core/remote)
set(kv_allows_win/settings win/base ${kv_allows_core/settings} core/settings)
set(kv_allows_win/sound win/base ${kv_core_lower})
set(kv_allows_win/runner win/base win/capture win/hooks win/input win/sound
                         ${kv_allows_core/runner} core/runner core/hooks)
set(kv_allows_win/ui "win/*" "core/*")
set(kv_allows_win "win/*" "core/*")

# The settings file parser, the one part of settings the wire format and the
# server may include.
set(kv_settings_file_headers src/core/settings/IniDocument.h)

# The library a unit builds into: core/<folder> is kv_core_<folder>.
function(kv_layer_library unit out)
  if(unit MATCHES "^core/([^/]+)$")
    set(${out} kv_core_${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    message(FATAL_ERROR "KvLayers: the unit '${unit}' builds into no library of its own")
  endif()
endfunction()

# The libraries a unit links: one per unit its row allows (a whole folder,
# "core/*", is the aggregate korvane_core).
function(kv_layer_links unit out)
  if(NOT DEFINED kv_allows_${unit})
    message(FATAL_ERROR "KvLayers: the folder ${unit} has no place in the layer table "
                        "(cmake/KvLayers.cmake); give it the folders it may include")
  endif()
  set(libraries "")
  foreach(allow IN LISTS kv_allows_${unit})
    if(allow STREQUAL "core/*")
      list(APPEND libraries korvane_core)
    elseif(allow STREQUAL core/settings AND unit MATCHES "^(server|core/wire)$")
      list(APPEND libraries kv_settings_file)  # the one part of settings they may use
    elseif(allow MATCHES "^core/[^/*]+$")
      kv_layer_library(${allow} library)
      list(APPEND libraries ${library})
    else()
      message(FATAL_ERROR "KvLayers: '${allow}' in the row of ${unit} names no core library")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES libraries)
  set(${out} ${libraries} PARENT_SCOPE)
endfunction()

# The functions below are for a build (not for cmake -P).
if(CMAKE_SCRIPT_MODE_FILE)
  return()
endif()
set(KV_LAYERS_DIR ${CMAKE_CURRENT_LIST_DIR})

# kv_add_layer_check(): the target kv_layer_check, which checks every include
# of the project's source tree against the table and fails the build on one
# that points the wrong way. Every core library depends on it, so nothing
# that uses the core is built while one does. It reruns when a source file
# changes.
function(kv_add_layer_check)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h
       ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.rc
       ${PROJECT_SOURCE_DIR}/server/*.h ${PROJECT_SOURCE_DIR}/server/*.cpp
       ${PROJECT_SOURCE_DIR}/libs/*.h ${PROJECT_SOURCE_DIR}/libs/*.c
       ${PROJECT_SOURCE_DIR}/libs/*.cpp)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/layers.checked
    COMMAND ${CMAKE_COMMAND} -DKV_SOURCE_DIR=${PROJECT_SOURCE_DIR} -P
            ${KV_LAYERS_DIR}/CheckLayers.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/layers.checked
    DEPENDS ${sources} ${KV_LAYERS_DIR}/CheckLayers.cmake ${KV_LAYERS_DIR}/KvLayers.cmake
    COMMENT "Checking that every include points down the layers"
    VERBATIM)
  add_custom_target(kv_layer_check DEPENDS ${CMAKE_BINARY_DIR}/layers.checked)
endfunction()

# kv_core_library(<folder> <sources>...): the static library kv_core_<folder>
# of one core folder, linking the libraries its row allows; a folder of
# headers alone is an interface library. The aggregate korvane_core (an
# interface library the caller defines) gathers it. KV_CORE_INCLUDE_ROOT is
# the folder its includes are relative to.
function(kv_core_library folder)
  kv_layer_library(core/${folder} library)
  kv_layer_links(core/${folder} links)
  if(ARGN)
    add_library(${library} STATIC ${ARGN})
    target_link_libraries(${library} PUBLIC ${links})
    target_include_directories(${library} PUBLIC ${KV_CORE_INCLUDE_ROOT})
    add_dependencies(${library} kv_layer_check)
    set_property(GLOBAL APPEND PROPERTY KV_CORE_COMPILED_LIBRARIES ${library})
  else()
    add_library(${library} INTERFACE)
    target_link_libraries(${library} INTERFACE ${links})
    target_include_directories(${library} INTERFACE ${KV_CORE_INCLUDE_ROOT})
  endif()
  target_link_libraries(korvane_core INTERFACE ${library})
endfunction()
