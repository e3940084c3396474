# Descriptor and name tables of the console: written at build time from the text tables in
# model/data by tools/modeltables, which refuses any table that breaks the console's figures.
set(model_data_elements ${CMAKE_CURRENT_SOURCE_DIR}/data/elements.txt)
set(model_data_paramdesc ${CMAKE_CURRENT_SOURCE_DIR}/data/paramdesc.txt)
set(model_generated_dir ${CMAKE_CURRENT_BINARY_DIR}/generated)
set(model_generated_tables
    ${model_generated_dir}/ElementDescData.cpp
    ${model_generated_dir}/ParamDescData.cpp
    ${model_generated_dir}/NameListData.cpp
    ${model_generated_dir}/ElementNumbers.h)

add_custom_command(
    OUTPUT ${model_generated_tables}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${model_generated_dir}
    COMMAND $<TARGET_FILE:modeltables> ${model_data_elements} ${model_data_paramdesc}
            ${model_generated_dir}
    DEPENDS modeltables ${model_data_elements} ${model_data_paramdesc}
    COMMENT "Writing the console's descriptor and name tables"
    VERBATIM)

# Where the tests find the generator and the tables, to run it on tables of their own.
file(GENERATE OUTPUT ${model_generated_dir}/ModelTablesTool.h CONTENT
"#pragma once
#define MODELTABLES_PATH \"$<TARGET_FILE:modeltables>\"
#define MODELTABLES_ELEMENTS \"${model_data_elements}\"
#define MODELTABLES_PARAMDESC \"${model_data_paramdesc}\"
")

target_sources(consolemodel PRIVATE
    ${model_generated_tables}
    ${CMAKE_CURRENT_SOURCE_DIR}/CElementDescParser.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/NS_LookupUtility.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/NS_LookupUtility.h
    ${CMAKE_CURRENT_SOURCE_DIR}/ElementDesc.h)
