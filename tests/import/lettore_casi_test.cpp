// Every folder under tests/import/casi/ is one client file read through a layout stored in
// `tracciato`, once into a queries file run as the back end runs it and once straight into the
// database; the staged rows must be the expected ones, field by field.
//
// A case folder holds:
//   caso.txt       key=value: the contract (ente_nome, file_tipo, appalto_pattern, ...), the
//                  installation (azienda, sede_nome), the file (file, foglio, assemblate), the
//                  expected result (esito, righe, messaggio: a part of the message, with the
//                  escapes of atteso.txt) and the seam's answers (risposte);
//   tracciato.txt  the layout: ordine|campo|alias|colonna|lunghezza|tipo|inout|riempimento;
//   atteso.txt     the staged rows ordered by sequenza: a header of column names, then one row per
//                  line, "|" between values, \| \\ \r \n \t \0 and \s (a blank) as escapes;
//   the client file, and optionally prima.sql (run on the branch database first) and controlli.txt
//   ("? query" lines, each followed by its expected rows).

#include "import/FixtureLettore.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/main_prg_Globali.h"
#include "support/CasiGolden.h"

#include <QDir>
#include <QFile>

namespace {

QString sciogli(const QString &t)
{
    QString out;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] != '\\' || i + 1 == t.size()) {
            out += t[i];
            continue;
        }
        const QChar c = t[++i];
        out += c == 'r'   ? QChar('\r')
               : c == 'n' ? QChar('\n')
               : c == 't' ? QChar('\t')
               : c == 's' ? QChar(' ')
               : c == '0' ? QChar(0)
                          : c;
    }
    return out;
}

// Splits at the "|" that are not escaped.
QStringList campiRiga(const QString &riga)
{
    QStringList out;
    QString corrente;
    for (qsizetype i = 0; i < riga.size(); ++i) {
        if (riga[i] == '\\' && i + 1 < riga.size()) {
            corrente += riga[i];
            corrente += riga[++i];
        } else if (riga[i] == '|') {
            out << sciogli(corrente);
            corrente.clear();
        } else {
            corrente += riga[i];
        }
    }
    out << sciogli(corrente);
    return out;
}

using zt::RigheDi;

} // namespace

class CasiLettore : public zt::LettoreDbTest {
protected:
    using Caso = zt::CasoGolden;

