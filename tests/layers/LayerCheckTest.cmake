# Runs cmake/CheckLayers.cmake over small source trees, one per case, and
# compares its verdict with the case's. A case names its files as
# "path|line|line..." and expects either "clean" or a fault the check must
# report (a regular expression over its output). The last case is a clean
# marker tree: reaching it shows no case before it stopped the run early.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/CaseTree.cmake)

set(failures "")
set(cases_run 0)

function(layer_case name expect)
  set(tree "${KV_WORK_DIR}/${name}")
  write_case_tree("${tree}" ${ARGN})
  execute_process(COMMAND ${CMAKE_COMMAND} -DKV_SOURCE_DIR=${tree} -P
                          ${KV_SOURCE_DIR}/cmake/CheckLayers.cmake
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 60)
  # The message box wraps long lines; compare on one line.
  string(REGEX REPLACE "\n *" " " flat "${out}")
  if(expect STREQUAL "clean")
    if(NOT result EQUAL 0)
      set(failures "${failures}${name}: expected clean, got (${result}) ${flat}\n" PARENT_SCOPE)
    endif()
  elseif(result EQUAL 0)
    set(failures "${failures}${name}: expected a fault matching '${expect}', got none\n"
        PARENT_SCOPE)
  elseif(NOT flat MATCHES "${expect}")
    set(failures "${failures}${name}: expected '${expect}', got ${flat}\n" PARENT_SCOPE)
  endif()
  math(EXPR n "${cases_run} + 1")
  set(cases_run ${n} PARENT_SCOPE)
endfunction()

# Includes that point down, from every kind of folder.
layer_case(downward_includes clean
  "src/core/base/Text.h|#pragma once"
  "src/core/script/Words.h|#include \"core/base/Text.h\""
  "src/core/input/Send.h|#include \"core/script/Words.h\""
  "src/core/runner/Run.cpp|#include \"core/input/Send.h\"|#include \"Local.h\""
  "src/core/runner/Local.h|#pragma once"
  "src/win/base/Barrier.h|#include <windows.h>|#include \"core/script/Words.h\""
  "src/win/runner/Timers.cpp|#include \"win/base/Barrier.h\"|#include \"core/runner/Run.cpp\""
  "src/win/ui/Main.cpp|#include \"win/runner/Timers.cpp\"|#include \"version/Generated.h\""
  "src/win/main.cpp|#include \"win/ui/Main.cpp\""
  "server/Handler.cpp|#include \"Handler.h\"|#include \"core/wire/WireLimits.h\"|#include \"core/settings/IniDocument.h\""
  "server/Handler.h|#pragma once"
  "src/core/wire/WireLimits.h|#include \"core/base/Text.h\""
  "src/core/wire/Deployment.cpp|#include \"core/settings/IniDocument.h\""
  "src/core/settings/IniDocument.h|#pragma once"
  "src/core/remote/Connection.h|#include \"core/wire/WireLimits.h\"|#include \"core/settings/IniDocument.h\""
  "libs/dd32/Session.cpp|#include \"Session.h\"|#include \"korvane/Handle.h\""
  "libs/dd32/Session.h|#pragma once"
  "src/win/base/Handle.h|#pragma once")

# A platform interface that reaches up into a feature: file, line and rule.
layer_case(platform_includes_feature
  "src/core/platform/Window.h:3: core/platform may not include \"core/settings/Options.h\" \\(core/settings\\); it may include core/base"
  "src/core/settings/Options.h|#pragma once"
  "src/core/platform/Window.h|#pragma once|// the window|#include \"core/settings/Options.h\"")

layer_case(runner_includes_hooks
  "src/core/runner/Messages.h:1: core/runner may not include \"core/hooks/Texts.h\" \\(core/hooks\\)"
  "src/core/hooks/Texts.h|#pragma once"
  "src/core/runner/Messages.h|#include \"core/hooks/Texts.h\"")

layer_case(core_includes_win
  "src/core/capture/Grab.cpp:2: core/capture may not include \"win/capture/DibPictures.h\" \\(win/capture\\)"
  "src/win/capture/DibPictures.h|#pragma once"
  "src/core/capture/Grab.cpp|#include <vector>|#include \"win/capture/DibPictures.h\"")

