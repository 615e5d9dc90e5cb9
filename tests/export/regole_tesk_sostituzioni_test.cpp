// TESK_SOSTITUZIONI: the fitter's answers, places, maker, reader and new meter number, and the
// job sheet of every record.

#include "export/RegoleProva.h"
#include "export/rules/Regole_Comuni.h"
#include "import/FixtureLettore.h"

namespace {

using namespace zt;
namespace regole = esportazione::regole;

class RegolaTeskSostituzioni : public LettoreDbTest {
protected:
    void SetUp() override
    {
        LettoreDbTest::SetUp();
        exec(siteDb(), "delete from letture_attivita");
        exec(siteDb(), "delete from cataloghi");
        exec(siteDb(), "delete from locazioni");
        exec(siteDb(),
             "insert into letture_attivita (id_lettura, progressivo, act_type, act_name, act_value, act_description) "
             "values (601, 4000, 'T', 'tipo_lettura', '', 'effettiva'), (601, 4000, 'T', 'sigla_contatore', '0', "
             "'G4X'), (601, 4000, 'T', 'codice_fabbricante', '', 'AXIOMA G4'), (601, 4000, 'T', 'anno_ctr_nuovo', "
             "'', '2023'), (601, 4000, 'T', 'cifre_nuovo_ctr', '', '5 Cifre'), (601, 4000, 'T', 'sigillo_ctr', '', "
             "'S1'), (601, 4000, 'T', 'sigillo_sic', '', 'S2'), (601, 4000, 'T', 'diametro', '', 'DN15'), (601, "
             "4000, 'T', 'tipo_centralizzazione', '', 'C'), (601, 4000, 'T', 'attivita_da_eseguire', '', 'SOST'), "
             "(601, 4000, 'T', 'altro', '', 'ignorata'), (601, 4000, 'T', 'tipo_lettura', '', 'stimata'), "
             "(602, 4000, 'L', 'sigla_contatore', '12', 'XX'), (602, 4000, 'T', 'codice_fabbricante', '', "
             "'axioma g4'), (603, 4000, 'L', 'sigla_contatore', '13', 'YY'), (603, 4000, 'T', 'Diametro', '', 'X')");
        exec(siteDb(), "insert into cataloghi (id, ente_id, nome_campo, codice, descrizione) values "
                       "(12, 9, 'sigla', 'G6', 'SIGLA G6')");
        exec(siteDb(), "insert into locazioni (id, codice, descrizione, ente_id) values (4, 'CA', 'CANTINA', 9), "
                       "(5, '38', 'POZZO', 9), (6, 'AB', 'ABITAZIONE', 9)");
        caricamenti::TabellaLetturisti[7].nome = "ROSSI";
        caricamenti::TabellaCataloghi.assign(15001, {});
        caricamenti::TabellaCataloghi[1] = {5, "IT", "ITRON", 9, "fabbricante"};
        caricamenti::TabellaCataloghi[0].codice = "1";
        ++caricamenti::GenerazioneCataloghi;
        precedente = regole::StampaScheda;
        regole::StampaScheda = [this](const regole::SchedaLavoro &s, const esportazione::RecordLettura &l) {
            schede << s.tipo + "|" + QString::number(s.numeroInvio) + "|" + QString::number(s.appaltoId) + "|" +
                          l[QStringLiteral("id")] + "|" + s.record;
            return stampa;
        };
    }
    void TearDown() override
    {
        regole::StampaScheda = precedente;
        LettoreDbTest::TearDown();
    }
    QStringList schede;
    decltype(regole::StampaScheda) precedente;
    bool stampa = true;
};

const QStringList campiTesk = {"NEW_causale_lettura",
                               "NEW_causale",
                               "NEW_tipo_lettura",
                               "NEW_sigla_contatore_nuovo",
                               "NEW_fabbricante_nuovo_ctr",
                               "NEW_anno_nuovo_ctr",
                               "NEW_cifre_nuovo_ctr",
                               "NEW_sigillo_contatore",
                               "NEW_sigillo_sicurezza",
                               "NEW_diametro_nuovo_ctr",
                               "NEW_TIPO_CENTRALIZZAZIONE",
                               "NEW_ATTIVITA_DA_ESEGUIRE",
                               "locazione",
                               "locazione_nuova",
                               "nota",
                               "fabbricante",
                               "NEW_des_letturista",
                               "matricola_nuova"};

TEST_F(RegolaTeskSostituzioni, CampiDellaSostituzione)
{
    const auto t = TracciatoDelimitato(campiTesk);
    const char *prima = "a;b;c;d;e;f;g;h;i;j;k;l;m;n;o;p;q;r";
    const CasoDelimitato casi[] = {
        // Every answer of the terminal; of two answers with one name the later decides.
        {"TESK_SOSTITUZIONI",
         "id=601|Appalto_id=3|segn1=S|locazione=4|locazione_nuova=4|Nota= porta\\rotta |fabbricante=5|terminale=7|"
         "matricola_nuova=MT55 B",
         prima, "S;OK;S;G4X;G4;2023;5;S1;S2;DN15;C;SOST;CA;;porta/rotta;ITRON;ROSSI;MT55;"},
        // A catalogue answer takes the catalogue's code; marks in other letter cases stay.
        {"TESK_SOSTITUZIONI",
         "id=602|Appalto_id=3|segn1=7|locazione=0|locazione_nuova=6|fabbricante=0|matricola_nuova=MT55", prima,
         ";7;;G6;axioma g4;;;;;;;;;AB;;;;r;"},
        // A catalogue answer without its row keeps its text; names match in their exact case.
        {"TESK_SOSTITUZIONI",
         "id=603|Appalto_id=3|segn1=|locazione=4|locazione_nuova=5|fabbricante=99|matricola_nuova=\\sMT55", prima,
         ";;;YY;;;;;;;;;CA;38;;0;;;"},
        // No answers at all: the ten fields empty, the record shipped all the same.
        {"TESK_SOSTITUZIONI", "id=604|Appalto_id=3|segn1=P|matricola_nuova=\\s", prima, "P;OK;;;;;;;;;;;;;;;;r;"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, c);
    ASSERT_EQ(schede.size(), 4);
    // The sheet is printed from the finished record, with the shipment number and the contract.
    EXPECT_EQ(schede[0], "sostituzioni_tesk|5|3|601|S;OK;S;G4X;G4;2023;5;S1;S2;DN15;C;SOST;CA;;porta/rotta;ITRON;"
                         "ROSSI;MT55;");
}

TEST_F(RegolaTeskSostituzioni, SchedaNonStampataAvvisa)
{
    stampa = false;
    ProvaRegola p("TESK_SOSTITUZIONI", TracciatoDelimitato(campiTesk), "a;b", "id=604|Appalto_id=3|segn1=S");
    p.esegui();
    // A missing sheet is told at the end of the run; the file itself may go.
    EXPECT_EQ(p.ctx->avvisi, QStringList{"Scheda sostituzioni_tesk non prodotta per la lettura id=604"});
    EXPECT_FALSE(p.ctx->nonInviare);
    EXPECT_EQ(p.record.left(5), "S;OK;");
}

} // namespace