    // The staged rows of the columns named, one "|"-joined row per reading ordered by sequenza.
    QVector<QStringList> staged(const QStringList &colonne)
    {
        QSqlQuery q(siteDb());
        EXPECT_TRUE(q.exec("select " + colonne.join(',') + " from importazione_letture order by sequenza, id"));
        QVector<QStringList> out;
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < colonne.size(); ++i)
                r << (q.isNull(i) ? QString("<null>") : q.value(i).toString());
            out << r;
        }
        return out;
    }

    void prepara(const Caso &c)
    {
        azzera();
        if (QFile::exists(c.cartella + "/prima.sql")) {
            QString errore;
            ASSERT_TRUE(zt::runSqlFile(dbs()->site, c.cartella + "/prima.sql", &errore)) << errore.toStdString();
        }
        main_prg::Azienda = c.valore("azienda", "BRUK_NESSUNA");
        main_prg::Sede_Nome = c.valore("sede_nome");
        main_prg::Sede_id = c.valore("sede_id", "1");
        const qint16 id = qint16(c.numero("appalto_id", 101));
        Fuzioni::RecordAppalto &a = contratto(id, c.valore("ente_nome", "QUALSIASI"), qint16(c.numero("ente_id", 90)));
        a.file_tipo = quint8(c.numero("file_tipo", 1));
        a.appalto_pattern = c.valore("appalto_pattern", "*.TXT");
        a.appalto_separatore = c.valore("appalto_separatore");
        a.appalto_righe_di_intestazione = quint8(c.numero("appalto_righe_di_intestazione"));
        a.appalto_lunghezza_record = qint16(c.numero("appalto_lunghezza_record"));
        a.struttura_file_in = quint8(c.numero("struttura_file_in"));
        a.record_utente = c.valore("record_utente");
        a.record_localita = c.valore("record_localita");
        a.record_indirizzo = c.valore("record_indirizzo");
        a.record_contatore = c.valore("record_contatore");
        a.record_note = c.valore("record_note");
        a.file_con_record_a_righe_multiple = c.numero("file_con_record_a_righe_multiple") == 1;
        a.fornitura_tipo = c.valore("fornitura_tipo", "A");
        a.fornitura_id = c.valore("fornitura_id", "A");
        a.legge_218 = c.numero("legge_218") == 1;
        a.localita_in_nome_file = quint8(c.numero("localita_in_nome_file"));
        a.localita_codificata = quint8(c.numero("localita_codificata"));
        QVector<zt::CampoProva> campi;
        bool trovato = false;
        const QStringList t = RigheDi(c.cartella + "/tracciato.txt", &trovato);
        ASSERT_TRUE(trovato) << "tracciato.txt";
        for (const QString &r : t.mid(1)) {
            const QStringList x = campiRiga(r);
            ASSERT_GE(x.size(), 8) << r.toStdString();
            campi << zt::CampoProva{x[0].toInt(), x[1], x[2], x[3].toInt(), x[4].toInt(), x[5], x[6], x[7]};
        }
        salvaTracciato(id, campi);
        if (c.valori.contains("chiave"))
            exec(mainDb(), QString("insert into chiave_univoca (chiave_univoca_appalto_id, chiave_univoca_chiave) "
                                   "values (%1, '%2')")
                               .arg(id)
                               .arg(c.valore("chiave")));
        // The client's files are copied, so that archive copies and rewrites stay in the run's folder.
        for (const QString &f : QDir(c.cartella).entryList(QDir::Files))
            QFile::copy(c.cartella + "/" + f, cartellaFile() + "/" + f);
    }

    void esegui(const Caso &c, bool diretta)
    {
        SCOPED_TRACE(diretta ? "straight into the database" : "through the queries file");
        prepara(c);
        if (HasFatalFailure())
            return;
        importazione::RichiestaLettura r = richiesta(qint16(c.numero("appalto_id", 101)), c.valore("file"));
        r.dataIn = c.valore("data_in", "...");
        r.dataOut = c.valore("data_out", "...");
        if (c.valori.contains("foglio"))
            for (const QString &riga : RigheDi(c.cartella + "/" + c.valore("foglio")))
                r.righeXls << sciogli(riga).split('\t');
        if (c.valori.contains("assemblate"))
            for (const QString &riga : RigheDi(c.cartella + "/" + c.valore("assemblate")))
                r.righeAssemblate << sciogli(riga);
        for (const QString &risposta : c.valore("risposte").split(',', Qt::SkipEmptyParts)) {
            if (risposta == "si")
                port.answerYes();
            else if (risposta == "no")
                port.answerNo();
            else
                port.answerChoiceText(risposta);
        }
        importazione::StatoImportazione stato;
        stato.sequenza = c.numero("sequenza");
        const importazione::EsitoLettura e = leggi(r, diretta, &stato);
        EXPECT_EQ(e.risultato, c.numero("esito")) << port.dump().toStdString();
        if (c.valori.contains("messaggio"))
            EXPECT_TRUE(port.saw("#", sciogli(c.valore("messaggio")))) << port.dump().toStdString();
        else
            EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
        EXPECT_EQ(scalar(siteDb(), "select count(*) from caricofile"), e.risultato == 0 ? "1" : "0");

        bool trovato = false;
        const QStringList atteso = RigheDi(c.cartella + "/atteso.txt", &trovato);
        ASSERT_TRUE(trovato) << "atteso.txt";
        ASSERT_FALSE(atteso.isEmpty());
        const QStringList colonne = campiRiga(atteso[0]);
        const QVector<QStringList> ottenute = staged(colonne);
        ASSERT_EQ(ottenute.size(), atteso.size() - 1);
        for (int i = 0; i < ottenute.size(); ++i) {
            const QStringList attesa = campiRiga(atteso[i + 1]);
            ASSERT_EQ(attesa.size(), colonne.size()) << atteso[i + 1].toStdString();
            for (int k = 0; k < colonne.size(); ++k)
                EXPECT_EQ(ottenute[i][k], attesa[k]) << "row " << i + 1 << ", " << colonne[k].toStdString();
        }
        const QStringList controlli = RigheDi(c.cartella + "/controlli.txt");
        for (int i = 0; i < controlli.size(); ++i) {
            if (!controlli[i].startsWith("? "))
                continue;
            QStringList attese;
            int j = i + 1;
            for (; j < controlli.size() && !controlli[j].startsWith("? "); ++j)
                attese << sciogli(controlli[j]);
            EXPECT_EQ(righe(controlli[i].mid(2)), attese) << controlli[i].toStdString();
            i = j - 1;
        }
        EXPECT_EQ(port.pendingAnswers(), 0);
    }
};

TEST_F(CasiLettore, EveryCaseFolderStagesItsExpectedRows)
{
    const QString casi = zt::testDataPath("import/casi");
    const QStringList cartelle = zt::CartelleCasi(casi);
    ASSERT_FALSE(cartelle.isEmpty());
    for (const QString &nome : cartelle) {
        SCOPED_TRACE(nome.toStdString());
        Caso c;
        ASSERT_TRUE(zt::LeggiCaso(casi + "/" + nome, "caso.txt", c)) << "caso.txt";
        ASSERT_TRUE(c.valori.contains("file")) << "caso.txt names no file";
        esegui(c, false);
        esegui(c, true);
    }
}
