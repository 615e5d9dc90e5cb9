/*
 * Changes or exports one photo of a reading in the store that the installation uses for it.
 * EliminaFoto, SostituisciFoto and SpostaFoto check the edit permission, then question the user,
 * and only then touch a store; SalvaFoto changes no store and asks for no permission. For deleting
 * and moving, ArchivioFoto picks the way: the table steps run SQL on connection 1, while the other
 * branches send a request through chiedi and call ImpostaFlag, where a flag has to change, only
 * after the back end confirmed. The settings come from main_prg, and ScriviInTabella leaves its
 * error text in MySql::UltimoErrore for SostituisciFoto to show.
 */
#include "shared/foto/Foto_Modifica.h"

#include "platform/Http.h"
#include "platform/Paths.h"
#include "platform/UiPort.h"
#include "platform/WriteProbe.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/foto/Foto_Indirizzi.h"
#include "shared/foto/Foto_Nomi.h"
#include "shared/foto/Foto_Scarico.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/windows/Fuzioni_Input.h"
#include "startup/MySql.h"
#include "startup/MySql_Parole.h"
#include "startup/MySql_Prova.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUrl>

namespace foto {

namespace {

// Percent-encodes a parameter value so that a name holding & or a space cannot break the query:
// "A&B" becomes "A%26B". The encoded bytes are plain ASCII, so fromLatin1 loses nothing.
QString v(const QString &s)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(s));
}

// Both change pages find the reading by these two numbers, not by letture.id. They are plain
// integers and need no encoding by v.
QString chiaviLettura(const LetturaFoto &l)
{
    return "progressivo=" + QString::number(l.progressivo) + "&sequenza=" + QString::number(l.sequenza);
}

// Sends one request with a client of its own, under the limit TempoMassimoMs as it stands at the
// call. The token goes into the Authorization header as it is, with no scheme word in front; with
// an empty token no header is sent. With elimina the request is a DELETE, used by the REST branch
// of EliminaFoto; the change pages delete and move by GET.
platform::HttpResult chiedi(const QString &indirizzo, bool elimina = false)
{
    platform::Timeouts limiti;
    limiti.totalMs = TempoMassimoMs;
    platform::HttpClient http(limiti);
    const QStringList intestazioni =
        main_prg::TokenApi.isEmpty() ? QStringList{} : QStringList{"Authorization: " + main_prg::TokenApi};
    return elimina ? http.deleteResource(indirizzo, intestazioni) : http.get(indirizzo, intestazioni);
}

// A page of the back end answers "OK" alone in its body on success.
bool PaginaOk(const platform::HttpResult &r)
{
    // Both tests are needed: a page can arrive without an HTTP error and still carry an error
    // text. The callers then quote the body when r.ok is true and r.error otherwise.
    return r.ok && r.innerBodyText() == u"OK";
}

QString cartellaDocumenti()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

void LogUtente(const QString &azione, const QString &testo, const LetturaFoto &l)
{
    if (main_prg::IdUtilizzatore > 0)
        main_prg::ScriviLogUtilizzatore(azione, testo, QString::number(l.progressivo));
}

// Spaces around the number are accepted: with massimo 4, " 3 " gives 3, while "5", "0", "2a" and
// an empty answer give 0. Since 0 is no slot, callers can use it as "nothing chosen" and must test
// it before indexing with n - 1.
int SlotValido(const QString &risposta, int massimo)
{
    bool ok = false;
    const int n = risposta.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= massimo ? n : 0;
}

// Base address of the delete page. The two listed codes start from ftp_dir and use a folder of
// their own, named after the lower-cased code; any other value of Azienda gets an address derived
// from ftp_host. The comparison is case-sensitive.
QString CartellaPagineModifica()
{
    const QString az = main_prg::Azienda;
    for (const char *codice : {"BOFU", "HOVU"}) {
        if (az != QLatin1String(codice))
            continue;
        const QString proprio = "zux_4_" + az.toLower();
        QString c = main_prg::ftp_dir;
        // A path that already names the company's own folder is left alone; otherwise the general
        // folder name in it is exchanged for the company's.
        if (!c.contains(proprio))
            c.replace("ZUX_4", '/' + proprio + '/');
        return c;
    }
    // Here the web address is made from the FTP one: "ftp" becomes "www" wherever it occurs in the
    // host, and the general folder is appended unless the setting already contains it.
    QString c = main_prg::ftp_host;
    c.replace("ftp", "www");
    if (!c.contains("ZUX_4"))
        c += "/ZUX_4/";
    return c;
}

