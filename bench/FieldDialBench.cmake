# The field and dial benchmark checks each drawing against its picture in bench/data.
target_compile_definitions(bench_FieldDialBench PRIVATE LUMORA_FIELD_DIAL_REFERENCES="${CMAKE_CURRENT_SOURCE_DIR}/data")
