#include "readers/registry/Messaggi.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "shared/windows/Scelte_Dati.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"

namespace letturisti {

namespace {

bool tokenDispositivo(const QString &dispositivo, QString &token)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs, "select fcm_token from dispositivo where dispositivo_id=?",
                       {dispositivo.trimmed().toLongLong()}, "tokenDispositivo") ||
        rs.RecordCount() == 0)
        return false;
    token = rs.Txt("fcm_token");
    return true;
}

} // namespace

EsitoInvio InviaMessaggio(int idUtente, const QString &titolo, const QString &testo,
                          const QList<Destinatario> &destinatari, const Spedizione &spedisci)
{
    EsitoInvio e;
    const QVariant utente = idUtente > 0 ? QVariant(idUtente) : QVariant();
    // The message row stays only with its id read: without it no delivery row could name it.
    qint64 id = 0;
    bool idLetto = true;
    const bool registrato = MySql::InTransazione(0, [&] {
        if (!MySql::Esegui(
                0, "insert into messaggi (utilizzatore_id, contenuto, titolo, data_ora) values (?, ?, ?, now())",
                {utente, testo, titolo}, "InviaMessaggio"))
            return false;
        id = MySql::UltimoIdInserito.toLongLong(&idLetto);
        idLetto = idLetto && id > 0;
        return idLetto;
    });
    if (!registrato) {
        e.errore = idLetto ? MySql::UltimoErrore : QStringLiteral("identificativo del messaggio non letto");
        return e;
    }
    e.registrato = true;
    e.id = id;
    for (const Destinatario &d : destinatari) {
        if (!Fuzioni::IsIntero(d.dispositivo) || d.dispositivo.trimmed().toLongLong() <= 0) {
            e.senzaDispositivo << d.numero.trimmed();
            continue;
        }
        QString token;
        // A device with no row, or a push that gets no answer, counts as not reached.
        if (!tokenDispositivo(d.dispositivo, token) || !spedisci(token, e.id, titolo, testo)) {
            e.nonRaggiunti << d.numero.trimmed();
            continue;
        }
        ++e.inviati;
        // Reached: a delivery row that cannot be written leaves it reached, and named.
        if (!MySql::Esegui(0, "insert into letturista_messaggi (letturista_id, messaggio_id) values (?, ?)",
                           {d.id.trimmed().toLongLong(), e.id}, "InviaMessaggio"))
            e.nonRegistrati << d.numero.trimmed();
    }
    return e;
}

QString TestoEsitoInvio(const EsitoInvio &e)
{
    if (e.Completo())
        return "Messaggi inviati correttamente";
    const qint64 scelti = e.inviati + e.nonRaggiunti.size() + e.senzaDispositivo.size();
    QString t = "Messaggio inviato a " + QString::number(e.inviati) + " terminali su " + QString::number(scelti);
    if (!e.nonRaggiunti.isEmpty())
        t += "\r\nNon è stato possibile inviare il messaggio ai seguenti terminali: " + e.nonRaggiunti.join(' ');
    if (!e.senzaDispositivo.isEmpty())
        t += "\r\nTerminali senza dispositivo registrato, non raggiunti: " + e.senzaDispositivo.join(' ');
    if (!e.nonRegistrati.isEmpty())
        t += "\r\nMessaggio inviato ma non registrato nello storico per i seguenti terminali: " +
             e.nonRegistrati.join(' ');
    return t;
}

void ConcludiInvio(const EsitoInvio &e, const main_prg::CorsaUnMessaggio &corsa)
{
    if (!e.registrato)
        corsa.Concludi("#", "Invio messaggi", "Errore nella registrazione del messaggio [ " + e.errore + " ]");
    else
        corsa.Concludi(e.Completo() ? "" : "!", "Invio messaggi", TestoEsitoInvio(e));
}

void InviaEConcludi(int idUtente, const QString &titolo, const QString &testo, const QList<Destinatario> &destinatari,
                    const Spedizione &spedisci)
{
    // A run: a statement that fails keeps its closing from telling the readers reached.
    const main_prg::CorsaUnMessaggio corsa;
    ConcludiInvio(InviaMessaggio(idUtente, titolo, testo, destinatari, spedisci), corsa);
}

bool StoricoMessaggi(const QStringList &idLetturisti, MySql::Recordset &rs)
{
    const QList<int> id = scelte::NumeriInteri(idLetturisti);
    if (id.isEmpty()) {
        rs.Riempi({}, {});
        return true;
    }
    return MySql::Esegui(
        0, rs,
        "select l.letturista_numero as Terminale, lm.flag_letto as Stato, m.utilizzatore_id as Operatore, m.data_ora, "
        "m.titolo, m.contenuto from letturista_messaggi lm join messaggi m on lm.messaggio_id = m.id join letturista l "
        "on lm.letturista_id = l.letturista_id where lm.letturista_id in (" +
            scelte::Segnaposti(id.size()) + ") order by l.letturista_numero asc, m.data_ora desc, m.id desc",
        scelte::Valori(id), "StoricoMessaggi");
}

} // namespace letturisti
