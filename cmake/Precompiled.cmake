# Precompiled headers: the standard headers nearly every file includes (and, for the tests, the
# test framework's) are parsed once per target instead of once per file. carom_precompile(TARGET
# [HEADER...]) gives a target these and any further ones; CAROM_PCH=OFF leaves every file to
# include what it names. On by default for clang (the fuzz and browser builds) only: g++ 12
# reports warnings from inside the standard headers once they come from a precompiled header (its
# bounds checks on std::string, bogus there), and the g++ build's warnings are errors.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(CAROM_PCH_DEFAULT ON)
else()
  set(CAROM_PCH_DEFAULT OFF)
endif()
option(CAROM_PCH "Precompile the headers most files include" ${CAROM_PCH_DEFAULT})
set(CAROM_STD_PCH <algorithm> <cmath> <cstdint> <functional> <map> <memory> <optional> <stdexcept>
    <string> <string_view> <utility> <vector>)

function(carom_precompile target)
  if(CAROM_PCH)
    target_precompile_headers(${target} PRIVATE ${CAROM_STD_PCH} ${ARGN})
  endif()
endfunction()

# ccache reuses a result compiled with a precompiled header only when told to trust the header's
# macros and time stamps; without that every such file would miss the cache.
if(CAROM_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache" AND NOT CMAKE_CXX_COMPILER_LAUNCHER MATCHES "SLOPPINESS")
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
