# Run by CPack once it has installed each component for its packages: gives
# each Debian package what Debian's policy asks of it beyond the install,
# which stays as cmake --install makes it, and the tarball with it; and in
# every package, the permissions that the packager's umask took from the
# directories and files made for it are given back (read for all, execute
# for all where the owner has it, write for the owner alone). Run again once
# the Debian packages are made, it gives the same back to their ar members.
# - The licence that the install puts in share/doc/biggest-smallest/LICENSE
#   becomes /usr/share/doc/PACKAGE/copyright, and no two packages hold the
#   same file.
# - A changelog, /usr/share/doc/PACKAGE/changelog.gz, the name that a native
#   package's takes (the version has no Debian revision), of one entry dated
#   SOURCE_DATE_EPOCH or else the project's own date, so that the same
#   sources give the same file; the rest of CPack's run takes that
#   SOURCE_DATE_EPOCH too, and dates the packages' files with it.
# - The manual page compressed.
# - The lintian overrides that packages.cmake gives the package, in
#   /usr/share/lintian/overrides/PACKAGE.
# - Where CPack strips, the rest that dh_strip takes off: the .comment and
#   .note sections, and a static library's debugging information.
# The files are compressed with gzip -9n, which records no name or time.

# CPack writes debian-binary, control.tar.gz and data.tar.gz under the
# packager's umask and gives each ar member its file's mode: each member's
# header (60 bytes, its mode at 40, its size at 48) takes 100644 instead,
# the mode that dpkg-deb gives.
if(DEFINED CPACK_PACKAGE_FILES)
  if(CPACK_GENERATOR STREQUAL "DEB")
    set(mode ${CPACK_TOPLEVEL_DIRECTORY}/ar-member-mode)
    file(WRITE ${mode} "100644  ")
    foreach(deb IN LISTS CPACK_PACKAGE_FILES)
      file(SIZE ${deb} size)
      set(header 8) # after "!<arch>\n"
      while(header LESS size)
        math(EXPR at "${header} + 48")
        file(READ ${deb} member_size OFFSET ${at} LIMIT 10)
        string(STRIP "${member_size}" member_size)
        math(EXPR at "${header} + 40")
        execute_process(COMMAND dd of=${deb} bs=1 seek=${at} conv=notrunc status=none
                        INPUT_FILE ${mode} COMMAND_ERROR_IS_FATAL ANY)
        math(EXPR header "${header} + 60 + (${member_size} + 1) / 2 * 2")
      endwhile()
    endforeach()
  endif()
  return()
endif()

function(normalise_permissions)
  execute_process(COMMAND chmod -R u+rw,go=u-w ${CPACK_TEMPORARY_DIRECTORY}
                  COMMAND_ERROR_IS_FATAL ANY)
endfunction()
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  normalise_permissions()
  return()
endif()
function(compress file)
  execute_process(COMMAND gzip -9nf ${file} COMMAND_ERROR_IS_FATAL ANY)
endfunction()
function(strip file)
  execute_process(COMMAND ${CPACK_BIGGEST_SMALLEST_STRIP} ${ARGN} --remove-section=.comment
                          --remove-section=.note ${file} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_BIGGEST_SMALLEST_DATE_EPOCH})
endif()
string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)

foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${component} upper)
  set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
  set(stage ${CPACK_TEMPORARY_DIRECTORY}/${component}${CPACK_PACKAGING_INSTALL_PREFIX})
  set(licence ${stage}/share/doc/biggest-smallest/LICENSE)
  if(NOT EXISTS ${licence})
    message(FATAL_ERROR "${component} holds no licence at ${licence}")
  endif()
  set(doc ${stage}/share/doc/${package})
  file(MAKE_DIRECTORY ${doc})
  file(RENAME ${licence} ${doc}/copyright)
  # The directory is left empty when it is not the package's own.
  file(GLOB left ${stage}/share/doc/biggest-smallest/*)
  if(NOT left)
    file(REMOVE_RECURSE ${stage}/share/doc/biggest-smallest)
  endif()

  file(WRITE ${doc}/changelog
       "${package} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium\n\n"
       "  * Packaged with CPack from the build of biggest-smallest ${CPACK_PACKAGE_VERSION}.\n\n"
       " -- ${CPACK_PACKAGE_CONTACT}  ${date}\n")
  compress(${doc}/changelog)

  file(GLOB pages ${stage}/share/man/man*/*)
  foreach(page IN LISTS pages)
    compress(${page})
  endforeach()

  set(overrides)
  foreach(override IN LISTS CPACK_BIGGEST_SMALLEST_LINTIAN_OVERRIDES_${upper})
    string(APPEND overrides "${package}: ${override}\n")
  endforeach()
  if(overrides)
    file(WRITE ${stage}/share/lintian/overrides/${package} "${overrides}")
  endif()

  if(CPACK_STRIP_FILES)
    file(GLOB_RECURSE files LIST_DIRECTORIES false ${stage}/*)
    foreach(file IN LISTS files)
      if(IS_SYMLINK ${file})
        continue()
      endif()
      file(READ ${file} magic LIMIT 8 HEX)
      if(magic MATCHES "^7f454c46") # ELF
        strip(${file})
      elseif(magic STREQUAL "213c617263683e0a") # !<arch>
        strip(${file} --strip-debug --enable-deterministic-archives)
      endif()
    endforeach()
  endif()
endforeach()
normalise_permissions()
