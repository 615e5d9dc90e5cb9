/*
 * Holds three separate photo jobs: a renaming that works on a folder alone, and two that start
 * from the readings in the database, one calling a server page per photo and one writing an index.
 * The database jobs take a parameter block filled from the settings and check its work-order list
 * before it enters a statement. The rules for names, addresses and rows sit in small functions
 * apart from the jobs, which do the reading, the writing and the message boxes. Both output files
 * are put in place in one step, after the work that fills them.
 */
#include "tools/service/Foto_Servizio.h"

#include "platform/Http.h"
#include "platform/Paths.h"
#include "shared/files/Rinomine.h"
#include "shared/files/TestoAnsi.h"
#include "shared/foto/Foto_Nomi.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/service/Conteggi_Globali.h"
#include "tools/service/Impostazioni_Servizio.h"
#include "tools/service/Risposta_Pagina.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

namespace servizio {

namespace {

// The column names are lowered so that RigaFotoWib() finds them by its lower-case keys, however
// the table spells them.
QHash<QString, QString> riga(const MySql::Recordset &rs)
{
    QHash<QString, QString> r;
    for (const QString &c : rs.FieldNames())
        r.insert(c.toLower(), rs.Txt(c));
    return r;
}

// On success `lista` holds the text for an "in (...)" condition. On failure the operator has
// already been told, so the callers just return.
bool lavorazioniIntere(const QString &elenco, QString &lista)
{
    if (Fuzioni::ListaIdIntere(elenco.split(','), lista))
        return true;
    main_prg::MostraMessaggio("!", "Dato Errato", "Lavorazioni non valide nelle impostazioni: " + elenco);
    return false;
}

const char *const TitoloOcr = "Foto per OCR";

// The photos the page did not take, and those it was not asked for once the server stopped answering.
QString nonRiuscite(const EsitoFotoOcr &e, int nonChiamate)
{
    QString testo;
    // The count is the full one but at most twenty names follow: 35 refusals show "(35)" and the
    // first twenty, which keeps the box readable.
    if (!e.fallite.isEmpty())
        testo +=
            "\nFoto non accettate (" + QString::number(e.fallite.size()) + "):\n" + e.fallite.mid(0, 20).join("\n");
    if (nonChiamate > 0)
        testo += "\nFoto non chieste al server: " + QString::number(nonChiamate);
    return testo;
}

// Calls the page for each reading, writing into the list the photos it took.
void chiamaPagina(const ParametriFotoOcr &p, MySql::Recordset &rs, QSaveFile &elenco, EsitoFotoOcr &e)
{
    platform::HttpClient http(p.tempi);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nome = NomeFotoOcr(rs.Txt("progressivo"), rs.Txt("sequenza"));
        // Counted before the answer is known, so the call that finds the server silent is
        // included; FotoPerOcr() subtracts this number from the rows read.
        ++e.chiamate;
        const platform::HttpResult r = http.get(IndirizzoFotoOcr(p.pagina, rs.Txt("progressivo"), rs.Txt("sequenza"),
                                                                 main_prg::Azienda, main_prg::Sede_Nome));
        // The list holds only the photos the page took.
        if (!RispostaAccettata(r)) {
            e.fallite << nome + " [" + MotivoRifiuto(r) + "]";
            // A server that does not answer is not asked again for every reading.
            if (r.status == 0)
                break;
            continue;
        }
        e.accettate << nome;
        elenco.write(importazione::AdAnsi(nome + ";" + rs.Txt("lettura") + ";A") + "\r\n");
    }
}

} // namespace

// The third part gives way to the running count, and the parts after it are joined without "_" and
// lose their dashes. "123_45_9_a_b-c.jpg" as the first of its number becomes 123 filled to
// fourteen characters, then "_45_1_abc.jpg".
std::optional<QString> NuovoNomeFoto(const QString &nome, qint64 &precedente, int &conteggio)
{
    const QStringList parti = nome.split('_');
    bool numero = false;
    const qint64 x = parti.value(0).toLongLong(&numero);
    // Leaves before the running count is touched, so a foreign name between two photos of one
    // number does not restart it.
    if (parti.size() < 4 || !numero)
        return std::nullopt;
    // Leading numbers 7, 7, 8 give counts 1, 2, 1. The count restarts whenever the number changes,
    // so names with the same number must arrive one after the other.
    conteggio = x == precedente ? conteggio + 1 : 1;
    precedente = x;
    return Fuzioni::RiempiCampo(parti[0], "N", 14) + "_" + parti[1] + "_" + QString::number(conteggio) + "_" +
           parti.mid(3).join(QString()).remove('-');
}

