// The staging statement of each record (head, values, the four rows of one client) and the end of
// a file: the location statements of one client, the archive copy and the imported-file row.

#include "import/reader/Lettore_Decodifica.h"
#include "import/reader/Lettore_File.h"
#include "import/reader/Lettore_Istruzione.h"
#include "platform/Paths.h"
#include "shared/readings/Fuzioni_Chiavi.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/Installazione.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace importazione {

using Fuzioni::Trim;

namespace {

// Rows waiting for their supply-point codes are written in batches of this many records.
constexpr int recordPerRisoluzione = 500;

// A text for the double-quoted literal that the rewrite of one value puts into a statement.
QString perVirgolette(const QString &v)
{
    // Backslashes are doubled before the other replacements, because those add backslashes of
    // their own. In the reverse order a line feed would first become \n and then \\n, and the
    // statement would store two characters in place of a line break.
    QString t = v;
    t.replace('\\', "\\\\").replace('\r', "\\r").replace('\n', "\\n").replace(QChar(0), "\\0");
    return t;
}

} // namespace

// ---- the head -------------------------------------------------------------------------------------------

void LettoreFile::caricaChiaveUnivoca()
{
    // componiChiave_ becomes true only on the last line, so each early return leaves the key to
    // the layout or leaves it out. It has to be settled before the head is finished, since both
    // the head and the row values depend on it.
    componiChiave_ = false;
    if (!colonneStaging_.contains("chiave_univoca"))
        return;
    // An "extra" field with this name does not count: it goes into the raw record and never
    // becomes a column of the insert.
    for (const CampoLettore &c : std::as_const(campi_))
        if (!c.extra && c.colonna.toLower() == "chiave_univoca")
            return; // the layout fills it itself
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(0, rs,
                              "select chiave_univoca_chiave from chiave_univoca where chiave_univoca_appalto_id=?",
                              {int(req_.appaltoId)}))
        throw Guasto{"chiave univoca dell'appalto non leggibile"};
    // A contract without a row here is no error: its rows are staged without a composed key. Only
    // a query that fails stops the file.
    if (rs.Eof())
        return;
    const QStringList ordini = Trim(rs.Txt("chiave_univoca_chiave")).split(',', Qt::SkipEmptyParts);
    for (const QString &o : ordini) {
        // The stored list holds field order numbers, which are turned into positions in campi_.
        // With fields ordered 1, 2, 3 the list "3,1" gives positions 2 and 0. A number that no
        // field has stays -1, and if several fields share a number the last one wins.
        const int n = Trim(o).toInt();
        int indice = -1;
        for (int i = 0; i < campi_.size(); ++i)
            if (campi_[i].ordine == n)
                indice = i;
        chiaveUnivoca_.append(indice);
    }
    componiChiave_ = !chiaveUnivoca_.isEmpty();
}

// Builds the "insert into ... values" head that the rows of the file share. campiRiga adds the
// values in this same order: layout columns, the seven fixed columns, the composed key, then
// channel and contact. A column added or moved here needs the same change there, or values land in
// the wrong columns.
void LettoreFile::preparaTesta()
{
    fase_ = 3;
    fase_ = 4;
    testa_ = "insert into " + req_.tabella + " (";
    for (const CampoLettore &c : std::as_const(campi_)) {
        fase_ = 5;
        if (c.extra)
            continue;
        fase_ = 6;
        testa_ += c.colonna + ",";
    }
    fase_ = 7;
    // Must come before the test of componiChiave_ below, which it sets.
    caricaChiaveUnivoca();
    testa_ += "lavorazione_id, progressivo, sequenza, codice_ente, indice_file, appalto_id, extra";
    if (componiChiave_)
        testa_ += ", chiave_univoca";
    if (preavviso_) {
        // A layout column whose name holds the notice column's name counts as that column.
        testa_ += " ";
        modalitaInLayout_ = testa_.toLower().contains("modalita_preavviso");
        if (!modalitaInLayout_)
            testa_ += ", modalita_preavviso ";
        contattoInLayout_ = testa_.toLower().contains("contatto_preavviso");
        if (!contattoInLayout_)
            testa_ += ", contatto_preavviso ";
    }
    testa_ += ") values ";
    // These four values are the same for each row of the file, so they are converted once here and
    // reused by campiRiga.
    lavorazioneDb_ = Fuzioni::NUM_DB(req_.lavorazioneId);
    progressivoDb_ = Fuzioni::NUM_DB(QString::number(req_.progressivo));
    fileDb_ = Fuzioni::NUM_DB(QString::number(stato_.idFile));
    appaltoDb_ = Fuzioni::NUM_DB(QString::number(req_.appaltoId));
}

