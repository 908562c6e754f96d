# Other projects that use the functions (tests/consumer), built and run for
# real with this build's compiler and generator, in the configuration under
# test: as a subproject under the settings that parents and packagers pass,
# and against installs, static and shared, through find_package and
# pkg-config.

# add_consumer_test(NAME OPTION...): the consumer built with OPTIONs; its
# own suite must pass whole, as its summary says: "tests passed" alone is
# also said of a suite of which some fail. Only the consumer's own tests run:
# none of this project's came along.
set(consumer_suite_passed "100% tests passed, 0 tests failed out of [1-9]")
function(add_consumer_test name)
  expect_outcome(suite succeeds "${consumer_suite_passed}" ${CMAKE_CTEST_COMMAND}
                 --output-on-failure -C $<CONFIG>)
  add_build_and_test(
    Consumer.${name} ${CMAKE_CURRENT_SOURCE_DIR}/consumer
    OPTIONS ${ARGN}
    TEST_COMMAND ${suite})
endfunction()

# As a subproject, under each setting; the consumer checks that this project
# left its cache, its tests and its install as they were.
# add_subproject_test(NAME OPTION...): Consumer.NAME, with this project as
# the consumer's subproject, one of the nested builds labelled own-settings.
set(subproject -DBIGGEST_SMALLEST_SOURCE_DIR=${PROJECT_SOURCE_DIR})
function(add_subproject_test name)
  add_consumer_test(${name} ${subproject} ${ARGN})
  set_tests_properties(Consumer.${name} PROPERTIES LABELS own-settings)
endfunction()
add_subproject_test(Subproject)
# A parent without a build type keeps none: the Release default is this
# project's own, built on its own.
add_subproject_test(Subproject.WithoutBuildType -UCMAKE_BUILD_TYPE)
# The path maps are for this project built on its own: a parent's debug
# information names the sources where they are.
add_subproject_test(Subproject.DebugInformation -DCMAKE_CXX_FLAGS=-g
                  -DCONSUMER_CHECKS_SOURCE_PATHS=ON)
add_subproject_test(Subproject.Coverage -DCMAKE_CXX_FLAGS=--coverage)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_subproject_test(
    Subproject.SourceBasedCoverage
    "-DCMAKE_CXX_FLAGS=-fprofile-instr-generate -fcoverage-mapping")
endif()
add_subproject_test(Subproject.Profiling -DCMAKE_CXX_FLAGS=-pg)
add_subproject_test(Subproject.StackProtectorAll
                  -DCMAKE_CXX_FLAGS=-fstack-protector-all)
add_subproject_test(Subproject.InstrumentFunctions
                  -DCMAKE_CXX_FLAGS=-finstrument-functions)
if(control_flow_flag)
  add_subproject_test(Subproject.ControlFlowProtection
                    -DCMAKE_CXX_FLAGS=${control_flow_flag})
