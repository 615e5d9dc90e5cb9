// Client spellings made canonical, attached, detached; canonical entries typed, deleted, reset and
// replaced by a client spelling: what each does to the master tables.

#include "NormalizzazioneDiProva.h"
#include "addresses/Normalizzazione_Legami.h"
#include "addresses/Normalizzazione_Padri.h"
#include "support/IstruzioneDopo.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace normalizzazione;

// Checks how client spellings and canonical entries change the two master tables,
// localita_normalizzate and indirizzi_normalizzati. Most tests run a table of cases through one
// function and compare its outcome, its message and the rows left behind. The base fixture
// supplies localities with ids 1 to 7, so id>7 picks out what a test added. Cases in one loop
// share the database and are not reset, so some depend on the ones before them. The failure tests
// first run the operation cleanly to find a statement's position, then repeat it with a statement
// refused and expect the table as it was.
class Legami : public zt::NormalizzazioneDiProva {
protected:
    // Province RM and postcode 00100 are the usual values; the address, sixth in the list, stays
    // empty because these are localities.
    static Voce loc(const QString &comune, const QString &localita, const QString &cap = "00100")
    {
        return {0, "RM", comune, localita, cap, {}, 0, {}, false};
    }
    // Each row reads id:name(normalizzato,padre,localita_padre). So 2:ROMA C.(0,1,) is a parked
    // child: no longer normalised, but still carrying the id of its parent.
    QString localita() { return righe("localita_normalizzate"); }
};

TEST_F(Legami, NormalizzazioneDirettaDiUnaLocalita)
{
    struct Caso {
        const char *nome;
        Voce voce;
        bool scritta;
        QString avviso;
    } casi[] = {
        {"sconosciuta", loc("FIUMICINO", "FIUMICINO", "00054"), true, ""},
        {"già figlia", loc("ROMA", "ROMA C."), false, ""},
        {"parcheggiata: una riga nuova", loc("ROMA", "RM"), true, ""},
        {"doppia", loc("ROMA", "OSTIA", "00121"), false,
         "ATTENZIONE! \r\nIn archivio località normalizzate la località OSTIA è presente più volte. \r\nAvvisare "
         "l'assistenza per fare pulizia"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Starts as the opposite of what is expected, so the check passes only if the call really
        // sets it, also when nothing is written.
        bool scritta = !c.scritta;
        const esiti::Esito e = NormalizzaDiretta(Lato::Localita, c.voce, "77", scritta);
        EXPECT_EQ(scritta, c.scritta);
        // A spelling that is already a child is left alone without any message, while one stored
        // twice is refused with a warning, since there is no telling which row is meant.
        EXPECT_EQ(e.testo.toStdString(), c.avviso.toStdString());
    }
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat(localita, '(', normalizzato, ',', padre, ',', "
                               "localita_padre, ')') order by id) from localita_normalizzate where id>7"),
              "FIUMICINO(1,0,),RM(1,0,)");
    // The parked RM row keeps its 0: direct normalisation added a second RM row and did not wake
    // this one. Rimpiazza, tested at the end, does use the parked row again.
    EXPECT_EQ(scalar(siteDb(), "select normalizzato from localita_normalizzate where id=3"), "0");
}