// ---- one record ------------------------------------------------------------------------------------------

void LettoreFile::fineRecord(RecordPronto &rec)
{
    fase_ = 22;
    rec.extra = grezzo_.extra;
    rec.sequenza = stato_.sequenza;
    if (preavviso_) {
        bloccoPreavviso_.Calcola(grezzo_.preavviso, rec.canale, rec.contatto);
        // Two clients deliver the raw contact in a column of the layout: the worked-out one replaces it.
        if (contattoInLayout_ && (cliente_ == "CENTRO_GOSTRA_SERVIZI2017" || cliente_ == "ACQUE_DEL_DORSEDO")) {
            // Only a text column that still holds the raw contact is overwritten, and the
            // comparison uses its first 50 characters. A column with any other content keeps its
            // value.
            const QString grezzo = grezzo_.preavviso.contattoEnte.left(50);
            for (int i = 0; i < campi_.size(); ++i)
                if (campi_[i].colonna.toLower() == "contatto_preavviso" && !campi_[i].numerico &&
                    rec.valori[i].testo == grezzo)
                    rec.valori[i].testo = rec.contatto;
        }
    }
    fase_ = 23;
    // This client's rows bypass the queue, so waiting records are written first to keep the rows
    // in record order.
    if (quattroRighe_) {
        scriviPronti();
        quattroRighe(rec);
        return;
    }
    // A value with attesa of 0 or more is a place in nuoviPdr_ whose supply-point code is not
    // known yet, so the record cannot be written now.
    const bool attende =
        std::any_of(rec.valori.cbegin(), rec.valori.cend(), [](const Valore &v) { return v.attesa >= 0; });
    // Once one record waits, the ones after it queue too, even when they are complete. If record
    // 10 waits and record 11 does not, writing 11 at once would put it in the staging table ahead
    // of 10. The queue is emptied at 500 records, so the codes are resolved in batches.
    if (attende || !pronti_.isEmpty()) {
        pronti_.append(rec);
        if (pronti_.size() >= recordPerRisoluzione)
            scriviPronti();
        return;
    }
    fase_ = 24;
    if (!dest_.RigaCampi(testa_, campiRiga(rec)))
        throw Guasto{dest_.Errore()};
    ++esito_.righeStaging;
}

