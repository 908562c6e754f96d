# Other projects that use the functions (tests/consumer), built and run for
# real with this build's compiler and generator, in the configuration under
# test: as a subproject under the settings that parents and packagers pass,
# and against installs, static and shared, through find_package and
# pkg-config.

function(add_consumer_test name)
  add_build_and_test(
    Consumer.${name} ${CMAKE_CURRENT_SOURCE_DIR}/consumer
    OPTIONS ${ARGN}
    TEST_COMMAND ${CMAKE_CTEST_COMMAND} --output-on-failure -C $<CONFIG>)
  # Only the consumer's own tests run: none of this project's came along.
  set_tests_properties(
    Consumer.${name} PROPERTIES PASS_REGULAR_EXPRESSION
                                "100% tests passed, 0 tests failed")
endfunction()

# As a subproject, under each setting; the consumer checks that this project
# left its cache, its tests and its install as they were.
set(subproject -DBIGGEST_SMALLEST_SOURCE_DIR=${PROJECT_SOURCE_DIR})
add_consumer_test(Subproject ${subproject})
# A parent without a build type keeps none: the Release default is this
# project's own, built on its own.
add_consumer_test(Subproject.WithoutBuildType ${subproject} -UCMAKE_BUILD_TYPE)
# The path maps are for this project built on its own: a parent's debug
# information names the sources where they are.
add_consumer_test(Subproject.DebugInformation ${subproject} -DCMAKE_CXX_FLAGS=-g
                  -DCONSUMER_CHECKS_SOURCE_PATHS=ON)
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
if(control_flow_flag)
  add_consumer_test(Subproject.ControlFlowProtection ${subproject}
                    -DCMAKE_CXX_FLAGS=${control_flow_flag})
