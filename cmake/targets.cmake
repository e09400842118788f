# The one precompiled header holds only headers that are not ours, so no edit of ours rebuilds it.
file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/precompiled.cpp" CONTENT "")
add_library(quillo_precompiled OBJECT "${PROJECT_BINARY_DIR}/precompiled.cpp")
target_precompile_headers(quillo_precompiled PRIVATE
    <algorithm> <array> <atomic> <chrono> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <map> <memory>
    <mutex> <optional> <set> <span> <string> <string_view> <thread> <unordered_map> <unordered_set> <variant> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# Gives a target every source file below the current folder, except those in the folders named after EXCEPT.
function(quillo_add_sources target)
    cmake_parse_arguments(ARG "" "" "EXCEPT" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" *.cpp)
    foreach(folder IN LISTS ARG_EXCEPT)
        list(FILTER sources EXCLUDE REGEX "^${folder}/")
    endforeach()
    target_sources(${target} PRIVATE ${sources})
endfunction()

function(quillo_configure_target target)
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC lib::fmt Threads::Threads)
    target_precompile_headers(${target} REUSE_FROM quillo_precompiled)
endfunction()

function(quillo_library target)
    add_library(${target} STATIC "${PROJECT_BINARY_DIR}/precompiled.cpp" ${ARGN})
    quillo_configure_target(${target})
endfunction()

function(quillo_program target)
    add_executable(${target} ${ARGN})
    quillo_configure_target(${target})
    if(QUILLO_SANITIZERS MATCHES "address|thread")
        target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/sanitizer_options.cpp")
    endif()
endfunction()
