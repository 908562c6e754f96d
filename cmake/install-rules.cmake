include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(package biggest-smallest)
set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/${package})
set(library_component ${package}_library)
set(runtime_component ${package}_runtime)
# Not CMAKE_INSTALL_DOCDIR, which names the project that first included
# GNUInstallDirs: a parent's, in a parent's build.
set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package})

# The licence goes with each part of the project that is installed.
if(BIGGEST_SMALLEST_INSTALL_PROGRAM)
  install(TARGETS biggest-smallest COMPONENT ${package}_program)
  install(FILES ${PROJECT_BINARY_DIR}/man/biggest-smallest.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT ${package}_program)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${doc_dir}
          COMPONENT ${package}_program)
endif()

# A shared library's runtime files (libbiggest-smallest.so.1 and the file it
# names) are a component of their own, which a program that links them needs
# and nothing else; its link for the linker is a development file.
install(
  TARGETS biggest-smallest_functions EXPORT ${package}-targets
  ARCHIVE COMPONENT ${library_component}
  LIBRARY COMPONENT ${runtime_component} NAMELINK_COMPONENT ${library_component})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${doc_dir}
        COMPONENT ${library_component})
if(BUILD_SHARED_LIBS)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${doc_dir}
          COMPONENT ${runtime_component})
endif()
install(
  EXPORT ${package}-targets
  NAMESPACE ${package}::
  DESTINATION ${package_dir}
  COMPONENT ${library_component})
configure_package_config_file(
  cmake/${package}-config.cmake.in ${package}-config.cmake
  INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(${package}-config-version.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/${package}-config.cmake
              ${PROJECT_BINARY_DIR}/${package}-config-version.cmake
        DESTINATION ${package_dir}
        COMPONENT ${library_component})

# The .pc file, in one of two forms chosen when it is installed. Installed
# in /usr (by a distribution's package, CPack's Debian packages among them),
# it names absolute paths, spelt as pkg-config's system directories are, so
# that pkg-config leaves out -L for them and libdir is the library's own
# directory. Installed anywhere else, it names the library by the file's own
# place, ${pcfiledir}, so that it holds wherever the install is unpacked or
# moved with no option of pkg-config's; and pkgconf prefixes no sysroot to a
# path that is already in it.
set(pc_system_prefix /usr)
if(IS_ABSOLUTE ${CMAKE_INSTALL_LIBDIR})
  set(pc_system_libdir ${CMAKE_INSTALL_LIBDIR})
  set(pc_destination ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
else()
  set(pc_system_libdir "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
  set(pc_destination "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig")
endif()
set(pc_prefix ${pc_system_prefix})
set(pc_libdir ${pc_system_libdir})
configure_file(cmake/${package}.pc.in pkgconfig/system/${package}.pc @ONLY)
file(RELATIVE_PATH pc_relative_prefix ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" pc_relative_prefix "${pc_relative_prefix}")
set(pc_prefix "\${pcfiledir}/${pc_relative_prefix}")
set(pc_libdir "\${pcfiledir}/..")
configure_file(cmake/${package}.pc.in pkgconfig/relocatable/${package}.pc @ONLY)
install(
  CODE "if(CMAKE_INSTALL_PREFIX STREQUAL \"${pc_system_prefix}\")
  set(biggest_smallest_pc_form system)
else()
  set(biggest_smallest_pc_form relocatable)
endif()
# The two forms are written in the same second, and file(INSTALL) takes files
# of the same second to be the same: one form would not replace the other.
file(REMOVE \"\$ENV{DESTDIR}${pc_destination}/${package}.pc\")
file(INSTALL DESTINATION \"${pc_destination}\" TYPE FILE FILES
     \"${PROJECT_BINARY_DIR}/pkgconfig/\${biggest_smallest_pc_form}/${package}.pc\")"
  COMPONENT ${library_component})