// One bad entry stops the whole choice, even when good ones come before it: "A" is not written
// when "B" is empty or OSTIA is stored twice. Entries already known are skipped and do not count
// as written.
TEST_F(Legami, NormalizzazioneMultipla)
{
    struct Caso {
        const char *nome;
        QVector<Voce> scelte;
        QString avviso;
        bool chiusura;
        int scritte;
    } casi[] = {
        {"una vuota in mezzo: nulla",
         {loc("A", "A"), loc("B", " "), loc("C", "C")},
         "ATTENZIONE! \r\nLa località alla riga: 1 non può essere gestita se è nulla!",
         false,
         0},
        {"una doppia in fondo: nulla",
         {loc("A", "A"), loc("ROMA", "OSTIA", "00121")},
         "ATTENZIONE! \r\nIn archivio località normalizzate la località OSTIA è presente più volte. \r\nAvvisare "
         "l'assistenza per fare pulizia",
         false,
         0},
        {"le note saltate", {loc("A", "A"), loc("ROMA", "ROMA"), loc("C", "C")}, "", true, 2},
        {"di nuovo: tutte note", {loc("A", "A"), loc("C", "C")}, "", true, 0},
    };
    // The order of the cases matters: the last finds A and C already known only because the one
    // before wrote them. It still asks to close the window, with 0 written.
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const Multipla m = NormalizzaMolte(Lato::Localita, c.scelte, "77");
        EXPECT_EQ(m.avviso.testo.toStdString(), c.avviso.toStdString());
        EXPECT_EQ(m.chiusura, c.chiusura);
        EXPECT_EQ(m.scritte, c.scritte);
    }
    // Exactly one A and one C shows that the refused choices left nothing and that the repeated
    // one added nothing.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(localita order by id) from localita_normalizzate where id>7"),
              "A,C");
    // The address side counts the row from 0 too, with its own words.
    const Multipla m = NormalizzaMolte(Lato::Indirizzi,
                                       {{0, "RM", "ROMA", "ROMA", "00100", "VIA", 0, {}, false}, loc("R", "R")}, "77");
    // The empty address is second in the list and is reported as row 1, because rows are counted
    // from 0.
    EXPECT_EQ(m.avviso.tipo, "!");
    EXPECT_EQ(m.avviso.testo.toStdString(), "ATTENZIONE! \r\nL'indirizzo della riga 1nella griglia deigli indirizzi da "
                                            "normalizzare è vuoto e non può essere gestito!");
}

TEST_F(Legami, StaccataERiattaccataRiusaLaSuaRiga)
{
    // Detaching clears the flag, the parent id and the parent name, but the row stays in the table
    // and can be attached again.
    ASSERT_TRUE(Stacca(Lato::Localita, 2).ok);
    EXPECT_EQ(scalar(siteDb(), "select concat(normalizzato, padre, '[', localita_padre, ']') from "
                               "localita_normalizzate where id=2"),
              "00[]");
    // The result 2:16TIVOLI is id 2, normalizzato 1, padre 6 and then the parent's name. A second
    // row for ROMA C. would show up in the group_concat, so this also proves that no duplicate was
    // made.
    ASSERT_TRUE(InserisciFiglia(Lato::Localita, loc("ROMA", "ROMA C."), 6, "TIVOLI").ok);
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat(id, ':', normalizzato, padre, localita_padre)) from "
                               "localita_normalizzate where localita='ROMA C.'"),
              "2:16TIVOLI");
    // A spelling with no row of its own gets one; an address child likewise.
    ASSERT_TRUE(InserisciFiglia(Lato::Localita, loc("FIUMICINO", "FIUMICINO", "00054"), 1, "ROMA").ok);
    EXPECT_EQ(scalar(siteDb(), "select concat(normalizzato, padre, localita_padre) from localita_normalizzate where "
                               "localita='FIUMICINO'"),
              "11ROMA");
    ASSERT_TRUE(
        InserisciFiglia(Lato::Indirizzi, {0, "RM", "ROMA", "ROMA", "00100", "V. VERDI", 0, {}, false}, 40, "VIA VERDI")
            .ok);
    // The id is cut off before the comparison, so the check does not depend on the number the
    // table gives out.
    EXPECT_EQ(righe("indirizzi_normalizzati").section(':', 1).toStdString(), "V. VERDI(1,40,VIA VERDI)");
}

