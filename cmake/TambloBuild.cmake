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
  target_compile_definitions(${name} PRIVATE
    TAMBLO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    TAMBLO_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    TAMBLO_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output")
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-output)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}" ${ARG_PROPERTIES})
endfunction()

# tamblo_benchmark(NAME SOURCES ... LIBS ...)
function(tamblo_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main tamblo_warnings)
endfunction()
