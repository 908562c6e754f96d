# Run by CPack once it has installed each component for its packages: in a
# Debian package, the licence that the install puts in
# share/doc/biggest-smallest/LICENSE becomes /usr/share/doc/PACKAGE/copyright,
# where Debian's policy wants it, and no two packages hold the same file.

if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${component} upper)
  set(stage ${CPACK_TEMPORARY_DIRECTORY}/${component}${CPACK_PACKAGING_INSTALL_PREFIX})
  set(licence ${stage}/share/doc/biggest-smallest/LICENSE)
  if(NOT EXISTS ${licence})
    message(FATAL_ERROR "${component} holds no licence at ${licence}")
  endif()
  set(doc ${stage}/share/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
  file(MAKE_DIRECTORY ${doc})
  file(RENAME ${licence} ${doc}/copyright)
  # The directory is left empty when it is not the package's own.
  file(GLOB left ${stage}/share/doc/biggest-smallest/*)
  if(NOT left)
    file(REMOVE_RECURSE ${stage}/share/doc/biggest-smallest)
  endif()
endforeach()
