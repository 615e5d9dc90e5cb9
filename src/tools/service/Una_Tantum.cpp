/*
 * Runs one-off corrections of `letture`, fed by files or by the readings themselves, and one
 * export to a file. The corrections turn their input into a list of Istruzione and hand it to
 * eseguiTutte, which executes it in one transaction and fills the EsitoUnaTantum that is returned.
 * Unusable input either ends the job before any update or is passed over, in some jobs with a note
 * in `scartate`. `eseguito` stays false on every path that ends early, so it has to be looked at
 * before the counts.
 */
#include "tools/service/Una_Tantum.h"

#include "platform/Paths.h"
#include "platform/UiPort.h"
#include "shared/files/TestoAnsi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/service/Impostazioni_Servizio.h"
#include "tools/service/Una_Tantum_Righe.h"

#include <QDir>
#include <QFileInfo>
#include <QVariantList>

namespace servizio {

namespace {

// `sql` keeps its question marks and `valori` holds their values in the same order. The last
// argument can be left out by jobs that do not show a work order.
struct Istruzione {
    Istruzione(QString s, QVariantList v, QString l = {}) : sql(std::move(s)), valori(std::move(v)), lavorazione(l) {}
    QString sql;
    QVariantList valori;
    QString lavorazione; // shown by the progress of the jobs that name it
};

using Preparazione = std::function<bool(QList<Istruzione> &)>;
using Passo = std::function<void(const Istruzione &, int fatte, int modificate)>;

// Prepares and runs the statements in one transaction (again from the start after a conflict with
// another workstation). On a failure nothing is kept and the error is shown.
[[nodiscard]] bool eseguiTutte(const QString &titolo, const Preparazione &prepara, EsitoUnaTantum &e,
                               const Passo &passo = {})
{
    const bool ok = MySql::InTransazione(1, [&] {
        QList<Istruzione> istruzioni;
        // The counters restart here because the function may run again after a conflict, and a
        // second attempt would otherwise add to the first. `scartate` is not cleared, so a
        // preparation must not add to it.
        e.righe = e.modificate = 0;
        if (!prepara(istruzioni))
            return false;
        for (const Istruzione &i : istruzioni) {
            // A statement that matches no reading is not a failure: it raises `righe` but not
            // `modificate`. Three statements, of which two change one reading each, give 3 and 2.
            if (!MySql::Esegui(1, i.sql, i.valori, titolo))
                return false;
            ++e.righe;
            e.modificate += MySql::RigheModificate;
            // Called before the commit, so the figures it receives are provisional and may start
            // again from 1.
            if (passo)
                passo(i, e.righe, e.modificate);
        }
        return true;
    });
    if (!ok) {
        // The counts belong to an attempt that was undone, so they must not reach the caller.
        e.righe = e.modificate = 0;
        main_prg::MostraMessaggio("#", titolo, "Nessuna lettura modificata: " + MySql::UltimoErrore);
    }
    e.eseguito = ok;
    return ok;
}

bool intero(const QString &valore, const QString &titolo)
{
    if (Fuzioni::IsIntero(valore))
        return true;
    main_prg::MostraMessaggio("!", "Dato Errato", titolo + ": valore non valido nelle impostazioni: " + valore);
    return false;
}

// A folder or a missing path is turned down before the read. Both failures give the same message,
// so callers simply return.
bool righeDelFile(const QString &percorso, const QString &titolo, QStringList &righe)
{
    if (QFileInfo(percorso).isFile() && LeggiRigheFile(percorso, righe))
        return true;
    main_prg::MostraMessaggio("#", titolo, "Impossibile leggere il file " + QDir::toNativeSeparators(percorso));
    return false;
}

QString scartata(int numero, const QString &motivo)
{
    return "riga " + QString::number(numero) + ": " + motivo;
}

} // namespace

QString TestoFinale(const QString &testo, const EsitoUnaTantum &e, const QString &titolo)
{
    // The title carries the full count but the list stops at 20 entries, to keep the message box
    // readable: 35 discarded lines show "(35)" and the first 20.
    if (e.scartate.isEmpty())
        return testo;
    return testo + "\n" + titolo + " (" + QString::number(e.scartate.size()) + "):\n" +
           e.scartate.mid(0, 20).join("\n");
}

ParametriSpe ParametriSpeImpostati()
{
    ParametriSpe p;
    // The old workstation read c:\U-02_Giugno_2014_1_INVIO.txt.
    p.file = Impostazione("FileSpedizioneSpe", FileDati("U-02_Giugno_2014_1_INVIO.txt"));
    // Each field's initial value serves as the fallback for its own setting.
    p.lavorazione = Impostazione("LavorazioneSpe", p.lavorazione);
    p.stato = Impostazione("StatoSpe", p.stato);
    p.invio = Impostazione("InvioSpe", p.invio);
    return p;
}

EsitoUnaTantum RecuperaLettureSpe(const ParametriSpe &p)
{
    const QString titolo = "Recupera letture SPE";
    EsitoUnaTantum e;
    QStringList righe;
    // The two numbers are tested here because toLongLong gives 0 for a bad text without raising an
    // error, and the update would then aim at work order 0.
    if (!intero(p.lavorazione, titolo) || !intero(p.invio, titolo) || !righeDelFile(p.file, titolo, righe))
        return e;
    // The outcome is in `e` (told to the operator already when it failed).
    (void)eseguiTutte(
        titolo,
        [&](QList<Istruzione> &istruzioni) {
            for (const QString &riga : righe) {
                // A line without this field is passed over and does not appear in `scartate`. A
                // point listed twice gives two statements, and both count in `righe`.
                const QString pdr = Campo(riga, '|', 4);
                if (!pdr.isEmpty())
                    istruzioni.append({"update letture set stato = ?, numero_invio = ? where progressivo = "
                                       "? and pdr = ?",
                                       {p.stato, p.invio.toLongLong(), p.lavorazione.toLongLong(), pdr}});
            }
            return true;
        },
        e);
    return e;
}

QString LavorazioneCiviciImpostata()
{
    return Impostazione("LavorazioneCivici", "660");
}

EsitoUnaTantum CiviciDaIndirizzi(const QString &lavorazione)
{
    const QString titolo = "Civici da indirizzi";
    EsitoUnaTantum e;
    if (!intero(lavorazione, titolo))
        return e;
    const qint64 n = lavorazione.toLongLong();
    // Both passes read inside the transaction, so that a second run finds the markers already gone.
    const auto prepara = [&](QList<Istruzione> &istruzioni) {
        // Both lists are loaded before any update runs, so the number is taken from the address as
        // it was before the cut. Being inside the transaction function, they are also read afresh
        // when it is repeated.
        MySql::Recordset senzaCivico, tutte;
        if (!MySql::Esegui(1, senzaCivico, "select id, indirizzo from letture where progressivo = ? and civico = ''",
                           {n}, titolo) ||
            !MySql::Esegui(1, tutte, "select id, indirizzo from letture where progressivo = ?", {n}, titolo))
            return false;
        for (; !senzaCivico.Eof(); senzaCivico.MoveNext()) {
            const CivicoSeparato c = SeparaCivico(senzaCivico.Txt("indirizzo"));
            // A marker with an empty number gives no update here, but the second pass still
            // rewrites the address.
            if (c.trovato && !c.civico.isEmpty())
                istruzioni.append({"update letture set civico = ? where progressivo = ? and id = ?",
                                   {c.civico, n, senzaCivico.Txt("id").toLongLong()}});
        }
        // This pass takes every reading of the work order, including those whose civico was
        // already filled.
        for (; !tutte.Eof(); tutte.MoveNext()) {
            const CivicoSeparato c = SeparaCivico(tutte.Txt("indirizzo"));
            if (c.trovato)
                istruzioni.append({"update letture set indirizzo = ? where progressivo = ? and id = ?",
                                   {c.indirizzo, n, tutte.Txt("id").toLongLong()}});
        }
        return true;
    };
    // The outcome is in `e` (told to the operator already when it failed).
    (void)eseguiTutte(titolo, prepara, e);
    return e;
}

QString CartellaInpImpostata()
{
    // The old workstation read the folder file_dorvasco on one user's desktop.
    return Impostazione("CartellaInp", QDir::home().filePath("Desktop/file_dorvasco"));
}

EsitoUnaTantum CodaExtraDaInp(const QString &cartella, const std::function<void(const QString &)> &titolo)
{
    const QString nome = "Coda extra da file inp";
    EsitoUnaTantum e;
    const QDir dir(cartella);
    if (cartella.trimmed().isEmpty() || !dir.exists()) {
        main_prg::MostraMessaggio("#", nome, "Cartella non trovata: " + QDir::toNativeSeparators(cartella));
        return e;
    }
    QList<Istruzione> istruzioni;
    // All the files are read and turned into statements before the transaction starts, so an
    // unreadable one ends the job with no reading changed.
    for (const QString &file : dir.entryList({"*.inp"}, QDir::Files, QDir::Name)) {
        MySql::Recordset rs;
        if (!MySql::Esegui(1, rs, "select caricofile_progressivo from caricofile where caricofile_nome = ?", {file},
                           nome))
            return e;
        const QString q = rs.Eof() ? QString() : rs.Txt("caricofile_progressivo").trimmed();
        QStringList righe;
        // The file's name is the only link to its work order. Without an imported file of that
        // name the whole file is noted and skipped, and the others go on.
        if (!Fuzioni::IsIntero(q)) {
            e.scartate << file + ": nessun file importato con questo nome";
            continue;
        }
        if (!righeDelFile(dir.filePath(file), nome, righe))
            return e;
        for (int i = 0; i < righe.size(); ++i) {
            const RigaInp r = LeggiRigaInp(righe[i]);
            if (!r.valida) {
                // Blank lines are skipped silently. The others are noted with a number counted
                // from 1, so righe[0] is "riga 1".
                if (!righe[i].trimmed().isEmpty())
                    e.scartate << file + " " + scartata(i + 1, "più corta di 56 caratteri");
                continue;
            }
            // The first 156 characters stay and whatever followed them is replaced: a record of
            // 200 with a tail of 10 becomes 166 long. As the tail is replaced and not appended,
            // repeating the job on such a record gives the same text.
            istruzioni.append({"update letture set extra = concat(substring(extra, 1, 156), ?) where progressivo = "
                               "? and pdr = ? and codice_utente = ?",
                               {r.coda, q.toLongLong(), r.pdr, r.codiceUtente},
                               q});
        }
    }
    // The outcome is in `e` (told to the operator already when it failed).
    (void)eseguiTutte(
        nome,
        [&](QList<Istruzione> &l) {
            // Copied and not moved, because a repeated transaction asks for the same list again.
            l = istruzioni;
            return true;
        },
        e,
        [&](const Istruzione &i, int fatte, int modificate) {
            // Changed readings come first, then statements run: "Lav_12 3 / 5" means that 5
            // statements changed 3 readings.
            if (titolo)
                titolo("Lav_" + i.lavorazione + " " + QString::number(modificate) + " / " + QString::number(fatte));
        });
    if (!e.eseguito)
        return e;
    main_prg::MostraMessaggio(
        "", "Fatto",
        TestoFinale("Processati " + QString::number(e.righe) + " di cui OK " + QString::number(e.modificate), e,
                    "Non elaborati"));
    return e;
}

EsitoUnaTantum RadioDaFile(const QString &lavorazioneCorrente)
{
    const QString titolo = "CTR RADIO";
    EsitoUnaTantum e;
    const QString lavorazione = lavorazioneCorrente.trimmed();
    // "0" is a valid integer, so it needs its own test to be refused as no selection.
    if (lavorazione == "0" || !Fuzioni::IsIntero(lavorazione)) {
        main_prg::MostraMessaggio("!", "Lavorazione non selezionata",
                                  "Prego selezionare una lavorazione nella quale inserire i preavvisi");
        return e;
    }
    const ui::Answer a = ui::openFile(titolo, main_prg::DirIN, "*.csv");
    if (!a.accepted || a.text.trimmed().isEmpty()) {
        main_prg::MostraMessaggio("!", "File non selezionato", "Azione annullata");
        return e;
    }
    QStringList righe;
    if (!righeDelFile(a.text.trimmed(), titolo, righe))
        return e;
    QList<Istruzione> istruzioni;
    for (int i = 0; i < righe.size(); ++i) {
        // Three outcomes are possible: a valid line gives a statement, a refused one is listed
        // with its reason, and any other is skipped without a note.
        const RigaRadio r = LeggiRigaRadio(righe[i]);
        if (r.esito == RigaRadio::Esito::Rifiutata)
            e.scartate << scartata(i + 1, r.motivo);
        // The key goes in as a value: the statement that logs and UltimaQuery quote never holds it.
        if (r.esito == RigaRadio::Esito::Valida)
            istruzioni.append({"update letture set matricola_radio = ?, chiave_decriptazione = ? where progressivo "
                               "= ? and codice_utente = ?",
                               {r.matricola, r.chiave, lavorazione.toLongLong(), r.codiceUtente.toLongLong()}});
    }
    // Refused lines do not hold back the valid ones. If no line is valid, the empty list still
    // ends as executed and the final message lists what was refused.
    if (!eseguiTutte(
            titolo,
            [&](QList<Istruzione> &l) {
                l = istruzioni;
                return true;
            },
            e))
        return e;
    main_prg::MostraMessaggio("", "", TestoFinale("Procedura conclusa", e, "Righe non caricate"));
    return e;
}

ParametriCuvelsto ParametriCuvelstoImpostati()
{
    ParametriCuvelsto p;
    // The old workstation wrote c:\cuvelsto2000_bore.txt.
    p.file = Impostazione("FileCuvelsto", FileDati("cuvelsto2000_bore.txt"));
    p.lavorazione = Impostazione("LavorazioneCuvelsto", p.lavorazione);
    return p;
}

EsitoUnaTantum EsportaCuvelsto(const ParametriCuvelsto &p)
{
    const QString titolo = "Esportazione XML";
    EsitoUnaTantum e;
    MySql::Recordset rs;
    // The setting is tested first, so the query never runs with a number that did not convert.
    if (!intero(p.lavorazione, titolo) ||
        !MySql::Esegui(1, rs,
                       "select codice_utente, data_lettura, lettura from letture where progressivo in (?) and stato "
                       "in ('LET','SPE') order by id",
                       {p.lavorazione.toLongLong()}, titolo))
        return e;
    // The whole text is built in memory and written with a single call, after the last reading has
    // been converted.
    QByteArray testo;
    for (; !rs.Eof(); rs.MoveNext(), ++e.righe)
        testo += importazione::AdAnsi(
            RecordCuvelsto(rs.Txt("codice_utente"), rs.Field("data_lettura"), rs.Txt("lettura")) + "\r\n");
    // With no matching readings the text is empty, yet the write still takes place and the job
    // ends as executed with 0 rows.
    if (QString perche; !platform::paths::writeWholeFile(p.file, testo, "UnaTantum", &perche)) {
        main_prg::MostraMessaggio("#", titolo,
                                  "Impossibile scrivere il file " + QDir::toNativeSeparators(p.file) + ": " + perche);
        // The loop has already counted the records, so the count is taken back when the write
        // fails.
        e.righe = 0;
        return e;
    }
    e.eseguito = true;
    main_prg::MostraMessaggio("", "", "FINITO!");
    return e;
}

} // namespace servizio
