# The game's subsystems, one static library per folder (sources picked up automatically).
# They may call each other's managers, so each links the ones it names; static libraries may form cycles.
set(QUELLBRAND_SUBSYSTEMS core ui profile boss fishport services gameplay menus)
set(QUELLBRAND_GAME_LIBS "")
foreach(sub ${QUELLBRAND_SUBSYSTEMS})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${sub}/*.cpp)
  if(_srcs)
    add_library(qb_${sub} STATIC ${_srcs})
    quellbrand_target_defaults(qb_${sub})
    target_include_directories(qb_${sub} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(qb_${sub} PUBLIC engine)
    list(APPEND QUELLBRAND_GAME_LIBS qb_${sub})
  endif()
endforeach()
# Every subsystem may use every other one (managers are called by name); the linker sorts it out, given
# enough passes over the cycle.
foreach(lib ${QUELLBRAND_GAME_LIBS})
  set_property(TARGET ${lib} PROPERTY LINK_INTERFACE_MULTIPLICITY 3)
  foreach(other ${QUELLBRAND_GAME_LIBS})
    if(NOT lib STREQUAL other)
      target_link_libraries(${lib} PUBLIC ${other})
    endif()
  endforeach()
endforeach()
