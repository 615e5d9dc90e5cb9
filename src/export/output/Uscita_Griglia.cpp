/*
 * Decides whether a contract's result is a workbook, an XML or a text file, and fills the grid
 * behind the first two. NuovoFileUscita and UscitaGriglia both ask UsoGrigliaPerContratto, so the
 * file object and the grid agree on the workbook case. Prepara comes first for each file, then
 * Record for each of its records, then SalvaCartella or ScriviXml. SalvaCartella has to write to
 * the provisional name of FileUscitaCartella before Pubblica, which looks for the workbook there.
 */
#include "export/output/Uscita_Griglia.h"

#include "export/grids/Didascalie_Griglia_Xls.h"
#include "export/grids/Formati_Griglia_Xls.h"
#include "export/output/Uscita_Foglio.h"
#include "export/preparation/Preparazione_Xlsx.h"
#include "export/xml/Xml_Risultati.h"
#include "platform/Paths.h"
#include "platform/WriteProbe.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace esportazione {

namespace {

// A device that takes every byte and keeps none.
class Scarto : public QIODevice {
protected:
    qint64 readData(char *, qint64) override { return -1; }
    // Reporting the full length makes a ScrittoreOut on this device see success, although the text
    // is dropped; the workbook gets its content through the grid instead.
    qint64 writeData(const char *, qint64 n) override { return n; }
};

QString descrizioneEsito(const EsitoRigaXls &e)
{
    switch (e.stato) {
    case EsitoRigaXls::Stato::SenzaRiga:
        return "nessuna riga del foglio dell'ente ha la sua chiave";
    case EsitoRigaXls::Stato::Intestazione:
        return "la sua chiave è in una riga di intestazione";
    default:
        return e.errore;
    }
}

// An older file of the same name (already delivered) moved to `backup`.
bool spostaInBackup(const QString &percorso, const QString &backup, QString &errore)
{
    // With no backup name the older file stays in place and this still succeeds; Pubblica then
    // deletes it before its own rename.
    if (!QFile::exists(percorso) || backup.isEmpty())
        return true;
    QDir().mkpath(QFileInfo(backup).absolutePath());
    QFile::remove(backup);
    if (platform::paths::renameFile(percorso, backup))
        return true;
    errore = "Impossibile spostare il file precedente " + percorso + " in " + backup;
    return false;
}

} // namespace

UsoGriglia UsoGrigliaPerContratto(const Fuzioni::RecordAppalto &a)
{
    // Type 4 is a workbook whatever the pattern says. Types 6 and 7 depend on the pattern in any
    // letter case: type 6 with "giri.xml" gives Xml, with "giri.csv" Nessuno.
    if (a.file_tipo_out == 4)
        return UsoGriglia::Cartella;
    if ((a.file_tipo_out == 6 || a.file_tipo_out == 7) && a.appalto_pattern_out.toUpper().contains("XML"))
        return UsoGriglia::Xml;
    return UsoGriglia::Nessuno;
}

QString NomeRisultatoCartella(const Fuzioni::RecordAppalto &a, const QString &nome)
{
    if (UsoGrigliaPerContratto(a) != UsoGriglia::Cartella)
        return nome;
    // This case upper-cases the whole name, so "Giri.csv" becomes "GIRI.XLS"; the general case
    // below keeps the rest as it is, and "Giri.OUT" becomes "Giri.XLS".
    if (a.ente_nome.toUpper() == u"UFE" && a.file_tipo == 2)
        return nome.toUpper().replace(QStringLiteral(".CSV"), QStringLiteral(".XLS"));
    return QString(nome).replace(QStringLiteral(".OUT"), QStringLiteral(".XLS"));
}

bool FileUscitaCartella::Apri(const QString &percorso)
{
    percorso_ = percorso;
    if (!QDir().mkpath(QFileInfo(percorso).absolutePath())) {
        errore_ = "Impossibile creare la cartella " + QFileInfo(percorso).absolutePath();
        return false;
    }
    // The extension stays last: it tells the workbook's kind.
    provvisorio_ = NomeProvvisorioPrima(percorso, QStringLiteral("~prov_"));
    scarto_ = std::make_unique<Scarto>();
    // A QIODevice refuses writes until it is open, so even the discarding one has to be opened.
    return scarto_->open(QIODevice::WriteOnly);
}

bool FileUscitaCartella::Pubblica(const QString &backup)
{
    // Checked before anything is moved: if SalvaCartella wrote no workbook, the older result keeps
    // its place.
    if (!QFileInfo(provvisorio_).isFile()) {
        errore_ = "Il foglio del cliente " + percorso_ + " non è stato scritto";
        return false;
    }
    if (platform::writeprobe::fails(percorso_, "Pubblica")) {
        errore_ = "Impossibile scrivere " + percorso_ + " [ " + platform::writeprobe::FailureText + " ]";
        return false;
    }
    if (!spostaInBackup(percorso_, backup, errore_))
        return false;
    QFile::remove(percorso_);
    if (!platform::paths::renameFile(provvisorio_, percorso_, nullptr, nullptr)) {
        errore_ = "Impossibile scrivere " + percorso_;
        return false;
    }
    pubblicato_ = true;
    return true;
}

bool FileUscitaCartella::Ritira(const QString &prefisso)
{
    if (!pubblicato_ || !RitiraFile(percorso_, prefisso))
        return false;
    pubblicato_ = false;
    return true;
}

void FileUscitaCartella::Annulla()
{
    // After a successful Pubblica nothing is left under the provisional name, so this does not
    // touch the published workbook.
    if (!provvisorio_.isEmpty())
        QFile::remove(provvisorio_);
}

