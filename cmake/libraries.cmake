# Every library is a Debian package; scripts/packages.txt lists them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Declares the target lib::<name>. Only include paths are taken from pkg-config, because further compiler flags would
# keep a target from sharing the precompiled header.
function(quillo_find_library name)
    pkg_check_modules(LIB_${name} REQUIRED QUIET ${ARGN})
    add_library(lib::${name} INTERFACE IMPORTED)
    target_include_directories(lib::${name} INTERFACE ${LIB_${name}_INCLUDE_DIRS})
    target_link_libraries(lib::${name} INTERFACE ${LIB_${name}_LINK_LIBRARIES})
endfunction()

quillo_find_library(fmt fmt)
quillo_find_library(sdl sdl2 SDL2_image SDL2_ttf)
quillo_find_library(gles glesv2)
quillo_find_library(openal openal)
quillo_find_library(curl libcurl)
quillo_find_library(ffmpeg libavformat libavcodec libavutil libswscale)
quillo_find_library(zlib zlib)
quillo_find_library(openssl openssl)
quillo_find_library(httplib cpp-httplib)
quillo_find_library(sqlite sqlite3)
quillo_find_library(gtest gtest gmock)
