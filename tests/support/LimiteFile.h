#pragma once
// A file-size limit on this test process while it lives (setrlimit RLIMIT_FSIZE): a write past
// `byte` bytes of any file fails as on a disk that is full, and the signal it raises is ignored.
// The database server, a process of its own, is not touched.

#include <csignal>
#include <sys/resource.h>

namespace zt {

class LimiteFile {
public:
    explicit LimiteFile(rlim_t byte)
    {
        getrlimit(RLIMIT_FSIZE, &prima_);
        segnale_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = prima_;
        r.rlim_cur = byte;
        ok_ = setrlimit(RLIMIT_FSIZE, &r) == 0;
    }
    ~LimiteFile()
    {
        setrlimit(RLIMIT_FSIZE, &prima_);
        std::signal(SIGXFSZ, segnale_);
    }
    LimiteFile(const LimiteFile &) = delete;
    LimiteFile &operator=(const LimiteFile &) = delete;
    bool ok() const { return ok_; }

private:
    rlimit prima_{};
    void (*segnale_)(int) = SIG_DFL;
    bool ok_ = false;
};

} // namespace zt
