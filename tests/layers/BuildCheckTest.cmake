# Builds a small project made with the layer functions of cmake/KvLayers.cmake
# (build-tree/CMakeLists.txt) once per case: an include that points down
# builds the program; one that points up fails the build with the check's
# message before the compiler sees the file that holds it. The file that
# holds it carries an #error, so a compiler that reached it would say so.
# A case names its files as write_case_tree (CaseTree.cmake) takes them.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/CaseTree.cmake)

set(failures "")
set(cases_run 0)

function(build_case name expect)
  set(tree "${KV_WORK_DIR}/${name}")
  write_case_tree("${tree}" ${ARGN})
  file(COPY "${CMAKE_CURRENT_LIST_DIR}/build-tree/CMakeLists.txt" DESTINATION "${tree}")
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${tree} -B ${tree}/build -G ${KV_GENERATOR}
                          -DCMAKE_CXX_COMPILER=${KV_CXX_COMPILER} -DKV_SOURCE_DIR=${KV_SOURCE_DIR}
                  RESULT_VARIABLE configured OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 120)
  if(NOT configured EQUAL 0)
    set(failures "${failures}${name}: the project did not configure: ${out}\n" PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${tree}/build
                  RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 300)
  string(REGEX REPLACE "\n *" " " flat "${out}")
  if(flat MATCHES "compiled although")
    set(failures "${failures}${name}: the compiler reached the wrong-way file: ${flat}\n"
        PARENT_SCOPE)
  elseif(expect STREQUAL "builds")
    if(NOT built EQUAL 0 OR NOT EXISTS "${tree}/build/program${CMAKE_EXECUTABLE_SUFFIX}")
      set(failures "${failures}${name}: expected the program to build, got (${built}) ${flat}\n"
          PARENT_SCOPE)
    endif()
  elseif(built EQUAL 0)
    set(failures "${failures}${name}: expected the build to fail with '${expect}', it built\n"
        PARENT_SCOPE)
  elseif(NOT flat MATCHES "${expect}")
    set(failures "${failures}${name}: expected '${expect}', got ${flat}\n" PARENT_SCOPE)
  endif()
  math(EXPR n "${cases_run} + 1")
  set(cases_run ${n} PARENT_SCOPE)
endfunction()

set(main "main.cpp|#include \"core/script/Words.h\"|int main() { return Words()~ }")
set(words "src/core/script/Words.h|#pragma once|int Words()~")

build_case(points_down builds
  "src/core/base/Text.h|#pragma once|int Text()~"
  "src/core/base/Text.cpp|#include \"core/base/Text.h\"|int Text() { return 0~ }"
  "${words}"
  "src/core/script/Words.cpp|#include \"core/script/Words.h\"|#include \"core/base/Text.h\"|int Words() { return Text()~ }"
  "${main}")

build_case(points_up
  "src/core/base/Text.cpp:1: core/base may not include \"core/script/Words.h\" \\(core/script\\)"
  "src/core/base/Text.h|#pragma once|int Text()~"
  "src/core/base/Text.cpp|#include \"core/script/Words.h\"|#error compiled although an include points the wrong way"
  "${words}"
  "src/core/script/Words.cpp|#include \"core/script/Words.h\"|int Words() { return 0~ }"
  "${main}")

report_cases(2 "Layer build")
