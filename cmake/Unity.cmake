# Unity builds (CMAKE_UNITY_BUILD, as the ci preset and scripts/test.sh build): each target's
# sources compiled as one file, so the headers and the templates they share are compiled once per
# target. Names internal to a source (unnamed namespaces, statics) are therefore unique within
# their target. carom_unity_parts(TARGET N) cuts one of the largest targets into N unity files
# instead, so that on two cores its parts compile side by side rather than last and alone.
function(carom_unity_parts target parts)
  if(NOT CMAKE_UNITY_BUILD OR NOT "${CMAKE_UNITY_BUILD_BATCH_SIZE}" STREQUAL "0")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  math(EXPR batch "(${count} + ${parts} - 1) / ${parts}")
  set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${batch})
endfunction()

# The fuzz build compiles the programs that are not fuzzed (the game's, the lab's, the tools') only
# for clang's warnings, which do not depend on the optimisation level: at -O0 they cost less.
function(carom_warnings_only target)
  if(CAROM_FUZZ)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()
