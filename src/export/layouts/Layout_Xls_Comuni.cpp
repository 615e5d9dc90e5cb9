/*
 * Fills the rows of two clients, one layout each, and tells the caller through the return value
 * whether the client was one of them. Both write at fixed offsets from P, which counts from 1, so
 * P - 1 is the first grid column they may fill. Photo cells hold file names built from the
 * reading's six photo flags and joined with semicolons; nothing here looks for the files
 * themselves.
 */
#include "export/layouts/Layout_Xls.h"
#include "shared/database/MySql_Localita.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"

namespace esportazione {

namespace {

bool conFoto(const RecordLettura &l, int n)
{
    return l["flag_foto_" + QString::number(n)] == u"1";
}

QString consumoDerbusca(const RecordLettura &l)
{
    const QString lettura = l["lettura"];
    if (Fuzioni::Trim(lettura).isEmpty() || !Fuzioni::IsNumeric(lettura))
        return {};
    const QString precedente = l["lettura_precedente_ente"];
    double v = Fuzioni::ValoreIniziale(lettura);
    // A previous reading that is not a number subtracts nothing: 120 against 100 gives 20, 120
    // against a text gives 120. There is no floor, so a higher previous reading gives a negative
    // result.
    if (Fuzioni::IsNumeric(precedente))
        v -= Fuzioni::ValoreIniziale(precedente);
    return Fuzioni::NumeroInTesto(v);
}

QString fotoDerbusca(const RecordLettura &l)
{
    QStringList nomi;
    // The date loses its slashes, since they cannot stand in a file name: 03/05/2024 becomes
    // 03052024.
    const QString base = TestoNumero(l["pdr"]) + "_" + QString(l["data_lettura"]).remove('/') + "_";
    // Names are numbered by the photos found, not by slot: photos in slots 2 and 5 end in _1 and
    // _2.
    for (int slot = 1; slot <= 6; ++slot)
        if (conFoto(l, slot))
            nomi << base + QString::number(nomi.size() + 1) + ".jpg";
    return nomi.join(';');
}

void derbusca(RigaXls &r)
{
    const RecordLettura &l = r.l();
    const int P = r.P;
    r.scrivi(P - 1, l["lettura"]);
    r.scrivi(P, l["data_lettura"]);
    r.scrivi(P + 1, l["nota"]);
    const QString luogo = MySql::Get_locazione_codificata(r.ctx.appaltoId, l["locazione_nuova"], "<");
    r.scrivi(P + 6, Fuzioni::Trim(luogo) == u"1" ? "1" : "0");
    r.scrivi(P + 7, consumoDerbusca(l));
    r.scrivi(P + 14, fotoDerbusca(l));
    r.scrivi(P + 15, l["latitudine"]);
    r.scrivi(P + 16, l["longitudine"]);
    r.scrivi(P + 17, "0");
    r.scrivi(P + 18, "0");
    const QString segn1 = l["segn1"];
    r.scrivi(P + 23, Fuzioni::Trim(segn1).isEmpty() ? QString() : Fuzioni::GetDescrizioneSegnalazione(segn1));
    // Only a blank reading together with code 10 gives 1; a reading that is present gives 0
    // whatever the code.
    r.scrivi(P + 24, Fuzioni::Trim(l["lettura"]).isEmpty() && segn1 == u"10" ? "1" : "0");
    for (int c = P + 25; c <= P + 28; ++c)
        r.scrivi(c, "0");
}

// Closure orders: the photo series depends on the note code.
QString fotoChiusure(const RecordLettura &l, const QString &codice)
{
    const QString E = Fuzioni::Trim(l["extra"].left(15));
    QStringList nomi;
    // Codes other than 01 and 50 match neither branch and leave the photo cell empty.
    if (codice == u"01") {
        for (int k = 1; k <= 4; ++k)
            if (conFoto(l, k))
                nomi << E + "FL" + QString::number(k) + "0.jpg";
        if (conFoto(l, 5))
            nomi << E + "FL41.jpg";
        // Slots 5 and 6 share one series without a gap: slot 6 is FL42 after a photo in slot 5,
        // but FL41 when slot 5 has none.
        if (conFoto(l, 6))
            nomi << E + "FL4" + (conFoto(l, 5) ? "2" : "1") + ".jpg";
    } else if (codice == u"50") {
        if (conFoto(l, 1))
            nomi << E + "FL50.jpg";
        // Slot 1 has its own name, FL50; the others are numbered in the order found, so slots 3
        // and 6 give FL51 and FL52.
        int k = 0;
        for (int slot = 2; slot <= 6; ++slot)
            if (conFoto(l, slot))
                nomi << E + "FL5" + QString::number(++k) + ".jpg";
    }
    return nomi.join(';');
}

void chiusure(RigaXls &r)
{
    const RecordLettura &l = r.l();
    const int P = r.P;
    const QString codice = Fuzioni::Trim(l["segn1"]);
    r.scrivi(P + 5, Fuzioni::IsData(l["data_lettura"]) ? l["data_lettura"] : QString());
    r.scrivi(P + 12, l["ora_inizio"].left(5));
    if (codice == u"01")
        r.scrivi(P + 15, l["ora_lettura"].left(5));
    r.scrivi(P + 13, Fuzioni::Trim(l["lettura"]).isEmpty() ? QStringLiteral("0") : l["lettura"]);
    if (codice == u"01")
        r.scrivi(P + 16, "0");
    r.scrivi(P + 19, fotoChiusure(l, codice));
    // Code 01 fills P + 15 and P + 16 and leaves this cell as it was; the other codes do the
    // reverse.
    if (codice != u"01")
        r.scrivi(P + 20, Fuzioni::GetDescrizioneSegnalazione(l["segn1"]) + " - " + l["nota"]);
}

} // namespace

bool LayoutXlsComuni(RigaXls &r)
{
    if (r.cliente == u"COMUNE DI DERBUSCA")
        derbusca(r);
    else if (r.cliente == u"NORB_CHIUSURE")
        chiusure(r);
    else
        return false;
    return true;
}

} // namespace esportazione