QString IndirizzoEliminaFotoFtp(const LetturaFoto &l, int n)
{
    return CartellaPagineModifica() + "delete_foto_ftp.php?" + chiaviLettura(l) + "&id_foto=" + QString::number(n) +
           "&azienda=" + v(main_prg::Azienda) + "&sede=" + v(NomeSede());
}

// Unlike the delete page, this one is reached through ftp_dir for every company, without
// CartellaPagineModifica. The page name is appended directly, so ftp_dir has to end with its
// separator.
QString IndirizzoSpostaFoto(const LetturaFoto &l, int da, int a)
{
    return main_prg::ftp_dir + "sposta_foto.php?" + chiaviLettura(l) + "&id_foto1=" + QString::number(da) +
           "&id_foto2=" + QString::number(a) + "&azienda=" + v(main_prg::Azienda) + "&sede=" + v(NomeSede());
}

// The setting may be written with or without a final slash, or with spaces around it: the result
// is the same. For reading 77 and photo 2 the path ends in letture/77/photos/2.
QString IndirizzoFotoRest(qint64 idLettura, int n)
{
    QString base = main_prg::ftp_host.trimmed();
    if (!base.endsWith('/'))
        base += '/';
    return base + "api/legacy/letture/" + QString::number(idLettura) + "/photos/" + QString::number(n);
}

// Writes several flags in one statement, so a move cannot clear one slot and miss the other: {{2,
// 0}, {4, 1}} gives "flag_foto_2=0, flag_foto_4=1". Any value other than 0 is stored as 1. The
// list must hold at least one pair, otherwise the statement has no assignment. It runs on
// connection 1 and so belongs to a transaction the caller has open there.
platform::Outcome ImpostaFlag(const LetturaFoto &l, const QList<QPair<int, int>> &flag)
{
    QStringList parti;
    for (const auto &[n, valore] : flag)
        parti << "flag_foto_" + QString::number(n) + '=' + QString::number(valore ? 1 : 0);
    if (!MySql::Esegui(1, "update letture set " + parti.join(", ") + " where id=?", {l.idLettura}, "Flag foto lettura"))
        return false;
    // The rows matched, as the connection counts them: a reading deleted meanwhile keeps no flag.
    if (MySql::RigheModificate > 0)
        return true;
    // An update that matches no row is no SQL error, so this failure has to be recorded here.
    MySql::ScriviErrore("Flag foto lettura", "lettura " + QString::number(l.idLettura) + " non trovata");
    return false;
}

// Deletes only the newest row of the slot, the one with the highest id. If ids 10 and 15 both hold
// slot 2, row 15 goes and row 10 becomes the newest, which is what the question in EliminaFoto
// announces. The flag is not touched.
EsitoTabella EliminaDaTabella(const LetturaFoto &l, int n)
{
    const QString tabella = Fuzioni::GetNomeTabellaFoto(l.idLavorazione);
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select id from " + tabella +
                           " where lavorazione_id=? and sequenza=? and id_foto=? order by id desc limit 1",
                       {l.idLavorazione, l.sequenza, n}, "Eliminazione foto"))
        return EsitoTabella::Errore;
    if (rs.Eof())
        return EsitoTabella::NonTrovata;
    return MySql::Esegui(1, "delete from " + tabella + " where id=?", {rs.Field("id")}, "Eliminazione foto")
               ? EsitoTabella::Fatto
               : EsitoTabella::Errore;
}

