# Programs look for packaged resources beside their bin/ folder: in assets/, which is written by hand, and in baked/,
# which the build makes (sounds, fonts, the packaged cache). A baking step adds its target to quillo_baked.
file(CREATE_LINK "${PROJECT_SOURCE_DIR}/assets" "${PROJECT_BINARY_DIR}/assets" SYMBOLIC)

set(QUILLO_ASSETS_DIR "${PROJECT_SOURCE_DIR}/assets")
set(QUILLO_BAKED_DIR "${PROJECT_BINARY_DIR}/baked")
file(MAKE_DIRECTORY "${QUILLO_BAKED_DIR}")

add_custom_target(quillo_baked ALL)
