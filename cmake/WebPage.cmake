# The browser page: the game compiled to WebAssembly (game.js, game.wasm), the
# interface font as game.data, and our own index.html, all in build/.../page.
set(page_dir ${CMAKE_BINARY_DIR}/page)
set(page_source ${CMAKE_SOURCE_DIR}/engine/backend/web/page)
set(interface_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)

racer_library(racer_web DIRS engine/backend/web engine/backend/gl engine/backend/openal DEPS racer_engine)
target_include_directories(racer_web SYSTEM PRIVATE ${STB_INCLUDE_DIR})

add_executable(racer-web app/web/racer_web.cpp)
target_link_libraries(racer-web PRIVATE racer_content racer_web)
racer_warnings(racer-web)
# The level files go into game.data beside the font; a changed one links the page again.
file(GLOB level_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/levels/*.json)
list(JOIN level_files ";" level_dependencies)
set_target_properties(racer-web PROPERTIES OUTPUT_NAME game SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${page_dir}
  LINK_DEPENDS "${page_source}/pre.js;${level_dependencies}")
target_link_options(racer-web PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1 -lidbfs.js -lopenal
  -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=ccall
  --pre-js ${page_source}/pre.js
  "SHELL:--preload-file ${interface_font}@${interface_font}"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/levels@/levels")
configure_file(${page_source}/index.html ${page_dir}/index.html COPYONLY)
