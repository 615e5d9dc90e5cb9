#include "fieldwork/notices/Avvisi_Consumi_File.h"

#include "platform/Failures.h"
#include "platform/Paths.h"
#include "platform/Zip.h"
#include "shared/files/File_Da_Parte.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/files/TestoAnsi.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <optional>

namespace avvisi_consumi {

namespace {

const QString TitoloControllo = QStringLiteral("Errore controllo file degli utenti con consumi anomali");
const QString TitoloCaricamento = QStringLiteral("Errore nel caricamento del file degli utenti con consumi anomali.");
const QString Contesto = QStringLiteral("nel caricamento avvisi_consumi_anomali");

// The columns of a line's fields, in field order; the numbers are written as numbers.
struct Colonna {
    const char *nome;
    bool numero;
};
const Colonna Colonne[] = {
    {"nome_ditta", false},
    {"nome_sede", false},
    {"nome_file", false},
    {"lavorazione_id", true},
    {"sequenza", true},
    {"pdr", true},
    {"codice_utente", true},
    {"matricola", false},
    {"utente", false},
    {"indirizzo", false},
    {"civico", false},
    {"barrato", false},
    {"localita", false},
    {"comune", false},
    {"segn1", false},
    {"lettura", false},
    {"data_lettura", false},
    {"lettura_precedente_ente", false},
    {"data_lettura_precedente_ente", false},
    {"modalita_preavviso", true},
    {"contatto_preavviso", false},
    {"consumo", false},
    {"base_di_computo", false},
};
constexpr int CampiMinimi = 22;
// The first state, by its place in the list of states.
const QString StatoIniziale = QStringLiteral("NULL");

QString conBarra(QString p)
{
    p = QDir::fromNativeSeparators(p);
    return p.endsWith('/') ? p : p + '/';
}

bool creaCartella(const QString &percorso)
{
    return QDir().mkpath(percorso);
}

QString istruzioneInsert(const QList<RigaEsaminata> &righe, QVariantList &valori, const QString &oggi)
{
    QStringList nomi;
    for (const Colonna &c : Colonne)
        nomi << QString::fromLatin1(c.nome);
    nomi << "stato"
         << "data_importazione";
    QStringList tuple;
    for (const RigaEsaminata &r : righe) {
        QStringList segni(CampiMinimi, QStringLiteral("?"));
        // A line without the route keeps the column's default.
        segni << (r.conGiro ? QStringLiteral("?") : QStringLiteral("DEFAULT")) << "?"
              << "?";
        valori << r.valori << StatoIniziale << oggi;
        tuple << "(" + segni.join(", ") + ")";
    }
    return "insert into avvisi_consumi_anomali (" + nomi.join(", ") + ") values " + tuple.join(", ");
}

// A line's notice, as the table's unique key compares it (case and trailing blanks aside).
QString chiave(const RigaEsaminata &r)
{
    QString sede = r.valori[1].toString().toCaseFolded();
    while (sede.endsWith(' '))
        sede.chop(1);
    return r.valori[3].toString() + '|' + r.valori[4].toString() + '|' + sede;
}

// The lines of a block whose notice (work order, sequence, branch) the table already holds, by their
// place in the block; read locking them, so that another workstation's load of the same notices
// waits for this one's commit. Nothing when the read failed.
std::optional<QSet<int>> giaPresenti(const QList<RigaEsaminata> &righe)
{
    QStringList tuple;
    QVariantList valori;
    for (int i = 0; i < righe.size(); ++i) {
        tuple << QStringLiteral("select ? n, ? l, ? s, ? d");
        valori << i << righe[i].valori[3] << righe[i].valori[4] << righe[i].valori[1];
    }
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select t.n from (" + tuple.join(" union all ") +
                           ") t join avvisi_consumi_anomali a on a.lavorazione_id=t.l and a.sequenza=t.s and "
                           "a.nome_sede=t.d for update",
                       valori, Contesto))
        return std::nullopt;
    QSet<int> presenti;
    for (; !rs.Eof(); rs.MoveNext())
        presenti.insert(rs.Field("n").toInt());
    return presenti;
}

// Inserts a block of lines in one statement; a line whose notice is already held (in the table, or
// earlier in the file) is refused and stays out. False when a statement failed.
bool inserisciBlocco(const QList<RigaEsaminata> &righe, const QList<int> &numeri, const QString &oggi,
                     QSet<QString> &viste, EsitoCaricamento &e)
{
    const std::optional<QSet<int>> presenti = giaPresenti(righe);
    if (!presenti)
        return false;
    QList<RigaEsaminata> nuove;
    for (int i = 0; i < righe.size(); ++i) {
        const QString k = chiave(righe[i]);
        if (presenti->contains(i) || viste.contains(k)) {
            e.rifiutate << Rifiuto{numeri[i], "l'avviso della lavorazione " + righe[i].valori[3].toString() +
                                                  ", sequenza " + righe[i].valori[4].toString() + ", sede " +
                                                  righe[i].valori[1].toString() + " è già caricato"};
            continue;
        }
        viste.insert(k);
        nuove << righe[i];
    }
    if (nuove.isEmpty())
        return true;
    QVariantList valori;
    if (!MySql::Esegui(1, istruzioneInsert(nuove, valori, oggi), valori, Contesto))
        return false;
    e.inserite += MySql::RigheModificate;
    return true;
}

bool scriviScartati(const QString &percorso, const QStringList &righe)
{
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const QString &r : righe)
        f.write(importazione::AdAnsi(r) + "\r\n");
    return Fuzioni::ConfermaSalvataggio(f);
}

