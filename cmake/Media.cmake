# The game's own media, made from the sources in content/media when the resources are built:
# pictures (SVG rendered by rsvg-convert), songs (scores to MIDI, FluidSynth with the General MIDI sound
# font, looped and levelled, Ogg Vorbis), sounds (synthesised, levelled, Ogg Vorbis), the video and the
# frame set. Each file is remade only when its source or its tool changes.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(LANTRENS_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(LANTRENS_FLUIDSYNTH fluidsynth REQUIRED)
find_program(LANTRENS_OGGENC oggenc REQUIRED)
set(LANTRENS_SOUNDFONT /usr/share/sounds/sf2/FluidR3_GM.sf2 CACHE FILEPATH "General MIDI sound font for the songs")
if(NOT EXISTS ${LANTRENS_SOUNDFONT})
    message(FATAL_ERROR "The sound font ${LANTRENS_SOUNDFONT} is missing (Debian: fluid-soundfont-gm)")
endif()

set(LANTRENS_MEDIA_DIR ${LANTRENS_CONTENT_DIR}/media)
set(LANTRENS_MEDIA_TOOLS ${LANTRENS_MEDIA_DIR}/tools)
set(LANTRENS_MEDIA_BUILD ${CMAKE_BINARY_DIR}/media)
# Songs sit 6 dB below sounds: these are the RMS levels of each file's loudest 400 ms.
set(LANTRENS_SONG_LEVEL -24)
set(LANTRENS_SOUND_LEVEL -18)
# The interface's sounds come often and close to the ear: softer than the songs, with a lower peak.
set(LANTRENS_UI_SOUND_LEVEL -28)
set(LANTRENS_UI_SOUND_PEAK -14)
set(LANTRENS_MEDIA_OUTPUTS)

