// The self-readings service's answer as the viewer lays it out: the bytes as rows of fields (a line
// a self-reading, ";" between its fields). Every row has its layout's columns, the outcome texts are
// the service's own, no "rsp" is left in a TRESK_SERVIZI origin, and a start date is a day the
// calendar has.
#include "Comune.h"
#include "fieldwork/selfreadings/Autoletture_Web.h"

#include <QDate>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    const QString testo = QString::fromLatin1(fz::Dati(data, size));
    QList<autoletture_web::Autolettura> righe;
    for (const QString &riga : testo.split('\n')) {
        const QStringList c = riga.split(';');
        righe << autoletture_web::Autolettura{c.value(0), c.value(1), c.value(2), c.value(3), c.value(4),
                                              c.value(5), c.value(6), c.value(7), c.value(8)};
    }
    for (const char *ente : {"TRESK_SERVIZI", "ALTRO"}) {
        const autoletture_web::Vista v = autoletture_web::Componi(ente, righe);
        if (v.righe.size() != righe.size() || v.larghezze.size() != v.intestazioni.size())
            fz::Violato("righe o colonne perse");
        for (const QStringList &r : v.righe) {
            if (r.size() != v.intestazioni.size())
                fz::Violato("una riga fuori dal tracciato");
            if (r.size() == 9) {
                if (r[4].contains("rsp"))
                    fz::Violato("un rsp rimasto nell'origine");
                for (int c : {7, 8})
                    if (r[c] != u"No" && r[c] != u"Sì" && !r[c].isEmpty())
                        fz::Violato("un esito che il servizio non conosce");
            }
        }
    }
    // A start date is a real day (any year the four digits spell), the one the text writes.
    for (const QString &riga : testo.split('\n'))
        if (const auto d = autoletture_web::DataPartenza(riga)) {
            const QDate giorno(*d / 10000, *d / 100 % 100, *d % 100);
            if (!giorno.isValid() || giorno.toString("dd/MM/yyyy") != riga)
                fz::Violato("una data di partenza fuori dal calendario");
        }
    return 0;
}
