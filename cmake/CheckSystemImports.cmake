# Fails when a file imports a DLL that a clean Windows does not have.
# Wine brings its own copies of libraries such as zlib1.dll, so a program
# that depends on one still starts under Wine; only the import table tells.
#
#   cmake -DOBJDUMP=<objdump> -DFILE=<exe or dll> [-DREMOVE_ON_FAILURE=ON]
#         -P CheckSystemImports.cmake
#
# REMOVE_ON_FAILURE deletes the file it refuses, so that a refused link
# leaves nothing behind that a later build or a copy could take for good.
cmake_minimum_required(VERSION 3.25)

# DLLs that every supported Windows carries in its system folder.
set(system_dlls
  advapi32.dll comctl32.dll comdlg32.dll gdi32.dll imm32.dll kernel32.dll
  msimg32.dll msvcrt.dll ole32.dll oleaut32.dll shell32.dll shlwapi.dll
  user32.dll uxtheme.dll version.dll winmm.dll ws2_32.dll)

if(NOT OBJDUMP OR NOT FILE)
  message(FATAL_ERROR "CheckSystemImports: OBJDUMP and FILE are required")
endif()
execute_process(COMMAND "${OBJDUMP}" -p "${FILE}"
                OUTPUT_VARIABLE dump ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "CheckSystemImports: ${OBJDUMP} could not read ${FILE}: ${errors}")
endif()

string(REGEX MATCHALL "DLL Name: [^\r\n]+" entries "${dump}")
if(NOT entries)
  message(FATAL_ERROR "CheckSystemImports: no import table found in ${FILE}")
endif()
set(foreign "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^DLL Name: " "" dll "${entry}")
  string(STRIP "${dll}" dll)
  string(TOLOWER "${dll}" key)
  # The API sets of the universal C runtime are part of the system too.
  if(NOT key IN_LIST system_dlls AND NOT key MATCHES "^api-ms-win-")
    list(APPEND foreign "${dll}")
  endif()
endforeach()
if(foreign)
  get_filename_component(name "${FILE}" NAME)
  list(JOIN foreign ", " foreign)
  if(REMOVE_ON_FAILURE)
    file(REMOVE "${FILE}")
  endif()
  message(FATAL_ERROR "${name} imports DLLs that are not part of Windows: ${foreign}. "
                      "Link them statically or ship them and add them to the check.")
endif()
