// The final names of the clients' photos: the cases that show how a rule numbers, fills and
// rewrites, beside the golden listing of every pair key (nomi_finali_casi_test.cpp).

#include "CampiStato.h"
#include "photos/photoset/FotoEnte_Nomi.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char *descrizione;
    const char *azienda, *ente;
    QMap<QString, QString> lettura;
    QMap<QString, QString> attesi; // fields after the call
    QString errore = {};           // the start of the error message, when the rule fails
};

const QMap<QString, QString> Base = {{"codice_utente", "42"},
                                     {"matricola", "M1"},
                                     {"pdr", "777"},
                                     {"data_lettura", "05/03/2021"},
                                     {"ora_lettura", "10:59:30"},
                                     {"flag1", "1"},
                                     {"flag2", "0"},
                                     {"flag3", "1"},
                                     {"nome1", "vecchio1"},
                                     {"nome2", "vecchio2"},
                                     {"nome3", "vecchio3"},
                                     {"nome4", "vecchio4"},
                                     {"nome5", "vecchio5"},
                                     {"nome6", "vecchio6"},
                                     {"extra", "ABCDEFGH rest"},
                                     {"matricola_contatore_padre", "P1"},
                                     {"Lettura_Eseguita", "E"}};

QMap<QString, QString> con(QMap<QString, QString> valori)
{
    for (auto i = Base.cbegin(); i != Base.cend(); ++i)
        if (!valori.contains(i.key()))
            valori.insert(i.key(), i.value());
    return valori;
}

