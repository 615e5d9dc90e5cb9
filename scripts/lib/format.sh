# The sources the project's .clang-format applies to: every C++ file under src/, tests/ and bench/,
# NUL-separated, relative to the project folder $1.
zux_format_files() {
    (cd "$1" && find src tests bench -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
}
