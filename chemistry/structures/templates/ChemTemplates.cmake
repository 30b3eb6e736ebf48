# The chemistry template file is generated at build time into the program folder from the
# template table in chemistry/structures/ChemTemplateTable.cpp, and beside it the chemistry bar's pictures
# drawn from the same templates (chemistry/structures/ChemDrawBitmaps.cpp).
add_executable(make_chem_templates ${CMAKE_SOURCE_DIR}/chemistry/structures/templates/MakeChemTemplates.cpp)
target_link_libraries(make_chem_templates PRIVATE lumora_core)
target_include_directories(make_chem_templates PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(make_chem_templates PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools
                                                    BUILD_RPATH ${CMAKE_BINARY_DIR}/bin)
set(chem_templates_file ${CMAKE_BINARY_DIR}/bin/ChemTplt.dat)
set(chem_bitmap_files)
foreach(bitmap 189 192 195 198 201 204 208 211 183 216 219 186 444 376 125 139)
  list(APPEND chem_bitmap_files ${CMAKE_BINARY_DIR}/bin/ChemBitmaps/${bitmap}.bmp)
endforeach()
add_custom_command(
  OUTPUT ${chem_templates_file} ${chem_bitmap_files}
  COMMAND make_chem_templates ${chem_templates_file}
  DEPENDS make_chem_templates
  COMMENT "Generating the chemistry template file")
add_custom_target(chem_templates ALL DEPENDS ${chem_templates_file})
# The structure and bar tests read the generated files from the program folder.
foreach(reader chemistry_structures_tests chemistry_apparatus_tests app_tests)
  if(TARGET ${reader})
    add_dependencies(${reader} chem_templates)
  endif()
endforeach()
