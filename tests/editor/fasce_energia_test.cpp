// The band layouts of the raw client record: the band test, reading each layout for the editor and
// the history, writing the edited values back, the totals.
#include "editor/Fasce_Energia.h"

#include <gtest/gtest.h>

using namespace fasce;

namespace {

// A ";" record of `n` fields, field i holding "v<i>" (field 0 as given).
QString listaJeb(int n, const QString &campo0 = "LETTURA")
{
    QStringList f{campo0};
    for (int i = 1; i < n; ++i)
        f << "v" + QString::number(i);
    return f.join(';');
}

} // namespace

TEST(FasceEnergia, ChiaveETracciato)
{
    EXPECT_EQ(Chiave("Kroli_2015", " BRAMVOLDERISCO "), "KROLI_2015|BRAMVOLDERISCO");
    struct Caso {
        const char *chiave;
        Tracciato atteso;
    } casi[] = {{"DRASSEL|DRASSEL", Tracciato::Drassel},
                {"KROLI_2015|BRAMVOLDERISCO", Tracciato::Kroli},
                {"JEB|WUZ", Tracciato::Jeb},
                {"JEB_2020|WUZ", Tracciato::Jeb},
                {"JEB|ZAQ_METERS", Tracciato::Jeb},
                {"BRUK|MULVO", Tracciato::Bruk},
                {"KROLI_2015|bramvolderisco", Tracciato::Nessuno},
                {"ALTRO|WUZ", Tracciato::Nessuno}};
    for (const Caso &c : casi)
        EXPECT_EQ(TracciatoDi(QString::fromLatin1(c.chiave)), c.atteso) << c.chiave;
}

TEST(FasceEnergia, ProvaDelleFasceKroli)
{
    struct Caso {
        const char *record;
        bool fasce;
    } casi[] = {{"a b c", false},       {"0|1|2|3|1", false},  {"0|1|2|3|1|", true},   {"0|1|2|3||", false},
                {"0|1|2|3|  |", false}, {"0|1|2|3|0|", false}, {"0|1|2|3| 0|x", true}, {"0|1|2|3|F|x|6|7|8", true}};
    for (const Caso &c : casi)
        EXPECT_EQ(IsLetturaFasceKroli(QString::fromLatin1(c.record)), c.fasce) << c.record;
}

TEST(FasceEnergia, LetturaKroli)
{
    const Lette l = Leggi(Tracciato::Kroli, "X|0012.5|ABC||1|Z|c2|c3|c4", "00150.7", "160");
    EXPECT_TRUE(l.completo);
    EXPECT_EQ(l.precedenti[A1], "150");
    EXPECT_EQ(l.precedenti[A2], "12");
    EXPECT_EQ(l.precedenti[A3], "ABC");
    EXPECT_EQ(l.precedenti[AT], "");
    EXPECT_EQ(l.correnti[A1], "160");
    EXPECT_EQ(l.correnti[A2], "c2");
    EXPECT_EQ(l.correnti[A3], "c3");
    EXPECT_EQ(l.correnti[AT], "c4");
    EXPECT_TRUE(l.presenti[AT]);
    EXPECT_FALSE(l.presenti[R1]);
    // Too short: the previous values are read, the current ones stop at field 6.
    const Lette corta = Leggi(Tracciato::Kroli, "X|1|2|3|1", "5", "6");
    EXPECT_FALSE(corta.completo);
    EXPECT_EQ(corta.campoMancante, 6);
    EXPECT_EQ(corta.precedenti[A3], "2");
    EXPECT_EQ(corta.correnti[A2], "");
}

