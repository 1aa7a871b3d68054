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

# A GoogleTest executable registered with ctest. Tests run headless.
function(umbrane_add_gtest target)
  add_executable(${target} ${ARGN})
  umbrane_set_warnings(${target})
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
