/*
 * Replaces the export window's publish and label callbacks with recorders, so a run leaves its
 * trace in two lists that a test can inspect. The database side is seeded through melbur(), which
 * sets up contract 12 with its output layout and two imported files under one work order. riga8()
 * then describes the second of those files to the run, so its row must already be in the table.
 * After the run, statiDelFile() shows what became of each file's readings.
 */
#pragma once
// The export run of the result-file tests: the publication and the labels recorded, a second
// imported file of the same work order, and MELBUR's contract with a file of two readings.

#include "export/FixtureEsportazione.h"

namespace zt {

class FineSpedizione : public EsportazioneDbTest {
protected:
    void SetUp() override
    {
        EsportazioneDbTest::SetUp();
        // Each publication is answered with eseguita set, so the run goes on as if it had been
        // carried out.
        f.pubblica = [this](const esportazione::DatiPubblicazione &d) {
            viste << QStringList{d.percorsoOut, d.idFile, d.listaFtp};
            esportazione::EsitoPubblicazione e;
            e.eseguita = true;
            return e;
        };
        f.etichetta = [this](const QString &testo, bool) { etichette << testo; };
    }
    // A second imported file (id 8) of the same work order and its readings.
    void secondoFile(qint16 appalto, const QString &nome, const QString &intestazione, const QStringList &codici)
    {
        // Letterale supplies the quotes, hence the bare markers for the texts.
        exec(siteDb(), QString("insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome, "
                               "caricofile_appalto_id, caricofile_righe_intestazione, caricofile_numero_invio) values "
                               "(8, 58, %1, %2, %3, 0)")
                           .arg(MySql::Letterale(nome))
                           .arg(appalto)
                           .arg(MySql::Letterale(intestazione)));
        // Sequences start at 10 because both files share work order 58: melbur()'s single code
        // "200" gets 10, clear of the first file's 1 and 2.
        for (int i = 0; i < codici.size(); ++i)
            exec(siteDb(),
                 QString("insert into letture (lavorazione_id, progressivo, indice_file, appalto_id, "
                         "sequenza, stato, extra, codice_utente, lettura, data_lettura) values (58, 58, 8, %1, "
                         "%2, 'LET', 'X', %3, '9', '01/03/2024')")
                     .arg(appalto)
                     .arg(10 + i)
                     .arg(MySql::Letterale(codici[i])));
    }
    esportazione::FileDaSpedire riga8(qint16 appalto, const QString &nome)
    {
        esportazione::FileDaSpedire r = riga(appalto, nome);
        r.riga = 2;
        r.id = 8;
        // The header is read back from the table, so it matches what secondoFile() stored.
        r.righeIntestazione =
            scalar(siteDb(), "select caricofile_righe_intestazione from caricofile where caricofile_id=8");
        return r;
    }
    QStringList statiDelFile(int id)
    {
        return righeQuery("select stato from letture where indice_file=" + QString::number(id) + " order by sequenza");
    }
    // The returned reference lets a test adjust the contract before running.
    Fuzioni::RecordAppalto &melbur(const QString &fornituraTipo)
    {
        Fuzioni::RecordAppalto &a = contratto(12, "MELBUR");
        a.file_tipo_out = 2;
        a.appalto_separatore_out = ";";
        a.appalto_righe_di_intestazione_out = 1;
        a.fornitura_tipo = fornituraTipo;
        salvaTracciatoOut(
            12, {{1, "codice_utente", "", 1, 0, 6, "OUT", "", ""}, {2, "lettura", "", 2, 0, 6, "OUT", "", ""}});
        fileConLetture(12, "XA_B_C_D_1.csv", {"sequenza", "stato", "extra", "codice_utente", "lettura", "data_lettura"},
                       {{"1", "LET", "X", "100", "5", "01/03/2024"}, {"2", "LET", "X", "101", "6", "01/03/2024"}},
                       "TESTA1[[[ZUX4]]]TESTA2");
        secondoFile(12, "XA_B_C_D_2.csv", "ALTRA TESTA", {"200"});
        return a;
    }
    // The name is that of either input without its leading X and its final _1 or _2, so both files
    // point to this one path.
    QString uscitaMelbur() { return main_prg::DirOUT + "MELBUR/ACQUA/A_B_C_D.csv"; }

    esportazione::Finestra f;
    QList<QStringList> viste;
    QStringList etichette;
};

} // namespace zt
