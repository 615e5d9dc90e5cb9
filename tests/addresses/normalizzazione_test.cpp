// The normalisation's lists and its confirmation on the real tables: what each group of the work
// order's readings is looked up as, the canonical and children lists, the two step checks, the
// mapping grids, the writing into the readings with its record, and the export's restore.

#include "NormalizzazioneDiProva.h"
#include "addresses/Normalizzazione_Conferma.h"
#include "addresses/Normalizzazione_Ricerche.h"
#include "export/run/Normalizzazione_Ripristino.h"
#include "startup/MySql.h"

#include <gtest/gtest.h>

namespace {

using namespace normalizzazione;

// The helpers turn each result into one line of text, so a single comparison covers content, count
// and order, and a failure shows the whole list. They work on the order with progressive 5 and id
// 77.
class Normalizzazione : public zt::NormalizzazioneDiProva {
protected:
    // Writes each group as municipality/text=result, for example ROMA/ROMA C.=2. A group without a
    // municipality starts with the slash, as in /ROMA CENTRO=7.
    QString gruppi(Lato lato, const QString &filtro = {})
    {
        QVector<Gruppo> g;
        QString errore;
        EXPECT_TRUE(Gruppi(lato, "5", "77", filtro, g, errore)) << errore.toStdString();
        QStringList r;
        for (const Gruppo &x : g)
            r << (x.voce.comune + "/" + Testo(lato, x.voce) + "=" + QString::number(x.esito));
        return r.join(" ");
    }
    static QString testi(Lato lato, const QVector<Voce> &voci)
    {
        QStringList r;
        for (const Voce &v : voci)
            r << Testo(lato, v);
        return r.join(",");
    }
    // Writes client text>canonical text(parent id,spelling id). ROMA C.>ROMA(1,2) means that
    // spelling 2 is replaced by the text of its parent 1.
    static QString mappa(Lato lato, const QVector<Abbinamento> &righe)
    {
        QStringList r;
        for (const Abbinamento &a : righe)
            r << Testo(lato, a.gruppo) + ">" + a.testoCanonico + "(" + a.padre + "," + QString::number(a.gruppo.id) +
                     ")";
        return r.join(" / ");
    }
    // A failed call is reported here but does not stop the test; the rows gathered so far are
    // returned.
    QVector<Abbinamento> abbinamenti(Lato lato)
    {
        QVector<Abbinamento> righe;
        QString errore;
        EXPECT_TRUE(Abbinamenti(lato, "5", "77", righe, errore)) << errore.toStdString();
        return righe;
    }
    // Row 1 is canonical and row 2 its child. Row 3 is canonical with an empty municipality, and
    // row 4 is parked, so VIA DEL MARE has to stay unrecognised.
    void indirizziNormalizzati()
    {
        // id, province, municipality, locality, postal code, street, normalised, parent, parent text
        for (const char *r : {"1, 'RM', 'ROMA', 'ROMA', '00100', 'VIA VERDI', 1, 0, ''",
                              "2, 'RM', 'ROMA', 'ROMA', '00100', 'V. VERDI', 1, 1, 'VIA VERDI'",
                              "3, 'RM', '', 'ROMA', '00100', 'VIA D''ORO', 1, 0, ''",
                              "4, 'RM', 'ROMA', 'OSTIA', '00121', 'VIA DEL MARE', 0, 0, ''"})
            exec(siteDb(), QString("insert into indirizzi_normalizzati (id, provincia, comune, localita, cap, "
                                   "indirizzo, normalizzato, padre, indirizzo_padre) values (%1)")
                               .arg(r));
    }
};

TEST_F(Normalizzazione, OgniGruppoCercatoInUnaSolaIstruzione)
{
    // ROMA CENTRO appears twice: 7 with an empty municipality and 0 under ROMA, because the
    // municipality is part of the key. OSTIA's -1 marks a duplicate.
    EXPECT_EQ(gruppi(Lato::Localita).toStdString(),
              "TIVOLI/TIVOLI=6 /ROMA CENTRO=7 FIUMICINO/FIUMICINO=0 ROMA/OSTIA=-1 ROMA/RM=0 ROMA/ROMA=1 "
              "ROMA/ROMA C.=2 ROMA/ROMA CENTRO=0");
    // The same answers as the look-up of one spelling.
    QVector<Gruppo> g;
    QString errore;
    ASSERT_TRUE(Gruppi(Lato::Localita, "5", "77", {}, g, errore));
    // The query for the whole work order and the look-up of one spelling are separate paths to the
    // same answer; this loop keeps them from drifting apart, duplicates included.
    for (const Gruppo &x : g) {
        SCOPED_TRACE(x.voce.localita.toStdString());
        qint64 esito = 99;
        ASSERT_TRUE(CercaLocalita({x.voce.provincia, x.voce.comune, x.voce.localita, x.voce.cap}, esito, errore));
        EXPECT_EQ(esito, x.esito);
    }
    QVector<Voce> voci;
    // Only groups with result 0 count as unrecognised. OSTIA is left out because its -1 means too
    // many matches, not none.
    ASSERT_TRUE(NonRiconosciute(Lato::Localita, "5", "77", {}, voci, errore));
    EXPECT_EQ(testi(Lato::Localita, voci), "FIUMICINO,RM,ROMA CENTRO");
    // The list still holds three entries from the previous call, so this also checks that it is
    // emptied when nothing is found.
    ASSERT_TRUE(NonRiconosciute(Lato::Localita, "99", "99", {}, voci, errore));
    EXPECT_TRUE(voci.isEmpty());
}

TEST_F(Normalizzazione, IndirizziConIlRegistroDellaLavorazione)
{
    indirizziNormalizzati();
    // An earlier confirmation of this work order replaced a text by VIA ROSSI; another work order's does not count.
    exec(siteDb(), "insert into localita_indirizzi_ente (id_lavorazione, indirizzo_ente, indirizzo_normalizzato, "
                   "id_indirizzopadre, id_indirizzofiglio, provincia, comune, localita, cap) values (77, 'V. ROSSI', "
                   "'VIA ROSSI', 9, 9, 'RM', 'ROMA', 'RM', '00100'), (78, 'X', 'VIA PORTUENSE', 8, 8, 'RM', "
                   "'FIUMICINO', 'FIUMICINO', '00054')");
    // VIA ROSSI gets 9 from this order's record, while VIA PORTUENSE stays 0 because its record
    // belongs to order 78. V. VERDI and the VIA D'ORO without a municipality are 0 for now: their
    // master rows sit under ROMA, a locality those readings carry only once the localities are
    // confirmed.
    EXPECT_EQ(gruppi(Lato::Indirizzi).toStdString(),
              "TIVOLI/VIA TIBURTINA=0 /VIA D'ORO=0 FIUMICINO/VIA PORTUENSE=0 ROMA/VIA DEL MARE=0 ROMA/VIA ROSSI=9 "
              "ROMA/VIA VERDI=1 ROMA/V. VERDI=0 ROMA/VIA D'ORO=0");
    // A filter that is empty or blank restricts nothing. Otherwise it matches inside the text, and
    // D' shows that an apostrophe must reach the query without breaking it.
    struct Caso {
        const char *filtro, *attese;
    } casi[] = {{"", "VIA TIBURTINA,VIA D'ORO,VIA PORTUENSE,VIA DEL MARE,V. VERDI,VIA D'ORO"},
                {"  ", "VIA TIBURTINA,VIA D'ORO,VIA PORTUENSE,VIA DEL MARE,V. VERDI,VIA D'ORO"},
                {"ORO", "VIA D'ORO,VIA D'ORO"},
                {"D'", "VIA D'ORO,VIA D'ORO"},
                {"nulla", ""}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.filtro);
        QVector<Voce> voci;
        QString errore;
        ASSERT_TRUE(NonRiconosciute(Lato::Indirizzi, "5", "77", c.filtro, voci, errore)) << errore.toStdString();
        EXPECT_EQ(testi(Lato::Indirizzi, voci).toStdString(), c.attese);
    }
}

