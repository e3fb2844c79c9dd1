# The game as a web page, built by Debian's emscripten against the libraries that scripts/web.sh
# builds from Debian's sources into ZENTREL_WEB_PREFIX. Its ports are not used: they download.
set(ZENTREL_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/webdeps/prefix" CACHE PATH
    "Where scripts/web.sh installed the wasm libraries")
set(ZENTREL_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page is written")
# The data is packed into the page's file system at /assets.
set(ZENTREL_ASSETS_AT "/assets")

# Threads: the hint and the editor's verdict search beside the frames, as on the desktop.
# Exceptions: the game reports damaged files by them.
add_compile_options(-pthread -fexceptions)
add_link_options(-pthread -fexceptions)
# The web build's libc++ has coroutines only as the TS, which its clang calls deprecated; the
# engine's shim (routine/Coroutine.h) is the one place that names them.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The page's glue (EM_ASM) names its arguments $0, $1.
add_compile_options(-Wno-dollar-in-identifier-extension)

set(lib "${ZENTREL_WEB_PREFIX}/lib")
foreach(file libSDL2.a libSDL2_mixer.a libSDL2_ttf.a libfreetype.a libpng16.a libz.a)
    if(NOT EXISTS "${lib}/${file}")
        message(FATAL_ERROR "${lib}/${file} is missing: bash scripts/web.sh builds it")
    endif()
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${ZENTREL_WEB_PREFIX}/include")
add_library(PNG::PNG INTERFACE IMPORTED)
target_include_directories(PNG::PNG INTERFACE "${ZENTREL_WEB_PREFIX}/include")
target_link_libraries(PNG::PNG INTERFACE "${lib}/libpng16.a" "${lib}/libz.a")
# By their paths: -lSDL2_mixer would switch on emscripten's port of it.
add_library(zentrel_sdl_libraries INTERFACE)
target_include_directories(zentrel_sdl_libraries INTERFACE "${ZENTREL_WEB_PREFIX}/include"
                           "${ZENTREL_WEB_PREFIX}/include/SDL2")
target_link_libraries(zentrel_sdl_libraries INTERFACE "${lib}/libSDL2_mixer.a"
    "${lib}/libSDL2_ttf.a" "${lib}/libfreetype.a" "${lib}/libSDL2.a" "${lib}/libz.a")

# A page: NAME.html from web/shell.html, the script, the wasm, the thread worker and the packed
# data, all in the folder.
function(zentrel_web_page target name folder)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name} SUFFIX ".html"
                          RUNTIME_OUTPUT_DIRECTORY "${folder}")
    target_link_options(${target} PRIVATE
        "--shell-file=${CMAKE_SOURCE_DIR}/web/shell.html"
        "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
        "--exclude-file=*.md"
        -sMINIFY_HTML=0
        -sENVIRONMENT=web,worker
        # A fixed memory: growing a shared one slows every access from script.
        -sINITIAL_MEMORY=512MB
        # Workers made before the game starts: a search asked for starts without waiting for one.
        -sPTHREAD_POOL_SIZE=4
        -sFORCE_FILESYSTEM=1
        -lidbfs.js
        "-sEXPORTED_FUNCTIONS=[\"_main\",\"_malloc\",\"_free\"]"
        "-sEXPORTED_RUNTIME_METHODS=[\"UTF8ToString\",\"stringToUTF8\",\"lengthBytesUTF8\",\"ENV\",\"FS\",\"IDBFS\",\"addRunDependency\",\"removeRunDependency\"]"
        # What emscripten's own SDL port would add: resuming sound on the first gesture (read
        # from a file: a dollar sign does not survive the build tool's command line).
        "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json")
    # The packed data is made at the link: a changed asset links the page again.
    file(GLOB_RECURSE data CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html"
                 ${data})
endfunction()

# The game's page, and beside the build the floor of the frame benchmark (bench/web/): a bare SDL
# page made the same way.
function(zentrel_web_pages game)
    zentrel_web_page(${game} index "${ZENTREL_WEB_OUT}")
    add_executable(web_floor bench/web/floor.cpp)
    target_link_libraries(web_floor PRIVATE zentrel_sdl_libraries)
    zentrel_web_page(web_floor floor "${CMAKE_BINARY_DIR}/bench")
endfunction()
