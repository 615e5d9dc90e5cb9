/*
 * Lists and undoes shipments of self-readings directly in the readings table named by the caller.
 * Each function first checks that the work order number is a whole number and returns false
 * without running a statement when it is not. Invii supplies the shipment numbers that
 * RimettiDaSpedire takes back, while RimettiALet works on the state of the whole work order.
 */
#include "mainwindow/Autoletture.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"

namespace autoletture {

bool Invii(const QString &tabella, const QString &numero, QList<Invio> &out)
{
    out.clear();
    const QString n = Fuzioni::Trim(numero);
    if (!Fuzioni::IsIntero(n))
        return false;
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select numero_invio_autoletture, count(*) as n from " + tabella +
                           " where progressivo=? and numero_invio_autoletture > 0 group by numero_invio_autoletture "
                           "order by numero_invio_autoletture",
                       {n.toLongLong()}, "nel leggere gli invii di autoletture"))
        return false;
    for (; !rs.Eof(); rs.MoveNext())
        out.append({rs.TxtNum("numero_invio_autoletture"), rs.TxtNum("n")});
    // True with an empty list means the work order has no shipments; false means they could not be
    // read.
    return true;
}

bool RimettiDaSpedire(const QString &tabella, const QString &numero, const QStringList &invii)
{
    QString lista;
    const QString n = Fuzioni::Trim(numero);
    // An empty list is refused because `in ()` is not valid SQL.
    if (!Fuzioni::IsIntero(n) || !Fuzioni::ListaIdIntere(invii, lista) || lista.isEmpty())
        return false;
    return MySql::Esegui(1,
                         "update " + tabella +
                             " set numero_invio_autoletture=0 where progressivo=? and "
                             "numero_invio_autoletture in (" +
                             lista + ")",
                         {n.toLongLong()}, "nel rimettere le autoletture");
}

bool RimettiALet(const QString &tabella, const QString &numero)
{
    const QString n = Fuzioni::Trim(numero);
    if (!Fuzioni::IsIntero(n))
        return false;
    // Only state 2 is touched, so a second call finds nothing to change. The shipment number
    // stays, and Invii still counts these readings.
    return MySql::Esegui(1, "update " + tabella + " set autolettura=1 where progressivo=? and autolettura=2",
                         {n.toLongLong()}, "nel rimettere a LET le autoletture");
}

} // namespace autoletture
