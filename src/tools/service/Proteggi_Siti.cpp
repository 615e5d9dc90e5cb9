/*
 * Wraps the request parameters in the PHP sources of one site folder, in stages that touch no
 * source until the user agrees. ProteggiSiti first makes sure that CLEAN_VAR is defined, converts
 * the sources in memory, checks that the backup names are free, writes the report and asks.
 * riscriviTutti then prepares the new texts in a separate folder and swaps them in by rename.
 * eseguito is set only after that swap has succeeded.
 */
#include "tools/service/Proteggi_Siti.h"

#include "platform/Paths.h"
#include "shared/files/Rinomine.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/service/Proteggi_Php.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace servizio {

namespace {

const char *const Titolo = "Proteggi siti in PHP";

// One source with its converted text; cambia is true when that text differs from the bytes read,
// and only such files are backed up and replaced.
struct FileSito {
    QString nome;
    SorgenteProtetto protetto;
    bool cambia = false;
};

bool leggi(const QString &percorso, QByteArray &byte)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    byte = f.readAll();
    return true;
}

// The function may be defined in any PHP source of the folder or below it.
bool cartellaDefinisceCleanVar(const QString &cartella)
{
    // Searches subfolders too, while leggiSorgenti converts only the folder's own files. A source
    // that cannot be opened is passed over here; there it stops the run.
    QDirIterator it(cartella, {"*.php", "*.inc"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QByteArray byte;
        if (leggi(it.next(), byte) && DefinisceCleanVar(byte))
            return true;
    }
    return false;
}

bool leggiSorgenti(const QDir &dir, QList<FileSito> &file, QString &errore)
{
    for (const QString &nome : dir.entryList({"*.php"}, QDir::Files, QDir::Name)) {
        if (nome.startsWith('_'))
            continue; // a backup of an earlier run
        QByteArray byte;
        if (!leggi(dir.filePath(nome), byte)) {
            errore = "Impossibile leggere " + dir.filePath(nome);
            return false;
        }
        FileSito f{nome, ProteggiSorgente(byte)};
        // Comparing bytes keeps a source with nothing left to wrap out of the swap, so it needs no
        // backup.
        f.cambia = f.protetto.testo != byte;
        file << f;
    }
    return true;
}

QStringList righeResoconto(const QString &cartella, const QList<FileSito> &file)
{
    QStringList r{"Cartella: " + cartella};
    for (const FileSito &f : file) {
        r << f.nome + (f.cambia ? ": modificato" : ": invariato");
        // fromLatin1 turns each byte into one character, so a source in another code page can be
        // listed without a decoding error.
        for (const OccorrenzaPhp &o : f.protetto.occorrenze)
            r << "  riga " + QString::number(o.riga) + ": " + QString::fromLatin1(o.testo) + " - " +
                     (o.avvolta ? QString("protetta") : DescrizioneMotivo(o.motivo));
    }
    return r;
}

bool scrivi(const QString &percorso, const QByteArray &byte, QString &errore)
{
    QString perche;
    if (platform::paths::writeWholeFile(percorso, byte, "ProteggiSiti", &perche))
        return true;
    errore = "Impossibile scrivere " + percorso + " [" + perche + "]";
    return false;
}

// The new sources are written into a folder of their own inside the site first; then each source
// takes its backup name and its new text its place, all or none: a rename that fails puts back those
// before it, and the folder is as it was.
bool riscriviTutti(const QDir &dir, const QList<FileSito> &file, QString &errore)
{
    const Fuzioni::CartellaDiPosa posa(dir.path(), "proteggi");
    if (!posa.Ok()) {
        errore = "Impossibile creare una cartella provvisoria in " + dir.path();
        return false;
    }
    QList<std::pair<QString, QString>> rinomine;
    for (const FileSito &f : file) {
        if (!f.cambia)
            continue;
        const QString sorgente = dir.filePath(f.nome), nuovo = posa.File(f.nome);
        if (!scrivi(nuovo, f.protetto.testo, errore))
            return false;
        // As the web server reads the source now.
        QFile::setPermissions(nuovo, QFileInfo(sorgente).permissions());
        // The order counts: index.php must first become _index.php to free its name, then the
        // prepared file becomes index.php. No rename starts until every new text has been written.
        rinomine << std::pair{sorgente, dir.filePath("_" + f.nome)} << std::pair{nuovo, sorgente};
    }
    return Fuzioni::RinominaTutti(rinomine, errore);
}

bool rifiuta(const QString &testo)
{
    main_prg::MostraMessaggio("#", Titolo, testo);
    return false;
}

} // namespace

