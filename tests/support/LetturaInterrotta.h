#pragma once
// A large read cut off after it handed over its first blocks, as a link lost in the middle of the
// rows does: while it lives, the driver fails the third block of any read. A read of one block
// asks for a second one only to find the end of its rows, so the small reads around the large one
// go on; the large one needs more than two blocks of rows (1,000 rows a block for a few narrow
// columns, fewer for wide ones).

#include "platform/OdbcReader.h"

namespace zt {

class LetturaInterrotta {
public:
    LetturaInterrotta()
    {
        platform::odbc::FetchProbe = [this](qsizetype blocco) {
            if (blocco < 2)
                return true;
            ++interrotte_;
            return false;
        };
    }
    ~LetturaInterrotta() { platform::odbc::FetchProbe = nullptr; }
    LetturaInterrotta(const LetturaInterrotta &) = delete;
    LetturaInterrotta &operator=(const LetturaInterrotta &) = delete;

    // How many reads were cut off: a test whose read was not long enough cut none.
    int Interrotte() const { return interrotte_; }

private:
    int interrotte_ = 0;
};

} // namespace zt