std::unique_ptr<FileUscita> NuovoFileUscita(const Fuzioni::RecordAppalto &a)
{
    // The contract's kind is tested before the client table, so a client listed there whose
    // file_tipo_out is 4 still gets FileUscitaCartella. An XML contract has no class of its own
    // here and takes one of the two below.
    if (UsoGrigliaPerContratto(a) == UsoGriglia::Cartella)
        return std::make_unique<FileUscitaCartella>();
    if (const FoglioDalTesto *f = FoglioDelCliente(a.ente_nome.toUpper()))
        return std::make_unique<FileUscitaFoglio>(*f);
    return std::make_unique<FileUscitaDisco>();
}

UscitaGriglia::UscitaGriglia(const Fuzioni::RecordAppalto &a, int appaltoId, int numeroInvio, QString azienda)
    : a_(a), appaltoId_(appaltoId), numeroInvio_(numeroInvio), azienda_(std::move(azienda)),
      uso_(UsoGrigliaPerContratto(a))
{
    if (uso_ == UsoGriglia::Cartella)
        servizi_ = ServiziXlsPredefiniti();
}

bool UscitaGriglia::Prepara(const QString &dirIn, const QString &nomeFileImportato)
{
    // Every file starts from an empty grid: the rows of one file never reach another's result.
    griglia_.Svuota();
    oreLettura_.clear();
    nonCollocati.clear();
    // For XML the empty grid is all that is needed, since Record adds to it; only a workbook needs
    // content beforehand.
    if (uso_ != UsoGriglia::Cartella)
        return true;
    // This client's workbook is built from scratch under a fixed row of ten titles. The others
    // start from the archived workbook of the imported file, which Record then fills in.
    if (a_.ente_nome.toUpper() == u"UFE" && a_.file_tipo == 2) {
        griglia_.SetCols(10);
        griglia_.AggiungiRiga({"", "", "DeliveryPoint", "Matricolacontatore", "", "Datalettattuale", "Oralettattuale",
                               "Letturaatt", "Cau1", "Cau2"});
    } else {
        const QString archivio = PercorsoArchivio(dirIn, a_.ente_nome, "ARCHIVIO_EXCEL", nomeFileImportato);
        QString errore;
        // Carica runs only on an existing file, so errore stays empty in the log when the archive
        // is missing and may carry a reason when it could not be loaded. The message shown is the
        // same for both.
        if (!QFileInfo(archivio).isFile() || !griglia_.Carica(archivio, &errore)) {
            main_prg::ScriviLog("### Foglio dell'ente in archivio non leggibile: " + archivio + " [ " + errore + " ]");
            main_prg::MostraMessaggio("#", "File inesistente",
                                      "Il file Excel in archivio non esiste. La procedura continuerà con gli altri "
                                      "file, ma è opportuno contattare l'assistenza");
            return false;
        }
    }
    griglia_.TutteColonneTesto();
    return true;
}

void UscitaGriglia::Record(const QString &record, const RecordLettura &l, const QString &separatore)
{
    if (uso_ == UsoGriglia::Xml) {
        // The first non-zero id is kept: records with 0, 57 and 58 leave 57.
        if (idLavorazione_ == 0)
            idLavorazione_ = l.Intero("lavorazione_id");
        AggiungiRigaXml(griglia_, record, separatore, l[QStringLiteral("flag")]);
        // One entry for each record, even when the time is empty, so the entries follow the order
        // of the records since Prepara.
        oreLettura_.push_back(l[QStringLiteral("ora_lettura")]);
        return;
    }
    if (uso_ != UsoGriglia::Cartella)
        return;
    ContestoXls ctx{griglia_, a_, appaltoId_, numeroInvio_, l, azienda_, servizi_, &indice_, &avvisi};
    const EsitoRigaXls e = RIEMPI_GRIGLIA_XLS_OUT(ctx, record, separatore);
    // A record that finds no place does not stop the file; it leaves a line with its PDR, sequence
    // and reason in nonCollocati, which Prepara empties for the next file.
    if (e.stato != EsitoRigaXls::Stato::Scritta)
        nonCollocati << "PDR " + l[QStringLiteral("pdr")] + " sequenza " + l[QStringLiteral("sequenza")] + ": " +
                            descrizioneEsito(e);
}

bool UscitaGriglia::SalvaCartella(const QString &provvisorio, QString &errore)
{
    // Formats and captions go into the grid before Salva writes it, while PreparaCartellaCliente
    // works afterwards on the saved file. Only a failed save returns false; a failed preparation
    // returns true with nonInviare set.
    Formattazioni_Griglia_xls(griglia_, QString::number(appaltoId_));
    DidascalieGrigliaXls(griglia_, a_.ente_nome.toUpper(), azienda_);
    if (!griglia_.Salva(provvisorio, "Sheet1", {}, &errore))
        return false;
    // A failed preparation has shown its own message; the workbook ships as saved, but not by itself.
    if (!PreparaCartellaCliente(provvisorio, a_, appaltoId_, griglia_.Rows())) {
        main_prg::ScriviLog("### Preparazione del foglio " + provvisorio + " non riuscita: si spedisce com'è");
        nonInviare = true;
    }
    return true;
}

bool UscitaGriglia::ScriviXml(const QString &percorso, const QString &dirIn)
{
    // Other kinds have no XML to write, so they count as success and percorso is not touched.
    if (uso_ != UsoGriglia::Xml)
        return true;
    // The XML is made from what the Record calls gathered, so it can be written only after the
    // last of them and before the next Prepara empties the grid.
    const DatiXml d{griglia_, a_, azienda_, dirIn, idLavorazione_, oreLettura_};
    const EsitoXml e = SPEDISCI_XML(d, percorso);
    return e.ok;
}

} // namespace esportazione
