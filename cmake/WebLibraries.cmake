# The browser build's libraries. Bullet and SQLite are compiled here with emcc
# from Debian's source packages (scripts/web.sh fetches them and makes
# SQLite's one-file amalgamation); glm, nlohmann-json and stb are header-only
# and come from Debian's packages on the build machine. Ninja keeps the
# compiled libraries in the build folder, so a second build skips them.
set(RACER_BULLET_SOURCE "" CACHE PATH "Bullet's unpacked source tree (its src/ holds the btXxxAll.cpp unity files)")
set(RACER_SQLITE_AMALGAMATION "" CACHE PATH "The folder with SQLite's sqlite3.c and sqlite3.h")
if(NOT EXISTS "${RACER_BULLET_SOURCE}/src/btBulletDynamicsAll.cpp")
  message(FATAL_ERROR "RACER_BULLET_SOURCE must name Bullet's source tree (scripts/web.sh fetches it)")
endif()
if(NOT EXISTS "${RACER_SQLITE_AMALGAMATION}/sqlite3.c")
  message(FATAL_ERROR "RACER_SQLITE_AMALGAMATION must name the folder with sqlite3.c (scripts/web.sh makes it)")
endif()

# Bullet's own unity files: three translation units for the three libraries the engine uses.
add_library(racer_bullet STATIC
  ${RACER_BULLET_SOURCE}/src/btLinearMathAll.cpp
  ${RACER_BULLET_SOURCE}/src/btBulletCollisionAll.cpp
  ${RACER_BULLET_SOURCE}/src/btBulletDynamicsAll.cpp)
target_include_directories(racer_bullet SYSTEM PUBLIC ${RACER_BULLET_SOURCE}/src)
target_compile_options(racer_bullet PRIVATE -w)
set(BULLET_INCLUDE_DIRS ${RACER_BULLET_SOURCE}/src)
set(BULLET_LIBRARIES racer_bullet)

# One connection on the page's one thread; no extensions to load.
add_library(racer_sqlite STATIC ${RACER_SQLITE_AMALGAMATION}/sqlite3.c)
target_include_directories(racer_sqlite SYSTEM PUBLIC ${RACER_SQLITE_AMALGAMATION})
target_compile_definitions(racer_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DEFAULT_MEMSTATUS=0
  SQLITE_OMIT_DEPRECATED SQLITE_DQS=0)
target_compile_options(racer_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS racer_sqlite)

# emcc searches its own sysroot only: the host's header-only packages are linked in one by one.
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
foreach(package glm nlohmann stb)
  if(NOT EXISTS /usr/include/${package})
    message(FATAL_ERROR "/usr/include/${package} is missing (scripts/install-deps.sh installs it)")
  endif()
  file(MAKE_DIRECTORY ${host_headers})
  file(CREATE_LINK /usr/include/${package} ${host_headers}/${package} SYMBOLIC)
endforeach()
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${host_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${host_headers})
set(STB_INCLUDE_DIR ${host_headers}/stb)