// Replaces the newest image of an occupied slot or adds a row for an empty one. slotOccupato comes
// from the caller's view of the slots, so an update may find no row and give NonTrovata; it then
// inserts nothing. Every failure returns before Commit, and the flag is written inside the same
// transaction as the new row.
EsitoTabella ScriviInTabella(const LetturaFoto &l, int n, const QByteArray &immagine, bool slotOccupato)
{
    const QString tabella = Fuzioni::GetNomeTabellaFoto(l.idLavorazione);
    MySql::Transazione t(1);
    if (!t.Ok())
        return EsitoTabella::Errore;
    QSqlQuery q(MySql::Connessione(1));
    if (slotOccupato) {
        MySql::Recordset rs;
        if (!MySql::Esegui(1, rs,
                           "select id from " + tabella +
                               " where lavorazione_id=? and sequenza=? and id_foto=? order by id desc limit 1",
                           {l.idLavorazione, l.sequenza, n}, "Rimpiazzo foto"))
            return EsitoTabella::Errore;
        if (rs.Eof())
            return EsitoTabella::NonTrovata;
        // The update is aimed at the id just found: a condition on the slot number would overwrite
        // older rows of the same slot too.
        q.prepare("update " + tabella + " set Foto=? where id=?");
        q.addBindValue(immagine);
        q.addBindValue(rs.Field("id"));
    } else {
        // The clock is read once so that date and time belong to the same instant; two readings
        // around midnight could pair the old day with the new hour.
        const QDateTime ora = QDateTime::currentDateTime();
        q.prepare("insert into " + tabella +
                  " (lavorazione_id, progressivo, sequenza, terminale, id_foto, Foto, data_pubblicazione,"
                  " ora_pubblicazione) values (?, ?, ?, 0, ?, ?, ?, ?)");
        for (const QVariant &x : QVariantList{l.idLavorazione, l.progressivo, l.sequenza, n, immagine,
                                              ora.toString("yyyyMMdd"), ora.toString("HHmmss")})
            q.addBindValue(x);
    }
    // The order matters: when Rifiuta returns true, exec is not reached and the error is taken
    // from rifiuto. Otherwise a failed exec leaves its error in the query. Both end in
    // UltimoErrore, which the caller's message reads.
    if (QSqlError rifiuto;
        MySql::prova::Rifiuta(MySql::Connessione(1), q.lastQuery(), "Rimpiazzo foto", rifiuto) || !q.exec()) {
        const QSqlError e = rifiuto.type() != QSqlError::NoError ? rifiuto : q.lastError();
        MySql::UltimoErrore = MySql::ErroreDelDriver(e.nativeErrorCode(), e.text());
        MySql::ScriviErrore("Rimpiazzo foto", e.text());
        return EsitoTabella::Errore;
    }
    // The new row of an empty slot shows only with its flag set, slot 4 too.
    if (!slotOccupato && !ImpostaFlag(l, {{n, 1}}))
        return EsitoTabella::Errore;
    return t.Commit() ? EsitoTabella::Fatto : EsitoTabella::Errore;
}

// With da 2 and a 4, rows of slot 2 become 4 and rows of slot 4 become 2, older rows of both slots
// included. scambio affects only the flags: in a swap both slots stay occupied, so there is
// nothing to change.
bool SpostaInTabella(const LetturaFoto &l, int da, int a, bool scambio)
{
    const QString tabella = Fuzioni::GetNomeTabellaFoto(l.idLavorazione);
    MySql::Transazione t(1);
    if (!t.Ok())
        return false;
    // One statement renumbers both slots, so a swap never passes through a mixed state.
    if (!MySql::Esegui(1,
                       "update " + tabella +
                           " set id_foto = case id_foto when ? then ? else ? end"
                           " where lavorazione_id=? and sequenza=? and id_foto in (?, ?)",
                       {da, a, da, l.idLavorazione, l.sequenza, da, a}, "Spostamento foto"))
        return false;
    // Still before Commit, so renumbering and flags are confirmed together.
    if (!scambio && !ImpostaFlag(l, {{da, 0}, {a, 1}}))
        return false;
    return t.Commit();
}

// Filters character by character, then tidies what is left: "../foto:1.jpg" loses the slash and
// the colon, giving "..foto1.jpg", and ends as ".foto1.jpg". The result can be empty, and the
// caller must then supply a name, as SalvaFoto does.
QString NomeFileSicuro(const QString &nome)
{
    static const QString riservati = QStringLiteral("/\\<>:\"|?*");
    QString r;
    for (const QChar c : nome)
        if (c.unicode() >= 32 && !riservati.contains(c))
            r += c;
    // One pass is not enough: "..." first becomes ".." and only the next pass leaves a single dot.
    while (r.contains(u".."))
        r.replace(QStringLiteral(".."), QStringLiteral("."));
    r = r.trimmed();
    // A lone dot would mean the current folder, so it counts as no name.
    return r == u"." ? QString() : r;
}

