#pragma once
// Client QOX's work order 68 (id 9) of municipality 40517 and its request readings: contract K1 with
// an open request 100 and a closed one 90, contract K2 with a request 200 whose meter reader set note
// code 12, contract K3 with its request 300 twice, and contract K4 closed at request 400.

#include "support/ProgramDb.h"
#include "support/StampaQt.h"

#include "RigheSql.h"

#include "import/outside/Qox_Corsa.h"
#include "startup/main_prg_Globali.h"

#include <QStringList>

namespace zt {

// A sheet row of the 55 columns a state sheet has, with the given cells.
inline QStringList CelleQox(const QString &id, const QString &stato, const QString &contratto, const QString &pdr,
                            const QString &fine = "05.03.2026 10:20:30", const QString &nota = "nota")
{
    QStringList c(55);
    c[0] = id;
    c[2] = stato;
    c[3] = "04.03.2026 08:00:00";
    c[4] = fine;
    c[5] = nota;
    c[11] = "1234";
    c[22] = contratto;
    c[27] = pdr;
    return c;
}

inline QStringList IntestazioneQox()
{
    QStringList c(55);
    const std::pair<int, const char *> h[] = {
        {0, "ID Segnalazione"}, {1, "Data segnalazione"}, {2, "Stato"},          {3, "Data inizio"},
        {4, "Data fine"},       {5, "Note intervento"},   {6, "Abitato"},        {7, "Prov."},
        {8, "Codice zona"},     {9, "Cliente"},           {27, "Num. impianto"}, {51, "Valvola/Flessibile"}};
    for (const auto &[i, t] : h)
        c[i] = t;
    return c;
}

class QoxDb : public ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        exec(siteDb(), "alter table letture add column if not exists lavorazione_id int(10) unsigned default 0");
        // The columns the upgrade ladder adds to the readings (and so to their history).
        for (const char *t : {"letture", "storico_qox"})
            exec(siteDb(), QString("alter table ") + t +
                               " add column if not exists data_inizio varchar(10) default '', add column if not "
                               "exists ora_inizio varchar(8), add column if not exists matricola_contatore_padre "
                               "varchar(20), add column if not exists profilo_di_prelievo varchar(10) default ''");
        for (const char *t : {"letture", "storico_qox", "query_update_sincronizzazione_qox"})
            exec(siteDb(), QString("delete from ") + t);
        exec(mainDb(), "delete from lavorazione");
        exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_progressivo, ente) values (9, 68, 3), "
                       "(10, 70, 1)");
        semina();
        corsa.file = "40517_68_extra.xls";
        corsa.progressivo = 68;
        corsa.comune = "40517";
        corsa.ora = [] { return QDateTime(QDate(2026, 3, 6), QTime(9, 5, 7)); };
    }
    void semina()
    {
        exec(siteDb(),
             "insert into letture (id, progressivo, lavorazione_id, sequenza, codice_ente, localita, matricola_radio, "
             "codice_utente, pdr, stato, segn1, matricola_correttore_nuova, nota, data_lettura, ora_lettura) values "
             "(1, 68, 9, 1, 3, '40517', 'K1', 100, 5001, 'ASS', '', 'Da programmare', '', '', ''),"
             "(2, 68, 9, 2, 3, '40517', 'K1', 90, 5001, 'LET', '52', 'Chiusa', '', '01/01/2026', '10:00:00'),"
             "(3, 68, 9, 3, 3, '40517', 'K2', 200, 5002, 'ASS', '12', 'Da programmare', '', '', ''),"
             "(4, 68, 9, 4, 3, '40517', 'K3', 300, 5003, 'ASS', '', 'Da programmare', '', '', ''),"
             "(5, 68, 9, 5, 3, '40517', 'K3b', 300, 5003, 'ASS', '', 'Da programmare', '', '', ''),"
             "(6, 68, 9, 6, 3, '40517', 'K4', 400, 5004, 'LET', '52', 'Chiusa', '', '01/02/2026', '09:00:00'),"
             "(7, 69, 9, 1, 3, '40517', 'K1', 100, 5001, 'ASS', '', 'Da programmare', '', '', '')");
    }
    QStringList righe(const QString &sql) { return RigheSql(siteDb(), sql); }
    QStringList registro()
    {
        return righe("select esito, righe_aggiornate, data_esecuzione, ora_esecuzione, query from "
                     "query_update_sincronizzazione_qox");
    }
    qox::Corsa corsa;
};

} // namespace zt
