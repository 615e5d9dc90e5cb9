#include "fieldwork/Giro_Letturista.h"

#include "platform/UiPort.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/main_prg_Messaggi.h"

namespace giro {

namespace {

const QString Titolo = QStringLiteral("Aggiornamento giro letturista su campo ordine_utenti");
const QString Contesto_ = QStringLiteral("giro letturista");
const QString Aperte = QStringLiteral("stato not in ('LET','SPE','SEL')");

// The moment of a source reading: its date as yyyymmdd followed by its time without colons, as a
// number; only a reading with a whole date has one.
QString momento()
{
    return "if(s.data_lettura regexp '^[0-9]{2}/[0-9]{2}/[0-9]{4}$', cast(concat(substring(s.data_lettura,7,4), "
           "substring(s.data_lettura,4,2), substring(s.data_lettura,1,2), if(replace(s.ora_lettura,':','') regexp "
           "'^[0-9]+$', replace(s.ora_lettura,':',''), '')) as unsigned), 0)";
}

} // namespace

Esito RiscriviGiro(qint64 destinazione, qint64 sorgente)
{
    Esito e;
    const QString td = Fuzioni::GetTabellaLetture(QString::number(destinazione), false);
    const QString ts = Fuzioni::GetTabellaLetture(QString::number(sorgente), false);
    MySql::Transazione t(1);
    const auto guasto = [&e] {
        e.ok = false;
        e.tipo = "#";
        e.titolo = Titolo;
        e.testo = "Errore imprevisto [ " + MySql::UltimoErrore + " ]";
        return e;
    };
    if (!t.Ok() || !MySql::Esegui(1, "update " + td + " set ordine_utenti=0 where progressivo=? and " + Aperte,
                                  {destinazione}, Contesto_))
        return guasto();
    // Each usable source reading numbered in the readers' order; a pdr read twice keeps its later number.
    const QString ordine = "select s.pdr, max(n) * 10 as ordine from (select s.pdr, row_number() over (order by "
                           "s.terminale, " +
                           momento() + ", s.id) as n from " + ts +
                           " s where s.progressivo=? and s.stato='SPE' and s.pdr > 0 and " + momento() +
                           " > 0) s group by s.pdr";
    if (!MySql::Esegui(1,
                       "update " + td + " d join (" + ordine +
                           ") o on o.pdr = d.pdr set d.ordine_utenti = o.ordine where d.progressivo=? and d." + Aperte,
                       {sorgente, destinazione}, Contesto_))
        return guasto();
    e.ordinate = MySql::RigheModificate;
    if (!t.Commit())
        return guasto();
    return e;
}

void CreaGiroLetturistaDaLavorazione(const QStringList &selezionate)
{
    if (selezionate.size() != 2 || !Fuzioni::IsIntero(selezionate[0]) || !Fuzioni::IsIntero(selezionate[1])) {
        main_prg::MostraMessaggio("!", "Selezione errata",
                                  "E' necessario selezionare una lavorazione sorgente ed una lavorazione destinazione");
        return;
    }
    const QString destinazione = selezionate[0].trimmed();
    const QString sorgente = selezionate[1].trimmed();
    if (!main_prg::MostraMessaggio(
            "?", "Creazione giro letturista da lavorazione",
            "Attenzione questa procedura sovrasciverà il campo ordine_utenti nella lavorazione: " + destinazione +
                "\nGiro ricavato dalla lavorazione: " + sorgente + "\nIntendi procedere?"))
        return;
    ui::busy(true);
    const Esito e = RiscriviGiro(destinazione.toLongLong(), sorgente.toLongLong());
    ui::busy(false);
    if (esiti::Mostra(e))
        main_prg::MostraMessaggio("", Titolo, "Fatto");
}

} // namespace giro