endif()
add_subproject_test(
  Subproject.Sanitizers
  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all")
# Under an address-space limit, the consumer stops before it builds, saying so.
skip_where_said(Consumer.Subproject.Sanitizers
                "AddressSanitizer cannot start under an address-space limit")
if(CMAKE_CROSSCOMPILING_EMULATOR)
  # LeakSanitizer stops at start under a user-mode emulator, as under ptrace.
  set_property(TEST Consumer.Subproject.Sanitizers APPEND
               PROPERTY ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=set:detect_leaks=0")
endif()
add_subproject_test(Subproject.InterproceduralOptimization
                  -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON)
add_subproject_test(Subproject.LtoFlagAndPositionIndependentCode
                  -DCMAKE_CXX_FLAGS=-flto -DCMAKE_POSITION_INDEPENDENT_CODE=ON)
# Built shared, the library is installed with the parent's program, which
# then runs from its install.
add_subproject_test(Subproject.SharedLibrary -DBUILD_SHARED_LIBS=ON)
add_subproject_test(Subproject.SharedLibraryHiddenByPreset
                  -DBUILD_SHARED_LIBS=ON -DCMAKE_CXX_VISIBILITY_PRESET=hidden)
add_subproject_test(Subproject.SharedLibraryHiddenByFlag
                  -DBUILD_SHARED_LIBS=ON -DCMAKE_CXX_FLAGS=-fvisibility=hidden)
# A parent that installs and exports a library of its own linking the
# functions: it installs this project's library, package files and licence
# (in this project's doc directory, not the parent's), not the program.
add_subproject_test(Subproject.ExportingParent
                  -DBIGGEST_SMALLEST_INSTALL=ON -DCONSUMER_EXPORTS_LIBRARY=ON)
# A parent that installs the program too, which must run from its install.
add_subproject_test(Subproject.InstallingParent
                  -DBIGGEST_SMALLEST_INSTALL=ON -DBIGGEST_SMALLEST_INSTALL_PROGRAM=ON)
# The static library inside a parent's shared library takes the parent's
# hidden visibility: the parent's library does not export the functions.
add_subproject_test(
  Subproject.StaticLibraryInHiddenSharedLibrary
  -DCONSUMER_EXPORTS_LIBRARY=ON -DCONSUMER_LIBRARY_IS_SHARED=ON
  -DCMAKE_CXX_VISIBILITY_PRESET=hidden)
# A parent's own choices in each kind of protection win, in a shared
# library, linked, too: made in its flags or in its directory's options
# (there spelt as CMake's LINKER: options).
add_subproject_test(
  Subproject.UserHardening -DBUILD_SHARED_LIBS=ON
  "-DCMAKE_CXX_FLAGS=${user_hardening_compile_flags}"
  "-DCMAKE_SHARED_LINKER_FLAGS=${user_linker_flags_Joined}"
  "-DCMAKE_EXE_LINKER_FLAGS=${user_linker_flags_Joined}"
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCONSUMER_CHECKS_USER_HARDENING=ON
  -DCONSUMER_PROCESSOR_FACTS=${processor_facts})
add_subproject_test(
  Subproject.UserHardeningInDirectoryOptions -DBUILD_SHARED_LIBS=ON
  "-DCONSUMER_COMPILE_OPTIONS=${user_hardening_compile_flags}"
  "-DCONSUMER_LINK_OPTIONS=LINKER:-z,lazy LINKER:-z,norelro LINKER:-z,execstack"
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCONSUMER_CHECKS_USER_HARDENING=ON
  -DCONSUMER_PROCESSOR_FACTS=${processor_facts})
# A parent that runs clang-tidy over its tree, findings as errors; without
# clang-tidy the test is listed as not run.
add_subproject_test(Subproject.ClangTidy
                  -DCONSUMER_CLANG_TIDY=${BIGGEST_SMALLEST_clang-tidy_EXECUTABLE})
if(NOT BIGGEST_SMALLEST_clang-tidy_EXECUTABLE)
  set_tests_properties(Consumer.Subproject.ClangTidy PROPERTIES DISABLED ON)
endif()

# The checks above hold their bar: the check of the consumer's suite refuses
# one of which a test fails, by its summary as well as by its status...
expect_outcome(failing_suite succeeds "${consumer_suite_passed}" ${CMAKE_CTEST_COMMAND}
               -C $<CONFIG>)
expect_outcome(refused fails "The output does not match: 100%" ${failing_suite})
add_build_and_test(
  Consumer.SuiteCheck.RefusesAFailedTest ${CMAKE_CURRENT_SOURCE_DIR}/consumer
  OPTIONS ${subproject} -DCONSUMER_FAILS_A_TEST=ON
  TEST_COMMAND ${refused})
# ...and the consumer refuses an entry of the cache that a subproject writes,
# a CMAKE_ one among them, or changes. Each case: NAME, the entry, what the
# consumer says.
set(cache_slips
    WritesCmakeEntry CMAKE_POSITION_INDEPENDENT_CODE "wrote CMAKE_POSITION_INDEPENDENT_CODE into"
    WritesOwnLookalike biggest-smallest_SLIP "wrote biggest-smallest_SLIP into"
    ChangesEntry CMAKE_BUILD_TYPE "changed CMAKE_BUILD_TYPE in")
while(cache_slips)
  list(POP_FRONT cache_slips name entry says)
  # CMake wraps an error's words at its own line length.
  string(REPLACE " " "[ \n]+" says "The subproject ${says} the cache")
  add_failure_test(
    Consumer.CacheCheck.Refuses.${name} "${says}"
    ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_SOURCE_DIR}/consumer -B
    ${CMAKE_CURRENT_BINARY_DIR}/cache-check-${name} --fresh ${nested_toolchain}
    -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER} -DCMAKE_BUILD_TYPE=$<CONFIG> ${subproject}
    -DCONSUMER_SLIPS_INTO_CACHE=${entry})
  set_tests_properties(Consumer.CacheCheck.Refuses.${name}
                       PROPERTIES ENVIRONMENT_MODIFICATION "${without_environment_flags}")
