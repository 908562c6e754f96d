# Fails unless a build whose flags chose no kind of protection carries every
# flag of the project's: the hardening and the path maps on each of main.cpp's
# compile lines (fortification on those that optimise, by their last -O
# option, and on no other), the hardening and -static-pie on the link lines.
# With -D HARDENED=OFF (a build with BIGGEST_SMALLEST_HARDEN=OFF), fails
# unless no hardening is on any of them, the path maps and -static-pie still
# being there. PROCESSOR_FACTS, written by tests/CMakeLists.txt, gives
# CONTROL_FLOW_FLAG, the processor's control-flow protection, looked for
# unless empty.
#
#   cmake -D BUILD_DIR=... -D PROCESSOR_FACTS=... [-D HARDENED=OFF] -P this

include(${PROCESSOR_FACTS})
if(NOT DEFINED HARDENED)
  set(HARDENED ON)
endif()

file(STRINGS ${BUILD_DIR}/compile_commands.json commands
     REGEX "\"command\":.*main\\.cpp")
if(NOT commands)
  message(FATAL_ERROR "No compile line of main.cpp in ${BUILD_DIR}")
endif()
foreach(command IN LISTS commands)
  set(flags -fstack-protector-strong -fstack-clash-protection ${CONTROL_FLOW_FLAG})
  string(REGEX MATCHALL " -O[^ ]*" levels "${command}")
  list(POP_BACK levels level)
  if(level AND NOT level STREQUAL " -O0" AND HARDENED)
    list(APPEND flags -D_FORTIFY_SOURCE=3)
  elseif(command MATCHES "_FORTIFY_SOURCE")
    message(FATAL_ERROR "Fortified without optimisation or hardening: ${command}")
  endif()
  if(NOT HARDENED)
    foreach(flag IN LISTS flags)
      if(command MATCHES "[ \"]${flag}[ \"]")
        message(FATAL_ERROR "${flag} is on: ${command}")
      endif()
    endforeach()
    set(flags)
  endif()
  foreach(flag IN LISTS flags ITEMS -ffile-prefix-map=)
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
set(flags "-z relro" "-z now" "-z noexecstack")
if(NOT HARDENED)
  foreach(flag IN LISTS flags)
    if(links MATCHES " ${flag}[ \n]")
      message(FATAL_ERROR "${flag} is on a link line:\n${links}")
    endif()
  endforeach()
  set(flags)
endif()
foreach(flag IN LISTS flags ITEMS -static-pie)
  if(NOT links MATCHES " ${flag}[ \n]")
    message(FATAL_ERROR "${flag} is on no link line:\n${links}")
  endif()
endforeach()
