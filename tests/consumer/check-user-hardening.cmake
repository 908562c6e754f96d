# Fails unless a build made with the opposite of this project's hardening
# flags (-fstack-protector-all, the processor's control-flow protection
# turned off; -z lazy -z norelro -z execstack) shows the user's choices in
# the files it made, whatever the project's flags that came before them.
# PROCESSOR_FACTS, written by tests/CMakeLists.txt, gives the processor's
# own: CONTROL_FLOW_ENTRY, a regular expression for the instruction that
# control-flow protection puts at a function's entry, looked for unless
# empty; and OBJDUMP, the toolchain's.
#
#   cmake -D LIBRARY=... [-D PROGRAM=...] -D PROCESSOR_FACTS=... -P this

include(${PROCESSOR_FACTS})

function(output_of variable)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE output
                  COMMAND_ERROR_IS_FATAL ANY)
  set(${variable} "${output}" PARENT_SCOPE)
endfunction()

function(fail_if_matches text regex what)
  if(text MATCHES "${regex}")
    message(FATAL_ERROR "${what}: ${CMAKE_MATCH_0}")
  endif()
endfunction()

# A canary in a function with no array on its stack: -fstack-protector-all.
# The call made when it is found changed shows it on every processor, in an
# object (its relocation) and in a linked library (its PLT entry) alike.
# (llvm-objdump, clang's, has no --disassemble=SYMBOL: the function is cut
# out of the whole listing, up to the blank line after it.)
output_of(disassembly ${OBJDUMP} -d -r ${LIBRARY})
string(REGEX MATCH "<_Z10getBiggestiii>:\n([^\n]+\n)*" getbiggest "${disassembly}")
if(NOT getbiggest MATCHES "__stack_chk_fail")
  message(FATAL_ERROR "getBiggest has no stack canary:\n${getbiggest}")
endif()
if(CONTROL_FLOW_ENTRY)
  fail_if_matches("${getbiggest}" "${CONTROL_FLOW_ENTRY}"
                  "getBiggest is marked for control-flow protection")
endif()

# What the linker made of the user's -z lazy, norelro and execstack.
foreach(file IN ITEMS ${PROGRAM} ${LIBRARY})
  if(file MATCHES "\\.a$")
    continue()
  endif()
  output_of(elf readelf -d -l -W ${file})
  fail_if_matches("${elf}" "BIND_NOW|FLAGS[^\n]*NOW" "${file} binds at start-up")
  fail_if_matches("${elf}" "GNU_RELRO" "${file} has RELRO")
  if(NOT elf MATCHES "GNU_STACK[^\n]*RWE")
    message(FATAL_ERROR "${file} has no executable stack:\n${elf}")
  endif()
endforeach()
