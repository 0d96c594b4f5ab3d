# The metainfo's release entries, one per version, from debian/changelog (its one history of
# versions and dates): DOTLINK_RELEASES holds the <release> lines, newest first. The newest
# entry must be the project's version, so that the package, the programs and the software
# centre never disagree.
set(DOTLINK_RELEASES "")
set(changelog ${PROJECT_SOURCE_DIR}/debian/changelog)
if(EXISTS ${changelog})
  file(STRINGS ${changelog} lines REGEX "^[a-z0-9.+-]+ \\(|^ -- ")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(version "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[a-z0-9.+-]+ \\(([^)]+)\\)")
      set(version ${CMAKE_MATCH_1})
      if(NOT DOTLINK_RELEASES AND NOT version STREQUAL PROJECT_VERSION)
        message(FATAL_ERROR "debian/changelog's newest version is ${version}, the project's "
          "(CMakeLists.txt) ${PROJECT_VERSION}: add a changelog entry (dch -v "
          "${PROJECT_VERSION}) or correct the version")
      endif()
    elseif(version AND line MATCHES ",  *([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
      list(FIND months ${CMAKE_MATCH_2} month)
      math(EXPR month "${month} + 1")
      math(EXPR day "${CMAKE_MATCH_1}")
      string(APPEND DOTLINK_RELEASES
        "    <release version=\"${version}\" date=\"${CMAKE_MATCH_3}-")
      if(month LESS 10)
        string(APPEND DOTLINK_RELEASES "0")
      endif()
      string(APPEND DOTLINK_RELEASES "${month}-")
      if(day LESS 10)
        string(APPEND DOTLINK_RELEASES "0")
      endif()
      string(APPEND DOTLINK_RELEASES "${day}\"/>\n")
      set(version "")
    endif()
  endforeach()
else()
  set(DOTLINK_RELEASES "    <release version=\"${PROJECT_VERSION}\"/>\n")
endif()