// Fills the values of one row in the column order of testa_. The result is the shared member
// campiRiga_, emptied at each call, so it must be used before the next call. For records with
// waiting values the codes must have been resolved first, as scriviPronti does.
const CampiRiga &LettoreFile::campiRiga(const RecordPronto &rec)
{
    const auto testoDi = [this](const Valore &v) {
        if (v.attesa < 0)
            return v.testo;
        // A supply point without a code (already reported) is staged as no supply point.
        const QString r = nuoviPdr_.Risultato(v.attesa);
        return Trim(r).isEmpty() ? QString("0") : r;
    };
    CampiRiga &c = campiRiga_;
    c.Svuota();
    for (int i = 0; i < campi_.size(); ++i) {
        const CampoLettore &campo = campi_[i];
        // Skipped here just as in the head, otherwise the values after it would shift by one
        // column.
        if (campo.extra)
            continue;
        if (campo.numerico)
            c.Numero(testoDi(rec.valori[i]));
        else
            c.Testo(testoDi(rec.valori[i]));
    }
    c.Numero(lavorazioneDb_);
    c.Numero(progressivoDb_);
    c.Numero(QString::number(rec.sequenza));
    c.Numero(QString::number(appalto_->ente_id));
    c.Numero(fileDb_);
    c.Numero(appaltoDb_);
    c.Testo(rec.extra);
    if (componiChiave_) {
        QStringList parti;
        // A position of -1 adds an empty part, so the other parts keep their place. With positions
        // 2, -1, 0 and values A, B, C the key is "C||A".
        for (int i : chiaveUnivoca_)
            parti << (i < 0 ? QString() : Trim(testoDi(rec.valori[i])));
        c.Testo(parti.join('|'));
    }
    if (preavviso_) {
        // The same two flags decided whether the head received these columns. When the layout
        // already has the column, its own value was added in the loop above.
        if (!modalitaInLayout_)
            c.Numero(QString::number(rec.canale));
        if (!contattoInLayout_)
            c.Testo(rec.contatto);
    }
    if (main_prg::Debug)
        main_prg::ScriviLog("Query: " + testa_ + c.Tupla());
    return c;
}

// Writes the queue in arrival order. Calling it with nothing queued does nothing, so callers need
// not check.
void LettoreFile::scriviPronti()
{
    if (pronti_.isEmpty())
        return;
    fase_ = 24;
    // All waiting codes are resolved in one step before the first row is composed, because
    // campiRiga reads the results.
    if (nuoviPdr_.InAttesa() > 0 && !nuoviPdr_.Risolvi())
        throw Guasto{"tabella nuovi_pdr non leggibile o non aggiornabile"};
    for (const RecordPronto &rec : std::as_const(pronti_)) {
        if (!dest_.RigaCampi(testa_, campiRiga(rec)))
            throw Guasto{dest_.Errore()};
        ++esito_.righeStaging;
    }
    // The queued records refer to entries of nuoviPdr_ by index, so the queue and the entries are
    // emptied together, and only after the last row is written.
    pronti_.clear();
    nuoviPdr_.Svuota();
}

// Turns one record into four rows. The full insert is composed once, then each row replaces the
// supply point, the meter number and the previous reading in that text. Suffix, reading and
// supply-point number go by the same k: k=1 takes "_1C" and lettura_prec[0], k=4 takes "_2F" and
// lettura_prec[3].
void LettoreFile::quattroRighe(const RecordPronto &rec)
{
    static const char *suffissi[] = {"_1C", "_1F", "_2C", "_2F"};
    const QString base = testa_ + campiRiga(rec).Tupla();
    for (int k = 1; k <= 4; ++k) {
        QString pdr = nuoviPdr_.Ritorna_NuovoPdr(azienda_, grezzo_.chiave_stabile, QString::number(k));
        // Tells a failed lookup, which stops the file, from a lookup that merely found no code,
        // which is staged as "0".
        if (nuoviPdr_.NonRisolto())
            throw Guasto{"tabella nuovi_pdr non leggibile o non aggiornabile"};
        if (Trim(pdr).isEmpty())
            pdr = "0";
        QString q = reimposta_valore_campo_in_query(base, "pdr", pdr, true);
        q = reimposta_valore_campo_in_query(q, "matricola", perVirgolette(grezzo_.codice_id_ui + suffissi[k - 1]),
                                            false);
        q = reimposta_valore_campo_in_query(q, "lettura_precedente_ente", perVirgolette(grezzo_.lettura_prec[k - 1]),
                                            false);
        // The first row keeps the record's own sequence number and the other three advance the
        // file's counter. A record with number 7 yields rows 7, 8, 9 and 10 and leaves the counter
        // at 10, so the numbers do not repeat.
        if (k > 1) {
            ++stato_.sequenza;
            q = reimposta_valore_campo_in_query(q, "sequenza", QString::number(stato_.sequenza), true);
        }
        fase_ = 24;
        if (q.isEmpty())
            throw Guasto{"istruzione non ricomponibile"};
        if (!dest_.Istruzione(q))
            throw Guasto{dest_.Errore()};
        ++esito_.righeStaging;
    }
}

