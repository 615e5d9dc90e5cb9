// The selection of a local photo set on the test database: the statements by mode, the count, and
// each reading's columns copied into the run state by pair key, with one client's brand history.

#include "photos/photoset/FotoEnte_Selezione.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/MySql.h"
#include "support/ProgramDb.h"

#include <gtest/gtest.h>

namespace {

class Selezione : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        for (const char *c : {"flag_foto_4", "flag_foto_5", "flag_foto_6"})
            exec(siteDb(),
                 QString("alter table letture add column if not exists %1 tinyint(1) unsigned default 0").arg(c));
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from storico_marche_lopu");
        exec(siteDb(), "insert into letture (id, progressivo, sequenza, indice_file, numero_invio, stato, comune, "
                       "localita, matricola, codice_utente, data_lettura, extra, marca, flag_foto_1, flag_foto_2, "
                       "flag_foto_3, flag_foto_4, flag_foto_5, flag_foto_6) values "
                       "(1, 7, 1, 71, 1, 'SPE', '  BERGAMO ', ' CENTRO', ' MT1 ', ' 0701', '5/3/2021', "
                       "'0123456789051012xx', 0, 1, 1, 0, 1, 1, 0),"
                       "(2, 7, 2, 72, 1, 'SPE', 'BRESCIA', '', 'MT2', '702', '31/02/2021', '', 0, 1, 0, 0, 0, 0, 1),"
                       "(3, 7, 3, 71, 1, 'LET', 'BRESCIA', '', 'MT3', '703', '', '', 0, 1, 1, 1, 1, 1, 1)");
        exec(siteDb(),
             "insert into storico_marche_lopu (servizio, codice_utente, matricola, progressivo, codice_marca) "
             "values ('5', '701', 'MT1', 12, 'ITRON'), ('5', '999', 'MT1', 12, 'ALTRA')");
    }
    MySql::Recordset prima(const foto::StatoInsieme &s)
    {
        const foto::Istruzione i = foto::IstruzioneSelezione("7", s);
        MySql::Recordset rs;
        EXPECT_TRUE(MySql::ApriRecordset(1, rs, i.sql + " order by id", i.valori));
        return rs;
    }
};

TEST_F(Selezione, ConteggiPerModoEInstallazione)
{
    foto::StatoInsieme s;
    foto::LeggiSelezione(s, {"71", "ACQUE_ptz_GEN.TXT", "1", "1"});
    EXPECT_TRUE(s.PTZ_Gurlop);
    EXPECT_EQ(s.letture_interessate, 1);
    const struct {
        const char *azienda;
        bool intera;
        qint64 tot;
        qint32 somma;
    } casi[] = {{"BASE", false, 1, 4},
                {"MULVO", false, 1, 2},
                {"mulvo", false, 1, 4},
                {"BASE", true, 2, 6},
                {"MULVO", true, 2, 3}};
    for (const auto &c : casi) {
        SCOPED_TRACE(QString("%1 %2").arg(c.azienda).arg(c.intera).toStdString());
        s.ConsideraInteraLavorazione = c.intera;
        const auto n = foto::ContaSelezione(foto::IstruzioneConteggio(c.azienda, "7", s));
        ASSERT_TRUE(n);
        EXPECT_EQ(n->tot, c.tot);
        EXPECT_EQ(n->somma, c.somma);
    }
    // In whole-work-order mode the file's name leaves the switch as it was.
    foto::LeggiSelezione(s, {"7", "Lavorazione", "1", "2"});
    EXPECT_TRUE(s.PTZ_Gurlop);
    s.ConsideraInteraLavorazione = false;
    foto::LeggiSelezione(s, {"71", "ACQUE.TXT", "1", "1"});
    EXPECT_FALSE(s.PTZ_Gurlop);
    s.numero_invio = "9";
    const auto vuoto = foto::ContaSelezione(foto::IstruzioneConteggio("BASE", "7", s));
    ASSERT_TRUE(vuoto);
    EXPECT_EQ(vuoto->tot, 0);
    EXPECT_EQ(vuoto->somma, 0);
}

TEST_F(Selezione, ColonneDellaLetturaPerChiave)
{
    const struct {
        const char *chiave;
        QString flag; // photos 1 to 6 as copied ("." not written)
        bool secondoBlocco;
    } casi[] = {{"BASE|ACQUE", "110...", true},
                {"GPS|VARMELOCCA", "1101..", true},
                {"DORVASCO|NORB2017", "110110", true},
                {"XZ|JOV", "110...", false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.chiave);
        foto::StatoInsieme s;
        s.ConsideraInteraLavorazione = true;
        s.numero_invio = "1";
        s.segn1 = "?";
        MySql::Recordset rs = prima(s);
        foto::CopiaLettura(rs, s, c.chiave, "BASE");
        EXPECT_EQ(s.Comune, "BERGAMO");
        EXPECT_EQ(s.Localita, "CENTRO");
        EXPECT_EQ(s.matricola, "MT1");
        EXPECT_EQ(s.codice_utente, "701"); // a numeric column
        EXPECT_EQ(s.data_lettura, "05/03/2021");
        QString flag;
        for (const QString &f : s.flag_foto)
            flag += f.isEmpty() ? "." : f;
        EXPECT_EQ(flag, c.flag);
        EXPECT_EQ(s.segn1 != "?", c.secondoBlocco);
        rs.MoveNext();
        foto::CopiaLettura(rs, s, c.chiave, "BASE");
        EXPECT_EQ(s.data_lettura, "31/02/2021"); // not a date: as read
    }
}

TEST_F(Selezione, StoricoMarcheDiUnCliente)
{
    foto::StatoInsieme s;
    s.extra = "0123456789051012xx";
    foto::CampiLopu(s);
    EXPECT_EQ(s.Servizio_Lopu, "5");
    EXPECT_EQ(s.ProgrUtente_Lopu, "12");
    s.extra = "corto";
    foto::CampiLopu(s);
    EXPECT_TRUE(s.Servizio_Lopu.isEmpty());
    EXPECT_TRUE(s.ProgrUtente_Lopu.isEmpty());

    s.ConsideraInteraLavorazione = true;
    s.numero_invio = "1";
    MySql::Recordset rs = prima(s);
    foto::CopiaLettura(rs, s, "DORVASCO_LOPU|LOPU2014", "DORVASCO_LOPU");
    EXPECT_EQ(s.marca, "ITRON");
    // A meter with a quote in its number stays one value.
    s.matricola = "MT1' or '1'='1";
    s.codice_utente = "x";
    EXPECT_TRUE(foto::MarcaDaStorico(s).isEmpty());
    s.matricola = "MT1";
    EXPECT_EQ(foto::MarcaDaStorico(s), "ITRON"); // by meter alone: the first row
}

} // namespace
