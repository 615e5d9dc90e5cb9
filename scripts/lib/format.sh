# The sources the project's .clang-format applies to: every C++ file under src/, tests/, bench/ and
# fuzz/, NUL-separated, relative to the project folder $1.
zux_format_files() {
    (cd "$1" && find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 2>/dev/null | sort -z)
}