// Returns false both when the user declines and when a step fails; only failures after the
// question show a message from here.
bool EliminaFoto(const LetturaFoto &l, int n)
{
    if (!Fuzioni::VerificaPermesso("edita"))
        return false;
    const QString numero = QString::number(n);
    if (!main_prg::MostraMessaggio("?", "Eliminazione foto " + numero,
                                   "Attenzione! Sei sicuro di voler eliminare definitivamente la foto numero " +
                                       numero +
                                       "? Eventuali foto fatte allo stesso contatore riemergeranno in sua "
                                       "sostituzione"))
        return false;
    bool fatto = false;
    switch (ArchivioFoto(main_prg::FotoInLocale, main_prg::FotoSuBlob, main_prg::TokenApi)) {
    case Archivio::Rest: {
        const platform::HttpResult r = chiedi(IndirizzoFotoRest(l.idLettura, n), true);
        // A DELETE is judged by the HTTP result alone; the "OK" body is a rule of the PHP pages.
        if (!r.ok) {
            main_prg::ScriviLog("ELIMINA FOTO REST: fallita [ " + r.error + " ]");
            main_prg::MostraMessaggio("#", "Errore",
                                      "Non si riesce a cancellare la foto sul server. Avvisare l'assistenza");
            return false;
        }
        fatto = ImpostaFlag(l, {{n, 0}});
        break;
    }
    case Archivio::PaginaFtp: {
        const QString indirizzo = IndirizzoEliminaFotoFtp(l, n);
        main_prg::ScriviLog("ELIMINA FOTO FTP -> " + indirizzo);
        const platform::HttpResult r = chiedi(indirizzo);
        if (!PaginaOk(r)) {
            main_prg::ScriviLog("ELIMINA FOTO FTP: fallita [ " + (r.ok ? r.innerBodyText().left(200) : r.error) + " ]");
            main_prg::MostraMessaggio("#", "Errore",
                                      "Non si riesce a cancellare la foto sulla cartella FTP. Avvisare l'assistenza");
            return false;
        }
        fatto = ImpostaFlag(l, {{n, 0}});
        break;
    }
    // The only branch without ImpostaFlag: an older row of the same slot may still be there to
    // show.
    case Archivio::Tabella:
        switch (EliminaDaTabella(l, n)) {
        case EsitoTabella::NonTrovata:
            main_prg::MostraMessaggio("!", "Eliminazione singola foto",
                                      "Non si è trovato la foto da eliminare nella tabella " +
                                          Fuzioni::GetNomeTabellaFoto(l.idLavorazione));
            return false;
        case EsitoTabella::Errore:
            main_prg::MostraMessaggio("#", "Errore Eliminazione FOTO",
                                      "Errore imprevisto durante l'eliminazione di una foto da Edita Lettura ALLA "
                                      "FASE 2 [EXE_QUERY] sulla tabella " +
                                          Fuzioni::GetNomeTabellaFoto(l.idLavorazione));
            return false;
        case EsitoTabella::Fatto:
            fatto = true;
            break;
        }
        break;
    }
    // Only a failed ImpostaFlag gets here with fatto false; the other failures have already
    // returned with their own message.
    if (!fatto) {
        main_prg::MostraMessaggio(
            "#", "Errore Eliminazione FOTO",
            "Errore imprevisto durante l'eliminazione di una foto da Edita Lettura ALLA FASE 3 [EXE_QUERY]");
        return false;
    }
    LogUtente("Edita Lettura-Elimina foto",
              "Eliminata foto - pdr: " + l.pdr + " lav.: " + QString::number(l.progressivo) + " id foto: " + numero, l);
    return true;
}

