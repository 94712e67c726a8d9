# The functions every game folder's CMakeLists.txt calls, and the two targets that gather what
# the folders add, in whatever order the folders come:
#   kp_asset_manifests  its KP_MANIFESTS property lists the manifest fragments the baker reads,
#                       KP_MANIFEST_INPUTS the content lists they read in turn
#   kp_minigames        links every game folder's scene library (content links it)

add_library(kp_asset_manifests INTERFACE)
add_library(kp_minigames INTERFACE)

# The engine's libraries, for a game folder that needs any of them.
set(KP_ENGINE_LIBS kp_core kp_storage kp_services kp_audio kp_input kp_anim kp_ui kp_render kp_physics)

# kp_add_manifest(FILE...): asset-manifest fragments the baker bakes with the rest.
function(kp_add_manifest)
  foreach(file ${ARGN})
    get_filename_component(file ${file} ABSOLUTE)
    set_property(TARGET kp_asset_manifests APPEND PROPERTY KP_MANIFESTS ${file})
  endforeach()
endfunction()

# A static library of `sources` linked with the rest of the arguments; an interface library while
# the folder has no sources yet.
function(kp_add_folder_library target sources)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC ${ARGN})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARGN})
  endif()
endfunction()

# kp_add_minigame(NAME [LIBS lib...] [LISTS file.json...]), in a game folder:
# - the behaviours (the folder's *.cpp) become kp_<NAME>, linked with the shell and the engine
#   (and LIBS);
# - the builder (scene/*.cpp) becomes kp_<NAME>_scene, linked with kp_<NAME>, the kit, the shell
#   and the engine, and joins the app through content;
# - scene/manifest.json, when there, joins the baker's inputs;
# - each LISTS file (a JSON content list, path relative to the folder) is embedded at build time
#   as kp::lists::<NAME>::<stem> in the header "<folder>/<file>.h".
function(kp_add_minigame name)
  cmake_parse_arguments(M "" "" "LIBS;LISTS" ${ARGN})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})

  file(GLOB behaviours CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  kp_add_folder_library(kp_${name} "${behaviours}" kp_shell ${KP_ENGINE_LIBS} ${M_LIBS})
  file(GLOB builders CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scene/*.cpp)
  kp_add_folder_library(kp_${name}_scene "${builders}" kp_${name} kp_kit kp_shell ${KP_ENGINE_LIBS})
  target_link_libraries(kp_minigames INTERFACE kp_${name}_scene)

  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/scene/manifest.json)
    kp_add_manifest(${CMAKE_CURRENT_SOURCE_DIR}/scene/manifest.json)
  endif()

  set(generated ${CMAKE_BINARY_DIR}/generated)
  foreach(list ${M_LISTS})
    get_filename_component(source ${list} ABSOLUTE)
    get_filename_component(stem ${list} NAME_WE)
    string(MAKE_C_IDENTIFIER ${stem} stem)
    file(READ ${source} KP_LIST_TEXT)
    set(KP_LIST_NAMESPACE ${name})
    set(KP_LIST_NAME ${stem})
    set(KP_LIST_FILE ${folder}/${list})
    configure_file(${CMAKE_SOURCE_DIR}/cmake/ContentList.h.in ${generated}/${folder}/${list}.h @ONLY)
    # An edited list reconfigures, so the embedded text follows it; the baker reads it too
    # (a fragment's "word_lists"), so an edit rebakes.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    set_property(TARGET kp_asset_manifests APPEND PROPERTY KP_MANIFEST_INPUTS ${source})
  endforeach()
  if(M_LISTS)
    # The builder includes the embedded lists itself, and so may whoever includes the builder.
    get_target_property(kind kp_${name}_scene TYPE)
    if(kind STREQUAL "INTERFACE_LIBRARY")
      target_include_directories(kp_${name}_scene INTERFACE ${generated})
    else()
      target_include_directories(kp_${name}_scene PUBLIC ${generated})
    endif()
  endif()
endfunction()
