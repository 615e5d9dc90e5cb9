// TUMBRA (three variants), SCARVELO_RETI/SCARVELO_RETI_SWITCH and TESK.

#include "export/RegoleProva.h"
#include "export/rules/Regole_Comuni.h"
#include "support/ScriptedPort.h"

namespace {

using namespace zt;

class RegolaTumbra : public ::testing::Test {
protected:
    void SetUp() override
    {
        Segnalazioni("12=ASSENTE");
        caricamenti::TabellaCataloghi[1] = {};
        caricamenti::TabellaCataloghi[1].id = 6;
        caricamenti::TabellaCataloghi[1].nome_campo = "classe";
        caricamenti::TabellaCataloghi[1].descrizione = "CLASSE G04";
    }
    ScriptedPort port;
};

TEST_F(RegolaTumbra, MorositaConScheda)
{
    const auto t = TracciatoDelimitato(
        {"indirizzo", "classe", "NEW_ESITO", "NEW_SIGILLO", "NEW_RIMOSSO", "NEW_FATTIBILITA_TECNICA", "NEW_NOTA"});
    const char *prima = "i;c;e;s;r;f;n";
    const CasoDelimitato casi[] = {
        {"TUMBRA", "indirizzo= VIA |civico=|barrato=B|classe=6|lettura=5|Nota= aperto |segn1=", prima,
         "VIA/B;4;Positivo;Positivo;;;[NOTA LETTURISTA: aperto];"},
        {"TUMBRA", "indirizzo=VIA|civico=3|barrato=|classe=0|lettura=|Nota=|segn1=12", prima,
         "VIA, 3;0;Negativo;Negativo;;;ASSENTE;"},
        {"TUMBRA", "indirizzo=VIA|civico=3|barrato=A|lettura=|Nota=x|segn1=12", prima,
         "VIA, 3/A;0;Negativo;Negativo;;;ASSENTE [NOTA LETTURISTA: x];"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, c, 67);
    EXPECT_TRUE(port.dump().isEmpty()) << port.dump().toStdString();
    // A visit not carried out gets its sheet; a sheet that cannot be made is reported.
    QStringList schede;
    esportazione::regole::StampaScheda = [&](const esportazione::regole::SchedaLavoro &s,
                                             const esportazione::RecordLettura &) {
        schede << s.tipo + "|" + s.chiave;
        EXPECT_NE(s.riscritti, nullptr);
        return true;
    };
    VerificaDelimitato(t, {"TUMBRA", "Lettura_Eseguita=N|indirizzo=V", prima, "V;0;Negativo;Negativo;;;;"}, 66);
    EXPECT_EQ(schede, QStringList{"sospensioni_morosita_non_eseguita|TUMBRA"});
    esportazione::regole::StampaScheda = [](const auto &, const auto &) { return false; };
    VerificaDelimitato(t, {"TUMBRA", "Lettura_Eseguita=N|indirizzo=V", prima, "V;0;Negativo;Negativo;;;;"}, 68);
    EXPECT_TRUE(port.dump().contains("errore creazione report scheda sospensioni morosità non eseguite!"))
        << port.dump().toStdString();
    esportazione::regole::StampaScheda = nullptr;
}

TEST_F(RegolaTumbra, AccessiEContratti)
{
    const auto b = TracciatoDelimitato({"indirizzo", "classe", "NEW_ESEGUITA", "NEW_data_ora_esecuzione",
                                        "NEW_accessibilta", "NEW_descrizione_accessibilita", "NEW_NOTE"});
    const char *prima = "i;c;e;d;a;da;n";
    const CasoDelimitato accessi[] = {
        {"TUMBRA", "indirizzo=V|lettura=1|data_lettura=05/03/2024|ora_lettura=10:30:15|acc_nuova=X|locazione_nuova=0",
         prima, "V;0;Positivo;05/03/2024 10:30;a;;;"},
        {"TUMBRA", "indirizzo=V|lettura=|acc_nuova=|locazione_nuova=3", prima, "V;0;Negativo; ;ND;03;;"},
        {"TUMBRA", "indirizzo=V|lettura=|acc_nuova=P|locazione_nuova=3", prima,
         "V;0;Negativo; ;PARZIALMENTE ACCESSIBILE;03;;"},
    };
    for (const auto &c : accessi)
        VerificaDelimitato(b, c, 69);
    const auto c = TracciatoDelimitato({"lettura_eseguita", "lettura", "acc_nuova", "anno_nuovo"});
    const CasoDelimitato altri[] = {
        {"TUMBRA", "anno_nuovo=2019|segn1=12", "x;5;ND;2019", "E;5;;"},
        {"TUMBRA", "anno_nuovo=2019|segn1=05|Lettura_Eseguita=E", "x; ;A;2019", "N; ;A;2019"},
        {"TUMBRA", "anno_nuovo=|segn1=05", "x;5;A;ILLG", "E;5;A;"},
    };
    for (const auto &k : altri)
        VerificaDelimitato(c, k, 12);
}

TEST(RegolaScarveloReti, IntestazioneDelSegmento)
{
    const QString record = QString(43, 'r') + QString(73, 'z');
    const QString intestazione = "E2BPEABLU000" + QString(37, ' ') + "000007" + "00000002" + QString(18, ' ');
    for (const char *cliente : {"SCARVELO_RETI", "SCARVELO_RETI_SWITCH"}) {
        ProvaRegola letta(cliente, TracciatoFisso({}), record, "lettura=5|Lettura_Eseguita=E");
        letta.ctx->rigaBlocco = 7;
        letta.esegui();
        EXPECT_EQ(letta.record, intestazione + record) << cliente;
        ProvaRegola nonLetta(cliente, TracciatoFisso({}), record, "lettura=|Lettura_Eseguita=N");
        nonLetta.ctx->rigaBlocco = 7;
        nonLetta.esegui();
        EXPECT_EQ(nonLetta.record, intestazione + QString(43, 'r') + QString(32, ' ') + QString(73, 'z')) << cliente;
        const QString conZ = QString(43, 'r') + " Z  " + QString(69, 'z');
        ProvaRegola z(cliente, TracciatoFisso({}), conZ, "lettura=|Lettura_Eseguita=N");
        z.ctx->rigaBlocco = 7;
        z.esegui();
        EXPECT_EQ(z.record, intestazione + QString(43, 'r') + QString(32, ' ') + "A   " + QString(69, 'z')) << cliente;
    }
}

TEST(RegolaTesk, LetturaEDataReale)
{
    const auto t = TracciatoFisso({"lettura:14", "data_lettura:8", "NEW_DataOraRealeLettura:20"});
    const CasoFisso casi[] = {
        {"TESK", "data_reale_lettura=05/03/2024|ora_lettura=09:05:07", "lettura=00000000001234|data_lettura=20240101",
         "lettura=00000000123400|NEW_DataOraRealeLettura=05/03/24 9.05.07"},
        {"TESK", "data_reale_lettura=|ora_lettura=14:30", "lettura=00000000001234|data_lettura=20240101",
         "lettura=00000000123400|NEW_DataOraRealeLettura=01/01/24 14.30.00"},
    };
    for (const auto &c : casi)
        VerificaFisso(t, c);
}

} // namespace
