# The translation catalogues go into the resource root's "localization" folder, beside the stories.
file(GLOB LANTRENS_CATALOGUE_SOURCES CONFIGURE_DEPENDS ${LANTRENS_CONTENT_DIR}/localization/*.po)
set(LANTRENS_CATALOGUES)
foreach(catalogue ${LANTRENS_CATALOGUE_SOURCES})
    get_filename_component(name ${catalogue} NAME)
    set(copy ${LANTRENS_RESOURCE_ROOT}/localization/${name})
    add_custom_command(
        OUTPUT ${copy}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${catalogue} ${copy}
        DEPENDS ${catalogue}
        COMMENT "Copying catalogue ${name}"
        VERBATIM)
    list(APPEND LANTRENS_CATALOGUES ${copy})
endforeach()

add_custom_target(localization ALL DEPENDS ${LANTRENS_CATALOGUES})
# Whatever needs the built content (tests, the game) finds the catalogues too.
add_dependencies(content localization)
