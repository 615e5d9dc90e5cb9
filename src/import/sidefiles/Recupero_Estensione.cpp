#include "import/sidefiles/Recupero_Estensione.h"

#include "import/sidefiles/Coordinate_Gps.h"
#include "import/sidefiles/File_Ente.h"
#include "import/sidefiles/Pianifica_Preavvisi.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QDate>

namespace file_ente {

namespace {

const QString ACapo = QStringLiteral("\r\n");

// The rule ran to its end; the importer goes on as its row says when it succeeded.
EsitoEstensione finita(const EsitoFile &e, bool chiusura)
{
    EsitoEstensione r;
    static_cast<EsitoFile &>(r) = e;
    // A refusal is the rule's own message, shown here (a declined question has none); an error
    // ("#") is the importer's report, shown by its caller.
    if (e.ok || e.tipo != "#") {
        if (e.ok || !e.titolo.isEmpty() || !e.testo.isEmpty())
            Mostra(e);
        r.mostrato = true;
    }
    r.eseguita = true;
    r.chiusura = chiusura;
    return r;
}

// The operator answered No to the rule's question: nothing done, nothing to say.
EsitoEstensione declinata(bool chiusura)
{
    return finita(EsitoFile::Rifiuto({}, {}, {}), chiusura);
}

EsitoEstensione rifiuto(const esiti::Esito &e, bool chiusura)
{
    return finita(EsitoFile::Da(e), chiusura);
}

EsitoEstensione coordinateFisse(const QString &chiave)
{
    const QString prefisso = chiave.section('-', 0, 0);
    const Lavorazione lav = LavorazioneCorrente();
    if (auto e = LavorazioneAperta(lav.numero, "Prego selezionare una lavorazione di " + prefisso +
                                                   " dove aggiornare le coordinate se presenti nel file xls ");
        !e.ok)
        return rifiuto(e, true);
    const EnteLavorazione ente = EnteDaLetture(lav.id);
    if (!ente.ok)
        return finita(ErroreTravaso(ente.testo), true);
    if (!EnteCoordinateFisse(ente.nome))
        return rifiuto(esiti::Esito::Errore("!", "Ente non abilitato",
                                            "Spiacente! la lavorazione " + lav.numero + " non è di " + prefisso + "!"),
                       true);
    Clessidra clessidra;
    const QString file = ScegliFile(
        {main_prg::Azienda.toUpper() + " Aggiornamento coordinate contatori " + ente.nome + " da file Excel ",
         "*.xls",
         {}});
    if (auto e = NomeScelto(file); !e.ok)
        return rifiuto(e, true);
    if (auto e = FileCorretto(file, "xls", false, "Non hai selezionato il file xls corretto"); !e.ok)
        return rifiuto(e, true);
    return finita(CoordinateFisse(lav, prefisso, file, AvanzamentoConsole()), true);
}

EsitoEstensione coordinateBrinzo()
{
    if (!main_prg::MostraMessaggio(
            "?", "Aggiornamento coordinate GPS su lavorazione",
            "Attenzione questa procedura sovrascrive le eventuali coordinate indipendentemente dallo stato della "
            "lettura. " +
                ACapo +
                "La procedura prevede che nella prima colonna ci sia il codice utente, nella quarta ci sia la "
                "latitudine e nella quinta la longitudine." +
                ACapo + "Intendi procedere?"))
        return declinata(true);
    const Lavorazione lav = LavorazioneCorrente();
    if (auto e = LavorazioneAperta(lav.numero, "Prego selezionare una lavorazione nella quale inserire i preavvisi");
        !e.ok)
        return rifiuto(e, true);
    Clessidra clessidra;
    const QString file = ScegliFile({"Coordinate GPS", "*.xls", {}});
    if (auto e = NomeScelto(file); !e.ok)
        return rifiuto(e, true);
    if (auto e = FileCorretto(file, "xls", false, "Non hai selezionato il file corretto"); !e.ok)
        return rifiuto(e, true);
    return finita(CoordinateBrinzo(lav, file, AvanzamentoConsole()), true);
}

EsitoEstensione coordinateVej()
{
    const Lavorazione lav = LavorazioneCorrente();
    if (auto e = LavorazioneAperta(lav.numero, "Prego selezionare una lavorazione di VEJ con coordinate Gps!"); !e.ok)
        return rifiuto(e, true);
    const QList<Fuzioni::RigaLavorazione> scelte =
        LavorazioniSelezionate ? LavorazioniSelezionate() : QList<Fuzioni::RigaLavorazione>();
    if (scelte.size() != 1)
        return rifiuto(esiti::Esito::Errore("!", "Lavorazione non selezionata",
                                            "Questa funzione richiede la selezione della lavorazione di VEJ da cui "
                                            "prelevare le coordinate GPS!"),
                       true);
    const QString sorgente = scelte[0].lav.trimmed();
    if (sorgente == lav.numero.trimmed())
        return rifiuto(esiti::Esito::Errore("!", "Lavorazione selezionata",
                                            "Questa funzione richiede la selezione della lavorazione di VEJ da cui "
                                            "prelevare le coordinate GPS diversa dalla lavorazione aperta!"),
                       true);
    const EnteLavorazione aperta = EnteDaLetture(lav.id);
    if (!aperta.ok)
        return finita(ErroreTravaso(aperta.testo), true);
    if (aperta.nome != "VEJ")
        return rifiuto(esiti::Esito::Errore("!", "Ente non abilitato",
                                            "Spiacente! la lavorazione aperta " + lav.numero + " non è di VEJ !"),
                       true);
    const EnteLavorazione origine = EnteDaNumero(sorgente);
    if (!origine.ok)
        return finita(ErroreTravaso(origine.testo), true);
    if (origine.nome != "VEJ")
        return rifiuto(esiti::Esito::Errore("!", "Ente non abilitato",
                                            "Spiacente! la lavorazione " + sorgente + " non è di VEJ !"),
                       true);
    if (!main_prg::MostraMessaggio("?", "Recupero coordinate GPS",
                                   "Attenzione! Lanciando questa procedura verrannno sovrascritti i campi latitudine "
                                   "e longitudine sulla lavorazione " +
                                       lav.numero + ACapo + "Desideri procedere?"))
        return declinata(true);
    return finita(CoordinateVej(lav, sorgente, origine.codice), true);
}

EsitoEstensione pianificaPreavvisi()
{
    const Lavorazione lav = LavorazioneCorrente();
    if (auto e = LavorazioneAperta(lav.numero, "Prego selezionare una lavorazione nella quale inserire i preavvisi");
        !e.ok)
        return rifiuto(e, false);
    Clessidra clessidra;
    const QString file = ScegliFile({"Preavvisi", "*.csv", {}});
    if (auto e = NomeScelto(file); !e.ok)
        return rifiuto(e, false);
    const Fuzioni::RecordAppalto *appalto = Fuzioni::AppaltoDaId(main_prg::AppaltoCorrente);
    const EsitoPianificazione e =
        PianificaPreavvisi(lav, file, appalto && appalto->legge_609, QDate::currentDate(), AvanzamentoConsole());
    if (!e.anomalie.isEmpty() && funzioni_speciali::ConsoleAperta.mostraAnomalie)
        funzioni_speciali::ConsoleAperta.mostraAnomalie(e.anomalie);
    return finita(e, false);
}

} // namespace

EsitoEstensione RecuperaDatiDaFileDiOrigineEstensione(const QString &chiave)
{
    if (chiave == "PIANIFICA-PREAVVISI")
        return pianificaPreavvisi();
    if (chiave == "BRINZO-GPS")
        return coordinateBrinzo();
    if (chiave == "VEJ-GPS")
        return coordinateVej();
    static const QStringList fisse = {"KINU-GPS", "ZADOVUVIV-GPS", "FRUSMALTE-GPS", "BOLVIN-GPS"};
    if (fisse.contains(chiave))
        return coordinateFisse(chiave);
    return {};
}

} // namespace file_ente