QString CartellaSitiPhp()
{
    return main_prg::LeggiImpostazione(main_prg::AppWorkstation, "SERVIZIO", "CartellaSitiPhp",
                                       QDir::home().filePath("portale_php"));
}

EsitoProteggiSiti ProteggiSiti(const QString &cartella, const QString &cartellaResoconto)
{
    EsitoProteggiSiti e;
    const QDir dir(cartella);
    if (cartella.isEmpty() || !dir.exists()) {
        rifiuta("La cartella " + cartella + " non esiste");
        return e;
    }
    if (!cartellaDefinisceCleanVar(cartella)) {
        rifiuta("Nessun file della cartella " + cartella +
                " definisce la funzione CLEAN_VAR: i sorgenti protetti non funzionerebbero. Nessun file modificato");
        return e;
    }
    QList<FileSito> file;
    QString errore;
    if (!leggiSorgenti(dir, file, errore)) {
        rifiuta(errore + ". Nessun file modificato");
        return e;
    }
    QStringList occupate;
    for (const FileSito &f : file) {
        // A _index.php already there may hold the source as it stood before an earlier run, so the
        // command refuses rather than replace it. The loop goes on, to name all the taken copies
        // in one message.
        if (f.cambia && QFileInfo::exists(dir.filePath("_" + f.nome)))
            occupate << "_" + f.nome;
        if (f.cambia)
            e.modificati << f.nome;
        e.avvolte += f.protetto.avvolte();
        // Adds 0 or 1 each: with one parameter wrapped, one already inside CLEAN_VAR and one in
        // isset, avvolte is 1 and daRivedere is 1.
        for (const OccorrenzaPhp &o : f.protetto.occorrenze)
            e.daRivedere += !o.avvolta && o.motivo != MotivoPhp::GiaProtetta;
    }
    if (!occupate.isEmpty()) {
        rifiuta("Esistono già le copie " + occupate.join(", ") +
                ": spostarle prima di proteggere di nuovo i file. "
                "Nessun file modificato");
        return e;
    }
    e.resoconto = QDir(cartellaResoconto)
                      .filePath("Proteggi_siti_" + QDateTime::currentDateTime().toString("yyyyMMdd_HHmmss") + ".txt");
    // Written before the question, so the user can read the details before answering. After a no
    // the report stays on disk and its path is still returned.
    if (!scrivi(e.resoconto, (righeResoconto(cartella, file).join("\n") + "\n").toUtf8(), errore)) {
        rifiuta(errore + ". Nessun file modificato");
        return e;
    }
    const QString sintesi = QString::number(e.modificati.size()) + " file da modificare, " +
                            QString::number(e.avvolte) + " parametri da proteggere, " + QString::number(e.daRivedere) +
                            " da rivedere a mano.\nResoconto: " + e.resoconto;
    if (!main_prg::MostraMessaggio("?", Titolo, sintesi + "\nProcedere?"))
        return e;
    if (!riscriviTutti(dir, file, errore)) {
        // The report would list as changed sources that are as they were.
        QFile::remove(e.resoconto);
        rifiuta(errore + ". Nessun file modificato");
        return e;
    }
    main_prg::MostraMessaggio("", "Fine", sintesi);
    e.eseguito = true;
    return e;
}

} // namespace servizio
