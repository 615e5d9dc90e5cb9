// VOBY and VOBY_ACQUA: the note, the side grids and the daily consumption table, which changes only
// with a result file that was delivered.

#include "export/FixtureEsportazione.h"
#include "export/RegoleProva.h"
#include "export/grids/Griglie_Segnalazioni.h"
#include "export/rules/Consumi_Medi_Gg.h"

#include <QBuffer>
#include <QDir>

namespace {

using namespace zt;

const QStringList Periodo = {"data_pre", "data_att", "let_pre", "let_att", "ProDie"};

class RegolaVoby : public EsportazioneDbTest {
protected:
    void SetUp() override
    {
        EsportazioneDbTest::SetUp();
        exec(siteDb(), "delete from consumi_medi_gg");
        Segnalazioni("07=ASSENTE|50=RIFIUTO|49=CHIUSO|00=CARTOLINA");
    }
    // The four periods of a point, each "data_pre,data_att,let_pre,let_att,ProDie", then ProDie_Attuale.
    QStringList consumi(qint64 pdr)
    {
        QStringList colonne;
        for (int i = 1; i <= 4; ++i) {
            QStringList c;
            for (const QString &n : Periodo)
                c << "`" + QString::number(i) + "_" + n + "`";
            colonne << "concat_ws(','," + c.join(',') + ")";
        }
        colonne << "trim(trailing '.' from trim(trailing '0' from ProDie_Attuale))";
        QSqlQuery q(siteDb());
        EXPECT_TRUE(q.exec("select matricola," + colonne.join(',') +
                           " from consumi_medi_gg where fornitura='A' and pdr=" + QString::number(pdr)));
        QStringList out;
        if (q.next())
            for (int i = 0; i < 6; ++i)
                out << q.value(i).toString();
        return out;
    }
    // Contract 12 of the client: CSV records of the customer code and the note.
    void contrattoCsv(const QString &cliente)
    {
        Fuzioni::RecordAppalto &a = contratto(12, cliente);
        a.file_tipo_out = 2;
        a.appalto_separatore_out = ";";
        salvaTracciatoOut(
            12, {{1, "codice_utente", "", 1, 0, 6, "OUT", "N", ""}, {2, "nota", "", 2, 0, 60, "OUT", "SD", ""}});
    }
    // One water reading through the rule; its table work done at once.
    std::unique_ptr<ProvaRegola> voby(const QString &lettura, esportazione::StatoGriglie *griglie = nullptr)
    {
        auto p = std::make_unique<ProvaRegola>("VOBY_ACQUA", TracciatoDelimitato({"segn1", "nota", "lettura"}), "s;n;l",
                                               lettura);
        p->ctx->griglie = griglie;
        p->esegui();
        return p;
    }
};

TEST_F(RegolaVoby, NotaEGriglie)
{
    const struct {
        const char *lettura, *nota;
        bool griglia1, griglia2;
    } casi[] = {
        {"segn1=07|Nota=cane", "cane ASSENTE", false, false},
        {"segn1=07|Nota=", "ASSENTE", false, false},
        {"segn1=00|Nota=x|fornitura=G", "x CARTOL", true, false},
        {"segn1=00|Nota=x|fornitura=A", "x", true, false},
        {"segn1=50|Nota=|fornitura=G", "RIFIUTO", false, true},
        {"segn1=49|Nota=|fornitura=G", "CHIUSO", false, false},
        {"segn1=A1|Nota=porta|fornitura=G", "porta", false, false},
        {"segn1=0|Nota= porta |fornitura=G", "porta", false, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.lettura);
        esportazione::StatoGriglie g;
        const auto prova = voby(QString::fromUtf8(c.lettura), &g);
        const ProvaRegola &p = *prova;
        const QString nota = QString::fromUtf8(c.nota).leftJustified(60);
        EXPECT_EQ(p.record.toStdString(), ("s;" + nota + ";l").toStdString());
        EXPECT_EQ(p.lettura["Nota"].toStdString(), nota.toStdString());
        EXPECT_EQ(g.g(1).Rows(), c.griglia1 ? 1 : 0);
        EXPECT_EQ(g.g(2).Rows(), c.griglia2 ? 1 : 0);
        for (int n : {1, 2}) {
            if (g.g(n).Rows() > 0) {
                EXPECT_EQ(g.g(n).TextMatrix(0, 0), p.record) << "griglia " << n;
            }
        }
    }
}

// One water reading of a service point: the reading with its date, the previous one with its date.
QString Acqua(qint64 pdr, const char *lettura, const char *data, const char *precedente, const char *dataPrecedente,
              const char *cifre = "5", const char *matricola = "M1")
{
    return "segn1=|Nota=|fornitura=A|pdr=" + QString::number(pdr) + "|lettura=" + lettura + "|data_lettura=" + data +
           "|lettura_precedente_ente=" + precedente + "|data_lettura_precedente_ente=" + dataPrecedente +
           "|CIFRE=" + cifre + "|matricola=" + matricola;
}

TEST_F(RegolaVoby, PeriodiDelPuntoDiFornitura)
{
    const QString primo = "01/01/2023,11/01/2023,1000,1100,10.0000000";
    voby(Acqua(501, "1100", "11/01/2023", "1000", "01/01/2023"));
    EXPECT_EQ(consumi(501), (QStringList{"M1", primo, primo, primo, primo, "10"}));

    const QString secondo = "11/01/2023,21/01/2023,1100,1130,3.00000000";
    voby(Acqua(501, "1130", "21/01/2023", "1100", "11/01/2023"));
    EXPECT_EQ(consumi(501), (QStringList{"M1", secondo, primo, primo, primo, "8.25"}));

    const QString terzo = "21/01/2023,31/01/2023,1130,1150,2.00000000";
    voby(Acqua(501, "1150", "31/01/2023", "1130", "21/01/2023"));
    EXPECT_EQ(consumi(501), (QStringList{"M1", terzo, secondo, primo, primo, "6.25"}));

    // The same reading again rewrites its period; a new meter number is kept.
    voby(Acqua(501, "1150", "31/01/2023", "1130", "21/01/2023", "5", "M2"));
    EXPECT_EQ(consumi(501), (QStringList{"M2", terzo, secondo, primo, primo, "6.25"}));
    // Gas readings leave the table alone.
    voby(Acqua(501, "1200", "10/02/2023", "1150", "31/01/2023") + "|fornitura=G");
    EXPECT_EQ(consumi(501)[1], terzo);
    // A reading without its service point has no periods: 0 would mix every keyless meter's.
    voby(Acqua(0, "1100", "11/01/2023", "1000", "01/01/2023"));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from consumi_medi_gg where pdr=0"), "0");
}

TEST_F(RegolaVoby, GiroDelContatore)
{
    // A five-digit meter from 99990 to 10: the new point keeps the reading as read ...
    voby(Acqua(502, "10", "11/01/2023", "99990", "01/01/2023"));
    const QString letto = "01/01/2023,11/01/2023,99990,10,2.00000000";
    EXPECT_EQ(consumi(502), (QStringList{"M1", letto, letto, letto, letto, "2"}));
    // ... a known one the reading past the turn-over.
    voby(Acqua(502, "10", "11/01/2023", "99990", "01/01/2023"));
    EXPECT_EQ(consumi(502)[1], "01/01/2023,11/01/2023,99990,100010,2.00000000");
    // Six digits do not explain it: nothing.
    voby(Acqua(503, "10", "11/01/2023", "99990", "01/01/2023", "6"));
    EXPECT_TRUE(consumi(503).isEmpty());
}

TEST_F(RegolaVoby, SenzaConsumoSoloLaMedia)
{
    // A point whose stored mean is stale: 99 where its periods say 5.
    auto stantio = [this] {
        exec(siteDb(), "delete from consumi_medi_gg");
        exec(siteDb(), "insert into consumi_medi_gg (pdr, matricola, fornitura, `1_ProDie`, `2_ProDie`, `3_ProDie`, "
                       "`4_ProDie`, ProDie_Attuale) values (504, 'M1', 'A', '5', '5', '5', '5', 99)");
    };
    const struct {
        const char *nome;
        QString lettura;
        const char *media;
    } casi[] = {
        {"lettura uguale alla precedente", Acqua(504, "1000", "11/01/2023", "1000", "01/01/2023"), "5"},
        {"senza data di lettura", Acqua(504, "1100", "", "1000", "01/01/2023"), "5"},
        {"lettura non numerica", Acqua(504, "abc", "11/01/2023", "1000", "01/01/2023"), "5"},
        {"stesso giorno", Acqua(504, "1100", "01/01/2023", "1000", "01/01/2023"), "99"},
        {"giro che le cifre non spiegano", Acqua(504, "10", "11/01/2023", "99990", "01/01/2023", "6"), "99"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        stantio();
        voby(c.lettura);
        EXPECT_EQ(consumi(504), (QStringList{"M1", "5", "5", "5", "5", c.media}));
    }
}

TEST(ProDieVoby, DieciDecimaliTagliatiADieciCaratteri)
{
    EXPECT_EQ(esportazione::regole::ProDie(100, 10), "10.0000000");
    EXPECT_EQ(esportazione::regole::ProDie(3, 7), "0.42857142");
    EXPECT_EQ(esportazione::regole::ProDie(0, 5), "0.00000000");
    EXPECT_EQ(esportazione::regole::ProDie(30, -10), "-3.0000000");
}

// A publication that writes into memory and refuses to publish.
class FileNonPubblicato : public esportazione::FileUscita {
public:
    bool Apri(const QString &) override { return buffer_.open(QIODevice::WriteOnly); }
    QIODevice *Dispositivo() override { return &buffer_; }
    bool Pubblica(const QString &) override { return false; }
    void Annulla() override {}
    QString Errore() const override { return QStringLiteral("disco pieno"); }

private:
    QBuffer buffer_;
};

TEST_F(RegolaVoby, LaTabellaCambiaSoloConIlFileConsegnato)
{
    contrattoCsv("VOBY_ACQUA");
    fileConLetture(12, "F.CSV",
                   {"sequenza", "stato", "extra", "codice_utente", "fornitura", "pdr", "matricola", "cifre", "lettura",
                    "data_lettura", "lettura_precedente_ente", "data_lettura_precedente_ente"},
                   {{"1", "LET", "X", "100", "A", "601", "M1", "5", "1100", "11/01/2023", "1000", "01/01/2023"}});
    esportazione::Finestra f;
    f.nuovoFile = [] { return std::make_unique<FileNonPubblicato>(); };
    port.answerYes();
    const esportazione::EsitoRun fallito = esportazione::ESPORTA_LETTURE({riga(12, "F.CSV")}, parametri(), f);
    EXPECT_EQ(int(fallito.stato), int(esportazione::EsitoRun::Stato::Interrotto));
    EXPECT_TRUE(consumi(601).isEmpty());
    EXPECT_EQ(stati(), QStringList{"LET"});

    port.clear();
    port.answerYes();
    const esportazione::EsitoRun riuscito = esportazione::ESPORTA_LETTURE({riga(12, "F.CSV")}, parametri(), {});
    EXPECT_EQ(int(riuscito.stato), int(esportazione::EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    const QString primo = "01/01/2023,11/01/2023,1000,1100,10.0000000";
    EXPECT_EQ(consumi(601), (QStringList{"M1", primo, primo, primo, primo, "10"}));
    EXPECT_EQ(stati(), QStringList{"SPE"});
}

// The lines of the one file of the folder whose name begins with `inizio`; empty when there is none.
QStringList righeDi(const QString &cartella, const QString &inizio)
{
    const QStringList nomi = QDir(cartella).entryList({inizio + "*"}, QDir::Files);
    if (nomi.size() != 1)
        return {};
    QFile f(cartella + nomi.first());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

TEST_F(RegolaVoby, CartolineENonLettiNeiFileLaterali)
{
    contrattoCsv("VOBY");
    fileConLetture(12, "F.CSV",
                   {"sequenza", "stato", "extra", "codice_utente", "fornitura", "segn1", "nota", "data_lettura"},
                   {{"1", "LET", "X", "101", "G", "00", "x", "01/03/2024"},
                    {"2", "LET", "X", "102", "G", "50", "y", "01/03/2024"},
                    {"3", "LET", "X", "103", "G", "12", "z", "01/03/2024"}});
    port.answerYes();
    const esportazione::EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "F.CSV")}, parametri(), {});
    ASSERT_EQ(int(e.stato), int(esportazione::EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    const QString uscite = main_prg::DirOUT + "VOBY/ACQUA/";
    auto record = [](const char *codice, const char *nota) {
        return QLatin1String(codice) + ";" + QString::fromLatin1(nota).leftJustified(60);
    };
    EXPECT_EQ(righeDi(uscite, "LAV_"), QStringList{record("000103", "z")});
    EXPECT_EQ(righeDi(uscite, "CARTOLINE_"), QStringList{record("000101", "x CARTOL")});
    EXPECT_EQ(righeDi(uscite, "NON_LETTI_"), QStringList{record("000102", "y")});
}

} // namespace
