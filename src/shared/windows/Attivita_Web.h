#pragma once
// The small window of web activity over the others while a page, an upload or an FTP transfer runs.
// The windows library sets the three calls (none is set without it), so logic can show it.

#include <QString>
#include <QtGlobal>
#include <functional>

namespace Fuzioni {

struct FinestraAttivitaWeb {
    std::function<void(const QString &testo, bool conBarra)> mostra;
    std::function<void(qint64 fatto, qint64 totale)> avanza;
    std::function<void()> chiudi;
};
inline FinestraAttivitaWeb AttivitaWeb;

// The window shown for the life of the object, or until Chiudi.
class AttivitaSulWeb {
public:
    AttivitaSulWeb(const QString &testo, bool conBarra);
    ~AttivitaSulWeb() { Chiudi(); }
    AttivitaSulWeb(const AttivitaSulWeb &) = delete;
    AttivitaSulWeb &operator=(const AttivitaSulWeb &) = delete;
    void Testo(const QString &testo);
    void Avanza(qint64 fatto, qint64 totale);
    void Chiudi();

private:
    bool aperta_ = false;
    bool conBarra_ = true;
};

} // namespace Fuzioni
