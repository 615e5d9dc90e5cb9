// The sweep of a shipment of two files in one run, each to its own result file and each committed on
// its own: a failed statement or write leaves both files' readings and files as at the start, both as
// the clean run shipped them, or the first shipped as it ships alone, named by the closing as one to
// deliver, and the second as at the start.
// fette: 2

#include "spazzata/Spedizione.h"

#include <gtest/gtest.h>

namespace {

using zt::spazzata::Ambiente;
using zt::spazzata::Spedizione;

// File 8 of the same contract beside the case's file 7, its two readings without a supply point as
// the case's are.
class DueFile : public Spedizione {
public:
    DueFile() : Spedizione("spedizione_due_file", "export/casi/01_larghezza_fissa") {}

    int parti() const override { return 2; }

    void prepara(Ambiente &a) override
    {
        Spedizione::prepara(a);
        a.exec(a.sede(), "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome, "
                         "caricofile_appalto_id, caricofile_righe_intestazione, caricofile_numero_invio) select 8, "
                         "caricofile_progressivo, 'SECONDO.TXT', caricofile_appalto_id, caricofile_righe_intestazione, "
                         "0 from caricofile where caricofile_id=7");
        a.exec(a.sede(), "insert into letture (lavorazione_id, progressivo, indice_file, appalto_id, sequenza, stato, "
                         "extra, codice_utente, matricola, lettura, data_lettura, ora_lettura, localita) values "
                         "(58, 58, 8, 12, 11, 'LET', 'GH4321WWWW', '77', 'M-010', '555', '04/03/2024', '8:00', "
                         "'Roma'), (58, 58, 8, 12, 12, 'LET', 'IJ8765VVVV', '78', 'M-011', '556', '04/03/2024', "
                         "'8:10', 'Roma')");
    }

    void esegui(Ambiente &a) override { eseguiParti(a, 2); }

    void eseguiParti(Ambiente &a, int n) override
    {
        a.porta.answerYes();
        riga_.let = a.scalar(a.sede(), "select count(*) from letture where stato='LET' and indice_file=7").toLongLong();
        esportazione::FileDaSpedire secondo = riga_;
        secondo.riga = 2;
        secondo.id = 8;
        secondo.nome = QStringLiteral("SECONDO.TXT");
        secondo.numeroInvio = 0;
        secondo.let = 2;
        std::vector<esportazione::FileDaSpedire> file{riga_};
        if (n > 1)
            file.push_back(secondo);
        esito_ = esportazione::ESPORTA_LETTURE(file, zt::ParametriDelCaso(), {});
    }

    void controllaPulito(Ambiente &a) override
    {
        Spedizione::controllaPulito(a);
        EXPECT_TRUE(zt::readFile(cartellaUscita(a) + "SECONDO.TXT").contains("GH4321")) << a.porta.dump().toStdString();
        EXPECT_EQ(a.scalar(a.sede(), "select count(*) from letture where indice_file=8 and stato='SPE'"), "2");
        // Each shipped reading's carried-over row, the first file's beside the second's.
        EXPECT_EQ(a.scalar(a.sede(), "select count(*) from trasporto_dati t join letture l on l.id = t.id_lettura "
                                     "and l.stato = 'SPE'"),
                  a.scalar(a.sede(), "select count(*) from letture where stato='SPE'"));
        EXPECT_EQ(a.scalar(a.sede(), "select count(distinct indice_file) from trasporto_dati t join letture l on "
                                     "l.id = t.id_lettura"),
                  "2");
    }
};

TEST(SpazzataDueFile, OgniIstruzioneEOgniScritturaFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    corse.push_back(std::make_unique<DueFile>());
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