EsitoCaricamento interrotto(const QString &testo, EsitoCaricamento::Stato stato = EsitoCaricamento::Stato::Interrotto)
{
    EsitoCaricamento i;
    static_cast<esiti::Esito &>(i) = esiti::Esito::Errore("#", TitoloCaricamento, testo);
    i.stato = stato;
    return i;
}

// What the lines of a file are, the header aside.
struct Contenuto {
    QByteArray byte; // the file as it was read, for its archive
    QStringList scartate;
    QList<RigaEsaminata> buone;
    QList<int> numeri; // of the good lines, in the file (the header is line 1)
    QList<Rifiuto> rifiutate;
};

// Reads and sorts the lines of the file; the reason when it cannot be loaded.
QString esamina(const QString &percorso, Contenuto &c)
{
    const QString illeggibile = "Il file " + percorso + " non si può leggere";
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return illeggibile;
    c.byte = f.readAll();
    QStringList righe;
    if (f.error() != QFileDevice::NoError || !importazione::LeggiRigheAnsi(percorso, righe))
        return illeggibile;
    for (int i = 1; i < righe.size(); ++i) {
        RigaEsaminata r = EsaminaRiga(righe[i]);
        if (r.tipo == Riga::Scartata) {
            c.scartate << righe[i];
            if (c.scartate.size() > MassimoScartate)
                return "Il file ha più di " + QString::number(MassimoScartate) +
                       " righe senza modalità di preavviso o contatto: nessuna riga è stata caricata";
        } else if (r.tipo == Riga::Rifiutata) {
            c.rifiutate << Rifiuto{i + 1, r.motivo};
        } else if (r.tipo == Riga::Buona) {
            c.buone << std::move(r);
            c.numeri << i + 1;
        }
    }
    return {};
}

// The good lines inserted, block by block; false when a statement failed.
bool registra(const Contenuto &c, const QString &oggi, EsitoCaricamento &e)
{
    QSet<QString> viste;
    for (qsizetype i = 0; i < c.buone.size(); i += RighePerInsert)
        if (!inserisciBlocco(c.buone.mid(i, RighePerInsert), c.numeri.mid(i, RighePerInsert), oggi, viste, e))
            return false;
    return true;
}

// The load's zip and rejects file, made before its commit, the earlier rejects file kept aside;
// false (and `guasto` the box's text) when one cannot be written.
bool archivia(const QString &percorso, const Contenuto &c, const EsitoCaricamento &e, Fuzioni::FileDaParte &scartati,
              QString &guasto)
{
    const QString nome = QFileInfo(percorso).fileName();
    // The bytes that were loaded, even when another workstation's load of the file took it away.
    platform::ZipWriter zip(e.archivio);
    zip.setStoreFolderNames(false);
    if (!zip.addData(nome, c.byte) || !zip.write()) {
        main_prg::ScriviLog("### Errore nell'archiviare il file " + percorso + " [ " + zip.errorString() + " ]");
        guasto = "Errore archiviazione file : " + nome + " in " + QDir::toNativeSeparators(e.archivio) +
                 ": nessuna riga è stata caricata, il file resta nella cartella [ " + zip.errorString() + " ]";
        return false;
    }
    // Without lines set aside this load leaves the rejects file alone, but one kept by a load that did
    // not stand still goes back.
    QString errore;
    const bool scritti = e.fileScartati.isEmpty()
                             ? scartati.Recupera(errore)
                             : scartati.MettiDaParte(errore) && scriviScartati(e.fileScartati, c.scartate);
    if (!scritti) {
        guasto = "Il file degli scartati " + scartati.Percorso() +
                 " non si può scrivere: nessuna riga è stata caricata, il file resta nella cartella";
        return false;
    }
    if (!e.fileScartati.isEmpty())
        scartati.Scritto();
    if (PrimaDelCommit)
        PrimaDelCommit();
    return true;
}