# Pictures: content/media/pictures/<images|posters>/<name>.svg -> assets/main/<images|posters>/<name>.png,
# each at the size its SVG declares (story pictures and posters also at 480x270 in assets/main/covers); the portraits (pictures/portraits) go to assets/main/images/portraits,
# where the catalogue finds them by name like any story picture; the main menu's button pictures
# (pictures/menu) go where the menu reads them, src/MainMenu/PreRender; the map's icons (pictures/icon) to
# src/Global/GUI/icon and its day-period pictures (pictures/timesprites) to src/MainGame/TimeSprites.
file(GLOB LANTRENS_PICTURE_SOURCES CONFIGURE_DEPENDS ${LANTRENS_MEDIA_DIR}/pictures/*/*.svg)
foreach(svg ${LANTRENS_PICTURE_SOURCES})
    get_filename_component(name ${svg} NAME_WE)
    get_filename_component(kind_dir ${svg} DIRECTORY)
    get_filename_component(kind ${kind_dir} NAME)
    if(kind STREQUAL "menu")
        set(out_dir ${LANTRENS_RESOURCE_ROOT}/src/MainMenu/PreRender)
    elseif(kind STREQUAL "icon")
        set(out_dir ${LANTRENS_RESOURCE_ROOT}/src/Global/GUI/icon)
    elseif(kind STREQUAL "timesprites")
        set(out_dir ${LANTRENS_RESOURCE_ROOT}/src/MainGame/TimeSprites)
    elseif(kind STREQUAL "portraits")
        set(out_dir ${LANTRENS_MEDIA_BUILD}/assets/main/images/portraits)
    else()
        set(out_dir ${LANTRENS_MEDIA_BUILD}/assets/main/${kind})
    endif()
    set(png ${out_dir}/${name}.png)
    add_custom_command(
        OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
        COMMAND ${LANTRENS_RSVG_CONVERT} ${svg} -o ${png}
        DEPENDS ${svg}
        COMMENT "Rendering picture ${kind}/${name}"
        VERBATIM)
    list(APPEND LANTRENS_MEDIA_OUTPUTS ${png})
    # Each story picture and poster also small (the gallery's covers, the album's and the poster
    # screen's thumbnails): assets/main/covers/<name>.png, which the catalogue does not list.
    if(kind STREQUAL "images" OR kind STREQUAL "posters")
        set(cover ${LANTRENS_MEDIA_BUILD}/assets/main/covers/${name}.png)
        add_custom_command(
            OUTPUT ${cover}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${LANTRENS_MEDIA_BUILD}/assets/main/covers
            COMMAND ${LANTRENS_RSVG_CONVERT} -w 480 -h 270 ${svg} -o ${cover}
            DEPENDS ${svg}
            COMMENT "Rendering cover ${name}"
            VERBATIM)
        list(APPEND LANTRENS_MEDIA_OUTPUTS ${cover})
    endif()
endforeach()

# Songs: content/media/scores/<name>.score -> audio/<name>.ogg
set(LANTRENS_MEDIA_WORK ${LANTRENS_MEDIA_BUILD}/work)
file(GLOB LANTRENS_SCORES CONFIGURE_DEPENDS ${LANTRENS_MEDIA_DIR}/scores/*.score)
foreach(score ${LANTRENS_SCORES})
    get_filename_component(name ${score} NAME_WE)
    set(work ${LANTRENS_MEDIA_WORK}/${name})
    set(ogg ${LANTRENS_RESOURCE_ROOT}/audio/${name}.ogg)
    add_custom_command(
        OUTPUT ${ogg}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${LANTRENS_MEDIA_WORK} ${LANTRENS_RESOURCE_ROOT}/audio
        COMMAND ${Python3_EXECUTABLE} ${LANTRENS_MEDIA_TOOLS}/score.py ${score} ${work}.mid
        COMMAND ${LANTRENS_FLUIDSYNTH} -n -i -q -F ${work}.raw.wav -r 44100 -g 0.5 -O s16 -T wav
                ${LANTRENS_SOUNDFONT} ${work}.mid
        COMMAND ${Python3_EXECUTABLE} ${LANTRENS_MEDIA_TOOLS}/finish.py ${work}.raw.wav ${work}.wav
                --level ${LANTRENS_SONG_LEVEL} --peak -10 --loop-file ${work}.mid.len
        COMMAND ${LANTRENS_OGGENC} -Q -q 3 -s 1 ${work}.wav -o ${ogg}
        DEPENDS ${score} ${LANTRENS_MEDIA_TOOLS}/score.py ${LANTRENS_MEDIA_TOOLS}/finish.py
        COMMENT "Rendering song ${name}"
        VERBATIM)
    list(APPEND LANTRENS_MEDIA_OUTPUTS ${ogg})
endforeach()

# A synthesised sound, levelled (to the sounds' level and peak, or to the LEVEL and PEAK given after the
# output); an .ogg output is encoded, a .wav one is kept as it is.
function(lantrens_sound name out)
    set(work ${LANTRENS_MEDIA_WORK}/sound_${name})
    get_filename_component(out_dir ${out} DIRECTORY)
    set(target_level ${LANTRENS_SOUND_LEVEL})
    set(peak -6)
    if(ARGC EQUAL 4)
        set(target_level ${ARGV2})
        set(peak ${ARGV3})
    endif()
    set(level COMMAND ${Python3_EXECUTABLE} ${LANTRENS_MEDIA_TOOLS}/finish.py ${work}.raw.wav)
    if(out MATCHES "\\.ogg$")
        set(finish ${level} ${work}.wav --level ${target_level} --peak ${peak}
            COMMAND ${LANTRENS_OGGENC} -Q -q 3 -s 1 ${work}.wav -o ${out})
    else()
        set(finish ${level} ${out} --level ${target_level} --peak ${peak})
    endif()
    add_custom_command(
        OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${LANTRENS_MEDIA_WORK} ${out_dir}
        COMMAND ${Python3_EXECUTABLE} ${LANTRENS_MEDIA_TOOLS}/sounds.py ${name} ${work}.raw.wav
        ${finish}
        DEPENDS ${LANTRENS_MEDIA_TOOLS}/sounds.py ${LANTRENS_MEDIA_TOOLS}/finish.py
        COMMENT "Synthesising sound ${name}"
        VERBATIM)
    set(LANTRENS_MEDIA_OUTPUTS ${LANTRENS_MEDIA_OUTPUTS} ${out} PARENT_SCOPE)
endfunction()

# Sounds: audio/<name>.ogg; the interface's sounds sit lower, so that a row of hovers never nags.
foreach(name gulls foghorn crowd rain waves door paper cell_door applause bell knock footsteps glasses)
    lantrens_sound(${name} ${LANTRENS_RESOURCE_ROOT}/audio/${name}.ogg)
endforeach()
foreach(name ui_hover ui_press page_turn message_in)
    lantrens_sound(${name} ${LANTRENS_RESOURCE_ROOT}/audio/${name}.ogg ${LANTRENS_UI_SOUND_LEVEL}
        ${LANTRENS_UI_SOUND_PEAK})
endforeach()
# The loop sample set: numbered WAV samples in one folder, as the loop player reads them.
foreach(hit 1 2)
    lantrens_sound(chime_${hit} ${LANTRENS_RESOURCE_ROOT}/audio/loops/lantern_chime/${hit}.wav)
endforeach()

# The video and the frame set, drawn and encoded by our own generator against libavcodec.
pkg_check_modules(LANTRENS_AV REQUIRED IMPORTED_TARGET libavcodec libavformat libavutil)
add_executable(lantern-media ${LANTRENS_MEDIA_TOOLS}/lantern_media.cpp)
target_link_libraries(lantern-media PRIVATE PkgConfig::LANTRENS_AV)
# a build tool: optimised in every configuration so the resources stay quick to make
target_compile_options(lantern-media PRIVATE -O2)
set(LANTRENS_VIDEO ${LANTRENS_MEDIA_BUILD}/assets/main/videos/lantern_rise.webm)
set(LANTRENS_FRAMES_DIR ${LANTRENS_MEDIA_BUILD}/assets/main/frames/lantern_sway)
add_custom_command(
    OUTPUT ${LANTRENS_VIDEO}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LANTRENS_MEDIA_BUILD}/assets/main/videos
    COMMAND lantern-media video ${LANTRENS_VIDEO}
    DEPENDS lantern-media
    COMMENT "Making the video lantern_rise"
    VERBATIM)
# The catalogue lists no frame sets, so the set's first frame is also the still picture of its name: a
# story line names it, and a player that knows frame sets finds the folder frames/<name> beside.
set(LANTRENS_FRAMES_STILL ${LANTRENS_MEDIA_BUILD}/assets/main/images/lantern_sway.png)
add_custom_command(
    OUTPUT ${LANTRENS_FRAMES_DIR}/frames.ini ${LANTRENS_FRAMES_STILL}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LANTRENS_FRAMES_DIR} ${LANTRENS_MEDIA_BUILD}/assets/main/images
    COMMAND lantern-media frames ${LANTRENS_FRAMES_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${LANTRENS_FRAMES_DIR}/1.png ${LANTRENS_FRAMES_STILL}
    DEPENDS lantern-media
    COMMENT "Making the frame set lantern_sway"
    VERBATIM)
list(APPEND LANTRENS_MEDIA_OUTPUTS ${LANTRENS_VIDEO} ${LANTRENS_FRAMES_DIR}/frames.ini ${LANTRENS_FRAMES_STILL})

# A picture whose source is gone leaves the staging folder and the resources, so the catalogue drops it.
file(GLOB_RECURSE LANTRENS_STAGED_FILES ${LANTRENS_MEDIA_BUILD}/assets/*)
foreach(staged ${LANTRENS_STAGED_FILES})
    get_filename_component(staged_dir ${staged} DIRECTORY)
    if(NOT staged IN_LIST LANTRENS_MEDIA_OUTPUTS AND NOT staged_dir STREQUAL LANTRENS_FRAMES_DIR)
        file(RELATIVE_PATH rel ${LANTRENS_MEDIA_BUILD} ${staged})
        file(REMOVE ${staged} ${LANTRENS_RESOURCE_ROOT}/${rel})
    endif()
endforeach()

# Every media file waits for the clock's start, and the step reports how long the made files took. The
# count in the report's command makes a removed source rerun it, and with it the catalogue step below.
set(LANTRENS_MEDIA_CLOCK ${LANTRENS_MEDIA_BUILD}/clock.start)
add_custom_target(media-clock
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LANTRENS_MEDIA_BUILD}
    COMMAND ${Python3_EXECUTABLE} ${LANTRENS_MEDIA_TOOLS}/clock.py start ${LANTRENS_MEDIA_CLOCK}
    COMMENT "Starting the media clock"
    VERBATIM)
list(LENGTH LANTRENS_MEDIA_OUTPUTS LANTRENS_MEDIA_COUNT)
set(LANTRENS_MEDIA_MADE ${LANTRENS_MEDIA_BUILD}/made.stamp)
add_custom_command(
    OUTPUT ${LANTRENS_MEDIA_MADE}
    COMMAND ${Python3_EXECUTABLE} ${LANTRENS_MEDIA_TOOLS}/clock.py report ${LANTRENS_MEDIA_CLOCK} ${LANTRENS_MEDIA_COUNT}
    COMMAND ${CMAKE_COMMAND} -E touch ${LANTRENS_MEDIA_MADE}
    DEPENDS ${LANTRENS_MEDIA_OUTPUTS} ${LANTRENS_MEDIA_TOOLS}/clock.py
    COMMENT "Timing the media"
    VERBATIM)

# The catalogue step copies content/assets afresh, so the made pictures are copied in after it and the
# catalogue is rebuilt over both; a rebuilt catalogue.ini (a newer input) brings this step back.
set(LANTRENS_MEDIA_STAMP ${LANTRENS_MEDIA_BUILD}/assets.stamp)
add_custom_command(
    OUTPUT ${LANTRENS_MEDIA_STAMP}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${LANTRENS_MEDIA_BUILD}/assets ${LANTRENS_RESOURCE_ROOT}/assets
    COMMAND $<TARGET_FILE:lantrens-tool> catalogue build ${LANTRENS_RESOURCE_ROOT} -o ${LANTRENS_CATALOGUE}
    COMMAND ${CMAKE_COMMAND} -E touch ${LANTRENS_MEDIA_STAMP}
    DEPENDS ${LANTRENS_MEDIA_MADE} ${LANTRENS_CATALOGUE} lantrens-tool
    COMMENT "Adding the made pictures to the resources and the catalogue"
    VERBATIM)
add_custom_target(media ALL DEPENDS ${LANTRENS_MEDIA_STAMP})
add_dependencies(media catalogue media-clock)
# the media files start once the catalogue is built, and so does their clock
add_dependencies(media-clock catalogue)
add_dependencies(content media)

if(NOT LANTRENS_FUZZ)
    enable_testing()
    # The tools' own tests, and the made media checked against what the stories and screens name.
    add_test(NAME media.tools COMMAND ${Python3_EXECUTABLE} ${LANTRENS_MEDIA_TOOLS}/tools_test.py)
    add_test(NAME media.check
        COMMAND ${Python3_EXECUTABLE} ${LANTRENS_MEDIA_TOOLS}/media_check.py ${LANTRENS_RESOURCE_ROOT}
                ${LANTRENS_MEDIA_WORK} ${LANTRENS_CONTENT_DIR})
    # the made video decodes, whole, at its size
    add_test(NAME media.video COMMAND lantern-media probe ${LANTRENS_RESOURCE_ROOT}/assets/main/videos/lantern_rise.webm)
    set_tests_properties(media.video PROPERTIES PASS_REGULAR_EXPRESSION "^640x360 96 frames")
    set_tests_properties(media.tools media.check media.video PROPERTIES LABELS unit)
endif()
