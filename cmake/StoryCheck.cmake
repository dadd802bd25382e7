# The authors' check of the whole content folder, its media judged by the built resources: its errors
# fail the build, its warnings are printed. Included after every step that puts files into the resources.
file(GLOB_RECURSE LANTRENS_CHECKED_CONTENT CONFIGURE_DEPENDS ${LANTRENS_CONTENT_DIR}/sim/*.yaml
     ${LANTRENS_CONTENT_DIR}/localization/*.po ${LANTRENS_CONTENT_DIR}/assets/* ${LANTRENS_CONTENT_DIR}/audio/*
     ${LANTRENS_CONTENT_DIR}/speakers.yaml)
set(LANTRENS_STORY_CHECK_STAMP ${CMAKE_BINARY_DIR}/story_check.stamp)
add_custom_command(
    OUTPUT ${LANTRENS_STORY_CHECK_STAMP}
    COMMAND $<TARGET_FILE:lantrens-tool> story check ${LANTRENS_CONTENT_DIR} --media ${LANTRENS_RESOURCE_ROOT}
    COMMAND ${CMAKE_COMMAND} -E touch ${LANTRENS_STORY_CHECK_STAMP}
    DEPENDS ${LANTRENS_STORY_SOURCES} ${LANTRENS_CHECKED_CONTENT} ${LANTRENS_CATALOGUE} lantrens-tool
    COMMENT "Checking the stories against the city, the translations and the media"
    VERBATIM)
add_custom_target(story_check ALL DEPENDS ${LANTRENS_STORY_CHECK_STAMP})
add_dependencies(story_check catalogue)
# The made media, where the build makes them, come before the check that looks for them.
if(TARGET media)
    add_dependencies(story_check media)
endif()
add_dependencies(content story_check)
