// The imported-file row of a client file (`caricofile`) and the locality that two clients' files
// must be given before they are read.

#include "import/reader/Lettore_File.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "shared/windows/main_prg_Scelte.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QDate>

namespace importazione {

using Fuzioni::Trim;

// Inserts the file's row in `caricofile` and keeps its new id in `stato_.idFile`, which the
// deletion and the locality update below use as their key. It must therefore run before both of
// them. It throws `Guasto` when the transaction, the insert or the commit fails.
void LettoreFile::inserisciCaricoFile()
{
    // Eight values are bound for ten columns: the header lines and the locality start as empty
    // strings, and `salvaLocalita` fills the locality later for the clients that need one.
    const QString sql =
        "insert into caricofile (caricofile_progressivo,caricofile_nome,caricofile_data,caricofile_data_in,"
        "caricofile_data_out,caricofile_ente_id,caricofile_appalto_id,caricofile_numero_letture_stimate,"
        "caricofile_righe_intestazione,caricofile_localita) values (?,?,?,?,?,?,?,?,'','')";
    const auto numero = [](qint64 n) { return QVariant(Fuzioni::NUM_DB(QString::number(n)).toLongLong()); };
    // The window's "..." means no date: the file's row keeps none.
    const auto soloData = [](const QString &d) { return Fuzioni::IsData(d) ? d : QString(); };
    MySql::Transazione t(1);
    // If the transaction did not open, `&&` skips the insert. The id read next then says nothing
    // about this file, so `ok` is tested along with it.
    const bool ok =
        t.Ok() && MySql::Esegui(1, sql,
                                {numero(req_.progressivo), nomeFile_, QDate::currentDate().toString("dd/MM/yyyy"),
                                 soloData(req_.dataIn), soloData(req_.dataOut), numero(appalto_->ente_id),
                                 numero(req_.appaltoId), QVariant(qint64(req_.numeroLettureStimate))},
                                "nel registrare il file importato");
    const qint64 id = MySql::UltimoIdInserito.toLongLong();
    // Without its row the file's readings would point to no file. A row stored under id 0 (a table
    // without its counter) is no file row either: it goes, and 0 is never a real file's id.
    if (!ok || id <= 0) {
        // The file fails either way; a row left under id 0 is what this same check removes next time.
        if (ok)
            (void)MySql::EseguiQuery(1, "delete from caricofile where caricofile_id=0");
        throw Guasto{"impossibile registrare il file importato " + MySql::UltimoErrore};
    }
    // The callback receives the id while the transaction is still open, so a failed commit can
    // still follow it.
    if (req_.fileRegistrato)
        req_.fileRegistrato(qint32(id));
    if (!t.Commit())
        throw Guasto{"impossibile registrare il file importato " + MySql::UltimoErrore};
    // The id and the flag are set only after the commit. When this method throws,
    // `eliminaCaricoFile` finds the flag unchanged and does not take the row as inserted.
    stato_.idFile = qint32(id);
    caricoFileInserito_ = true;
}

// Removes what a failed file left: first its staging rows, then its `caricofile` row. If the first
// delete fails the second is not tried. A failure is logged rather than thrown, and the flag is
// cleared either way, so a second call does nothing.
void LettoreFile::eliminaCaricoFile()
{
    if (!caricoFileInserito_)
        return;
    // A staging table without transactions keeps what a file wrote before it failed. Rows left here
    // are never copied (the copy takes the files that were read) and the run's undo removes them.
    if (!MySql::EseguiQuery(1, "delete from " + req_.tabella + " where progressivo=? and indice_file=?",
                            {req_.progressivo, stato_.idFile}) ||
        !MySql::EseguiQuery(1, "delete from caricofile where caricofile_id=?", {stato_.idFile}))
        main_prg::ScriviLog("### Righe del file non importato " + QString::number(stato_.idFile) +
                            " non cancellate [ " + MySql::UltimoErrore + " ]");
    caricoFileInserito_ = false;
}

void LettoreFile::salvaLocalita(const QString &localita)
{
    const QString sql = "update caricofile set caricofile_localita=? where caricofile_id=?";
    if (!MySql::Esegui(1, sql, {localita, stato_.idFile}, "nel salvare la località del file importato"))
        throw Guasto{"impossibile salvare la località del file importato " + MySql::UltimoErrore};
}

// An empty result means that no municipality was chosen; the callers decide whether to ask again
// or stop.
QString LettoreFile::scegliComune()
{
    Fuzioni::CursoreAttesa(true);
    return Trim(main_prg::ScegliDaCombo("COMUNI_NORB", "", req_.appaltoId, false));
}

namespace {

const QString testoComuneMancante = "Non hai selezionato un comune. Devi farlo altrimenti la procedura di importazione "
                                    "si arresterà.";

// Ends with `Arresto`, not the `Guasto` used for database failures, so callers can tell the
// operator's missing choice from an error. It never returns, so the code after a call can rely on
// a non-empty municipality.
[[noreturn]] void arrestoLocalita()
{
    Fuzioni::CursoreAttesa(true);
    main_prg::MostraMessaggio("#", "Importazione file",
                              "Attenzione! Non è stato selezionato il comune per i ripassi di NORB. La procedura di "
                              "importazione viene bloccata");
    throw Arresto{};
}

} // namespace

// Settles the locality by client, installation and contract. Cases that need none return without
// touching the row; the others either save a non-empty locality or leave by exception.
void LettoreFile::controlliLocalita()
{
    const int appalto = req_.appaltoId;
    const auto scegliFinoAScelta = [this]() {
        for (;;) {
            const QString c = scegliComune();
            if (!c.isEmpty())
                return c;
            if (!main_prg::MostraMessaggio("?", "Comune non valido", testoComuneMancante + " Vuoi riprovare?"))
                arrestoLocalita();
        }
    };
    // The question asks whether to change the description, so a yes means it is not confirmed;
    // hence the negation.
    const auto confermata = [this](const QString &comune) {
        return !main_prg::MostraMessaggio("?", "Verifica descrizione del Comune per NORB",
                                          "E' corretta la descrizione: " + comune +
                                              " per il comune del file di NORB: " + req_.nome +
                                              " Vuoi modificare la descrizione del comune ?");
    };
    if (cliente_ == "NORB" && ((azienda_ == "DORVASCO" && appalto == 4) || (azienda_ == "GPS" && appalto == 14))) {
        salvaLocalita(scegliFinoAScelta());
        return;
    }
    static const QStringList installazioni2017 = {"BOFU", "HOVU", "DORVASCO",    "DORVASCO_TEST",
                                                  "GPS",  "NORB", "NORB_GOOGLE", "TRUMELA_GOOGLE"};
    if (cliente_ != "NORB2017" || !installazioni2017.contains(azienda_))
        return;
    // This contract takes the operator's choice without confirmation, on every installation in the
    // list. It has to come before the `GPS` test, which sends the others away.
    if (appalto == 34) {
        salvaLocalita(scegliFinoAScelta());
        return;
    }
    if (azienda_ != "GPS")
        return;
    MySql::Recordset rs;
    // The key comes from the file name: four characters for `impianto`, the next three for `giro`.
    // A name starting with `0123045` looks up `0123` and `045`. Only the first row found is used.
    if (!MySql::ApriRecordset(1, rs, "select Comune from norb_impianti2017 where impianto=? and giro=?",
                              {req_.nome.left(4), req_.nome.mid(4, 3)}))
        throw Guasto{"tabella norb_impianti2017 non leggibile"};
    if (!rs.Eof()) {
        const QString proposta = Trim(rs.Txt("Comune"));
        // A row with a blank municipality stops the import at once, whereas a missing row lets the
        // operator choose below.
        if (proposta.isEmpty())
            arrestoLocalita();
        if (confermata(proposta)) {
            salvaLocalita(proposta);
            return;
        }
    }
    // Reached when the table has no row or the operator rejected its proposal. A choice that is
    // not confirmed brings the list back; the loop ends only with a saved locality or an
    // exception.
    for (;;) {
        const QString c = scegliComune();
        if (c.isEmpty()) {
            if (!main_prg::MostraMessaggio(
                    "?", "Comune non valido",
                    testoComuneMancante +
                        " Se non trovi la descrizione del comune avvisa Tavrek per integrare la tabella degli "
                        "impianti fornendo la descrizione del comune per il file da importare. Vuoi riprovare?"))
                arrestoLocalita();
            continue;
        }
        if (confermata(c)) {
            salvaLocalita(c);
            return;
        }
    }
}

} // namespace importazione
