# One static library per layer. Each may include only the layers it names below it; a build step checks
# every include so that one pointing up fails the build, not just a review.
function(zorvath_layer_library name folder)
  cmake_parse_arguments(LAYER "" "" "DEPENDS;ALLOWED" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  list(FILTER cpp EXCLUDE REGEX "/app/main\\.cpp$")
  add_library(${name} STATIC ${cpp})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${LAYER_DEPENDS})
  # Ninja makes an output's folder itself; the Makefile generators do not.
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/layers)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/layers/${folder}.checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -DFOLDER=${folder} "-DALLOWED=${LAYER_ALLOWED}"
            -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    DEPENDS ${sources} ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking the includes of ${folder}/"
    VERBATIM)
  add_custom_target(${name}_layers DEPENDS ${stamp})
  add_dependencies(${name} ${name}_layers)
endfunction()

# A floor inside a layer's library: each of its folders may include only the floor's own folders and what
# ALLOWED names. Checked as the layers are, before the library builds.
function(zorvath_floor library)
  cmake_parse_arguments(FLOOR "" "" "FOLDERS;ALLOWED" ${ARGN})
  foreach(folder ${FLOOR_FOLDERS})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    string(REPLACE "/" "_" tag ${folder})
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/layers/${tag}.checked)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -DFOLDER=${folder}
              "-DALLOWED=${FLOOR_FOLDERS};${FLOOR_ALLOWED}" -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
      DEPENDS ${sources} ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
      COMMENT "Checking the includes of ${folder}/"
      VERBATIM)
    add_custom_target(${library}_${tag}_floor DEPENDS ${stamp})
    add_dependencies(${library} ${library}_${tag}_floor)
  endforeach()
endfunction()