TEST(FasceEnergia, LetturaJeb)
{
    struct Caso {
        const char *nome;
        QString record;
        bool completo;
        int mancante;
        bool produzione;
        const char *prod1;
    } casi[] = {
        {"47 campi", listaJeb(47, "LETTURA PRODUZIONE"), true, -1, true, "v43"},
        {"37 campi: niente produzione", listaJeb(37, "xIMMISSIONE"), true, -1, true, ""},
        {"36 campi: manca il 45", listaJeb(36), false, 45, false, ""},
        {"immissione e spazio", listaJeb(40, "IMMISSIONE "), true, -1, false, ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const Lette l = Leggi(Tracciato::Jeb, c.record);
        EXPECT_EQ(l.completo, c.completo);
        EXPECT_EQ(l.campoMancante, c.mancante);
        EXPECT_EQ(l.produzione, c.produzione);
        EXPECT_EQ(l.correnti[Prod1], QString::fromLatin1(c.prod1));
        if (!l.completo)
            continue;
        EXPECT_EQ(l.precedenti[A1], "v1");
        EXPECT_EQ(l.precedenti[P3], "v9");
        EXPECT_EQ(l.correnti[A1], "v19");
        EXPECT_EQ(l.correnti[P3], "v27");
        EXPECT_EQ(l.precedenti[AT], "v28");
        EXPECT_EQ(l.correnti[PT], "v36");
    }
    // The generation totals are computed, not read: in the Italian form.
    QStringList f = listaJeb(47).split(';');
    f[43] = "1.5";
    f[44] = "1";
    f[45] = "1";
    f[37] = "2";
    f[38] = "x";
    f[39] = "3";
    const Lette l = Leggi(Tracciato::Jeb, f.join(';'));
    EXPECT_EQ(l.correnti[ProdT], "3,5");
    EXPECT_EQ(l.precedenti[ProdT], "");
}

TEST(FasceEnergia, LetturaBrukADuePosizioniFisse)
{
    EXPECT_EQ(Leggi(Tracciato::Bruk, QString(215, 'x')).precedenti[A1], "");
    // 250 characters: A1, R1, P1 whole, A2 cut short, the rest blank.
    QString r = QString(214, '.') + "A1        R1        P1        A2xxxx";
    ASSERT_EQ(r.size(), 250);
    Lette l = Leggi(Tracciato::Bruk, r);
    EXPECT_EQ(l.precedenti[A1], "A1");
    EXPECT_EQ(l.precedenti[R1], "R1");
    EXPECT_EQ(l.precedenti[P1], "P1");
    EXPECT_EQ(l.precedenti[A2], "A2xxxx");
    EXPECT_EQ(l.precedenti[R2], "");
    EXPECT_EQ(l.correnti[A1], "");
    // The current block from 335 in kind order.
    QString c = QString(334, '.');
    for (const char *v : {"a1", "a2", "a3", "r1", "r2", "r3", "p1", "p2", "p3"})
        c += QString::fromLatin1(v).leftJustified(10, ' ');
    l = Leggi(Tracciato::Bruk, c);
    EXPECT_EQ(l.correnti[A1], "a1");
    EXPECT_EQ(l.correnti[R1], "r1");
    EXPECT_EQ(l.correnti[P3], "p3");
    EXPECT_FALSE(l.presenti[AT]);
}

TEST(FasceEnergia, DrasselEStorico)
{
    QString r(178, ' ');
    const int posizioni[] = {56, 78, 100, 122, 144, 166};
    for (int i = 0; i < 6; ++i)
        r.replace(posizioni[i] - 1, 3, "D" + QString::number(i + 1) + " ");
    EXPECT_EQ(LeggiDrassel(r)[0], "D1");
    EXPECT_EQ(LeggiDrassel(r)[5], "D6");
    EXPECT_EQ(LeggiDrassel(r + " ")[0], "");
    EXPECT_EQ(LeggiDrassel(r.left(177))[0], "");
    const auto riga = RigaStorico(Tracciato::Drassel, r);
    ASSERT_TRUE(riga.has_value());
    EXPECT_EQ(riga->size(), 15);
    EXPECT_EQ(riga->at(5), "D6");
    EXPECT_EQ(riga->at(6), "");
    const auto jeb = RigaStorico(Tracciato::Jeb, listaJeb(40));
    ASSERT_TRUE(jeb.has_value());
    EXPECT_EQ(jeb->at(0), "v19");
    EXPECT_EQ(jeb->at(9), "v34");
    EXPECT_EQ(jeb->at(12), ""); // field 43 is missing: an empty cell
    EXPECT_FALSE(RigaStorico(Tracciato::Kroli, "a|b").has_value());
    EXPECT_FALSE(RigaStorico(Tracciato::Nessuno, "a").has_value());
}

TEST(FasceEnergia, ScritturaRimetteIValoriAlLoroPosto)
{
    Valori v;
    const char *testi[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "T1", "T2", "T3", "p1", "p2", "p3", "pT"};
    for (int i = 0; i < NumeroRegistri; ++i)
        v[size_t(i)] = QString::fromLatin1(testi[i]);

    Scritto s = Scrivi(Tracciato::Kroli, "a|b|c|d|1|e|f|g|h|z ", v);
    EXPECT_TRUE(s.ok);
    EXPECT_EQ(s.record, "a|b|c|d|1|e|2|3|T1|z");
    EXPECT_FALSE(Scrivi(Tracciato::Kroli, "a|b|c|d|1|e|f|g", v).ok);

    struct Caso {
        int campi;
        bool ok, produzione;
    } casi[] = {{36, false, false}, {37, true, false}, {38, true, false}, {39, false, false},
                {46, false, false}, {47, true, true},  {50, true, true}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.campi);
        s = Scrivi(Tracciato::Jeb, listaJeb(c.campi), v);
        EXPECT_EQ(s.ok, c.ok) << s.errore.toStdString();
        if (!s.ok)
            continue;
        const QStringList f = s.record.split(';');
        EXPECT_EQ(f.size(), c.campi);
        EXPECT_EQ(f[18], "v18");
        EXPECT_EQ(f[19], "1");
        EXPECT_EQ(f[27], "9");
        EXPECT_EQ(f[28], "v28");
        EXPECT_EQ(f[34], "T1");
        EXPECT_EQ(f[36], "T3");
        if (c.produzione) {
            EXPECT_EQ(f[43], "p1");
            EXPECT_EQ(f[46], "pT");
        }
    }
    // What is written is read back where it was.
    const Lette jeb = Leggi(Tracciato::Jeb, Scrivi(Tracciato::Jeb, listaJeb(47), v).record);
    EXPECT_EQ(jeb.correnti[R2], "5");
    EXPECT_EQ(jeb.correnti[Prod3], "p3");

    v[A1] = "12345678901";
    s = Scrivi(Tracciato::Bruk, "  testa ", v);
    EXPECT_EQ(s.record.size(), 424);
    EXPECT_TRUE(s.record.startsWith("testa "));
    EXPECT_EQ(s.record.mid(334, 10), "1234567890");
    EXPECT_EQ(s.record.mid(344, 10), "2         ");
    const Lette bruk = Leggi(Tracciato::Bruk, s.record + "X");
    EXPECT_EQ(bruk.correnti[R1], "4");
    EXPECT_EQ(bruk.correnti[P3], "9");
    EXPECT_EQ(Scrivi(Tracciato::Nessuno, "resta", v).record, "resta");
}

