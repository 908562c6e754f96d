# Fails unless a build whose flags chose no kind of protection carries every
# flag of the project's: the hardening and the path maps on each of main.cpp's
# compile lines (fortification on those that optimise, by their last -O
# option, and on no other), the hardening and -static-pie on the link lines.
# PROCESSOR_FACTS, written by tests/CMakeLists.txt, gives CONTROL_FLOW_FLAG,
# the processor's control-flow protection, looked for unless empty.
#
#   cmake -D BUILD_DIR=... -D PROCESSOR_FACTS=... -P this

include(${PROCESSOR_FACTS})

file(STRINGS ${BUILD_DIR}/compile_commands.json commands
     REGEX "\"command\":.*main\\.cpp")
if(NOT commands)
  message(FATAL_ERROR "No compile line of main.cpp in ${BUILD_DIR}")
endif()
foreach(command IN LISTS commands)
  set(flags -fstack-protector-strong -fstack-clash-protection
            ${CONTROL_FLOW_FLAG} -ffile-prefix-map=)
  string(REGEX MATCHALL " -O[^ ]*" levels "${command}")
  list(POP_BACK levels level)
  if(level AND NOT level STREQUAL " -O0")
    list(APPEND flags -D_FORTIFY_SOURCE=3)
  elseif(command MATCHES "_FORTIFY_SOURCE")
    message(FATAL_ERROR "Fortified without optimisation: ${command}")
  endif()
  foreach(flag IN LISTS flags)
    # A flag that holds a path with spaces is quoted.
    if(NOT command MATCHES "[ \"]${flag}")
      message(FATAL_ERROR "${flag} is missing from: ${command}")
    endif()
  endforeach()
endforeach()

# The link lines, as Makefiles (link.txt) and Ninja (*.ninja) hold them.
file(GLOB_RECURSE link_files ${BUILD_DIR}/*link.txt ${BUILD_DIR}/*.ninja)
execute_process(COMMAND cat ${link_files} OUTPUT_VARIABLE links
                COMMAND_ERROR_IS_FATAL ANY)
foreach(flag -Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack -static-pie)
  if(NOT links MATCHES " ${flag}[ \n]")
    message(FATAL_ERROR "${flag} is on no link line:\n${links}")
  endif()
endforeach()
