# Fuzzing: with clang and -DZUX_FUZZ=ON every library is built with AddressSanitizer,
# UndefinedBehaviorSanitizer and libFuzzer's coverage, and fuzz/ adds one libFuzzer program per
# target (scripts/fuzz builds and runs one). Without it fuzz/ only builds the corpus replays.
option(ZUX_FUZZ "Build the libFuzzer targets of fuzz/ (clang only)" OFF)
if(ZUX_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "ZUX_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
