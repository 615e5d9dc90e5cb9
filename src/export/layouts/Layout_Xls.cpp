/*
 * Fills one spreadsheet row from an output record. ScriviLayoutXls tries the four layout families
 * in turn; each returns false when the client is not one of its own, so the first to answer true
 * ends the search, and the column-by-column copy runs when none does.
 */
#include "export/layouts/Layout_Xls.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"

namespace esportazione {

QString RigaXls::campo(int i) const
{
    // A short record throws here, so cells written before the gap stay written and the rest of the
    // layout does not run.
    if (i < 0 || i >= campi.size())
        throw FuoriGriglia("il record non ha il campo " + std::to_string(i));
    return Fuzioni::Trim(campi[i]);
}

QString TestoNumero(const QString &valore)
{
    return Normalizzato(Fuzioni::Trim(valore));
}

void LayoutXlsPredefinito(RigaXls &r)
{
    for (int c = 0; c < r.g().Cols(); ++c)
        r.scrivi(c, r.campo(c));
}

void ScriviLayoutXls(RigaXls &r)
{
    if (LayoutXlsPrimiClienti(r) || LayoutXlsCopie(r) || LayoutXlsComuni(r) || LayoutXlsSostituzioni(r))
        return;
    LayoutXlsPredefinito(r);
}

bool LayoutXlsCopie(RigaXls &r)
{
    static const QStringList stesseColonne = {"WIB",          "SAN_PELVIRA",     "COMUNE_GESMALDORO",
                                              "TERLOMANGISU", "COMUNE_BASTUVEA", "EXCEL GENERICO",
                                              "PIRVU",        "VOBY_ACQUANEW",   "PRUV_CENS_UT"};
    const int C = r.g().Cols();
    if (stesseColonne.contains(r.cliente)) {
        const QString az = r.ctx.azienda;
        if ((az == u"DORVASCO" || az == u"DORVASCO_TEST") && r.cliente == u"PIRVU") {
            r.scrivi(0, r.l()["progressivo"]);
            r.scrivi(1, r.l()["sequenza"]);
        }
        // P counts from 1, grid columns from 0: with P = 3 the copy starts at column 2 and spares
        // the two cells above.
        for (int c = r.P - 1; c < C; ++c)
            r.scrivi(c, r.campo(c));
        return true;
    }
    if (r.cliente == u"CONSORZIO_FALBENO" || r.cliente == u"COMUNE_VORNALDO") {
        // Column P - 1 takes field 2 whatever P is: with P = 5, column 4 gets field 2 and column 5
        // gets field 3.
        for (int c = r.P - 1; c < C; ++c)
            r.scrivi(c, r.campo(c - r.P + 3));
        return true;
    }
    if (r.cliente == u"ATER_FELMOSA") {
        r.scrivi(r.P - 1, r.l()["data_lettura"]);
        r.scrivi(r.P, r.l()["lettura"]);
        return true;
    }
    if (r.cliente == u"BOVINTA ENERGIA DISTRIBUZIONE") {
        // The range is fixed and ignores P, so the record needs at least 37 fields.
        for (int c = 0; c <= 36; ++c)
            r.scrivi(c, r.campo(c));
        return true;
    }
    return false;
}

} // namespace esportazione
