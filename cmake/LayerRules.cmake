# How the layer table (cmake/Layers.cmake) becomes libraries and a check.
#
# quellbrand_layer(NAME FOLDERS dir... [USES layer...] [TARGET existing_target])
#   records one row. Without TARGET the layer becomes the static library qb_NAME, built from the .cpp files
#   under its folders and linking the libraries of the layers it uses. With TARGET the library is made
#   elsewhere (engine/CMakeLists.txt, app/CMakeLists.txt); the row still counts for the include check.
# quellbrand_build_layers() creates the libraries once every row is known (a folder nested in another
# layer's folder is left to the nested layer) and sets QUELLBRAND_GAME_LIBS to the game's libraries.
set(QUELLBRAND_LAYERS "")

function(quellbrand_layer name)
  cmake_parse_arguments(L "" "TARGET" "FOLDERS;USES" ${ARGN})
  if(NOT L_FOLDERS)
    message(FATAL_ERROR "layer ${name}: no FOLDERS")
  endif()
  if(name IN_LIST QUELLBRAND_LAYERS)
    message(FATAL_ERROR "layer ${name} is listed twice")
  endif()
  foreach(u ${L_USES})
    if(NOT u IN_LIST QUELLBRAND_LAYERS)
      message(FATAL_ERROR "layer ${name} uses '${u}', which is not a layer listed above it")
    endif()
  endforeach()
  if(L_TARGET)
    set(lib ${L_TARGET})
  else()
    set(lib qb_${name})
  endif()
  set(QUELLBRAND_LAYER_${name}_FOLDERS ${L_FOLDERS} PARENT_SCOPE)
  set(QUELLBRAND_LAYER_${name}_USES ${L_USES} PARENT_SCOPE)
  set(QUELLBRAND_LAYER_${name}_LIB ${lib} PARENT_SCOPE)
  set(QUELLBRAND_LAYER_${name}_EXTERNAL "${L_TARGET}" PARENT_SCOPE)
  list(APPEND QUELLBRAND_LAYERS ${name})
  set(QUELLBRAND_LAYERS ${QUELLBRAND_LAYERS} PARENT_SCOPE)
endfunction()

function(quellbrand_build_layers)
  set(all_folders "")
  foreach(layer ${QUELLBRAND_LAYERS})
    list(APPEND all_folders ${QUELLBRAND_LAYER_${layer}_FOLDERS})
  endforeach()
  set(game_libs "")
  foreach(layer ${QUELLBRAND_LAYERS})
    set(srcs "")
    foreach(folder ${QUELLBRAND_LAYER_${layer}_FOLDERS})
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
      # Leave files of folders nested inside this one to the layer that names them.
      foreach(other ${all_folders})
        string(LENGTH "${folder}/" n)
        string(SUBSTRING "${other}/" 0 ${n} head)
        if(NOT other STREQUAL folder AND head STREQUAL "${folder}/")
          list(FILTER found EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${other}/")
        endif()
      endforeach()
      list(APPEND srcs ${found})
    endforeach()
    if(QUELLBRAND_LAYER_${layer}_EXTERNAL)
      continue()
    endif()
    set(lib ${QUELLBRAND_LAYER_${layer}_LIB})
    set(uses "")
    foreach(u ${QUELLBRAND_LAYER_${layer}_USES})
      list(APPEND uses ${QUELLBRAND_LAYER_${u}_LIB})
    endforeach()
    if(srcs)
      add_library(${lib} STATIC ${srcs})
      quellbrand_target_defaults(${lib})
      target_include_directories(${lib} PUBLIC ${CMAKE_SOURCE_DIR})
      target_link_libraries(${lib} PUBLIC ${uses})
      add_dependencies(${lib} check_layers)
    else()
      add_library(${lib} INTERFACE)
      target_include_directories(${lib} INTERFACE ${CMAKE_SOURCE_DIR})
      target_link_libraries(${lib} INTERFACE ${uses})
    endif()
    list(APPEND game_libs ${lib})
  endforeach()
  set(QUELLBRAND_GAME_LIBS ${game_libs} PARENT_SCOPE)

  # Every source under the layers' top folders, so a file in a folder no layer names is caught too.
  set(tops "")
  foreach(folder ${all_folders})
    string(REGEX REPLACE "/.*" "" top "${folder}")
    list(APPEND tops ${top})
  endforeach()
  list(REMOVE_DUPLICATES tops)
  set(checked_files "")
  foreach(top ${tops})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${top}/*.cpp ${CMAKE_SOURCE_DIR}/${top}/*.h)
    list(APPEND checked_files ${found})
  endforeach()

  # The include check runs before any layer compiles, and again whenever a source or the table changes.
  set(stamp ${CMAKE_BINARY_DIR}/check_layers.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check_layers.py --root ${CMAKE_SOURCE_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${checked_files} ${CMAKE_SOURCE_DIR}/cmake/Layers.cmake ${CMAKE_SOURCE_DIR}/tools/check_layers.py
    COMMENT "Checking includes against the layer table"
    VERBATIM)
  add_custom_target(check_layers ALL DEPENDS ${stamp})

  # The same check in the test suite, and its own test: it fails on upward includes planted in a copy.
  if(QUELLBRAND_BUILD_TESTS)
    add_test(NAME layers.check
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check_layers.py --root ${CMAKE_SOURCE_DIR})
    add_test(NAME layers.planted COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tests/tools/check_layers_test.py)
    set_tests_properties(layers.check layers.planted PROPERTIES LABELS layers)
  endif()
endfunction()
