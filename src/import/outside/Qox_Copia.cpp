#include "import/outside/Qox_Copia.h"

#include "import/outside/Qox_Righe.h"
#include "startup/MySql.h"

#include <QSet>

namespace qox {

namespace {

const QSet<QString> &sincronizzate()
{
    static const QSet<QString> s = {"STATO",
                                    "CODICE_UTENTE",
                                    "ORA_LETTURA",
                                    "ORA_INIZIO",
                                    "DATA_LETTURA",
                                    "DATA_INIZIO",
                                    "NOTA",
                                    "LETTURA",
                                    "MATRICOLA_CONTATORE_PADRE",
                                    "PROFILO_DI_PRELIEVO",
                                    "MATRICOLA_NUOVA",
                                    "SEGN1",
                                    "MATRICOLA_CORRETTORE_NUOVA"};
    return s;
}

// The columns of `letture` a copy carries, in the table's order.
QString colonneCopia(bool ripristino)
{
    QStringList colonne;
    for (const QString &nome : Colonne("letture")) {
        const QString alto = nome.toUpper();
        if (alto == "ID" || (!ripristino && sincronizzate().contains(alto)))
            continue;
        colonne << "`" + nome + "`";
    }
    return colonne.join(",");
}

// The reading of the work order with the highest customer code under `condizione`; 0 when none.
qint64 modello(const Corsa &c, const QString &condizione, const QVariant &valore)
{
    MySql::Recordset rs;
    Cerca(rs, "select id from letture where progressivo = ? and " + condizione + " order by codice_utente desc limit 1",
          {c.progressivo, valore});
    return rs.Eof() ? 0 : rs.TxtNum("id").toLongLong();
}

Eseguita copia(const QString &colonne, const QString &condizione, const QVariantList &valori)
{
    return Esegui("insert into letture (" + colonne + ") select " + colonne + " from letture where " + condizione,
                  valori);
}

EsitoCopia fallita(Corsa &c, const RigaQox &r, const QString &testo, int righe, const QString &errore)
{
    c.problemi += testo + "\r\n";
    Registra(c, testo, false, righe);
    c.Anomalia("  -  " + errore + QString::number(r.Id().value_or(0)) + " and matricola_radio = " + r.contratto +
               " Rivolgersi all'assistenza Tavrek ");
    return {false, 0, {}};
}

const QString ErroreCopia = QStringLiteral("Errore inserimento nuovo record, query su : id= ");
const QString ErroreAggiornamento = QStringLiteral("Errore aggiornamento record, query su : id= ");

// The id of the copy just inserted; 0, and `e` counted as failed, when none comes back.
qint64 IdCopia(Eseguita &e)
{
    if (!e.Fatta())
        return 0;
    const qint64 nuovo = MySql::UltimoIdInserito.toLongLong();
    if (nuovo <= 0) {
        e.testo += " (nessun id della copia)";
        e.righe = 0;
    }
    return nuovo;
}

// The update on the old reading itself, when there is one to make.
EsitoCopia sullaVecchia(const AggiornaCopia &aggiorna, qint64 idLettura, bool ok = true)
{
    EsitoCopia e{ok, 0, {}};
    if (aggiorna)
        e.aggiornamento = aggiorna(idLettura);
    return e;
}

EsitoCopia ripristina(Corsa &c, const RigaQox &r, qint64 idLettura, const AggiornaCopia &aggiorna)
{
    if (idLettura <= 0)
        return sullaVecchia(aggiorna, idLettura);
    MySql::Recordset rs;
    Cerca(rs,
          "select id from letture where progressivo = ? and matricola_radio = ? and codice_utente = ? and "
          "matricola_correttore_nuova = 'Chiusa' and id > ?",
          {c.progressivo, r.contratto, r.Id().value_or(0), idLettura});
    if (!rs.Eof())
        return sullaVecchia(aggiorna, idLettura);
    // A copy whose update changes nothing would stay as a second closed reading: both or neither.
    // The log rows are written once the transaction is over, so that a failure's stays.
    Eseguita e, aggiornamento;
    {
        MySql::Transazione t(1);
        e = t.Ok() ? copia(colonneCopia(true), "progressivo = ? and matricola_radio = ? and id = ?",
                           {c.progressivo, r.contratto, idLettura})
                   : Eseguita{};
        const qint64 nuovo = IdCopia(e);
        if (nuovo > 0 && !aggiorna) {
            if (t.Commit())
                return {true, nuovo, {}};
            e.righe = -1; // not committed: a copy that failed, logged as one
        } else if (nuovo > 0) {
            aggiornamento = aggiorna(nuovo);
            if (aggiornamento.Fatta() && t.Commit())
                return {true, nuovo, aggiornamento};
            if (aggiornamento.Fatta())
                aggiornamento.righe = -1; // not committed
            return {false, 0, aggiornamento};
        }
    }
    if (modello(c, "matricola_radio = ?", r.contratto) == 0)
        c.mancanti += "ID ZUX 4 mancante \t" + QString::number(idLettura) + "\r\n";
    fallita(c, r, e.testo, e.righe, ErroreCopia);
    return sullaVecchia(aggiorna, idLettura, false);
}

EsitoCopia crea(Corsa &c, const RigaQox &r)
{
    const QString colonne = colonneCopia(false);
    qint64 id = modello(c, "matricola_radio = ?", r.contratto);
    if (id == 0)
        id = modello(c, "pdr = ?", r.pdr);
    if (id == 0) {
        c.mancanti += "ID QOX mancante in ZUX 4\t" + QString::number(r.Id().value_or(0)) + "\r\n";
        return fallita(c, r, "nessuna lettura da copiare per id= " + r.id, 0, ErroreCopia);
    }
    // The copy and its filling stand or fall together: no half-made reading stays behind. The
    // failure's log row is written once the transaction is undone, so that it stays.
    Eseguita fallimento;
    QString errore = ErroreCopia;
    {
        MySql::Transazione t(1);
        fallimento = t.Ok() ? copia(colonne, "progressivo = ? and id = ?", {c.progressivo, id}) : Eseguita{};
        const qint64 nuovo = IdCopia(fallimento);
        if (nuovo > 0) {
            const Assegnazioni a = AggiornamentoLettura(r, true, false);
            fallimento = Esegui("update letture set " + a.set + " where id = ? and progressivo = ?",
                                a.valori + QVariantList{nuovo, c.progressivo});
            errore = ErroreAggiornamento;
            if (fallimento.Fatta() && t.Commit())
                return {true, nuovo, {}};
        }
    }
    return fallita(c, r, fallimento.testo, fallimento.righe, errore);
}

} // namespace

EsitoCopia Query_travaso_Insert_QOX(Corsa &c, const RigaQox &r, bool ripristino, qint64 idLettura,
                                    const AggiornaCopia &aggiorna)
{
    MySql::Recordset rs;
    Cerca(rs,
          "select codice_utente, pdr from letture where progressivo = ? and matricola_radio = ? and codice_utente = ?",
          {c.progressivo, r.contratto, r.Id().value_or(0)});
    if (!rs.Eof() && !ripristino)
        return {};
    return ripristino ? ripristina(c, r, idLettura, aggiorna) : crea(c, r);
}

} // namespace qox
