# The installed pinyin dictionary is built from the Unicode Han database into the program folder.
find_package(BZip2 REQUIRED)
set(LUMORA_UNIHAN_READINGS /usr/share/unicode/Unihan_Readings.txt.bz2 CACHE FILEPATH
    "The readings file of the Unicode Han database")
add_executable(make_pinyin_dictionary ${CMAKE_SOURCE_DIR}/text/pinyin/MakePinYinDictionary.cpp)
target_include_directories(make_pinyin_dictionary PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(make_pinyin_dictionary PRIVATE BZip2::BZip2)
set_target_properties(make_pinyin_dictionary PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/bin/CPingYin.dic
  COMMAND make_pinyin_dictionary ${LUMORA_UNIHAN_READINGS} ${CMAKE_BINARY_DIR}/bin/CPingYin.dic
  DEPENDS make_pinyin_dictionary ${LUMORA_UNIHAN_READINGS}
  COMMENT "Building the pinyin dictionary")
add_custom_target(pinyin_dictionary ALL DEPENDS ${CMAKE_BINARY_DIR}/bin/CPingYin.dic)
