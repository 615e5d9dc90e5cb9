/*
 * Repairs columns of `letture` and `lavorazione` and tells the operator how each repair ended.
 * Where there is input it is checked before any question or update, and a refusal or a failure
 * returns false. CorreggiEnti and RiallineaIdLavorazione copy values between database 0, with the
 * work orders, and database 1, with the readings: they read a list from one and update the other
 * in a single transaction. RimpiazzaExtra stops for a question midway, so its updates stand one by
 * one.
 */
#include "tools/service/Riparazioni_Lavorazioni.h"

#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/service/Riparazione_Intera.h"
#include "tools/service/Trasporto_Dati_Manutenzione.h"

#include <QStringList>

namespace servizio {

namespace {

// Marks of the old record are overwritten with text of the same length: fixed positions stay.
const char *const Marcatore = "Correzione M/C";
// Both texts are 14 characters long: `Cor` becomes `###` and the final `C` becomes `#`. If one of
// them changes length, whatever follows the marker in the record shifts.
const char *const MarcatoreCoperto = "###rezione M/#";
constexpr int Separazione = 100; // blanks between the source's record and the target's own

// Surrounding blanks are accepted, so callers trim again before they convert or bind the text. An
// empty text, or a number beyond 64 bits, fails.
bool intero(const QString &testo)
{
    bool ok = false;
    testo.trimmed().toLongLong(&ok);
    return ok;
}

QString testoCartoline(const ParametriCartoline &p, const QString &lavorazioni)
{
    return "Contrassegno '" + p.contrassegno + "' sulle letture delle lavorazioni " + lavorazioni + ", ente " + p.ente +
           ", segnalazione " + p.segnalazione + ", con accessibilità N o P. Sei sicuro di voler procedere?";
}

// The update of the target's readings that match one source reading.
bool rimpiazza(const MySql::Recordset &sorgente, const QString &idDestinazione)
{
    const QString extra = sorgente.Txt("extra");
    // The condition after `not` recognises a target already done. With a source record of 300
    // characters, a target is skipped when it has at least 400 and its first 400 are that record
    // plus 100 blanks; otherwise it grows by 400. The length is tested apart because MySQL
    // collations that pad with spaces ignore trailing blanks, so a target holding just the 300
    // characters could compare equal. The values follow the order of the question marks, which is
    // why `extra` and `Separazione` recur.
    return MySql::Esegui(1,
                         "update letture set extra = concat(?, repeat(' ', ?), ifnull(extra, '')) where "
                         "lavorazione_id = ? and sequenza = ? and pdr = ? and matricola = ? and not "
                         "(char_length(ifnull(extra, '')) >= char_length(?) + ? and left(ifnull(extra, ''), "
                         "char_length(?) + ?) = concat(?, repeat(' ', ?)))",
                         {extra, Separazione, idDestinazione, sorgente.Txt("sequenza").toLongLong(),
                          sorgente.Txt("pdr"), sorgente.Txt("matricola"), extra, Separazione, extra, Separazione, extra,
                          Separazione},
                         "RimpiazzaExtra");
}

} // namespace

ParametriCartoline ParametriCartolineImpostati()
{
    const auto leggi = [](const char *chiave, const QString &predefinito) {
        return main_prg::LeggiImpostazione(main_prg::AppWorkstation, "SERVIZIO", chiave, predefinito);
    };
    ParametriCartoline p;
    // Each field is passed as its own fallback before it is overwritten, so the defaults stay in
    // one place, the struct.
    p.lavorazioni = leggi("LavorazioniCartoline", p.lavorazioni);
    p.ente = leggi("EnteCartoline", p.ente);
    p.segnalazione = leggi("SegnalazioneCartoline", p.segnalazione);
    p.contrassegno = leggi("ContrassegnoCartoline", p.contrassegno);
    return p;
}

bool ContrassegnaCartoline(const ParametriCartoline &p)
{
    QString lavorazioni;
    // The list becomes part of the SQL text, since several ids cannot be one bound value, so it
    // has to pass ListaIdIntere first. The same `lavorazioni` goes into the question and into the
    // update: the operator confirms exactly the list that is used.
    if (!Fuzioni::ListaIdIntere(p.lavorazioni.split(','), lavorazioni) || !intero(p.ente)) {
        main_prg::MostraMessaggio("!", "Dato Errato",
                                  "Lavorazioni o ente delle cartoline non validi nelle impostazioni: " + p.lavorazioni +
                                      " / " + p.ente);
        return false;
    }
    if (!main_prg::MostraMessaggio("?", "Contrassegna Cartoline", testoCartoline(p, lavorazioni)))
        return false;
    // The newer accessibility counts only when it is A, N or P; otherwise the older one decides.
    // So acc_nuova 'A' with acc 'N' is not marked, while an empty acc_nuova with acc 'N' is.
    if (!MySql::Esegui(1,
                       "update letture set flag_controllata = ? where progressivo in (" + lavorazioni +
                           ") and segn1 = ? and if(if(acc_nuova is null, '', acc_nuova) in ('A','N','P'), "
                           "acc_nuova, acc) in ('N','P') and codice_ente = ?",
                       {p.contrassegno, p.segnalazione, p.ente.trimmed().toLongLong()}, "ContrassegnaCartoline"))
        return RiparazioneFallita("Nessuna lettura è stata contrassegnata");
    main_prg::MostraMessaggio("", "Fatto", "Contrassegnate " + QString::number(MySql::RigheModificate) + " letture");
    return true;
}

bool CorreggiEnti()
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select progressivo, codice_ente from letture group by progressivo, codice_ente order by "
                       "progressivo desc",
                       {}, "CorreggiEnti"))
        return RiparazioneFallita("Nessuna lavorazione è stata corretta");
    // Every work order or none: a half-done run would leave some with the old client unseen.
    if (!MySql::InTransazione(0, [&] {
            // MoveFirst belongs inside the function: if the transaction is run again after a
            // conflict, the recordset would otherwise already be at its end and the second attempt
            // would update nothing.
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                if (!MySql::Esegui(
                        0,
                        "update lavorazione set ente = ? where lavorazione_progressivo = ? and "
                        "lavorazione_sede_id = ?",
                        {rs.Txt("codice_ente").toLongLong(), rs.Txt("progressivo").toLongLong(), main_prg::Sede_id},
                        "CorreggiEnti"))
                    return false;
            return true;
        }))
        return RiparazioneFallita("Nessuna lavorazione è stata corretta");
    main_prg::MostraMessaggio("", "", "Fatto");
    return true;
}

