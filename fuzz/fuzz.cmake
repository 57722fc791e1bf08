# The libFuzzer targets, each with AddressSanitizer and UndefinedBehaviorSanitizer;
# included by the top-level CMakeLists.txt when KT_FUZZ is on.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "KT_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
# Everything is instrumented for coverage; only the fuzz targets link the
# fuzzer's main.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                    -fno-sanitize-recover=all)
add_link_options(-fsanitize=address,undefined)

enable_testing()
# The whole program but its entry point: the parsers under test, the API
# records and kt's command tree.
file(GLOB_RECURSE KT_FUZZ_LIB_SOURCES CONFIGURE_DEPENDS src/*.cpp)
list(REMOVE_ITEM KT_FUZZ_LIB_SOURCES ${CMAKE_SOURCE_DIR}/src/main.cpp)
add_library(ktfuzzlib STATIC ${KT_FUZZ_LIB_SOURCES})
target_include_directories(ktfuzzlib PUBLIC src ${CMAKE_BINARY_DIR}/generated)
target_compile_options(ktfuzzlib PRIVATE ${KT_WARNINGS})
target_link_libraries(ktfuzzlib PUBLIC ${KT_DEPENDENCIES})
# Each target runs over its seed corpus as a regression test: every input
# once, no new ones (scripts/fuzz runs a target for a given time).
file(GLOB KT_FUZZ_SOURCES CONFIGURE_DEPENDS fuzz/*_fuzz.cpp)
foreach(src ${KT_FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_compile_options(${name} PRIVATE ${KT_WARNINGS})
  target_link_libraries(${name} PRIVATE ktfuzzlib)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_test(NAME fuzz.${name}.corpus
           COMMAND ${name} -runs=0 ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
endforeach()
