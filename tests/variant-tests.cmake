# What the build is, as its settings resolve (a preset's flags, options and
# toolchain, or the user's own), checked in the files that it made
# (check-variant.cmake). add_variant_test(NAME FACT EXPECTED [-D VAR=VALUE...])
# adds Variant.NAME, which gives check-variant.cmake the files it reads and
# the other -D options. Where a preset loses what it is for, the test of that
# instrument skips, and in CI an undeclared skip fails.
function(add_variant_test name fact expected)
  string(REPLACE ";" "$<SEMICOLON>" expected "${expected}")
  add_test(
    NAME Variant.${name}
    COMMAND
      ${CMAKE_COMMAND} -D FACT=${fact} "-D EXPECTED=${expected}" -D READELF=${CMAKE_READELF}
      -D PROGRAM=$<TARGET_FILE:biggest-smallest>
      -D LIBRARY=$<TARGET_FILE:biggest-smallest_functions>
      "-D OBJECTS=$<TARGET_OBJECTS:biggest-smallest_functions>"
      -D TESTS=$<TARGET_FILE:functions_test> ${ARGN} -P
      ${CMAKE_CURRENT_SOURCE_DIR}/check-variant.cmake)
  set_tests_properties(Variant.${name} PROPERTIES LABELS fast)
endfunction()

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(compiler GCC)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(compiler clang)
else()
  set(compiler ${CMAKE_CXX_COMPILER_ID})
endif()
add_variant_test(Compiler COMPILER ${compiler})
# The library holds debug information where the configuration's flags ask
# for it: the last -g option of the compiler's flags and the configuration's,
# unless that is -g0.
set(debug_info)
foreach(config IN LISTS CMAKE_BUILD_TYPE CMAKE_CONFIGURATION_TYPES)
  string(TOUPPER "${config}" upper)
  set(words)
  biggest_smallest_user_flag_words(words "${CMAKE_CXX_FLAGS}" "${CMAKE_CXX_FLAGS_${upper}}")
  set(asked OFF)
  foreach(word IN LISTS words)
    if(word MATCHES "^-g(gdb|dwarf)?(-?[0-9])?$")
      set(asked ON)
      if(word STREQUAL "-g0")
        set(asked OFF)
      endif()
    endif()
  endforeach()
  string(APPEND debug_info "$<$<CONFIG:${config}>:${asked}>")
endforeach()
add_variant_test(DebugInformation DEBUG_INFO "${debug_info}")

add_variant_test(Sanitizers SANITIZERS "${asked_sanitizers}")

add_variant_test(
  Library LIBRARY
  $<IF:$<STREQUAL:$<TARGET_PROPERTY:biggest-smallest_functions,TYPE>,SHARED_LIBRARY>,shared,static>)
add_variant_test(Program PROGRAM $<IF:$<BOOL:${program_is_static}>,static,dynamic>)

add_variant_test(Processor PROCESSOR ${processor})
# A cross build's tests run under its emulator; a build for the host has none.
add_variant_test(Emulator EMULATOR ON
                 "-D EMULATOR=$<TARGET_PROPERTY:functions_test,CROSSCOMPILING_EMULATOR>")
skip_where_said(Variant.Emulator "built for the host, which runs the tests itself")

add_variant_test(Coverage COVERAGE ${coverage})

set(standard_library libstdc++)
foreach(word IN LISTS compile_words)
  if(word MATCHES "^-stdlib=(.*)$")
    set(standard_library ${CMAKE_MATCH_1})
  endif()
endforeach()
add_variant_test(StandardLibrary STANDARD_LIBRARY ${standard_library})
add_variant_test(InterproceduralOptimization LTO ${library_is_lto}
                 -D COMPILER=${compiler})

# clang-tidy, where the build runs it, lints everything, the benchmarks
# among it.
if(CMAKE_CXX_CLANG_TIDY)
  set(benchmarks_linted OFF)
  if(TARGET functions_bench)
    get_target_property(bench_tidy functions_bench CXX_CLANG_TIDY)
    if(bench_tidy)
      set(benchmarks_linted ON)
    endif()
  endif()
  add_variant_test(BenchmarksLinted BENCHMARKS_LINTED ON -D BUILT=${benchmarks_linted})
  skip_where_said(Variant.BenchmarksLinted "the benchmarks are not built (BIGGEST_SMALLEST_BENCH=OFF)")
endif()

# A build other than the one asked for fails its test: here, the other way of
# linking the program.
add_failure_test(
  Variant.FailsWhereTheBuildIsNotWhatItAsks "PROGRAM: asked for $<IF:$<BOOL:${program_is_static}>,dynamic,static>, the build made"
  ${CMAKE_COMMAND} -D FACT=PROGRAM -D EXPECTED=$<IF:$<BOOL:${program_is_static}>,dynamic,static>
  -D READELF=${CMAKE_READELF} -D PROGRAM=$<TARGET_FILE:biggest-smallest> -P
  ${CMAKE_CURRENT_SOURCE_DIR}/check-variant.cmake)
set_tests_properties(Variant.FailsWhereTheBuildIsNotWhatItAsks PROPERTIES LABELS fast)