endwhile()

# Against an install, a consumer builds with the flags of the build under
# test, as a consumer of that build would: an LTO or instrumented library
# needs them.
set(build_flags "-DCMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS}"
                "-DCMAKE_EXE_LINKER_FLAGS=${CMAKE_EXE_LINKER_FLAGS}")

# Against an install in PREFIX, the library in LIBDIR: find_package, and
# pkg-config, run with each VAR=VALUE in its environment too. find_package
# searches LIBDIR/cmake too, as it does not search lib64 on Debian. Exit
# status 77 marks the pkg-config test skipped where pkg-config is missing.
# SYSTEM_LIBDIR marks a system install staged under a sysroot (see
# pkg-config-consumer.sh). The script runs the program it built under the
# emulator of a cross build.
string(JOIN " " emulator ${CMAKE_CROSSCOMPILING_EMULATOR})
set(sysroot_with_space "pkgconf 1.8 mangles the paths under a sysroot whose path holds a space")
# pkg_config_consumer(VAR NAME PREFIX LIBDIR VERSION [SYSTEM_LIBDIR]): the
# command that runs the script for the test NAME.
function(pkg_config_consumer var name prefix libdir version)
  set(${var} sh ${CMAKE_CURRENT_SOURCE_DIR}/consumer/pkg-config-consumer.sh
             ${CMAKE_CXX_COMPILER} "${CMAKE_CXX_FLAGS} ${CMAKE_EXE_LINKER_FLAGS}"
             ${CMAKE_CURRENT_SOURCE_DIR}/consumer/consumer.cpp
             ${CMAKE_CURRENT_BINARY_DIR}/${name}-$<CONFIG> ${prefix} ${libdir}
             ${version} ${ARGN} PARENT_SCOPE)
endfunction()
function(add_installed_consumer_tests suffix prefix libdir fixture)
  cmake_parse_arguments(PARSE_ARGV 4 arg "" SYSTEM_LIBDIR "")
  add_consumer_test(FindPackage${suffix} -DCMAKE_PREFIX_PATH=${prefix}
                    -Dbiggest-smallest_ROOT=${libdir}/cmake ${build_flags})
  set(name Consumer.PkgConfig${suffix})
  pkg_config_consumer(command ${name} ${prefix} ${libdir} ${PROJECT_VERSION}
                      ${arg_SYSTEM_LIBDIR})
  add_test(NAME ${name} COMMAND ${command})
  set(environment PKG_CONFIG_PATH=${libdir}/pkgconfig
                  "CROSSCOMPILING_EMULATOR=${emulator}" ${arg_UNPARSED_ARGUMENTS})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}"
                                          TIMEOUT ${configure_timeout})
  # Exit status 77 alone counts as a skip only outside CI; in CI, the reason
  # said must be one that the preset declares.
  if(NOT skips_must_be_declared)
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
  endif()
  skip_where_said(${name} "${sysroot_with_space}")
  set_tests_properties(Consumer.FindPackage${suffix} ${name}
                       PROPERTIES FIXTURES_REQUIRED ${fixture})
