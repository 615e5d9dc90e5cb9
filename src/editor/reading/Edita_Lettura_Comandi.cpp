/*
 * Runs the editor's immediate writes on a reading, its photos and its tap point, and builds the
 * texts that go with them. The single-statement commands give back the row count from
 * MySql::RigheModificate, or -1 when the statement failed. The two commands that delete photo rows
 * group their statements in a transaction, so a return before Commit leaves the tables as they
 * were. CambiaData works only on the two strings it is given.
 */
#include "editor/reading/Edita_Lettura_Comandi.h"

#include "shared/foto/Foto_Nomi.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/Caricamenti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <QDir>

namespace edita {

// Mark X set by user 7 gives "X;007;" followed by date and time. RiepilogoContrassegno splits the
// record at ";" again, so the mark itself must not hold one.
QString TestoControllataDa(const QString &segno, int utente, const QDateTime &quando)
{
    return segno + ';' + Fuzioni::RiempiCampo(QString::number(utente), "N", 3) + ';' +
           quando.toString("dd/MM/yyyy HH:mm:ss");
}

namespace {

// Finds the name by id in the loaded user table, from index 1. The zero-filled "007" reads as 7; a
// text that is no positive number, or an unknown id, gives an empty name.
QString nomeUtilizzatore(const QString &id)
{
    bool numero = false;
    const int n = id.trimmed().toInt(&numero);
    if (!numero || n <= 0)
        return {};
    for (size_t i = 1; i < caricamenti::TabellaUtilizzatori.size(); ++i)
        if (caricamenti::TabellaUtilizzatori[i].id == n)
            return caricamenti::TabellaUtilizzatori[i].nome;
    return {};
}

} // namespace

QString RiepilogoContrassegno(const QString &progressivo, const QString &record, const QString &pdr, bool *ok)
{
    if (ok)
        *ok = true;
    if (record.trimmed().isEmpty())
        return {};
    const QStringList f = record.split(';');
    // Fewer than three fields is an error; fields after the third are ignored.
    if (f.size() < 3) {
        if (ok)
            *ok = false;
        return {};
    }
    const QString primo = "Ultimo contrassegno immesso          : " + f[0] + "\r\n" +
                          "Modificato dall'operatore            : " + nomeUtilizzatore(f[1]).toUpper() + "\r\n" +
                          "Data modifica contrassegno           : " + f[2];
    // Stays empty when the pdr is not numeric, the query fails or no log row matches. The row is
    // found by a literal piece of its text, so the wording searched for must stay equal to the
    // wording logged; the highest id is the latest entry.
    QString secondo;
    MySql::Recordset rs;
    if (Fuzioni::IsNumeric(pdr) &&
        MySql::Esegui(0, rs,
                      "SELECT * FROM utilizzatori_logs WHERE INSTR(log, ?)>0 and lavorazione_progressivo=? "
                      "order by id desc limit 1",
                      {"Modificata lettura - pdr: " + pdr + " lav.: " + progressivo, progressivo},
                      "RecuperaOperatoreDiContrassegno") &&
        !rs.Eof())
        secondo = "Modifica record lettura effettuata da: " + nomeUtilizzatore(rs.Txt("id_utilizzatore")).toUpper() +
                  "\r\n" + "Data e ora ultima modifica           : " + rs.Txt("data");
    return primo + "\r\n\r\n" + secondo;
}

int ContrassegnaLettura(const LetturaMostrata &l, const QString &segno, bool conLogin, int utente,
                        const QDateTime &quando, QString *istruzione)
{
    // Clearing stores an empty mark, yet with log-in the user is still recorded: user 7 leaves
    // ";007;" and the time in controllata_da.
    const QString valore = segno == "L" ? QString() : segno;
    QString testo;
    QVariantList valori{valore};
    if (conLogin) {
        testo = "update letture set flag_controllata=?, controllata_da=? where id=?";
        valori << TestoControllataDa(valore, utente, quando);
    } else {
        testo = "update letture set flag_controllata=? where id=?";
    }
    // The id is appended last in both cases, because "where id=?" is the last placeholder of
    // either statement.
    valori << l.id;
    // Filled in before the statement runs, so the caller has the text even when the write fails.
    if (istruzione)
        MySql::SostituisciParametri(testo, valori, *istruzione);
    if (!MySql::Esegui(1, testo, valori, "edita lettura ContrassegnaLettura"))
        return -1;
    return MySql::RigheModificate;
}

// From "00000012-00000345" it takes 00000012 and 00000345; whatever stands between them is
// ignored. An answer shorter than sixteen characters would make the two halves overlap.
int CollegaPuntoErogazione(const QString &risposta, const QString &codiceUtente)
{
    if (!MySql::Esegui(1,
                       "update punti_erogazione set campo_collegato=? where punto_presa_id=? and "
                       "punto_erogazione_id=? and codice_utente='0'",
                       {codiceUtente, risposta.left(8), risposta.right(8)}, "edita lettura Griglia_DblClick"))
        return -1;
    return MySql::RigheModificate;
}

int ScriviAutolettura(const LetturaMostrata &l, int valore)
{
    if (!MySql::Esegui(1, "update letture set autolettura=? where id=?", {valore, l.id},
                       "edita lettura ScriviAutolettura"))
        return -1;
    return MySql::RigheModificate;
}

QString PulisciExtraJeb(const QString &extra)
{
    QStringList campi = extra.split(';');
    // Empties the fields `da` to `a`, counted from 0, and stops at the end of a short record. The
    // fields are emptied and not removed, so those after them keep their positions.
    auto svuota = [&campi](int da, int a) {
        for (int i = da; i <= a && i < campi.size(); ++i)
            campi[i].clear();
    };
    svuota(19, 27);
    svuota(34, 36);
    // The last group is touched only in records of at least 39 fields.
    if (campi.size() > 38)
        svuota(43, 46);
    return campi.join(';').trimmed();
}

EsitoEliminazione EliminaRisultato(const LetturaMostrata &l, bool sostituzione, const QString &extra)
{
    EsitoEliminazione e;
    // The piece "lettura_nuova='', " is cut out of this text further down, comma and space
    // included. If the two spellings drift apart, the cut finds nothing and the field is cleared
    // on other visits too.
    QString testo = "update letture set stato='ASS', editata_da_programma=1, data_lettura='', ora_lettura='', "
                    "lettura='', lettura_nuova='', lettura_correttore='', lettura_corretta='', "
                    "matricola_correttore_nuova='', consumo='', flag='', segn1=NULL, segn2='', segn3='', nota='', "
                    "latitudine='', longitudine='', numero_satelliti=0, data_primo_passaggio='', "
                    "ora_primo_passaggio='', utente_nuovo='', indirizzo_nuovo='', civico_nuovo='', "
                    "barrato_nuovo='', localita_nuova='', comune_nuovo='', matricola_nuova='', cifre_nuove='', "
                    "anno_nuovo='', acc_nuova='', locazione_nuova=NULL, classe_nuova=NULL, "
                    "categoria_merceologica_nuova=NULL, fabbricante_nuovo=NULL, modello_nuovo=NULL, "
                    "marca_nuova=NULL, tipo_quadrante_nuovo=NULL, portata_nuova='', note_nuove='', "
                    "ubicazione_nuova='', flag_foto_1=0, flag_foto_2=0, flag_foto_3=0, flag_foto_4=0, "
                    "flag_foto_5=0, flag_foto_6=0, extra=? where id=?";
    // The new meter's reading is cleared only on replacement visits.
    if (!sostituzione)
        testo.remove("lettura_nuova='', ");
    MySql::Transazione t(1);
    if (!t.Ok()) {
        e.errore = "transazione";
        return e;
    }
    if (!MySql::Esegui(1, testo, {extra, l.id}, "edita lettura EliminaRisultato")) {
        e.errore = "lettura";
        return e;
    }
    e.righe = MySql::RigheModificate;
    // No matching reading counts as a failure and stops here, before any photo row is copied or
    // deleted.
    if (e.righe == 0) {
        e.errore = "lettura";
        return e;
    }
    const QVariantList chiave{l.idLavorazione.toLongLong(), l.sequenza.toLongLong()};
    // The copy comes before the delete because it reads the rows the delete removes. "select *"
    // without a column list needs foto_mem to have the same columns as foto, in the same order.
    if (!MySql::Esegui(1, "insert into foto_mem select * from foto where lavorazione_id=? and sequenza=?", chiave,
                       "edita lettura EliminaRisultato")) {
        e.errore = "accantonamento";
        return e;
    }
    // Taken now, because the delete below puts its own count into RigheModificate.
    e.fotoMesse = MySql::RigheModificate;
    if (!MySql::Esegui(1, "delete from foto where lavorazione_id=? and sequenza=?", chiave,
                       "edita lettura EliminaRisultato")) {
        e.errore = "eliminazione";
        return e;
    }
    if (!t.Commit()) {
        e.errore = "commit";
        return e;
    }
    e.ok = true;
    return e;
}

int EliminaFotoInaccessibile(const LetturaMostrata &l, QString *istruzione)
{
    main_prg::ScriviLog(">>> ELIMINAZIONE FOTO");
    const QVariantList chiave{l.idLavorazione.toLongLong(), l.sequenza.toLongLong()};
    // Declared outside the block because the block ends the transaction before any local file is
    // touched: a removed file cannot be rolled back, so files go only after the commit.
    int righe = 0;
    {
        MySql::Transazione t(1);
        const QString elimina = "delete from foto where lavorazione_id=? and sequenza=?";
        if (!t.Ok() || !MySql::Esegui(1, elimina, chiave, "edita lettura EliminaFotoInaccessibile"))
            return -1;
        righe = MySql::RigheModificate;
        main_prg::ScriviLog(">>> query: " + elimina);
        const QString azzera = "update letture set flag_foto_1=0, flag_foto_2=0, flag_foto_3=0 where id=?";
        if (!MySql::Esegui(1, azzera, {l.id}, "edita lettura EliminaFotoInaccessibile"))
            return -1;
        // The photos go only together with the marks of a reading that is still there.
        if (MySql::RigheModificate == 0)
            return -2;
        if (!t.Commit())
            return -1;
        main_prg::ScriviLog(">>> query: " + azzera);
        if (istruzione)
            MySql::SostituisciParametri(azzera, {l.id}, *istruzione);
    }
    const QString modello = foto::Sei(l.progressivo) + '_' + foto::Sei(l.sequenza) + "_*.jpg";
    QDir cartella(main_prg::DirFOTO.trimmed() + "lav_" + foto::Sei(l.progressivo));
    main_prg::ScriviLog("NomeFoto: " + modello);
    for (const QString &nome : cartella.entryList({modello}, QDir::Files)) {
        main_prg::ScriviLog("Trovata foto a PC: " + nome);
        // A file that cannot be removed is left in place and does not change the result, which
        // counts database rows.
        if (cartella.remove(nome))
            main_prg::ScriviLog("Cancellata");
    }
    return righe;
}

// Starting at date A with `dataReale` empty: choosing B keeps A in `dataReale`, choosing C after
// that still keeps A, and choosing A again empties it. An empty choice, or the date already shown,
// changes nothing.
void CambiaData(QString &lavorata, QString &dataReale, const QString &scelta)
{
    if (scelta.isEmpty() || scelta == lavorata)
        return;
    if (scelta != dataReale) {
        if (dataReale.trimmed().isEmpty())
            dataReale = lavorata;
    } else {
        dataReale.clear();
    }
    lavorata = scelta;
}

} // namespace edita
