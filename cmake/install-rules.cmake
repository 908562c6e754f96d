include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(package biggest-smallest)
set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/${package})
set(library_component ${package}_library)

if(BIGGEST_SMALLEST_INSTALL_PROGRAM)
  install(TARGETS biggest-smallest COMPONENT ${package}_program)
  install(FILES ${PROJECT_BINARY_DIR}/man/biggest-smallest.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT ${package}_program)
endif()

install(TARGETS biggest-smallest_functions EXPORT ${package}-targets
        COMPONENT ${library_component})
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

# The .pc file names the library by the file's own place, ${pcfiledir}, so
# that it holds wherever the install is unpacked, moved or staged (by CPack,
# say) with no option of pkg-config's; and pkgconf prefixes no sysroot to a
# path that is already in it.
file(RELATIVE_PATH pc_prefix ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" pc_prefix "${pc_prefix}")
configure_file(cmake/${package}.pc.in ${package}.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${package}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT ${library_component})
