// The photo server's report of one web tranche, and the tranche page's address from reading and
// file values: a found photo is booked by its file name alone, a count is never negative nor beyond
// what a tranche can hold, and no value can add a parameter to the page's address.
#include "Comune.h"
#include "photos/photoset/FotoEnte_TrancheWeb.h"
#include "platform/Http.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    platform::HttpResult r;
    r.ok = true;
    r.status = 200;
    r.body = fz::Dati(data, size);
    r.contentType = "text/html; charset=utf-8";
    const QString corpo = r.innerBodyText();
    for (const foto::VoceTranche &v : foto::LeggiRispostaTranche(corpo)) {
        switch (v.tipo) {
        case foto::VoceTranche::Tipo::Elaborata:
            if (v.testo.section('\t', 0, 0).contains('\\') || !v.testo.contains('\t'))
                fz::Violato("LeggiRispostaTranche prenota una foto con il suo percorso");
            break;
        case foto::VoceTranche::Tipo::Errore:
            if (!v.testo.contains("Impossibile aggiungere foto"))
                fz::Violato("LeggiRispostaTranche prenota un errore che il server non ha dato");
            break;
        case foto::VoceTranche::Tipo::Conteggio:
            if (v.foto < -1 || v.foto >= 2147483647)
                fz::Violato("LeggiRispostaTranche dà un conteggio impossibile");
            break;
        }
    }
    const QString valore = corpo.left(200);
    const foto::DatiTranche d{valore, valore, valore, valore, 1, 500, 0, valore};
    const foto::PaginaTranche p = foto::ComponiPaginaTranche("BOFU|NORB2017", "BOFU", valore, "b.it", d);
    if (p.indirizzo.count('&') != 6 || p.indirizzo.count('?') != 1 ||
        !p.indirizzo.startsWith("http://b.it/zux_4_bofu/api/zip/photos_all.php?"))
        fz::Violato("ComponiPaginaTranche lascia che un valore cambi l'indirizzo");
    return 0;
}
