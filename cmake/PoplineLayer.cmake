# Every layer is one static library built from all sources in its folder. The layers and what
# each may include are the table "Who may include whom" of docs/ARCHITECTURE.md; architecture_tests
# checks that the libraries below are that table's targets and link what their files include:
# PUBLIC what their headers include (dependants see it), PRIVATE what only their sources do.
function(popline_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
endfunction()

# Marks a library as a layer, for the check of its links.
function(popline_register_layer name)
  set_property(GLOBAL APPEND PROPERTY POPLINE_LAYERS ${name})
endfunction()

# popline_layer(name [PUBLIC deps...] [PRIVATE deps...])
function(popline_layer name)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    # A layer that has only headers so far: whatever it uses, its headers use.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC} ${ARG_PRIVATE})
    popline_register_layer(${name})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  popline_warnings(${name})
  popline_register_layer(${name})
endfunction()

# Writes, for architecture_tests, one line per link of each layer: "<layer> PUBLIC|PRIVATE <library>",
# and "<layer> LAYER" for each. Called once every layer is declared.
function(popline_write_layer_links path)
  get_property(layers GLOBAL PROPERTY POPLINE_LAYERS)
  set(text "")
  foreach(layer IN LISTS layers)
    string(APPEND text "${layer} LAYER\n")
    get_target_property(interface ${layer} INTERFACE_LINK_LIBRARIES)
    get_target_property(type ${layer} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      set(all "${interface}")
    else()
      get_target_property(all ${layer} LINK_LIBRARIES)
    endif()
    if(NOT all)
      set(all "")
    endif()
    if(NOT interface)
      set(interface "")
    endif()
    foreach(dependency IN LISTS all)
      if(dependency IN_LIST interface)
        string(APPEND text "${layer} PUBLIC ${dependency}\n")
      else()
        string(APPEND text "${layer} PRIVATE ${dependency}\n")
      endif()
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT "${path}" CONTENT "${text}" @ONLY)
endfunction()

# One GoogleTest executable per layer, from every test source in its folder.
function(popline_test_suite name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_link_libraries(${name}_tests PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name}_tests PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  popline_warnings(${name}_tests)
  gtest_discover_tests(${name}_tests
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    # A fault that loops forever fails in a minute instead of stalling CI.
    PROPERTIES LABELS ${name} TIMEOUT 120
    DISCOVERY_TIMEOUT 60)
endfunction()