TEST_F(Normalizzazione, CanonicheFiglieEConteggio)
{
    // Row 8 is a normalised child of ROMA whose parent text is a single space; row 9 is a parked
    // child. They separate what Figlie lists from what TotaleFiglie counts.
    exec(siteDb(), "insert into localita_normalizzate (id, provincia, comune, localita, cap, normalizzato, padre, "
                   "localita_padre) values (8, 'RM', 'ROMA', 'CENTRO', '00100', 1, 1, ' '), (9, 'RM', 'ROMA', "
                   "'VECCHIA', '00100', 0, 1, '')");
    struct Caso {
        const char *filtro, *attese;
    } casi[] = {{"", "TIVOLI,OSTIA,OSTIA,ROMA"},
                {" ", "TIVOLI,OSTIA,OSTIA,ROMA"},
                {"TI", "TIVOLI,OSTIA,OSTIA"},
                {"oma", "ROMA"},
                {"x", ""}};
    // TI also finds OSTIA, so the filter matches anywhere in the text, and oma finds ROMA, so case
    // is ignored. The two OSTIA rows are both listed, since each has its own id.
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.filtro);
        QVector<Voce> voci;
        QString errore;
        ASSERT_TRUE(Canoniche(Lato::Localita, c.filtro, voci, errore));
        EXPECT_EQ(testi(Lato::Localita, voci).toStdString(), c.attese);
    }
    QVector<Voce> voci;
    QString errore;
    // An empty parent lists the children of every parent; a given id restricts the list to its
    // own.
    ASSERT_TRUE(Figlie(Lato::Localita, "", voci, errore));
    EXPECT_EQ(testi(Lato::Localita, voci), "ROMA CENTRO,CENTRO,ROMA C.");
    ASSERT_TRUE(Figlie(Lato::Localita, "1", voci, errore));
    EXPECT_EQ(voci.size(), 3);
    ASSERT_TRUE(Figlie(Lato::Localita, "4", voci, errore));
    EXPECT_TRUE(voci.isEmpty());
    // A child whose parent text is blank is listed but not counted; a parked one neither.
    qint64 n = -1;
    // Of the three children listed for parent 1, row 8 drops out for its blank parent text, which
    // leaves rows 2 and 7.
    ASSERT_TRUE(TotaleFiglie(Lato::Localita, 1, n, errore));
    EXPECT_EQ(n, 2);
    ASSERT_TRUE(TotaleFiglie(Lato::Localita, 6, n, errore));
    EXPECT_EQ(n, 0);
}

