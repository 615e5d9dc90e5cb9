# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer: scripts/test --sanitize
# configures build-sanitize/ with -DZUX_SANITIZE=ON. Any report stops the program, so its test fails.
option(ZUX_SANITIZE "Build every target with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(ZUX_SANITIZE)
    if(ZUX_FUZZ)
        message(FATAL_ERROR "ZUX_SANITIZE and ZUX_FUZZ go in build folders of their own")
    endif()
    # Line tables only (-g1): the reports name file and line, and the folder stays a third the size.
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all -g1)
    add_link_options(-fsanitize=address,undefined)
endif()
