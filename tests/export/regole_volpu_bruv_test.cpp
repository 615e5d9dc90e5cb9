// VOLPU, TRIZEL_GOSTAVEMI, GOSK and BRUV.

#include "export/RegoleProva.h"

namespace {

using namespace zt;

TEST(RegolaVolpu, CampiDelRilevamento)
{
    const auto t = TracciatoDelimitato({"New_TipoLettura", "NEW_FlagLetturaUtente", "NEW_Rilevamento1",
                                        "NEW_Rilevamento2", "NEW_Rilevamento3", "NEW_PresenzaCorin", "indirizzo_nuovo",
                                        "classe_nuova", "latitudine", "longitudine", "NEW_blank_5", "segn1", "nota"});
    const char *prima = "t;f;r1;r2;r3;c;i;k;la;lo;b;s;n";
    const CasoDelimitato casi[] = {
        {"VOLPU", "lettura=|ACC=A|acc_nuova=N|segn1=0|classe_nuova=2", prima, "C;C;98;02;;N;i;k;la;lo;b;s;n;"},
        {"VOLPU", "lettura=|ACC=N|acc_nuova=A|segn1=8|classe_nuova=2|locazione_nuova=4", prima,
         "C;C;98;01;04;N;i;k;la;lo;b;;n;"},
        {"VOLPU", "lettura=5|ACC=N|segn1=0|classe_nuova=0|latitudine=45,1234|longitudine=9,123456789|Autolettura=1",
         prima, "L;U;;;;N;i;;45.1234000;9.1234567;N;s;n;"},
        {"VOLPU",
         "lettura=5|ACC=A|segn1=1|classe_nuova=1|latitudine=0|longitudine=9,5|Civico_Nuovo=7|indirizzo=VIA|"
         "civico=3|barrato=B|Lettura_Correttore=x|Nota=una nota lunga oltre i trenta caratteri",
         prima, "L;C;;;;S;VIA, 7 B;k;la;9.5000000;b;;una nota lunga oltre i trenta ;"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, c);
}

TEST(RegoleTrizelGoskBruv, Varie)
{
    const auto t = TracciatoFisso({"inizio:1", "NEW_CODICE_AZIENDA_ZONA_UTENTE:10", "resto:20"});
    for (const auto &[record, atteso] : {std::pair{QString(31, 'x'), "%x0123456789" + QString(20, 'x')},
                                         {"%" + QString(30, 'x'), "%0123456789" + QString(20, 'x')},
                                         {QString(30, 'x'), "x0123456789" + QString(19, 'x')}}) {
        ProvaRegola p("TRIZEL_GOSTAVEMI", t, record, "extra=0123456789abc");
        p.esegui();
        EXPECT_EQ(p.record, atteso);
    }
    const auto g = TracciatoDelimitato({"segn1", "letmin", "letmax", "lettura_eseguita"});
    const CasoDelimitato gosk[] = {
        {"GOSK", "segn1=|Autolettura=1|lettura_precedente_ente=100|LetMin=130|letMax=180|lettura=150", "s;a;b;c",
         "02;30;80;E", "segn1=02|LetMin=30|letMax=80"},
        {"GOSK", "segn1=01|lettura_precedente_ente=x|LetMin=130|letMax=180|lettura=", "s;a;b;c", ";130;180;N",
         "LetMin=130"},
    };
    for (const auto &c : gosk)
        VerificaDelimitato(g, c);
    const auto b = TracciatoFisso({"lettura:8", "data_lettura:10"});
    const CasoFisso bruv[] = {
        {"BRUV",
         "lettura=|data_lettura=05/03/2024|lettura_precedente_ente= 99 |data_lettura_precedente_ente=01/02/2024",
         "lettura=l|data_lettura=d", "lettura=99|data_lettura=01/02/2024"},
        {"BRUV", "lettura=12|data_lettura=05/03/2024|lettura_precedente_ente=99", "lettura=l|data_lettura=d", ""},
        {"BRUV", "lettura=12|data_lettura=|lettura_precedente_ente=99|data_lettura_precedente_ente=x",
         "lettura=l|data_lettura=d", "lettura=99|data_lettura="},
    };
    for (const auto &c : bruv)
        VerificaFisso(b, c);
}

} // namespace