endfunction()

if(BIGGEST_SMALLEST_INSTALL)
  set(install_prefix ${CMAKE_CURRENT_BINARY_DIR}/install/$<CONFIG>)
  add_test(NAME Install
           COMMAND ${CMAKE_COMMAND} -D BUILD_DIR=${PROJECT_BINARY_DIR} -D CONFIG=$<CONFIG>
                   -D STAGE=${install_prefix} -P
                   ${CMAKE_CURRENT_SOURCE_DIR}/consumer/check-component.cmake)
  set_tests_properties(Install PROPERTIES FIXTURES_SETUP installed)
  add_installed_consumer_tests("" ${install_prefix}
                               ${install_prefix}/${CMAKE_INSTALL_LIBDIR} installed)

  # The install moved elsewhere is found where it is now, by pkg-config under
  # a sysroot too.
  set(moved_prefix ${CMAKE_CURRENT_BINARY_DIR}/moved-install/$<CONFIG>)
  add_test(NAME InstallMoved COMMAND ${CMAKE_COMMAND} -E copy_directory
                                     ${install_prefix} ${moved_prefix})
  set_tests_properties(InstallMoved PROPERTIES FIXTURES_REQUIRED installed
                                               FIXTURES_SETUP moved)
  add_installed_consumer_tests(
    .Moved ${moved_prefix} ${moved_prefix}/${CMAKE_INSTALL_LIBDIR} moved
    PKG_CONFIG_SYSROOT_DIR=${CMAKE_CURRENT_BINARY_DIR}/moved-install)

  # Each component alone installs its own files, exactly; the library's,
  # with the runtime files of a shared library, serves find_package and
  # pkg-config.
  set(library_dir ${CMAKE_INSTALL_LIBDIR})
  set(package_dir ${library_dir}/cmake/biggest-smallest)
  set(licence ${CMAKE_INSTALL_DATAROOTDIR}/doc/biggest-smallest/LICENSE)
  set(program_files
      ${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:biggest-smallest>
      ${CMAKE_INSTALL_MANDIR}/man1/biggest-smallest.1 ${licence})
  set(library_files
      ${library_dir}/$<TARGET_LINKER_FILE_NAME:biggest-smallest_functions>
      ${package_dir}/biggest-smallest-config.cmake
      ${package_dir}/biggest-smallest-config-version.cmake
      ${package_dir}/biggest-smallest-targets.cmake
      ${package_dir}/biggest-smallest-targets-$<LOWER_CASE:$<CONFIG>>.cmake
      ${library_dir}/pkgconfig/biggest-smallest.pc ${licence})
  set(runtime_files)
  set(library_then)
  if(BUILD_SHARED_LIBS)
    set(runtime_files
        ${library_dir}/$<TARGET_FILE_NAME:biggest-smallest_functions>
        ${library_dir}/$<TARGET_SONAME_FILE_NAME:biggest-smallest_functions> ${licence})
    set(library_then biggest-smallest_runtime)
  endif()
  foreach(component program runtime library)
    set(stage ${CMAKE_CURRENT_BINARY_DIR}/install-${component}/$<CONFIG>)
    add_test(
      NAME Install.Component.${component}
      COMMAND
        ${CMAKE_COMMAND} -D BUILD_DIR=${PROJECT_BINARY_DIR} -D CONFIG=$<CONFIG>
        -D COMPONENT=biggest-smallest_${component} -D STAGE=${stage}
        "-D FILES=${${component}_files}" "-D THEN=${${component}_then}" -P
        ${CMAKE_CURRENT_SOURCE_DIR}/consumer/check-component.cmake)
    set_tests_properties(Install.Component.${component}
                         PROPERTIES FIXTURES_SETUP installed-${component}
                                   )
  endforeach()
  add_installed_consumer_tests(.LibraryComponent ${stage} ${stage}/${library_dir}
                               installed-library)

  # The check of a component's files refuses an install that holds other
  # files than it is told: the program's component, told of none of its
  # files, and of all but the licence.
  set(fewer_program_files ${program_files})
  list(REMOVE_ITEM fewer_program_files ${licence})
  foreach(case "Nothing;" "Fewer;${fewer_program_files}")
    list(POP_FRONT case name)
    string(REPLACE ";" "$<SEMICOLON>" files "${case}")
    add_failure_test(
      Install.Component.Refuses.${name} "The install of[ \n].*[ \n]holds:"
      ${CMAKE_COMMAND} -D BUILD_DIR=${PROJECT_BINARY_DIR} -D CONFIG=$<CONFIG>
      -D COMPONENT=biggest-smallest_program
      -D STAGE=${CMAKE_CURRENT_BINARY_DIR}/install-refused-${name}/$<CONFIG>
      "-D FILES=${files}" -P ${CMAKE_CURRENT_SOURCE_DIR}/consumer/check-component.cmake)
  endforeach()

  # find_package takes the package's one component, asked for by name, and
  # refuses another major version, either way, and a component that the
  # package does not have, naming it and the one there is (CMake may wrap
  # the reason at any space).
  foreach(arguments "1;COMPONENTS;functions" "2" "0.9" "1;COMPONENTS;nosuch")
    string(MAKE_C_IDENTIFIER "${arguments}" name)
    if(arguments MATCHES "functions")
      set(name Consumer.FindPackage.Takes${name})
      set(outcome succeeds)
      set(expected "")
    elseif(arguments MATCHES "COMPONENTS")
      set(name Consumer.FindPackage.Refuses${name})
      set(outcome fails)
      set(expected
          "no[ \n]+component[ \n]+nosuch:[ \n]+its[ \n]+one[ \n]+component[ \n]+is[ \n]+functions")
    else()
      set(name Consumer.FindPackage.Refuses${name})
      set(outcome fails)
      set(expected "compatible with requested version \"${arguments}\"")
    endif()
    string(REPLACE ";" "$<SEMICOLON>" finds "${arguments}")
    expect_outcome(
      command ${outcome} "${expected}"
      ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_SOURCE_DIR}/consumer -B
      ${CMAKE_CURRENT_BINARY_DIR}/${name} --fresh
      ${nested_toolchain} -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
      -DCMAKE_PREFIX_PATH=${install_prefix}
      -Dbiggest-smallest_ROOT=${install_prefix}/${CMAKE_INSTALL_LIBDIR}/cmake
      "-DCONSUMER_FINDS=${finds}")
    add_test(NAME ${name} COMMAND ${command})
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED installed
                                            TIMEOUT ${configure_timeout})
  endforeach()