// ---- the end of the file ------------------------------------------------------------------------------------

void LettoreFile::fineFile()
{
    // The order matters. Queued rows go out first, because the location updates select the rows
    // already staged for this file. The archive copy comes before the confirmation, so a failed
    // copy throws while the file is still unconfirmed. The imported-file row is updated only after
    // the confirmation has succeeded.
    fase_ = 25;
    scriviPronti();
    chiudiSorgente();
    if (cliente_ == "DROL")
        istruzioniDrol();
    if (appalto_->file_tipo == 4 || appalto_->file_tipo == 7)
        copiaArchivio();
    dest_.ImpostaAvanzamento(avanzamento_);
    const bool confermato = dest_.ConfermaFile();
    // The progress display is detached before the result is examined, so this also happens when
    // the confirmation failed.
    dest_.ImpostaAvanzamento(nullptr);
    Fuzioni::AggiornaAvanzamento(avanzamento_, 0, 1);
    if (!confermato)
        throw Guasto{dest_.Errore()};
    aggiornaCaricoFile();
}

void LettoreFile::istruzioniDrol()
{
    const QString ente = Fuzioni::NUM_DB(main_prg::ValoreInstallazione("DROL", "ente_locazioni", "6"));
    if (!dest_.Istruzione("delete from locazioni_dettaglio where ente = " + ente))
        throw Guasto{dest_.Errore()};
    // The locations file has the delivery's name with the first two characters replaced:
    // "LE0123.txt" is paired with "UB0123.txt".
    const QString nomeUb = "UB" + req_.nome.mid(2);
    const QString percorso = FileInCartella(req_.percorso, nomeUb);
    QStringList righe;
    if (percorso.isEmpty() || !LeggiRigheAnsi(percorso, righe))
        throw Guasto{"file delle ubicazioni " + nomeUb + " non trovato o non leggibile"};
    QString precedente;
    bool prima = true;
    for (QString r : std::as_const(righe)) {
        // One character replaces one, so the fixed positions read below do not move.
        r.replace('\'', '^');
        const QString chiave = Fuzioni::RiempiCampo(Trim(r.mid(0, 2)), "N", 2) +
                               Fuzioni::RiempiCampo(Trim(r.mid(2, 3)), "N", 3) +
                               Fuzioni::RiempiCampo(Trim(r.mid(5, 9)), "N", 10);
        const QString codice = Trim(r.mid(16, 3));
        const QString descrizione = Trim(r.mid(19, 30));
        // A key's first line inserts the location and the lines right after it with the same key
        // append their description. Only the preceding line is compared, so the lines of one key
        // must stand together.
        const QString sql = prima || chiave != precedente
                                ? "INSERT INTO locazioni_dettaglio (chiave, ubicazione, codice, ente) values (" +
                                      LetteraleStaging(chiave) + "," + LetteraleStaging(descrizione) + "," +
                                      LetteraleStaging(codice) + ", " + ente + ")"
                                : "UPDATE locazioni_dettaglio set ubicazione= CONCAT(ubicazione, ' ', " +
                                      LetteraleStaging(descrizione) + ") where chiave=" + LetteraleStaging(chiave);
        if (!dest_.Istruzione(sql))
            throw Guasto{dest_.Errore()};
        prima = false;
        precedente = chiave;
    }
    // Only this file's rows: other files may have rows in the staging table at the same time.
    const QString t = req_.tabella;
    const QString file = QString::number(stato_.idFile);
    // The three statements depend on their order: chiave_univoca is filled as a temporary join
    // key, used to fetch the location, then blanked. The key has 2+3+10 characters, as in the
    // locations table: extra starting "01", zone 7 and customer 1234 give "010070000001234".
    const QStringList finali = {
        "update " + t +
            " set chiave_univoca = concat(substr(extra,1,2),substr(concat('000',zona), -3),substr(concat('0000000000',"
            "codice_utente),-10)) where indice_file=" +
            file,
        "update " + t + " as le inner join locazioni_dettaglio as ld on le.chiave_univoca = ld.chiave and " +
            Fuzioni::ChiaveValida("le.codice_utente") +
            " set le.extra = "
            "concat(extra, ld.codice), le.ubicazione = ld.ubicazione where le.indice_file=" +
            file,
        "update " + t + " set chiave_univoca = '' where indice_file=" + file};
    for (const QString &sql : finali)
        if (!dest_.Istruzione(sql))
            throw Guasto{dest_.Errore()};
    main_prg::ScriviLog("Caricate nel file SQL anche le righe di insert per le ubicazioni di DROL");
}