EsitoNomiFoto ElaboraNomiFoto(const QString &cartella)
{
    EsitoNomiFoto e;
    const QDir dir(cartella);
    // An empty path has to be refused by itself: QDir takes it as the current directory, which
    // exists, and the photos there would be renamed.
    if (cartella.isEmpty() || !dir.exists()) {
        main_prg::MostraMessaggio("#", "Elabora Nomi Foto", "La cartella " + cartella + " non esiste");
        return e;
    }
    qint64 precedente = 0;
    int conteggio = 0;
    QList<std::pair<QString, QString>> coppie;
    // `liberati` holds the names that planned renames give up, `presi` those they take. Since
    // nothing has moved on disk yet, the check below needs both to see the folder as it will be.
    QSet<QString> liberati, presi;
    for (const QString &file : dir.entryList({"*.jpg"}, QDir::Files, QDir::Name)) {
        // Called for every photo, including those then left alone or listed as skipped, so each
        // uses up its number and the later ones keep theirs.
        const auto nuovo = NuovoNomeFoto(file.trimmed(), precedente, conteggio);
        if (!nuovo || *nuovo == file)
            continue;
        // A rename never replaces a file of the new name, nor one an earlier rename takes: that photo
        // is listed instead.
        if ((QFileInfo::exists(dir.filePath(*nuovo)) && !liberati.contains(*nuovo)) || presi.contains(*nuovo)) {
            // The skipped photo keeps its old name, which is not added to `liberati` and so stays
            // closed to the photos after it.
            e.saltate << file + " -> " + *nuovo;
            continue;
        }
        // Only planned here; the renames are done together once every name has been checked.
        coppie.append({dir.filePath(file), dir.filePath(*nuovo)});
        liberati.insert(file);
        presi.insert(*nuovo);
    }
    QString errore;
    if (!Fuzioni::RinominaTutti(coppie, errore)) {
        main_prg::MostraMessaggio("#", "Elabora Nomi Foto", "Nessuna foto è stata rinominata: " + errore);
        return e;
    }
    // Set only after the renames succeeded; after a failure it stays 0, while `saltate` still
    // lists the names found taken.
    e.rinominate = int(coppie.size());
    QString testo = "fatto";
    if (!e.saltate.isEmpty())
        testo += "\nNon rinominate (nome già presente):\n" + e.saltate.mid(0, 20).join("\n");
    main_prg::MostraMessaggio("", "fatto", testo);
    return e;
}

QString NomeFotoOcr(const QString &progressivo, const QString &sequenza)
{
    // The photo number is fixed at 1, like the id_foto that IndirizzoFotoOcr() sends, so the name
    // in the list belongs to the photo asked for.
    return foto::Prefisso(progressivo, sequenza, "1") + ".jpg";
}

QString PaginaFotoOcr(const QString &ftpHost)
{
    QString b = ftpHost.trimmed();
    // "host//" first loses its slashes and becomes "host/ZUX_4/foto_ocr.php". An address that
    // already contains ZUX_4 is taken as it stands, so "host/ZUX_4/" must bring its own final
    // slash. The match is case sensitive.
    if (!b.contains("ZUX_4")) {
        while (b.endsWith('/'))
            b.chop(1);
        b += "/ZUX_4/";
    }
    return b + "foto_ocr.php";
}

QString IndirizzoFotoOcr(const QString &pagina, const QString &progressivo, const QString &sequenza,
                         const QString &azienda, const QString &sede)
{
    return pagina + "?" +
           platform::encodeQuery({{"progressivo", progressivo},
                                  {"sequenza", sequenza},
                                  {"id_foto", "1"},
                                  {"azienda", azienda},
                                  {"sede", sede},
                                  {"log", ""}});
}

