# The browser build (emscripten): the libraries that the native build finds on the system
# come from elsewhere here. Bullet is built from Debian's source package by scripts/web.sh
# (MAGBEAD_BULLET_SOURCE, MAGBEAD_BULLET_BUILD); nlohmann-json is header-only and its
# headers are the system's, reached through a folder of their own so that no other system
# header shadows emscripten's.
# The content reader reports broken files through exceptions: let them be caught.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(MAGBEAD_TESTS OFF CACHE BOOL "" FORCE)
set(MAGBEAD_BENCH OFF CACHE BOOL "" FORCE)

set(MAGBEAD_BULLET_SOURCE "" CACHE PATH "Bullet's src folder")
set(MAGBEAD_BULLET_BUILD "" CACHE PATH "Bullet's emscripten build folder")
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET INTERFACE ${MAGBEAD_BULLET_SOURCE})
target_link_libraries(PkgConfig::BULLET INTERFACE
  ${MAGBEAD_BULLET_BUILD}/src/BulletDynamics/libBulletDynamics.a
  ${MAGBEAD_BULLET_BUILD}/src/BulletCollision/libBulletCollision.a
  ${MAGBEAD_BULLET_BUILD}/src/LinearMath/libLinearMath.a)

set(web_headers ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${web_headers})
file(CREATE_LINK /usr/include/nlohmann ${web_headers}/nlohmann SYMBOLIC)
set(json_config ${CMAKE_BINARY_DIR}/cmake/nlohmann_json)
file(WRITE ${json_config}/nlohmann_jsonConfig.cmake
  "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
  "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
  "  target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${web_headers})\n"
  "endif()\n")
file(WRITE ${json_config}/nlohmann_jsonConfigVersion.cmake
  "set(PACKAGE_VERSION 3.11)\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n")
set(nlohmann_json_DIR ${json_config} CACHE PATH "" FORCE)
