// VORGAMELLISTUNE (a line rewritten by position), DREVONILA, CENTRO_GOSTRA_SERVIZI and BRISVATO.

#include "export/RegoleProva.h"

namespace {

using namespace zt;

// Characters da..a (from 1) of the line.
QString pos(const QString &riga, int da, int a)
{
    return riga.mid(da - 1, a - da + 1);
}

TEST(RegolaVorgamellistune, PosizioniDellaRiga)
{
    const QString extra = QString(94, 'e') + "REF123456789" + QString(50, 'e');
    struct Caso {
        const char *lettura;
        int lunghezza;
        std::vector<std::tuple<int, int, QString>> attesi;
    } casi[] = {
        {"segn1=7|terminale= 12 |ACC=N|acc_nuova=A|locazione_nuova=3|ubicazione_nuova=cantina|latitudine=45,5|"
         "longitudine=9,25|Nota=guasto|utente=A|utente_nuovo= B |indirizzo=V|indirizzo_nuovo=V|data_lettura=05/03/2024|"
         "ora_lettura=10:30:00|lettura=123|data_primo_passaggio=04/03/2024|ora_primo_passaggio=09:15",
         748,
         {{668, 670, "070"},
          {164, 173, "12        "},
          {174, 185, "REF123456789"},
          {186, 340, QString(155, ' ')},
          {341, 341, "1"},
          {342, 343, "03"},
          {344, 350, "cantina"},
          {444, 444, "1"},
          {445, 470, "guasto [NUOVO UTENTE: B]  "},
          {645, 657, "20240305 1030"},
          {658, 667, "       123"},
          {671, 686, "45.5            "},
          {687, 702, "9.25            "},
          {703, 716, "120240304 0915"},
          {717, 748, QString(32, ' ')}}},
        {"segn1=00|ACC=P|acc_nuova=|Nota=|indirizzo=V|indirizzo_nuovo=W|data_lettura=|lettura=5|data_primo_passaggio=",
         800,
         {{668, 670, "991"},
          {341, 341, "0"},
          {444, 444, "0"},
          {445, 466, "[NUOVO INDIRIZZO: W]  "},
          {645, 657, QString(13, ' ')},
          {703, 748, "0" + QString(45, ' ')}}},
        // A line far shorter than the client's still leaves with 748 characters.
        {"segn1=00|data_primo_passaggio=", 300, {{703, 748, "0" + QString(45, ' ')}}},
    };
    const auto t = TracciatoFisso({});
    for (const auto &c : casi) {
        ProvaRegola p("VORGAMELLISTUNE", t, QString(c.lunghezza, 'x'),
                      QStringLiteral("extra=") + extra + "|" + c.lettura);
        p.esegui();
        ASSERT_EQ(p.record.size(), 748) << c.lettura;
        for (const auto &[da, a, atteso] : c.attesi)
            EXPECT_EQ(pos(p.record, da, a).toStdString(), atteso.toStdString()) << da << "-" << a;
        EXPECT_EQ(pos(p.record, 1, 163), QString(163, 'x')); // what no step writes stays
    }
}

TEST(RegolaDrevonila, PuliziaDeiCampi)
{
    const auto t = TracciatoDelimitato({"locazione_nuova", "acc_nuova", "matricola_nuova", "latitudine", "longitudine",
                                        "numero_satelliti", "segn1", "NEW_RILASCIO_AVVISO", "classe_nuova",
                                        "matricola_correttore_nuova", "nota"});
    const char *prima = "L;A;M;la;lo;s;S;R;C;MC;n";
    const char *base = "ACC=A|acc_nuova=A|matricola=M1|matricola_nuova=M1|numero_satelliti=5|latitudine=45|"
                       "longitudine=9|lettura=1|classe_nuova=2|matricola_correttore_nuova=x|Nota=";
    const std::string b(base);
    const std::string casi[][3] = {
        {b + "|locazione_nuova=7", ";;;la;lo;s;S;R;C;MC;n", "locazione_nuova=0"},
        {b + "|locazione_nuova=0", "1;;;la;lo;s;S;R;C;MC;n", "locazione_nuova=1"},
        {b + "|locazione_nuova=0|data_lettura=01/09/2015", ";;;la;lo;s;S;R;C;MC;n", "locazione_nuova=0"},
        {b + "|locazione_nuova=3|numero_satelliti=2", "L;;;;;;S;R;C;MC;n", "numero_satelliti=0"},
        {b + "|locazione_nuova=3|segn1=CL", "L;;;la;lo;s;N1;R;C;MC;n", "segn1=N1"},
        {b + "|locazione_nuova=3|segn1=N1|acc_nuova=N", "L;A;;la;lo;s;;R;C;MC;n", "segn1="},
        {b + "|locazione_nuova=3|segn1=@@@|stato=L", "L;;;la;lo;s;S;R;C;MC;n", "segn1=@@@"},
        {b + "|locazione_nuova=3|segn1=@@@|stato=O", "L;;;la;lo;s;;R;C;MC;n", "segn1="},
        {b + "|locazione_nuova=3|segn1=XX|Nota=x|lettura=|classe_nuova=0|matricola_correttore_nuova=0",
         "L;;;la;lo;s;;si;;;", "segn1="},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, {"DREVONILA", c[0].c_str(), prima, c[1].c_str(), c[2].c_str()});
    // Split at ";" whatever the contract's separator, joined with the contract's one.
    VerificaDelimitato(
        t, {"DREVONILA", "locazione_nuova=3|ACC=|acc_nuova=|matricola=a|matricola_nuova=b|lettura=1", "a|b|c", "a|b|c"},
        3, QStringLiteral("|"));
}

TEST(RegolaCentroGostraServizi, CodiciSpostati)
{
    const auto t = TracciatoFisso(
        {"segn1:2", "segn2:2", "segn3:2", "NEW_nuova_zona:3", "NEW_nuovo_libro:4", "NEW_nuova_pagina:6"});
    const char *prima = "NEW_nuova_zona=z|NEW_nuovo_libro=l|NEW_nuova_pagina=p";
    const char *rotta = "zona=1|libro=20|pagina=300|extra=0010020000300";
    const std::string r(rotta);
    const std::string casi[][2] = {
        {r + "|segn1=05|segn2=05|segn3=07", "segn1=05|segn2=\\s\\s|segn3=07"},
        {r + "|segn1=0|segn2=05|segn3=07", "segn1=05|segn2=07|segn3=\\s\\s"},
        {r + "|segn1=0|segn2=0|segn3=07", "segn1=\\s\\s|segn2=07|segn3=\\s\\s"},
        {r + "|segn1=1|segn2=2|segn3=3|Autolettura=1|lettura=0", "segn1=14|segn2=2|segn3=3"},
        {r + "|segn1=0|segn2=|segn3=|flag=G", "segn1=10|segn2=|segn3="},
        {"zona=2|libro=20|pagina=301|extra=0010020000300|segn1=1|segn2=2|segn3=3",
         "segn1=1|segn2=2|segn3=3|NEW_nuova_zona=002|NEW_nuova_pagina=000301"},
    };
    for (const auto &c : casi)
        VerificaFisso(t, {"CENTRO_GOSTRA_SERVIZI", c[0].c_str(), prima, c[1].c_str()});
}

TEST(RegolaBrisvato, SegmentoECodici)
{
    const auto t = TracciatoFisso({"NEW_SEGNAM:12", "segn1:4", "locazione_nuova:3"});
    const char *prima = "segn1=ssss|locazione_nuova=lll";
    const CasoFisso casi[] = {
        {"BRISVATO", "segn1=850|locazione_nuova=4", prima, "NEW_SEGNAM=E2BPEABLU000|segn1=1850"},
        {"BRISVATO", "segn1=0|locazione_nuova=0", prima, "NEW_SEGNAM=E2BPEABLU000|segn1=|locazione_nuova="},
        {"BRISVATO", "segn1=12|locazione_nuova=4", prima, "NEW_SEGNAM=E2BPEABLU000"},
    };
    for (const auto &c : casi)
        VerificaFisso(t, c);
}

} // namespace
