# Packages made with CPack from this project's own build: `cpack -G TGZ` packs
# the whole install, `cpack -G DEB` a Debian package of each component, named
# and split as Debian names and splits them. The maintainer is the packager's
# to give, with -DCPACK_PACKAGE_CONTACT.

set(CPACK_PACKAGE_CONTACT "Nobody set CPACK_PACKAGE_CONTACT <packager@example.invalid>"
    CACHE STRING "The packages' maintainer, as: Name <address>")
set(CPACK_COMPONENTS_ALL biggest-smallest_library)
if(BIGGEST_SMALLEST_INSTALL_PROGRAM)
  list(PREPEND CPACK_COMPONENTS_ALL biggest-smallest_program)
endif()
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Each Debian package has the licence as /usr/share/doc/PACKAGE/copyright,
# where the install has it as share/doc/biggest-smallest/LICENSE, a
# changelog, its manual page compressed and its lintian overrides (below);
# and every package's permissions are the same whatever the packager's umask,
# the Debian packages' own ar members' too (the same script, once they are
# made).
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb-policy.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb-policy.cmake)
# The changelog's date, without SOURCE_DATE_EPOCH: the project's, which its
# manual page gives, as seconds since the epoch (days from the civil date).
function(biggest_smallest_date_epoch variable)
  file(STRINGS ${PROJECT_SOURCE_DIR}/man/biggest-smallest.1.in title REGEX "^\\.TH ")
  if(NOT title MATCHES " ([0-9][0-9][0-9][0-9])-0?([0-9]+)-0?([0-9]+) ")
    message(FATAL_ERROR "The manual page's title line gives no date: ${title}")
  endif()
  set(year ${CMAKE_MATCH_1})
  set(month ${CMAKE_MATCH_2})
  set(day ${CMAKE_MATCH_3})
  # The year taken to start in March, so that a leap day ends it.
  if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
    math(EXPR month "${month} + 9")
  else()
    math(EXPR month "${month} - 3")
  endif()
  math(EXPR epoch "(${year} * 365 + ${year} / 4 - ${year} / 100 + ${year} / 400 + (153 * ${month} + 2) / 5 + ${day} - 1 - 719468) * 86400")
  set(${variable} ${epoch} PARENT_SCOPE)
endfunction()
biggest_smallest_date_epoch(CPACK_BIGGEST_SMALLEST_DATE_EPOCH)
# As Debian ships them: stripped as dh_strip strips (the script above takes
# off what CPack's strip leaves), and a program or shared library linked
# dynamically depends on the packages of the libraries that it needs (which
# CPack finds with file and dpkg-shlibdeps).
set(CPACK_STRIP_FILES ON)
set(CPACK_BIGGEST_SMALLEST_STRIP ${CMAKE_STRIP})
if(BUILD_SHARED_LIBS OR NOT program_is_static)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
# lintian's overrides, which a package holds for what lintian misreads in it
# or rightly reports of it but is meant: lintian takes the static PIE, an
# ELF file of type DYN without an interpreter, for a shared library that
# needs no other; and the shared library does need no other, not even the C
# library. (The script above writes them.)
if(program_is_static)
  set(CPACK_BIGGEST_SMALLEST_LINTIAN_OVERRIDES_BIGGEST-SMALLEST_PROGRAM
      "shared-library-lacks-prerequisites [usr/bin/biggest-smallest]")
endif()
if(BUILD_SHARED_LIBS)
  set(CPACK_BIGGEST_SMALLEST_LINTIAN_OVERRIDES_BIGGEST-SMALLEST_RUNTIME
      "shared-library-lacks-prerequisites")
endif()

set(CPACK_DEBIAN_BIGGEST-SMALLEST_PROGRAM_PACKAGE_NAME biggest-smallest)
set(CPACK_DEBIAN_BIGGEST-SMALLEST_PROGRAM_PACKAGE_SECTION utils)
set(CPACK_COMPONENT_BIGGEST-SMALLEST_PROGRAM_DESCRIPTION
    "The program biggest-smallest applies getBiggest and getSmallest to
three integer constants of its own and prints the two results, one line
each. This package holds the program and its manual page.")

set(CPACK_DEBIAN_BIGGEST-SMALLEST_LIBRARY_PACKAGE_NAME libbiggest-smallest-dev)
set(CPACK_DEBIAN_BIGGEST-SMALLEST_LIBRARY_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_BIGGEST-SMALLEST_LIBRARY_DESCRIPTION
    "The library of getBiggest and getSmallest, functions with C++ linkage
that return the largest and the smallest of three ints, for other programs
to link, with its CMake package (find_package(biggest-smallest)) and its
pkg-config file.")

# Built shared, the library's runtime files are a package of their own, named
# after the soname as Debian's policy names it, with the shlibs file through
# which dpkg-shlibdeps finds it for the programs linked with it, which then
# take this version or any later one of the same soname (as dh_makeshlibs
# writes it), and the trigger that runs ldconfig once it is installed or
# removed; the development package depends on that exact version.
if(BUILD_SHARED_LIBS)
  file(CONFIGURE OUTPUT deb/runtime/triggers CONTENT "activate-noawait ldconfig\n")
  set(CPACK_DEBIAN_BIGGEST-SMALLEST_RUNTIME_PACKAGE_CONTROL_EXTRA
      ${PROJECT_BINARY_DIR}/deb/runtime/triggers)
  set(CPACK_DEBIAN_BIGGEST-SMALLEST_RUNTIME_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  list(APPEND CPACK_COMPONENTS_ALL biggest-smallest_runtime)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
  set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
  set(CPACK_COMPONENT_BIGGEST-SMALLEST_LIBRARY_DEPENDS biggest-smallest_runtime)
  set(CPACK_DEBIAN_BIGGEST-SMALLEST_RUNTIME_PACKAGE_NAME
      libbiggest-smallest${PROJECT_VERSION_MAJOR})
  set(CPACK_DEBIAN_BIGGEST-SMALLEST_RUNTIME_PACKAGE_SECTION libs)
  set(CPACK_COMPONENT_BIGGEST-SMALLEST_RUNTIME_DESCRIPTION
      "The shared library of getBiggest and getSmallest, functions with C++
linkage that return the largest and the smallest of three ints, which
programs linked with it need to run.")
endif()

include(CPack)
