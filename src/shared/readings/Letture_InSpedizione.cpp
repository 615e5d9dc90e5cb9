#include "shared/readings/Letture_InSpedizione.h"

#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"

#include <QSet>

namespace letture_spedizione {

namespace {

// A branch database the ladder has not brought to the claims yet has none (the tests' base schema):
// asked once it is there, so that no reader's statement fails on it.
QSet<QString> &presenti()
{
    static QSet<QString> p;
    return p;
}

bool tabellaPresente()
{
    const QString db = MySql::NomeDatabase(1);
    if (presenti().contains(db))
        return true;
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select 1 from information_schema.tables where table_schema=database() and table_name=?",
                       {Tabella}, QStringLiteral("letture in spedizione")) ||
        rs.Eof())
        return false;
    presenti().insert(db);
    return true;
}

// After a failed read of the claims: asked again whether the table is there at all.
bool tabellaAncoraPresente()
{
    presenti().remove(MySql::NomeDatabase(1));
    return tabellaPresente();
}

} // namespace

QString StatoVisto(const QString &alias)
{
    const QString id = alias.isEmpty() ? QStringLiteral("letture.id") : alias + "id";
    return "if(" + alias + "stato='LET' and exists(select 1 from " + Tabella + " s_sp where s_sp.id_lettura=" + id +
           " and s_sp.stato_prima is null), 'SEL', " + alias + "stato)";
}

QString InSpedizione(const QString &alias)
{
    return alias + "stato in ('SEL','LET') and " + StatoVisto(alias) + "='SEL'";
}

bool InCorso(qint64 progressivo)
{
    if (!tabellaPresente())
        return false;
    MySql::Recordset rs;
    const bool tutte = progressivo < 0;
    // Only a shortcut for the readers: unread, the claims are looked at reading by reading, which is
    // right with claims or without, as long as the table is there; and the work under way is not
    // told to be repeated for it.
    const main_prg::DopoIlLavoro scorciatoia(QStringLiteral("la ricerca delle letture in spedizione"));
    if (!MySql::Esegui(1, rs, "select 1 from " + Tabella + (tutte ? QString() : " where progressivo=?") + " limit 1",
                       tutte ? QVariantList{} : QVariantList{progressivo}, QStringLiteral("letture in spedizione")))
        return tabellaAncoraPresente();
    return !rs.Eof();
}

QString ColonnaStato(qint64 progressivo, const QString &alias)
{
    return InCorso(progressivo) ? StatoVisto(alias) : alias + "stato";
}

bool Presa(qint64 id)
{
    if (!tabellaPresente())
        return false;
    MySql::Recordset rs;
    // A locking read: inside a caller's transaction it takes no snapshot of its own (the caller may
    // count on its first plain read for that), and it sees the claim as it stands.
    if (!MySql::Esegui(1, rs, "select 1 from " + Tabella + " where id_lettura=? lock in share mode", {id},
                       QStringLiteral("lettura in spedizione")))
        return false;
    return !rs.Eof();
}

bool Rilascia(qint64 id, const QString &contesto)
{
    // A reading taken from another state keeps its claim: that claim is what puts it back should the
    // run fail, and the run's marking does not go by it.
    return !Presa(id) ||
           MySql::Esegui(1, "delete from " + Tabella + " where id_lettura=? and stato_prima is null", {id}, contesto);
}

} // namespace letture_spedizione
