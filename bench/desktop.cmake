if(KP_BUILD_DESKTOP)
  kp_add_bench(bench_desktop LIBS kp_desktop)
  # Start-up as whole processes: the game beside the least SDL program that draws a picture.
  pkg_check_modules(SDL2_MINIMAL REQUIRED IMPORTED_TARGET sdl2)
  find_package(PNG REQUIRED)
  add_executable(minimal_sdl minimal_sdl.cpp)
  target_link_libraries(minimal_sdl PRIVATE PkgConfig::SDL2_MINIMAL PNG::PNG)
  find_package(nlohmann_json REQUIRED)
  kp_add_bench(bench_startup LIBS nlohmann_json::nlohmann_json)
  add_dependencies(bench_startup kidplay minimal_sdl)
  target_compile_definitions(bench_startup PRIVATE KP_GAME_EXE="$<TARGET_FILE:kidplay>"
    KP_MINIMAL_SDL_EXE="$<TARGET_FILE:minimal_sdl>" KP_ASSET_DIR="${KP_ASSET_DIR}")
endif()
