# The content pipeline: the build leaves a runnable resource root next to the binaries.
set(LANTRENS_RESOURCE_ROOT ${CMAKE_BINARY_DIR}/resources)
set(LANTRENS_CONTENT_DIR ${CMAKE_SOURCE_DIR}/content)

# Every story script becomes its stored tree at the same relative path under the resource root.
file(GLOB_RECURSE LANTRENS_STORY_SOURCES CONFIGURE_DEPENDS ${LANTRENS_CONTENT_DIR}/stories/*.flfl)
set(LANTRENS_STORY_TREES)
foreach(story ${LANTRENS_STORY_SOURCES})
    file(RELATIVE_PATH rel ${LANTRENS_CONTENT_DIR} ${story})
    set(tree ${LANTRENS_RESOURCE_ROOT}/${rel})
    add_custom_command(
        OUTPUT ${tree}
        COMMAND $<TARGET_FILE:lantrens-tool> story compile ${story} -o ${tree}
        DEPENDS ${story} lantrens-tool
        COMMENT "Compiling story ${rel}"
        VERBATIM)
    list(APPEND LANTRENS_STORY_TREES ${tree})
endforeach()

add_custom_target(content ALL DEPENDS ${LANTRENS_STORY_TREES})
add_dependencies(content lantrens-tool)

# The authors' check of the whole content folder: its errors fail the build, its warnings are printed.
file(GLOB_RECURSE LANTRENS_CHECKED_CONTENT CONFIGURE_DEPENDS ${LANTRENS_CONTENT_DIR}/sim/*.yaml
     ${LANTRENS_CONTENT_DIR}/localization/*.po ${LANTRENS_CONTENT_DIR}/assets/* ${LANTRENS_CONTENT_DIR}/audio/*)
set(LANTRENS_STORY_CHECK_STAMP ${CMAKE_BINARY_DIR}/story_check.stamp)
add_custom_command(
    OUTPUT ${LANTRENS_STORY_CHECK_STAMP}
    COMMAND $<TARGET_FILE:lantrens-tool> story check ${LANTRENS_CONTENT_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${LANTRENS_STORY_CHECK_STAMP}
    DEPENDS ${LANTRENS_STORY_SOURCES} ${LANTRENS_CHECKED_CONTENT} lantrens-tool
    COMMENT "Checking the stories against the city, the translations and the media"
    VERBATIM)
add_custom_target(story_check ALL DEPENDS ${LANTRENS_STORY_CHECK_STAMP})
add_dependencies(content story_check)
