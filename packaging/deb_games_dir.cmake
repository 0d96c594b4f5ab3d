# Run by cpack before it builds the Debian package: Debian keeps games' programs in /usr/games
# (a package in section games with programs in /usr/bin is an error there), while a plain
# cmake --install puts them in the usual bin folder.
file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*")
if(programs)
  file(MAKE_DIRECTORY "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/games")
  foreach(program ${programs})
    get_filename_component(name "${program}" NAME)
    file(RENAME "${program}" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/games/${name}")
  endforeach()
  file(REMOVE_RECURSE "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin")
endif()