endif()

# This project installed with -DCMAKE_INSTALL_LIBDIR=LIBDIR, and found where
# it is installed and, for a relative LIBDIR, moved elsewhere.
function(add_install_layout_tests name libdir)
  set(prefix ${CMAKE_CURRENT_BINARY_DIR}/install-${name}/$<CONFIG>)
  add_build_and_test(
    Install.${name} ${PROJECT_SOURCE_DIR}
    OPTIONS ${build_flags} -DBIGGEST_SMALLEST_STATIC=$<BOOL:${BIGGEST_SMALLEST_STATIC}>
            -DCMAKE_INSTALL_PREFIX=${prefix} -DCMAKE_INSTALL_LIBDIR=${libdir}
    TEST_COMMAND ${CMAKE_COMMAND} --install
                 . --config $<CONFIG>)
  set_tests_properties(Install.${name} PROPERTIES FIXTURES_SETUP installed-${name})
  if(IS_ABSOLUTE ${libdir})
    add_installed_consumer_tests(.${name} ${prefix} ${libdir} installed-${name})
    return()
  endif()
  add_installed_consumer_tests(.${name} ${prefix} ${prefix}/${libdir} installed-${name})
  set(moved ${CMAKE_CURRENT_BINARY_DIR}/moved-${name}/$<CONFIG>)
  add_test(NAME InstallMoved.${name} COMMAND ${CMAKE_COMMAND} -E copy_directory
                                             ${prefix} ${moved})
  set_tests_properties(InstallMoved.${name} PROPERTIES FIXTURES_REQUIRED installed-${name}
                                                       FIXTURES_SETUP moved-${name}
                                                      )
  add_installed_consumer_tests(.${name}.Moved ${moved} ${moved}/${libdir} moved-${name})
