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
