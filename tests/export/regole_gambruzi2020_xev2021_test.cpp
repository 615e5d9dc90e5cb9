// ACQUE_GAMBRUZI_2020 and XEV_2021.

#include "export/AvvisiProva.h"
#include "export/FixturePreavvisi.h"
#include "export/RegoleProva.h"

namespace {

using namespace zt;

class RegoleGambruziXev : public PreavvisiDbTest {
protected:
    void SetUp() override
    {
        PreavvisiDbTest::SetUp();
        exec(siteDb(), "delete from locazioni");
        // Location 4 is the one code these tests expect to see translated, as CANT.
        exec(siteDb(), "insert into locazioni (id, codice, ente_id) values (4, 'CANT', 9)");
    }
};

TEST_F(RegoleGambruziXev, Gambruzi2020)
{
    const auto t = TracciatoDelimitato(
        {"segn1", "data_lettura", "data_fine", "locazione_nuova", "NEW_fascia_oraria_prev", "NEW_modalita_preavviso"});
    const char *prima = "s;d;f;l;p;m";
    // LGE gains an N, location 0 is written as empty, and the time slot 08-12 gives its starting
    // hour, 08:00, after the date.
    VerificaDelimitato(t, {"ACQUE_GAMBRUZI_2020",
                           "segn1=LGE|data_lettura=05/03/2021|ora_lettura=10:30|data_fine=2021-03-05|"
                           "fascia_oraria=08-12|locazione_nuova=0",
                           prima, "LGEN;05-03-2021 10:30;05-03-2021;;05/03/2021 08:00;m"});
    // Without dates only the separators remain: the blank between date and time, and the two
    // hyphens. An empty time slot leaves the field alone.
    VerificaDelimitato(
        t, {"ACQUE_GAMBRUZI_2020", "segn1=NLGX|locazione_nuova=3|locazione=3|fascia_oraria=", prima, "s; ;--;l;p;m"});
    // The s falls in column 463 of 500. Together with modalita_preavviso=0 it must raise the
    // warning checked below.
    const std::string segnata =
        "Lavorazione_id=77|Appalto_id=3|Progressivo=4000|modalita_preavviso=0|extra=" + std::string(462, ' ') + "s" +
        std::string(37, ' ');
    ProvaRegola p("ACQUE_GAMBRUZI_2020", t, prima, QString::fromStdString(segnata));
    p.esegui();
    VerificaAvviso(*p.ctx, "PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE \r\n");
}

TEST_F(RegoleGambruziXev, Xev2021)
{
    const auto t = TracciatoDelimitato({"matricola_nuova", "locazione_nuova", "NEW_fascia_oraria_prev", "NEW_terminale",
                                        "nota", "preavviso_richiesto", "sigla_stru", "locazione"});
    const char *prima = "m;l;p;t;n;r;s;c";
    // SIGLA starts at column 73 and is padded to 20 characters; the padding must not reach the
    // record.
    const std::string extra = "extra=" + std::string(72, '.') + "SIGLA               " + std::string(400, '.');
    const std::string c1 = extra + "|matricola_nuova=A1|matricola=A2|Civico_Nuovo=12|civico=10|Nota=|terminale=7|"
                                   "fascia_oraria=08-12|locazione_nuova=4|locazione=0";
    const std::string c2 = "Nota=cancello chiuso|Civico_Nuovo=0|locazione=4|locazione_nuova=4";
    // The corrected serial and street number differ from the known ones, so they are written out
    // in the note and the serial field is emptied.
    VerificaDelimitato(t, {"XEV_2021", c1.c_str(), prima, ";;;T7;Matricola esatta n.: A1  Civico esatto: 12;;SIGLA;"});
    // A street number of 0 adds nothing to the note. A missing terminal gives T0.
    VerificaDelimitato(t, {"XEV_2021", c2.c_str(), prima, ";l;p;T0;- cancello chiuso;;;CANT"});
}

} // namespace
