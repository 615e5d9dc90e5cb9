/*
 * Produces a semicolon-separated list of the visits planned within a period, one line per reading
 * that waits for a notice. FilePreavvisiFelsorbi queries the readings, formats each record with
 * `riga` and lets the file appear only when it is complete. GiornoDelPeriodo, which checks a typed
 * day, and EnteFelsorbi, which checks the client, are separate steps that the writer does not
 * repeat.
 */
#include "import/sidefiles/Preavvisi_Felsorbi.h"

#include "import/sidefiles/File_Ente.h"
#include "import/sidefiles/Preavvisi_Date.h"
#include "shared/files/TestoAnsi.h"
#include "shared/text/Fuzioni_Campi.h"
#include "startup/MySql.h"

#include <QDir>
#include <QSaveFile>

namespace file_ente {

namespace {

const QString Contesto = QStringLiteral("nel file dei preavvisi FELSORBI");
const QByteArray Intestazione = "CODICECLIENTE;CODICEPUF;DATA PASSAGGIO;ORA DA;ORA A\r\n";

// 15 March 2024 becomes 20240315. Numbers built this way sort like the calendar, which lets the
// query compare them with `data_fine` stripped of its dashes.
qint64 numero(const QDate &d)
{
    return d.toString("yyyyMMdd").toLongLong();
}

// A band "08-12" gives the two hour fields "08:00" and "12:00", and the date "2024-03-15" goes out
// as "20240315".
QString riga(const MySql::Recordset &rs)
{
    const QString fascia = rs.Txt("fascia_oraria");
    return Fuzioni::RiempiCampo(rs.Txt("codice_utente"), "N", 10) + ";" + Fuzioni::RiempiCampo(rs.Txt("pdr"), "N", 10) +
           ";" + rs.Txt("data_fine").remove('-') + ";" + fascia.left(2) + ":00;" + fascia.right(2) + ":00";
}

} // namespace

GiornoDigitato GiornoDelPeriodo(const QString &risposta, const QString &nonValida)
{
    // The length is tested first so that a short entry gets its own message; "31/02/2024" has ten
    // characters and falls to the caller's `nonValida` instead.
    if (risposta.size() != 10)
        return {std::nullopt, QStringLiteral("La data dev'essere di 10 caratteri")};
    const QDate d = QDate::fromString(risposta, "dd/MM/yyyy");
    if (!d.isValid())
        return {std::nullopt, nonValida};
    return {d, {}};
}

esiti::Esito EnteFelsorbi(const Lavorazione &lav)
{
    const EnteLavorazione e = EnteDaLetture(lav.id);
    if (!e.ok)
        return esiti::Esito::Errore("#", TitoloDatePreavvisi, "[ " + e.testo + " ]");
    if (e.nome != u"FELSORBI")
        return esiti::Esito::Errore("!", "Ente non abilitato",
                                    "Spiacente! la lavorazione: " + lav.numero + "  non è di FELSORBI !!");
    return esiti::Esito::Riuscito();
}

QString NomeFileFelsorbi(const QDate &oggi)
{
    return "servizio20lettura20sicura_" + oggi.toString("dd_MM_yyyy") + ".csv";
}

EsitoFelsorbi FilePreavvisiFelsorbi(const Lavorazione &lav, const QDate &primo, const QDate &ultimo,
                                    const QString &cartella, const QDate &oggi)
{
    EsitoFelsorbi esito;
    // Only the base part is replaced, so `percorso` can be set on a refused result. Go by `ok` to
    // know whether the file exists.
    const auto errore = [&esito](const QString &testo) {
        static_cast<EsitoFile &>(esito) = EsitoFile::Rifiuto("#", TitoloDatePreavvisi, "[ " + testo + " ]");
        return esito;
    };
    MySql::Recordset rs;
    // The length condition keeps out readings without a full date before the comparison. `between`
    // includes both ends, so visits on `primo` and on `ultimo` are listed. The query runs before
    // the file is opened, and its failure leaves an earlier file alone.
    if (!MySql::Esegui(1, rs,
                       "select codice_utente, pdr, data_fine, fascia_oraria from letture where progressivo = ? and "
                       "modalita_preavviso > 0 and stato in ('ASS', 'CAR') and char_length(data_fine) = 10 and "
                       "replace(data_fine, '-', '') between ? and ? order by id",
                       {lav.numero.toLongLong(), numero(primo), numero(ultimo)}, Contesto))
        return errore(MySql::UltimoErrore);
    const QString nome = NomeFileFelsorbi(oggi);
    esito.percorso = QDir(cartella).filePath(nome);
    QSaveFile f(esito.percorso);
    if (!f.open(QIODevice::WriteOnly))
        return errore("Impossibile scrivere il file " + QDir::toNativeSeparators(esito.percorso) + ": " +
                      f.errorString());
    f.write(Intestazione);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        f.write(importazione::AdAnsi(riga(rs)) + "\r\n");
        esito.Conta(1);
    }
    // Until this point a file of the same day is still the old one. An error in one of the writes
    // above also comes out here.
    if (!f.commit())
        return errore("Impossibile scrivere il file " + QDir::toNativeSeparators(esito.percorso) + ": " +
                      f.errorString());
    // With no reading found the file is still written, holding just the heading, and the operator
    // sees this notice followed by the closing message.
    if (esito.conteggio == 0)
        esito.rapporto << Messaggio{
            "!", "Nessuna preavviso rilevato",
            "Spiacente! Non si sono trovati utenti da preavvisare nella lavorazione con progressivo: " + lav.numero};
    esito.rapporto << Messaggio{"", "Report preavvisi Felsorbi",
                                "Procedura completata. Il file " + nome + " si trova nella cartella " + cartella};
    LogUtente("Aggiornamento data previsto passaggio e fascia oraria su file xls: " + nome + " per la lav. " +
                  lav.numero,
              lav.numero);
    return esito;
}

} // namespace file_ente
