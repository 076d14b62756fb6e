# Shared build helpers.

include_guard(GLOBAL)

# Adds every immediate child directory that has a CMakeLists.txt, in name order,
# so each folder owns its own build file and parents need no edit when one appears.
# Skips tests/, bench/ and fuzz/ unless their options are on (bench/ needs tests/ too).
function(tamblo_add_child_directories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(NOT IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
       OR NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      continue()
    endif()
    if(CMAKE_CURRENT_SOURCE_DIR STREQUAL CMAKE_SOURCE_DIR)
      if(child STREQUAL "tests" AND NOT TAMBLO_BUILD_TESTS)
        continue()
      endif()
      # Benchmarks use the tests' support library.
      if(child STREQUAL "bench" AND NOT (TAMBLO_BUILD_BENCHMARKS AND TAMBLO_BUILD_TESTS))
        continue()
      endif()
      if(child STREQUAL "fuzz" AND NOT TAMBLO_FUZZ)
        continue()
      endif()
      if(child MATCHES "^build")
        continue()
      endif()
    endif()
    add_subdirectory(${child})
  endforeach()
endfunction()

# tamblo_library(NAME SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A static library whose include root is the repository root, so headers are
# included by their path from there ("platform/math/Matrix.h").
function(tamblo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE tamblo_warnings ${ARG_PRIVATE_LIBS})
endfunction()

# The test programs' compile definitions, shared by the precompiled GoogleTest headers.
set(TAMBLO_TEST_DEFINITIONS
  TAMBLO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  TAMBLO_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
  TAMBLO_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output")

# GoogleTest's headers parsed once, for every test program compiled with the same flags
# (TAMBLO_PRECOMPILE_TEST_HEADERS). Made by the first test program that asks.
function(tamblo_test_headers)
  if(TARGET tamblo_test_headers)
    return()
  endif()
  set(anchor ${CMAKE_BINARY_DIR}/tamblo_test_headers.cpp)
  file(WRITE ${anchor} "// Carries the precompiled GoogleTest headers of the test programs.\n")
  add_library(tamblo_test_headers OBJECT ${anchor})
  target_link_libraries(tamblo_test_headers PRIVATE GTest::gtest GTest::gmock tamblo_warnings)
  target_compile_definitions(tamblo_test_headers PRIVATE ${TAMBLO_TEST_DEFINITIONS})
  target_precompile_headers(tamblo_test_headers PRIVATE <gmock/gmock.h> <gtest/gtest.h>)
endfunction()

# tamblo_test(NAME [HEADLESS_GL] SOURCES ... LIBS ... [ENVIRONMENT VAR=VALUE] [PROPERTIES NAME VALUE ...])
# One GoogleTest executable, its cases discovered into CTest. ENVIRONMENT takes one
# variable (discovery splits lists); PROPERTIES go to every discovered case.
# HEADLESS_GL marks a program that makes GL contexts: it runs without the leak
# checker, whose stop-the-world tracer crashes now and then at exit while the GL
# driver's worker threads wind down (address and undefined-behaviour checks stay on).
function(tamblo_test name)
  cmake_parse_arguments(ARG "HEADLESS_GL" "" "SOURCES;LIBS;ENVIRONMENT;PROPERTIES" ${ARGN})
  if(ARG_HEADLESS_GL)
    set(ARG_ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:check_initialization_order=1")
  endif()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main tamblo_warnings)
  # Programs on Qt compile position-independent code, which the shared headers are not.
  if(TAMBLO_PRECOMPILE_TEST_HEADERS AND NOT ARG_LIBS MATCHES "Qt6::|tamblo_app")
    tamblo_test_headers()
    target_precompile_headers(${name} REUSE_FROM tamblo_test_headers)
  endif()
  target_compile_definitions(${name} PRIVATE ${TAMBLO_TEST_DEFINITIONS})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-output)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}" ${ARG_PROPERTIES})
endfunction()

# tamblo_benchmark(NAME SOURCES ... LIBS ...)
# With TAMBLO_BENCHMARKS_SYNTAX_ONLY the sources are only checked to compile: no code, no
# program (the sanitizer build, where benchmarks would measure nothing).
function(tamblo_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  if(TAMBLO_BENCHMARKS_SYNTAX_ONLY)
    add_library(${name} OBJECT ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES
      CXX_COMPILER_LAUNCHER ${CMAKE_SOURCE_DIR}/cmake/syntax-only)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark tamblo_warnings)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main tamblo_warnings)
endfunction()
