# Form descriptions of the test forms, compiled into the test program.
if(TARGET ui_prop_tests)
  qx_bitmap_resources(ui_prop_tests TYPE RCDATA
    NAMES TPropReadForm TPropDesignForm TPropBadForm
    FILES "${CMAKE_CURRENT_LIST_DIR}/PropReadForm.txt" "${CMAKE_CURRENT_LIST_DIR}/PropReadForm.txt"
          "${CMAKE_CURRENT_LIST_DIR}/PropBadForm.txt")
endif()