ParametriFotoOcr ParametriFotoOcrImpostati()
{
    // The block's initial values are handed over as the defaults of the settings; the page's
    // default is worked out from the server address.
    ParametriFotoOcr p;
    p.lavorazioni = Impostazione("LavorazioniFotoOcr", p.lavorazioni);
    p.pagina = Impostazione("PaginaFotoOcr", PaginaFotoOcr(main_prg::ftp_host));
    // The old workstation wrote c:\_foto_ocr.log.
    p.fileElenco = Impostazione("FileFotoOcr", FileDati("_foto_ocr.log"));
    return p;
}

EsitoFotoOcr FotoPerOcr(const ParametriFotoOcr &p)
{
    // `eseguito` turns true only at the very end, so each early return, a refused confirmation
    // included, reports a run that was not completed.
    EsitoFotoOcr e;
    QString lista;
    if (!lavorazioniIntere(p.lavorazioni, lista))
        return e;
    MySql::Recordset rs;
    // Read before the question, so that the box can tell how many photos would be asked for.
    if (!MySql::Esegui(1, rs,
                       "select progressivo, sequenza, lettura from letture where progressivo in (" + lista +
                           ") and stato = 'SPE' and lettura <> '' and flag_controllata = '3' order by progressivo, "
                           "sequenza",
                       {}, "FotoPerOcr"))
        return e;
    if (!main_prg::MostraMessaggio("?", TitoloOcr,
                                   "Chiedere al server l'OCR della foto 1 di " + QString::number(rs.RecordCount()) +
                                       " letture (" + p.pagina + ")?"))
        return e;
    // The list is opened before the first call, so that a folder it cannot go in calls nothing.
    QSaveFile elenco(p.fileElenco);
    if (!elenco.open(QIODevice::WriteOnly)) {
        main_prg::MostraMessaggio("#", TitoloOcr,
                                  "Impossibile scrivere " + p.fileElenco + ": nessuna foto è stata chiesta al server");
        return e;
    }
    chiamaPagina(p, rs, elenco, e);
    // With 10 readings and a server that falls silent at the fourth, 4 were called and 6 were not
    // asked for.
    const int nonChiamate = rs.RecordCount() - e.chiamate;
    // With no photo taken the list of the last run stays, its new text never committed: it tells what
    // that run sent.
    if (e.accettate.isEmpty() && !e.fallite.isEmpty()) {
        main_prg::MostraMessaggio("#", TitoloOcr,
                                  "Il server non ha accettato nessuna foto: l'elenco " + p.fileElenco +
                                      " resta quello di prima" + nonRiuscite(e, nonChiamate));
        return e;
    }
    // Also reached when the query found no readings: nothing was accepted or refused, and an empty
    // list replaces the previous one.
    if (!platform::paths::commitSaveFile(elenco, "FotoServizio")) {
        // The calls already made cannot be taken back, so the box gives the number of photos the
        // server took that have no line in the list.
        main_prg::MostraMessaggio("#", TitoloOcr,
                                  "Impossibile scrivere " + p.fileElenco + ": le " +
                                      QString::number(e.accettate.size()) +
                                      " foto accettate dal server non vi sono elencate" + nonRiuscite(e, nonChiamate));
        return e;
    }
    // The list is already in place here, holding the accepted photos, but one refusal is enough to
    // leave `eseguito` false.
    if (!e.fallite.isEmpty()) {
        main_prg::MostraMessaggio("#", TitoloOcr,
                                  "Il server ha accettato " + QString::number(e.accettate.size()) + " foto di " +
                                      QString::number(rs.RecordCount()) + ", elencate in " + p.fileElenco +
                                      nonRiuscite(e, nonChiamate));
        return e;
    }
    main_prg::MostraMessaggio("", "", "FINITO");
    e.eseguito = true;
    return e;
}

