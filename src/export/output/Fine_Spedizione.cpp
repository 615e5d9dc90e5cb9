/*
 * Closes an export run using the last output it recorded. AggiornaUltimaUscita is called for each
 * output and gathers the result files of one imported file into a list. ConsegnaFineRun then zips
 * the last output and sends that list for contracts delivered at the end, while FineSpedizione
 * makes the dated copy for one installation. Both do nothing when no output was recorded, which an
 * empty `percorso` marks.
 */
#include "export/output/Fine_Spedizione.h"

#include "export/delivery/Ftp_Scambio.h"
#include "platform/Paths.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/main_prg_Globali.h"

#include <QDir>
#include <QFile>

namespace esportazione {

namespace {

// The callback is optional, and calling an empty std::function would throw.
void etichettaSe(const std::function<void(const QString &, bool)> &etichetta, const QString &testo, bool mostra = false)
{
    if (etichetta)
        etichetta(testo, mostra);
}

} // namespace

// Only the preceding output is compared, so outputs of one imported file must arrive one after
// another to share a list. Any `listaFtp` the caller put in `nuova` is replaced.
void AggiornaUltimaUscita(UltimaUscita &ultima, UltimaUscita nuova)
{
    const bool stessoFile =
        !ultima.percorso.isEmpty() && ultima.idFile == nuova.idFile && ultima.appaltoId == nuova.appaltoId;
    if (stessoFile) {
        // A file that appears twice in the list (added to during the run) is sent once.
        const QString voce = VoceListaFtp(nuova.percorso, nuova.nome);
        nuova.listaFtp = ultima.listaFtp + (ultima.listaFtp.contains(voce) ? QString() : voce);
        // One output that must not be sent holds back the whole list, whatever the later ones say.
        nuova.nonInviare = nuova.nonInviare || ultima.nonInviare;
    } else {
        nuova.listaFtp = VoceListaFtp(nuova.percorso, nuova.nome);
    }
    ultima = std::move(nuova);
}

// `ente_id` is used as the index into the table; zero, negative or out-of-range ids fall back to
// the contract's own name.
QString NomeClienteTabella(const Fuzioni::RecordAppalto &a)
{
    const QString nome = a.ente_id > 0 && size_t(a.ente_id) < Fuzioni::TabellaEnti.size()
                             ? Fuzioni::TabellaEnti[size_t(a.ente_id)].ente_nome
                             : QString();
    return (nome.isEmpty() ? a.ente_nome : nome).toUpper();
}

bool ConsegnaAFineRun(const Fuzioni::RecordAppalto &a)
{
    // All three conditions are needed, and the pattern must be exactly "*.xls" in lower case.
    return a.pubblica_file_out_su_ftp && NomeClienteTabella(a) == u"JUX" && a.appalto_pattern_out == u"*.xls";
}

void ConsegnaFineRun(const UltimaUscita &u, const QDateTime &adesso,
                     const std::function<void(const QString &, bool)> &etichetta, const PubblicaRisultato &pubblica,
                     EsitoConsegnaRun &esito)
{
    const Fuzioni::RecordAppalto *a = u.percorso.isEmpty() ? nullptr : Fuzioni::AppaltoDaId(u.appaltoId);
    if (!a || !ConsegnaAFineRun(*a))
        return;
    const DatiPubblicazione d{
        *a,         u.percorso, u.nome,   QString::number(u.idFile), {}, u.azienda, main_prg::ftp_user, {},
        u.listaFtp, adesso,     etichetta};
    // A held-back output is not zipped, but still goes through ConsegnaRisultato below, which
    // receives the flag.
    if (!u.nonInviare) {
        etichettaSe(etichetta, QStringLiteral("compressione file letture in corso...."), true);
        const bool compresso =
            Fuzioni::CreaZip(u.percorso, QString(u.percorso).replace(QStringLiteral(".xls"), QStringLiteral(".zip")));
        etichettaSe(etichetta, QStringLiteral("compressione file terminata"));
        // An older archive of the same name would leave in its place.
        if (!compresso) {
            // Added to `esito` here because this return skips ConsegnaRisultato.
            esito.nonConsegnati << u.percorso + " (archivio zip non creato)";
            return;
        }
    }
    const PubblicaRisultato ftp = [&](const DatiPubblicazione &dati) {
        etichettaSe(etichetta, QStringLiteral("inizio caricamento flusso in ftp..."));
        EsitoPubblicazione e;
        // Only the base part of the result is assigned; `eseguita` is set separately. The list
        // carries all results of the imported file, not just the last.
        static_cast<EsitoConsegna &>(e) =
            PUBBLICA_FILE_OUT_SUL_WEB(dati.listaFtp, dati.idFile, NomeClienteTabella(dati.appalto));
        e.eseguita = true;
        // Gives a failed transfer a reason even when none came back.
        if (!e.ok && e.errore.isEmpty())
            e.errore = QStringLiteral("trasferimento FTP non riuscito");
        etichettaSe(etichetta, QStringLiteral("fine caricamento flusso in ftp"));
        return e;
    };
    ConsegnaRisultato(d, u.nonInviare, pubblica ? pubblica : ftp, esito);
}

bool FineSpedizione(const UltimaUscita &u, const QDateTime &adesso, QString &errore)
{
    if (u.percorso.isEmpty())
        return true;
    // Any other installation, or an output no longer on disk, counts as success with nothing
    // copied.
    if (u.azienda.toUpper() == u"GALZO" && QFile::exists(u.percorso)) {
        const QString cartella = u.cartella + "BACKUP/";
        // For example "BACKUP/20240305_094100_" followed by the output's name.
        const QString copia = cartella + adesso.toString("yyyyMMdd_HHmmss") + "_" + u.nome;
        QDir().mkpath(cartella);
        // A second run within the same second replaces the copy of the first.
        QFile::remove(copia);
        if (!platform::paths::copyFile(u.percorso, copia)) {
            errore = "Impossibile copiare " + u.percorso + " in " + copia;
            return false;
        }
    }
    return true;
}

} // namespace esportazione
