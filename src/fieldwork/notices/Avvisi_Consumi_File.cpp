#include "fieldwork/notices/Avvisi_Consumi_File.h"

#include "platform/Paths.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/files/TestoAnsi.h"
#include "startup/MySql.h"
#include "startup/MySql_Atteso.h"
#include "startup/main_prg_Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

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

// Inserts a block of lines in one statement; when the database refuses it, each line alone, so
// that only the lines it refuses stay out.
bool inserisciBlocco(const QList<RigaEsaminata> &righe, const QList<int> &numeri, const QString &oggi,
                     EsitoCaricamento &e)
{
    QVariantList valori;
    const QString sql = istruzioneInsert(righe, valori, oggi);
    const MySql::ErroreAtteso atteso(1); // a refused line stays out, reported; the load goes on
    if (MySql::Esegui(1, sql, valori, Contesto)) {
        e.inserite += MySql::RigheModificate;
        return true;
    }
    if (righe.size() == 1) {
        e.rifiutate << Rifiuto{numeri.first(), MySql::UltimoErrore};
        main_prg::ScriviLog("ERRORE inserimento record in tabella: avvisi_consumi_anomali, riga " +
                            QString::number(numeri.first()) + ": " + MySql::UltimoErrore);
        return true;
    }
    for (int i = 0; i < righe.size(); ++i)
        inserisciBlocco({righe[i]}, {numeri[i]}, oggi, e);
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

EsitoCaricamento CaricaFile(const Cartelle &c, const QString &nome, const QDate &oggi)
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
    auto interrotto = [&](const QString &testo) {
        EsitoCaricamento i;
        static_cast<esiti::Esito &>(i) = esiti::Esito::Errore("#", TitoloCaricamento, testo);
        i.stato = EsitoCaricamento::Stato::Interrotto;
        return i;
    };
    QStringList righe;
    if (!importazione::LeggiRigheAnsi(percorso, righe))
        return interrotto("Il file " + percorso + " non si può leggere");
    QStringList scartate;
    QList<RigaEsaminata> buone;
    QList<int> numeri;
    for (int i = 1; i < righe.size(); ++i) {
        RigaEsaminata r = EsaminaRiga(righe[i]);
        if (r.tipo == Riga::Scartata) {
            scartate << righe[i];
            if (scartate.size() > MassimoScartate)
                return interrotto("Il file ha più di " + QString::number(MassimoScartate) +
                                  " righe senza modalità di preavviso o contatto: nessuna riga è stata caricata");
        } else if (r.tipo == Riga::Rifiutata) {
            e.rifiutate << Rifiuto{i + 1, r.motivo};
        } else if (r.tipo == Riga::Buona) {
            buone << std::move(r);
            numeri << i + 1;
        }
    }
    if (!scartate.isEmpty()) {
        e.fileScartati = c.scartati + NomeScartati(nome);
        if (!scriviScartati(e.fileScartati, scartate))
            return interrotto("Il file degli scartati " + e.fileScartati +
                              " non si può scrivere: nessuna riga è stata caricata");
    }
    e.scartate = int(scartate.size());
    const QList<Rifiuto> rifiutatePrima = e.rifiutate;
    const QString data = oggi.toString("dd/MM/yyyy");
    const bool ok = MySql::InTransazione(1, [&] {
        e.inserite = 0;
        e.rifiutate = rifiutatePrima;
        for (qsizetype i = 0; i < buone.size(); i += RighePerInsert)
            inserisciBlocco(buone.mid(i, RighePerInsert), numeri.mid(i, RighePerInsert), data, e);
        if (PrimaDelCommit)
            PrimaDelCommit();
        return true;
    });
    if (!ok)
        return interrotto("Il caricamento non è stato registrato, nessuna riga è stata caricata [ " +
                          MySql::UltimoErrore + " ]");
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

bool ArchiviaFile(const Cartelle &c, const QString &nome, const QDateTime &quando)
{
    const QString percorso = c.arrivo + nome;
    if (!Fuzioni::CreaZip(QStringList{percorso}, c.archivio + NomeArchivio(nome, quando)))
        return false;
    return QFile::remove(percorso);
}

} // namespace avvisi_consumi