TEST(FasceEnergia, RecordFissoValtrebulo)
{
    const QString conservato = QString(55, 'a') + QString(12, '-') + QString(111, 'b');
    struct Caso {
        const char *lettura, *slot, *campo;
    } casi[] = {{"567.8", "   05 - Lettura", "000567.80005"},
                {"56789", "", "056789.000  "},
                {"5678901", "   1 - x", "678901.0001 "},
                {"12.34567", "   ABC - x", "000012.345AB"}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.lettura);
        const QString r = ScriviValtrebulo(conservato, QString::fromLatin1(c.lettura), QString::fromLatin1(c.slot));
        EXPECT_EQ(r.size(), 178);
        EXPECT_EQ(r.mid(55, 12), QString::fromLatin1(c.campo));
        EXPECT_EQ(r.left(55), conservato.left(55));
        EXPECT_EQ(r.mid(67), conservato.mid(67));
    }
    EXPECT_EQ(ScriviValtrebulo(conservato.left(170), "1", "").size(), 170);
}

TEST(FasceEnergia, Totali)
{
    struct Caso {
        const char *a, *b, *c;
        bool punto;
        const char *totale;
    } casi[] = {{"10", "20", "30", true, "60"}, {"10", "", "30", true, "40"},   {"x", "y", "z", true, ""},
                {"10", "ab", "30", true, "40"}, {"1.5", "2", "3", true, "6.5"}, {"1.5", "2", "3", false, "6,5"},
                {"1,5", "", "", true, "1"},     {" 2 ", "", "", true, "2"}};
    for (const Caso &c : casi)
        EXPECT_EQ(Totale(QString::fromLatin1(c.a), QString::fromLatin1(c.b), QString::fromLatin1(c.c), c.punto),
                  QString::fromLatin1(c.totale))
            << c.a << " " << c.b << " " << c.c;
}
