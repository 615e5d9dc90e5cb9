#pragma once
// The place in the program's sources where a statement was called: a default argument
// `LuogoChiamata luogo = LuogoChiamata::Qui()` takes its caller's file and line. Not
// std::source_location: Debian 12's clang has no __builtin_source_location, which it needs, while
// both compilers have these builtins.

namespace MySql {

struct LuogoChiamata {
    const char *file = "";
    unsigned riga = 0;

    static constexpr LuogoChiamata Qui(const char *file = __builtin_FILE(), unsigned riga = __builtin_LINE())
    {
        return {file, riga};
    }
};

} // namespace MySql
