/*
 * Fills the rows of five clients, each chosen by its exact upper-cased name, and returns false for
 * anyone else so that the next family is tried. A true result means the client belongs here, not
 * that cells were written: several layouts leave the row untouched when their conditions fail.
 */
#include "export/layouts/Layout_Xls.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/text/Fuzioni_Testo.h"

namespace esportazione {

namespace {

void ufe(RigaXls &r)
{
    if (r.g().Rows() < 2)
        return;
    // The record's last field is left out: ten fields fill columns 0 to 8.
    for (int i = 0; i <= r.campi.size() - 2; ++i)
        r.scrivi(i, r.campo(i));
    const Fuzioni::RecordAppalto &a = r.ctx.appalto;
    const int colonnaSegno = a.fornitura_tipo == u"M" && a.file_tipo == 4 ? 26 : 21;
    const QString acc = r.l()["acc"];
    const QString accNuova = r.l()["acc_nuova"];
    // The new code wins only when it is not blank and differs from the old one.
    const QString codice = !Fuzioni::Trim(accNuova).isEmpty() && accNuova != acc ? accNuova : acc;
    QString segno;
    if (codice == u"P" || codice == u"N")
        segno = QStringLiteral("X");
    else if (codice == u"A")
        segno = QStringLiteral("Z");
    // Written after the copy, so it replaces the field copied into this column; a code other than
    // P, N or A empties the cell.
    r.scrivi(colonnaSegno, segno);
}

// Four readings per row, each in the slot named by the end of its serial number.
void sanTupro(RigaXls &r)
{
    if (r.rigaGruppo < 1)
        return;
    const RecordLettura &l = r.l();
    const QString segn1 = l["segn1"];
    QString nota = segn1.isEmpty() ? QString() : Fuzioni::GetDescrizioneSegnalazione(segn1);
    const QString libera = Fuzioni::Trim(l["nota"]);
    if (!libera.isEmpty())
        nota = Fuzioni::Trim(nota).isEmpty() ? "[NOTA LIBERA: " + libera + "]"
                                             : Fuzioni::Trim(nota) + " [NOTA LIBERA: " + libera + "]";
    QString foto[3];
    for (int n = 1; n <= 3; ++n)
        if (l["flag_foto_" + QString::number(n)] == u"1")
            foto[n - 1] = GetNomeFotoFtpDaWeb(r.ctx, QString::number(n));
    static const QStringList finali = {"_1C", "_1F", "_2C", "_2F"};
    const int slot = int(finali.indexOf(l["matricola"].right(3)));
    // An ending outside the list has no slot, and its reading writes nothing.
    if (slot < 0)
        return;
    // Readings take P to P + 3, notes P + 4 to P + 7, and photos three columns per slot from P +
    // 8. A serial ending in _2C is slot 2: P + 2, P + 6 and P + 14 to P + 16.
    const int P = r.P;
    r.scrivi(P + slot, l["lettura"]);
    r.scrivi(P + 4 + slot, nota);
    for (int n = 0; n < 3; ++n)
        r.scrivi(P + 8 + slot * 3 + n, foto[n]);
}

void gravundo(RigaXls &r)
{
    const QString f = r.ctx.appalto.fornitura_id;
    if (f == u"G") {
        r.scrivi(r.P - 1, r.l()["lettura"]);
    } else if (f == u"A") {
        r.scrivi(r.P - 1, r.l()["data_lettura"]);
        r.scrivi(r.P, r.l()["lettura"]);
    }
}

void travolmasi(RigaXls &r)
{
    const RecordLettura &l = r.l();
    const QString pdr = TestoNumero(l["pdr"]);
    r.scrivi(r.P - 1, l["lettura"]);
    r.scrivi(r.P, l["data_lettura"] + " " + l["ora_lettura"]);
    r.scrivi(r.P + 1, l["segn1"]);
    r.scrivi(r.P + 2, l["nota"]);
    // The three names go to P + 3 to P + 5 without a look at the photo flags.
    for (int n = 1; n <= 3; ++n)
        r.scrivi(r.P + 2 + n, pdr + "_" + QString::number(n) + ".jpg");
}

} // namespace

bool LayoutXlsPrimiClienti(RigaXls &r)
{
    if (r.cliente == u"UFE")
        ufe(r);
    else if (r.cliente == u"IMMOBILIARE_SAN_TUPRO")
        sanTupro(r);
    else if (r.cliente == u"GRAVUNDO")
        gravundo(r);
    else if (r.cliente == u"JUX") {
        r.scrivi(r.P - 1, r.l()["lettura"]);
        r.scrivi(r.P, r.l()["data_lettura"]);
    } else if (r.cliente == u"COMUNE DI TRAVOLMASI")
        travolmasi(r);
    else
        return false;
    return true;
}

} // namespace esportazione