// Each question first treats the answer and then judges the treated text. For localities the
// province is trimmed and put in capitals, the municipality only put in capitals, spaces included;
// for addresses the province is only trimmed and the rest is kept as typed. Province and postcode
// may be empty, but if given need two characters and five digits.
TEST_F(Legami, DomandeDiUnaVoceScritta)
{
    struct Caso {
        Lato lato;
        const char *campo, *risposta, *valore, *rifiuto;
    } casi[] = {
        {Lato::Localita, "provincia", " rm ", "RM", ""},
        {Lato::Localita, "provincia", "", "", ""},
        {Lato::Localita, "provincia", "R", "R",
         "Il numero di caratteri della provincia dev'essere di 2, impossibile proseguire nell'inserimento di un "
         "indirizzo fittizio!"},
        {Lato::Localita, "provincia", "ROM", "ROM",
         "Il numero di caratteri della provincia dev'essere di 2, impossibile proseguire nell'inserimento di un "
         "indirizzo fittizio!"},
        {Lato::Localita, "comune", " roma ", " ROMA ", ""},
        {Lato::Localita, "cap", " 00100 ", "00100", ""},
        {Lato::Localita, "cap", "", "", ""},
        {Lato::Localita, "cap", "0010", "0010", "I caratteri del cap devono essere 5!"},
        {Lato::Localita, "cap", "001000", "001000", "I caratteri del cap devono essere 5!"},
        {Lato::Localita, "cap", "00A00", "00A00", "Il cap dev'essere numerico !"},
        {Lato::Localita, "localita", " centro ", "CENTRO", ""},
        {Lato::Localita, "localita", "  ", "", "Impossibile registrare un località nulla!"},
        {Lato::Indirizzi, "provincia", " rm ", "rm", ""},
        {Lato::Indirizzi, "comune", " roma ", " roma ", ""},
        {Lato::Indirizzi, "localita", "", "", "Impossibile registrare un indirizzoo fittizio con la località nullo!"},
        {Lato::Indirizzi, "cap", " 1 ", " 1 ", ""},
        {Lato::Indirizzi, "indirizzo", " via po ", " via po ", ""},
        {Lato::Indirizzi, "indirizzo", "   ", "   ",
         "Impossibile registrare un indirizzo fittizio l'indirizzo inserito è nullo!"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(QString("%1 '%2'").arg(c.campo, c.risposta).toStdString());
        const Domanda *d = nullptr;
        for (const Domanda &x : Domande(c.lato))
            if (x.campo == c.campo)
                d = &x;
        // A field name in the table that matches no question stops the test here, before the
        // pointer is used.
        ASSERT_TRUE(d);
        const QString valore = d->tratta(c.risposta);
        EXPECT_EQ(valore.toStdString(), c.valore);
        // The refusal gets the treated value, not the raw answer: two spaces typed as a locality
        // are trimmed to nothing and refused as empty. For the postcode the length is checked
        // before the digits, so 00A00 passes the first check and fails the second.
        EXPECT_EQ(d->rifiuto(valore).toStdString(), c.rifiuto);
    }
    QStringList ordine;
    for (const Domanda &d : Domande(Lato::Indirizzi))
        ordine << d.campo;
    // The order is part of the check, since it is the order in which the fields are listed for an
    // address.
    EXPECT_EQ(ordine.join(","), "provincia,comune,localita,cap,indirizzo");
}

TEST_F(Legami, VoceScrittaDallOperatore)
{
    struct Caso {
        const char *nome;
        Lato lato;
        Voce voce;
        bool scritta;
        const char *avviso;
    } casi[] = {
        {"nuova con provincia e cap vuoti", Lato::Localita, {0, "", "ROMA", "CENTRO", "", {}, 0, {}, false}, true, ""},
        {"figlia già nota", Lato::Localita, loc("ROMA", "ROMA C."), false,
         "ATTENZIONE! \r\nIn archivio, la località appena inserita : ROMA C. è già presente!"},
        {"doppia", Lato::Localita, loc("ROMA", "OSTIA", "00121"), false,
         "ATTENZIONE! \r\nIn archivio, la località appena inserita: OSTIA è presente più volte. \r\nAvvisare "
         "l'assistenza per fare pulizia"},
        {"indirizzo nuovo", Lato::Indirizzi, {0, "rm", " roma", "ROMA", "001", " VIA PO ", 0, {}, false}, true, ""},
        {"indirizzo già presente",
         Lato::Indirizzi,
         {0, "rm", " roma", "ROMA", "001", " VIA PO ", 0, {}, false},
         false,
         "ATTENZIONE! \r\nIn archivio indirizzi normalizzati l'indirizzo:  VIA PO  è già presente!"},
    };
    // The last case repeats the address that the case before it stored, so the two must stay in
    // this order.
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        bool scritta = !c.scritta;
        const esiti::Esito e = CreaCanonica(c.lato, c.voce, "77", scritta);
        EXPECT_EQ(scritta, c.scritta);
        EXPECT_EQ(e.testo.toStdString(), c.avviso);
    }
    // CONCAT gives null if any part is null, so this text also proves that the empty province and
    // postcode were stored as empty strings. After the bracket, 10[] is normalizzato 1, padre 0
    // and no parent name.
    EXPECT_EQ(scalar(siteDb(), "select concat('[', provincia, '|', comune, '|', localita, '|', cap, ']', normalizzato, "
                               "padre, '[', localita_padre, ']') from localita_normalizzate where id>7"),
              "[|ROMA|CENTRO|]10[]");
    // The spaces around the address are stored as typed, and the repeated case finds it in that
    // same form.
    EXPECT_EQ(scalar(siteDb(), "select concat('[', provincia, '|', comune, '|', cap, '|', indirizzo, ']', padre) from "
                               "indirizzi_normalizzati"),
              "[rm| roma|001| VIA PO ]0");
}

