# The program's version comes from the file VERSION: a number with three
# decimals ("2012.934"). It feeds the generated header KorvaneVersion.h (the
# core, the resource script and the data service read it) and the packages.
file(STRINGS ${PROJECT_SOURCE_DIR}/VERSION KV_VERSION LIMIT_COUNT 1)
if(NOT KV_VERSION MATCHES "^([0-9]+)\\.([0-9][0-9][0-9])$")
  message(FATAL_ERROR "VERSION holds '${KV_VERSION}': expected a number with three decimals, "
                      "such as 2012.934")
endif()
set(KV_VERSION_MAJOR ${CMAKE_MATCH_1})
# Without leading zeros: the resource compiler would read "034" as octal.
math(EXPR KV_VERSION_MINOR "${CMAKE_MATCH_2}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/VERSION)
set(KV_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/cmake/KorvaneVersion.h.in
               ${KV_GENERATED_DIR}/KorvaneVersion.h @ONLY)
