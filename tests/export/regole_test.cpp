// The frame of the client rules: field access by layout name in fixed-width and delimited records,
// the dispatch tables and their registry, and the two rules built on it.

#include "export/Smistamento.h"
#include "export/rules/Regola.h"
#include "support/LogCatturato.h"

#include <gtest/gtest.h>

namespace {

using namespace esportazione;

Tracciato tracciato()
{
    Tracciato t;
    auto campo = [&](int i, const char *nome, const char *alias, int colonna, int larghezza) {
        t[size_t(i)].tracciato_campo = nome;
        t[size_t(i)].tracciato_alias = alias;
        t[size_t(i)].tracciato_colonna = qint16(colonna);
        t[size_t(i)].tracciato_len_out = qint16(larghezza);
        t[size_t(i)].tracciato_inout = "OUT";
        t[size_t(i)].tracciato_ordine = qint16(i);
    };
    campo(1, "codice_utente", "", 1, 4);
    campo(2, "extra", "NEW_nota", 5, 6);
    campo(3, "segn1", "", 11, 2);
    campo(4, "NEW_TipoLetture", "", 13, 1);
    return t;
}

TEST(RecordFisso, LeggeEScriveIlCampoDelTracciato)
{
    const Tracciato t = tracciato();
    QString r = "0001nota  12X";
    RecordFisso f(r, t);
    EXPECT_EQ(f.Estrai("segn1"), "12");
    EXPECT_EQ(f.Estrai("new_nota"), "nota  "); // the alias of an extra field, case ignored
    f.Inserisci("NEW_nota", "abcdefgh");       // cut to the width
    EXPECT_EQ(r, "0001abcdef12X");
    f.Inserisci("segn1", "7");
    EXPECT_EQ(r, "0001abcdef7 X");
    f.Inserisci("assente", "zz"); // a field the layout lacks changes nothing
    EXPECT_EQ(r, "0001abcdef7 X");
    EXPECT_EQ(f.Estrai("assente"), r);
    QString corto = "0001ab";
    RecordFisso(corto, t).Inserisci("segn1", "99"); // shorter than the field's end
    EXPECT_EQ(corto, "0001ab");
}

TEST(RecordDelimitato, DivideScriveERicompone)
{
    Tracciato t;
    t[1].tracciato_campo = "codice_utente";
    t[1].tracciato_colonna = 1;
    t[1].tracciato_inout = "OUT";
    t[2].tracciato_campo = "segn1";
    t[2].tracciato_colonna = 3;
    t[2].tracciato_inout = "IN/OUT";
    t[3].tracciato_campo = "nota";
    t[3].tracciato_colonna = 9;
    t[3].tracciato_inout = "OUT";
    QString csv = "A;B;C";
    RecordDelimitato s(csv, ";", t);
    EXPECT_EQ(s.Get("codice_utente"), "A");
    EXPECT_EQ(s.Get("nota"), ""); // past the record's fields
    s.Set("segn1", "Z");
    zt::LogCatturato log;
    s.Set("nota", "x");
    EXPECT_TRUE(log.contiene("### Non si è riusciti ad inserire il valore [x] nel campo [nota] della stringa out"));
    s.Ricomponi();
    EXPECT_EQ(csv, "A;B;Z;");
    QString tab = "A;B;C;";
    RecordDelimitato(tab, ";", t).Ricomponi();
    EXPECT_EQ(tab, "A;B;C;;");
    QString ultimo = "A;B";
    RecordDelimitato(ultimo, ";", t).Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
    EXPECT_EQ(ultimo, "A;B");
}

struct Prova {
    QString record = "0001nota  12 ";
    Fuzioni::RecordAppalto appalto;
    RecordLettura lettura;
    MySql::Recordset rs;
    Tracciato t = tracciato();
    ContestoRegola ctx{record, appalto, 3, "7", "F.TXT", 1, lettura, t, {}, {}, false};
    explicit Prova(const QString &cliente, QStringList colonne = {}, QVector<QVariant> valori = {})
    {
        appalto.ente_nome = cliente;
        rs.Riempi(colonne, {valori});
        lettura.Leggi(rs);
    }
};

TEST(Smistamento, TabelleComplete)
{
    EXPECT_EQ(TabellaSmistamento(1).size(), 140u);
    EXPECT_EQ(TabellaSmistamento(2).size(), 24u);
    ASSERT_TRUE(VocePerChiave(1, "ZJ"));
    EXPECT_EQ(VocePerChiave(1, "ZJ")->bersaglio, "OPERAZIONI_FINALI_TRESK_SERVIZI");
    EXPECT_TRUE(VocePerChiave(1, "IVU") && VocePerChiave(2, "IVU")); // the one key in both tables
    EXPECT_FALSE(VocePerChiave(1, "KYV "));
}

TEST(Smistamento, ClienteSenzaRegolaLasciaIlRecord)
{
    Prova p("Ente Qualsiasi");
    OPERAZIONI_FINALI_RIGA_OUT(p.ctx);
    OPERAZIONI_FINALI_RIGA_OUT_2(p.ctx);
    EXPECT_EQ(p.record, "0001nota  12 ");
}

TEST(Smistamento, RegolaNonCostruitaFermaLaSpedizioneNominandoIlCliente)
{
    // A target without a rule (a table entry added before its rule), for a client named in mixed case.
    Prova p("Ente Nuovo");
    try {
        EseguiBersaglio(p.ctx, QStringLiteral("OPERAZIONI_FINALI_ENTE_NUOVO"));
        FAIL() << "the run must stop";
    } catch (const ArrestoEsportazione &a) {
        EXPECT_TRUE(a.testo.contains("Ente Nuovo")) << a.testo.toStdString();
        EXPECT_TRUE(a.testo.contains("OPERAZIONI_FINALI_ENTE_NUOVO"));
    }
    // A conditional entry that runs nothing for this reading does not stop.
    Prova prul("PRUL", {"periodicita"}, {QString("S")});
    EXPECT_NO_THROW(OPERAZIONI_FINALI_RIGA_OUT(prul.ctx));
}

TEST(Smistamento, OgniBersaglioHaLaSuaRegola)
{
    // Every entry of both tables, and every rule a conditional entry chooses among, reaches a rule:
    // no client key stops the run for a format this version lacks.
    QStringList bersagli = {"OPERAZIONI_FINALI_PRUL",
                            "OPERAZIONI_FINALI_PRUL_FELSORBI",
                            "OPERAZIONI_FINALI_ILVO_CAVURDIANO",
                            "crea_scheda_sostituzioni",
                            "crea_scheda_esito_preavviso",
                            "OPERAZIONI_FINALI_TUZMA_RETI_SOSTITUZIONI",
                            "OPERAZIONI_FINALI_TUZMA_RETI",
                            "OPERAZIONI_FINALI_TUZMA_RETI_2023",
                            "OPERAZIONI_FINALI_JUX_609",
                            "OPERAZIONI_FINALI_JUX"};
    for (int t = 1; t <= 2; ++t)
        for (const VoceSmistamento &v : TabellaSmistamento(t))
            if (!v.bersaglio.startsWith(u"scelta:"))
                bersagli << v.bersaglio;
    QStringList mancanti;
    for (const QString &b : std::as_const(bersagli))
        if (!RegistroRegole::Istanza().Contiene(b))
            mancanti << b;
    EXPECT_TRUE(mancanti.isEmpty()) << mancanti.join(", ").toStdString();
}

TEST(Smistamento, RegistroNuovaRegola)
{
    RegistroRegole::Istanza().Registra("OPERAZIONI_FINALI_TULB_2014", [](ContestoRegola &c) {
        RecordFisso(c.record, c.tracciato).Inserisci("segn1", "T");
    });
    Prova p("GALZO");
    OPERAZIONI_FINALI_RIGA_OUT_2(p.ctx);
    EXPECT_EQ(p.record, "0001nota  T  ");
}

TEST(RegolaKYV, TipoDiLettura)
{
    struct Caso {
        const char *lettura, *autolettura, *segn1, *segn2, *atteso;
    } casi[] = {{"120", "1", "", "", "B"},
                {"120", "0", "", "", "G"},
                {"   ", "1", "06", "", "X"},
                {"", "0", "", "06", "X"},
                {"", "0", "01", "", "P"}};
    for (const Caso &c : casi) {
        Prova p("kyv", {"lettura", "autolettura", "segn1", "segn2"},
                {QString(c.lettura), QString(c.autolettura), QString(c.segn1), QString(c.segn2)});
        OPERAZIONI_FINALI_RIGA_OUT(p.ctx);
        EXPECT_EQ(p.record.mid(12, 1), c.atteso) << c.lettura << "/" << c.segn1 << "/" << c.segn2;
    }
}

TEST(RegolaVARMELOCCA, CodiceNotaConPrefisso)
{
    Prova p("VARMELOCCA", {"segn1"}, {QString("12")});
    p.appalto.appalto_separatore_out = ";";
    p.t = {};
    p.t[1].tracciato_campo = "segn1";
    p.t[1].tracciato_colonna = 2;
    p.t[1].tracciato_inout = "OUT";
    p.record = "A;12;C";
    OPERAZIONI_FINALI_RIGA_OUT(p.ctx);
    EXPECT_EQ(p.record, "A;A-12;C;");
    Prova vuoto("VARMELOCCA", {"segn1"}, {QString()});
    vuoto.record = "A;;C";
    OPERAZIONI_FINALI_RIGA_OUT(vuoto.ctx);
    EXPECT_EQ(vuoto.record, "A;;C");
}

} // namespace
