# The warnings every target of the project is built with, and the Qt defines that keep implicit
# conversions and deprecated calls out. In CI (CI=true) a warning is an error, so the build stays
# warning-free.
add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wold-style-cast -Wformat=2 -Wsuggest-override -Wimplicit-fallthrough -Wcast-qual)
add_compile_definitions(QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING QT_DISABLE_DEPRECATED_BEFORE=0x060400)
# The scripts set ZUX_WERROR from CI, so that a build folder configured once follows CI's value.
option(ZUX_WERROR "A warning is an error" OFF)
if(ZUX_WERROR OR "$ENV{CI}" STREQUAL "true")
    add_compile_options(-Werror)
endif()
