# Other projects that use the functions (tests/consumer), built and run for
# real with this build's compiler and generator, in the configuration under
# test: as a subproject under the settings that parents and packagers pass,
# and against installs, static and shared, through find_package and
# pkg-config.

# Builds another project, then runs its ctest.
function(add_build_and_test name source_dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "OPTIONS;TEST_COMMAND")
  add_test(
    NAME ${name}
    COMMAND
      ${CMAKE_CTEST_COMMAND} --build-and-test ${source_dir}
      ${CMAKE_CURRENT_BINARY_DIR}/${name}/$<CONFIG> --build-generator
      ${CMAKE_GENERATOR} --build-config $<CONFIG> --build-options --fresh
      -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER} -DCMAKE_BUILD_TYPE=$<CONFIG>
      ${arg_OPTIONS} --test-command ${arg_TEST_COMMAND})
endfunction()

function(add_consumer_test name)
  add_build_and_test(
    Consumer.${name} ${CMAKE_CURRENT_SOURCE_DIR}/consumer
    OPTIONS ${ARGN}
    TEST_COMMAND ${CMAKE_CTEST_COMMAND} --output-on-failure -C $<CONFIG>)
  # Only the consumer's own two tests run: none of this project's came along.
  set_tests_properties(
    Consumer.${name} PROPERTIES PASS_REGULAR_EXPRESSION
                                "100% tests passed, 0 tests failed out of 2")
endfunction()

# As a subproject, under each setting; the consumer checks that this project
# left its cache, its tests and its install as they were.
set(subproject -DBIGGEST_SMALLEST_SOURCE_DIR=${PROJECT_SOURCE_DIR})
add_consumer_test(Subproject ${subproject})
add_consumer_test(Subproject.Coverage ${subproject} -DCMAKE_CXX_FLAGS=--coverage)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_consumer_test(
    Subproject.SourceBasedCoverage ${subproject}
    "-DCMAKE_CXX_FLAGS=-fprofile-instr-generate -fcoverage-mapping")
endif()
add_consumer_test(Subproject.Profiling ${subproject} -DCMAKE_CXX_FLAGS=-pg)
add_consumer_test(Subproject.StackProtectorAll ${subproject}
                  -DCMAKE_CXX_FLAGS=-fstack-protector-all)
add_consumer_test(Subproject.InstrumentFunctions ${subproject}
                  -DCMAKE_CXX_FLAGS=-finstrument-functions)
add_consumer_test(Subproject.ControlFlowProtection ${subproject}
                  -DCMAKE_CXX_FLAGS=-fcf-protection=full)
add_consumer_test(
  Subproject.Sanitizers ${subproject}
  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all")
add_consumer_test(Subproject.InterproceduralOptimization ${subproject}
                  -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON)
add_consumer_test(Subproject.LtoFlagAndPositionIndependentCode ${subproject}
                  -DCMAKE_CXX_FLAGS=-flto -DCMAKE_POSITION_INDEPENDENT_CODE=ON)
add_consumer_test(Subproject.SharedLibrary ${subproject} -DBUILD_SHARED_LIBS=ON)
# A parent that installs and exports a library of its own linking the
# functions: it installs this project's library and package files, not the
# program.
add_consumer_test(Subproject.ExportingParent ${subproject}
                  -DBIGGEST_SMALLEST_INSTALL=ON -DCONSUMER_EXPORTS_LIBRARY=ON)

# A consumer of an instrumented library needs the sanitizer runtime too.
if(BIGGEST_SMALLEST_SANITIZE)
  list(JOIN sanitizer_flags " " consumer_flags)
endif()

# Against an install: find_package and pkg-config.
function(add_installed_consumer_tests suffix prefix fixture)
  add_consumer_test(FindPackage${suffix} -DCMAKE_PREFIX_PATH=${prefix}
                    "-DCMAKE_CXX_FLAGS=${consumer_flags}")

  # pkg-config names the real library directory, which it can recognise as a
  # system one. Exit status 77 marks the test skipped where pkg-config is
  # missing.
  set(name Consumer.PkgConfig${suffix})
  set(libdir ${prefix}/${CMAKE_INSTALL_LIBDIR})
  add_test(
    NAME ${name}
    COMMAND
      sh -c "set -e
             command -v pkg-config >/dev/null || exit 77
             compiler=$0 source=$1 program=$2 libdir=$3
             test \"$(pkg-config --variable=libdir biggest-smallest)\" = \"$libdir\"
             eval \"set -- $(pkg-config --libs biggest-smallest)\"
             \"$compiler\" ${consumer_flags} \"$source\" -o \"$program\" \"$@\"
             \"$program\""
      ${CMAKE_CXX_COMPILER} ${CMAKE_CURRENT_SOURCE_DIR}/consumer/consumer.cpp
      ${CMAKE_CURRENT_BINARY_DIR}/${name}-$<CONFIG> ${libdir})
  set_tests_properties(
    ${name} PROPERTIES ENVIRONMENT
                       "PKG_CONFIG_PATH=${libdir}/pkgconfig;LD_LIBRARY_PATH=${libdir}"
                       SKIP_RETURN_CODE 77)
  set_tests_properties(Consumer.FindPackage${suffix} ${name}
                       PROPERTIES FIXTURES_REQUIRED ${fixture})
endfunction()

include(GNUInstallDirs)
if(BIGGEST_SMALLEST_INSTALL)
  set(install_prefix ${CMAKE_CURRENT_BINARY_DIR}/install/$<CONFIG>)
  add_test(NAME Install COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR}
                                --prefix ${install_prefix} --config $<CONFIG>)
  set_tests_properties(Install PROPERTIES FIXTURES_SETUP installed)
  add_installed_consumer_tests("" ${install_prefix} installed)
endif()

# This project built as a shared library, then installed.
set(shared_prefix ${CMAKE_CURRENT_BINARY_DIR}/install-shared/$<CONFIG>)
add_build_and_test(
  InstallShared ${PROJECT_SOURCE_DIR}
  OPTIONS -DBUILD_SHARED_LIBS=ON "-DCMAKE_CXX_FLAGS=${consumer_flags}"
          -DBIGGEST_SMALLEST_STATIC=$<BOOL:${BIGGEST_SMALLEST_STATIC}>
  TEST_COMMAND ${CMAKE_COMMAND} --install
               ${CMAKE_CURRENT_BINARY_DIR}/InstallShared/$<CONFIG> --prefix
               ${shared_prefix} --config $<CONFIG>)
set_tests_properties(InstallShared PROPERTIES FIXTURES_SETUP installed-shared)
add_installed_consumer_tests(.Shared ${shared_prefix} installed-shared)
