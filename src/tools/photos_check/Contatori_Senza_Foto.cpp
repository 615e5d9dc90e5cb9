/*
 * Finds the readings that flag photos 1 to 3 without a stored picture and marks them. One route
 * asks the database in a single query; the other reads the flagged readings, fetches a web page of
 * file names for each and strikes out the photos listed there. Both collect sequence numbers first
 * and pass them to one shared update at the end, so a failed first read changes nothing. The
 * outcome then goes to a common closing step that shows the error or the count.
 */
#include "tools/photos_check/Contatori_Senza_Foto.h"

#include "platform/Http.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/foto/Foto_Indirizzi.h"
#include "shared/foto/Foto_Nomi.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"
#include "startup/PaginaWeb.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QRegularExpression>

namespace senza_foto {

namespace {

const QString Contesto = QStringLiteral("nel controllo dei contatori senza foto");

// `passo` tells where the work stopped: 1 while reading the flagged rows, 10 while marking them.
EsitoSenzaFoto errore(int passo, const QString &descrizione)
{
    EsitoSenzaFoto e;
    static_cast<esiti::Esito &>(e) = esiti::Esito::Errore(
        "#", "Errore", "Errore imprevisto [ " + QString::number(passo) + " ] [ " + descrizione + " ]");
    return e;
}

// A flagged photo n of the reading with no row of that number in the photo table.
QString mancante(int n)
{
    // Relies on the alias l in the enclosing query. For n = 2 it tests l.flag_foto_2 and looks for
    // a row with id_foto = 2.
    const QString f = "l.flag_foto_" + QString::number(n);
    return "(" + f +
           " = 1 and not exists (select 1 from foto f where f.lavorazione_id = l.lavorazione_id and "
           "f.sequenza = l.sequenza and f.id_foto = " +
           QString::number(n) + "))";
}

// The one statement that marks the readings found; nothing when there are none.
bool marca(const QString &idLavorazione, const QStringList &sequenze)
{
    // An empty list would produce "in ()", which MySQL rejects, so nothing to mark counts as
    // success.
    if (sequenze.isEmpty())
        return true;
    // Values must follow the order of the placeholders, the work order first. Three sequences give
    // "?,?,?" and four values.
    QVariantList valori{idLavorazione.toLongLong()};
    QStringList segnaposti;
    for (const QString &s : sequenze) {
        valori << s.toLongLong();
        segnaposti << "?";
    }
    // The mark replaces whatever flag_controllata held before.
    return MySql::Esegui(1,
                         "update letture set flag_controllata = '5' where lavorazione_id = ? and sequenza in (" +
                             segnaposti.join(',') + ")",
                         valori, Contesto);
}

struct Flaggata {
    QString sequenza;
    // Index 0 is photo 1. True means flagged and not yet found in the store; SuFtp clears an entry
    // when the page lists that photo.
    bool foto[3] = {false, false, false};
};

// The readings are read whole before the first page is asked for: no read stays open meanwhile.
bool flaggate(const QString &idLavorazione, QList<Flaggata> &righe)
{
    return MySql::LeggiAvanti(1,
                              "select sequenza, flag_foto_1, flag_foto_2, flag_foto_3 from letture where "
                              "lavorazione_id = ? and (flag_foto_1 = 1 or flag_foto_2 = 1 or flag_foto_3 = 1) "
                              "order by sequenza",
                              {idLavorazione.toLongLong()}, Contesto, [&righe](MySql::Recordset &rs) {
                                  for (; !rs.Eof(); rs.MoveNext()) {
                                      Flaggata f;
                                      f.sequenza = rs.TxtNum(0);
                                      // Column 0 is the sequence, so the flag of index n sits in
                                      // column n + 1.
                                      for (int n = 0; n < 3; ++n)
                                          f.foto[n] = rs.TxtNum(n + 1) == u"1";
                                      righe << f;
                                  }
                                  return true;
                              });
}

} // namespace

EsitoSenzaFoto SuTabella(const QString &idLavorazione)
{
    Fuzioni::CursoreAttesa(false);
    MySql::Recordset rs;
    const bool letto = MySql::Esegui(1, rs,
                                     "select l.sequenza from letture l where l.lavorazione_id = ? and (" + mancante(1) +
                                         " or " + mancante(2) + " or " + mancante(3) + ") order by l.sequenza",
                                     {idLavorazione.toLongLong()}, Contesto);
    // Comes before the test of the result so that the cursor call is paired on failure too.
    Fuzioni::CursoreAttesa(true);
    if (!letto)
        return errore(1, MySql::UltimoErrore);
    EsitoSenzaFoto e;
    for (; !rs.Eof(); rs.MoveNext())
        e.sequenze << rs.TxtNum("sequenza");
    if (!marca(idLavorazione, e.sequenze))
        return errore(10, MySql::UltimoErrore);
    // Counts readings here, whereas SuFtp counts photos: one reading without photos 1 and 3 adds 1
    // on this route and 2 on the other.
    e.contatori = int(e.sequenze.size());
    return e;
}

// `ftpDir` is joined as it stands, so it must already end with its separator. The two values are
// encoded so that characters such as "&" cannot split the query.
QString IndirizzoElenco(const QString &ftpDir, const QString &cartella, const QString &modello)
{
    return ftpDir + "get_foto_ftp_from_path_and_pattern.php?percorso=" + platform::encodeQueryValue(cartella) +
           "&pattern=" + platform::encodeQueryValue(modello);
}

// The answer is one text with names separated by "|". With the prefix "000123_000045_", the name
// "000123_000045_2_a.jpg" gives 2, while "000123_000045_2.jpg" is skipped because its third field
// is "2.jpg". Repeated numbers stay in the list.
QList<int> NumeriFotoElencati(const QString &risposta, const QString &modello)
{
    static const QRegularExpression numero(QStringLiteral("^[0-9]{1,3}$"));
    QList<int> numeri;
    for (const QString &voce : risposta.split('|')) {
        const QString nome = voce.trimmed();
        // Every name begins with an empty prefix, so an empty `modello` is made to match none.
        if (modello.isEmpty() || !nome.startsWith(modello, Qt::CaseInsensitive))
            continue;
        const QString campo = nome.section('_', 2, 2);
        // Three digits allow up to 999, hence the separate limit of 255.
        if (!numero.match(campo).hasMatch() || campo.toInt() > 255)
            continue;
        numeri << campo.toInt();
    }
    return numeri;
}

EsitoSenzaFoto SuFtp(const QString &idLavorazione, const QString &numeroLavorazione, const QString &ftpDir,
                     Fuzioni::Avanzamento *avanzamento)
{
    QList<Flaggata> righe;
    if (!flaggate(idLavorazione, righe))
        return errore(1, MySql::UltimoErrore);
    // A work order without flagged photos ends with a notice instead of a count of zero, and no
    // page is requested.
    if (righe.isEmpty()) {
        EsitoSenzaFoto e;
        static_cast<esiti::Esito &>(e) =
            esiti::Esito::Errore("!", "No Dati", "Nessuna lettura della lavorazione selezionata possiede delle foto");
        return e;
    }
    EsitoSenzaFoto e;
    Fuzioni::AvanzamentoCadenzato barra(avanzamento);
    for (int i = 0; i < righe.size(); ++i) {
        barra.Aggiorna(i, int(righe.size()));
        Flaggata &r = righe[i];
        // The closing "_" keeps out names whose second field merely begins with the same digits.
        const QString modello = foto::Sei(numeroLavorazione) + "_" + foto::Sei(r.sequenza) + "_";
        const QString indirizzo =
            IndirizzoElenco(ftpDir, Fuzioni::GeneraPercorsoFtp(numeroLavorazione, r.sequenza), modello);
        const platform::HttpResult pagina = MySql::LeggiPaginaWeb(indirizzo, foto::TempoMassimoMs);
        if (!pagina.ok) {
            // Not knowing is not missing: the reading stays as it was.
            ++e.nonControllate;
            main_prg::ScriviLog("### Contatori senza foto: elenco delle foto non letto [ " + indirizzo + " ] [ " +
                                pagina.error + " ]");
            continue;
        }
        // The list may hold numbers from 0 to 255, so the range test also protects the array of
        // three. A listed photo that was not flagged changes nothing.
        for (const int n : NumeriFotoElencati(pagina.innerBodyText(), modello))
            if (n >= 1 && n <= 3)
                r.foto[n - 1] = false;
        // With all three photos flagged and only 2 listed, this adds 2 to the count but the
        // sequence just once.
        const int mancanti = int(r.foto[0]) + int(r.foto[1]) + int(r.foto[2]);
        e.contatori += mancanti;
        if (mancanti > 0)
            e.sequenze << r.sequenza;
    }
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    // Marking waits until all pages have been asked for. If it fails, the counts gathered so far
    // are dropped and only the error is returned.
    if (!marca(idLavorazione, e.sequenze))
        return errore(10, MySql::UltimoErrore);
    return e;
}

QString TestoConclusione(const EsitoSenzaFoto &e)
{
    QString testo = "Processo concluso. Sono stati trovati " + QString::number(e.contatori) + " contatori senza foto";
    // The second line appears only when some list was not read, since the count then covers just
    // the readings that were checked.
    if (e.nonControllate > 0)
        testo += "\nLetture non controllate (elenco delle foto non raggiunto): " + QString::number(e.nonControllate);
    return testo;
}

namespace {

void concludi(const EsitoSenzaFoto &e)
{
    if (esiti::Mostra(e))
        main_prg::MostraMessaggio("", "Contatori senza foto", TestoConclusione(e));
}

} // namespace

void Identifica_Contatori_Senza_Foto_su_BLOB()
{
    concludi(SuTabella(main_prg::IdLavorazioneCorrente));
}

void Identifica_Contatori_Senza_Foto_su_FTP()
{
    // Checked before any reading is loaded, because every page address is built on this value.
    if (main_prg::ftp_dir.trimmed().isEmpty()) {
        main_prg::MostraMessaggio("#", "Errore", "Indirizzo delle pagine delle foto non impostato (PARAMETRI/ftp_dir)");
        return;
    }
    Fuzioni::CursoreAttesa(false);
    // The id selects the rows in the database, while the work order number builds the folder and
    // file names.
    const EsitoSenzaFoto e = SuFtp(main_prg::IdLavorazioneCorrente, main_prg::LavorazioneCorrente,
                                   main_prg::ftp_dir.trimmed(), funzioni_speciali::ConsoleAperta.avanzamento);
    Fuzioni::CursoreAttesa(true);
    concludi(e);
}

void Registra()
{
    // The two texts are the names under which the procedures are called, so renaming a function
    // does not change them.
    funzioni_speciali::RegistraProcedura("Identifica_Contatori_Senza_Foto_su_BLOB", [](const QVariantList &) {
        Identifica_Contatori_Senza_Foto_su_BLOB();
        return true;
    });
    funzioni_speciali::RegistraProcedura("Identifica_Contatori_Senza_Foto_su_FTP", [](const QVariantList &) {
        Identifica_Contatori_Senza_Foto_su_FTP();
        return true;
    });
}

} // namespace senza_foto
