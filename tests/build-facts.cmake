# What the build made, as the top level decided it: program_is_static and
# instrumentation. Coverage, profiling, sanitizers and tracing add code of
# their own; coverage and profiling also write files at exit.
foreach(kind IN ITEMS sanitizers coverage profiling tracing)
  set(${kind} OFF)
  if(kind IN_LIST instrumentation)
    set(${kind} ON)
  endif()
endforeach()
get_target_property(ipo biggest-smallest_functions INTERPROCEDURAL_OPTIMIZATION)
set(library_is_lto OFF)
if(ipo OR "lto" IN_LIST instrumentation)
  set(library_is_lto ON)
endif()
set(profiled OFF)
if(coverage OR profiling)
  set(profiled ON)
endif()
set(instrumented OFF)
if(profiled OR sanitizers OR tracing)
  set(instrumented ON)
endif()

# The words of the compile lines: the compiler's flags, and those of the
# build type or of each configuration.
set(compile_words)
biggest_smallest_user_flag_words(compile_words "${CMAKE_CXX_FLAGS}")
foreach(config IN LISTS CMAKE_BUILD_TYPE CMAKE_CONFIGURATION_TYPES)
  string(TOUPPER "${config}" config)
  biggest_smallest_user_flag_words(compile_words "${CMAKE_CXX_FLAGS_${config}}")
endforeach()

# The sanitizers that the flags ask for, the last word on each winning:
# the runtimes that the build must hold, and the death tests' cases.
set(asked_sanitizers)
foreach(word IN LISTS compile_words)
  if(word MATCHES "^-f(no-)?sanitize=(.*)$")
    string(REPLACE "," ";" named "${CMAKE_MATCH_2}")
    foreach(sanitizer address undefined)
      if(sanitizer IN_LIST named AND CMAKE_MATCH_1)
        list(REMOVE_ITEM asked_sanitizers ${sanitizer})
      elseif(sanitizer IN_LIST named)
        list(APPEND asked_sanitizers ${sanitizer})
      endif()
    endforeach()
  endif()
endforeach()
list(REMOVE_DUPLICATES asked_sanitizers)
list(SORT asked_sanitizers)
if(NOT asked_sanitizers)
  set(asked_sanitizers none)
endif()

set(toolchain_applies_every_kind OFF)
# What the hardening looks like on the processor that the toolchain targets,
# the one place that knows processors; the checks and binary_test take it
# from here: the processor's name as readelf names it, the control-flow
# protection's flag and the user's flag that turns it off, the marking it
# leaves in an object's notes, the instruction it puts at a function's
# entry, what a stack canary is read from, and whether the toolchain applies
# every kind of protection (GCC and Clang on x86-64, GCC on AArch64), where
# some cannot be seen in the binaries (stack clash protection with no frame
# larger than a page; a linker's default of RELRO and a non-executable
# stack). On another processor they are empty, and what needs them is not
# checked.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  set(processor x86_64)
  set(control_flow_flag -fcf-protection=full)
  set(control_flow_off -fcf-protection=none)
  set(control_flow_marking "x86 feature: IBT, SHSTK")
  set(control_flow_entry endbr64)
  set(stack_canary "%fs:0x28")
  set(toolchain_applies_every_kind ON)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  set(processor aarch64)
  set(control_flow_flag -mbranch-protection=standard)
  set(control_flow_off -mbranch-protection=none)
  set(control_flow_marking "AArch64 feature: BTI, PAC")
  set(control_flow_entry "bti.c")
  set(stack_canary __stack_chk_guard)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(toolchain_applies_every_kind ON)
  endif()
else()
  set(processor ${CMAKE_SYSTEM_PROCESSOR})
  foreach(name control_flow_flag control_flow_off control_flow_marking
               control_flow_entry stack_canary)
    set(${name})
  endforeach()
  message(STATUS "The tests know no hardening of ${CMAKE_SYSTEM_PROCESSOR}: "
                 "they check no processor's own instructions or flags")
endif()
# The binary tests read with GNU objdump, the target's own where it has one,
# as llvm-objdump (CMake's choice with clang) lacks some of its options.
find_program(BIGGEST_SMALLEST_OBJDUMP NAMES ${CMAKE_LIBRARY_ARCHITECTURE}-objdump objdump)
# Written once for consumer/check-*.cmake, which include it.
set(processor_facts ${CMAKE_CURRENT_BINARY_DIR}/processor-facts.cmake)
file(CONFIGURE OUTPUT ${processor_facts} @ONLY CONTENT [[
set(OBJDUMP "@BIGGEST_SMALLEST_OBJDUMP@")
set(CONTROL_FLOW_FLAG "@control_flow_flag@")
set(CONTROL_FLOW_ENTRY "@control_flow_entry@")
]])
