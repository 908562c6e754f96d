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

# The .pc file names the library directory under ${prefix}, so that
# pkg-config --define-prefix follows an install that was moved. The prefix
# itself is known only at install time (cmake --install --prefix), so the file
# is finished then.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(pc_libdir "${CMAKE_INSTALL_LIBDIR}")
else()
  set(pc_libdir "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
endif()
set(prefix "@prefix@")
configure_file(cmake/${package}.pc.in pkgconfig/${package}.pc.in @ONLY)
set(pc_file "${PROJECT_BINARY_DIR}/pkgconfig/$<CONFIG>/${package}.pc")
install(
  CODE "set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
        configure_file(\"${PROJECT_BINARY_DIR}/pkgconfig/${package}.pc.in\"
                       \"${pc_file}\" @ONLY)"
  COMPONENT ${library_component})
install(FILES ${pc_file} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT ${library_component})
