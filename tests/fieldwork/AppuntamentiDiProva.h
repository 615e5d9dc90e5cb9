/*
 * Fakes an open work order in the program's globals and writes the rows that saving an appointment
 * will meet. SetUp fills the globals and the contract entry, while prepara adds the columns and
 * empties the tables, so a derived fixture calls prepara before the first lettura or carico. Those
 * two write rows straight into the branch database; appuntamento then reads a reading back through
 * the program's own loader, which is why the row has to be there first.
 */
#pragma once
// The databases of the appointment tests: work order 120 of the client ACQUE (contract 5), the
// branch's readers 15 and 16 (17 of another branch, 18 no longer active), no load and no reading.

#include "fieldwork/RipassiDiProva.h"
#include "fieldwork/appointments/Appuntamenti.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"

namespace zt {

class AppuntamentiDb : public ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        main_prg::LavorazioneCorrente = "120";
        main_prg::AppaltoCorrente = "5";
        main_prg::Azienda = "BASE";
        main_prg::IdUtilizzatore = 0;
        main_prg::ModalitaAccesso = 0;
        // Replaced as a whole, so a client name that an earlier test put in this entry does not
        // carry over; index 5 is the contract named in AppaltoCorrente.
        Fuzioni::TabellaAppalti[5] = Fuzioni::RecordAppalto{};
        Fuzioni::TabellaAppalti[5].ente_nome = "ACQUE";
        Fuzioni::TabellaAppalti[5].ente_id = 3;
    }
    void TearDown() override
    {
        main_prg::Azienda.clear();
        main_prg::ModalitaAccesso = 0;
        main_prg::IdUtilizzatore = 0;
        ProgramDbTest::TearDown();
    }
    // Empties readings, archive and loads; the readers as the header says.
    void prepara()
    {
        PreparaTabelleRipassi(siteDb());
        exec(mainDb(), "alter table letturista add column if not exists letturista_attivo tinyint(1) default 1");
        exec(mainDb(), "delete from letturista");
        exec(mainDb(), "insert into letturista (letturista_numero, letturista_nome, letturista_sede_id, "
                       "letturista_attivo) values (15, 'ROSSI MARIO', 1, 1), (16, 'VERDI LUCA', 1, 1), "
                       "(17, 'ALTRA SEDE', 2, 1), (18, 'SPENTO', 1, 0)");
    }
    // A reading of work order 120 (or `progressivo`); the columns not named keep their defaults.
    void lettura(int id, int sequenza, const QString &stato, const QString &altro = {}, int progressivo = 120)
    {
        // The id fills three columns through the repeated %1: lettura(2, ...) gives id 2, 'CLIENTE
        // 2' and civico '2'. lavorazione_id stays 12 even when another progressivo is passed.
        exec(siteDb(), QString("insert into letture set id=%1, progressivo=%2, sequenza=%3, lavorazione_id=12, "
                               "stato='%4', utente='CLIENTE %1', indirizzo='VIA ROMA', civico='%1', comune='BERGAMO'")
                           .arg(id)
                           .arg(progressivo)
                           .arg(sequenza)
                           .arg(stato));
        // Run after the insert, so `altro` can also override columns set above.
        if (!altro.isEmpty())
            exec(siteDb(), QString("update letture set %1 where id=%2").arg(altro).arg(id));
    }
    QString carico(int terminale)
    {
        exec(siteDb(), QString("insert into caricoterminali (caricoterminali_descrizione, caricoterminali_data_in, "
                               "caricoterminali_data_out, caricoterminali_lavorazione_id, caricoterminali_terminale) "
                               "values ('GIRO %1', '01/03/2026', '31/03/2026', 120, %1)")
                           .arg(terminale));
        return scalar(siteDb(), "select max(caricoterminali_id) from caricoterminali");
    }
    campo::Appuntamento appuntamento(int id, const QString &letturista = "15-ROSSI MARIO")
    {
        campo::Appuntamento a;
        QString errore;
        // EXPECT and not ASSERT, because gtest's ASSERT cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(campo::LeggiLetturaAppuntamento(QString::number(id), main_prg::Azienda,
                                                    Fuzioni::TabellaAppalti[5].ente_nome, a.lettura, errore))
            << errore.toStdString();
        a.giorno = "05/03/2026";
        a.fascia = "09-12";
        a.letturista = letturista;
        a.acc = "A";
        // The blanks are there to be trimmed: the tests expect "scala B" in the database.
        a.testo = " scala B ";
        // Copied at the call, so a test changes Azienda or the client's name before it.
        a.azienda = main_prg::Azienda;
        a.ente = Fuzioni::TabellaAppalti[5].ente_nome;
        return a;
    }
    QString q(const QString &sql) { return scalar(siteDb(), sql); }
};

} // namespace zt
