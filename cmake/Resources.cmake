# qx_bitmap_resources(<target> FILES <file>... [TYPE <type>] [NAMES <name>...])
#
# Compiles the files into <target> with Qt's resource compiler as resources of the module the
# target ends up in (the executable or shared library it is linked into), found at run time
# by FindResourceW(module, name, type), TBitmap::LoadFromResourceName and TResourceStream.
# A resource's name is the file's base name without extension, upper-cased
# ("btl_icon2_save_as.png" → "BTL_ICON2_SAVE_AS"), unless NAMES gives one per file. TYPE is
# BITMAP (default), RCDATA, ICON or another type name. The files may be outputs of a custom
# command of the same directory (they are dependencies of the generated code).
#
# A static library carries the generated code as an archive member; every program or shared
# library that links the target is made to pull it in (an undefined symbol), so the resources
# come with the library wherever it is linked, once.
set(QX_RESOURCES_DIR "${CMAKE_CURRENT_LIST_DIR}")

function(qx_bitmap_resources target)
  cmake_parse_arguments(R "" "TYPE" "FILES;NAMES" ${ARGN})
  if(NOT R_FILES)
    message(FATAL_ERROR "qx_bitmap_resources(${target}): no FILES")
  endif()
  if(NOT R_TYPE)
    set(R_TYPE BITMAP)
  endif()
  string(TOUPPER "${R_TYPE}" R_TYPE)
  if(R_NAMES)
    list(LENGTH R_FILES nfiles)
    list(LENGTH R_NAMES nnames)
    if(NOT nfiles EQUAL nnames)
      message(FATAL_ERROR "qx_bitmap_resources(${target}): ${nfiles} FILES but ${nnames} NAMES")
    endif()
  endif()

  # One id per call: the target and a counter.
  get_property(count TARGET ${target} PROPERTY QX_RESOURCE_COUNT)
  if(NOT count)
    set(count 0)
  endif()
  math(EXPR count "${count} + 1")
  set_property(TARGET ${target} PROPERTY QX_RESOURCE_COUNT ${count})
  string(MAKE_C_IDENTIFIER "${target}_${count}" id)

  set(dir "${CMAKE_CURRENT_BINARY_DIR}/qxres/${id}")
  set(qrc "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/qxres/${id}/${R_TYPE}\">\n")
  set(deps)
  set(i 0)
  foreach(file IN LISTS R_FILES)
    get_filename_component(abs "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(R_NAMES)
      list(GET R_NAMES ${i} name)
    else()
      get_filename_component(name "${file}" NAME_WE)
    endif()
    string(TOUPPER "${name}" name)
    string(APPEND qrc "  <file alias=\"${name}\">${abs}</file>\n")
    list(APPEND deps "${abs}")
    math(EXPR i "${i} + 1")
  endforeach()
  string(APPEND qrc "</qresource>\n</RCC>\n")
  file(CONFIGURE OUTPUT "${dir}/${id}.qrc" CONTENT "${qrc}")

  set(rcc_out "${dir}/${id}_rcc.cpp")
  add_custom_command(
    OUTPUT "${rcc_out}"
    COMMAND Qt6::rcc --no-compress --name "${id}" --output "${rcc_out}" "${dir}/${id}.qrc"
    DEPENDS "${dir}/${id}.qrc" ${deps} Qt6::rcc
    COMMENT "Compiling resources ${id}"
    VERBATIM)
  set(QX_RES_ID "${id}")
  set(QX_RES_RCC "${rcc_out}")
  configure_file("${QX_RESOURCES_DIR}/QxResources.cpp.in" "${dir}/${id}.cpp" @ONLY)
  set_source_files_properties("${dir}/${id}.cpp" PROPERTIES OBJECT_DEPENDS "${rcc_out}"
    SKIP_AUTOGEN ON)
  target_sources(${target} PRIVATE "${dir}/${id}.cpp")

  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "STATIC_LIBRARY")
    target_link_options(${target} INTERFACE "LINKER:--undefined=qx_resources_${id}")
  endif()
endfunction()
