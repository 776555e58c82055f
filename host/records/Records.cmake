# The host record classes and the host's schema, generated at build time from the class
# table (hostclasses.json) into the build tree.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(QX_RECORDS_DIR ${CMAKE_SOURCE_DIR}/host/records)
set(QX_RECORDS_TABLE ${QX_RECORDS_DIR}/hostclasses.json)
set(QX_RECORDS_GENERATOR ${QX_RECORDS_DIR}/gen_records.py)
set(QX_RECORDS_OUT ${CMAKE_BINARY_DIR}/generated)
# A changed table or generator may change the list of files: configure again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QX_RECORDS_TABLE} ${QX_RECORDS_GENERATOR})
execute_process(
  COMMAND ${Python3_EXECUTABLE} ${QX_RECORDS_GENERATOR} ${QX_RECORDS_TABLE} --list
  OUTPUT_VARIABLE qx_records_names
  RESULT_VARIABLE qx_records_rc
  ERROR_VARIABLE qx_records_err)
if(NOT qx_records_rc EQUAL 0)
  message(FATAL_ERROR "host record classes: ${qx_records_err}")
endif()
set(qx_records_files)
foreach(name IN LISTS qx_records_names)
  list(APPEND qx_records_files ${QX_RECORDS_OUT}/host/records/${name})
endforeach()
add_custom_command(
  OUTPUT ${qx_records_files}
  COMMAND ${Python3_EXECUTABLE} ${QX_RECORDS_GENERATOR} ${QX_RECORDS_TABLE} ${QX_RECORDS_OUT}
  DEPENDS ${QX_RECORDS_TABLE} ${QX_RECORDS_GENERATOR}
  COMMENT "Generating the host record classes"
  VERBATIM)
add_custom_target(qx_records_generate DEPENDS ${qx_records_files})

# The schema alone (no add-in code): the host's record store links it.
add_library(qx_host_schema STATIC
  ${QX_RECORDS_OUT}/host/records/Qhro_schema.cpp ${QX_RECORDS_OUT}/host/records/Qhro_schema.h)
add_dependencies(qx_host_schema qx_records_generate)
target_include_directories(qx_host_schema PUBLIC ${QX_RECORDS_OUT})

# The record classes, the factory table and the database object (add-in side).
set(qx_records_sources)
foreach(f IN LISTS qx_records_files)
  if(f MATCHES "\\.cpp$" AND NOT f MATCHES "Qhro_schema\\.cpp$")
    list(APPEND qx_records_sources ${f})
  endif()
endforeach()
file(GLOB qx_records_own CONFIGURE_DEPENDS ${QX_RECORDS_DIR}/*.cpp)
list(FILTER qx_records_own EXCLUDE REGEX "_test\\.cpp$")
if(EXISTS ${QX_RECORDS_DIR}/Qhro_support.h AND (TARGET qx_ro OR EXISTS ${CMAKE_SOURCE_DIR}/host/ro/Aw_rodatabase.h))
  add_library(qx_records STATIC ${qx_records_sources} ${qx_records_own})
  add_dependencies(qx_records qx_records_generate)
  target_include_directories(qx_records PUBLIC ${CMAKE_SOURCE_DIR} ${QX_RECORDS_OUT})
  target_link_libraries(qx_records PUBLIC platform qx_host_schema
    $<TARGET_NAME_IF_EXISTS:qx_ro> $<TARGET_NAME_IF_EXISTS:qx_aw> $<TARGET_NAME_IF_EXISTS:qx_base>)
  set_property(TARGET qx_records PROPERTY LINK_INTERFACE_MULTIPLICITY 4)
  # The classes' tests run against the stand-in host in the same process.
  qx_tests(host_records_tests UI LABEL host DIRS host/records LIBS qx_records qx_tavero)
else()
  qx_tests(host_records_tests LABEL host DIRS host/records LIBS qx_host_schema platform)
endif()
if(TARGET host_records_tests)
  target_include_directories(host_records_tests PRIVATE ${QX_RECORDS_OUT})
endif()