TEST_F(Legami, CancellataOAnnullataIFigliRestanoParcheggiati)
{
    EXPECT_EQ(
        DomandaCancellazione(Lato::Localita, 0).toStdString(),
        "Sei sicuro di voler cancellare questo PADRE e rimettere i suoi figli come località NON RICONOSCIUTE? \r\n");
    EXPECT_EQ(DomandaAnnullamento(Lato::Indirizzi, 3).toStdString(),
              "Sei sicuro di trasformare questo PADRE come INDIRIZZO NON RICONOSCIUTO?\r\nTrovati 3 indirizzi figli. "
              "\r\nQuesti perderanno la normalizzazione.");
    // Entry 4 has no children: resetting it only turns its flag to 0 and the row stays. Deleting
    // entry 1 removes the row, and its children 2 and 7 go to flag 0 with an empty parent name
    // while keeping padre 1. That differs from Stacca, which clears padre too.
    ASSERT_TRUE(AnnullaCanonica(Lato::Localita, 4).ok);
    ASSERT_TRUE(CancellaCanonica(Lato::Localita, 1).ok);
    EXPECT_EQ(localita().toStdString(), "2:ROMA C.(0,1,) / 3:RM(0,1,) / 4:OSTIA(0,0,) / 5:OSTIA(1,0,) / "
                                        "6:TIVOLI(1,0,) / 7:ROMA CENTRO(0,1,)");
}

TEST_F(Legami, UnErroreACancellazioneAvviataNonLasciaMezzeModifiche)
{
    // The trigger makes the database refuse the delete, so the operation fails on its own
    // statement while the connection keeps working.
    exec(siteDb(), "create trigger rifiuta before delete on localita_normalizzate for each row signal sqlstate "
                   "'45000' set message_text='rifiutata'");
    const QString prima = localita();
    const esiti::Esito e = CancellaCanonica(Lato::Localita, 1);
    // Dropped before the checks, so that the trigger does not stay on the table whatever they
    // find.
    exec(siteDb(), "drop trigger rifiuta");
    EXPECT_EQ(e.testo.toStdString(), "Errore nel cancellare la località normalizzata con id: 1");
    // The children must still have their flag and parent name: parking them and deleting the
    // parent hold together or not at all.
    EXPECT_EQ(localita(), prima);
}