void LettoreFile::copiaArchivio()
{
    QDir padre(req_.percorso);
    if (!padre.cdUp())
        throw Guasto{"cartella superiore di " + req_.percorso + " non trovata"};
    const QString nome = appalto_->file_tipo == 4 ? "ARCHIVIO_EXCEL" : "ARCHIVIO_XML";
    QString archivio;
    // An existing folder is accepted whatever the case of its name, so a second one differing only
    // in case is not created beside it.
    for (const QString &d : padre.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (d.compare(nome, Qt::CaseInsensitive) == 0)
            archivio = padre.filePath(d);
    if (archivio.isEmpty()) {
        archivio = padre.filePath(nome);
        if (!padre.mkpath(nome))
            throw Guasto{"impossibile creare la cartella " + archivio};
    }
    const QString copia = QDir(archivio).filePath(req_.nome);
    // A copy of the same name from an earlier import is replaced. If it cannot be removed the file
    // stops here.
    if (QFileInfo::exists(copia) && !QFile::remove(copia))
        throw Guasto{"impossibile sostituire " + copia};
    if (QString perche; !platform::paths::copyFile(percorsoFile_, copia, &perche))
        throw Guasto{"impossibile copiare il file in " + archivio + " [ " + perche + " ]"};
}

void LettoreFile::aggiornaCaricoFile()
{
    fase_ = 26;
    const bool telbu = azienda_ == "TELBU";
    const QString sql = telbu ? "update caricofile set caricofile_righe_intestazione=?, caricofile_localita=? "
                                "where caricofile_id=?"
                              : "update caricofile set caricofile_righe_intestazione=? where caricofile_id=?";
    // The values must follow the order of the question marks in the statement chosen above, with
    // the file id last.
    const QVariantList parametri = telbu ? QVariantList{intestazione_, schema_ + "-" + codice5_, stato_.idFile}
                                         : QVariantList{intestazione_, stato_.idFile};
    if (!MySql::Esegui(1, sql, parametri, "nell'aggiornare il file importato"))
        throw Guasto{"impossibile aggiornare il file importato " + MySql::UltimoErrore};
    if (appalto_->localita_in_nome_file == 1 && (cliente_ == "MURV" || cliente_ == "COMUNI")) {
        fase_ = 27;
        // A name without a blank carries no locality.
        const qsizetype bianco = req_.nome.indexOf(' ');
        if (bianco > 0) {
            // "SAN_ROCCO 2023.txt" gives "SAN ROCCO". The second trim removes blanks that came
            // from underscores at the ends, and a name part made only of underscores saves
            // nothing.
            const QString localita = Trim(Trim(req_.nome.left(bianco)).replace('_', ' '));
            if (!localita.isEmpty())
                salvaLocalita(localita);
        }
    }
}

} // namespace importazione
