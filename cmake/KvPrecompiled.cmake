# Precompiled headers: the headers most files of a group of targets include,
# parsed once per group instead of once per file. A group shares one header
# (REUSE_FROM), so its targets must compile with the same flags; where one
# does not, GCC quietly parses the headers itself (clang refuses, so the
# groups below keep to targets whose flags match).
option(KV_PRECOMPILED_HEADERS "Share precompiled headers across targets" ON)

# The standard headers the core and the server use most.
set(KV_PCH_STANDARD <algorithm> <array> <cstddef> <cstdint> <functional> <memory> <optional>
                    <string> <string_view> <utility> <vector>)

# kv_precompile(<donor> HEADERS <header>... [REUSED_BY <target>...]): the
# donor precompiles the headers; each target of REUSED_BY uses its result.
function(kv_precompile donor)
  if(NOT KV_PRECOMPILED_HEADERS)
    return()
  endif()
  cmake_parse_arguments(arg "" "" "HEADERS;REUSED_BY" ${ARGN})
  target_precompile_headers(${donor} PRIVATE ${arg_HEADERS})
  foreach(target IN LISTS arg_REUSED_BY)
    target_precompile_headers(${target} REUSE_FROM ${donor})
  endforeach()
endfunction()
