# The add-in module's pictures, icons and sound, drawn at build time by qx_awu_resgen and
# compiled into qx_awu: icons ADDINICON and MAINICON, bitmaps BMP_INFO, BMP_MANUAL, BMP_HELP,
# BMP_HINTS, RCDATA (JPEG) IMG_TESTER and IMG_DEVLOGO, the WAVE resource INFOSOUND.
add_executable(qx_awu_resgen ${CMAKE_CURRENT_LIST_DIR}/Awu_resgen.cpp)
target_link_libraries(qx_awu_resgen PRIVATE Qt6::Gui)

set(QX_AWU_RES_DIR ${CMAKE_BINARY_DIR}/assets/awu)
set(QX_AWU_ICONS ${QX_AWU_RES_DIR}/ADDINICON.ico ${QX_AWU_RES_DIR}/MAINICON.ico)
set(QX_AWU_BITMAPS ${QX_AWU_RES_DIR}/BMP_INFO.bmp ${QX_AWU_RES_DIR}/BMP_MANUAL.bmp
    ${QX_AWU_RES_DIR}/BMP_HELP.bmp ${QX_AWU_RES_DIR}/BMP_HINTS.bmp)
set(QX_AWU_JPEGS ${QX_AWU_RES_DIR}/IMG_TESTER.jpg ${QX_AWU_RES_DIR}/IMG_DEVLOGO.jpg)
set(QX_AWU_SOUNDS ${QX_AWU_RES_DIR}/INFOSOUND.wav)
add_custom_command(OUTPUT ${QX_AWU_ICONS} ${QX_AWU_BITMAPS} ${QX_AWU_JPEGS} ${QX_AWU_SOUNDS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QX_AWU_RES_DIR}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:qx_awu_resgen> ${QX_AWU_RES_DIR}
  DEPENDS qx_awu_resgen
  COMMENT "Drawing the add-in's resources")
qx_bitmap_resources(qx_awu TYPE ICON FILES ${QX_AWU_ICONS})
qx_bitmap_resources(qx_awu FILES ${QX_AWU_BITMAPS})
qx_bitmap_resources(qx_awu TYPE RCDATA FILES ${QX_AWU_JPEGS})
qx_bitmap_resources(qx_awu TYPE WAVE FILES ${QX_AWU_SOUNDS})
