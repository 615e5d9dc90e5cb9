#include "import/prepare/AssemblaConsegne.h"
#include "import/run/Importa_Lavorazione.h"
#include "shared/database/MySql_Conteggio.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QFileInfo>

namespace importazione {

namespace {

const QString crlf = "\r\n";

bool esiste(const QString &percorso)
{
    return !percorso.isEmpty() && QFileInfo(percorso).isFile();
}

bool mancante(const QString &percorso)
{
    main_prg::MostraMessaggio("!", "Dati mancanti",
                              "Il file: " + percorso + " non è presente nella cartella di importazione!");
    return false;
}

// A three-file delivery: code-table and meter files beside the service file, then the assembly.
bool treFile(const FileScelto &f, const QString &servizi, const QString &tabeps, const QString &contps,
             const QString &preavvisi, ConsegnePreparate &preparati, const QString &nomeNelMessaggio)
{
    // The names are those the client writes; on disk the letter case may differ.
    const QString serv = TrovaFile(f.file.percorso, QFileInfo(servizi).fileName());
    const QString tab = TrovaFile(f.file.percorso, QFileInfo(tabeps).fileName());
    const QString cont = TrovaFile(f.file.percorso, QFileInfo(contps).fileName());
    if (!esiste(tab))
        return mancante(tabeps);
    if (!esiste(cont))
        return mancante(contps);
    ContrattoConsegna contratto;
    ContrattoConsegna::DaTabella(f.file.appaltoId, contratto);
    const QString prev = preavvisi.isEmpty() ? QString() : TrovaFile(f.file.percorso, QFileInfo(preavvisi).fileName());
    if (!CreaFileDaImportare(serv, tab, cont, prev, contratto, preparati)) {
        main_prg::MostraPassoFallito(
            "Errore in assemblaggio files",
            "Il file: " + nomeNelMessaggio +
                " non è stato assemblato per un errore, rivolgersi all'assistenza di Tavrek srl!");
        return false;
    }
    return true;
}

bool treFileStandard(const FileScelto &f, ConsegnePreparate &preparati, const QString &servizi,
                     const QString &nomeNelMessaggio)
{
    const QString F = f.file.percorso;
    return treFile(f, servizi, F + "/tabeps.TXT", F + "/contps.TXT", F + "/previsione_Raccolta_Servizi.csv", preparati,
                   nomeNelMessaggio);
}

bool impiantoNorb(const QString &tabella, const QString &nome, const QString &impianto, const QString &giro,
                  bool soloCoppia)
{
    const QString messaggioB = "Attenzione!!! IMPORTAZIONE INTERROTTA!" + crlf + "Il file NORB " + nome +
                               " è relativo all'impianto sconosciuto " + impianto + "." + crlf + " a al Giro: " + giro;
    const auto ferma = [](const QString &testo) {
        main_prg::MostraMessaggio("#", "FILE NORB NON RICONOSCIUTO", testo);
        return false;
    };
    // A plant table that could not be read stops the import with its own words, not as an unknown plant.
    const auto illeggibile = [&] {
        return ferma("Attenzione!!! IMPORTAZIONE INTERROTTA!" + crlf + "Impossibile leggere la tabella " + tabella +
                     " per il file NORB " + nome + ".");
    };
    const QString da = "select count(*) as n from " + tabella + " where ";
    if (soloCoppia) {
        const MySql::Conteggio coppia = MySql::Conta(da + "impianto=? and giro=?", {impianto, giro});
        if (!coppia.Letto())
            return illeggibile();
        if (coppia.Oppure(0) > 0)
            return true;
        return ferma("Attenzione!!! IMPORTAZIONE INTERROTTA!" + crlf + "Il file NORB " + nome +
                     " relativo all'impianto " + impianto + " sottende al codice giro " + giro +
                     " che non è ancora codificato in ZUX4." + crlf +
                     "Chiedere a Norb il nome della zona relativa a questo file e comunicarlo a Tavrek");
    }
    const MySql::Conteggio impianti = MySql::Conta(da + "impianto=?", {impianto});
    if (!impianti.Letto())
        return illeggibile();
    if (impianti.Oppure(0) > 0)
        return true;
    const MySql::Conteggio giri = MySql::Conta(da + "giro=?", {giro});
    if (!giri.Letto())
        return illeggibile();
    if (giri.Oppure(0) == 1)
        return true;
    if (giri.Oppure(0) > 1)
        return ferma(messaggioB +
                     " presente nel file che è RIPETUTO e non è UNIVOCO nella tabella degli impianti di Norb. " + crlf +
                     "Chiedere a Norb il nome del comune relativo a questo file e comunicarlo a Tavrek.");
    return ferma(messaggioB + " presente nel file di NORB." + crlf +
                 "Chiedere a Norb il nome del comune relativo a questo file e comunicarlo a Tavrek");
}

bool righeDorvasco(const RichiestaImportazione &r, ConsegnePreparate &preparati)
{
    for (const FileScelto &f : r.file) {
        const QString cliente = f.file.ente.toUpper();
        const QString &nome = f.file.nomeFile;
        if (cliente == "NORB" && f.file.fornitura != "RIPASSI") {
            const QString impianto = nome.mid(4, 3);
            if (!impiantoNorb("norb_impianti", nome, impianto, nome.mid(7, 3), impianto == "029" || impianto == "001"))
                return false;
        } else if (cliente == "NORB2017" && f.file.fornitura != "RIPASSI") {
            const QString quinto = nome.mid(4, 1);
            if (quinto != "A" && quinto != "N" && quinto != "T" &&
                !impiantoNorb("norb_impianti2017", nome, nome.left(4), nome.mid(4, 3), false))
                return false;
        } else if (nome == "servps.txt") {
            if (!treFileStandard(f, preparati, f.file.percorso + "/servps.TXT", "servps.txt"))
                return false;
        }
    }
    return true;
}

bool fileTelbu(const FileScelto &f)
{
    const QString F = f.file.percorso;
    const auto manca = [](const QString &testo) {
        main_prg::MostraMessaggio("!", "Dati mancanti", testo);
        return false;
    };
    if (!esiste(TrovaFile(F, "volumif")))
        return manca("Il file volumif non è presente nella cartella di importazione!");
    if (!esiste(TrovaFile(F, "tiposch")))
        return manca("Il file tiposch non è presente nella cartella di importazione!");
    if (!esiste(TrovaFile(F, "tabesct.dat")) && !esiste(TrovaFile(F, "tabesea.dat")))
        return manca("Il file tabesct.dat o tabesea.dat non è presente nella cartella di importazione!");
    return true;
}

bool vembo(const FileScelto &f, ConsegnePreparate &preparati)
{
    const QString cliente = f.file.ente.toUpper();
    if (cliente == "VEMBO" && !treFileStandard(f, preparati, f.file.percorso + "/" + f.file.nomeFile, "servps.txt"))
        return false;
    ConsegnaDumpa = f.file.nomeFile.contains("TWY_TO_DUMPA");
    if (cliente == "VEMBO_2021")
        ConsegnaDumpa = f.file.nomeFile.toUpper().contains("KULB_TO_DUMPA");
    return true;
}

bool standard(const FileScelto &f, ConsegnePreparate &preparati)
{
    if (!f.file.nomeFile.contains("servps"))
        return true;
    const QString servizi = f.file.percorso + "/" + f.file.nomeFile;
    return treFileStandard(f, preparati, servizi, "servps.txt");
}

bool gorb(const FileScelto &f, ConsegnePreparate &preparati)
{
    const QString cliente = f.file.ente.toUpper();
    if (cliente == "JUX" && f.file.tipologia != "SWITCH") {
        const QString F = f.file.percorso;
        const QString l = f.file.nomeFile.toLower();
        const bool servps = l.contains("servps");
        const QString tabeps = servps ? F + "/" + QString(l).replace("servps", "tabeps") : QString();
        const QString contps = servps ? F + "/" + QString(l).replace("servps", "contps") : QString();
        const QString servizi = F + "/" + f.file.nomeFile;
        QString preavvisi;
        if (!esiste(tabeps))
            return mancante(tabeps);
        if (!esiste(contps))
            return mancante(contps);
        if (f.file.fornitura.toLower().contains("acqua")) {
            preavvisi = servps ? (F + "/" + QString(l).replace("servps", "previsione_raccolta_servizi"))
                                     .toLower()
                                     .replace(".txt", ".csv")
                               : QString();
            if (!esiste(preavvisi))
                return mancante(preavvisi);
        }
        return treFile(f, servizi, tabeps, contps, preavvisi, preparati, servizi);
    }
    if (cliente == "JOV" || cliente == "TUZMA_RETI")
        return standard(f, preparati);
    return true;
}

} // namespace

bool SUPERA_CONTROLLI(const RichiestaImportazione &r, ConsegnePreparate &preparati)
{
    const QString nuova = Fuzioni::Trim(r.nuovaLavorazione);
    if (r.webServices && r.parametro.isEmpty()) {
        main_prg::MostraMessaggio("!", "Dati mancanti",
                                  "Per l'importazione mediante webservices è obbligatorio indicare un parametro");
        return false;
    }
    if (nuova.isEmpty() && r.lavorazioneScelta.isEmpty()) {
        main_prg::MostraMessaggio("!", "Dati mancanti",
                                  "Prego specificare il nome di una nuova lavorazione o selezionarne una già esistente "
                                  "dal menù a tendina");
        return false;
    }
    if (r.file.isEmpty() && !r.webServices) {
        main_prg::MostraMessaggio("!", "Nessun file selezionato", "Prego selezionare almeno un file da importare");
        return false;
    }
    const QString frase = r.file.size() == 1  ? " il file selezionato "
                          : r.file.size() > 1 ? " i file selezionati "
                                              : "";
    if (!nuova.isEmpty() && !main_prg::MostraMessaggio("?", "Importazione letture",
                                                       "Attenzione! Si desidera importare " + frase +
                                                           " in una nuova lavorazione denominata" + crlf + "[" +
                                                           r.nuovaLavorazione + "] ?"))
        return false;
    if (!r.webServices && !r.lavorazioneScelta.isEmpty() &&
        !main_prg::MostraMessaggio("?", "Importazione letture",
                                   "Attenzione! Si desidera importare " + frase +
                                       " nella lavorazione esistente denominata" + crlf + "[" + r.lavorazioneScelta +
                                       "] ?"))
        return false;
    if (r.webServices)
        return true;

    const QString azienda = main_prg::Azienda.toUpper();
    const FileScelto &primo = r.file.first();
    if (azienda == "GALZO") {
        if (r.unicoCarico && !r.lavorazioneScelta.isEmpty()) {
            main_prg::MostraMessaggio(
                "!", "Creazione record lavorazione",
                "Attenzione! non si può selezionare un unico carico per una lavorazione esistente!");
            return false;
        }
        if (r.unicoCarico && r.terminale.isEmpty()) {
            main_prg::MostraMessaggio("!", "Importazione lavorazione in unico carico",
                                      "ATTENZIONE! è obbligatorio selezionare un terminale. ");
            return false;
        }
        return true;
    }
    static const QStringList dorvasco{"DORVASCO", "DORVASCO_TEST", "GPS", "XZ", "XZ_TEST", "XZ_PROD"};
    if (dorvasco.contains(azienda))
        return righeDorvasco(r, preparati);
    if (azienda == "TELBU")
        return fileTelbu(primo);
    if (azienda == "VEMBO")
        return vembo(primo, preparati);
    if (azienda == "GORB" || azienda == "VUX_GOOGLE")
        return gorb(primo, preparati);
    return standard(primo, preparati);
}

} // namespace importazione