endfunction()
add_install_layout_tests(Lib64 lib64)
add_install_layout_tests(Multiarch lib/x86_64-linux-gnu)
add_install_layout_tests(
  AbsoluteLibdir ${CMAKE_CURRENT_BINARY_DIR}/install-AbsoluteLibdir/$<CONFIG>/lib64)

# This project installed in /usr with the library directory that Debian
# gives it, staged with DESTDIR as a package is, and found under the stage
# as a sysroot: on the system itself, pkg-config names the library's own
# directory and gives no -L for it.
set(system_libdir lib)
if(CMAKE_LIBRARY_ARCHITECTURE)
  string(APPEND system_libdir /${CMAKE_LIBRARY_ARCHITECTURE})
endif()
set(system_stage ${CMAKE_CURRENT_BINARY_DIR}/install-SystemPrefix/$<CONFIG>)
add_build_and_test(
  Install.SystemPrefix ${PROJECT_SOURCE_DIR}
  OPTIONS ${build_flags} -DBIGGEST_SMALLEST_STATIC=$<BOOL:${BIGGEST_SMALLEST_STATIC}>
          -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_LIBDIR=${system_libdir}
  TEST_COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${system_stage} ${CMAKE_COMMAND} --install
               . --config $<CONFIG>)
set_tests_properties(Install.SystemPrefix PROPERTIES FIXTURES_SETUP installed-SystemPrefix)
# A cross build's own pkg-config (Debian's aarch64-linux-gnu-pkg-config, say)
# takes the target's library directory for the system's; the host's is told.
set(target_pkg_config)
if(CMAKE_CROSSCOMPILING)
  set(target_pkg_config PKG_CONFIG_SYSTEM_LIBRARY_PATH=/usr/${system_libdir})
endif()
add_installed_consumer_tests(
  .SystemPrefix ${system_stage}/usr ${system_stage}/usr/${system_libdir}
  installed-SystemPrefix SYSTEM_LIBDIR /usr/${system_libdir}
  PKG_CONFIG_SYSROOT_DIR=${system_stage} ${target_pkg_config})

# The pkg-config script refuses an install that is not where, or not of the
# version, that it is told. Each case: its name, the install's fixture, the
# one argument that differs from what the install is (PREFIX, LIBDIR,
# VERSION or SYSTEM_LIBDIR, as the script takes them), and what the script
# says of it.
set(pkg_config_slips Version installed VERSION 0.0.0 "pkg-config gives version [^ ]+, not 0\\.0\\.0"
    Prefix installed PREFIX /nowhere "pkg-config's prefix is [^\n]*, not /nowhere"
    Libdir installed LIBDIR /nowhere "pkg-config's libdir is [^\n]*, not /nowhere")
# pkgconf cannot serve a sysroot whose path holds a space.
if(NOT CMAKE_CURRENT_BINARY_DIR MATCHES " ")
  list(APPEND pkg_config_slips SystemLibdir installed-SystemPrefix SYSTEM_LIBDIR /nowhere
       "On the system, pkg-config's libdir is [^\n]*, not /nowhere")
