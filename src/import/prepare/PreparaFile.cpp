/*
 * Chooses by contract and file name which preparation steps a delivery goes through, and tells the
 * reader where its records are. The steps share the row store and the list of prepared files; the
 * first failure ends the sequence, and the final lookup in the list yields the path to read. The
 * overload taking an id only fetches the contract and hands over to the other.
 */
#include "import/prepare/PreparaFile.h"

#include "import/prepare/AssemblaConsegne.h"
#include "import/prepare/PulisciKuvo.h"
#include "import/reassembly/Riassembla.h"
#include "startup/main_prg_Messaggi.h"

#include <QFileInfo>

namespace importazione {

EsitoPreparazione PreparaFilePerLettura(const QString &cartella, const QString &nomeFile,
                                        const ContrattoConsegna &contratto, DepositoRighe &Griglia_Assembla,
                                        ConsegnePreparate &preparati, const Progresso &progresso,
                                        const OpzioniXml &opzioniXml)
{
    const QString consegna = ConBarra(cartella) + nomeFile;
    const QString nome = nomeFile.toUpper();
    const QString cliente = contratto.Cliente();
    EsitoPreparazione esito;
    // The message has been shown; the outcome keeps its reason for the caller and the log.
    auto fallita = [&](const QString &motivo) {
        esito.ok = false;
        esito.errore = motivo;
        return esito;
    };
    if (contratto.righe_multiple) {
        // This replaces the whole outcome, so a failure goes back with the reason set by the
        // reassembly. On success the three result fields are set again at the end.
        esito =
            RIASSEMBLA_FILE_CON_RIGHE_MULTIPLE(cartella, nomeFile, contratto, Griglia_Assembla, preparati, progresso);
        if (!esito.ok)
            return esito;
    }
    QString motivo;
    // The test looks anywhere in the upper-cased name, so "dati.xml.txt" is converted too.
    if (nome.contains(".XML") &&
        !TRAVASA_XML_SU_GRIGLIA_MAGICA(cartella, nomeFile, contratto, Griglia_Assembla, opzioniXml, &motivo))
        return fallita(motivo);
    // ".XLS" also matches ".XLSX" names, which therefore skip the clean-up as well.
    if (cliente == "KUVO" && !nome.contains(".XLS") && !RipulisciFileKUVO(cartella, nomeFile, preparati))
        return fallita("Errore nel ripulire il file KUVO " + nomeFile);
    if (cliente == "XEV") {
        // Only the service file is paired; another file of the delivery just refreshes the codes.
        const bool servizio = nomeFile.compare("servps.txt", Qt::CaseInsensitive) == 0;
        const bool conCodici = QFileInfo(TrovaFile(cartella, "tabeps.txt")).isFile();
        // servps.txt runs this step even without a tabeps.txt; any other file runs it only when
        // tabeps.txt exists, and then with servizio false.
        if ((servizio || conCodici) && !Identifica_ViaLoc_Verona(ConBarra(cartella), preparati, servizio))
            return fallita("preparazione dei file servps.txt, contps.txt e tabeps.txt di " + cartella +
                           " non riuscita");
    }
    esito.ok = true;
    // Gives the delivery's own path when no step registered a prepared file.
    esito.fileDaLeggere = preparati.FileDaLeggere(consegna);
    // Depends on the contract's file kind alone, not on whether a step above added rows.
    esito.righeInGriglia = contratto.file_tipo == 5 || contratto.file_tipo == 6 || contratto.file_tipo == 7;
    return esito;
}

EsitoPreparazione PreparaFilePerLettura(const QString &cartella, const QString &nomeFile, int appaltoId,
                                        DepositoRighe &Griglia_Assembla, ConsegnePreparate &preparati,
                                        const Progresso &progresso)
{
    ContrattoConsegna contratto;
    // The id is checked before any step runs, so on failure the store and the list are untouched.
    if (!ContrattoConsegna::DaTabella(appaltoId, contratto)) {
        main_prg::MostraMessaggio("#", "Errore",
                                  "Appalto " + QString::number(appaltoId) + " non valido per il file " + nomeFile);
        EsitoPreparazione e;
        e.ok = false;
        e.errore = QStringLiteral("appalto non valido");
        return e;
    }
    return PreparaFilePerLettura(cartella, nomeFile, contratto, Griglia_Assembla, preparati, progresso);
}

} // namespace importazione
