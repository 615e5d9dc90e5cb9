// FULMAK, ACQUE and DROL.

#include "export/RegoleProva.h"
#include "import/FixtureLettore.h"
#include "shared/database/MySql_Codifiche.h"

namespace {

using namespace zt;

class RegolaFulmak : public LettoreDbTest {};

TEST_F(RegolaFulmak, NotaConsumoScattiFabbricanteAccesso)
{
    // Row 31 has a code to write, row 32 an empty one, to show that the field is then left as it
    // was.
    exec(siteDb(), "insert into cataloghi (id, codice, Descrizione, ente_id, Nome_Campo) values "
                   "(31, 'FAB9', 'Fabbrica', 9, 'fabbricante'), (32, '', 'Senza codice', 9, 'fabbricante')");
    // The table is global, so it is cleared before use and again at the end of the test, to keep
    // these entries from other tests.
    MySql::CodificaAccessibilita = {};
    MySql::CodificaAccessibilita[1].ente = "AC";
    MySql::CodificaAccessibilita[1].zux = "A";
    const auto t = TracciatoFisso({"nota:30", "lettura:7", "NEW_Consumo:7", "NEW_Scatti:1", "fabbricante_nuovo:6",
                                   "segn1:2", "matricola:8", "NEW_CodiceTerm:3", "acc_nuova:2"});
    const char *prima = "nota=n|lettura=0000120|NEW_Consumo=c|NEW_Scatti=s|fabbricante_nuovo=f|segn1=CM|matricola=MATR|"
                        "NEW_CodiceTerm=t|acc_nuova=aa";
    // Consumption is the reading less the previous one, in seven places with the sign first: 120 -
    // 99950 = -99830 gives -099830. In 150abc only the leading number counts, so 150 - 100 gives
    // 0000050. ACC=A is translated to AC through the table, while N has no entry and is written as
    // it is.
    const CasoFisso casi[] = {
        {"FULMAK",
         "Appalto_id=3|cifre_nuove=5|Nota=rotto|lettura=120|lettura_precedente_ente=99950|fabbricante_nuovo=31|"
         "acc_nuova=|ACC=A",
         prima,
         "nota=Cifre: 5 rotto|NEW_Consumo=-099830|NEW_Scatti=G|fabbricante_nuovo=FAB9|NEW_CodiceTerm=_CM|acc_nuova=AC"},
        {"FULMAK", "Appalto_id=3|lettura=0|lettura_precedente_ente=10|fabbricante_nuovo=32|acc_nuova=N", prima,
         "NEW_Consumo=-000010|NEW_Scatti=\\s|NEW_CodiceTerm=_CM"},
        {"FULMAK", "Appalto_id=3|lettura=150abc|lettura_precedente_ente=100|fabbricante_nuovo=0|acc_nuova=|ACC=N",
         "lettura=0000000|segn1=CC|matricola=MATR",
         "lettura=|NEW_Consumo=0000050|NEW_Scatti=\\s|matricola=|NEW_CodiceTerm=__0|acc_nuova=N"},
    };
    for (const auto &c : casi)
        VerificaFisso(t, c);
    MySql::CodificaAccessibilita = {};
}

TEST(RegolaAcque, AccessoCartolinaCoordinateCivico)
{
    const auto t =
        TracciatoFisso({"acc_nuova:2", "segn1:2", "autolettura:2", "NEW_cartolina:2", "fabbricante_nuovo:4",
                        "classe_nuova:10", "latitudine:10", "longitudine:10", "NEW_LATITUDINE_WGS84:14",
                        "NEW_LONGITUDINE_WGS84:15", "civico_nuovo:5", "barrato_nuovo:5", "locazione_nuova:4"});
    const char *prima = "acc_nuova=aa|segn1=69|autolettura=S|NEW_cartolina=cc|fabbricante_nuovo=0|classe_nuova=0|"
                        "latitudine=45.5|longitudine=9.25|civico_nuovo=c|barrato_nuovo=b|locazione_nuova=l";
    // Decimal degrees become degrees and minutes: 45.5 is 45 and 0.5 x 60 = 30 minutes, 9.25 is 9
    // and 15 minutes. Latitude takes two digits for the degrees, longitude three.
    const char *coordinate = "NEW_LATITUDINE_WGS84=45 30.0000\"N|NEW_LONGITUDINE_WGS84=009 15.0000\"E";
    const std::string c(coordinate);
    // The columns are the reading, the expected record, the expected reading and the starting
    // record. 12/B is split into number 12 and suffix B, but A3 does not start with a digit and
    // goes whole into the suffix. The last case has unusable coordinates, so it expects no
    // converted ones.
    const std::string casi[][4] = {
        {"ACC=A|acc_nuova=P|periodicita=M|Civico_Nuovo=12/B|locazione_nuova=7",
         "acc_nuova=02|NEW_cartolina=SI|autolettura=NO|fabbricante_nuovo=|classe_nuova=????|civico_nuovo=12|"
         "barrato_nuovo=B|locazione_nuova=0007|" +
             c,
         "Civico_Nuovo=12|barrato_nuovo=B", prima},
        {"ACC=N|acc_nuova=P|periodicita=X|Civico_Nuovo=A3", "acc_nuova=|civico_nuovo=|barrato_nuovo=A3|" + c, "",
         prima},
        {"ACC=A|acc_nuova=A|periodicita=Y|Civico_Nuovo=12", "NEW_cartolina=NO|autolettura=NO|" + c, "Civico_Nuovo=12",
         prima},
        {"ACC=A|acc_nuova=A|periodicita=M", "NEW_cartolina=NO|autolettura=SI|classe_nuova=B", "",
         "segn1=72|autolettura=N|classe_nuova= B |latitudine=x|longitudine="},
    };
    // The starting record is the last column but the third argument, hence the order of the
    // indexes.
    for (const auto &k : casi)
        VerificaFisso(t, {"ACQUE", k[0].c_str(), k[3].c_str(), k[1].c_str(), k[2].c_str()});
}

TEST(RegolaDrol, RigheDiNotaPerLaGriglia)
{
    const auto t = TracciatoFisso({"societa:2", "zona:3", "codice_utente:5"});
    // The three key fields, joined as S1Z0100042, open every grid line.
    const QString prima = RecordFissoDa(t, "societa=S1|zona=Z01|codice_utente=00042");
    // After the key come a two-digit line number, 007 from the 7 in column 9 of the client's data,
    // and 18 characters of note. A note of 40 characters makes three lines of 18, 18 and 4, the
    // last filled with blanks. A blank note makes none.
    const struct {
        const char *nota;
        QStringList righe;
    } casi[] = {
        {"  ", {}},
        {"breve nota", {"S1Z010004201007breve nota        "}},
        {"0123456789012345678901234567890123456789",
         {"S1Z010004201007012345678901234567", "S1Z010004202007890123456789012345",
          "S1Z0100042030076789              "}},
    };
    for (const auto &c : casi) {
        ProvaRegola p("DROL", t, prima, QStringLiteral("extra=xxxxxxxx7|Nota=") + c.nota);
        p.esegui();
        // The rule's result is only in the grid lines; the record must stay as it was.
        EXPECT_EQ(p.record, prima);
        EXPECT_EQ(p.ctx->righeGriglia, c.righe) << c.nota;
    }
}

} // namespace