endif()
while(pkg_config_slips)
  list(POP_FRONT pkg_config_slips name fixture argument value says)
  if(fixture STREQUAL "installed")
    if(NOT BIGGEST_SMALLEST_INSTALL)
      continue()
    endif()
    set(PREFIX ${install_prefix})
    set(LIBDIR ${install_prefix}/${CMAKE_INSTALL_LIBDIR})
    set(SYSTEM_LIBDIR)
    set(environment PKG_CONFIG_PATH=${LIBDIR}/pkgconfig)
  else()
    set(PREFIX ${system_stage}/usr)
    set(LIBDIR ${system_stage}/usr/${system_libdir})
    set(SYSTEM_LIBDIR /usr/${system_libdir})
    set(environment PKG_CONFIG_PATH=${LIBDIR}/pkgconfig PKG_CONFIG_SYSROOT_DIR=${system_stage}
                    ${target_pkg_config})
  endif()
  set(VERSION ${PROJECT_VERSION})
  set(${argument} ${value})
  set(name Consumer.PkgConfig.Refuses.${name})
  pkg_config_consumer(script ${name} ${PREFIX} ${LIBDIR} ${VERSION} ${SYSTEM_LIBDIR})
  add_failure_test(${name} "${says}" ${script})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}"
                                          FIXTURES_REQUIRED ${fixture})
  if(NOT BIGGEST_SMALLEST_pkg-config_EXECUTABLE)
    set_tests_properties(${name} PROPERTIES DISABLED ON)
  endif()
endwhile()

# Built on its own without its install rules, this project installs
# nothing, built shared too.
add_build_and_test(
  Install.WithoutInstallRules ${PROJECT_SOURCE_DIR}
  LABELS own-settings
  OPTIONS -DBIGGEST_SMALLEST_INSTALL=OFF -DBUILD_SHARED_LIBS=ON
  TEST_COMMAND
    ${CMAKE_COMMAND} -D BUILD_DIR=.
    -D CONFIG=$<CONFIG> -D STAGE=${CMAKE_CURRENT_BINARY_DIR}/install-nothing/$<CONFIG>
    -D FILES= -P ${CMAKE_CURRENT_SOURCE_DIR}/consumer/check-component.cmake)

# A recipe that packages the library alone (Conan's, vcpkg's) builds the
# library alone: the program is neither compiled nor linked. It takes nothing
# from the build under test but its compiler, generator and configuration,
# so it is one of the nested builds labelled own-settings.
add_build_and_test(
  Recipe.LibraryAlone ${PROJECT_SOURCE_DIR}
  OPTIONS -DBIGGEST_SMALLEST_INSTALL_PROGRAM=OFF -DBUILD_TESTING=OFF
  TEST_COMMAND
    find . "(" -name "libbiggest-smallest.*" -printf "library: %p\n" ")"
    -o "(" "(" -name $<TARGET_FILE_NAME:biggest-smallest> -type f -o -path
    "*/biggest-smallest.dir/*.o" ")" -printf "program: %p\n" ")")
set_tests_properties(
  Recipe.LibraryAlone PROPERTIES PASS_REGULAR_EXPRESSION "library: \\./"
                                 FAIL_REGULAR_EXPRESSION "program: \\./" LABELS own-settings)

# This project built as a shared library, then installed under a path with
# a space, which pkg-config escapes.
set(shared_prefix "${CMAKE_CURRENT_BINARY_DIR}/install shared/$<CONFIG>")
add_build_and_test(
  InstallShared ${PROJECT_SOURCE_DIR}
  OPTIONS -DBUILD_SHARED_LIBS=ON ${build_flags}
          -DBIGGEST_SMALLEST_STATIC=$<BOOL:${BIGGEST_SMALLEST_STATIC}>
  TEST_COMMAND ${CMAKE_COMMAND} --install
               . --prefix
               ${shared_prefix} --config $<CONFIG>)
set_tests_properties(InstallShared PROPERTIES FIXTURES_SETUP installed-shared)
add_installed_consumer_tests(.Shared ${shared_prefix}
                             ${shared_prefix}/${CMAKE_INSTALL_LIBDIR} installed-shared)
