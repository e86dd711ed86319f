# imgui::imgui as cmake/imgui built it; it links SDL2 as pkg-config finds it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(IMGUI_SDL2 REQUIRED IMPORTED_TARGET sdl2)
include(${CMAKE_CURRENT_LIST_DIR}/imgui-targets.cmake)
