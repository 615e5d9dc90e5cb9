#include "readers/reports/Report_Fatturazione.h"

#include "readers/reports/Report_Lavorazioni.h"
#include "shared/tables/Descrizione_Ente.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

namespace letturisti {

esiti::Esito LavorazioneFatturataDaCombo(const QString &voce, LavorazioneFatturata &l)
{
    l = {};
    if (const esiti::Esito e = LavorazioneDaCombo(voce, l.progressivo); !e.ok)
        return e;
    const qsizetype trattino = voce.indexOf('-');
    l.nome = voce.mid(trattino + 1).trimmed();
    return esiti::Esito::Riuscito();
}

esiti::Esito FileDellaLavorazione(LavorazioneFatturata &l)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select caricofile_id, caricofile_ente_id from caricofile where caricofile_progressivo=? "
                       "order by caricofile_id",
                       {l.progressivo}, "FatturazionePerDateLavorazione"))
        return GiaSegnalato();
    if (rs.RecordCount() == 0)
        return esiti::Esito::Errore("!", "Indice del file",
                                    "Impossibile identificare il file importato, impossibile proseguire");
    if (rs.RecordCount() > 1)
        return esiti::Esito::Errore("!", "Indice del file",
                                    "Sono presenti più file all'interno della lavorazione impossibile il file "
                                    "importato, impossibile proseguire");
    l.idFile = rs.Txt("caricofile_id");
    // Client ids are small numbers; one beyond the type has no name.
    const qint64 ente = NumeroCampo(rs, "caricofile_ente_id");
    l.nomeEnte = ente >= 0 && ente <= 32767 ? Fuzioni::getdescrizioneEnte(qint16(ente)) : QString();
    return esiti::Esito::Riuscito();
}

EsitoReport FatturazionePerDateLavorazione(const LavorazioneFatturata &l, const PeriodoReport &p)
{
    // Reply cards are "A" and meter changes "L" in this billing; a notice by sign counts whenever its
    // contact outcome is there, empty text included, as the client has always been billed.
    CondizioneSql sql{"select ", {}};
    sql += ColonneEsiti({"A"}, {"L"}, false);
    sql += ", sum(if(esito_contatto is not null and modalita_preavviso=4 and (acc='N' or "
           "acc='P'), 1, 0)) as cartelli from letture where stato in ('LET','SPE') and ";
    sql.Con("progressivo=? and ", l.progressivo);
    sql += CondizionePeriodo(ChiaveDataEffettiva(""), p, true);
    MySql::Recordset rs;
    if (const esiti::Esito e = ApriReport(sql, rs, "FatturazionePerDateLavorazione", NessunDato()); !e.ok)
        return Rifiuto(e);
    qint64 totale = 0;
    for (const char *campo : {"Normali", "SegnConLett", "Cambi_Matricole", "SegnSenzaLett", "Autoletture"})
        totale += NumeroCampo(rs, campo);
    EsitoReport r;
    TabellaReport &t = r.tabella;
    t.intestazione = {l.nome, "Lavorazione: " + QString::number(l.progressivo)};
    t.righe << QStringList{{},
                           "Totale",
                           "Normali",
                           "Autoletture",
                           "Segnalazioni_Con_Lettura",
                           "Segnalazioni_Senza_Lettura",
                           "Cartoline",
                           "Cambi_Matricole",
                           "Cartelli 609",
                           "Tot. Letti e non Letti"};
    QStringList valori{{}};
    for (const char *campo :
         {"tot", "Normali", "Autoletture", "SegnConLett", "SegnSenzaLett", "Cartoline", "Cambi_Matricole", "cartelli"})
        valori << rs.Txt(campo);
    valori << QString::number(totale);
    t.righe << valori;
    t.aree << AreaReport{0, 1, 0, 1, 0, false, true} << AreaReport{1, 9, 2, 9, 0, true};
    t.altezzaIntestazione = 500;
    t.dimensioneCarattere = 12;
    t.larghezze.insert(0, 6000);
    for (int c = 1; c <= 9; ++c)
        t.larghezze.insert(c, 3000);
    return r;
}

} // namespace letturisti
