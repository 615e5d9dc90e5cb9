/*
 * Writes a semicolon-separated text file with one line for each flagged photo that is found on
 * disk, ending in a link to it. The client's readings are walked by work order and sequence; each
 * raised flag leads to a folder and a name prefix rebuilt from those numbers, and `Elenchi` finds
 * the file. Folder listings are kept for the whole run, so readings that share a folder cost one
 * directory read. The text is gathered in memory and written once at the end, so a failed query
 * touches no file.
 */
#include "tools/archive/Archivio_Foto_Xev.h"

#include "platform/Paths.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/files/TestoAnsi.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Messaggi.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>

namespace archivio_xev {

namespace {

// The order here is the order of the output columns, and each name must also be in the select list
// of `CreaArchivio`.
const QStringList CampiTesto = {"indirizzo", "civico",       "barrato",    "localita",
                                "matricola", "data_lettura", "ora_lettura"};

QString riga(const MySql::Recordset &rs, const QString &collegamento)
{
    QStringList campi = {rs.Txt("utente"), Fuzioni::TXTNUM(rs.Field("codice_utente"))};
    for (const QString &c : CampiTesto)
        campi << rs.Txt(c);
    campi << collegamento;
    return Fuzioni::RigaSeparata(campi, u';');
}

EsitoArchivio errore(const QString &descrizione)
{
    EsitoArchivio e;
    // Assigns only the base part of the result; the path and the line count keep their initial
    // values.
    static_cast<esiti::Esito &>(e) =
        esiti::Esito::Errore("#", "Errore", "Errore procedura CreaArchivioFotograficoXEV [ " + descrizione + " ]");
    return e;
}

QString sei(const QString &numero)
{
    return Fuzioni::RiempiCampo(numero, "N", 6);
}

} // namespace

QString RadiceArchivio()
{
    return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "XEV_archivio_foto",
                                       "Y:\\FOTO_XEV_2021_XZ")
        .trimmed();
}

QString CartelleSequenza(const QString &sequenza)
{
    static const QRegularExpression cifre(QStringLiteral("^[0-9]+$"));
    QString s = sequenza.trimmed();
    // Only short, all-digit sequences are padded; longer ones or those with letters are split as
    // they stand.
    if (s.size() < 6 && cifre.match(s).hasMatch())
        s = sei(s);
    QString livelli;
    // Each level is one digit followed by zeros for the places after it, and the last two digits
    // get no level. For 012345 the result is 000000\10000\2000\300\. Text of two characters or
    // fewer gives no level at all.
    for (int i = 1; i <= s.size() - 2; ++i)
        livelli += s.at(i - 1) + QString(s.size() - i, '0') + '\\';
    return livelli;
}

QString Elenchi::Cerca(const QString &cartella, const QString &prefisso)
{
    auto e = elenchi_.find(cartella);
    // A listing is read once and never refreshed, so files added during the run may go unseen. A
    // folder that does not exist is kept as an empty listing.
    if (e == elenchi_.end()) {
        QList<std::pair<QString, QString>> nomi;
        // The upper-case name serves for sorting and matching, the real one for the result.
        for (const QString &nome : QDir(cartella).entryList(QDir::Files, QDir::NoSort))
            nomi.append({nome.toUpper(), nome});
        std::sort(nomi.begin(), nomi.end());
        e = elenchi_.insert(cartella, nomi);
    }
    // The names that begin with the prefix stand together; ranked by name as it is.
    const QString chiave = prefisso.toUpper();
    // Lands on the first name not below the prefix; the loop then stops at the first one that no
    // longer begins with it.
    auto i = std::lower_bound(e->cbegin(), e->cend(), chiave,
                              [](const std::pair<QString, QString> &voce, const QString &k) { return voce.first < k; });
    QString migliore;
    // Of several matches the greatest real name wins: between names ending in _1_A.jpg and
    // _1_B.jpg the second is returned. With no match the result stays empty.
    for (; i != e->cend() && i->first.startsWith(chiave); ++i)
        if (i->second > migliore)
            migliore = i->second;
    return migliore;
}

