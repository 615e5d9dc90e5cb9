// Families with header segments (S, G) that stay in force and customer segments that a C line
// opens; and one client that pairs every C line with the latest I line.

#include "import/reassembly/Riassembla_Famiglie.h"

#include <array>

namespace importazione::riassembla {

namespace {

// Segment kinds in record order; D only for one family.
constexpr char16_t ordine[] = u"SGCLNIPUABD";
constexpr int numeroSegmenti = 11;

struct LarghezzeSegmenti {
    const char *clienti[6];
    std::array<int, numeroSegmenti> larghezze; // 0: kind not taken
    bool scartaConP;                           // a customer whose block holds a P line is dropped
};

const LarghezzeSegmenti tabellaSegmenti[] = {
    {{"LOPU"}, {64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 0}, false},
    {{"LOPU2014"}, {272, 272, 272, 272, 272, 272, 272, 272, 272, 272, 0}, true},
    {{"LOPU2018", "TRESK_SERVIZI_2023", "TRESK_SERVIZI_2023_BRINZO", "TRESK_SERVIZI_2023_JUQ", "SORMELVINATA_2023"},
     {272, 272, 272, 272, 272, 272, 272, 418, 272, 272, 0},
     true},
    {{"PRUV"}, {64, 33, 60, 55, 186, 92, 69, 366, 61, 54, 121}, false},
};

class Segmenti : public Famiglia {
public:
    explicit Segmenti(const LarghezzeSegmenti &w) : w_(w) {}
    bool Riga(const Linea &l, Uscita &out, QString &) override
    {
        const bool cambio = l.tipo == QLatin1Char('C') || l.tipo == QLatin1Char('G') || l.tipo == QLatin1Char('S');
        if (cambio && !emetti(out))
            return false;
        const int i = indice(l.tipo);
        if (i >= 0 && w_.larghezze[i] > 0)
            seg_[i] = Campo(l.testo, w_.larghezze[i]);
        return true;
    }
    // The last customer is emitted as at a record change: same widths, same P test.
    bool Fine(Uscita &out) override { return emetti(out); }

private:
    static int indice(QChar tipo)
    {
        for (int i = 0; i < numeroSegmenti; ++i)
            if (tipo.unicode() == ordine[i])
                return i;
        return -1;
    }
    bool emetti(Uscita &out)
    {
        if (seg_[2].isEmpty())
            return true;
        QString r;
        for (int i = 0; i < numeroSegmenti; ++i)
            if (w_.larghezze[i] > 0)
                r += Campo(seg_[i], w_.larghezze[i]);
        r.remove(QLatin1Char('\t'));
        const bool conP = !seg_[6].isEmpty() && !seg_[6].startsWith(QLatin1Char(' '));
        for (int i = 2; i < numeroSegmenti; ++i)
            seg_[i].clear();
        if (w_.scartaConP && conP)
            return true;
        return out.Scrivi(r);
    }
    const LarghezzeSegmenti &w_;
    std::array<QString, numeroSegmenti> seg_;
};

// Every C line gives a record at once: its first 268 characters followed by those of the latest
// I line, neither filled to width.
class CeUltimaI : public Famiglia {
public:
    bool Riga(const Linea &l, Uscita &out, QString &) override
    {
        if (l.tipo == QLatin1Char('I'))
            i_ = l.testo.left(larghezza);
        else if (l.tipo == QLatin1Char('C'))
            return out.Scrivi(l.testo.left(larghezza) + i_);
        return true;
    }

private:
    static constexpr int larghezza = 268;
    QString i_;
};

} // namespace

std::unique_ptr<Famiglia> FamigliaASegmenti(const QString &cliente, qint16 appaltoId)
{
    for (const LarghezzeSegmenti &w : tabellaSegmenti)
        for (const char *c : w.clienti)
            if (c && cliente == QLatin1String(c))
                return std::make_unique<Segmenti>(w);
    if (cliente == QLatin1String("DRASSEL") && appaltoId < 4)
        return std::make_unique<CeUltimaI>();
    return nullptr;
}

} // namespace importazione::riassembla
