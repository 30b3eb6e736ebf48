# The chemistry template file is generated at build time into the program folder from the
# template table in chemistry/ChemTemplateTable.cpp.
add_executable(make_chem_templates ${CMAKE_SOURCE_DIR}/chemistry/templates/MakeChemTemplates.cpp)
target_link_libraries(make_chem_templates PRIVATE lumora_core)
target_include_directories(make_chem_templates PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(make_chem_templates PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools
                                                    BUILD_RPATH ${CMAKE_BINARY_DIR}/bin)
set(chem_templates_file ${CMAKE_BINARY_DIR}/bin/ChemTplt.dat)
add_custom_command(
  OUTPUT ${chem_templates_file}
  COMMAND make_chem_templates ${chem_templates_file}
  DEPENDS make_chem_templates
  COMMENT "Generating the chemistry template file")
add_custom_target(chem_templates ALL DEPENDS ${chem_templates_file})
# The structure tests read the generated file from the program folder.
if(TARGET chemistry_tests)
  add_dependencies(chemistry_tests chem_templates)
endif()