QString PercorsoFoto(const QString &radice, const QString &lavorazione, const QString &sequenza, int foto,
                     Elenchi &elenchi)
{
    // The relative path keeps its backslashes for the link, while a copy with forward slashes is
    // used to list the folder.
    const QString relativa = "lav_" + sei(lavorazione) + "\\" + CartelleSequenza(sequenza);
    QString cartella = radice;
    cartella.replace('\\', '/');
    cartella += '/' + QString(relativa).replace('\\', '/');
    const QString nome =
        elenchi.Cerca(cartella, sei(lavorazione) + "_" + sei(sequenza.trimmed()) + "_" + QString::number(foto));
    return nome.isEmpty() ? QString() : relativa + nome;
}

QString Collegamento(const QString &relativo, const QString &azienda, const QString &sede)
{
    QString resto = ("\\" + relativo).toLower();
    // Both sides are in lower case, so the match ignores case; every occurrence is removed, not
    // just the first.
    resto.remove((azienda + "_" + sede).toLower());
    return PrefissoCollegamento + resto;
}

int IdEnteXev()
{
    // Entry 0 carries the count in `ente_id` and is not a client, so the search starts at 1. The
    // second bound keeps the index inside the table whatever the count says.
    const int n = Fuzioni::TabellaEnti[0].ente_id;
    for (int i = 1; i <= n + 1 && i < int(Fuzioni::TabellaEnti.size()); ++i)
        if (Fuzioni::TabellaEnti[size_t(i)].ente_nome.toUpper() == "XEV")
            return Fuzioni::TabellaEnti[size_t(i)].ente_id;
    // 0 stands for not found, and the caller stops on it before querying the readings.
    return 0;
}

EsitoArchivio CreaArchivio(int idEnte, const QString &radice, const QString &cartella, const QString &azienda,
                           const QString &sede, Fuzioni::Avanzamento *avanzamento)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select progressivo, sequenza, utente, codice_utente, indirizzo, civico, barrato, localita, "
                       "matricola, data_lettura, ora_lettura, flag_foto_1, flag_foto_2, flag_foto_3 from letture "
                       "where codice_ente = ? and progressivo >= ? order by progressivo, sequenza",
                       {idEnte, PrimaLavorazione}, "nell'archivio fotografico di XEV", MySql::Origine::Tabelle))
        return errore(MySql::UltimoErrore);
    EsitoArchivio e;
    e.percorso = QDir(cartella).filePath(NomeFile);
    if (rs.Eof()) {
        Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
        return e;
    }
    QByteArray testo;
    Elenchi elenchi;
    Fuzioni::AvanzamentoCadenzato barra(avanzamento);
    const int totale = rs.RecordCount();
    for (int i = 0; !rs.Eof(); rs.MoveNext(), ++i) {
        barra.Aggiorna(i, totale);
        for (int n = 1; n <= 3; ++n) {
            // A reading gives up to three lines, one per flag equal to 1.
            if (Fuzioni::TXTNUM(rs.Field("flag_foto_" + QString::number(n))).toDouble() != 1)
                continue;
            const QString relativo = PercorsoFoto(radice, rs.Txt("progressivo"), rs.Txt("sequenza"), n, elenchi);
            // A flag may be raised with no file on disk; such a photo gets no line and is not
            // counted.
            if (relativo.isEmpty())
                continue;
            // Each line is converted to ANSI as it is added, so `testo` already holds the bytes to
            // be written.
            testo += importazione::AdAnsi(riga(rs, Collegamento(relativo, azienda, sede))) + "\r\n";
            ++e.righe;
        }
    }
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    if (!platform::paths::writeWholeFile(e.percorso, testo, "CreaArchivio"))
        return errore("file non scritto: " + e.percorso);
    return e;
}

void CreaArchivioFotograficoXEV()
{
    const int idEnte = IdEnteXev();
    if (idEnte == 0) {
        main_prg::MostraMessaggio("#", "Funzioni speciali",
                                  "ATTENZIONE! Impossibile identificare l'ente XEV! La procedura viene bloccata.");
        return;
    }
    const EsitoArchivio e = CreaArchivio(idEnte, RadiceArchivio(), main_prg::DirPrg, main_prg::Azienda,
                                         main_prg::Sede_nome, funzioni_speciali::ConsoleAperta.avanzamento);
    if (esiti::Mostra(e))
        main_prg::MostraMessaggio("!", "Zux 4", "Terminata creazione file: " + e.percorso);
}

void Registra()
{
    // The console gets true whatever the outcome, which is told to the user in message boxes.
    funzioni_speciali::RegistraProcedura("CreaArchivioFotograficoXEV", [](const QVariantList &) {
        CreaArchivioFotograficoXEV();
        return true;
    });
}

} // namespace archivio_xev