// A load that did not commit: its zip goes, the rejects file is as it was. False when the rejects
// file could not be put back.
bool rimetti(const EsitoCaricamento &e, Fuzioni::FileDaParte &scartati)
{
    QFile::remove(e.archivio);
    QString errore;
    if (scartati.Rimetti(errore))
        return true;
    main_prg::ScriviLog("### Errore il file degli scartati " + scartati.Percorso() +
                        " non si può rimettere com'era [ " + errore + " ]");
    return false;
}

} // namespace

const QString Intestazione22 =
    QStringLiteral("Nome_Ditta;Nome_Sede;Nome_File;Lavorazione;Sequenza;Pdr;Codice_Utente;Matricola;Utente;Indirizzo;"
                   "Civico;Barrato;Localita;Comune;Segn1;lettura;data_lettura;lettura_precedente_ente;data_lettura_"
                   "precedente_ente;Modalita_preavviso;Contatto_preavviso;Consumo");
const QString Intestazione23 = Intestazione22 + QStringLiteral(";Giro");

Cartelle CartelleAvvisi(const QString &dirPrg)
{
    Cartelle c;
    c.arrivo = conBarra(dirPrg) + "AVVISI/";
    c.archivio = c.arrivo + "BACKUP/";
    c.scartati = c.arrivo + "Scartati/";
    c.backupScartati = c.scartati + "Backup/";
    return c;
}

bool PreparaCartelle(const Cartelle &c)
{
    return creaCartella(c.arrivo) && creaCartella(c.archivio);
}

QStringList FileInArrivo(const QString &arrivo)
{
    QStringList nomi;
    for (const QString &n : QDir(arrivo).entryList({"*.csv"}, QDir::Files, QDir::Name)) {
        const QString t = n.trimmed();
        if (!t.isEmpty())
            nomi << t;
    }
    return nomi;
}

EsitoSpostamento SpostaInArrivo(const QString &percorso, const QString &arrivo)
{
    EsitoSpostamento e;
    const QFileInfo origine(percorso);
    e.destinazione = conBarra(arrivo) + origine.fileName();
    const QFileInfo destinazione(e.destinazione);
    const QString titolo = QStringLiteral("Aggiungi file da caricare da altro percorso");
    // Copying a file onto itself and deleting "the old one" would leave no copy at all.
    if (destinazione.exists() && origine.canonicalFilePath() == destinazione.canonicalFilePath()) {
        e.giaInArrivo = true;
        return e;
    }
    if (destinazione.exists()) {
        static_cast<esiti::Esito &>(e) =
            esiti::Esito::Errore("!", titolo,
                                 "Nella cartella " + arrivo + " c'è già un file di nome " + origine.fileName() +
                                     ": il file non è stato spostato");
        return e;
    }
    if (!platform::paths::copyFile(percorso, e.destinazione)) {
        static_cast<esiti::Esito &>(e) =
            esiti::Esito::Errore("#", titolo, "Il file " + percorso + " non è stato copiato in " + arrivo);
        return e;
    }
    if (!QFile::remove(percorso))
        static_cast<esiti::Esito &>(e) = esiti::Esito::Errore(
            "!", titolo, "Il file è stato copiato in " + arrivo + " ma non è stato cancellato da " + percorso);
    return e;
}

QString NomeScartati(const QString &nome)
{
    return QString(nome).replace("REPORT_", "SCARTATI_");
}

QString NomeArchivio(const QString &nome, const QDateTime &quando)
{
    return quando.toString("yyyyMMdd_HHmmss") + "_" + nome.left(nome.size() - 4) + ".zip";
}

esiti::Esito ControllaFile(const QString &percorso)
{
    if (!percorso.toLower().endsWith("csv"))
        return esiti::Esito::Errore("!", TitoloControllo,
                                    "Il formato del file: " + percorso + " non è valido, dev'essere un csv!");
    importazione::LettoreRigheAnsi lettore;
    QString prima;
    if (!lettore.Apri(percorso) || !lettore.Prossima(prima) || (prima != Intestazione22 && prima != Intestazione23))
        return esiti::Esito::Errore("!", TitoloControllo + ".", "Il file: " + percorso + " non è valido!");
    return esiti::Esito::Riuscito();
}

RigaEsaminata EsaminaRiga(const QString &riga)
{
    static const QRegularExpression intero("^[+-]?[0-9]{1,18}$");
    RigaEsaminata r;
    const QStringList campi = riga.split(';');
    if (campi.size() < CampiMinimi)
        return r;
    const QString modalita = campi[19].trimmed();
    if (modalita.isEmpty() || modalita == u"0" || campi[20].trimmed().isEmpty()) {
        r.tipo = Riga::Scartata;
        return r;
    }
    r.conGiro = campi.size() > CampiMinimi;
    const int n = r.conGiro ? CampiMinimi + 1 : CampiMinimi;
    for (int i = 0; i < n; ++i) {
        if (!Colonne[i].numero) {
            r.valori << campi[i];
            continue;
        }
        const QString t = campi[i].trimmed();
        if (!intero.match(t).hasMatch()) {
            r.tipo = Riga::Rifiutata;
            r.valori.clear();
            r.motivo = "il campo " + QString::fromLatin1(Colonne[i].nome) + " non è un numero: \"" + t + "\"";
            return r;
        }
        r.valori << t.toLongLong();
    }
    r.tipo = Riga::Buona;
    return r;
}