TEST(NomiFinali, CasiDelleRegole)
{
    const Caso casi[] = {
        {"chiave in nessuna regola: tutto resta",
         "XZ",
         "NESSUNO",
         con({}),
         {{"nome1", "vecchio1"}, {"nome2", "vecchio2"}, {"pdr", "777"}, {"data_lettura", "05/03/2021"}}},
        {"chiave in minuscolo sceglie la stessa regola",
         "base",
         "kuvo",
         con({}),
         {{"nome1", "00000042_20210305_1.jpg"}, {"nome2", ""}, {"nome3", "00000042_20210305_2.jpg"}}},
        {"regola 1: presenza per testo, il nome 2 resta",
         "MULVO",
         "COMUNE_GUMBELLA",
         con({{"flag1", "01"}}),
         {{"nome1", "vecchio1"}, {"nome2", "vecchio2"}, {"nome3", "M1_20210305_105930_1.jpg"}}},
        {"regola 1: matricola di sole barre e codice numerico",
         "MULVO",
         "COMUNE_GUMBELLA",
         con({{"matricola", "/\\/"}}),
         {{"nome1", "Codice_utente_42_20210305_105930_1.jpg"}, {"nome3", "Codice_utente_42_20210305_105930_2.jpg"}}},
        {"regola 2: codice di dieci caratteri",
         "MULVO",
         "FERD_ACQUA",
         con({{"codice_utente", "1234567890"}}),
         {{"nome1", "234567890_000000M1_20210305_1.jpg"}}},
        {"regola 4: sei foto, nessuna matricola nuova",
         "GULVARO",
         "AS_SOSTITUZIONI",
         con({{"flag2", "1"}, {"flag4", "1"}, {"flag5", "1"}, {"flag6", "1"}}),
         {{"nome1", "M1_20210305_105930_1.jpg"},
          {"nome3", "M1_20210305_105930_3.jpg"},
          {"nome5", "M1_20210305_105930_5.jpg"},
          {"nome6", "vecchio6"}}},
        {"regola 7: periodicita minuscola",
         "TRUMELA_TEST",
         "FELSORBI",
         con({{"periodicita", "y"}}),
         {{"nome1", "vecchio1"}, {"nome3", "vecchio3"}}},
        {"regola 19: prima visita lo stesso giorno",
         "XZ",
         "CUVREL",
         con({{"flag2", "1"},
              {"accessibilita", "N"},
              {"data_primo_passaggio", "05/03/2021"},
              {"ora_primo_passaggio", "08:00:00"}}),
         {{"nome2", "42_05032021105930_2.jpg"}, {"nome3", "42_05032021080000_2.jpg"}}},
        {"regola 19: prima visita un altro giorno",
         "XZ",
         "CUVREL",
         con({{"flag2", "1"},
              {"accessibilita", "N"},
              {"data_primo_passaggio", "04/03/2021"},
              {"ora_primo_passaggio", "08:00:00"}}),
         {{"nome3", "42_04032021080000_1.jpg"}}},
        {"regola 32: pdr corto riempito di spazi",
         "XZ",
         "SOMBREL",
         con({{"pdr", "12345"}}),
         {{"nome1", "12345     S202103051059300701.jpg"}, {"nome2", ""}}},
        {"regola 33: la data resta compatta",
         "BASE",
         "ACQUETORSIE",
         con({}),
         {{"data_lettura", "20210305"}, {"ora_lettura", "105930"}, {"nome1", "ABCDEFGH rest202103051059301.jpg"}}},
        {"regola 37: l'ora di ogni foto, senza riporto",
         "MULVO",
         "KQ",
         con({{"segn1", "LA"}, {"data_primo_passaggio", ""}}),
         {{"nome1", "LettureEseguite_00000777_1_05-03-2021_105930.jpg_Standard"},
          {"nome2", "LettureEseguite_00000777_2_05-03-2021_106000.jpg_Standard"},
          {"nome3", "LettureEseguite_00000777_3_05-03-2021_106100.jpg_Standard"},
          {"nome1_1", ""},
          {"VIGILE_KQ", "1"}}},
        {"regola 37: minuti non numerici fermano la regola",
         "MULVO",
         "KQ",
         con({{"ora_lettura", "10:xx:30"}}),
         {{"nome1", "LettureEseguite_00000777_1_05-03-2021_10xx30.jpg_Standard"},
          {"nome2", "vecchio2"},
          {"VIGILE_KQ", "1"}},
         "Errore nella procedura personalizzazioni_dati_per_ente: \r\nErrore: "},
        {"regola 39: la foto 1 non si copia",
         "LINEA_BULMO",
         "DULM",
         con({{"portata", "3"}, {"flag2", "0"}}),
         {{"flag1", "0"}, {"nome1", "vecchio1"}, {"nome2", "00000030000F2.jpg"}, {"nome3", "00000030000F3.jpg"}}},
        {"regola 46: nome senza separatori",
         "XZ",
         "JOV",
         con({{"flag3", "0"}}),
         {{"nome1", "0000000042202103051.jpg"}, {"nome2", ""}, {"nome3", ""}}},
        {"regola 55: un nome per tre foto",
         "ZAQ_METERS",
         "TIBO",
         con({{"marca", "ab"}}),
         {{"nome1", "20210305_ABM1.jpg"}, {"nome2", "20210305_ABM1.jpg"}, {"nome3", "20210305_ABM1.jpg"}}},
        {"regola 58: matricola vuota",
         "ZAQ_METERS",
         "ZOLP",
         con({{"matricola", " "}}),
         {{"nome1", "000000000_0000000042_20210305_1.jpg"}}},
        {"regola 60: DORVASCO nomina anche 4-6",
         "DORVASCO",
         "NORB2017",
         con({{"flag3", "0"}}),
         {{"nome1", "P1_20210305_ABCDEFGH_001.jpg"},
          {"nome2", ""},
          {"nome4", "P1_20210305_ABCDEFGH_002.jpg"},
          {"nome6", "P1_20210305_ABCDEFGH_004.jpg"}}},
        {"regola 60: installazione scritta in minuscolo",
         "Dorvasco",
         "NORB2017",
         con({{"flag1", "01"}}),
         {{"nome1", "P1_20210305_ABCDEFGH_001.jpg"}, {"nome4", ""}, {"nome6", ""}}},
        {"regola 34: la stessa bandiera 01 è assente",
         "BASE",
         "KUVO",
         con({{"flag1", "01"}}),
         {{"nome1", ""}, {"nome3", "00000042_20210305_1.jpg"}}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.descrizione);
        foto::StatoInsieme s;
        s.VIGILE_Drula = s.VIGILE_Gruvo = s.VIGILE_KQ = true;
        ASSERT_EQ(zt::ImpostaCampi(s, c.lettura), QString());
        const QString errore = foto::PersonalizzaNomiFinali(s, c.azienda, c.ente);
        if (c.errore.isEmpty())
            EXPECT_EQ(errore.toStdString(), "");
        else
            EXPECT_TRUE(errore.startsWith(c.errore)) << errore.toStdString();
        for (auto i = c.attesi.cbegin(); i != c.attesi.cend(); ++i) {
            if (i.key() == "VIGILE_KQ") {
                EXPECT_EQ(s.VIGILE_KQ, i.value() == "1");
                continue;
            }
            EXPECT_EQ(zt::CampiStato()[i.key()](s).toStdString(), i.value().toStdString()) << i.key().toStdString();
        }
        if (!c.attesi.contains("VIGILE_KQ")) {
            EXPECT_FALSE(s.VIGILE_KQ);
        }
        EXPECT_FALSE(s.VIGILE_Drula);
        EXPECT_FALSE(s.VIGILE_Gruvo);
    }
}

TEST(NomiFinali, UnaChiaveReclamataDaUnaRegolaPrecedenteNonArrivaOltre)
{
    EXPECT_EQ(foto::RegolaNomiFinali("BASE|ACQUETORSIE"), 33);
    EXPECT_EQ(foto::RegolaNomiFinali("BASE|KUVO"), 34);
    EXPECT_EQ(foto::RegolaNomiFinali("NORB_GOOGLE|NORB2017"), 60);
    EXPECT_EQ(foto::RegolaNomiFinali("base|kuvo"), 0); // keys are compared exactly
}

} // namespace
