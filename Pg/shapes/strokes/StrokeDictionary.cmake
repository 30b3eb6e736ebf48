# The stroke dictionary is built from the pinned outline package into the program folder; the
# build goes on without it where npm or the network is missing.
set(stroke_work ${CMAKE_BINARY_DIR}/stroke-data)
add_custom_command(
  OUTPUT ${stroke_work}/.made
  BYPRODUCTS ${CMAKE_BINARY_DIR}/bin/CStroke.dic ${CMAKE_BINARY_DIR}/bin/ARPHICPL.TXT
             ${CMAKE_BINARY_DIR}/bin/CStroke-NOTICE.txt
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/make-stroke-dic ${stroke_work} ${CMAKE_BINARY_DIR}/bin
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/make-stroke-dic ${CMAKE_SOURCE_DIR}/scripts/stroke-data/convert.js
          ${CMAKE_SOURCE_DIR}/scripts/stroke-data/package.json ${CMAKE_SOURCE_DIR}/scripts/stroke-data/package-lock.json
  COMMENT "Building the stroke dictionary")
add_custom_target(stroke_dictionary ALL DEPENDS ${stroke_work}/.made)
