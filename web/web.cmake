# The browser build (emcmake cmake -S . -B build-web, through ./dev web). Included by the top
# CMakeLists in place of its package searches: it names the libraries built for the browser by
# tools/web/build_deps.sh (GW_WEB_DEPS, their install prefix) with the same target names the desktop
# build gets from its packages, so every library of src/ is declared once for both.
#
# gw_web_page() then links the game into groundworks.js/.wasm and lays out the page in the build tree:
#   index.html page.js      the page (web/page)
#   groundworks.js .wasm    the game; its data package groundworks.data holds data/ and the font
#   scenarios.js .data      the test scenarios, fetched only by a page asked to run one

if(NOT GW_WEB_DEPS OR NOT EXISTS ${GW_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "GW_WEB_DEPS must name the prefix that tools/web/build_deps.sh prints")
endif()

# Every C++ object of the game and its libraries shares one exception model.
set(GW_WEB_FLAGS -fwasm-exceptions)
add_compile_options(${GW_WEB_FLAGS})
# What emscripten's older C++ library lacks, supplied from its own parts (see the headers).
include_directories(SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(${GW_WEB_FLAGS})

function(gw_web_import name)
  cmake_parse_arguments(ARG "" "" "LIBS;DEFS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(paths)
  foreach(lib ${ARG_LIBS})
    list(APPEND paths ${GW_WEB_DEPS}/lib/lib${lib}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${GW_WEB_DEPS}/include
                                           INTERFACE_LINK_LIBRARIES "${paths}"
                                           INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFS}")
endfunction()

gw_web_import(nlohmann_json::nlohmann_json)
gw_web_import(glm::glm)
gw_web_import(CLI11::CLI11)
# Debian's tinygltf is a header with its implementation compiled into a shared library (stb's image
# reader inside); here the implementation is compiled once, without stb, whose reader the renderer
# already links, and which the mesh reader never asks tinygltf for.
file(WRITE ${CMAKE_BINARY_DIR}/tinygltf_implementation.cpp "#define TINYGLTF_IMPLEMENTATION\n#include <tiny_gltf.h>\n")
add_library(gw_web_tinygltf STATIC ${CMAKE_BINARY_DIR}/tinygltf_implementation.cpp)
target_include_directories(gw_web_tinygltf PUBLIC ${GW_WEB_DEPS}/include)
target_compile_definitions(gw_web_tinygltf PUBLIC TINYGLTF_NO_STB_IMAGE TINYGLTF_NO_STB_IMAGE_WRITE)
add_library(TinyGLTF::TinyGLTF ALIAS gw_web_tinygltf)
gw_web_import(SQLite::SQLite3 LIBS sqlite3)
gw_web_import(pugixml::pugixml LIBS pugixml)
# The desktop's package search gives SDL2 and its mixer and font libraries as one target.
gw_web_import(PkgConfig::SDL2 LIBS SDL2_mixer SDL2_ttf freetype SDL2)
gw_web_import(gw_web_bullet LIBS BulletDynamics BulletCollision LinearMath)
set(BULLET_LIBRARIES gw_web_bullet)
set(BULLET_INCLUDE_DIRS ${GW_WEB_DEPS}/include/bullet)
# The browser gives these through the runtime: WebGL 2 for OpenGL (no loader), fetch for libcurl.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
add_library(gw_web_none INTERFACE)
foreach(alias GLEW::GLEW OpenGL::GL CURL::libcurl PkgConfig::HTTPLIB)
  add_library(${alias} ALIAS gw_web_none)
endforeach()

function(gw_web_page)
  set(out ${CMAKE_BINARY_DIR})
  add_executable(groundworks_web ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
  target_link_libraries(groundworks_web PRIVATE gw_app)
  set_target_properties(groundworks_web PROPERTIES OUTPUT_NAME groundworks SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${out})

  file(WRITE ${CMAKE_BINARY_DIR}/runtime_helpers.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  # The game's data and its font, at the paths the desktop build reads them from.
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
  target_link_options(groundworks_web PRIVATE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    # SDL's Web Audio code calls these runtime helpers (the first resumes sound on the first touch);
    # named in a file, since their names begin with a $ that no shell should see.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/runtime_helpers.json
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sENVIRONMENT=web -sEXIT_RUNTIME=1
    -sEXPORTED_FUNCTIONS=_main,_groundworks_value -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    # SHELL: keeps the repeated option, which CMake would otherwise fold into one.
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data" "SHELL:--preload-file ${font}@/data/fonts/DejaVuSans.ttf")
  set_property(TARGET groundworks_web APPEND PROPERTY LINK_DEPENDS ${data_files} ${font})

  # The test scenarios and their fixtures (and the browser benchmark's), where their relative paths
  # to data/ still hold.
  find_program(EM_FILE_PACKAGER NAMES file_packager file_packager.py
               HINTS /usr/share/emscripten/tools /usr/lib/emscripten/tools REQUIRED)
  file(GLOB_RECURSE scenario_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/*
                                                     ${CMAKE_SOURCE_DIR}/tests/live_promo/*
                                                     ${CMAKE_SOURCE_DIR}/bench/web/*)
  add_custom_command(OUTPUT ${out}/scenarios.data ${out}/scenarios.js
    COMMAND ${EM_FILE_PACKAGER} ${out}/scenarios.data --preload ${CMAKE_SOURCE_DIR}/tests/scenarios@/tests/scenarios
            ${CMAKE_SOURCE_DIR}/tests/live_promo@/tests/live_promo ${CMAKE_SOURCE_DIR}/bench/web@/bench/web
            --js-output=${out}/scenarios.js
    DEPENDS ${scenario_files} VERBATIM)

  set(page_files)
  foreach(f index.html page.js)
    add_custom_command(OUTPUT ${out}/${f} COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/page/${f} ${out}/${f}
                       DEPENDS ${CMAKE_SOURCE_DIR}/web/page/${f} VERBATIM)
    list(APPEND page_files ${out}/${f})
  endforeach()
  add_custom_target(web_page ALL DEPENDS ${page_files} ${out}/scenarios.data ${out}/scenarios.js)
  add_dependencies(groundworks_web web_page)
endfunction()