bool EliminaCorrezione(const QString &voceLavorazione)
{
    const auto n = NumeroLavorazione(voceLavorazione);
    if (!n) {
        main_prg::MostraMessaggio("!", "Lavorazione Non Specificata",
                                  "Prego scegliere una lavorazione dal menù a tendina");
        return false;
    }
    // `instr` keeps records without the marker out of the update, and `replace` covers every
    // occurrence within a record. The covered text no longer matches the marker.
    if (!MySql::Esegui(1,
                       "update letture set extra = replace(extra, ?, ?) where progressivo = ? and instr(extra, ?) > 0",
                       {Marcatore, MarcatoreCoperto, *n, Marcatore}, "EliminaCorrezione"))
        return RiparazioneFallita("Nessun record è stato modificato");
    main_prg::MostraMessaggio("", "Processo concluso",
                              "Modificati " + QString::number(MySql::RigheModificate) + " record");
    return true;
}

bool RiallineaIdLavorazione(Fuzioni::Avanzamento *avanzamento)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs,
                       "select lavorazione_id, lavorazione_progressivo from lavorazione where lavorazione_sede_id = ?",
                       {main_prg::Sede_id}, "RiallineaIdLavorazione"))
        return RiparazioneFallita("Nessuna lettura è stata modificata");
    // Every work order's readings or none.
    const bool fatto = RiparazioneIntera(
        [&] {
            // Rewound at each run of the function, for the same reason as in CorreggiEnti.
            rs.MoveFirst();
            for (int i = 1; !rs.Eof(); rs.MoveNext(), ++i) {
                Fuzioni::AggiornaAvanzamento(avanzamento, i, rs.RecordCount());
                if (!MySql::Esegui(
                        1, "update letture set lavorazione_id = ? where progressivo = ?",
                        {rs.Txt("lavorazione_id").toLongLong(), rs.Txt("lavorazione_progressivo").toLongLong()},
                        "RiallineaIdLavorazione"))
                    return false;
            }
            return true;
        },
        "Nessuna lettura è stata modificata");
    // The bar is cleared before the outcome is tested, so a failure does not leave it part way.
    // RiparazioneIntera has already shown the error, hence the bare return below.
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    if (!fatto)
        return false;
    main_prg::MostraMessaggio("", "Fatto", "Ok");
    return true;
}

bool RimpiazzaExtra(const QList<Fuzioni::RigaLavorazione> &selezionate, Fuzioni::Avanzamento *avanzamento)
{
    // The order of the selection matters: the first work order is the source and is only read, the
    // second is the one changed.
    if (selezionate.size() != 2 || !intero(selezionate[0].id) || !intero(selezionate[1].id)) {
        main_prg::MostraMessaggio("!", "Selezione non corretta", "Attenzione, devi selezionare 2 lavorazioni");
        return false;
    }
    if (!main_prg::MostraMessaggio(
            "?", "Conferma",
            "Sei sicuro di voler procedere? Se dici di SI te lo chiederò una volta ancora dopo il primo update"))
        return false;
    const QString destinazione = selezionate[1].id.trimmed();
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select * from letture where lavorazione_id = ?", {selezionate[0].id.trimmed()},
                       "RimpiazzaExtra", MySql::Origine::Tabelle))
        return RiparazioneFallita("Nessuna lettura è stata modificata");
    // The operator answers between the first reading and the others: no transaction is held open
    // over the question, so a failure stops the run and tells how far it got.
    qint64 rimpiazzate = 0;
    for (int i = 1; !rs.Eof(); rs.MoveNext(), ++i) {
        // Asked before the second update, while RigheModificate still holds the first one's count.
        // Answering no keeps that first update. A source with a single reading never gets this
        // question.
        if (i == 2 &&
            !main_prg::MostraMessaggio("?", "RiConferma",
                                       "Il primo UPDATE ha dato esito " + QString::number(MySql::RigheModificate) +
                                           ", intendi procedere dunque con tutti gli altri records?")) {
            Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
            return false;
        }
        Fuzioni::AggiornaAvanzamento(avanzamento, i, rs.RecordCount());
        // A failure at reading 4 of 10 reports the rows changed by the first three updates, which
        // stay. The run can be repeated from the start, because targets that already begin with
        // the record are skipped.
        if (!rimpiazza(rs, destinazione)) {
            Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
            return RiparazioneFallita("Processo interrotto alla lettura " + QString::number(i) + " di " +
                                      QString::number(rs.RecordCount()) + ": " + QString::number(rimpiazzate) +
                                      " letture erano già state modificate");
        }
        rimpiazzate += MySql::RigheModificate;
    }
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    main_prg::MostraMessaggio("", "Fine processo", "Fatto");
    return true;
}

} // namespace servizio
