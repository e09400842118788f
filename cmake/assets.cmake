# Programs look for packaged resources beside their bin/ folder: in assets/, which is written by hand, and in baked/,
# which the build makes (sounds, fonts, the packaged cache). A baking step adds its target to quillo_baked.
file(CREATE_LINK "${PROJECT_SOURCE_DIR}/assets" "${PROJECT_BINARY_DIR}/assets" SYMBOLIC)

set(QUILLO_ASSETS_DIR "${PROJECT_SOURCE_DIR}/assets")
set(QUILLO_BAKED_DIR "${PROJECT_BINARY_DIR}/baked")
file(MAKE_DIRECTORY "${QUILLO_BAKED_DIR}")

add_custom_target(quillo_baked ALL)

# The interface's two typefaces come from Debian packages (fonts-quicksand, fonts-comic-neue).
set(QUILLO_FONTS
    "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"
    "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf")
set(baked_fonts "")
foreach(font IN LISTS QUILLO_FONTS)
    get_filename_component(name "${font}" NAME)
    add_custom_command(OUTPUT "${QUILLO_BAKED_DIR}/Fonts/${name}"
        COMMAND ${CMAKE_COMMAND} -E copy_if_different "${font}" "${QUILLO_BAKED_DIR}/Fonts/${name}"
        DEPENDS "${font}" COMMENT "Baking ${name}")
    list(APPEND baked_fonts "${QUILLO_BAKED_DIR}/Fonts/${name}")
endforeach()
add_custom_target(quillo_baked_fonts DEPENDS ${baked_fonts})
add_dependencies(quillo_baked quillo_baked_fonts)
