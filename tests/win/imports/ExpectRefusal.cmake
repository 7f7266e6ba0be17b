# Runs the import check on FILE and passes only when the check fails with
# a message naming EXPECTED (a DLL that is not part of Windows).
execute_process(COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${OBJDUMP} -DFILE=${FILE} -P ${CHECK}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
string(REGEX REPLACE "[ \r\n]+" " " said "${out}${err}")
if(status EQUAL 0)
  message(FATAL_ERROR "the import check accepted ${FILE}, which imports ${EXPECTED}")
endif()
if(NOT said MATCHES "imports DLLs that are not part of Windows: ${EXPECTED}")
  message(FATAL_ERROR "the import check refused ${FILE} without naming ${EXPECTED}: ${said}")
endif()
if(NOT EXISTS "${FILE}")
  message(FATAL_ERROR "the import check removed ${FILE} though it was not asked to")
endif()