EsitoCaricamento CaricaFile(const Cartelle &c, const QString &nome, const QDateTime &quando,
                            const std::function<void()> &righeRegistrate)
{
    EsitoCaricamento e;
    creaCartella(c.scartati);
    creaCartella(c.backupScartati);
    const QString percorso = c.arrivo + nome;
    // A refused file is not loaded and stays where it is.
    const esiti::Esito controllo =
        QFileInfo::exists(percorso)
            ? ControllaFile(percorso)
            : esiti::Esito::Errore("!", TitoloControllo, "Il file: " + percorso + " non esiste!");
    if (!controllo.ok) {
        static_cast<esiti::Esito &>(e) = controllo;
        e.stato = EsitoCaricamento::Stato::FileRifiutato;
        return e;
    }
    Contenuto righe;
    if (const QString errore = esamina(percorso, righe); !errore.isEmpty())
        return interrotto(errore);
    e.scartate = int(righe.scartate.size());
    if (!righe.scartate.isEmpty())
        e.fileScartati = c.scartati + NomeScartati(nome);
    e.archivio = c.archivio + NomeArchivio(nome, quando);
    // Named whether or not this load sets lines aside: a copy an earlier load kept goes back all the same.
    Fuzioni::FileDaParte scartati(c.scartati + NomeScartati(nome));
    QString guasto;
    const bool ok = MySql::InTransazione(1, [&] {
        e.inserite = 0;
        e.rifiutate = righe.rifiutate;
        guasto.clear();
        if (!registra(righe, quando.date().toString("dd/MM/yyyy"), e))
            return false;
        if (righeRegistrate)
            righeRegistrate();
        return archivia(percorso, righe, e, scartati, guasto);
    });
    if (!ok) {
        QString testo = guasto.isEmpty() ? "Il caricamento non è stato registrato, nessuna riga è stata caricata [ " +
                                               MySql::UltimoErrore + " ]"
                                         : guasto;
        if (!rimetti(e, scartati))
            testo += "\nIl file degli scartati " + scartati.Percorso() + " non si può rimettere com'era: " +
                     (QFileInfo::exists(scartati.Tenuto())
                          ? "contiene gli scartati di questo caricamento non registrato; quelli di prima sono in " +
                                scartati.Tenuto() + " e tornano al loro posto al prossimo caricamento del file"
                          : QStringLiteral("contiene gli scartati di questo caricamento non registrato"));
        return interrotto(testo, EsitoCaricamento::Stato::NonRegistrato);
    }
    // Committed: the file is loaded and archived; left in the incoming folder, its notices are held.
    QString perche;
    {
        // The window tells a file left behind, in one box closing the load.
        const platform::failures::Expected detto;
        // The earlier rejects go while the loaded file still waits: a program killed in between leaves
        // a kept copy that the next load puts back, and that load, of this same file, writes these
        // rejects again.
        QString errore;
        if (!scartati.Conferma(errore)) {
            e.scartatiPrecedenti = scartati.Tenuto();
            main_prg::ScriviLog("### Errore la copia degli scartati precedenti " + e.scartatiPrecedenti +
                                " non si può togliere [ " + errore + " ]");
        }
        e.restaInArrivo = QFileInfo::exists(percorso) && !platform::paths::removeFile(percorso, &perche);
    }
    if (e.restaInArrivo)
        main_prg::ScriviLog("### Errore il file " + percorso +
                            " caricato e archiviato non si può togliere dalla cartella [ " + perche + " ]");
    std::sort(e.rifiutate.begin(), e.rifiutate.end(),
              [](const Rifiuto &a, const Rifiuto &b) { return a.riga < b.riga; });
    return e;
}

QString TestoRifiutate(const QList<Rifiuto> &rifiutate)
{
    constexpr int Mostrate = 10;
    QString t = "Righe del file non caricate: " + QString::number(rifiutate.size());
    for (int i = 0; i < rifiutate.size() && i < Mostrate; ++i)
        t += "\nriga " + QString::number(rifiutate[i].riga) + ": " + rifiutate[i].motivo;
    if (rifiutate.size() > Mostrate)
        t += "\n...";
    return t;
}

} // namespace avvisi_consumi
