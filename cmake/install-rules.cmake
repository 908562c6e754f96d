include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(package biggest-smallest)
set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/${package})

install(TARGETS biggest-smallest)
install(TARGETS biggest-smallest_functions EXPORT ${package})
install(FILES man/biggest-smallest.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The library depends on nothing, so the exported targets are the whole of the
# package configuration.
install(
  EXPORT ${package}
  NAMESPACE ${package}::
  FILE ${package}-config.cmake
  DESTINATION ${package_dir})
write_basic_package_version_file(${package}-config-version.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/${package}-config-version.cmake
        DESTINATION ${package_dir})

configure_file(cmake/${package}.pc.in ${package}.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${package}.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
