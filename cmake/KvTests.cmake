# How test programs become ctest tests. A GoogleTest program is started once
# as a whole, or once per suite, never once per test: every start costs a
# process (and under Wine a second or so), while a whole run of the unit
# tests takes seconds. --gtest_brief=1 prints only the failing tests, with
# their messages, so a failure still names its test.

# One ctest test that runs the whole program.
function(kv_add_gtest_program target)
  cmake_parse_arguments(arg "RUN_SERIAL" "LABEL;TIMEOUT" "" ${ARGN})
  add_test(NAME ${target} COMMAND ${target} --gtest_brief=1 --gtest_color=no)
  set_tests_properties(${target} PROPERTIES LABELS "${arg_LABEL}" TIMEOUT ${arg_TIMEOUT})
  if(arg_RUN_SERIAL)
    set_tests_properties(${target} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

# One ctest test per suite, found in the program's sources: each suite keeps
# a process of its own (for tests that start windows and other programs)
# without paying for a process per test. Parameterised suites run under
# their instantiation prefix, which the filter's "*/" takes.
function(kv_add_gtest_suites target)
  cmake_parse_arguments(arg "RUN_SERIAL" "LABEL;TIMEOUT" "" ${ARGN})
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  set(suites "")
  foreach(source IN LISTS sources)
    if(NOT IS_ABSOLUTE ${source})
      set(source ${folder}/${source})
    endif()
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(STRINGS ${source} lines REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST)\\(")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[A-Z_]+\\(([A-Za-z0-9_]+),.*" "\\1" suite "${line}")
      list(APPEND suites ${suite})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  foreach(suite IN LISTS suites)
    set(name ${target}.${suite})
    add_test(NAME ${name}
             COMMAND ${target} --gtest_brief=1 --gtest_color=no
                     "--gtest_filter=${suite}.*:*/${suite}.*:${suite}/*")
    set_tests_properties(${name} PROPERTIES LABELS "${arg_LABEL}" TIMEOUT ${arg_TIMEOUT})
    if(arg_RUN_SERIAL)
      set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
    endif()
  endforeach()
endfunction()

# Test programs are compiled at -O1: they do not ship, and -O2 costs them a
# third more compile time (GoogleTest's macros). The code under test keeps
# the tree's own optimisation.
function(kv_test_code)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE -O1)
  endforeach()
endfunction()

# A benchmark run once in its short mode (--short): the test run then fails
# when a benchmark no longer builds or runs. Its figures are not looked at.
function(kv_add_bench_smoke target)
  cmake_parse_arguments(arg "RUN_SERIAL" "" "" ${ARGN})
  add_test(NAME ${target}.short COMMAND ${target} --short)
  set_tests_properties(${target}.short PROPERTIES LABELS bench TIMEOUT 300)
  if(arg_RUN_SERIAL)
    set_tests_properties(${target}.short PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()
