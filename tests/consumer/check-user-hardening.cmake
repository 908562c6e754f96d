# Fails unless a build made with the opposite of each of this project's
# hardening flags (-fstack-protector-all -fno-stack-clash-protection
# -fcf-protection=none -D_FORTIFY_SOURCE=1; -z lazy -z norelro -z execstack)
# kept every one of them: none of the project's own flags is on its compile
# or link lines, and the files it made show the user's choices. The
# instructions looked for are x86-64's.
#
#   cmake -D BUILD_DIR=... -D LIBRARY=... [-D PROGRAM=...] -P this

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

file(READ ${BUILD_DIR}/compile_commands.json commands)
fail_if_matches(
  "${commands}"
  "( -fstack-protector-strong| -fstack-clash-protection| -fcf-protection=full| -D_FORTIFY_SOURCE=3)[^\n]*main\\.cpp"
  "The project's own flag overrides the user's")

# The link lines, as Makefiles (link.txt) and Ninja (*.ninja) hold them: the
# order of the user's and the target's flags differs between the two, so the
# files made can show the user's choice where the flag was added too.
file(GLOB_RECURSE link_files ${BUILD_DIR}/*link.txt ${BUILD_DIR}/*.ninja)
output_of(links cat ${link_files})
fail_if_matches("${links}" " -Wl,-z,(relro|now|noexecstack)[ \n]"
                "The project's own flag overrides the user's")

# A canary in a function with no array on its stack: -fstack-protector-all.
output_of(getbiggest objdump -d --disassemble=_Z10getBiggestiii ${LIBRARY})
if(NOT getbiggest MATCHES "%fs:0x28")
  message(FATAL_ERROR "getBiggest has no stack canary:\n${getbiggest}")
endif()
fail_if_matches("${getbiggest}" "endbr64" "getBiggest is marked for IBT")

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