// A canonical entry or a child whose id cannot be read back after its insert is not kept: the error
// told over it is true.
TEST_F(Legami, UnaRigaSenzaIdNonResta)
{
    // The three ways of adding a row are held to the same rule. Each lambda repeats the same call,
    // so the clean run and the failing one issue the same statements.
    const struct {
        const char *nome;
        std::function<esiti::Esito()> fai;
    } casi[] = {
        {"typed canonical",
         [] {
             bool scritta = false;
             return CreaCanonica(Lato::Localita, loc("ROMA", "PRATI"), "77", scritta);
         }},
        {"client spelling made canonical",
         [] {
             bool scritta = false;
             return NormalizzaDiretta(Lato::Localita, loc("ROMA", "PRATI"), "77", scritta);
         }},
        {"child", [] { return InserisciFiglia(Lato::Localita, loc("ROMA", "PRATI"), 1, "ROMA"); }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString prima = localita();
        esiti::Esito e;
        // The clean run also leaves its outcome in e, checked below, because a position taken from
        // a run that failed would point at the wrong statement.
        const int k = zt::PosizioneDopo([&] { e = c.fai(); }, {}, "insert into localita_normalizzate");
        ASSERT_GT(k, 0);
        ASSERT_TRUE(e.ok);
        // PRATI has to go before the second run: left in the table it would be found as already
        // known, and the insert might not be reached.
        exec(siteDb(), "delete from localita_normalizzate where localita='PRATI'");
        // The id is read right after the insert.
        ASSERT_TRUE(zt::ConIstruzioneFallita(k + 1, [&] { e = c.fai(); }));
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(localita(), prima);
    }
}

// The chosen spellings go under their parent all or none: a later one refused, or the COMMIT, leaves
// none there and the outcome says it failed, naming the spelling that was refused.
TEST_F(Legami, LeFiglieScelteVannoTutteONessuna)
{
    // Neither spelling has a row yet, so each needs its own insert and the second insert belongs
    // to PRATI.
    const QVector<Voce> figlie = {loc("FIUMICINO", "FIUMICINO", "00054"), loc("ROMA", "PRATI")};
    std::optional<Voce> fallita;
    const auto fai = [&] { return InserisciFiglie(Lato::Localita, figlie, 1, "ROMA", fallita); };
    const QString prima = localita();
    esiti::Esito e;
    // Looks for an insert that comes after the first one, which is where the second spelling is
    // written.
    const int seconda =
        zt::PosizioneDopo([&] { e = fai(); }, "insert into localita_normalizzate", "insert into localita_normalizzate");
    ASSERT_TRUE(e.ok);
    exec(siteDb(), "delete from localita_normalizzate where localita in ('FIUMICINO', 'PRATI')");
    // Needs a clean run of its own, with the rows of the previous one deleted, so that both
    // inserts take place again before the COMMIT.
    const int conferma = zt::PosizioneDopo([&] { e = fai(); }, {}, "COMMIT");
    exec(siteDb(), "delete from localita_normalizzate where localita in ('FIUMICINO', 'PRATI')");
    ASSERT_GT(seconda, 0);
    ASSERT_GT(conferma, seconda);
    const struct {
        const char *caso;
        int k;
        const char *rifiutata;
    } casi[] = {{"la seconda rifiutata", seconda, "PRATI"}, {"COMMIT rifiutato", conferma, ""}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        // Emptied for each case, otherwise PRATI from the first case would still be there when the
        // COMMIT is refused.
        fallita.reset();
        ASSERT_TRUE(zt::ConIstruzioneFallita(c.k, [&] { e = fai(); }));
        EXPECT_FALSE(e.ok);
        // A refused COMMIT is no single spelling's fault, so fallita stays unset and is compared
        // as an empty string.
        EXPECT_EQ(fallita ? fallita->localita : QString(), c.rifiutata);
        EXPECT_EQ(localita(), prima);
    }
}

TEST_F(Legami, RimpiazzoConLaRigaVeraDellaNuovaLocalita)
{
    struct Caso {
        const char *nome;
        Voce nuova;
        qint64 vecchia;
        const char *dopo;
    } casi[] = {
        // The spelling has no row: it gets one and the replaced entry and its children follow it.
        {"senza riga", loc("FIUMICINO", "FIUMICINO", "00054"), 1,
         "1:ROMA(1,8,FIUMICINO) / 2:ROMA C.(1,8,FIUMICINO) / 3:RM(0,1,) / 4:OSTIA(1,0,) / 5:OSTIA(1,0,) / "
         "6:TIVOLI(1,0,) / 7:ROMA CENTRO(1,8,FIUMICINO) / 8:FIUMICINO(1,0,)"},
        // Its parked row is used again.
        {"parcheggiata", loc("ROMA", "RM"), 6,
         "1:ROMA(1,8,FIUMICINO) / 2:ROMA C.(1,8,FIUMICINO) / 3:RM(1,0,) / 4:OSTIA(1,0,) / 5:OSTIA(1,0,) / "
         "6:TIVOLI(1,3,RM) / 7:ROMA CENTRO(1,8,FIUMICINO) / 8:FIUMICINO(1,0,)"},
    };
    // The second case starts from what the first left: FIUMICINO is already row 8 and keeps its
    // children. TIVOLI, row 6, then goes under row 3, RM, whose parked values (0,1) become (1,0).
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const esiti::Esito e = Rimpiazza(c.nuova, c.vecchia);
        ASSERT_TRUE(e.ok) << e.testo.toStdString();
        EXPECT_EQ(localita().toStdString(), c.dopo);
    }
    const QString prima = localita();
    // OSTIA is in rows 4 and 5, so there is no single row to put in place of the old entry, and
    // the call refuses before changing anything.
    EXPECT_EQ(Rimpiazza(loc("ROMA", "OSTIA", "00121"), 3).testo.toStdString(),
              "ATTENZIONE! \r\nIn archivio località normalizzate la località OSTIA è presente più volte. \r\nAvvisare "
              "l'assistenza per fare pulizia");
    EXPECT_EQ(localita(), prima);
}

} // namespace