endif()
add_consumer_test(
  Subproject.Sanitizers ${subproject}
  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all")
if(CMAKE_CROSSCOMPILING_EMULATOR)
  # LeakSanitizer stops at start under a user-mode emulator, as under ptrace.
  set_property(TEST Consumer.Subproject.Sanitizers APPEND
               PROPERTY ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=set:detect_leaks=0")
endif()
add_consumer_test(Subproject.InterproceduralOptimization ${subproject}
                  -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON)
add_consumer_test(Subproject.LtoFlagAndPositionIndependentCode ${subproject}
                  -DCMAKE_CXX_FLAGS=-flto -DCMAKE_POSITION_INDEPENDENT_CODE=ON)
# Built shared, the library is installed with the parent's program, which
# then runs from its install.
add_consumer_test(Subproject.SharedLibrary ${subproject} -DBUILD_SHARED_LIBS=ON)
add_consumer_test(Subproject.SharedLibraryHiddenByPreset ${subproject}
                  -DBUILD_SHARED_LIBS=ON -DCMAKE_CXX_VISIBILITY_PRESET=hidden)
add_consumer_test(Subproject.SharedLibraryHiddenByFlag ${subproject}
                  -DBUILD_SHARED_LIBS=ON -DCMAKE_CXX_FLAGS=-fvisibility=hidden)
# A parent that installs and exports a library of its own linking the
# functions: it installs this project's library and package files, not the
# program.
add_consumer_test(Subproject.ExportingParent ${subproject}
                  -DBIGGEST_SMALLEST_INSTALL=ON -DCONSUMER_EXPORTS_LIBRARY=ON)
# A parent that installs the program too, which must run from its install.
add_consumer_test(Subproject.InstallingParent ${subproject}
                  -DBIGGEST_SMALLEST_INSTALL=ON -DBIGGEST_SMALLEST_INSTALL_PROGRAM=ON)
# The static library inside a parent's shared library takes the parent's
# hidden visibility: the parent's library does not export the functions.
add_consumer_test(
  Subproject.StaticLibraryInHiddenSharedLibrary ${subproject}
  -DCONSUMER_EXPORTS_LIBRARY=ON -DCONSUMER_LIBRARY_IS_SHARED=ON
  -DCMAKE_CXX_VISIBILITY_PRESET=hidden)
# A parent's own choices in each kind of protection win, in a shared
# library, linked, too: made in its flags or in its directory's options
# (there spelt as CMake's LINKER: options).
add_consumer_test(
  Subproject.UserHardening ${subproject} -DBUILD_SHARED_LIBS=ON
  "-DCMAKE_CXX_FLAGS=${user_hardening_compile_flags}"
  "-DCMAKE_SHARED_LINKER_FLAGS=${user_linker_flags_Joined}"
  "-DCMAKE_EXE_LINKER_FLAGS=${user_linker_flags_Joined}"
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCONSUMER_CHECKS_USER_HARDENING=ON
  -DCONSUMER_PROCESSOR_FACTS=${processor_facts})
add_consumer_test(
  Subproject.UserHardeningInDirectoryOptions ${subproject} -DBUILD_SHARED_LIBS=ON
  "-DCONSUMER_COMPILE_OPTIONS=${user_hardening_compile_flags}"
  "-DCONSUMER_LINK_OPTIONS=LINKER:-z,lazy LINKER:-z,norelro LINKER:-z,execstack"
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCONSUMER_CHECKS_USER_HARDENING=ON
  -DCONSUMER_PROCESSOR_FACTS=${processor_facts})
# A parent that runs clang-tidy over its tree, findings as errors.
find_program(CLANG_TIDY_EXECUTABLE clang-tidy)
if(CLANG_TIDY_EXECUTABLE)
  add_consumer_test(Subproject.ClangTidy ${subproject}
                    -DCONSUMER_CLANG_TIDY=${CLANG_TIDY_EXECUTABLE})
endif()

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
function(add_installed_consumer_tests suffix prefix libdir fixture)
  cmake_parse_arguments(PARSE_ARGV 4 arg "" SYSTEM_LIBDIR "")
  add_consumer_test(FindPackage${suffix} -DCMAKE_PREFIX_PATH=${prefix}
                    -Dbiggest-smallest_ROOT=${libdir}/cmake ${build_flags})
  set(name Consumer.PkgConfig${suffix})
  add_test(
    NAME ${name}
    COMMAND
      sh ${CMAKE_CURRENT_SOURCE_DIR}/consumer/pkg-config-consumer.sh
      ${CMAKE_CXX_COMPILER} "${CMAKE_CXX_FLAGS} ${CMAKE_EXE_LINKER_FLAGS}"
      ${CMAKE_CURRENT_SOURCE_DIR}/consumer/consumer.cpp
      ${CMAKE_CURRENT_BINARY_DIR}/${name}-$<CONFIG> ${prefix} ${libdir}
      ${PROJECT_VERSION} ${arg_SYSTEM_LIBDIR})
  set(environment PKG_CONFIG_PATH=${libdir}/pkgconfig LD_LIBRARY_PATH=${libdir}
                  "CROSSCOMPILING_EMULATOR=${emulator}" ${arg_UNPARSED_ARGUMENTS})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}"
                                          SKIP_RETURN_CODE 77)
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
                         PROPERTIES FIXTURES_SETUP installed-${component})
  endforeach()
  add_installed_consumer_tests(.LibraryComponent ${stage} ${stage}/${library_dir}
                               installed-library)

  # find_package takes the package's one component, asked for by name, and
  # refuses another major version, either way, and a component that the
  # package does not have.
  foreach(arguments "1;COMPONENTS;functions" "2" "0.9" "1;COMPONENTS;nosuch")
    string(MAKE_C_IDENTIFIER "${arguments}" name)
    if(arguments MATCHES "functions")
      set(name Consumer.FindPackage.Takes${name})
      set(expectation "")
    elseif(arguments MATCHES "COMPONENTS")
      set(name Consumer.FindPackage.Refuses${name})
      set(expectation PASS_REGULAR_EXPRESSION "set biggest-smallest_FOUND to FALSE")
    else()
      set(name Consumer.FindPackage.Refuses${name})
      set(expectation PASS_REGULAR_EXPRESSION
                      "compatible with requested version \"${arguments}\"")
    endif()
    add_test(
      NAME ${name}
      COMMAND
        ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_SOURCE_DIR}/consumer -B
        ${CMAKE_CURRENT_BINARY_DIR}/${name} --fresh
        ${nested_toolchain} -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
        -DCMAKE_PREFIX_PATH=${install_prefix}
        -Dbiggest-smallest_ROOT=${install_prefix}/${CMAKE_INSTALL_LIBDIR}/cmake
        "-DCONSUMER_FINDS=${arguments}")
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED installed ${expectation})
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
                                                       FIXTURES_SETUP moved-${name})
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

# Built on its own without its install rules, this project installs
# nothing, built shared too.
add_build_and_test(
  Install.WithoutInstallRules ${PROJECT_SOURCE_DIR}
  OPTIONS -DBIGGEST_SMALLEST_INSTALL=OFF -DBUILD_SHARED_LIBS=ON
  TEST_COMMAND
    ${CMAKE_COMMAND} -D BUILD_DIR=.
    -D CONFIG=$<CONFIG> -D STAGE=${CMAKE_CURRENT_BINARY_DIR}/install-nothing/$<CONFIG>
    -D FILES= -P ${CMAKE_CURRENT_SOURCE_DIR}/consumer/check-component.cmake)

# This project built as a shared library, then installed.
set(shared_prefix ${CMAKE_CURRENT_BINARY_DIR}/install-shared/$<CONFIG>)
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
