// JYZ_GAS_2022, HULM, ALTRI_COMUNI, FRASPEL and OBLUNDA_GPL.

#include "export/RegoleProva.h"
#include "import/FixtureLettore.h"

namespace {

using namespace zt;

// Fills places, codes and notice outcomes with one row each for client 9, so that HULM and FRASPEL
// have something to look up. Places and outcomes are in the site database, code descriptions in
// the main one.
class RegoleUltime : public LettoreDbTest {
protected:
    void SetUp() override
    {
        LettoreDbTest::SetUp();
        exec(siteDb(), "delete from locazioni");
        exec(siteDb(), "insert into locazioni (id, codice, descrizione, ente_id) values (4, 'CA', 'CANTINA', 9)");
        exec(mainDb(), "delete from segnalazioni");
        exec(mainDb(), "insert into segnalazioni (codice, descrizione, ente_id) values ('12', 'ASSENTE', 9)");
        exec(siteDb(), "delete from esito_preavvisi");
        exec(siteDb(), "insert into esito_preavvisi (lavorazione_id, sequenza, ente_id, ente, tipo, response_id, "
                       "data_richiesta, ora_richiesta, data_ora_effettiva, stato, prezzo, dettaglio_preavviso) values "
                       "(77, 1, 9, '', '', '', '', '', '2024-05-03 09:15:00', '', '', '')");
    }
};

TEST_F(RegoleUltime, HulmEFraspel)
{
    const auto t = TracciatoFisso({"NEW_nota:80", "NEW_lettura_nuova_motivo:20", "NEW_nome_foto:80", "latitudine:10",
                                   "NEW_posizione:20", "NEW_accessibile:1"});
    // The photo name is the pdr, an underscore, then date and time without separators;
    // flag_foto_2=1 adds a second name ending in _2.jpg, and a reading without date leaves just
    // "1_". Access A gives position E and N gives I. With a reading the new place is added, as in
    // "E,[CANTINA]". NEW_accessibile is written for a given acc_nuova; otherwise its x stays.
    const CasoFisso casi[] = {
        {"HULM",
         "Nota= n |pdr=123|data_lettura=05/03/2024|ora_lettura=09:07|flag_foto_2=1|segn1=12|ACC=A|lettura=5|"
         "latitudine=45,1",
         "NEW_accessibile=x",
         "NEW_nota=[NOTA LETTURISTA: n]|NEW_lettura_nuova_motivo=ASSENTE|"
         "NEW_nome_foto=123_202403050907,123_202403050907_2.jpg|latitudine=45.1|NEW_posizione=E"},
        {"HULM", "pdr=1|locazione_nuova=4|lettura=5|acc_nuova=A|ubicazione_nuova= sotto ", "",
         "NEW_nota=[UBICAZIONE NUOVA: sotto],[LOCAZIONE NUOVA:CA=CANTINA]|NEW_nome_foto=1_|NEW_posizione=E,[CANTINA]|"
         "NEW_accessibile=S"},
        // without a reading the new place does not reach the position
        {"HULM", "pdr=1|locazione_nuova=4|lettura=|ACC=N", "",
         "NEW_nota=[LOCAZIONE NUOVA:CA=CANTINA]|NEW_nome_foto=1_|NEW_posizione=I"},
    };
    for (const auto &c : casi)
        VerificaFisso(t, c);
    const auto f = TracciatoDelimitato({"ora_lettura", "classe_nuova", "matricola_nuova", "NEW_letto_da_cartolina",
                                        "NEW_data_esecuzione_preavviso", "NEW_quota"});
    // The time loses its seconds, class 0 becomes empty, and the missing new number falls back to
    // M1. Code 3F puts the X, the date comes from outcome row 1 of job 77, and the altitude gets a
    // decimal comma.
    VerificaDelimitato(f, {"FRASPEL",
                           "Lavorazione_id=77|Appalto_id=3|sequenza=1|modalita_preavviso=2|ora_lettura=09:07:05|"
                           "classe_nuova=0|matricola=M1|segn1=3F|altitudine=245.7",
                           "o;c;m;x;d;q", "0907;;M1;X;20240503;245,7"});
}

TEST(RegoleUltimeSenzaDb, JyzAltriComuniOblundaGpl)
{
    const auto j = TracciatoDelimitato({"pdr", "NEW_esito_tentativo_positivo", "NEW_esito_tentativo_negativo"});
    // The pdr is padded with zeros to 14 characters. A reading with no code gives SI; in the next
    // check code 4 keeps both outcome columns empty despite the reading.
    VerificaDelimitato(j, {"JYZ_GAS_2022", "pdr=123456789012|segn1=|lettura=5", "p;a;b", "00123456789012;SI;;"});
    VerificaDelimitato(j, {"JYZ_GAS_2022", "pdr=1|segn1=4|lettura=5", "p;a;b", "00000000000001;;;"});
    // ALTRI_COMUNI works by position, without layout fields. The 239 b's are the stretch it writes
    // in: 8 + 2 zeros, 10 kept, 14 of date and time, 5 kept and 200 of text, so CODA must not
    // move.
    const QString record = QString(275, 'a') + QString(239, 'b') + "CODA";
    ProvaRegola a("ALTRI_COMUNI", TracciatoFisso({}), record,
                  "lettura=|Nota=|segn1=GG|data_lettura=05/03/2024|ora_lettura=09:07:03");
    a.esegui();
    EXPECT_EQ(a.record, QString(275, 'a') + "00000000" + "00" + QString(10, 'b') + "20240305090703" + QString(5, 'b') +
                            QString("Rilevamento impossibile").leftJustified(200) + "CODA");
    // At 400 characters the record ends before the last stretch to write, at 514. It must stay
    // whole, not half rewritten, and give one warning.
    ProvaRegola corto("ALTRI_COMUNI", TracciatoFisso({}), QString(400, 'x'), "id=9|lettura=5");
    corto.esegui();
    EXPECT_EQ(corto.record, QString(400, 'x'));
    // Stops the test here if there is no warning, because the next line reads the first element.
    ASSERT_EQ(corto.ctx->avvisi.size(), 1);
    EXPECT_TRUE(corto.ctx->avvisi[0].startsWith("Errore nelle operazioni finali per ente ALTRI_COMUNI [ "));
    Fuzioni::TabellaLocazioni = {};
    Fuzioni::TabellaLocazioni[1].id = 2;
    Fuzioni::TabellaLocazioni[1].codice = "CA";
    Fuzioni::TabellaLocazioni[1].ente_id = 9;
    Fuzioni::TabellaLocazioni[0].codice = "1";
    const auto g = TracciatoDelimitato({"locazione", "locazione_nuova", "NEW_lettura_eseguita", "segn1",
                                        "NEW_modalita_alternativa", "civico_nuovo", "NEW_scala", "accuratezza_gps",
                                        "NEW_lettura_correttore", "latitudine"});
    const std::string extra = "extra=" + std::string(60, '.') + "A    ";
    // The new place equals the old one, so its column is emptied, and the house number 12/B is cut
    // to 12. Code 300 turns into the X of the alternative mode, and a reading with a corrector
    // gives 0.
    const std::string g1 = extra + "|locazione=2|locazione_nuova=2|segn1=300|Civico_Nuovo=12/B|civico=10|scala=A|"
                                   "accuratezza_gps=1.5|Matricola_Correttore=C|lettura=5|latitudine=-1,0";
    // The opposite choices: place 0 is emptied and the new one written, stair B is kept, no
    // corrector value appears without a reading, and a positive latitude leaves the column alone.
    const std::string g2 = "locazione=0|locazione_nuova=2|segn1=4|scala=B|Matricola_Correttore=C|lettura=|"
                           "Lettura_Eseguita=N|latitudine=45,1";
    VerificaDelimitato(g, {"OBLUNDA_GPL", g1.c_str(), "l;n;e;s;a;c;sc;g;k;la", "2;;E;;X;12;;;0;"});
    VerificaDelimitato(g, {"OBLUNDA_GPL", g2.c_str(), "l;n;e;s;a;c;sc;g;k;la", ";2;N;;;c;B;;;la"});
}

} // namespace