layer_case(core_includes_windows_header
  "src/core/input/Keys.h:2: core/input may not include the system's Windows header <windows.h>"
  "src/core/input/Keys.h|#pragma once|#include <windows.h>")

layer_case(win_base_includes_feature
  "src/win/base/Barrier.cpp:1: win/base may not include \"core/settings/FailureText.h\" \\(core/settings\\)"
  "src/core/settings/FailureText.h|#pragma once"
  "src/win/base/Barrier.cpp|#include \"core/settings/FailureText.h\"")

layer_case(win_runner_includes_ui
  "src/win/runner/Triggers.cpp:1: win/runner may not include \"win/ui/HotKeyText.h\" \\(win/ui\\)"
  "src/win/ui/HotKeyText.h|#pragma once"
  "src/win/runner/Triggers.cpp|#include \"win/ui/HotKeyText.h\"")

layer_case(server_includes_client_code
  "server/Handler.cpp:2: server may not include \"core/remote/UpdateDownload.h\" \\(core/remote\\); it may include core/base core/wire core/settings"
  "src/core/remote/UpdateDownload.h|#pragma once"
  "src/core/wire/WireLimits.h|#pragma once"
  "server/Handler.cpp|#include \"core/wire/WireLimits.h\"|#include \"core/remote/UpdateDownload.h\"")

# The wire format stays below the client, and of the settings it may reach
# only the file parser; the server likewise.
layer_case(wire_includes_client_or_settings
  "server/Main.cpp:1: server may not include \"core/settings/ScriptFile.h\".*src/core/wire/Protocol.h:1: core/wire may not include \"core/remote/Connection.h\" \\(core/remote\\).*src/core/wire/Protocol.h:2: core/wire may not include \"core/settings/ScriptFile.h\" \\(core/settings\\); it may include only the settings file parser"
  "src/core/remote/Connection.h|#pragma once"
  "src/core/settings/ScriptFile.h|#pragma once"
  "src/core/wire/Protocol.h|#include \"core/remote/Connection.h\"|#include \"core/settings/ScriptFile.h\""
  "server/Main.cpp|#include \"core/settings/ScriptFile.h\"")

layer_case(server_includes_win
  "server/Main.cpp:1: server may not include \"win/base/WideText.h\" \\(win/base\\)"
  "src/win/base/WideText.h|#pragma once"
  "server/Main.cpp|#include \"win/base/WideText.h\"")

layer_case(library_includes_program
  "libs/mousehook/Hook.cpp:1: libs/mousehook may not include \"core/base/Text.h\" \\(core/base\\); it may include only its own folder"
  "src/core/base/Text.h|#pragma once"
  "libs/mousehook/Hook.cpp|#include \"core/base/Text.h\"")

layer_case(relative_reach_up
  "src/core/script/Line.h:1: core/script may not include \"../editing/List.h\" \\(core/editing\\)"
  "src/core/editing/List.h|#pragma once"
  "src/core/script/Line.h|#include \"../editing/List.h\"")

layer_case(include_not_from_the_root
  "src/win/ui/Main.cpp:1: \"base/Text.h\" is not written from the include root src/; write \"core/base/Text.h\""
  "src/core/base/Text.h|#pragma once"
  "src/win/ui/Main.cpp|#include \"base/Text.h\"")

layer_case(folder_without_a_place
  "src/core/gadgets/Gadget.h: the folder core/gadgets has no place in the layer table"
  "src/core/gadgets/Gadget.h|#pragma once")

# Every fault is reported, not only the first.
layer_case(every_fault_reported
  "src/core/base/A.h:1: core/base may not include \"core/script/S.h\".*src/core/base/B.h:1: core/base may not include \"core/script/S.h\""
  "src/core/script/S.h|#pragma once"
  "src/core/base/A.h|#include \"core/script/S.h\""
  "src/core/base/B.h|#include \"core/script/S.h\"")

layer_case(last_marker clean "src/core/base/Marker.h|#pragma once")

report_cases(16 "Layer check")
