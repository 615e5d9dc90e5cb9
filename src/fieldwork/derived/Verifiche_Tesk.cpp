/*
 * Turns the marked readings of the open work order into a separate check work order, after a
 * confirmation and a description typed by the operator. The questions come first, then the options
 * are filled in and derivate::Crea does all the writing, and its outcome picks the closing
 * message. Leaving at either question writes nothing.
 */
#include "fieldwork/derived/Verifiche_Tesk.h"

#include "fieldwork/derived/Installazioni_Derivate.h"
#include "fieldwork/derived/Lavorazioni_Derivate.h"
#include "platform/UiPort.h"
#include "startup/main_prg_Messaggi.h"

#include <QDate>

namespace verifiche {

namespace {

// The description exactly as typed; empty when the operator gave none or cancelled.
QString chiediDescrizione()
{
    const ui::Answer a =
        ui::input("Creazione utenze per Verifiche ", "Inserire la descrizione della nuova lavorazione delle verifiche");
    return a.accepted ? a.text : QString();
}

} // namespace

void CreaLavorazionePerVerificheTESK(const derivate::Aperta &r)
{
    const QString numero = QString::number(r.numero);
    if (!main_prg::MostraMessaggio("?", "Crea Lavorazione di Verifiche " + r.azienda,
                                   "Attenzione! Lanciando questa procedura verrà creata un nuova lavorazione con le "
                                   "utenze contrassegnate a 1 e che sono allo stato SPE presenti sulla lavorazione: " +
                                       numero + "\nDesideri procedere?"))
        return;
    const QString descrizione = chiediDescrizione();
    // Trimming serves the test only: blanks alone are refused, but accepted text goes into the
    // name as typed. A cancelled question arrives here as empty text and gets the same message.
    if (descrizione.trimmed().isEmpty()) {
        main_prg::MostraMessaggio("", "",
                                  "E' obbligatorio inserire una descrizione per la nuova lavorazione delle verifiche!");
        return;
    }
    // Read once, so that the file's name and its date column show the same day.
    const QDate oggi = QDate::currentDate();
    derivate::Opzioni o;
    o.numeroSorgente = r.numero;
    o.idSorgente = r.id;
    o.sede = r.sede;
    o.nome = descrizione + " dalla lavorazione: " + numero;
    // The new work-order row keeps the client of the open one; the file row and the readings go to
    // the check client and contract instead.
    o.ente = r.enteId;
    // For work order 512 the name is "Verifiche_Tesk_Lav_512_" followed by the day as ddMMyyyy.
    // The values follow the member order of FileImportato.
    o.file = {"Verifiche_Tesk_Lav_" + numero + "_" + oggi.toString("ddMMyyyy"),
              oggi.toString("dd/MM/yyyy"),
              "",
              "",
              "",
              installazioni::EnteVerificheTesk,
              installazioni::AppaltoVerificheTesk};
    o.condizione = {"a.stato='SPE' and a.flag_controllata='1'", {}};
    // These come on top of the common reset, which stays on by default. The client and contract
    // must be the same two constants as in the file row above, or the readings would disagree with
    // their file.
    o.azzera = {{"periodicita", "M"},
                {"codice_ente", installazioni::EnteVerificheTesk},
                {"appalto_id", installazioni::AppaltoVerificheTesk},
                {"data_fine", ""},
                {"censimenti", QString(100, '0')}};
    const derivate::Esito e = derivate::Crea(o);
    switch (e.stato) {
    case derivate::Stato::Vuota:
        main_prg::MostraMessaggio("", "",
                                  "Impossibile proseguire, Non ci sono utenze con stato = SPE e contrassegnate con 1 "
                                  "per le verifiche nella lavorazione: " +
                                      numero);
        return;
    case derivate::Stato::Guasto:
        main_prg::MostraMessaggio("#",
                                  "Creazione Lavorazione Verifiche Tesk Aggiornamento giro letturista su campo "
                                  "ordine_utenti",
                                  "Errore imprevisto [ " + e.errore + " ]");
        return;
    case derivate::Stato::Fatta:
        derivate::Concludi(e, r.numero, "Creazione lavorazione verifiche", "Creata lavorazione verifiche ");
        return;
    }
}

} // namespace verifiche
