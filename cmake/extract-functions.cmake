# Copies getBiggest and getSmallest out of the program's object into OUTPUT,
# and fails unless the copy defines both functions and no main.
#
#   cmake -D OBJCOPY=... -D NM=... -D INPUT=main.o -D OUTPUT=functions.o -P this

set(functions _Z10getBiggestiii _Z11getSmallestiii)

function(fail reason)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "Cannot take the functions from ${INPUT}: ${reason}")
endfunction()

# An LTO object holds compiler bytecode: LLVM's starts with "BC", GCC's keeps
# it in .gnu.lto_ sections.
file(READ ${INPUT} magic LIMIT 4 HEX)
file(STRINGS ${INPUT} gcc_lto REGEX "\\.gnu\\.lto_" LIMIT_COUNT 1)
if(magic STREQUAL "4243c0de" OR gcc_lto)
  fail("it was compiled with LTO; build main.cpp with -fno-lto")
endif()

set(keep --only-section=.note.GNU-stack)
foreach(function IN LISTS functions)
  list(APPEND keep --only-section=.text.${function})
endforeach()
execute_process(
  COMMAND ${OBJCOPY} ${keep} ${INPUT} ${OUTPUT}
  RESULT_VARIABLE status
  ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  # A relocation to a section left behind means the functions refer to more
  # of the object, as instrumentation for coverage or sanitizers does.
  fail("objcopy failed (is main.cpp compiled with instrumentation?): ${error}")
endif()

execute_process(
  COMMAND ${NM} --defined-only ${OUTPUT}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE symbols
  ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  fail("nm failed: ${error}")
endif()
foreach(function IN LISTS functions)
  if(NOT symbols MATCHES " T ${function}\n")
    fail("${function} is not defined in a section of its own; build main.cpp "
         "with -ffunction-sections")
  endif()
endforeach()
if(symbols MATCHES " main\n")
  fail("the copy still holds main")
endif()
