// DULM_NEW, DULM_2022, DULM_2023 and DULM_SOSTITUZIONI_C.

#include "export/AvvisiProva.h"
#include "export/RegoleProva.h"

namespace {

using namespace zt;

// Runs the DULM variants on a fixed-width service record and on delimited records, comparing the
// exported fields, the cleaned reading and the warnings raised. The fixed cases join a common base
// reading with the values that vary. They look up places in the global TabellaLocazioni and depend
// on the supply type of contract 3, so both are set before the rule runs.
TEST(RegoleDulm, ServizioNuovo)
{
    Fuzioni::TabellaLocazioni = {};
    // The row's id matches locazione=3 in the base reading, which is how PO reaches the record.
    Fuzioni::TabellaLocazioni[1].id = 3;
    Fuzioni::TabellaLocazioni[1].codice = "PO";
    Fuzioni::TabellaLocazioni[0].codice = "1";
    const auto t =
        TracciatoFisso({"locazione_nuova:2", "NEW_flag_variazione_ubicazione:1", "NEW_terminale:2", "cifre_nuove:1",
                        "NEW_flag_variazione_cifre:1", "NEW_lettura:7", "NEW_segno_consumo:1", "NEW_consumo:7"});
    const std::string base = "locazione=3|civico=1|CIFRE=4|lettura_precedente_ente=4500|Civico_Nuovo=|";
    // Decimals are dropped after a comma or a point, in the reading too. The consumption is the
    // difference from the previous 4500: 4567 gives +0000067 and 4500 gives +0000000. Instruction
    // 2 gives terminal 1, instruction 1 gives 6.
    const struct {
        std::string lettura, cambiati, dopo;
    } casi[] = {
        {"lettura=04567,5|acc_nuova=X|cifre_nuove=0|progressivo_istruzione=2",
         "locazione_nuova=PO|NEW_flag_variazione_ubicazione=T|NEW_terminale=\\s1|NEW_flag_variazione_cifre=T|"
         "NEW_lettura=0004567|NEW_segno_consumo=+|NEW_consumo=0000067",
         "lettura=04567"},
        {"lettura=4500.9|acc_nuova=|ACC=N|progressivo_istruzione=1",
         "locazione_nuova=N\\s|NEW_flag_variazione_ubicazione=F|NEW_terminale=\\s6|cifre_nuove=4|"
         "NEW_flag_variazione_cifre=F|NEW_lettura=0004500|NEW_segno_consumo=+|NEW_consumo=0000000",
         "lettura=4500"},
    };
    for (const auto &c : casi) {
        // The joined text needs a named string, since the case holds a plain pointer into it.
        const std::string lettura = base + c.lettura;
        VerificaFisso(t, {"DULM_WALKBY", lettura.c_str(), "", c.cambiati.c_str(), c.dopo.c_str()});
    }
    // With supply type R and no reading, the reading, sign and consumption are not among the
    // expected changes.
    Fuzioni::TabellaAppalti[3].fornitura_tipo = "R";
    VerificaFisso(t, {"DULM_NEW", (base + "lettura=|ACC=").c_str(), "",
                      "locazione_nuova=PO|NEW_flag_variazione_ubicazione=F|NEW_terminale=\\s6|cifre_nuove=4|"
                      "NEW_flag_variazione_cifre=F"});
    Fuzioni::TabellaAppalti[3].fornitura_tipo = "A";
}

TEST(RegoleDulm, DelimitatiESenzaModifiche)
{
    const auto t = TracciatoDelimitato({"data_lettura", "terminale", "nota", "note", "NEW_modalita_preavviso"});
    // Semicolons and line breaks are removed from the notes, not replaced by blanks, since they
    // would split the delimited record.
    VerificaDelimitato(t, {"DULM_2022_WUQ",
                           "data_lettura=05/03/2023|ora_lettura=14:27:10|Nota=porta;chiusa\r\ncane|NOTE=a\rb",
                           "d;t;n;o;m", "05-03-2023 14:27;IMP;portachiusacane;ab;m;", "Nota=portachiusacane|NOTE=ab"});
    // The s after 771 blanks marks the meter as needing a notice; together with
    // modalita_preavviso=0 it raises the warning. An N in the same position, below, raises none.
    const std::string segnata =
        "Lavorazione_id=77|Appalto_id=3|Progressivo=4000|sequenza=1|modalita_preavviso=0|extra=" +
        std::string(771, ' ') + "s";
    ProvaRegola p("DULM_2023", t, "d;t;n;o;m", QString::fromStdString(segnata));
    p.esegui();
    // With neither date nor time, the blank that joins them is still exported.
    EXPECT_EQ(p.record, " ;IMP;;;m;");
    VerificaAvviso(*p.ctx, "PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE \r\n");
    ProvaRegola n("DULM_2023", t, "d;t;n;o;m", "modalita_preavviso=0|extra=" + QString(771, ' ') + "N");
    n.esegui();
    VerificaAvviso(*n.ctx, "");
    VerificaDelimitato(t, {"DULM_SOSTITUZIONI_C", "Nota=x", "d;t;n;o;m", "d;t;n;o;m"});
}

} // namespace
