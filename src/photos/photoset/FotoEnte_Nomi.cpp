#include "photos/photoset/FotoEnte_Nomi.h"

#include "photos/photoset/FotoEnte_Instradamento.h"
#include "photos/photoset/FotoEnte_NomiAiuti.h"
#include "photos/photoset/FotoEnte_NomiRegole.h"

namespace foto {

namespace {

const nomi::VoceRegola *voce(const QString &chiave)
{
    for (const auto *gruppo : {&nomi::RegolePrimoGruppo(), &nomi::RegoleSecondoGruppo()})
        for (const nomi::VoceRegola &v : *gruppo)
            if (v.chiavi.contains(chiave))
                return &v;
    return nullptr;
}

} // namespace

int RegolaNomiFinali(const QString &chiave)
{
    const nomi::VoceRegola *v = voce(chiave);
    return v ? v->numero : 0;
}

QString PersonalizzaNomiFinali(StatoInsieme &stato, const QString &azienda, const QString &ente)
{
    stato.VIGILE_Drula = stato.VIGILE_Gruvo = stato.VIGILE_KQ = false;
    const QString chiave = ChiaveCoppia(azienda, ente);
    const nomi::VoceRegola *v = voce(chiave);
    if (!v)
        return {};
    try {
        v->regola(stato, {azienda, chiave});
    } catch (const nomi::ErroreRegola &e) {
        return "Errore nella procedura personalizzazioni_dati_per_ente: \r\nErrore: " + e.descrizione;
    }
    return {};
}

} // namespace foto
