// GRUVO_SVILUPPO (the disconnection line or the record-kind marks) and JOV (the client's record
// rebuilt by pieces).

#include "export/RegoleProva.h"

namespace {

using namespace zt;

// Columns count from 1 and both ends are included, so pos(r, 61, 64) takes four characters
// starting at index 60.
QString pos(const QString &riga, int da, int a)
{
    return riga.mid(da - 1, a - da + 1);
}

TEST(RegolaGruvoSviluppo, RigaDiStacco)
{
    // CODICE12345 occupies columns 100 to 110 of the client's data; the trailing letters show that
    // the code is cut at its end.
    const QString extra = QString(99, 'e') + "CODICE12345" + "eee";
    const struct {
        // The line is P, the 11-character code, the reading in eight digits, the date as ddmmyyyy
        // and a two-place code: 457 becomes 00000457. A segn1 of 1 leaves the last two places
        // blank, 08 is written.
        const char *lettura, *atteso;
    } casi[] = {
        {"segn1=1|lettura=457|data_lettura=05/03/2024|ora_lettura=10:30:00|indirizzo_nuovo=|locazione_nuova=0|"
         "Civico_Nuovo=|note_nuove=|cifre_correttore_nuove=",
         "PCODICE123450000045705032024  "},
        {"segn1=08|lettura=457|data_lettura=05/03/2024|ora_lettura=10:30:00|locazione_nuova=2|note_nuove=x",
         "PCODICE12345000004570503202408"},
    };
    for (const auto &c : casi) {
        ProvaRegola p("GRUVO_SVILUPPO", TracciatoFisso({"segn1:2"}), "xx",
                      QStringLiteral("utente=STACCO|extra=") + extra + "|" + c.lettura);
        p.esegui();
        // 30 columns of data, 30 blanks, four for the time and two for the marks make 66.
        ASSERT_EQ(p.record.size(), 66) << c.lettura;
        EXPECT_EQ(pos(p.record, 1, 30), c.atteso);
        EXPECT_EQ(pos(p.record, 31, 60), QString(30, ' '));
        EXPECT_EQ(pos(p.record, 61, 64), "1030");
    }
    // Location 0 means no new location, so the two final marks stay blank.
    ProvaRegola vuoti("GRUVO_SVILUPPO", TracciatoFisso({}), "", "utente=STACCO|lettura=1|locazione_nuova=0");
    vuoti.esegui();
    EXPECT_EQ(vuoti.record.right(2), "  ");
    // A new location together with new corrector digits fills both marks.
    ProvaRegola segnati("GRUVO_SVILUPPO", TracciatoFisso({}), "",
                        "utente=STACCO|lettura=1|locazione_nuova=3|cifre_correttore_nuove=5");
    segnati.esegui();
    EXPECT_EQ(segnati.record.right(2), "**");
}

TEST(RegolaGruvoSviluppo, MarcheDelTipoDiRecord)
{
    const auto t =
        TracciatoFisso({"segn1:2", "NEW_RecordTipoU:1", "NEW_RecordTipoE:1", "NEW_RecordTipoC:1", "NEW_RecordTipoA:1"});
    const char *prima = "segn1=ss|NEW_RecordTipoU=u|NEW_RecordTipoE=e|NEW_RecordTipoC=c|NEW_RecordTipoA=a";
    // The first reading brings enough changes to set all four marks and empties segn1. In the
    // second, location 0 is no change and the record must come out as it went in.
    const CasoFisso casi[] = {
        // A trailing blank: not a disconnection order.
        {"GRUVO_SVILUPPO", "utente=STACCO |segn1=1|Nota=x|Civico_Nuovo=3|note_nuove=n|matricola_nuova=M", prima,
         "segn1=|NEW_RecordTipoU=*|NEW_RecordTipoE=*|NEW_RecordTipoC=*|NEW_RecordTipoA=*"},
        {"GRUVO_SVILUPPO", "utente=X|segn1=2|locazione_nuova=0", prima, ""},
    };
    for (const auto &c : casi)
        VerificaFisso(t, c);
}

TEST(RegolaJov, RecordRicostruitoPerPezzi)
{
    QString extra;
    // Blocks of ten equal digits make 430 characters, enough for the whole record, and a piece
    // copied from the wrong place shows in its digits.
    for (int i = 0; i < 43; ++i)
        extra += QString::number(i % 10).repeated(10);
    const struct {
        const char *lettura;
        // First column, last column and expected text, counted as pos does.
        std::vector<std::tuple<int, int, QString>> attesi;
        int lunghezza;
    } casi[] = {
        {"locazione_nuova=0|note_nuove= uguale |NOTE=uguale|segn1=7|segn2=A|matricola=M12|cifre_nuove=5|CIFRE=5|"
         "lettura=123|Lettura_Eseguita=E|consumo=-12|terminale=31|data_lettura=05/03/2024|ora_lettura=10:30",
         {{1, 124, extra.left(124)},
          {125, 127, "  F"},
          {128, 188, QString(60, ' ') + "F"},
          {189, 235, extra.mid(188, 47)},
          {236, 247, "202403051030"},
          {248, 249, "7A"},
          {250, 289, QString(40, ' ')},
          {290, 291, "98"},
          {292, 339, extra.mid(291, 48)},
          {340, 349, "0000000M12"},
          {361, 363, "F0F"},
          {406, 415, "0000123.00"},
          {416, 426, "-0000012.00"},
          {427, 428, extra.mid(426, 2)}},
         428},
        {"locazione_nuova=0|note_nuove=è nuova, sì|NOTE=|segn1=0|segn2=0|matricola=|cifre_nuove=6|CIFRE=5|lettura=12|"
         "Lettura_Eseguita=N|consumo=35|data_lettura=05/03/2024|ora_lettura=10:30",
         {{128, 188, ("NUOVA  S" + QString(52, ' ')) + "T"},
          {248, 249, "  "},
          {340, 349, "0000000000"},
          {361, 363, "F6T"},
          {406, 415, QString(10, ' ')},
          {416, 426, "+0000035.00"}},
         428},
        // A two-character code is cut to its first character: no later piece moves.
        {"segn1=12|segn2=0|consumo=n.d.|data_lettura=05/03/2024|ora_lettura=10:30",
         {{248, 249, "1 "}, {290, 291, "98"}, {416, 426, "+0000000.00"}},
         428},
    };
    for (const auto &c : casi) {
        ProvaRegola p("JOV", TracciatoFisso({}), "x", QStringLiteral("extra=") + extra + "|" + c.lettura);
        p.esegui();
        EXPECT_EQ(p.record.size(), c.lunghezza) << c.lettura;
        for (const auto &[da, a, atteso] : c.attesi)
            EXPECT_EQ(pos(p.record, da, a).toStdString(), atteso.toStdString()) << c.lettura << " " << da << "-" << a;
    }
}

TEST(RegolaJov, PosizioniFisseConRecordCortoEDatiMancanti)
{
    // A client record of 100 characters, no date or time, a code of two characters.
    ProvaRegola p("JOV", TracciatoFisso({}), "x",
                  QStringLiteral("id=41|extra=") + QString(100, 'e') +
                      "|segn1=AB|segn2=\\s7|data_lettura=|ora_lettura=|consumo=5|lettura=1|Lettura_Eseguita=E");
    p.esegui();
    ASSERT_EQ(p.record.size(), 428);
    // The short client record is filled with blanks to column 124, so what follows keeps its
    // place.
    EXPECT_EQ(pos(p.record, 1, 124), QString(100, 'e') + QString(24, ' '));
    // Missing date and time take their 12 blanks. AB is cut to A, and the blank before the 7 is
    // dropped.
    EXPECT_EQ(pos(p.record, 236, 249), QString(12, ' ') + "A7");
    EXPECT_EQ(pos(p.record, 290, 291), "98");
    EXPECT_EQ(pos(p.record, 406, 426), "0000001.00+0000005.00");
    // These two columns are copied from the client's record, which here ends long before them.
    EXPECT_EQ(pos(p.record, 427, 428), "  ");
    // The cut code is what gets reported, with the reading's id to find it by.
    ASSERT_EQ(p.ctx->avvisi.size(), 1);
    EXPECT_TRUE(p.ctx->avvisi[0].contains("[AB]") && p.ctx->avvisi[0].contains("id=41"))
        << p.ctx->avvisi[0].toStdString();
    // The record is built in full and the send is held back through this flag.
    EXPECT_TRUE(p.ctx->nonInviare);
}

TEST(RegolaJov, NotaNuovaPulitaAncheNellaLettura)
{
    ProvaRegola p("JOV", TracciatoFisso({}), "x", "note_nuove= Rotto, vetro |NOTE=");
    p.esegui();
    // The reading keeps the comma that the record loses: here the note is only trimmed and put in
    // upper case.
    EXPECT_EQ(p.lettura["note_nuove"], "ROTTO, VETRO");
}

} // namespace
