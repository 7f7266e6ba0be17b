# write_case_tree(<folder> <file>...): a fresh source tree for one case of
# the layer tests. Each file is "path|line|line..."; "~" stands for ";",
# which would split the list.
function(write_case_tree tree)
  file(REMOVE_RECURSE "${tree}")
  foreach(file_and_lines IN LISTS ARGN)
    string(REPLACE "|" ";" lines "${file_and_lines}")
    list(POP_FRONT lines path)
    string(REPLACE ";" "\n" content "${lines}")
    string(REPLACE "~" ";" content "${content}")
    file(WRITE "${tree}/${path}" "${content}\n")
  endforeach()
endfunction()

# report_cases(<expected count> <what>): fails naming every case that went
# wrong, or when fewer cases ran than written (one stopped the run early).
function(report_cases expected what)
  if(NOT cases_run EQUAL expected)
    string(APPEND failures "ran ${cases_run} of ${expected} cases\n")
  endif()
  if(NOT failures STREQUAL "")
    message(FATAL_ERROR "${what} cases failed:\n${failures}")
  endif()
  message(STATUS "${what}: ${cases_run} cases as expected")
endfunction()
