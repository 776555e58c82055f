# The version record each binary carries in place of a version resource: an ELF section
# ".qxversion" with "Name=Value" lines, generated from the project version at configure time.
# qx_version_record(<target>) adds it to a shared library or an executable.
string(TIMESTAMP QX_BUILD_YEAR "%Y" UTC)
string(TIMESTAMP QX_BUILD_DATE "%Y_%m_%d" UTC)
set(QX_PRODUCT_NAME "${PROJECT_NAME}")
set(QX_FILE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
set(QX_COPYRIGHT "Copyright (c) ${QX_BUILD_YEAR} ${PROJECT_NAME}")
set(QX_VERSION_RECORD_SRC "${CMAKE_BINARY_DIR}/generated/QxVersionRecord.cpp")
configure_file("${CMAKE_CURRENT_LIST_DIR}/QxVersionRecord.cpp.in" "${QX_VERSION_RECORD_SRC}" @ONLY)

function(qx_version_record target)
  target_sources(${target} PRIVATE "${QX_VERSION_RECORD_SRC}")
endfunction()
