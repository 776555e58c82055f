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

# qx_addin_version_record(<target> COMPANY <text> TITLE <text> SUBTITLE <part>...): an add-in
# module's own record: company, product name "[title] " + the parts joined by ";", file
# version, file date (dd.mm.yyyy) and copyright.
string(TIMESTAMP QX_BUILD_DATE_DOTTED "%d.%m.%Y" UTC)
function(qx_addin_version_record target)
  cmake_parse_arguments(V "" "COMPANY;TITLE" "SUBTITLE" ${ARGN})
  set(QX_COMPANY_NAME "${V_COMPANY}")
  string(JOIN ";" subtitle ${V_SUBTITLE})
  set(QX_ADDIN_PRODUCT_NAME "[${V_TITLE}] ${subtitle}")
  set(QX_ADDIN_COPYRIGHT "Copyright (c) ${QX_BUILD_YEAR} ${V_COMPANY}")
  set(src "${CMAKE_BINARY_DIR}/generated/${target}_VersionRecord.cpp")
  configure_file("${CMAKE_SOURCE_DIR}/cmake/QxAddInVersionRecord.cpp.in" "${src}" @ONLY)
  target_sources(${target} PRIVATE "${src}")
endfunction()
