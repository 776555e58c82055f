# qx_sources(<out-var> <dir>...): the unit sources of the folders, tests left out.
function(qx_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(FILTER srcs EXCLUDE REGEX "_test\\.cpp$")
    list(APPEND result ${srcs})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# qx_whole_test(<program>): the program run whole, every test in one process (label whole),
# beside its tests in their own processes: state one test leaves must not reach the next, as
# a host runs many commands in one process.
function(qx_whole_test name)
  add_test(NAME ${name}.whole COMMAND ${name})
  set_tests_properties(${name}.whole PROPERTIES LABELS whole WORKING_DIRECTORY ${CMAKE_BINARY_DIR} TIMEOUT 600)
endfunction()

# qx_tests(<name> [UI] LABEL <label> DIRS <dir>... LIBS <lib>...): one test program for
# the *_test.cpp files of the folders; each test runs in its own process, and once all
# together in one (qx_whole_test). UI programs
# (their tests build forms) use the test main that sets up the window system.
function(qx_tests name)
  cmake_parse_arguments(T "UI" "LABEL" "DIRS;LIBS" ${ARGN})
  set(tests)
  foreach(dir IN LISTS T_DIRS)
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*_test.cpp")
    list(APPEND tests ${found})
  endforeach()
  if(NOT tests)
    return()
  endif()
  add_executable(${name} ${tests})
  if(COMMAND qx_version_record)
    qx_version_record(${name})
  endif()
  if(T_UI)
    set(testmain qx_uitestmain)
  else()
    set(testmain GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} qx_testsupport GTest::gtest GTest::gmock ${testmain})
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${T_LABEL}
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  qx_whole_test(${name})
endfunction()

# qx_subsystem(<target> [UI] LABEL <label> DIRS <dir>... DEPS <lib>...): a static library of
# the units in the folders (linked into the add-in) and its test programs, one per folder
# (UI: with the window-system test main, see qx_tests).
# A dependency may be a subsystem defined later (static libraries may depend on each other
# in a cycle) or one whose folder has no units yet (a qx_ library that does not exist is left out).
function(qx_subsystem target)
  cmake_parse_arguments(S "UI" "LABEL" "DIRS;DEPS" ${ARGN})
  set(ui)
  if(S_UI)
    set(ui UI)
  endif()
  set(deps)
  foreach(dep IN LISTS S_DEPS)
    if(dep MATCHES "^qx_")
      list(APPEND deps "$<TARGET_NAME_IF_EXISTS:${dep}>")
    else()
      list(APPEND deps ${dep})
    endif()
  endforeach()
  set(S_DEPS ${deps})
  qx_sources(srcs ${S_DIRS})
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC platform ${S_DEPS})
    # The subsystem libraries call each other in a cycle; a chain of calls can pass through
    # the cycle more than twice, so the linker is given the libraries of the cycle more often.
    set_property(TARGET ${target} PROPERTY LINK_INTERFACE_MULTIPLICITY 4)
    set(testlibs ${target})
  else()
    set(testlibs platform ${S_DEPS})
  endif()
  foreach(dir IN LISTS S_DIRS)
    string(REPLACE "/" "_" tname "${dir}")
    qx_tests(${tname}_tests ${ui} LABEL ${S_LABEL} DIRS ${dir} LIBS ${testlibs})
  endforeach()
endfunction()
