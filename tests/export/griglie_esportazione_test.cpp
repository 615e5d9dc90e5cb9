// The report grids inside the export run: a branch that rewrites the reading's note codes, note or
// consumption is seen by the output record made after it.

#include "export/FixtureEsportazione.h"

#include <QDirIterator>

namespace {

class GriglieInEsportazione : public zt::EsportazioneDbTest {
protected:
    void SetUp() override
    {
        EsportazioneDbTest::SetUp();
        exec(mainDb(), "delete from segnalazioni");
        exec(mainDb(), "insert into segnalazioni (ente_id, sede_id, ordine, codice, Descrizione) values "
                       "(90, 1, 1, '05', 'GUASTO CONTATORE')");
    }
    // The one result file written under the client's folder.
    QByteArray risultato(const QString &cliente)
    {
        QStringList trovati;
        QDirIterator it(main_prg::DirOUT + cliente + "/ACQUA", QDir::Files);
        while (it.hasNext())
            trovati << it.next();
        EXPECT_EQ(trovati.size(), 1) << trovati.join(", ").toStdString();
        return trovati.isEmpty() ? QByteArray() : leggi(trovati.first());
    }
    esportazione::EsitoRun esporta(const QString &file)
    {
        port.answerYes();
        const esportazione::EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, file)}, parametri(), {});
        EXPECT_EQ(int(e.stato), int(esportazione::EsitoRun::Stato::Concluso)) << port.dump().toStdString();
        return e;
    }
};

TEST_F(GriglieInEsportazione, ZeqNotaDescrittaNelRecord)
{
    contratto(12, "ZEQ").file_tipo_out = 1;
    salvaTracciatoOut(12,
                      {{1, "codice_utente", "", 1, 0, 6, "OUT", "N", ""}, {2, "nota", "", 7, 0, 20, "OUT", "SD", ""}});
    fileConLetture(12, "Z.TXT",
                   {"sequenza", "stato", "extra", "codice_utente", "segn1", "nota", "lettura", "data_lettura"},
                   {{"1", "LET", "X", "123", "05", "vecchia", "5", "01/03/2024"},
                    {"2", "LET", "X", "124", "0", "mia", "6", "01/03/2024"},
                    {"3", "LET", "X", "125", "99", "sparita", "7", "01/03/2024"}});
    esporta("Z.TXT");
    EXPECT_EQ(risultato("ZEQ"), QByteArray("000123GUASTO CONTATORE    \r\n"
                                           "000124mia                 \r\n"
                                           "000125                    \r\n"));
}

} // namespace
