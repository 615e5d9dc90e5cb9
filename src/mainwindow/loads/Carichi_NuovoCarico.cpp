/*
 * Holds the rules applied around the creation of a load: the query for the selectable readers, the
 * checks on visit day, time slot and notice, and the call that tells the walk-by service about the
 * new load. ControllaPiano only judges and returns a refusal, leaving its display to the caller.
 * The walk-by functions, by contrast, speak to the operator themselves and mark the running
 * command when their step fails.
 */
#include "mainwindow/loads/Carichi_NuovoCarico.h"

#include "mainwindow/loads/Carichi_Prenotazione.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Scelte_Dati.h"
#include "startup/PaginaWeb.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

namespace carichi {

QString QueryLetturisti(const QString &sede, QVariantList &parametri)
{
    qint64 s = 0;
    // If the text is not a valid number s stays 0, so the statement is bound to branch 0 and never
    // to the raw text.
    InteroValido(sede, 0, 99999, &s);
    const scelte::FiltroEnti f = scelte::EntiUtente();
    if (f.attivo && f.id.isEmpty())
        return {}; // a user limited to clients that are no ids sees no reader
    // The values follow the order of the placeholders: branch first, then the client ids. The
    // assignment also discards whatever the list held before.
    parametri = {s};
    parametri << scelte::Valori(f.id);
    return "select * from letturista where letturista_sede_id=? and letturista_attivo=1 " +
           scelte::FiltroEntiLetturisti(f) + " order by letturista_nome asc";
}

bool GiorniA(const QString &data, const QDate &oggi, qint64 &giorni)
{
    if (!Fuzioni::IsData(data))
        return false;
    // Negative for a past date; giorni is left untouched when the text is no date.
    giorni = oggi.daysTo(Fuzioni::ValoreData(data));
    return true;
}

Rifiuto ControllaPiano(const PianoNuovoCarico &p, const QString &appalto, const QString &azienda,
                       bool assegnazioneVisibile, const QDate &oggi)
{
    if (assegnazioneVisibile || azienda.toUpper() == "U7U")
        return {};
    if (Fuzioni::Trim(appalto).isEmpty())
        return {"Appalto non definito", "Prego entrare nella lavorazione su cui creare il carico!"};
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(appalto);
    // This ends the checks for every contract without legge_218, so the legge_609 test at the
    // bottom applies only where both are set.
    if (!a || !a->legge_218)
        return {};
    const QString titolo = QStringLiteral("Fascia Oraria Mancante");
    const bool pianificata = p.dataP != "..." && !Fuzioni::Trim(p.dataP).isEmpty();
    const bool facoltativo = QStringList{"SOMBREL_SPA", "BASE", "CUVELSTO2000", "CUVELSTO2000_TEST"}.contains(azienda);
    // Where the plan is compulsory, both day and slot are required. For the listed values both may
    // be left out, but one without the other is refused, and a planned day must equal the end date
    // when there is one.
    if (!facoltativo) {
        if (!pianificata)
            return {titolo, "Prego specificare la data del passaggio del letturista per questo carico"};
        if (!p.fasciaScelta)
            return {titolo, "Prego specificare una fascia oraria per questo carico"};
    } else {
        if (pianificata && !p.dataOut.isEmpty() && p.dataOut != p.dataP)
            return {titolo, "Prego specificare la data del passaggio del letturista identica a quella del fine carico"};
        if (pianificata && !p.fasciaScelta)
            return {titolo, "Prego specificare una fascia oraria per questo carico"};
        if (!pianificata && p.fasciaScelta)
            return {titolo, "Prego specificare la data del passaggio del letturista per questo carico per impostare "
                            "la fascia oraria o ripulire entranbi i campi!"};
    }
    // The 72 hours are judged only on a real end date (a load without one has nothing to announce).
    qint64 giorni = 0;
    // Four calendar days guarantee 72 hours whatever the time of creation: on 10 May, 13 May gives
    // 3 and is refused, while 14 May gives 4 and passes. Past dates give negative numbers and are
    // refused too.
    if (a->legge_609 && GiorniA(p.dataOut, oggi, giorni) && giorni < 4)
        return {"Mancato rispetto 609",
                "Prego reimpostare la data del passaggio del letturista per questo carico per rispettare le 72 ore!"};
    return {};
}

void AvvisaWalkby(const QString &numero, const QString &terminale)
{
    const QString titolo = QStringLiteral("Caricamento terminale SENSUS");
    const QString base =
        Fuzioni::Trim(main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "walkby_host", {}));
    const QString avviso = QStringLiteral("Problema nel caricamento del terminale SENSUS. Contattare l'assistenza");
    // The load is made, the terminal was not told of it: the command that made it does not close as done.
    const auto nonCaricato = [&](const QString &perche) {
        main_prg::SegnalaPassoFallito("caricamento del terminale SENSUS [ " + perche + " ]");
        main_prg::MostraMessaggio("!", titolo, avviso);
    };
    if (base.isEmpty()) {
        main_prg::ScriviLog("### Indirizzo del servizio walk-by (PARAMETRI/walkby_host) non impostato");
        nonCaricato("indirizzo del servizio walk-by non impostato");
        return;
    }
    // The setting may be written with or without its final slash; both give the same address.
    const QString indirizzo = (base.endsWith('/') ? base : base + "/") + "zux-walkby/api/assignroute/1/" +
                              Fuzioni::Trim(numero) + "/" + Fuzioni::Trim(terminale);
    const platform::HttpResult r = MySql::LeggiPaginaWeb(indirizzo, 20000);
    const QString testo = r.text();
    // The request must succeed and the reply itself must say so; an answered request can still
    // carry a refusal.
    if (r.ok && MySql::RispostaOk(testo)) {
        main_prg::MostraMessaggio("", titolo, "Dati caricati");
        return;
    }
    // The log gets the whole reply, the operator's message at most its first 200 characters.
    main_prg::ScriviLog(r.ok ? testo : r.error + " " + testo);
    nonCaricato(r.ok ? testo.left(200) : r.error);
}

void AvvisaWalkbySeServe(const QString &terminale)
{
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(main_prg::AppaltoCorrente);
    if (a && a->ente_nome == "DULM_WALKBY")
        AvvisaWalkby(main_prg::LavorazioneCorrente, terminale);
}

} // namespace carichi
