# Bakes the packaged back-end cache (Configs/morva_cache_serialized) from the files the stand-in back end serves.
file(GLOB QUILLO_BACKEND_FILES CONFIGURE_DEPENDS "${QUILLO_ASSETS_DIR}/backend/*.json")
set(QUILLO_PACKAGED_CACHE "${QUILLO_BAKED_DIR}/Configs/morva_cache_serialized.bytes")
add_custom_command(
    OUTPUT "${QUILLO_PACKAGED_CACHE}"
    COMMAND quillo-bake-cache "${QUILLO_ASSETS_DIR}/backend" "${QUILLO_PACKAGED_CACHE}"
    DEPENDS quillo-bake-cache ${QUILLO_BACKEND_FILES}
    COMMENT "Baking the packaged back-end cache"
    VERBATIM)
add_custom_target(quillo_packaged_cache DEPENDS "${QUILLO_PACKAGED_CACHE}")
add_dependencies(quillo_baked quillo_packaged_cache)
