# What ships must start on a clean Windows: after every link of a shipped
# file its import table is checked against the DLLs of the system, and the
# build fails naming any other.
function(kv_check_system_imports target)
  if(NOT CMAKE_OBJDUMP)
    message(FATAL_ERROR "kv_check_system_imports: no objdump found for this toolchain")
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DFILE=$<TARGET_FILE:${target}>
            -DREMOVE_ON_FAILURE=ON
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckSystemImports.cmake
    COMMENT "Checking that $<TARGET_FILE_NAME:${target}> imports only system DLLs"
    VERBATIM)
endfunction()