QString NomeFotoWib(const QString &codiceUtente, const QString &dataLettura, const QString &oraLettura, int k)
{
    // The date is cut by position and must be written dd/mm/yyyy: "31/12/2001" gives "20011231".
    // With time "10:20:30" and k = 2 the name ends in "200112311020302.jpg".
    return Fuzioni::RiempiCampo(codiceUtente, "N", 9) + dataLettura.mid(6, 4) + dataLettura.mid(3, 2) +
           dataLettura.left(2) + QString(oraLettura).remove(':') + QString::number(k) + ".jpg";
}

QStringList RigaFotoWib(const QHash<QString, QString> &l)
{
    QStringList foto;
    // A photo whose flag is not "1" still adds an empty cell, so FOTO2 and FOTO3 stay under their
    // headings.
    for (int k = 1; k <= 3; ++k)
        foto << (l.value("flag_foto_" + QString::number(k)).trimmed() == "1"
                     ? NomeFotoWib(l.value("codice_utente"), l.value("data_lettura"), l.value("ora_lettura"), k)
                     : QString());
    const QString lat = l.value("latitudine"), lon = l.value("longitudine");
    // A text test, not a numeric one: "-1" found anywhere in either coordinate blanks both cells.
    const bool senzaPosizione = lat.contains("-1") || lon.contains("-1");
    // The CODICE_UTENTE cell comes from characters 41 to 70 of extra, trimmed, and not from
    // codice_utente, which only goes into the photo names. An extra of forty characters or fewer
    // leaves the cell empty. Four cells here, three photos and two coordinates make the nine of
    // the heading row in FotoWib().
    QStringList r{l.value("extra").mid(40, 30).trimmed(), l.value("utente"), l.value("comune"),
                  l.value("data_lettura")};
    r << foto << (senzaPosizione ? QString() : lat) << (senzaPosizione ? QString() : lon);
    // Taken by reference, so the cells are changed in place, after the row is complete and before
    // the caller joins it with semicolons.
    for (QString &c : r)
        c = ValoreSenzaSeparatori(c);
    return r;
}

ParametriFotoWib ParametriFotoWibImpostati()
{
    ParametriFotoWib p;
    p.ente = Impostazione("EnteFotoWib", p.ente);
    p.lavorazioni = Impostazione("LavorazioniFotoWib", p.lavorazioni);
    // The old workstation wrote c:\foto_wib_xz.csv.
    p.file = Impostazione("FileFotoWib", FileDati("foto_wib_xz.csv"));
    return p;
}

int FotoWib(const ParametriFotoWib &p)
{
    QString lista;
    bool ente = false;
    // Only the success flag matters here; the number is converted again where it is bound to the
    // statement.
    p.ente.trimmed().toLongLong(&ente);
    if (!lavorazioniIntere(p.lavorazioni, lista))
        return -1;
    if (!ente) {
        main_prg::MostraMessaggio("!", "Dato Errato", "Ente non valido nelle impostazioni: " + p.ente);
        return -1;
    }
    QList<QStringList> righe{
        {"CODICE_UTENTE", "UTENTE", "COMUNE", "DATA", "FOTO1", "FOTO2", "FOTO3", "LATITUDINE", "LONGITUDINE"}};
    MySql::Recordset rs;
    // A failed read writes no file of headers alone: the database's box told it.
    if (!MySql::Esegui(
            1, rs, "select * from letture where codice_ente = ? and stato = 'SPE' and progressivo in (" + lista + ")",
            {p.ente.trimmed().toLongLong()}, "FotoWib"))
        return -1;
    for (; !rs.Eof(); rs.MoveNext())
        righe << RigaFotoWib(riga(rs));
    QByteArray testo;
    for (const QStringList &r : righe)
        testo += importazione::AdAnsi(r.join(';')) + "\r";
    // The text is complete in memory before the file is touched, so a failed read has already
    // returned and left the earlier index alone.
    if (!platform::paths::writeWholeFile(p.file, testo, "FotoServizio")) {
        main_prg::MostraMessaggio("#", "FOTO WIB", "Impossibile scrivere " + p.file);
        return -1;
    }
    main_prg::MostraMessaggio("", "", "FINITO");
    // Three readings return 4, and none return 1 with a file that holds just the headings; -1
    // therefore cannot be mistaken for an empty index.
    return int(righe.size());
}

} // namespace servizio