// Replaces a photo from a file chosen by the user. The image goes straight to the photo table,
// without asking ArchivioFoto, and only slots 1 to 4 are offered although occupati has six
// entries.
bool SostituisciFoto(const LetturaFoto &l, const SlotOccupati &occupati)
{
    if (!Fuzioni::VerificaPermesso("edita"))
        return false;
    const ui::Answer file = ui::openFile("Foto in formato Jpg da rimpiazzare", cartellaDocumenti(), "*.jpg");
    // The extension is tested again because a name can be typed in spite of the dialog's filter;
    // upper and lower case are both accepted. isFile also refuses folders and names that do not
    // exist.
    if (!file.accepted || !QFileInfo(file.text).isFile() || !file.text.right(3).toUpper().endsWith(u"JPG"))
        return false;
    // The proposed answer "0" is no valid slot, so confirming it unchanged stops the command.
    const int n =
        SlotValido(Fuzioni::ChiediInput("N", "Numero Foto", "Specifica il numero foto da rimpiazzare (1..4)", "0"), 4);
    if (n == 0) {
        main_prg::MostraMessaggio("!", "Numero Foto",
                                  "Non è stato specificato il numero della foto da rimpiazzare. Processo interrotto");
        return false;
    }
    if (!main_prg::MostraMessaggio("?", "Rimpiazzo Foto",
                                   "Intendi davvero rimpiazzare la foto " + QString::number(n) +
                                       " con quella contenuta nel file " + QFileInfo(file.text).fileName() + "?")) {
        main_prg::MostraMessaggio("!", "Rimpiazzo Foto", "Processo interrotto");
        return false;
    }
    QFile f(file.text);
    if (!f.open(QIODevice::ReadOnly)) {
        main_prg::MostraMessaggio("#", "Errore Rimpiazzo foto", "Errore alla fase [ 63 ] [ " + f.errorString() + " ]");
        return false;
    }
    const QByteArray immagine = f.readAll();
    // n is already known to be 1 to 4, so the index is within the array. An occupied slot leads to
    // an update, an empty one to an insert.
    switch (ScriviInTabella(l, n, immagine, occupati[size_t(n - 1)])) {
    case EsitoTabella::NonTrovata:
        main_prg::MostraMessaggio("#", "Errore", "Foto non trovata sul web");
        return false;
    case EsitoTabella::Errore:
        main_prg::MostraMessaggio("#", "Errore Rimpiazzo foto",
                                  "Errore alla fase [ 65 ] [ " + MySql::UltimoErrore + " ]");
        return false;
    case EsitoTabella::Fatto:
        break;
    }
    main_prg::MostraMessaggio("i", "Cambio Foto", "La foto è stata rimpiazzata. Riaprire l'utenza per visualizzarla");
    return true;
}

// Moves a photo to an empty slot or swaps two photos. An invalid number, or a destination equal to
// the source, ends the command without a message; an empty source slot is reported.
bool SpostaFoto(const LetturaFoto &l, const SlotOccupati &occupati)
{
    if (!Fuzioni::VerificaPermesso("edita"))
        return false;
    const int da =
        SlotValido(Fuzioni::ChiediInput("S", "Foto da spostare", "Indica l'indice della foto da spostare", ""), 4);
    if (da == 0)
        return false;
    if (!occupati[size_t(da - 1)]) {
        main_prg::MostraMessaggio("!", "Foto non presente",
                                  "Spiacente, ma la foto con indice " + QString::number(da) + " non esiste");
        return false;
    }
    const int a = SlotValido(Fuzioni::ChiediInput("S", "Destinazione",
                                                  "Indica l'indice di destinazione della foto. Se nella destinazione "
                                                  "esiste una foto le due verranno switchate",
                                                  ""),
                             4);
    if (a == 0 || a == da)
        return false;
    // Decides both the wording of the question and whether flags are written: a swap leaves both
    // slots filled.
    const bool scambio = occupati[size_t(a - 1)];
    const QString s = QString::number(da), d = QString::number(a);
    const QString domanda =
        scambio ? "Le foto con indice " + s + " e " + d + " verranno scambiate. Intendi procedere?"
                : "La foto con indice " + s + " verrà posizionata nell'indice " + d + ". Intendi procedere?";
    if (!main_prg::MostraMessaggio("?", "Spostamento foto", domanda))
        return false;
    // Only the table has a local way to move. REST installations and those with photo pages both
    // go through sposta_foto.php.
    if (ArchivioFoto(main_prg::FotoInLocale, main_prg::FotoSuBlob, main_prg::TokenApi) == Archivio::Tabella) {
        if (!SpostaInTabella(l, da, a, scambio)) {
            main_prg::MostraMessaggio("#", "Errore", "Errore nello spostare la/le foto [ database ]");
            return false;
        }
    } else {
        const platform::HttpResult r = chiedi(IndirizzoSpostaFoto(l, da, a));
        if (!PaginaOk(r)) {
            const QString risposta = r.ok ? r.innerBodyText().left(200) : r.error;
            main_prg::MostraMessaggio("#", "Errore", "Errore nello spostare la/le foto [ " + risposta + " ]");
            return false;
        }
        // The page's answer comes first, so a refused move leaves the flags alone. In the table
        // branch SpostaInTabella has already written them.
        if (!scambio && !ImpostaFlag(l, {{da, 0}, {a, 1}})) {
            main_prg::MostraMessaggio("#", "Errore", "Errore nello spostare la/le foto [ flag ]");
            return false;
        }
    }
    main_prg::MostraMessaggio("i", "Spostamento foto", "Processo concluso con successo");
    return true;
}

