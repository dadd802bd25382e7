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

