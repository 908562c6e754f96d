# Packages made with CPack from this project's own build: `cpack -G TGZ` packs
# the whole install, `cpack -G DEB` a Debian package of each component. The
# maintainer is the packager's to give, with -DCPACK_PACKAGE_CONTACT.

set(CPACK_PACKAGE_CONTACT "Nobody set CPACK_PACKAGE_CONTACT <packager@example.invalid>"
    CACHE STRING "The packages' maintainer, as: Name <address>")
set(CPACK_COMPONENTS_ALL biggest-smallest_program biggest-smallest_library)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# As Debian ships them: stripped, and a program or shared library linked
# dynamically depends on the packages of the libraries that it needs (which
# CPack finds with file and dpkg-shlibdeps).
set(CPACK_STRIP_FILES ON)
if(BUILD_SHARED_LIBS OR NOT program_is_static)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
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

include(CPack)
