/*
 * Converts the export preferences between their stored text and an array of ticked boxes, and
 * saves the text. DaTesto and Componi are the two directions; both shift by one, because boxes
 * count from 1 and characters from 0.
 */
#include "import/setup/Preferenze_Out.h"

#include "shared/Preferenze_Spedizione.h"
#include "shared/text/Fuzioni_Campi.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"

namespace preferenze {

namespace {

struct Gruppo {
    std::initializer_list<int> posizioni;
};

// Groups of which at least one box must stay ticked.
const Gruppo GruppiVivi[] = {
    {{1, 2, 3, 4, 5, 6}},
    {{7, 8, 9, 10, 11, 12, 25, 26, 27, 28, 29, 30}},
    {{13, 14, 15, 16}},
};

} // namespace

QString Normalizza(const QString &testo)
{
    if (testo.isEmpty())
        return testo;
    return Fuzioni::RiempiCampo(testo, ">N", Posizioni);
}

Caselle DaTesto(const QString &testo)
{
    Caselle c{};
    // The length test comes before the character is read, so a short text leaves its missing
    // positions unticked unless SempreAccesa turns them on.
    for (int p = 1; p <= Posizioni; ++p)
        c[p] = (p <= testo.size() && testo.at(p - 1) == '1') || preferenze_spedizione::SempreAccesa(p);
    return c;
}

QString Componi(const Caselle &caselle, const QString &precedente)
{
    QString t;
    for (int p = 1; p <= Posizioni; ++p) {
        if (p == PosizioneSoloAutoletture)
            t += precedente.size() >= p && precedente.at(p - 1) == '1' ? '1' : '0';
        else
            t += caselle[p] ? '1' : '0';
    }
    return t;
}

void ApplicaPredefinite(Caselle &caselle)
{
    for (int p = 1; p < PosizioneSoloAutoletture; ++p)
        caselle[p] = preferenze_spedizione::Predefinite[p - 1] == '1';
}

bool DeveRestareSpuntata(const Caselle &caselle, int posizione)
{
    for (const Gruppo &g : GruppiVivi) {
        bool delGruppo = false;
        bool altraSpuntata = false;
        // With box 13 just unticked and 14 to 16 empty, the third group finds no other tick and
        // the answer is true; with 15 ticked it is false. Positions 17 to 24 belong to no group
        // and reach the final false.
        for (int p : g.posizioni) {
            delGruppo |= p == posizione;
            altraSpuntata |= caselle[p] && p != posizione;
        }
        if (delGruppo)
            return !altraSpuntata;
    }
    return false;
}

void Salva(const QString &testo)
{
    main_prg::PreferenzeOut = testo;
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "OUT_preferenze", testo);
}

} // namespace preferenze
