// Families whose line kinds fill blocks of fixed width: a customer line (C) with the heading line
// (I or G) in force, and the five-kind records of one client.

#include "import/reassembly/Riassembla_Famiglie.h"

#include "shared/text/Fuzioni_Campi.h"

#include <array>
#include <vector>

namespace importazione::riassembla {

QString Campo(const QString &valore, int larghezza)
{
    return Fuzioni::RiempiCampo(valore, QStringLiteral("SD"), larghezza);
}

namespace {

// Kinds "9", "0", "1", "2", "3", each block 73 wide; block 3 of a record depends on the kinds
// around it.
class Bellorino : public Famiglia {
public:
    bool Riga(const Linea &l, Uscita &out, QString &) override
    {
        const bool dopoDue = l.precedente == QLatin1Char('2');
        const bool scrivi = (!blocco(u'2').isEmpty() && l.tipo == QLatin1Char('0')) ||
                            (dopoDue && (l.tipo == QLatin1Char('3') || l.tipo == QLatin1Char('2')));
        if (scrivi) {
            QString tre;
            if (dopoDue && l.tipo == QLatin1Char('3'))
                tre = Campo(l.testo, w);
            else if (dopoDue && l.tipo == QLatin1Char('2'))
                tre = QString(w, QLatin1Char(' '));
            else
                tre = Campo(blocco(u'3'), w);
            if (!scriviRecord(out, tre))
                return false;
        }
        if (indice(l.tipo) >= 0)
            blocchi_[indice(l.tipo)] = Campo(l.testo, w);
        return true;
    }
    bool Fine(Uscita &out) override { return blocco(u'2').isEmpty() || scriviRecord(out, Campo(blocco(u'3'), w)); }

private:
    static constexpr int w = 73;
    static int indice(QChar tipo)
    {
        const QString kinds = QStringLiteral("90123");
        return int(kinds.indexOf(tipo));
    }
    QString &blocco(char16_t tipo) { return blocchi_[indice(QChar(tipo))]; }
    bool scriviRecord(Uscita &out, const QString &tre)
    {
        const QString r =
            Campo(blocco(u'9'), w) + Campo(blocco(u'0'), w) + Campo(blocco(u'1'), w) + Campo(blocco(u'2'), w) + tre;
        blocco(u'2').clear();
        blocco(u'3').clear();
        return out.Scrivi(r);
    }
    std::array<QString, 5> blocchi_;
};

// "I" heads the "C" lines after it. `subito`: each C line is written at once (C first, then I);
// otherwise a C line is pending until the next I or C line or the end of the file (I first).
class TestaECliente : public Famiglia {
public:
    TestaECliente(int larghezzaC, int larghezzaI, bool subito) : wc_(larghezzaC), wi_(larghezzaI), subito_(subito) {}
    bool Riga(const Linea &l, Uscita &out, QString &) override
    {
        if (subito_) {
            if (l.tipo == QLatin1Char('I'))
                i_ = l.testo;
            else if (l.tipo == QLatin1Char('C') && !i_.isEmpty())
                return out.Scrivi(Campo(l.testo, wc_) + Campo(i_, wi_));
            return true;
        }
        if ((l.tipo == QLatin1Char('I') || l.tipo == QLatin1Char('C')) && !scriviPendente(out))
            return false;
        if (l.tipo == QLatin1Char('I'))
            i_ = Campo(l.testo, wi_);
        else if (l.tipo == QLatin1Char('C'))
            c_ = Campo(l.testo, wc_);
        return true;
    }
    bool Fine(Uscita &out) override { return subito_ || scriviPendente(out); }

private:
    bool scriviPendente(Uscita &out)
    {
        if (c_.isEmpty())
            return true;
        const QString r = Campo(i_, wi_) + Campo(c_, wc_);
        c_.clear();
        return out.Scrivi(r);
    }
    int wc_, wi_;
    bool subito_;
    QString i_, c_;
};

// Kinds G, C, L, N, I, U, P: a C line opens a record, a G line heads the records after it. Each
// block has a width while held and one in the record.
struct LarghezzeGC {
    const char *clienti[6];
    std::array<int, 7> tenute;
    std::array<int, 7> scritte;
};

const LarghezzeGC tabellaGC[] = {
    {{"TRESK_SERVIZI", "ZJ", "SORMELVINATA"}, {37, 79, 39, 66, 62, 393, 299}, {37, 79, 39, 66, 62, 393, 299}},
    {{"CUVELSTO2000"}, {37, 79, 39, 66, 92, 418, 299}, {37, 99, 42, 66, 92, 418, 299}},
    {{"GRUVO_SVILUPPO"}, {37, 79, 39, 66, 62, 272, 272}, {37, 79, 39, 66, 62, 272, 272}},
    {{"CUVELSTO2000_SOST_2023"}, {37, 79, 39, 66, 92, 418, 272}, {37, 79, 39, 66, 62, 418, 272}},
    {{"DRULA"}, {37, 79, 39, 66, 62, 357, 273}, {37, 79, 39, 66, 62, 357, 273}},
};

class TestataGC : public Famiglia {
public:
    explicit TestataGC(const LarghezzeGC &w) : w_(w) {}
    bool Riga(const Linea &l, Uscita &out, QString &) override
    {
        if ((l.tipo == QLatin1Char('C') || l.tipo == QLatin1Char('G')) && !scriviPendente(out))
            return false;
        const int i = int(QStringLiteral("GCLNIUP").indexOf(l.tipo));
        if (i >= 0)
            blocchi_[i] = Campo(l.testo, w_.tenute[i]);
        return true;
    }
    bool Fine(Uscita &out) override { return scriviPendente(out); }

private:
    bool scriviPendente(Uscita &out)
    {
        if (blocchi_[1].isEmpty())
            return true;
        QString r;
        for (int i = 0; i < 7; ++i)
            r += Campo(blocchi_[i], w_.scritte[i]);
        for (int i = 1; i < 7; ++i)
            blocchi_[i].clear();
        return out.Scrivi(r);
    }
    const LarghezzeGC &w_;
    std::array<QString, 7> blocchi_;
};

struct VoceIC {
    const char *cliente;
    int larghezzaC, larghezzaI;
    bool subito;
};

const VoceIC tabellaIC[] = {
    {"TESK", 248, 223, true},        {"TULB_2014", 248, 223, true},   {"TULB_TP", 248, 223, true},
    {"GALZO", 248, 223, true},       {"MURTEVLO", 248, 223, true},    {"IVU", 248, 223, true},
    {"MELBUR", 223, 223, true},      {"MURV", 227, 243, true},        {"FRUSMALTE", 307, 223, false},
    {"KINU", 307, 223, false},       {"MORZ_ACQUE", 307, 223, false}, {"ACQUE_SORVANTI", 223, 223, false},
    {"FERD_ACQUA", 223, 223, false}, {"FERD_GAS", 238, 223, false},   {"MIRBO", 268, 223, false},
};

} // namespace

std::unique_ptr<Famiglia> FamigliaABlocchi(const QString &cliente)
{
    if (cliente == QLatin1String("BELLORINO"))
        return std::make_unique<Bellorino>();
    for (const VoceIC &v : tabellaIC)
        if (cliente == QLatin1String(v.cliente))
            return std::make_unique<TestaECliente>(v.larghezzaC, v.larghezzaI, v.subito);
    for (const LarghezzeGC &w : tabellaGC)
        for (const char *c : w.clienti)
            if (c && cliente == QLatin1String(c))
                return std::make_unique<TestataGC>(w);
    return nullptr;
}

} // namespace importazione::riassembla