namespace {

// Common ending of both ways to save: message, user log, and true for SalvaFoto to return.
bool fatto(const LetturaFoto &l)
{
    main_prg::MostraMessaggio("i", "Salvataggio Foto", "Fatto");
    LogUtente("Edita Lettura-Salva foto",
              "Modificata foto - pdr: " + l.pdr + " lav.: " + QString::number(l.progressivo), l);
    return true;
}

} // namespace

// Copies a photo to a file chosen by the user. The name is settled and an existing file is refused
// before any store is read; then the photo comes either through DOWNLOAD_FOTO_FTP or from the
// table through DaTabella.
bool SalvaFoto(const LetturaFoto &l, int n, const QString &nomeProposto)
{
    QString nome = NomeFileSicuro(nomeProposto);
    if (nome.isEmpty())
        nome = Prefisso(QString::number(l.progressivo), QString::number(l.sequenza), QString::number(n)) + ".jpg";
    const ui::Answer scelta = ui::saveFile("Salvataggio Foto", cartellaDocumenti() + '/' + nome, "*.jpg");
    if (!scelta.accepted || scelta.text.isEmpty())
        return false;
    // An existing file is not overwritten, even if the dialog let the user pick it.
    if (QFileInfo::exists(scelta.text)) {
        main_prg::MostraMessaggio("!", "Salvataggio foto",
                                  "La foto è già presente nel PC come file JPG all'interno della cartella " +
                                      main_prg::DirFOTO);
        return false;
    }
    const QString numero = QString::number(n);
    // The save never asks the REST interface: with or without a token, the photo pages' store or the table.
    const Archivio archivio = ArchivioFoto(main_prg::FotoInLocale, main_prg::FotoSuBlob, {});
    if (archivio == Archivio::PaginaFtp) {
        const QString lav = QString::number(l.idLavorazione), prog = QString::number(l.progressivo),
                      seq = QString::number(l.sequenza);
        // Photos kept on this workstation are copied from the local archive, the original.
        const QString sorgente = main_prg::Azienda.toUpper() == u"VOBY"
                                     ? Fuzioni::GeneraNomeFotoCartellaPiattaforma(lav, prog, seq, numero)
                                 : main_prg::FotoInLocale ? Fuzioni::generanomefotozux4(lav, prog, seq, numero)
                                                          : QString();
        const QFileInfo dove(scelta.text);
        // The download says itself why it wrote nothing; a file missing after it is said here.
        const bool scaricata =
            Fuzioni::DOWNLOAD_FOTO_FTP(prog, seq, numero, dove.absolutePath(), dove.fileName(), {}, {}, {}, sorgente);
        // Success needs both the download's own answer and the file on disk. Only the second case
        // gets a message here, so the user is not told twice.
        if (!scaricata || !QFileInfo::exists(scelta.text)) {
            main_prg::ScriviLog("### Errore in salvataggio foto [ foto " + numero + " non scaricata in " + scelta.text +
                                " ]");
            if (scaricata)
                main_prg::MostraMessaggio("#", "Salvataggio foto",
                                          "Errore: la foto " + numero + " non è stata scritta in " + scelta.text);
            return false;
        }
        return fatto(l);
    }
    const Contenuto c = DaTabella(l.idLavorazione, l.sequenza, n);
    // Without an image, testo holds the explanation from DaTabella and becomes part of the
    // message.
    if (c.immagine.isEmpty()) {
        main_prg::MostraMessaggio("#", "Salvataggio foto", "Errore alla fase [ 3 ] [ " + c.testo + " ]");
        return false;
    }
    QSaveFile f(scelta.text);
    // QSaveFile writes to a temporary file and gives it the chosen name only on commit, so a
    // failed or short write leaves no partial photo there. The tests must keep this order: open,
    // full length written, then confirmation.
    if (!f.open(QIODevice::WriteOnly) || platform::writeprobe::write(f, c.immagine) != c.immagine.size() ||
        !Fuzioni::ConfermaSalvataggio(f)) {
        main_prg::MostraMessaggio("#", "Salvataggio foto",
                                  "Errore alla fase [ 17 ] [ " + platform::paths::writeError(f) + " ]");
        return false;
    }
    return fatto(l);
}

} // namespace foto
