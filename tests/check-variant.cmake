# cmake -D FACT=NAME -D STATED=VALUE [-D ...] -P check-variant.cmake: finds
# one fact of what the build made, in the files it made, and fails unless it
# is what the preset states. Every fact has as many values as a preset may
# state, so that the dev build's statement (GCC, Release, no sanitizers, a
# static library and program, x86-64) is checked as much as a variant's.
# What each fact is read from: see the branches below; READELF, PROGRAM,
# LIBRARY, TESTS (a test program that links the library), OBJECTS (the
# library's objects) and BUILT (a fact that configure recorded) are given,
# and VARIANT, the preset's name.

cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED STATED)
  message(FATAL_ERROR "The preset ${VARIANT} states no BIGGEST_SMALLEST_EXPECT_${FACT}")
endif()

# readelf(OUT OPTION... FILE): readelf's output, failing where it cannot read.
function(readelf out)
  execute_process(COMMAND ${READELF} ${ARGN} OUTPUT_VARIABLE output
                  ERROR_VARIABLE error RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "readelf ${ARGN} failed (${status}): ${error}")
  endif()
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

# sanitizers(OUT FILE): the sanitizers whose runtime FILE calls.
function(sanitizers out file)
  readelf(symbols -s -W ${file})
  set(found)
  if(symbols MATCHES " __asan_init\n")
    list(APPEND found address)
  endif()
  if(symbols MATCHES " __ubsan_handle_[a-z_]+(@[^\n]*)?\n")
    list(APPEND found undefined)
  endif()
  if(NOT found)
    set(found none)
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# processor(OUT FILE): the processor that FILE's code is for.
function(processor out file)
  readelf(header -h ${file})
  if(header MATCHES "Machine: +Advanced Micro Devices X86-64\n")
    set(${out} x86_64 PARENT_SCOPE)
  elseif(header MATCHES "Machine: +AArch64\n")
    set(${out} aarch64 PARENT_SCOPE)
  else()
    string(REGEX MATCH "Machine: +[^\n]*" machine "${header}")
    set(${out} "${machine}" PARENT_SCOPE)
  endif()
endfunction()

if(FACT STREQUAL "COMPILER")
  # The compiler names itself in the library's objects.
  readelf(comment -p .comment ${LIBRARY})
  if(comment MATCHES "clang version")
    set(built clang)
  elseif(comment MATCHES "GCC: ")
    set(built GCC)
  else()
    set(built "neither GCC nor clang: ${comment}")
  endif()
elseif(FACT STREQUAL "BUILD_TYPE")
  # The configuration that the tests run in, which must be one the preset
  # states (a multi-config preset states each that its workflow tests), and
  # which must have given the library the debug information it calls for.
  readelf(sections -S -W ${LIBRARY})
  set(has_debug_info OFF)
  if(sections MATCHES "\\.debug_info ")
    set(has_debug_info ON)
  endif()
  set(wants_debug_info OFF)
  if(BUILT MATCHES "^(Debug|RelWithDebInfo)$")
    set(wants_debug_info ON)
  endif()
  if(NOT has_debug_info STREQUAL wants_debug_info)
    message(FATAL_ERROR "${BUILT}: the library's debug information is ${has_debug_info}")
  endif()
  if(BUILT IN_LIST STATED)
    set(built "${STATED}")
  else()
    set(built "${BUILT}")
  endif()
elseif(FACT STREQUAL "SANITIZERS")
  # The runtimes that the program and the tests call, each the same.
  sanitizers(built ${PROGRAM})
  sanitizers(in_tests ${TESTS})
  if(NOT in_tests STREQUAL built)
    set(built "${built} in the program, ${in_tests} in the tests")
  endif()
elseif(FACT STREQUAL "LIBRARY")
  # The library's file, and what the tests that link it need at run time.
  file(READ ${LIBRARY} magic LIMIT 7 HEX)
  readelf(dynamic -d ${TESTS})
  set(linked_shared OFF)
  if(dynamic MATCHES "\\(NEEDED\\)[^\n]*\\[libbiggest-smallest\\.so")
    set(linked_shared ON)
  endif()
  # An archive starts with "!<arch>".
  if(magic STREQUAL "213c617263683e" AND NOT linked_shared)
    set(built static)
  elseif(LIBRARY MATCHES "\\.so(\\.[0-9]+)*$" AND linked_shared)
    set(built shared)
  else()
    set(built "${LIBRARY}, linked shared: ${linked_shared}")
  endif()
elseif(FACT STREQUAL "PROGRAM")
  # A dynamic program asks for the loader.
  readelf(headers -l -W ${PROGRAM})
  if(headers MATCHES "Requesting program interpreter")
    set(built dynamic)
  else()
    set(built static)
  endif()
elseif(FACT STREQUAL "PROCESSOR")
  # The processor of the program's and the tests' code, and what runs the
  # tests where the host cannot: the emulator that CTest runs them under.
  processor(built ${PROGRAM})
  processor(in_tests ${TESTS})
  if(NOT in_tests STREQUAL built)
    set(built "${built} in the program, ${in_tests} in the tests")
  endif()
  if(EMULATOR)
    list(GET EMULATOR 0 runner)
    get_filename_component(runner ${runner} NAME)
    string(APPEND built " under ${runner}")
    execute_process(COMMAND ${EMULATOR} ${TESTS} --gtest_list_tests OUTPUT_QUIET
                    ERROR_VARIABLE error RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      string(APPEND built ", which cannot run the tests (${status}): ${error}")
    endif()
  endif()
elseif(FACT STREQUAL "COVERAGE")
  # gcov's coverage needs both the notes that the compiler writes beside each
  # object and the counters in the code: either alone makes a report of
  # nothing.
  set(notes ON)
  foreach(object IN LISTS OBJECTS)
    string(REGEX REPLACE "\\.o(bj)?$" ".gcno" note ${object})
    if(NOT EXISTS ${note})
      set(notes OFF)
    endif()
  endforeach()
  readelf(symbols -s -W ${LIBRARY})
  set(counters OFF)
  # GCC's runtime, or clang's.
  if(symbols MATCHES " (__gcov_|llvm_gcda_)")
    set(counters ON)
  endif()
  if(notes AND counters)
    set(built ON)
  elseif(NOT notes AND NOT counters)
    set(built OFF)
  else()
    set(built "notes ${notes}, counters ${counters}")
  endif()
elseif(FACT STREQUAL "STANDARD_LIBRARY")
  # The standard library that the tests need at run time.
  readelf(dynamic -d ${TESTS})
  set(built)
  foreach(library libstdc++ libc++)
    string(REPLACE "+" "\\+" pattern ${library})
    if(dynamic MATCHES "\\(NEEDED\\)[^\n]*\\[${pattern}\\.so")
      list(APPEND built ${library})
    endif()
  endforeach()
elseif(FACT STREQUAL "LTO")
  # The library holds GCC's intermediate code.
  readelf(sections -S -W ${LIBRARY})
  if(sections MATCHES "\\.gnu\\.lto_")
    set(built ON)
  else()
    set(built OFF)
  endif()
elseif(FACT MATCHES "^(ALLOCATION_TRAP|BENCHMARKS_LINTED)$")
  # Facts that configure recorded.
  set(built "${BUILT}")
else()
  message(FATAL_ERROR "No such fact: ${FACT}")
endif()

if(NOT built STREQUAL STATED)
  message(FATAL_ERROR "${FACT}: the preset states ${STATED}, the build made ${built}")
endif()
message(STATUS "${FACT}: ${built}, as the preset states")
