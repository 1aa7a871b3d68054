# Compiler settings shared by every target of the project.

# Warnings on for everything we write.
function(umbrane_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# Results must be the same to the last bit on every build: no fused multiply-add,
# no fast-math, SSE arithmetic. Used by the computation libraries and their tests.
function(umbrane_set_exact_float target)
  target_compile_options(${target} PRIVATE -ffp-contract=off -fno-fast-math)
endfunction()

# Fuzzing: every target is built with AddressSanitizer and UndefinedBehaviorSanitizer, and
# with libFuzzer's coverage, so a fault in any library a reader uses is found, not only in
# the fuzz target itself. Only clang has libFuzzer.
macro(umbrane_enable_fuzzing)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "UMBRANE_FUZZ needs clang (libFuzzer): configure with the preset \"fuzz\"")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  add_custom_target(umbrane_fuzzers)
endmacro()

# A libFuzzer target over one reader: built by the target umbrane_fuzzers, never by the
# tests. Its seed corpus of real files lies in corpus/<target> beside its source.
function(umbrane_add_fuzzer target)
  add_executable(${target} EXCLUDE_FROM_ALL ${ARGN})
  umbrane_set_warnings(${target})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tools/fuzzing)
  add_dependencies(umbrane_fuzzers ${target})
endfunction()

# Registers a GoogleTest executable's tests with ctest, headless. A value-parameterized
# case is named by its name generator or its index, never by its printed value: a struct
# prints as its raw bytes, pointers included, which makes names long and different in every
# build. Further arguments go to gtest_discover_tests (PROPERTIES must come last).
function(umbrane_discover_tests target)
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    ${ARGN})
endfunction()

# A GoogleTest executable registered with ctest. Tests run headless.
function(umbrane_add_gtest target)
  add_executable(${target} ${ARGN})
  umbrane_set_warnings(${target})
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gtest_main)
  umbrane_discover_tests(${target} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