// GiaNormalizzata asks whether there are sent readings and their groups are recorded;
// LocalitaFatte asks whether the groups of the order's readings are recorded with a parent.
TEST_F(Normalizzazione, ControlliDeiPassi)
{
    // The cases build on each other: each statement changes what the previous ones left, so their
    // order matters. In the last one NUOVA is recorded with parent 0, which is enough for the
    // first check but not for the second.
    struct Caso {
        const char *nome, *prima;
        bool gia, fatte;
    } casi[] = {
        {"nulla registrato", "", false, false},
        {"nessuna lettura spedita, tutto registrato",
         "insert into localita_indirizzi_ente (id_lavorazione, localita_ente, localita_normalizzata, "
         "id_localitapadre, provincia, comune, cap) select 77, localita, localita, 1, ifnull(provincia, ''), comune, "
         "ifnull(cap, '') from letture where progressivo=5",
         false, true},
        {"spedite tutte registrate", "update letture set stato='SPE' where progressivo=5", true, true},
        {"un gruppo spedito senza registro",
         "update letture set stato='SPE', localita='NUOVA' where progressivo=5 and sequenza=3", false, false},
        {"registro senza padre",
         "insert into localita_indirizzi_ente (id_lavorazione, localita_ente, localita_normalizzata, "
         "id_localitapadre, provincia, comune, cap) values (77, 'NUOVA', 'NUOVA', 0, 'RM', 'ROMA', '00100')",
         true, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Tests the first character, so an empty string means there is no statement to run.
        if (*c.prima)
            exec(siteDb(), c.prima);
        // Both start as the opposite of what is expected, so a check that never writes its result
        // cannot pass.
        bool gia = !c.gia, fatte = !c.fatte;
        QString errore;
        ASSERT_TRUE(GiaNormalizzata("5", "77", gia, errore)) << errore.toStdString();
        ASSERT_TRUE(LocalitaFatte("5", "77", fatte, errore)) << errore.toStdString();
        EXPECT_EQ(gia, c.gia);
        EXPECT_EQ(fatte, c.fatte);
    }
    // A work order without readings: the addresses' step may start, and it is not locked.
    bool gia = true, fatte = false;
    QString errore;
    // With no readings nothing is left to record, so LocalitaFatte holds, while GiaNormalizzata
    // needs at least one sent reading.
    ASSERT_TRUE(GiaNormalizzata("99", "99", gia, errore));
    ASSERT_TRUE(LocalitaFatte("99", "99", fatte, errore));
    EXPECT_FALSE(gia);
    EXPECT_TRUE(fatte);
}

TEST_F(Normalizzazione, LocalitaConfermateEPoiRestituiteAlCliente)
{
    const QString prima = letture();
    const QVector<Abbinamento> righe = abbinamenti(Lato::Localita);
    // The grid takes only groups with one match: OSTIA, a duplicate, and the unrecognised texts
    // are missing. A canonical text is its own parent, hence TIVOLI(6,6).
    EXPECT_EQ(mappa(Lato::Localita, righe).toStdString(),
              "TIVOLI>TIVOLI(6,6) / ROMA CENTRO>ROMA(1,7) / ROMA>ROMA(1,1) / ROMA C.>ROMA(1,2)");
    QList<int> visti;
    const esiti::Esito e = Conferma(Lato::Localita, righe, "5", "77", [&](int v) { visti << v; });
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    // Four rows make four steps of 25, the last one reaching 100.
    EXPECT_EQ(visti, (QList<int>{25, 50, 75, 100}));
    // Row 8 has the empty municipality's locality text under ROMA: it is another group and keeps it.
    EXPECT_EQ(letture().toStdString(),
              "1:ROMA|V. VERDI / 2:ROMA|VIA VERDI / 3:RM|VIA ROSSI / 4:OSTIA|VIA DEL MARE / 5:TIVOLI|VIA TIBURTINA / "
              "6:FIUMICINO|VIA PORTUENSE / 7:ROMA|VIA D'ORO / 8:ROMA CENTRO|VIA D'ORO / 9:ROMA|V. VERDI");
    // Order 6 also has a reading with ROMA C.; it must stay as it was, because the rewrite is
    // limited to the confirmed order.
    EXPECT_EQ(letture(6), "1:ROMA C.|V. VERDI");
    EXPECT_EQ(registro().toStdString(),
              "TIVOLI>TIVOLI(6,6) / ROMA CENTRO>ROMA(1,7) / ROMA>ROMA(1,1) / ROMA C.>ROMA(1,2)");
    // The dash would show a NULL. The missing province and postal code, and the locality on this
    // side of the record, are stored as empty strings.
    EXPECT_EQ(scalar(siteDb(), "select concat(ifnull(provincia, '-'), comune, '|', ifnull(cap, '-'), '|', "
                               "ifnull(localita, '-')) from localita_indirizzi_ente where localita_ente='TIVOLI'"),
              "TIVOLI||");

    // The restore works from the record written by the confirmation and needs no grid.
    ASSERT_TRUE(RipristinaTestiEnte("5", "77")) << MySql::UltimoErrore.toStdString();
    // The client's texts come back but for ROMA C. and ROMA, which share one canonical text.
    EXPECT_EQ(letture().replace("ROMA C.", "ROMA").toStdString(),
              QString(prima).replace("ROMA C.", "ROMA").toStdString());
}

TEST_F(Normalizzazione, ConfermataDueVolteIlClienteRiavraISuoiTesti)
{
    // Reading 2 is the one whose client text is already ROMA. Without it ROMA C. is the one client
    // text behind ROMA in that municipality, so the final comparison can be exact.
    exec(siteDb(), "delete from letture where progressivo=5 and sequenza=2");
    const QString prima = letture();
    // The same grid twice, then one made from the rewritten readings.
    const QVector<Abbinamento> griglia = abbinamenti(Lato::Localita);
    ASSERT_TRUE(Conferma(Lato::Localita, griglia, "5", "77").ok);
    // The second pass still looks for client texts that the first has already replaced; it must
    // succeed all the same and not spoil the record.
    ASSERT_TRUE(Conferma(Lato::Localita, griglia, "5", "77").ok);
    const QVector<Abbinamento> dopo = abbinamenti(Lato::Localita);
    EXPECT_EQ(mappa(Lato::Localita, dopo).toStdString(), "TIVOLI>TIVOLI(6,6) / ROMA>ROMA(1,1)");
    // This grid names ROMA as the client's text. The restore must still reach back to ROMA C.,
    // recorded by the first confirmation.
    ASSERT_TRUE(Conferma(Lato::Localita, dopo, "5", "77").ok);
    ASSERT_TRUE(RipristinaTestiEnte("5", "77"));
    EXPECT_EQ(letture().toStdString(), prima.toStdString());
}

TEST_F(Normalizzazione, IndirizziConfermatiDopoLeLocalita)
{
    indirizziNormalizzati();
    const QString prima = letture();
    // The localities must come first: the street look-up compares the locality too, and the master
    // rows for these streets are under ROMA.
    ASSERT_TRUE(Conferma(Lato::Localita, abbinamenti(Lato::Localita), "5", "77").ok);
    const QVector<Abbinamento> righe = abbinamenti(Lato::Indirizzi);
    // V. VERDI and VIA D'ORO, both 0 before the localities were confirmed, now match rows 2 and 3.
    EXPECT_EQ(mappa(Lato::Indirizzi, righe).toStdString(),
              "VIA D'ORO>VIA D'ORO(3,3) / V. VERDI>VIA VERDI(1,2) / VIA VERDI>VIA VERDI(1,1)");
    ASSERT_TRUE(Conferma(Lato::Indirizzi, righe, "5", "77").ok);
    EXPECT_EQ(letture().toStdString(),
              "1:ROMA|VIA VERDI / 2:ROMA|VIA VERDI / 3:RM|VIA ROSSI / 4:OSTIA|VIA DEL MARE / 5:TIVOLI|VIA TIBURTINA / "
              "6:FIUMICINO|VIA PORTUENSE / 7:ROMA|VIA D'ORO / 8:ROMA CENTRO|VIA D'ORO / 9:ROMA|VIA VERDI");
    // The address record also keeps the locality, shown after the @, because the same street name
    // can occur in several.
    EXPECT_EQ(registro(true).toStdString(),
              "VIA D'ORO>VIA D'ORO(3,3)@ROMA / V. VERDI>VIA VERDI(1,2)@ROMA / VIA VERDI>VIA VERDI(1,1)@ROMA");
    // One call gives back both localities and streets, although they were confirmed in two steps.
    ASSERT_TRUE(RipristinaTestiEnte("5", "77"));
    // V. VERDI and VIA VERDI now share one canonical text, so the restore cannot tell them apart;
    // both sides are folded to one spelling before they are compared.
    EXPECT_EQ(letture().replace("ROMA C.", "ROMA").replace("|VIA VERDI", "|V. VERDI").toStdString(),
              QString(prima).replace("ROMA C.", "ROMA").replace("|VIA VERDI", "|V. VERDI").toStdString());
}

TEST_F(Normalizzazione, UnaRigaIncompletaRifiutaTuttaLaGriglia)
{
    // A complete row for either side: it has an id, a locality and a street. Each case changes one
    // thing about it or replaces the row.
    const Voce roma{2, "RM", "ROMA", "ROMA C.", "00100", "V. VERDI", 0, {}, false};
    // The parent is kept as text, so it has to be a number other than zero once surrounding blanks
    // are ignored: " 0 " and "x" are both refused.
    struct Caso {
        const char *nome;
        Lato lato;
        Abbinamento riga;
    } casi[] = {
        {"testo canonico vuoto", Lato::Localita, {roma, "1", " "}},
        {"padre zero", Lato::Localita, {roma, " 0 ", "ROMA"}},
        {"padre non numerico", Lato::Localita, {roma, "x", "ROMA"}},
        {"testo del cliente vuoto", Lato::Localita, {{2, "RM", "ROMA", " ", "00100", "", 0, {}, false}, "1", "ROMA"}},
        {"riga senza id", Lato::Localita, {{0, "RM", "ROMA", "ROMA C.", "00100", "", 0, {}, false}, "1", "ROMA"}},
        {"indirizzo vuoto", Lato::Indirizzi, {{2, "RM", "ROMA", "ROMA", "00100", "", 0, {}, false}, "1", "VIA"}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // A good row first: nothing of it is written either.
        const QVector<Abbinamento> righe{{roma, "1", c.lato == Lato::Localita ? "ROMA" : "VIA VERDI"}, c.riga};
        const esiti::Esito e = Conferma(c.lato, righe, "5", "77");
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.testo.startsWith("ATTENZIONE! \r\nImpossibile procedere con il salvataggio delle modifiche "))
            << e.testo.toStdString();
        EXPECT_EQ(scalar(siteDb(), "select count(*) from localita_indirizzi_ente"), "0");
        // The three are two readings of order 5 and one of order 6.
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where localita='ROMA C.'"), "3");
    }
    // An address row may name the spelling 0: only the locality grid needs it.
    EXPECT_TRUE(
        ControllaAbbinamenti(Lato::Indirizzi, {{{0, "RM", "ROMA", "ROMA", "00100", "V", 0, {}, false}, "1", "VIA"}})
            .ok);
}

TEST_F(Normalizzazione, UnErroreAMetaNonLasciaNulla)
{
    // The record refuses the second row: the first row's rewrite goes too.
    exec(siteDb(), "create trigger rifiuta before insert on localita_indirizzi_ente for each row begin if "
                   "new.localita_ente='ROMA' then signal sqlstate '45000' set message_text='rifiutata'; end if; end");
    const QString prima = letture();
    // TIVOLI and ROMA CENTRO stand before ROMA in the grid, so there is earlier work to undo when
    // the trigger refuses ROMA.
    const esiti::Esito e = Conferma(Lato::Localita, abbinamenti(Lato::Localita), "5", "77");
    // Dropped before the checks, so that the trigger does not stay on the table whatever they
    // find.
    exec(siteDb(), "drop trigger rifiuta");
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.tipo, "#");
    // The message has to carry the failing statement, and after it the server's own text, so that
    // the user's report is enough to find the cause.
    EXPECT_TRUE(e.testo.startsWith("Errore nella normalizzazione della localita. Query che ha dato errore: INSERT INTO "
                                   "localita_indirizzi_ente"))
        << e.testo.toStdString();
    EXPECT_TRUE(e.testo.contains("rifiutata")) << e.testo.toStdString();
    // The readings and the record are compared separately, because the confirmation writes to both
    // tables and the rollback must cover the two together.
    EXPECT_EQ(letture(), prima);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from localita_indirizzi_ente"), "0");
}

} // namespace
