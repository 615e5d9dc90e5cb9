/*
 * Turns the outcome record of each load command into one Messaggio and shows it. The builders only
 * compose text from the record they receive, testing failure first, then shortfall, then success,
 * so the first case that fits decides type and wording. A Messaggio with empty text means there is
 * nothing to tell. Where the recount of the counters can fail, the finished message passes through
 * ConContatori, which may lower a success to a warning. Mostra then displays the result, either
 * directly or through the run that carried out the command.
 */
#include "mainwindow/loads/Carichi_Esiti.h"

#include "shared/workorders/main_prg_Conteggi.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Messaggi.h"

namespace carichi {

namespace {

const QString CrLf = QStringLiteral("\r\n");

QString numero(qint64 n)
{
    return QString::number(n);
}

qint64 falliti(const EsitoComando &e)
{
    return std::count_if(e.carichi.begin(), e.carichi.end(), [](const EsitoCarico &c) { return !c.ok; });
}

} // namespace

Messaggio MessaggioComando(const EsitoComando &e, const QString &titolo, const QString &azione, const QString &cosa,
                           const QHash<QString, qint64> &attese)
{
    if (!e.eseguito)
        return {"!", titolo, azione + " NON EFFETTUATA!"};
    const QString righe = CrLf + CrLf + e.Rapporto(cosa);
    // Tested before the counts are compared, so that a load whose statement failed is reported as
    // an error and not as one that merely changed too few readings.
    if (!e.Riuscito())
        return {"#", titolo,
                azione + " NON RIUSCITA su " + numero(falliti(e)) + " carichi su " + numero(e.carichi.size()) + " [ " +
                    e.errore + " ]" + righe};
    // A load that changed fewer readings than it showed, or none: taken meanwhile by another workstation
    // or by the terminal, or the load itself deleted.
    qint64 mostrate = 0;
    bool corto = false;
    for (const EsitoCarico &c : e.carichi) {
        // A load missing from attese gets -1, which can't exceed its changed rows, so only a count
        // of 0 marks it as short. Example: load 7 showed 10 and changed 6, load 8 is absent and
        // changed 3; mostrate becomes 10 + 3 = 13 and corto is set by load 7.
        const qint64 a = attese.value(c.carico, -1);
        mostrate += std::max(a, c.righe);
        corto = corto || c.righe == 0 || c.righe < a;
    }
    if (!corto)
        return {"", titolo, azione + " terminata con successo" + righe};
    const QString perche = CrLf + "Le altre letture non erano più nello stato richiesto: cambiate da un'altra "
                                  "postazione o dal terminale, oppure il carico non esiste più.";
    // Reached only when some load fell short; a total of 0 gets its own text because "solo in
    // parte" would be untrue.
    if (e.Totale() == 0)
        return {"!", titolo, azione + " NON EFFETTUATA: nessuna lettura è stata cambiata." + perche + righe};
    return {"!", titolo,
            azione + " eseguita solo in parte: cambiate " + numero(e.Totale()) + " letture su " + numero(mostrate) +
                "." + perche + righe};
}

namespace {

Messaggio esclusioneGriglia(const EsitoEsclusione &e, const QString &titolo)
{
    // Zero comes before the partial case, which it would also satisfy. soloRis picks the reason
    // given: with the RIS key, readings in ASS or CAR were left out by the choice of key,
    // otherwise their state had changed since they were chosen.
    if (e.escluse == 0) {
        QString t = "Nessun utente è stato rimesso a NUL";
        t += e.soloRis ? CrLf + "Le letture da escludere erano allo stato ASS o CAR e tu hai premuto il tasto di "
                                "esclusione RIS"
                       : CrLf + "Le letture scelte non erano più allo stato RIS, ASS o CAR";
        return {"!", titolo, t};
    }
    if (e.escluse < e.scelte)
        return {"!", titolo,
                numero(e.escluse) + " utenti su " + numero(e.scelte) +
                    " sono stati rimessi a NUL: gli altri non erano più nello stato da escludere"};
    return {"", titolo, numero(e.escluse) + " utenti sono stati rimessi a NUL con successo"};
}

} // namespace

Messaggio MessaggioEsclusioneGriglia(const EsitoEsclusione &e)
{
    const QString titolo = QStringLiteral("Esclusione utenti dai carichi");
    if (!e.eseguita)
        return {};
    // A failed exclusion is returned as it is; only the outcome of a completed one goes on to
    // ConContatori.
    if (!e.ok)
        return {"#", "Esclusione letture", "Errore imprevisto durante l'esclusione letture [ " + e.errore + " ]"};
    return ConContatori(esclusioneGriglia(e, titolo), e.contati, titolo);
}

Messaggio MessaggioEliminazione(const EsitoEliminazione &e)
{
    if (!e.eseguita)
        return {};
    const QString righe = CrLf + CrLf + e.esclusione.Rapporto("Letture escluse");
    // Composed in advance for two of the cases below. With 5 loads asked for and 3 deleted it
    // reports 2 still holding readings, which means something only if the deletion statement
    // itself ran.
    const QString eliminati = CrLf + numero(e.chiesti - e.tolti) + " carichi non eliminati perché hanno ancora letture";
    // Two steps can fail here. If the deletion failed, its own error is shown and the line on
    // undeleted loads is dropped; if only the exclusion failed, the exclusion's error is shown
    // together with that line.
    if (!e.esclusione.Riuscito() || !e.cancellazioneOk)
        return {"#", "Eliminazione carichi",
                "Attenzione! Errore imprevisto nel eliminare i record carichi [ " +
                    (e.cancellazioneOk ? e.esclusione.errore : e.errore) + " ]" + righe +
                    (e.cancellazioneOk ? eliminati : QString())};
    if (e.tolti < e.chiesti)
        return {"!", "Esclusione letture", "Esclusione letture terminata" + righe + eliminati};
    return {"", "Esclusione letture", "Esclusione letture terminata con successo" + righe};
}

Messaggio MessaggioPassaggio(const EsitoPassaggio &e)
{
    const QString titolo = QStringLiteral("Passa letture tra letturisti");
    if (!e.eseguito)
        return {};
    // Tells the operator that the load number just created is gone. It is added to the failure and
    // to the "nothing passed" texts; the success text names that load as the destination instead.
    const QString tolto =
        e.caricoTolto ? CrLf + "Il carico " + e.nuovo + " appena creato è stato eliminato" : QString();
    if (!e.ok)
        return {"#", titolo, "Errore nel cambio letturista [ " + e.errore + " ]" + tolto};
    if (e.spostate == 0)
        return {"!", titolo,
                "Nessuna lettura è stata passata: i carichi (" + e.carichi +
                    ") non hanno più letture RIS, ASS o CAR da passare." + tolto};
    return {"", titolo,
            "Processo concluso con successo" + CrLf + "Letture passate al carico " + e.nuovo + " del letturista " +
                e.terminale + ": " + numero(e.spostate)};
}

namespace {

Messaggio riassegnazione(const EsitoComando &e, const QString &titolo)
{
    // Silent when the command did not run, or when every entry succeeded and moved at least one
    // reading. A single entry with 0 rows is enough to produce the list below.
    if (!e.eseguito || (e.Riuscito() && std::all_of(e.carichi.begin(), e.carichi.end(),
                                                    [](const EsitoCarico &c) { return c.righe > 0; })))
        return {};
    QString righe;
    // In this outcome the carico field of each entry carries a work order, hence the label.
    for (const EsitoCarico &c : e.carichi)
        righe += CrLf + "Lavorazione " + c.carico + ": " + (c.ok ? numero(c.righe) + " letture" : "errore");
    if (!e.Riuscito())
        return {"#", titolo, "Errore nel riassegnare le letture [ " + e.errore + " ]" + righe};
    return {"!", titolo,
            "Alcune lavorazioni non avevano letture RIS, ASS o CAR da riassegnare: nessun carico nuovo è rimasto "
            "vuoto." +
                righe};
}

} // namespace

Messaggio MessaggioRiassegnazione(const EsitoComando &e)
{
    const QString titolo = QStringLiteral("Cambio letturista");
    // A command that did not run counts as recounted, otherwise ConContatori would turn its empty
    // message into a warning about counters nobody touched.
    return ConContatori(riassegnazione(e, titolo), !e.eseguito || e.contati, titolo);
}

Messaggio MessaggioFinePrenotazione(const EsitoPrenotazione &e, const Prenotazione &p)
{
    const QString titolo = QStringLiteral("Assegnazione letture");
    // Readings added by the defalchi step belong to the load as well, so they count as assigned
    // beside those changed by the main update.
    const qint64 assegnate = e.riservate + e.defalchi;
    if (assegnate == 0)
        return {"!", titolo,
                "Nessuna lettura è stata assegnata: le letture scelte erano già assegnate a questo o altri carichi"};
    QString t = MessaggioPrenotazione(e, p.sorgente, p.spostamento);
    bool corto = false;
    // The same three sources that MessaggioPrenotazione treats as one reading per row or as a
    // whole work order; the two tests must stay in step.
    const bool gruppi = p.sorgente != "UTENTI" && p.sorgente != "FILE" && p.sorgente != "LAVORAZIONE";
    if (gruppi) {
        // A group row shows how many readings it holds: fewer given means others took them meanwhile.
        qint64 mostrate = 0;
        // Without a move only NUL rows could be taken, so the others are not expected to give
        // anything. Rows of NUL 12, NUL 8 and RIS 5 make 20, or 25 when moving. A tot that is not
        // a number counts as 0.
        for (const Celle &r : p.righe)
            if (p.spostamento || r.value("stato") == u"NUL")
                mostrate += std::max<qint64>(0, r.value("tot").trimmed().toLongLong());
        if (assegnate < mostrate) {
            corto = true;
            t += CrLf + "Le righe scelte mostravano " + numero(mostrate) +
                 " letture: le altre erano già state prese da questo o altri carichi";
        }
    } else {
        // MessaggioPrenotazione has already worked out the shortfall, and its sentence is
        // recognised by these words: changing them there without changing them here would let a
        // short reservation close as a success.
        corto = t.contains("Le rimanenti");
    }
    // The reservation stands even though the plan was not written, so this adds a warning to the
    // counts instead of replacing them with an error.
    if (e.pianoFallito) {
        corto = true;
        t += CrLf +
             "ATTENZIONE: data, fascia oraria e scadenza del preavviso non sono state scritte sulle letture "
             "del carico " +
             p.carico;
    }
    if (e.defalchiIncompleti) {
        corto = true;
        t += CrLf + "ATTENZIONE: i defalchi del carico " + p.carico +
             " non sono stati completati: controllare le utenze dei contatori padre";
    }
    // The trailing space goes with the phrase, so "assegnate con successo 17 righe" becomes
    // "assegnate 17 righe".
    if (corto)
        return {"!", titolo, t.replace(QStringLiteral("con successo "), QString())};
    return {"", titolo, t};
}

Messaggio ConContatori(Messaggio m, bool contati, const QString &titolo)
{
    if (contati)
        return m;
    const QString avviso = main_prg::ContatoriAlProssimoAvvio({});
    if (m.testo.isEmpty())
        return {"!", titolo, avviso};
    // Only an information message is raised to a warning; an existing "!" or "#" keeps its weight.
    if (m.tipo.isEmpty())
        m.tipo = QStringLiteral("!");
    // Here the leading space is removed, because in these texts the phrase can end a line.
    m.testo.replace(QStringLiteral(" con successo"), QString());
    m.testo += CrLf + CrLf + avviso;
    return m;
}

void Mostra(const Messaggio &m)
{
    if (!m.testo.isEmpty())
        main_prg::MostraMessaggio(m.tipo, m.titolo, m.testo);
}

void Mostra(const Messaggio &m, const main_prg::CorsaUnMessaggio &corsa)
{
    // Handed over even when the text is empty, unlike the overload above: what to show at the end
    // is left to the run.
    corsa.Concludi(m.tipo, m.titolo, m.testo);
}

Messaggio MessaggioCambioTerminale(const EsitoCambioTerminale &e)
{
    // Failures take precedence over a stop by the operator, and the loads already changed are
    // listed too, since their new number remains.
    if (!e.falliti.isEmpty())
        return {"#", "Errore",
                "Processo concluso con errori: il numero del palmare non è stato cambiato per i carichi " +
                    e.falliti.join(", ") +
                    (e.cambiati.isEmpty() ? QString() : CrLf + "Carichi cambiati: " + e.cambiati.join(", "))};
    if (e.fermato && e.cambiati.isEmpty())
        return {};
    return {"", "Fatto", "Processo concluso"};
}

} // namespace carichi
