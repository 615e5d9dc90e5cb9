/*
 * Joins deliveries whose records span several lines into one line per record, using the family of
 * rules that fits the client. The source is read line by line and each body line is handed to the
 * family, which writes through a common output: a work file for the clients listed here, the grid
 * for the others. The result tells the caller which of the two to read. A work file is registered
 * only after reading, writing and closing have all succeeded; on failure it is discarded and a
 * message is shown.
 */
#include "import/reassembly/Riassembla.h"

#include "import/reassembly/Riassembla_Famiglie.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/main_prg_Messaggi.h"

#include <QFile>
#include <QFileInfo>

namespace importazione {

namespace {

using namespace riassembla;

const QStringList &clientiFile()
{
    static const QStringList c = {"POLGRENTA", "FULBASENEDA", "MELBUR", "MURV",  "TULB_2014",
                                  "TULB_TP",   "MURTEVLO",    "IVU",    "GALZO", "TESK"};
    return c;
}

// The families are asked in this order and the first that knows the client is used. The result may
// be null, which the caller must handle.
std::unique_ptr<Famiglia> famigliaDi(const ContrattoConsegna &contratto)
{
    const QString cliente = contratto.Cliente();
    if (auto f = FamigliaABlocchi(cliente))
        return f;
    if (auto f = FamigliaAEtichette(cliente))
        return f;
    if (auto f = FamigliaASegmenti(cliente, contratto.appalto_id))
        return f;
    return FamigliaARecordFissi(cliente);
}

// A client without a family adds nothing.
class Nessuna : public Famiglia {
public:
    // Reports success without writing, so reading goes on to the end and only the header reaches
    // the grid.
    bool Riga(const Linea &, Uscita &, QString &) override { return true; }
};

EsitoPreparazione fallita(const QString &errore)
{
    main_prg::MostraMessaggio("#", "ERRORE",
                              "Errore nel riassemblare un file a righe multiple. Il file non verrà importato.\r\n"
                              "Contattare l'assistenza e comunicare l'errore [ " +
                                  errore + " ]");
    EsitoPreparazione e;
    e.ok = false;
    e.errore = errore;
    return e;
}

// The line loop: header lines, blank lines, kinds, the family's step; then its end-of-file write.
bool leggiRighe(LettoreTesto &in, int righeIntestazione, Famiglia &famiglia, Uscita &out, DepositoRighe &griglia,
                const Progresso &progresso, QString &errore)
{
    ProgressoRidotto mostra(progresso);
    qint32 contatore = 0;
    QString intestazione;
    QChar tipo, precedente;
    QString riga;
    while (in.Prossima(riga)) {
        ++contatore;
        mostra.se([&] { return QString::number(contatore); });
        if (contatore <= righeIntestazione) {
            // Header lines are gathered into one grid row, added when the last of them has been
            // read. With no header lines, or a file shorter than the header, no such row is added.
            intestazione += riga + QStringLiteral("[[[ZUX4]]]");
            if (contatore == righeIntestazione && !griglia.Aggiungi(QString(intestazione).remove(QLatin1Char('\t')))) {
                errore = QStringLiteral("righe assemblate non registrate");
                return false;
            }
            continue;
        }
        // Must stay before the access to the first character below, which needs a non-empty line.
        // Blank lines also leave `tipo` alone, so `precedente` is the kind of the last line that
        // had content.
        if (Fuzioni::Trim(riga).isEmpty())
            continue;
        if (famiglia.TabInSpazi())
            riga.replace(QLatin1Char('\t'), QLatin1Char(' '));
        precedente = tipo;
        tipo = riga.at(0);
        const bool ultima = in.Fine();
        if (!famiglia.Riga(Linea{riga, tipo, precedente, ultima}, out, errore)) {
            if (errore.isEmpty())
                errore = QStringLiteral("scrittura del record non riuscita");
            return false;
        }
    }
    // The loop also ends on a read error, so this is checked before the family writes its last
    // record; otherwise a truncated file would pass as complete.
    if (in.Errore()) {
        errore = "lettura del file [ " + in.TestoErrore() + " ]";
        return false;
    }
    if (!famiglia.Fine(out)) {
        errore = QStringLiteral("scrittura del record non riuscita");
        return false;
    }
    return true;
}

} // namespace

bool ClienteConFileRiassemblato(const QString &cliente)
{
    return clientiFile().contains(cliente);
}

EsitoPreparazione RIASSEMBLA_FILE_CON_RIGHE_MULTIPLE(const QString &cartella, const QString &nomeFile,
                                                     const ContrattoConsegna &contratto,
                                                     DepositoRighe &Griglia_Assembla, ConsegnePreparate &preparati,
                                                     const Progresso &progresso)
{
    const QString consegna = ConBarra(cartella) + nomeFile;
    // Always the delivery as delivered, so a second run of the step in one import reads the same lines.
    const QString sorgente = consegna;
    const bool aFile = ClienteConFileRiassemblato(contratto.Cliente());
    EsitoPreparazione esito;
    esito.fileDaLeggere = sorgente;
    // For these clients a missing delivery shows no message here: the result simply names the
    // delivery's own path.
    if (aFile && !QFileInfo(sorgente).isFile())
        return esito;

    LettoreTesto in;
    if (!in.Apri(sorgente))
        return fallita("apertura di " + sorgente + " [ " + in.TestoErrore() + " ]");

    ScrittoreTesto file;
    QString uscitaFile;
    if (aFile) {
        const QString lavoro = ConsegnePreparate::CartellaLavoro(cartella);
        if (lavoro.isEmpty())
            return fallita("cartella di lavoro non disponibile in " + cartella);
        uscitaFile = lavoro + NomeTimbrato(lavoro, nomeFile, true);
        if (!file.Apri(uscitaFile))
            return fallita("creazione di " + uscitaFile + " [ " + file.TestoErrore() + " ]");
    }

    // The grid is emptied for file clients too, since their header row is also stored there.
    Griglia_Assembla.Svuota();
    std::unique_ptr<Famiglia> famiglia = famigliaDi(contratto);
    if (!famiglia)
        famiglia = std::make_unique<Nessuna>();
    UscitaGriglia suGriglia(Griglia_Assembla);
    UscitaFile suFile(file);
    Uscita &out = aFile ? static_cast<Uscita &>(suFile) : suGriglia;

    QString errore;
    bool ok = leggiRighe(in, contratto.righe_intestazione, *famiglia, out, Griglia_Assembla, progresso, errore);
    in.Chiudi();
    if (progresso)
        progresso(QString());
    if (aFile) {
        // Chiudi stands first in the condition so that the file is closed even after a failure. An
        // earlier error text is kept, because only a run that was good so far takes the closing
        // error.
        if (!file.Chiudi() && ok) {
            ok = false;
            errore = "scrittura di " + uscitaFile + " [ " + file.TestoErrore() + " ]";
        }
        // Discarded after closing, so no half-written work file is left to be read as a delivery.
        if (!ok)
            ConsegnePreparate::Scarta(uscitaFile);
    }
    if (!ok)
        return fallita(errore);
    if (aFile) {
        preparati.Registra(consegna, uscitaFile);
        esito.fileDaLeggere = uscitaFile;
    } else {
        esito.righeInGriglia = true;
    }
    return esito;
}

} // namespace importazione
