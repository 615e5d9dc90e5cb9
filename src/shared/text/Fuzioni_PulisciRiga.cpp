#include "shared/text/Fuzioni_PulisciRiga.h"

#include "shared/files/TestoAnsi.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Testo.h"

#include <QHash>
#include <QStringList>
#include <initializer_list>

namespace Fuzioni {

namespace {

// A character of the client files named by its byte in code page 1252.
QChar b(int byte)
{
    return importazione::CarattereAnsi(static_cast<unsigned char>(byte));
}

QString testo(std::initializer_list<int> byte)
{
    QString s;
    for (int x : byte)
        s += b(x);
    return s;
}

void togli(QString &r, std::initializer_list<int> byte)
{
    for (int x : byte)
        r.remove(b(x));
}

void sostituisci(QString &r, std::initializer_list<int> byte, QChar con)
{
    for (int x : byte)
        r.replace(b(x), con);
}

void barre(QString &r)
{
    r.replace('\\', '/');
}

bool nessuna(QString &r)
{
    barre(r);
    return true;
}

bool voby(QString &r)
{
    barre(r);
    r.remove('"');
    r.replace(";'", ";");
    return true;
}

bool tiglemo(QString &r)
{
    barre(r);
    r = Trim(r);
    return true;
}

bool felsorbi(QString &r)
{
    barre(r);
    togli(r, {13, 10});
    r.replace('"', ' ');
    r.replace('\'', ' ');
    return true;
}

bool frusmalte(QString &r)
{
    barre(r);
    togli(r, {9, 13, 10});
    return true;
}

bool dorsedo(QString &r)
{
    barre(r);
    togli(r, {13, 10});
    r = Trim(r);
    return true;
}

bool ilvo2017(QString &r)
{
    barre(r);
    sostituisci(r, {176}, '^');
    sostituisci(r, {192}, 'A');
    sostituisci(r, {204, 207}, 'I');
    return true;
}

bool tesk(QString &r)
{
    barre(r);
    r.replace("''", "/'");
    r.replace('"', ' ');
    return true;
}

bool galzo(QString &r)
{
    barre(r);
    togli(r, {194});
    sostituisci(r, {176}, '^');
    return true;
}

bool drassel(QString &r)
{
    galzo(r);
    r.replace("''", "/'");
    sostituisci(r, {192}, 'A');
    return true;
}

bool wuq(QString &r)
{
    barre(r);
    sostituisci(r, {224, 225, 183, 182, 181}, 'a');
    return true;
}

// The long clean-up's table of replacements runs row after row; a character caught by a row is not
// seen by a later one. The rows before the pair "Ã " and the rows after it are each one map.
struct TabellaLunga {
    QHash<char16_t, QChar> prima, dopo;
};

const TabellaLunga &tabellaLunga()
{
    static const TabellaLunga t = [] {
        TabellaLunga tab;
        auto riga = [](QHash<char16_t, QChar> &m, const QString &da, QChar a) {
            for (QChar c : da)
                if (!m.contains(c.unicode()))
                    m.insert(c.unicode(), a);
        };
        riga(tab.prima, testo({191}) + "+" + testo({153, 214}), 'O');
        riga(tab.prima, testo({154, 220}), 'U');
        riga(tab.prima, testo({225, 223}), ' ');
        riga(tab.prima, testo({148, 246}), 'o');
        riga(tab.prima, testo({132, 228}), 'a');
        riga(tab.prima, testo({129, 252}), 'u');
        riga(tab.prima, testo({142, 196}), 'A');
        riga(tab.prima, testo({145, 230, 146, 198}), ' ');
        riga(tab.prima, testo({152, 255}), 'O');
        riga(tab.prima, testo({210, 211, 212, 201, 200, 203, 202}), 'E');
        riga(tab.prima, testo({248}), ' ');
        riga(tab.prima, testo({131, 226, 133, 224, 134, 229}), 'a');
        riga(tab.prima, testo({135, 231}), ' ');
        riga(tab.prima, testo({136, 234, 137, 138}), 'e');
        riga(tab.prima, testo({139, 140, 141}), 'i');
        riga(tab.prima, testo({180, 239}), ' ');
        riga(tab.prima, testo({194, 182, 193, 181}), 'A');
        riga(tab.prima, testo({176}), '^');
        riga(tab.prima, testo({192, 183}), 'A');
        riga(tab.prima, testo({204, 222, 215, 207, 216, 205}), 'I');
        riga(tab.prima, testo({9, 13, 10}), ' ');
        riga(tab.prima, testo({217}), 'U');
        riga(tab.dopo, testo({199}), ' ');
        riga(tab.dopo, testo({232}), 'e');
        riga(tab.dopo, testo({236}), 'i');
        riga(tab.dopo, testo({242}), 'o');
        riga(tab.dopo, testo({249}), 'u');
        riga(tab.dopo, "?", ' ');
        return tab;
    }();
    return t;
}

void lungaTabella(QString &r)
{
    const TabellaLunga &t = tabellaLunga();
    const QChar atilde = b(195);
    QString out;
    out.reserve(r.size());
    for (qsizetype i = 0; i < r.size(); ++i) {
        const QChar c = r[i];
        if (c == atilde) {
            // "Ã" followed by a blank (as the earlier rows leave it) becomes one blank; any other
            // "Ã" a blank of its own.
            if (i + 1 < r.size() && t.prima.value(r[i + 1].unicode(), r[i + 1]) == ' ')
                ++i;
            out += ' ';
            continue;
        }
        auto p = t.prima.constFind(c.unicode());
        if (p != t.prima.cend()) {
            out += p.value();
            continue;
        }
        out += t.dopo.value(c.unicode(), c);
    }
    r = out;
}

template <bool apostrofiSingoli, int extra> bool lunga(QString &r)
{
    barre(r);
    r.replace("''", "^");
    if constexpr (!apostrofiSingoli)
        r.replace('\'', '^');
    if constexpr (extra == 1)
        r.remove('"');
    if constexpr (extra == 2)
        r.remove('\n');
    lungaTabella(r);
    return true;
}

bool brumez(QString &r)
{
    QString t = r;
    barre(t);
    t.remove(';');
    t.replace('\t', ';');
    QStringList campi = t.split(';');
    if (campi.size() < 39)
        return false;
    if (Trim(campi[20]).isEmpty())
        campi[20] = campi[16];
    r = campi.mid(0, 39).join(';');
    return true;
}

struct Gruppo {
    std::initializer_list<const char *> clienti;
    PuliziaRiga pulizia;
};

const QHash<QString, PuliziaRiga> &perCliente()
{
    static const QHash<QString, PuliziaRiga> h = [] {
        const Gruppo gruppi[] = {
            {{"VOBY_GAS", "VOBY_ACQUA", "VOBY_FOLVITRE", "VOBY_SWITCH_GAS", "VOBY_ACQUANEW"}, voby},
            {{"TIGLEMO"}, tiglemo},
            {{"FELSORBI"}, felsorbi},
            {{"FRUSMALTE", "MORZ_ACQUE", "KINU"}, frusmalte},
            {{"ACQUE_DEL_DORSEDO"}, dorsedo},
            {{"ILVO VASTRONE 2017"}, ilvo2017},
            {{"TESK_2019", "TESK_EXT"}, tesk},
            {{"GALZO", "AZIENDA_A", "PALBRUZIO", "IVU", "MURTEVLO", "MURTEVLO_2"}, galzo},
            {{"DRASSEL"}, drassel},
            {{"PRUV", "JOV", "BELLORINO", "MULSTRANE", "BOVINTA_ENERGIA", "BOLVIN", "OBLUNDA", "BIMLA ACQUE",
              "ACQUE_SORVANTI_2019"},
             lunga<false, 0>},
            {{"NORB2017"}, lunga<true, 0>},
            {{"COMUNE_PESK"}, lunga<false, 1>},
            {{"SOMBREL", "SOMBREL_WUQ"}, lunga<false, 2>},
            {{"WUQ", "GORTEL", "QOX", "SOLTU", "DOMBREVASI", "GUSAVO", "ZOX"}, wuq},
            {{"BRUMEZ_APS_ACQUA"}, brumez},
        };
        QHash<QString, PuliziaRiga> m;
        for (const Gruppo &g : gruppi)
            for (const char *c : g.clienti)
                m.insert(QString::fromLatin1(c), g.pulizia);
        return m;
    }();
    return h;
}

} // namespace

PuliziaRiga PuliziaPerCliente(const QString &chiaveCliente)
{
    return perCliente().value(chiaveCliente, nessuna);
}

QString PulisciRigaImportata(const QString &testo, int appalto, bool *ok)
{
    if (appalto < 0 || appalto > 200) {
        if (ok)
            *ok = false;
        return testo;
    }
    return PulisciRigaPerCliente(testo, TabellaAppalti[appalto].ente_nome.toUpper(), ok);
}

QString PulisciRigaPerCliente(const QString &testo, const QString &chiaveCliente, bool *ok)
{
    QString r = testo;
    const bool fatto = PuliziaPerCliente(chiaveCliente)(r);
    if (ok)
        *ok = fatto;
    return fatto ? r : testo;
}

} // namespace Fuzioni
