# The build folder's configuration, shared by scripts/run, scripts/test and scripts/schermate.
# Source this file; it defines functions only.

# zux_configure BUILD [-DNAME=VALUE...]: configures the build folder when it has never been
# configured, or was configured for another build type than ZUX_BUILD_TYPE (RelWithDebInfo), with
# warnings as errors when CI is not true or without them when it is, or without one of the options
# given. Otherwise nothing: the build configures again by itself when a CMake file changes or a
# source joins or leaves a folder, and the moc step of a target whose sources changed scans them
# again (cmake/ZuxAutogen.cmake).
zux_configure() {
    local build=$1
    shift
    local type=${ZUX_BUILD_TYPE:-RelWithDebInfo}
    local werror=OFF option name value done=1
    [ "${CI:-}" = true ] && werror=ON
    [ -f "$build/build.ninja" ] || done=0
    for option in "-DCMAKE_BUILD_TYPE=$type" "-DZUX_WERROR=$werror" "$@"; do
        name=${option#-D}
        value=${name#*=}
        name=${name%%=*}
        grep -qxF -e "$name:STRING=$value" -e "$name:BOOL=$value" -e "$name:UNINITIALIZED=$value" \
            "$build/CMakeCache.txt" 2>/dev/null || done=0
    done
    [ "$done" = 1 ] && return 0
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DZUX_WERROR="$werror" "$@" >/dev/null
}
